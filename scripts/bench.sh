#!/usr/bin/env bash
# Benchmarks: the decoder and date formatter against strftime and a fixed
# formatter, zelvora-cli against python-stdnum and a hand-written floor (and
# its peak memory on a large input), zelvora-cli --sheet against openpyxl
# and a zlib-only floor (and its peak memory on a million rows), the Linux
# program's start-up time and peak memory against a bare Qt dialog, the
# PostgreSQL extension on 10,000,000 rows against PL/pgSQL, PL/Python with
# python-stdnum and a floor query, and the web page's start-up against a
# static form and its list part on 100,000 codes. Each prints ratios against
# its baseline from the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$(nproc)"
build/linux/bench/decode/decode_bench
/usr/bin/python3 bench/cli/cli_bench.py build/linux/zelvora-cli build/linux/bench/cli/cli_floor
/usr/bin/python3 bench/workbook/workbook_bench.py build/linux/zelvora-cli
bash bench/qt/startup.sh build/linux
/usr/bin/python3 bench/postgres/postgres_bench.py build/linux
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
[ -d tests/web/node_modules ] ||
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
node bench/web/page_bench.mjs build/web
node bench/web/sheet_bench.mjs build/web build/linux/zelvora-cli
