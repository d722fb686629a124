# A headless X display of its own, for the scripts that show the Linux
# program without a desktop (make run, the real-window test, the start-up
# benchmark). Sourced, not run; the caller kills the processes it is told of.
#
#   start_virtual_display WORK_DIR   Xvfb at 1024 x 768 on a free display
#                                    number; exports DISPLAY and sets
#                                    XVFB_PID. Returns 1 if Xvfb does not
#                                    come up within 10 s.
#   start_window_manager WORK_DIR    openbox on that display; sets WM_PID and
#                                    returns once it announces the frame
#                                    extents request, so the program's first
#                                    window is framed. When it has not done
#                                    so within 10 s, says so on standard
#                                    error, ends that openbox and returns 1.

start_virtual_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" \
    2>"$1/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 200); do
    [ -s "$1/display" ] && break
    sleep 0.05
  done
  [ -s "$1/display" ] || return 1
  DISPLAY=":$(cat "$1/display")"
  export DISPLAY
}

start_window_manager() {
  openbox >"$1/openbox.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTED 2>/dev/null |
      grep -q _NET_REQUEST_FRAME_EXTENTS && return 0
    sleep 0.05
  done
  echo "The window manager (openbox) did not announce itself on $DISPLAY within 10 s; its log: $1/openbox.log" >&2
  kill "$WM_PID" 2>/dev/null
  wait "$WM_PID" 2>/dev/null
  return 1
}
