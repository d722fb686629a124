#!/usr/bin/env bash
# Builds the Linux program and opens its dialog on your desktop. Without a
# display it says so and shows that the program works on a virtual one
# instead: it opens the dialog, decodes the sample code with "Go", saves a
# screenshot under build/, closes the dialog with Esc and says where the
# picture is. When the display it is given cannot be opened, the program says
# which one, and the command fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset linux >/dev/null
cmake --build --preset linux --target zelvora

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  status=0
  build/linux/zelvora || status=$?
  # The program has said which display it could not open.
  if [ "$status" -ne 0 ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
    ! xprop -root >/dev/null 2>&1; then
    echo "Unset DISPLAY to run the program on a virtual display instead." >&2
  fi
  exit "$status"
fi

echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): running the program on a virtual display instead."

work=$(mktemp -d)
. scripts/own_processes.sh
cleanup() {
  end_own
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. scripts/virtual_display.sh
if ! start_virtual_display "$work"; then
  echo "The virtual display did not start." >&2
  exit 1
fi
own "$XVFB_PID"
start_window_manager "$work"
own "$WM_PID"

build/linux/zelvora &
app=$!
dialog=
for _ in $(seq 200); do
  dialog=$(xdotool search --onlyvisible --name '^Zelvora$' 2>/dev/null |
    head -1 || true)
  [ -n "$dialog" ] && break
  sleep 0.05
done
if [ -z "$dialog" ]; then
  echo "The dialog did not open." >&2
  exit 1
fi
xdotool windowactivate --sync "$dialog" 2>/dev/null || true

# "Go" stands at 150, 4 (18 x 16) of the dialog's 287 x 65 units.
info=$(xwininfo -id "$dialog")
x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
width=$(sed -n 's/.*Width: *//p' <<<"$info")
height=$(sed -n 's/.*Height: *//p' <<<"$info")
xdotool mousemove $((x + width * 159 / 287)) $((y + height * 12 / 65)) click 1
sleep 0.5

screenshot=build/zelvora-screenshot.png
import -window root "$screenshot"
xdotool key Escape
wait "$app"
echo "The dialog after \"Go\" on the sample code: $screenshot"
