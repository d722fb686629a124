#!/usr/bin/env bash
# Runs each libFuzzer target of the decoding code for SECONDS seconds,
# starting from seeds taken from the unit tests' tables. Fails on the first
# crash, leak or broken check; the input that caused it is kept in
# BUILD_DIR/fuzz-artifacts.
#   usage: scripts/fuzz.sh BUILD_DIR SECONDS     (build the fuzz preset first)
set -euo pipefail
usage="usage: $0 BUILD_DIR SECONDS"
build=${1:?$usage}
seconds=${2:?$usage}
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# seed TARGET TEXT... : one seed file per text (printf %b escapes allowed).
seed() {
  local target=$1 i=0
  shift
  mkdir -p "$work/$target"
  for text in "$@"; do
    printf '%b' "$text" >"$work/$target/seed-$i"
    i=$((i + 1))
  done
}

# The dollar signs are the texts' own (hexadecimal numbers).
# shellcheck disable=SC2016
seed decode_fuzzer \
  " 1234" "+1234" "-1234" "00012" "-0" '$FFFF' '$ab' "12a45" "1234 " \
  "- 123" '-$12' "0x1F" "" "-" "+" '$' "     " "2147483647" "2147483648" \
  "-2147483647" "-2147483648" '$FFFFFFFF' '$100000000' '$80000000' \
  "1234567890" "123456789" "0000000000" "12345abc7" "999990008" \
  "-99990001" " 12345678" '$FFFF0001' '$00ab0003' "123" "12345678" \
  "12345678x" "12a4567890" "1234 56789" "12\\x00456789"

seed short_date_fuzzer \
  "dd.MM.yyyy" "DD.mm.YYYY" "d/M/y" "yyy" "Dd.MM.yy" "m/d/yy" \
  "ddd, dd-MMM-yy" "d 'day of' mmmm" "dddddd" "x ddddd" "dd.MM.yyyy hh" \
  "h:mm am/pm" "'dd" "c t tt" "hh:nn:ss AMPM" "h A/P aaaa aaa" \
  "g gg e ee eee" "\"quoted\" 'it''s'" "h h am/pm" "\\x81d \\xd0\\x96"

# The first two bytes pick the delimiter and the chunk size.
seed csv_fuzzer \
  '\x00\x10code,x\r\n1759013776,"a""b"\n' \
  '\x01\x03\xef\xbb\xbf\xc8\xcd\xcd;x\n="0759424000";'"'"'1\r' \
  '\x02\x01a\t"1 7 5\n9" \xd0\x90\xd0\x91123456\t' \
  '\x00\x40"unclosed,\n\r\n' '\x00\x02175901377\n\n\x00'

# A pattern's text, then the day and the locale (en_US, UTF-8).
seed date_pattern_fuzzer \
  "dd.MM.yyyy\\x00\\x40\\x7c\\x02" "M/d/yy\\x00\\x40\\x7c\\x02" \
  "dddd, d MMMM yyyy\\x00\\x40\\x7c\\x02" "d 'de' MMMM\\x00\\x40\\x7c\\x02" \
  "'it''s' ddd\\x00\\x40\\x7c\\x02" "yy. M. d.\\x00\\x40\\x7c\\x02" \
  "hh:mm ap d\\x00\\x40\\x7c\\x02" '"d" / : y\x00\x40\x7c\x02'

# From the workbook tests' fixtures: a whole archive (mode 0), an OOXML
# package's shared strings, styles and sheet (mode 1) and an ODS
# content.xml (mode 2). The provider takes the mode from the last byte and
# the birth-column flag from the one before; strings end at "\\ ".
mkdir -p "$work/workbook_fuzzer"
/usr/bin/python3 - "$work/workbook_fuzzer" tests/workbook/fixtures <<'PY'
import os, sys, zipfile
out, fixtures = sys.argv[1], sys.argv[2]
def write(name, data):
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
for name in sorted(os.listdir(fixtures)):
    path = os.path.join(fixtures, name)
    if not zipfile.is_zipfile(path):
        continue
    with open(path, "rb") as f:
        write(name + "-zip", f.read() + b"\x01\x00")
    with zipfile.ZipFile(path) as z:
        names = z.namelist()
        if "content.xml" in names:
            write(name + "-content", z.read("content.xml") + b"\x01\x02")
        elif "xl/styles.xml" in names:
            sheet = max((n for n in names if n.startswith("xl/worksheets/")),
                        key=lambda n: z.getinfo(n).file_size)
            sst = (z.read("xl/sharedStrings.xml")
                   if "xl/sharedStrings.xml" in names else b"")
            write(name + "-parts", sst.replace(b"\\", b"") + b"\\ " +
                  z.read("xl/styles.xml").replace(b"\\", b"") + b"\\ " +
                  z.read(sheet) + b"\x00\x01")
PY

mkdir -p "$build/fuzz-artifacts"
for target in decode_fuzzer short_date_fuzzer csv_fuzzer date_pattern_fuzzer \
  workbook_fuzzer; do
  binary="$build/tests/fuzz/$target"
  if [[ ! -x $binary ]]; then
    echo "$binary is missing: build the fuzz preset first" >&2
    exit 1
  fi
  log="$work/$target.log"
  if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$target-" \
    "$work/$target" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "$target: FAILED (input kept in $build/fuzz-artifacts)" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "$target: ${runs:-?} runs in ${seconds}s, no failure"
done
