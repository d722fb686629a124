#!/usr/bin/env python3
"""The extension against the ways data teams check codes today, in one
run on one server of the bench's own (scripts/pg_server.sh).

On a table of 10,000,000 codes (two thirds valid, a third with a wrong
check digit or a digit short), the time of

  SELECT count(*) FILTER (WHERE CHECK) FROM codes

for CHECK = zelvora_is_valid(code); a straightforward PL/pgSQL version of
the check digit; PL/Python calling python-stdnum (stdnum.ua.rntrc); and
the floor, length(code) = 10. Queries run in one backend (no parallel
workers), so that each figure is the cost of a row; the best of several
runs, PL/Python once (it is slow). Then zelvora_is_valid with parallel
workers, zelvora_verify, and the bare scan (a filter calling no function),
for the record. Prints the figures and the ratios against the goals: at
least 30 times the PL/pgSQL version, 100 times PL/Python, at most 1.5
times the floor; and each check's own cost per row, its time less the bare
scan's, which bounds the ratios.

    usage: postgres_bench.py BUILD_DIR [--rows 10000000] [--runs 3]
"""
import argparse
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "..", "..", "scripts", "pg_server.sh")

SETUP = r"""
CREATE EXTENSION zelvora;
CREATE EXTENSION plpython3u;

-- The check digit as it is often written by hand, over ten bare digits.
CREATE FUNCTION plpgsql_is_valid(code text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  weights CONSTANT int[] := '{-1,5,7,9,4,6,10,5,7}';
  total int := 0;
BEGIN
  IF code !~ '^[0-9]{10}$' THEN
    RETURN false;
  END IF;
  FOR i IN 1..9 LOOP
    total := total + weights[i] * substr(code, i, 1)::int;
  END LOOP;
  RETURN ((total % 11 + 11) % 11) % 10 = substr(code, 10, 1)::int;
END
$$;

CREATE FUNCTION stdnum_is_valid(code text) RETURNS boolean
LANGUAGE plpython3u IMMUTABLE STRICT PARALLEL SAFE AS $$
from stdnum.ua import rntrc
return rntrc.is_valid(code)
$$;

CREATE UNLOGGED TABLE codes AS
  SELECT CASE i % 6
           WHEN 4 THEN overlay(c PLACING ((right(c, 1)::int + 1) % 10)::text
                               FROM 10)
           WHEN 5 THEN left(c, 9)
           ELSE c END AS code
    FROM zelvora_generate(@ROWS@, NULL, '2010-12-31', NULL, 1)
         WITH ORDINALITY AS g(c, i);
VACUUM (FREEZE, ANALYZE) codes;
"""

SERIAL = "SET max_parallel_workers_per_gather = 0;"
PARALLEL = ("SET max_parallel_workers_per_gather = 4; "
            "SET parallel_setup_cost = 0; SET parallel_tuple_cost = 0;")


class Server:
    """The bench's server: its socket directory and its psql."""

    def __init__(self, host, psql):
        self.host = host
        self.psql = psql

    def run(self, sql):
        result = subprocess.run(
            [self.psql, "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", self.host,
             "-U", "zelvora", "-d", "postgres", "-At"],
            input=sql, capture_output=True, text=True, check=False)
        if result.returncode != 0:
            raise SystemExit("psql failed: %s" % result.stderr[-2000:])
        return result.stdout

    def timed(self, settings, check, runs):
        """The best time in seconds of the count over the table, and the
        count."""
        best = None
        count = None
        for _ in range(runs):
            out = self.run("%s\n\\timing on\n"
                           "SELECT count(*) FILTER (WHERE %s) FROM codes;\n" %
                           (settings, check))
            count = int(out.splitlines()[0])
            ms = float(re.search(r"Time: ([0-9.]+) ms", out).group(1))
            best = ms / 1000 if best is None else min(best, ms / 1000)
        return best, count


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--rows", type=int, default=10_000_000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    # The server lives as long as this shell, which waits on our pipe.
    server = subprocess.Popen(
        ["bash", "-c", '. "$0" && start_pg_server "$1" '
         '"-c shared_buffers=1GB" || exit 1; '
         'echo "$PG_HOST"; echo "$PG_BIN/psql"; read -r _', SERVER,
         args.build],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        host = server.stdout.readline().strip()
        if not host:
            raise SystemExit("the server did not start")
        db = Server(host, server.stdout.readline().strip())
        db.run(SETUP.replace("@ROWS@", str(args.rows)))
        # Loads Python and the module before anything is timed, and warms the
        # table's pages into the server's buffers.
        db.run("SELECT stdnum_is_valid('3190812358');")
        db.timed(SERIAL, "length(code) = 10", 1)

        floor, _ = db.timed(SERIAL, "length(code) = 10", args.runs)
        # What the scan and the count cost alone, with a filter that calls
        # no function: each check's own cost is its time less this.
        bare, _ = db.timed(SERIAL, "code IS NOT NULL", args.runs)
        ours, n_ours = db.timed(SERIAL, "zelvora_is_valid(code)", args.runs)
        plpgsql, n_plpgsql = db.timed(SERIAL, "plpgsql_is_valid(code)",
                                      args.runs)
        plpython, n_plpython = db.timed(SERIAL, "stdnum_is_valid(code)", 1)
        parallel, _ = db.timed(PARALLEL, "zelvora_is_valid(code)", args.runs)
        verify, _ = db.timed(SERIAL,
                             "(zelvora_verify(code, '2026-06-15')).valid",
                             args.runs)
    finally:
        server.stdin.close()
        server.wait(timeout=300)

    if not n_ours == n_plpgsql == n_plpython:
        raise SystemExit("the checks disagree: zelvora %d, PL/pgSQL %d, "
                         "PL/Python %d" % (n_ours, n_plpgsql, n_plpython))
    rows = args.rows
    print("%d rows, one backend, seconds (best of %d; PL/Python once):" %
          (rows, args.runs))
    for name, seconds in (("zelvora_is_valid", ours),
                          ("floor: length(code) = 10", floor),
                          ("PL/pgSQL check digit", plpgsql),
                          ("PL/Python + python-stdnum", plpython),
                          ("zelvora_verify(code).valid", verify),
                          ("zelvora_is_valid, 4 workers", parallel),
                          ("bare scan: code IS NOT NULL", bare)):
        print("  %-28s %8.3f s  (%5.1f M rows/s)" %
              (name, seconds, rows / seconds / 1e6))
    goals = ((plpgsql / ours, ">=", 30, "vs PL/pgSQL"),
             (plpython / ours, ">=", 100, "vs PL/Python + python-stdnum"),
             (ours / floor, "<=", 1.5, "time vs the floor"))
    for ratio, sense, goal, what in goals:
        ok = ratio >= goal if sense == ">=" else ratio <= goal
        print("  %-30s %7.2fx (goal %s %gx) %s" %
              (what, ratio, sense, goal, "met" if ok else "MISSED"))
    # The scan's own cost bounds every ratio above: the checks' own costs,
    # for the record.
    own = max(ours - bare, 1e-9)
    print("  each check's own cost, per row: zelvora_is_valid %.0f ns, "
          "PL/pgSQL %.0f ns (%.0fx), PL/Python %.0f ns (%.0fx)" %
          (own / rows * 1e9, (plpgsql - bare) / rows * 1e9,
           (plpgsql - bare) / own, (plpython - bare) / rows * 1e9,
           (plpython - bare) / own))
    return 0


if __name__ == "__main__":
    sys.exit(main())
