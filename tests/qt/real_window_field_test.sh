#!/usr/bin/env bash
# The Linux program's code field as a user meets it, on a headless X server
# with a window manager: real keys (xdotool) and the real clipboard (xclip)
# run through the table tests/field_cases.txt, which the Windows program's
# tests under Wine run too, so that both programs take, hold and read the
# field alike; and the keyboard focus shows on both buttons, so that "Go"
# with the focus differs from "Go" as the default button.
#
#   real_window_field_test.sh PROGRAM
#
# Under CI=true a missing tool is a failure; elsewhere the test is skipped
# (exit code 77).
set -uo pipefail

program=$1
here=$(dirname "$0")
. "$here/real_window_lib.sh"
need Xvfb xdotool xclip xwininfo xprop openbox import convert python3
open_display

# units TEXT: the table's text, its {U+XXXX} being UTF-16 units, in UTF-8.
units() {
  python3 -c '
import re, sys
data = b""
for piece in re.split(r"(\{U\+[0-9A-Fa-f]{4}\})", sys.argv[1]):
    if re.fullmatch(r"\{U\+[0-9A-Fa-f]{4}\}", piece):
        data += int(piece[3:7], 16).to_bytes(2, "little")
    else:
        data += piece.encode("utf-16-le")
text = data.decode("utf-16-le", "surrogatepass")
sys.stdout.buffer.write(text.encode("utf-8", "surrogatepass"))' "$1"
}

# read_selection FILE AFTER: the primary selection, once it is there and
# differs from the file AFTER (the last one read), into FILE.
read_selection() {
  for _ in $(seq 100); do
    if xclip -o -selection primary >"$1" 2>/dev/null &&
      ! cmp -s "$1" "$2"; then
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# select_and_read FILE AFTER: selects the whole text of the focused field,
# which makes it the primary selection, and reads it.
select_and_read() {
  xdotool key ctrl+a
  read_selection "$1" "$2"
}

# own_clipboard FILE: waits until the clipboard gives FILE's bytes.
own_clipboard() {
  for _ in $(seq 100); do
    xclip -o -selection clipboard 2>/dev/null | cmp -s - "$1" && return 0
    sleep 0.05
  done
  echo "FAIL: the clipboard does not hold the pasted text"
  failures=$((failures + 1))
}

run_steps() {
  local step text
  for step in $1; do
    case $step in
      home) xdotool key Home ;;
      end) xdotool key End ;;
      shift+end) xdotool key shift+End ;;
      right) xdotool key Right ;;
      shift+right) xdotool key shift+Right ;;
      shift+left) xdotool key shift+Left ;;
      back) xdotool key BackSpace ;;
      type:*) xdotool type --delay 20 -- "$(units "${step#type:}")" ;;
      paste:*)
        units "${step#paste:}" >"$work/pasted"
        xclip -selection clipboard -i <"$work/pasted"
        own_clipboard "$work/pasted"
        xdotool key ctrl+v
        ;;
      *)
        echo "FAIL: unknown step $step in the table"
        failures=$((failures + 1))
        ;;
    esac
  done
}

# --- the field table --------------------------------------------------------
: >"$work/none"
while IFS=$'\t' read -r name steps field result; do
  case $name in '#'* | '') continue ;; esac
  start "$program"
  run_steps "$steps"
  if select_and_read "$work/field" "$work/none"; then
    if [ "$field" != "*" ]; then
      units "$field" >"$work/expected"
      check "$name: the field holds $field (got $(cat -v "$work/field"))" \
        cmp -s "$work/field" "$work/expected"
    fi
  else
    echo "FAIL: $name: the field's text could not be read"
    failures=$((failures + 1))
  fi
  xdotool key Return
  if [ "$result" = failure ]; then
    if box=$(wait_window "Application Error"); then
      xdotool windowactivate --sync "$box" 2>/dev/null
      xdotool key Return
      wait_exit "$app"
      check "$name: the report, then exit code 1" [ $? -eq 1 ]
    else
      echo "FAIL: $name: no report"
      failures=$((failures + 1))
      kill "$app"
    fi
    continue
  fi
  xdotool key Tab
  select_and_read "$work/date" "$work/field"
  xdotool key Tab
  select_and_read "$work/sex" "$work/date"
  check "$name: shows $result (got $(cat "$work/date") $(cat "$work/sex"))" \
    [ "$(cat "$work/date") $(cat "$work/sex")" = "$result" ]
  xdotool key Escape
  wait_exit "$app"
  check "$name: Esc ends with exit code 0" [ $? -eq 0 ]
done <"$here/../field_cases.txt"

# --- the keyboard focus on the buttons ---------------------------------------
# dark_pixels FILE TOP: the dark pixels (text, focus rectangle) of the button
# whose top is TOP dialog units down (both buttons are 150 units from the
# left, 18 x 16 units in the 287 x 65 dialog).
dark_pixels() {
  local x=$((150 * WIDTH / 287)) y=$(($2 * HEIGHT / 65))
  local w=$((18 * WIDTH / 287)) h=$((16 * HEIGHT / 65))
  convert "$1" -crop "${w}x${h}+${x}+${y}" -colorspace Gray -threshold 30% \
    -negate -format '%[fx:round(mean*w*h)]' info:
}

# shot_until FILE TOP NOT: a screenshot into FILE once the button at TOP no
# longer has NOT dark pixels (5 s at most).
shot_until() {
  for _ in $(seq 100); do
    import -window "$dialog" "$1"
    [ "$(dark_pixels "$1" "$2")" != "$3" ] && return 0
    sleep 0.05
  done
  return 1
}

start "$program"
client_geometry "$dialog"
# The dialog as it opens, focus in the field and "Go" the default button:
# once its buttons are drawn.
shot_until "$work/field_focus.png" 4 0
go_default=$(dark_pixels "$work/field_focus.png" 4)
x_plain=$(dark_pixels "$work/field_focus.png" 45)
xdotool key shift+Tab
shot_until "$work/x_focus.png" 45 "$x_plain"
x_focused=$(dark_pixels "$work/x_focus.png" 45)
check "\"X\" with the focus shows it ($x_focused dark pixels, $x_plain without)" \
  [ "$x_focused" -gt $((x_plain + 10)) ]
xdotool key shift+Tab
shot_until "$work/go_focus.png" 4 "$go_default"
go_focused=$(dark_pixels "$work/go_focus.png" 4)
check "\"Go\" with the focus differs from \"Go\" as the default button ($go_focused dark pixels, $go_default as the default)" \
  [ "$go_focused" -gt $((go_default + 10)) ]
xdotool key Escape
wait_exit "$app"

finish
