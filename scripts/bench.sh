#!/usr/bin/env bash
# Benchmarks: the decoder and date formatter against strftime and a fixed
# formatter, zelvora-cli against python-stdnum and a hand-written floor (and
# its peak memory on a large input), and the Linux program's start-up time
# and peak memory against a bare Qt dialog. Each prints ratios against its baseline from the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$(nproc)"
build/linux/bench/decode/decode_bench
/usr/bin/python3 bench/cli/cli_bench.py build/linux/zelvora-cli build/linux/bench/cli/cli_floor
bash bench/qt/startup.sh build/linux
