#!/usr/bin/env bash
# Every test: style checks, the Windows cross builds, the web page's build,
# the Linux builds (the second with the test-only fault trigger) with the
# unit, logic, Qt, Wine end-to-end and headless Chromium tests, the packages
# and their install tests, the sanitizer run and a short fuzz run. Installs
# what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc)
# The machine is shared: at most 8 tests at a time.
test_jobs=$(( jobs < 8 ? jobs : 8 ))
step() { printf '\n== %s\n' "$*"; }

step "format check"
git ls-files '*.cc' '*.h' | xargs clang-format --dry-run -Werror

step "Windows program (MinGW-w64 cross build)"
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$jobs"
cmake --preset win32-testhooks >/dev/null
cmake --build --preset win32-testhooks -j "$jobs"

step "web page (WebAssembly)"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
npm ci --prefix tests/web --no-audit --no-fund --loglevel=error

step "fuzz targets (short run)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
bash scripts/fuzz.sh build/fuzz 20

step "unit and logic tests under AddressSanitizer and UBSan"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$test_jobs"

step "Linux program and the full test suite"
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$jobs"
cmake --preset linux-testhooks >/dev/null
cmake --build --preset linux-testhooks -j "$jobs"

step "clang-tidy"
bash scripts/tidy.sh build/linux build/win32-testhooks

step "packages (tested by the package_* tests below)"
bash scripts/package.sh

ctest --test-dir build/linux --output-on-failure -j "$test_jobs"
