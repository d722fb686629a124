#!/usr/bin/env bash
# The Linux program's dialog as a user starts it, on a headless X server with
# a window manager: centred with its frame (also when a busy window manager
# tells the frame late, even after the program has stopped waiting for it),
# fixed and without a close box of its own, carrying the icon; the credits
# panel opening the home page once per click and twice per double click; Esc,
# a close request and another client destroying the window ending with exit
# code 0; a code that cannot be read bringing up "Application Error" over the
# dialog, with its button in the user's interface language, and exit code 1
# once it is closed or destroyed.
#
#   real_window_test.sh PROGRAM
set -uo pipefail

program=$1
. "$(dirname "$0")/real_window_lib.sh"
need import
need compare
start_x_session

# The desktop's handler for web addresses notes each address it is given.
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<HANDLER
#!/bin/sh
echo "\$1" >>"$work/opened"
HANDLER
chmod +x "$work/bin/xdg-open"
opened() { [ -f "$work/opened" ] && wc -l <"$work/opened" || echo 0; }

click_at() {  # click_at WINDOW X Y [REPEAT]: relative to the window
  client_geometry "$1"
  xdotool mousemove "$((X + $2))" "$((Y + $3))" click --repeat "${4:-1}" \
    --delay 60 1
}

# frame_and_geometry: sets LEFT RIGHT TOP BOTTOM (the frame) and X Y WIDTH
# HEIGHT (the client) of the dialog.
frame_and_geometry() {
  client_geometry "$dialog"
  read -r LEFT RIGHT TOP BOTTOM < <(xprop -id "$dialog" _NET_FRAME_EXTENTS |
    sed -n 's/.*= //; s/,//gp')
}

# centred: the dialog's outer rectangle, frame included, is centred on the
# screen.
centred() {
  frame_and_geometry
  [ -n "${TOP:-}" ] &&
    [ $((X - LEFT)) -eq $(((1024 - WIDTH - LEFT - RIGHT) / 2)) ] &&
    [ $((Y - TOP)) -eq $(((768 - HEIGHT - TOP - BOTTOM) / 2)) ]
}

# check_centred WHEN: waits for the dialog to be centred with its frame, then
# checks where it is.
check_centred() {
  wait_until centred
  frame_and_geometry
  check "$1: the frame is known (openbox draws one)" [ "${TOP:-0}" -gt 0 ]
  check "$1: centred horizontally with its frame" \
    [ $((X - LEFT)) -eq $(((1024 - WIDTH - LEFT - RIGHT) / 2)) ]
  check "$1: centred vertically with its frame" \
    [ $((Y - TOP)) -eq $(((768 - HEIGHT - TOP - BOTTOM) / 2)) ]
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
# Clicks are handled in order, so the count after the last click also tells
# that the click on the label opened nothing.
opened_reaches() { [ "$(opened)" -eq "$1" ]; }
click_at "$dialog" $((WIDTH * 85 / 100)) $((HEIGHT / 2))
wait_until opened_reaches 1
check "a click opens the home page once" opened_reaches 1
click_at "$dialog" $((WIDTH * 85 / 100)) $((HEIGHT / 2)) 2
wait_until opened_reaches 3
check "a double click opens it twice" opened_reaches 3
click_at "$dialog" 10 $((HEIGHT / 2))
click_at "$dialog" $((WIDTH * 85 / 100)) $((HEIGHT / 2))
wait_until opened_reaches 4
check "a label opens nothing" opened_reaches 4
check "the address is the home page" grep -q '^https://' "$work/opened"

xdotool key Escape
wait_exit "$app"
check "Esc ends with exit code 0" [ $? -eq 0 ]
check "nothing on standard output" [ ! -s "$work/stdout" ]
check "nothing on standard error" [ ! -s "$work/stderr" ]

# --- a busy window manager, which tells the frame late -----------------------
# Half a second: the program still waits for the answer. Two seconds: the
# program has stopped waiting (after a second) and placed the dialog without
# its frame; the answer, when it comes, centres it all the same.
for pause in 0.5 2; do
  kill -STOP "$WM_PID"
  (sleep "$pause" && kill -CONT "$WM_PID") &
  start "$program"
  check_centred "with an answer after $pause s"
  xdotool key Escape
  wait_exit "$app"
done

# --- a close request (the window manager's Alt+F4) ---------------------------
start "$program"
xdotool key alt+F4
wait_exit "$app"
check "a close request ends with exit code 0" [ $? -eq 0 ]

# --- another client destroys the window ---------------------------------------
start "$program"
xdotool windowclose "$dialog"
wait_exit "$app"
check "a destroyed dialog ends with exit code 0" [ $? -eq 0 ]
check "a destroyed dialog: nothing on standard error" [ ! -s "$work/stderr" ]

# --- a code that cannot be read ----------------------------------------------
# Another client destroying the dialog behind the report changes nothing:
# the report decides the end.
start "$program"
type_unreadable_code
if report_box "unreadable code"; then
  check "the dialog stays on the screen behind the report" \
    eval '[ -n "$(visible_window Zelvora)" ]'
  xdotool windowclose "$dialog"
  xdotool windowactivate --sync "$box" 2>/dev/null
  xdotool key Return
fi
wait_exit "$app"
check "closing the report ends with exit code 1" [ $? -eq 1 ]

# The report destroyed by another client counts as closed.
start "$program"
type_unreadable_code
report_box "report destroyed" && xdotool windowclose "$box"
wait_exit "$app"
check "a destroyed report ends with exit code 1" [ $? -eq 1 ]

# --- the report's button in the user's interface language --------------------
# Qt's Russian and Ukrainian translations keep "OK", its Bulgarian one
# writes "Добре", and it has none for Esperanto; LC_TIME is not the
# interface language. The report is
# compared as a picture with the English one.
report_picture() {  # report_picture NAME [ENV=VALUE...]
  local name=$1
  shift
  start env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 "$@" "$program"
  xdotool mousemove 0 0
  type_unreadable_code
  if report_box "report in $name"; then
    xdotool windowactivate --sync "$box" 2>/dev/null
    # Taken again until two pictures in a row agree: the box is drawn by
    # then.
    import -window "$box" "$work/$name.png" 2>/dev/null
    wait_until eval 'cp "$work/$name.png" "$work/previous.png" &&
      import -window "$box" "$work/$name.png" 2>/dev/null &&
      same_picture previous "$name"'
    xdotool key Return
  fi
  wait_exit "$app"
}
same_picture() {  # same_picture A B
  [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = 0 ]
}
report_picture english
report_picture russian LANGUAGE=ru
report_picture bulgarian LANGUAGE=bg
report_picture bulgarian-lang LANG=bg_BG.UTF-8
report_picture bulgarian-time LC_TIME=bg_BG.UTF-8
report_picture esperanto LANGUAGE=eo
check "a Russian user's report reads as the English one" \
  same_picture english russian
check "a Bulgarian user's report has its button in Bulgarian" \
  eval '! same_picture english bulgarian'
check "the language also comes from LANG" same_picture bulgarian bulgarian-lang
check "LC_TIME does not change the language" \
  same_picture english bulgarian-time
check "without a translation the report reads as the English one" \
  same_picture english esperanto

finish
