#!/usr/bin/env bash
# clang-tidy (bugprone and performance checks) over the project's sources,
# with the compile commands of the given build directory. Any finding fails.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/linux}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The Windows and web back ends are checked by the MinGW and emscripten
# builds' warnings instead: their compile commands live in other build trees.
git ls-files 'src/*.cc' | grep -v -E '^src/(platform|cli)/win32/|^src/platform/web/' |
  xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet >"$log" 2>&1
status=$?
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated|^Suppressed|^Use -header-filter' "$log" || true
exit $status
