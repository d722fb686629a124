# What the real-window tests of the Linux program share: tools that must be
# there, counted checks, a virtual display with a window manager, the
# program started as a user starts it, and bounded waits for its windows and
# its end. Sourced, not run.
#
#   need TOOL...               fails (CI=true) or skips (exit 77) without it
#   check DESCRIPTION CMD...   counts a pass or prints FAIL
#   open_display               Xvfb and openbox in a work directory $work,
#                              all ended at exit
#   start PROGRAM [ENV=VALUE...]   the program under LC_TIME=ru_RU; sets app
#                              and dialog (the window id), once it is active
#   wait_window NAME           the id of the visible window named NAME
#   wait_exit PID              its exit code; 124 after 10 s
#   client_geometry WINDOW     sets X, Y, WIDTH and HEIGHT
#   finish                     prints the counts; fails if a check failed

need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null && continue
    if [ "${CI:-}" = true ]; then
      echo "FAIL: $tool is missing (install it with scripts/setup.sh)"
      exit 1
    fi
    echo "SKIP: $tool is missing (install it with scripts/setup.sh)"
    exit 77
  done
}

. "$(dirname "${BASH_SOURCE[0]}")/../check.sh"

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}

open_display() {
  work=$(mktemp -d)
  trap cleanup EXIT
  . "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual_display.sh"
  start_virtual_display "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
  pids+=("$XVFB_PID")
  start_window_manager "$work"
  pids+=("$WM_PID")
}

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

start() {
  local binary=$1
  shift
  env LC_TIME=ru_RU.UTF-8 "$@" "$binary" >"$work/stdout" 2>"$work/stderr" &
  app=$!
  pids+=($app)
  dialog=$(wait_window Zelvora) || { echo "FAIL: the dialog did not open"; exit 1; }
  xdotool windowactivate --sync "$dialog" 2>/dev/null
}

client_geometry() {
  local info
  info=$(xwininfo -id "$1")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
}
