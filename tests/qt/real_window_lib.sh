# What the real-window tests share: a headless X server with a window
# manager, the program started as a user starts it, and checks that wait for
# an outcome with a bound. Sourced, not run.
#
# Needs Xvfb, xdotool and x11-utils, and openbox. Under CI=true a missing
# tool or program is a failure; elsewhere the test is skipped (exit code 77).

skip=77

missing() {  # missing WHAT: ends the test, failed under CI, skipped elsewhere
  if [ "${CI:-}" = true ]; then
    echo "FAIL: $1 is missing"
    exit 1
  fi
  echo "SKIP: $1 is missing"
  exit $skip
}

need() {  # need COMMAND...: the test cannot run without them
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null ||
      missing "$tool (install it with scripts/setup.sh)"
  done
}

need_program() {  # need_program FILE HOW: a program the test command builds
  [ -x "$1" ] || missing "$1 ($2)"
}

work=$(mktemp -d)
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/own_processes.sh"
cleanup() {
  end_own
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "${BASH_SOURCE[0]}")/../check.sh"

# wait_until COMMAND...: true once COMMAND succeeds, polling for 10 s at
# most.
wait_until() {
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.05
  done
  "$@"
}

# start_x_session: Xvfb and openbox, on a display of the test's own.
start_x_session() {
  need Xvfb xdotool xwininfo xprop openbox
  . "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual_display.sh"
  start_virtual_display "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
  own "$XVFB_PID"
  start_window_manager "$work" || { echo "FAIL: openbox did not start"; exit 1; }
  own "$WM_PID"
}

# visible_window NAME: prints the id of a visible window named NAME, if one
# is there.
visible_window() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1
}

# wait_window NAME: prints the id of the visible window named NAME, once
# there is one.
wait_window() {
  local id
  for _ in $(seq 200); do
    id=$(visible_window "$1")
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# no_window NAME: no visible window is named NAME.
no_window() { [ -z "$(visible_window "$1")" ]; }

# wait_exit PID: the exit code, or 124 when it does not end within 10 s.
wait_exit() {
  wait_until eval "! still_own $1"
  if still_own "$1"; then
    kill "$1"
    wait "$1" 2>/dev/null
    return 124
  fi
  wait "$1"
}

# gone PID: the noted process (not necessarily the test's child) has ended.
gone() { ! still_own "$1"; }

# launch [ENV=VALUE...] COMMAND [ARGUMENTS...]: runs the program as a user
# would, with its output kept; sets app.
launch() {
  env PATH="$work/bin:$PATH" LC_TIME=ru_RU.UTF-8 "$@" \
    >"$work/stdout" 2>"$work/stderr" &
  app=$!
  own "$app"
}

# start [ENV=VALUE...] COMMAND [ARGUMENTS...]: launch, then wait for the
# dialog and give it the keyboard; sets app and dialog.
start() {
  launch "$@"
  dialog=$(wait_window Zelvora) || { echo "FAIL: the dialog did not open"; exit 1; }
  xdotool windowactivate --sync "$dialog" 2>/dev/null
  wait_until eval '[ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ]'
}

# client_geometry WINDOW: sets X, Y (absolute), WIDTH and HEIGHT.
client_geometry() {
  local info
  info=$(xwininfo -id "$1")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
}

# report_box: waits for the failure report; sets box, or fails the check.
report_box() {  # report_box DESCRIPTION
  if box=$(wait_window "Application Error"); then
    passes=$((passes + 1))
    return 0
  fi
  echo "FAIL: $1: no window titled \"Application Error\""
  failures=$((failures + 1))
  return 1
}

# type_unreadable_code: replaces the sample code with one the decoder cannot
# read and presses Enter.
type_unreadable_code() {
  xdotool key ctrl+a
  xdotool type --delay 30 "abc"
  xdotool key Return
}
