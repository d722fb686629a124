#!/usr/bin/env bash
# The packages a user installs, under build/package/: builds the Linux and
# Windows programs and the web bundle, then packages them
# (packaging/make_packages.py). Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=$(nproc)
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$jobs"
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$jobs"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
python3 packaging/make_packages.py build/linux/packaging/settings.json
