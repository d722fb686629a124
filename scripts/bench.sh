#!/usr/bin/env bash
# Benchmarks: the decoder and date formatter against strftime and a fixed
# formatter, and the Linux program's start-up time and peak memory against a
# bare Qt dialog. Each prints ratios against its baseline from the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$(nproc)"
build/linux/bench/decode/decode_bench
bash bench/qt/startup.sh build/linux
