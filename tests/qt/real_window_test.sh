#!/usr/bin/env bash
# The Linux program as a user starts it, on a headless X server with a window
# manager: the dialog centred with its frame (also when a busy window manager
# tells the frame late), fixed and without a close box of its own, carrying
# the icon; the credits panel opening the home page
# once per click and twice per double click; Esc and a close request ending
# with exit code 0; a code that cannot be read bringing up "Application
# Error" over the dialog, and exit code 1 once it is closed. With the
# test-hooks build, processor faults during the dialog end the same way.
#
#   real_window_test.sh PROGRAM [TEST_HOOKS_PROGRAM]
#
# Needs Xvfb, xdotool and x11-utils; openbox for the window-manager checks.
# Under CI=true a missing tool is a failure; elsewhere the test is skipped
# (exit code 77).
set -uo pipefail

program=$1
hooks_program=${2:-}
skip=77

need() {
  if ! command -v "$1" >/dev/null; then
    if [ "${CI:-}" = true ]; then
      echo "FAIL: $1 is missing (install it with scripts/setup.sh)"
      exit 1
    fi
    echo "SKIP: $1 is missing (install it with scripts/setup.sh)"
    exit $skip
  fi
}
need Xvfb
need xdotool
need xwininfo
need xprop
need openbox

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/../check.sh"

. "$(dirname "$0")/../../scripts/virtual_display.sh"
start_virtual_display "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
pids+=("$XVFB_PID")
start_window_manager "$work"
pids+=("$WM_PID")

# The desktop's handler for web addresses notes each address it is given.
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<HANDLER
#!/bin/sh
echo "\$1" >>"$work/opened"
HANDLER
chmod +x "$work/bin/xdg-open"
opened() { [ -f "$work/opened" ] && wc -l <"$work/opened" || echo 0; }

# wait_window NAME: prints the id of the visible window named NAME.
wait_window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# wait_exit PID: the exit code, or 124 when it does not end within 10 s.
wait_exit() {
  for _ in $(seq 200); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$1" 2>/dev/null; then
    kill "$1"
    wait "$1" 2>/dev/null
    return 124
  fi
  wait "$1"
}

start() {  # start PROGRAM [ENV=VALUE...]: runs the program as a user would
  local binary=$1
  shift
  env PATH="$work/bin:$PATH" LC_TIME=ru_RU.UTF-8 "$@" "$binary" \
    >"$work/stdout" 2>"$work/stderr" &
  app=$!
  pids+=($app)
  dialog=$(wait_window Zelvora) || { echo "FAIL: the dialog did not open"; exit 1; }
  xdotool windowactivate --sync "$dialog" 2>/dev/null
  sleep 0.2
}

click_at() {  # click_at WINDOW X Y [REPEAT]: relative to the window
  client_geometry "$1"
  xdotool mousemove "$((X + $2))" "$((Y + $3))" click --repeat "${4:-1}" \
    --delay 60 1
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

# check_centred WHEN: the dialog's outer rectangle, frame included, is
# centred on the screen.
check_centred() {
  local left right top bottom
  client_geometry "$dialog"
  read -r left right top bottom < <(xprop -id "$dialog" _NET_FRAME_EXTENTS |
    sed 's/.*= //; s/,//g')
  local outer_x=$((X - left)) outer_y=$((Y - top))
  local outer_w=$((WIDTH + left + right)) outer_h=$((HEIGHT + top + bottom))
  check "$1: the frame is known (openbox draws one)" [ "$top" -gt 0 ]
  check "$1: centred horizontally with its frame" \
    [ "$outer_x" -eq $(((1024 - outer_w) / 2)) ]
  check "$1: centred vertically with its frame" \
    [ "$outer_y" -eq $(((768 - outer_h) / 2)) ]
}

# --- the dialog as it opens --------------------------------------------------
start "$program"
check_centred "at start"
hints=$(xprop -id "$dialog" WM_NORMAL_HINTS)
check "fixed size" grep -q "minimum size: ${WIDTH} by ${HEIGHT}" <<<"$hints"
check "fixed size" grep -q "maximum size: ${WIDTH} by ${HEIGHT}" <<<"$hints"
# Motif functions without MWM_FUNC_CLOSE (0x20), minimise (0x8), maximise
# (0x10).
mwm=$(xprop -id "$dialog" _MOTIF_WM_HINTS | sed 's/.*= //')
functions=$(cut -d, -f2 <<<"$mwm")
check "no close, minimise or maximise of its own" \
  [ $((functions & 0x38)) -eq 0 ]
check "carries the icon" \
  grep -q "Icon (32 x 32)" <(xprop -id "$dialog" _NET_WM_ICON)
check "window class" \
  grep -q '"zelvora", "Zelvora"' <(xprop -id "$dialog" WM_CLASS)

# The credits panel is the right part of the dialog; the labels the left.
click_at "$dialog" $((WIDTH * 85 / 100)) $((HEIGHT / 2))
sleep 0.5
check "a click opens the home page once" [ "$(opened)" -eq 1 ]
click_at "$dialog" $((WIDTH * 85 / 100)) $((HEIGHT / 2)) 2
sleep 0.5
check "a double click opens it twice" [ "$(opened)" -eq 3 ]
click_at "$dialog" 10 $((HEIGHT / 2))
sleep 0.3
check "a label opens nothing" [ "$(opened)" -eq 3 ]
check "the address is the home page" grep -q '^https://' "$work/opened"

xdotool key Escape
wait_exit "$app"
check "Esc ends with exit code 0" [ $? -eq 0 ]
check "nothing on standard output" [ ! -s "$work/stdout" ]
check "nothing on standard error" [ ! -s "$work/stderr" ]

# --- a busy window manager, which tells the frame late -----------------------
kill -STOP "$WM_PID"
(sleep 0.5 && kill -CONT "$WM_PID") &
start "$program"
check_centred "with a late answer"
xdotool key Escape
wait_exit "$app"

# --- a close request (the window manager's Alt+F4) ---------------------------
start "$program"
xdotool key alt+F4
wait_exit "$app"
check "a close request ends with exit code 0" [ $? -eq 0 ]

# --- a code that cannot be read ----------------------------------------------
report_case() {  # report_case DESCRIPTION PROGRAM [ENV=VALUE...]
  local what=$1
  shift
  start "$@"
  if [ "$what" = "unreadable code" ]; then
    xdotool key ctrl+a
    xdotool type --delay 30 "abc"
  fi
  xdotool key Return
  local box
  if box=$(wait_window "Application Error"); then
    passes=$((passes + 1))
    check "$what: the dialog stays on the screen behind the report" \
      xdotool search --onlyvisible --name '^Zelvora$' >/dev/null
    xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key Return
  else
    echo "FAIL: $what: no window titled \"Application Error\""
    failures=$((failures + 1))
  fi
  wait_exit "$app"
  check "$what: closing the report ends with exit code 1" [ $? -eq 1 ]
}
report_case "unreadable code" "$program"

if [ -n "$hooks_program" ]; then
  report_case "memory-access fault" "$hooks_program" ZELVORA_TEST_FAULT=segv
  report_case "division fault" "$hooks_program" ZELVORA_TEST_FAULT=fpe
fi

finish
