#!/usr/bin/env bash
# The Linux program started where no display can be reached: one line on
# standard error naming the display, and exit code 1, with no abort and no
# core file.
#
#   start_up_test.sh PROGRAM
set -uo pipefail

program=$(realpath "$1")
. "$(dirname "$0")/real_window_lib.sh"

# A display number that no X server serves.
for number in $(seq 90 400); do
  [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
done

# no_display DESCRIPTION LINE [ENV=VALUE...]: the program, started with the
# environment changed so, ends at once with LINE alone on standard error.
no_display() {
  local what=$1 line=$2
  shift 2
  mkdir "$work/$what"
  (
    cd "$work/$what" || exit 2
    ulimit -c unlimited 2>/dev/null
    exec env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" \
      >"$work/stdout" 2>"$work/stderr"
  ) &
  local run=$!
  own "$run"
  wait_exit "$run"
  check "$what: exit code 1" [ $? -eq 1 ]
  check "$what: one line naming the display" \
    [ "$(cat "$work/stderr")" = "$line" ]
  check "$what: no core file" \
    [ -z "$(find "$work/$what" -name 'core*' -print -quit)" ]
  check "$what: nothing on standard output" [ ! -s "$work/stdout" ]
}
no_display "a display nobody serves" "zelvora: cannot open display :$number" \
  DISPLAY=":$number"
no_display "no display at all" \
  "zelvora: cannot open a display: DISPLAY is not set" -u DISPLAY

finish
