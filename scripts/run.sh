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
start_window_manager "$work" || exit 1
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

# The dialog as a picture, and whether two pictures are the same.
picture() { import -window "$dialog" "$work/$1.png" 2>/dev/null; }
same_picture() {
  [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = 0 ]
}
# The dialog shows its sample code once two pictures in a row agree.
previous=
for _ in $(seq 100); do
  picture before
  [ -n "$previous" ] && same_picture before previous && break
  cp "$work/before.png" "$work/previous.png"
  previous=1
  sleep 0.05
done

# "Go" stands at 150, 4 (18 x 16) of the dialog's 287 x 65 units.
info=$(xwininfo -id "$dialog")
x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
width=$(sed -n 's/.*Width: *//p' <<<"$info")
height=$(sed -n 's/.*Height: *//p' <<<"$info")
xdotool mousemove $((x + width * 159 / 287)) $((y + height * 12 / 65)) click 1

# The command writes the date and the sex before the dialog is drawn again:
# the decoded text is there once the dialog has changed and two pictures in
# a row agree (10 s at most).
decoded=
for _ in $(seq 200); do
  picture after
  if ! same_picture after before; then
    [ -n "$decoded" ] && same_picture after previous && break
    decoded=1
  fi
  cp "$work/after.png" "$work/previous.png"
  sleep 0.05
done
if [ -z "$decoded" ]; then
  echo "The dialog did not show the decoded code." >&2
  exit 1
fi

screenshot=build/zelvora-screenshot.png
import -window root "$screenshot"
xdotool key Escape
wait "$app"
echo "The dialog after \"Go\" on the sample code: $screenshot"
