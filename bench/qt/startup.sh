#!/usr/bin/env bash
# Start-up time and peak memory of the Linux program against a bare Qt
# dialog, measured in one run on a virtual display: the time from start to
# the dialog's window being mapped, the time until the program has ended
# (Esc is sent as soon as the window maps), and the peak resident memory.
# Repetitions alternate between the two programs; medians and ratios are
# printed. Goal: at most 1.2 times the baseline's time and 1.1 times its
# memory.
#
#   bash bench/qt/startup.sh BUILD_DIR [REPETITIONS]
set -euo pipefail
build=${1:?usage: startup.sh BUILD_DIR [REPETITIONS]}
repetitions=${2:-21}
timer=$build/bench/qt/window_timer
programs=("$build/bench/qt/bare_dialog" "$build/zelvora")
names=(baseline zelvora)
for file in "$timer" "${programs[@]}"; do
  [ -x "$file" ] || { echo "missing $file: build the linux preset first" >&2; exit 1; }
done

work=$(mktemp -d)
cleanup() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "$0")/../../scripts/virtual_display.sh"
start_virtual_display "$work" || { echo "Xvfb did not start" >&2; exit 1; }
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

# One warm-up run each, then the measured runs, alternating.
for program in "${programs[@]}"; do "$timer" "$program" >/dev/null; done
for ((i = 0; i < repetitions; i++)); do
  for p in 0 1; do
    read -r map_ms exit_ms peak_kib code < <("$timer" "${programs[$p]}")
    if [ "$code" != 0 ]; then
      echo "${names[$p]} ended with exit code $code" >&2
      exit 1
    fi
    echo "$map_ms" >>"$work/${names[$p]}.map"
    echo "$exit_ms" >>"$work/${names[$p]}.exit"
    echo "$peak_kib" >>"$work/${names[$p]}.peak"
  done
done

median() { sort -g "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
printf '%-26s %12s %12s %8s\n' "median of $repetitions runs" baseline zelvora ratio
row() {  # row LABEL SUFFIX
  local base ours
  base=$(median "$work/baseline.$2")
  ours=$(median "$work/zelvora.$2")
  printf '%-26s %12s %12s %8s\n' "$1" "$base" "$ours" \
    "$(awk -v a="$ours" -v b="$base" 'BEGIN {printf "%.3f", a / b}')"
}
row "start to mapped (ms)" map
row "start to ended (ms)" exit
row "peak memory (KiB)" peak
