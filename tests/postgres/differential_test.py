#!/usr/bin/env python3
"""The extension against the real zelvora-cli binary: a million lines of
every kind (valid codes, wrong check digits, nine digits, passports and
refusals, letters, empty, wrapped and grouped codes, long lines, any
Unicode) judged by both on one day, the rows compared; then the generator
against --generate for several requests.

  differential_test.py CLI BUILD_DIR

The server is the test's own (scripts/pg_server.sh), driven through
bash; the rows go in and out with COPY. Every line is shorter than the
CLI's read buffer (64 KiB), past which its reader calls a line too long
without reading the rest: an SQL function has the whole text and judges
it (tests/postgres/sql/bad_input.sql has the huge ones).
"""

import csv
import json
import io
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "..", "..", "scripts", "pg_server.sh")
ON_DAY = "2026-06-15"
LINES = 1_000_000
WEIGHTS = (-1, 5, 7, 9, 4, 6, 10, 5, 7)
CYRILLIC = "АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯабвгґдеєжзиіїйклмнопрстуфхцчшщьюя"


def check_digit(nine):
    return sum(w * int(d) for w, d in zip(WEIGHTS, nine)) % 11 % 10


def digits(rng, n):
    return "".join(rng.choice("0123456789") for _ in range(n))


def code(rng):
    nine = digits(rng, 9)
    return nine + str(check_digit(nine))


def random_text(rng, n):
    chars = []
    for _ in range(n):
        c = rng.choice((rng.randrange(0x20, 0x7F), rng.randrange(0xA0, 0x800),
                        rng.randrange(0x800, 0xD800),
                        rng.randrange(0xE000, 0x110000)))
        chars.append(chr(c))
    return "".join(chars)


def grouped(rng, text):
    out = []
    for i, c in enumerate(text):
        if 0 < i and rng.random() < 0.2:
            out.append(rng.choice((" ", "-", "\t", "\u00a0", " - ", "--")))
        out.append(c)
    return "".join(out)


def cell(rng):
    kind = rng.randrange(16)
    if kind < 4:
        return code(rng)
    if kind == 4:
        good = code(rng)
        return good[:9] + str((int(good[9]) + rng.randrange(1, 10)) % 10)
    if kind == 5:
        return digits(rng, 9)
    if kind == 6:
        letters = "".join(rng.choice(CYRILLIC) for _ in range(2))
        return letters + rng.choice(("", " ", "  ")) + digits(rng, 6)
    if kind == 7:
        return rng.choice(("ВІДМОВА", "відмова", "Отказ", "ОТКАЗ ", "Відмова1"))
    if kind == 8:
        return rng.choice(("", " ", "\t", "\u00a0", "=\"\"", "'", "  \t "))
    if kind == 9:
        return digits(rng, rng.randrange(0, 16))
    if kind == 10:
        wrap = rng.choice(("=\"%s\"", "'%s", " %s ", "\u00a0%s", "= \"%s\""))
        return wrap % code(rng)
    if kind == 11:
        return grouped(rng, rng.choice((code(rng), digits(rng, 9))))
    if kind == 12:
        return random_text(rng, rng.randrange(1, 12))
    if kind == 13:
        good = code(rng)
        at = rng.randrange(11)
        return good[:at] + random_text(rng, 1) + good[at:]
    if kind == 14:
        return rng.choice(("-", "")) + code(rng) + rng.choice(("-", "x", "."))
    return digits(rng, rng.randrange(50, 300))


def run_sql(build, script, stdin=b""):
    """Runs psql statements against a fresh server; returns stdout."""
    shell = (". %s && start_pg_server %s && pg_psql -d postgres -v ON_ERROR_STOP=1 <<'SQL'\n"
             "%s\nSQL\n" % (SERVER, build, script))
    result = subprocess.run(["bash", "-c", shell], input=stdin,
                            capture_output=True, check=False)
    if result.returncode != 0:
        raise SystemExit("FAIL: psql: %s" % result.stderr.decode()[-2000:])
    return result.stdout


def cli_rows(cli, lines):
    # jsonl, not csv: zelvora-cli's csv puts a ' before a code field that a
    # spreadsheet would run as a formula, while SQL gives the text as it is.
    data = "".join(line + "\n" for line in lines).encode()
    result = subprocess.run([cli, "--format", "jsonl", "--on", ON_DAY],
                            input=data, capture_output=True, check=False)
    if result.returncode not in (0, 1):
        raise SystemExit("FAIL: zelvora-cli exited with %d: %s" %
                         (result.returncode, result.stderr.decode()))

    def field(value):
        if value is None:
            return ""
        if isinstance(value, bool):
            return "true" if value else "false"
        return str(value)

    return [[field(record[key]) for key in
             ("code", "valid", "status", "birth_date", "sex", "age")]
            for record in map(json.loads,
                               result.stdout.decode().split("\n")[:-1])]


def main(argv):
    cli, build = argv
    rng = random.Random(20)
    lines = [cell(rng) for _ in range(LINES)]
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "cells.csv")
        os.chmod(work, 0o755)
        with open(path, "w", encoding="utf-8", newline="") as out:
            writer = csv.writer(out, quoting=csv.QUOTE_ALL)
            writer.writerows(enumerate(lines))
        os.chmod(path, 0o644)
        generate = [(1000, "1899-12-31", "2173-10-14", None, 0),
                    (100000, "1950-01-01", "1960-12-31", "female", 7),
                    (5000, "2000-02-29", "2000-02-29", "male", 2**63 - 1)]
        generate_sql = "".join(
            "\\copy (SELECT %d, c FROM zelvora_generate(%d, '%s', '%s', %s, %d) c) "
            "TO STDOUT WITH (FORMAT csv)\n" %
            (i, n, first, last, "'%s'" % sex if sex else "NULL", seed)
            for i, (n, first, last, sex, seed) in enumerate(generate))
        output = run_sql(build, """
CREATE EXTENSION zelvora;
SET datestyle = ISO;
CREATE TABLE cells (n integer, cell text);
\\copy cells FROM '%s' WITH (FORMAT csv)
\\copy (SELECT v.code, v.valid::text, v.status, v.birth_date, v.sex, v.age FROM cells, zelvora_verify(cell, '%s') v ORDER BY n) TO STDOUT WITH (FORMAT csv)
%s""" % (path, ON_DAY, generate_sql))
    rows = list(csv.reader(io.StringIO(output.decode(), newline="")))
    sql = rows[:LINES]
    sql_generated = rows[LINES:]
    expected = cli_rows(cli, lines)

    failures = 0
    if len(sql) != len(expected):
        print("FAIL: %d rows from SQL, %d from zelvora-cli" %
              (len(sql), len(expected)))
        failures += 1
    differ = [i for i, (a, b) in enumerate(zip(sql, expected)) if a != b]
    for i in differ[:10]:
        print("FAIL: line %d %r: SQL %r, zelvora-cli %r" %
              (i, lines[i], sql[i], expected[i]))
    failures += len(differ)
    statuses = {}
    for row in expected:
        statuses[row[2]] = statuses.get(row[2], 0) + 1
    print("%d lines compared, by status: %s" % (len(expected), statuses))
    if len(statuses) != 8:
        print("FAIL: not every status came up")
        failures += 1

    for i, (n, first, last, sex, seed) in enumerate(generate):
        args = [cli, "--generate", str(n), "--born", "%s..%s" % (first, last),
                "--seed", str(seed)] + (["--sex", sex] if sex else [])
        want = subprocess.run(args, capture_output=True, text=True,
                              check=True).stdout.split()
        got = [c for k, c in sql_generated if int(k) == i]
        if got != want:
            print("FAIL: zelvora_generate differs from %s" % " ".join(args[1:]))
            failures += 1
    print("%d generator requests compared" % len(generate))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
