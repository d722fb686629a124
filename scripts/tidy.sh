#!/usr/bin/env bash
# clang-tidy (bugprone and performance checks) over the project's sources:
# the portable code and the Qt back end with the compile commands of the
# Linux build, the Win32 back end with those of a MinGW-w64 build (by default
# the test-hooks one, which compiles every file of the back end). Any finding
# fails.
#   scripts/tidy.sh [LINUX_BUILD_DIR] [WIN32_BUILD_DIR]
set -uo pipefail
cd "$(dirname "$0")/.."
linux_build=${1:-build/linux}
win32_build=${2:-build/win32-testhooks}
jobs=$(nproc)
log=$(mktemp)
trap 'rm -f "$log"' EXIT

for build in "$linux_build" "$win32_build"; do
  if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy: no $build/compile_commands.json (configure that build first)" >&2
    exit 1
  fi
done

# The web back end is checked by the emscripten build's warnings: its
# compile commands live in a build tree of their own.
#
# The MinGW build's commands name the cross compiler, whose target clang
# takes, but clang does not find the C++ library of Debian's MinGW-w64 g++
# (its version directory is "12-win32"). So clang gets the cross compiler's
# own search path, without the host's headers and without g++'s intrinsics
# headers (clang has its own).
cross_cxx=$(python3 -c 'import json, shlex, sys
print(shlex.split(json.load(open(sys.argv[1]))[0]["command"])[0])' \
  "$win32_build/compile_commands.json")
win32_args=(--extra-arg=--target="$("$cross_cxx" -dumpmachine)"
            --extra-arg=-nostdlibinc)
while read -r dir; do
  dir=$(realpath "$dir")
  [[ $dir =~ /lib/gcc/.*/include(-fixed)?$ ]] && continue
  win32_args+=(--extra-arg=-isystem"$dir")
done < <("$cross_cxx" -xc++ -E -v - </dev/null 2>&1 |
         sed -n '/<\.\.\.> search starts/,/End of search/p' | grep '^ ')

git ls-files 'src/*.cc' | grep -v -E '^src/(platform|cli)/win32/|^src/platform/web/' |
  xargs -P "$jobs" -n 4 clang-tidy -p "$linux_build" --quiet >"$log" 2>&1
linux_status=$?
git ls-files 'src/platform/win32/*.cc' 'src/cli/win32/*.cc' |
  xargs -P "$jobs" -n 4 clang-tidy -p "$win32_build" --quiet "${win32_args[@]}" \
    >>"$log" 2>&1
win32_status=$?
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated|^Suppressed|^Use -header-filter' "$log" || true
[ "$linux_status" -eq 0 ] && [ "$win32_status" -eq 0 ]
