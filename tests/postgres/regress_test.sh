#!/usr/bin/env bash
# The SQL tests with expected output, run by pg_regress against a server of
# the test's own (scripts/pg_server.sh), with the extension of the build.
#
#   regress_test.sh BUILD_DIR OUTPUT_DIR
#
# The differences, if any, are in OUTPUT_DIR/regression.diffs.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
out=$2
. "$here/../../scripts/pg_server.sh"

pg_regress=$("$PG_CONFIG" --pkglibdir)/pgxs/src/test/regress/pg_regress
if [ ! -x "$pg_regress" ]; then
  [ "${CI:-}" = true ] && { echo "FAIL: no $pg_regress"; exit 1; }
  echo "SKIP: no $pg_regress (install postgresql-server-dev-15)"
  exit 77
fi

start_pg_server "$build" || { echo "FAIL: the server did not start"; exit 1; }
rm -rf "$out"
mkdir -p "$out"
"$pg_regress" --bindir="$PG_BIN" --inputdir="$here" --outputdir="$out" \
  --host="$PG_HOST" --port="$PG_PORT" --user="$PG_USER" \
  --dbname=regression --schedule="$here/schedule"
status=$?
[ "$status" -eq 0 ] || cat "$out/regression.diffs" 2>/dev/null | head -200
exit "$status"
