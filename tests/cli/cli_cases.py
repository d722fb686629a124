"""Cases of zelvora-cli run through a real binary. Each case is a function
of a runner: the Linux program directly, or the Windows program under Wine
(cli_test.py and wine_cli_test.py). A case marked @both runs on each."""

import codecs
import json
import os
import re
import tempfile

LINUX_CASES = {}
BOTH_CASES = {}

# 1759013776: 28 February 1948, male, a valid check digit.
VALID = "1759013776"
ON = "2026-12-22"


def linux(function):
    LINUX_CASES[function.__name__] = function
    return function


def both(function):
    BOTH_CASES[function.__name__] = function
    LINUX_CASES[function.__name__] = function
    return function


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


def expect_equal(actual, wanted, what):
    if actual != wanted:
        raise Failure("%s:\n  got    %r\n  wanted %r" % (what, actual, wanted))


def jsonl(run, *args, stdin=None, env=None):
    result = run.run(["--format", "jsonl", "--on", ON, *args], stdin=stdin,
                     env=env)
    return result, [json.loads(line) for line in
                    result.stdout.decode("utf-8").splitlines()]


@both
def statuses_and_fields(run):
    cases = [
        (VALID, "valid", "1948-02-28", "male", 78),
        ("1759013770", "check-digit", "1948-02-28", "male", 78),
        ("9999900007", "future", "2173-10-14", "female", None),
        ("9999900004", "check-digit", "2173-10-14", "female", None),
        ("175901377", "nine-digits", None, None, None),
        ("АБ123456", "passport", None, None, None),
        ("ВІДМОВА", "passport", None, None, None),
        ("12345", "length", None, None, None),
        ("12a4567890", "not-digits", None, None, None),
        ("", "empty", None, None, None),
        ("=\"1759013776\"", "valid", "1948-02-28", "male", 78),
        ("'1759-013-776", "valid", "1948-02-28", "male", 78),
    ]
    result, records = jsonl(run, *[c[0] for c in cases])
    expect_equal(result.code, 1, "exit status with invalid codes")
    expect_equal(len(records), len(cases), "one record per code")
    for (code, status, birth, sex, age), record in zip(cases, records):
        expect_equal(record, {
            "code": re.sub(r"\D", "", code) if birth else code,
            "valid": status == "valid", "status": status,
            "birth_date": birth, "sex": sex, "age": age}, "record of %r" % code)
    result = run.run(["--on", ON, VALID, "9000000002"])
    expect_equal(result.code, 1, "a future code is not valid")
    result = run.run(["--format", "csv", "--on", ON, VALID, "0000000000"])
    expect_equal(result.code, 0, "exit status when every code is valid")
    expect_equal(result.stdout.decode(),
                 "code,valid,status,birth_date,sex,age\n"
                 "1759013776,true,valid,1948-02-28,male,78\n"
                 "0000000000,true,valid,1899-12-31,female,126\n",
                 "csv output")


@both
def text_in_the_users_language(run):
    wanted = {
        "uk_UA.UTF-8": ("чоловіча", "жіноча", "Код правильний.", "28.02.1948"),
        "ru_RU.UTF-8": ("мужской", "женский", "Код верный.", "28.02.1948"),
        "en_US.UTF-8": ("male", "female", "Valid code.", run.us_date),
    }
    for lang, (male, female, sentence, date) in wanted.items():
        result = run.run(["--on", ON, VALID], env=run.locale_env(lang))
        line = result.stdout.decode("utf-8")
        expect_equal(line, "%s  %s  %s  %s  %s\n" % (
            VALID, date.ljust(10), male.ljust(max(len(male), len(female))), " 78",
            sentence), "text line under %s" % lang)
    result = run.run(["--on", ON, "--date", "iso", "12345", VALID],
                     env=run.locale_env("en_US.UTF-8"))
    lines = result.stdout.decode("utf-8").splitlines()
    expect_equal(lines[0].index("Wrong"), lines[1].index("Valid"),
                 "status column aligned")
    # A CP1251 list (a Windows export) shows its letters, and UTF-8 stays.
    result = run.run(["--on", ON], stdin="Іван\nОльга\n".encode("cp1251") +
                     "Ольга\n".encode(), env=run.locale_env("uk_UA.UTF-8"))
    expect_equal([line.split()[0] for line in
                  result.stdout.decode("utf-8").splitlines()],
                 ["Іван", "Ольга", "Ольга"], "CP1251 and UTF-8 lines as text")


@both
def cyrillic_on_a_terminal_of_any_code_page(run):
    # Under a Western locale the Windows console's code page has no
    # Cyrillic: the text must still arrive whole, also where the output
    # buffer's first write of 64 KiB ends inside a UTF-8 sequence.
    code = "\u0416" * 50  # Ж
    record = ('{"code":"%s","valid":false,"status":"not-digits",'
              '"birth_date":null,"sex":null,"age":null}\n' % code).encode()
    head = len(b'{"code":"')
    pad = next(p for p in range(len(record))
               if ((1 << 16) - p) % len(record) - head in
               range(1, 2 * len(code), 2))
    codes = ["a" * pad + code] + [code] * 2000
    status, text = run.run_on_terminal(
        ["--format", "jsonl"], "\n".join(codes).encode(),
        env=run.locale_env("en_US.UTF-8"))
    expect_equal(status, 1, "exit status on a terminal")
    got = [json.loads(line)["code"] for line in
           text.decode("utf-8", "replace").split("\n")
           if line.startswith("{")]
    expect_equal(len(got), len(codes), "records on the terminal")
    expect(got == codes, "Cyrillic intact on the terminal: %r" %
           [c for c in got if c not in codes][:2])


@linux
def message_language_follows_lc_all_then_lc_messages(run):
    env = {"LANG": "ru_RU.UTF-8", "LC_MESSAGES": "uk_UA.UTF-8"}
    out = run.run(["175901377"], env=env).stdout.decode()
    expect("Дев'ять" in out, "LC_MESSAGES before LANG: %r" % out)
    env["LC_ALL"] = "C"
    out = run.run(["175901377"], env=env).stdout.decode()
    expect("Nine digits" in out, "LC_ALL first, C is English: %r" % out)


@both
def date_layouts(run):
    env = run.locale_env("ru_RU.UTF-8")
    for args, wanted in [
        ([], "1948-02-28"),
        (["--date", "iso"], "1948-02-28"),
        (["--date", "locale"], "28.02.1948"),
        (["--date", "yyyy/m/d"], "1948.2.28"),  # / is the locale's separator
        (["--date", "d mmmm yyyy"], "28 февраля 1948"),
        (["--date", "'day' d"], "day 28"),
    ]:
        result = run.run(["--format", "csv", *args, VALID], env=env)
        fields = result.stdout.decode("utf-8").splitlines()[1].split(",")
        if args == ["--date", "d mmmm yyyy"]:
            expect(fields[3] in ("28 февраля 1948", "28 Февраль 1948",
                                 "28 февраль 1948"), "month name: %r" %
                   fields[3])
        else:
            expect_equal(fields[3], wanted, "date with %r" % args)


@both
def reference_day_restore_zeros_and_leap_birthdays(run):
    # 0036584... is 29 February 2000: the birthday comes on 1 March in a
    # common year.
    leap = "3658400007"
    _, records = jsonl(run, leap)
    code = records[0]["code"]
    expect_equal(records[0]["birth_date"], "2000-02-29", "leap birth date")
    for on, age in [("2001-02-28", 0), ("2001-03-01", 1), ("2004-02-29", 4),
                    ("2000-02-29", 0)]:
        result = run.run(["--format", "jsonl", "--on", on, code])
        expect_equal(json.loads(result.stdout)["age"], age, "age on " + on)
    result = run.run(["--format", "jsonl", "--on", "2000-02-28", code])
    expect_equal(json.loads(result.stdout)["status"], "future", "born later")
    _, records = jsonl(run, "--restore-zeros", "075942407", "075942400")
    expect_equal([r["status"] for r in records], ["valid", "check-digit"],
                 "restored zeros")
    expect_equal(records[0]["code"], "0075942407", "restored code")


@both
def lines_from_standard_input(run):
    stdin = (VALID.encode() + b"\r\n\n  1759013770 \n12\x0034\n\xff\xd0\x90"
             b"\xe2\x82\n" + b"'" + VALID.encode())
    result, records = jsonl(run, stdin=stdin)
    expect_equal([r["status"] for r in records],
                 ["valid", "empty", "check-digit", "not-digits", "not-digits",
                  "valid"], "statuses of the lines")
    expect_equal(records[3]["code"], "12\x0034", "NUL echoed")
    expect_equal(records[4]["code"], "\ufffdА\ufffd\ufffd",
                 "U+FFFD for each bad byte")
    expect_equal(result.code, 1, "exit status with a line that is not valid")
    # A blank line gets its record but is no code, as in a table; input
    # with no code at all is said so, whether empty or blank.
    for stdin, statuses in [
        (VALID.encode() + b"\n\n \r\n" + VALID.encode(),
         ["valid", "empty", "empty", "valid"]),
        (b"", []),
        (b"\n\r\n\n", ["empty"] * 3),
    ]:
        result, records = jsonl(run, stdin=stdin)
        expect_equal([r["status"] for r in records], statuses,
                     "statuses of %r" % stdin)
        expect_equal(result.code, 0, "exit status of %r" % stdin)
        expect((b"no codes" in result.stderr) == ("valid" not in statuses),
               "message for %r: %r" % (stdin, result.stderr))


@linux
def a_terminal_is_answered_line_by_line(run):
    code, shown = run.converse(["--format", "jsonl", "--on", ON],
                               [VALID, "12345", VALID], b'"status":')
    expect_equal(code, 1, "exit status after a wrong code")
    expect_equal(shown.count(b'"status":"valid"'), 2, "answers: %r" % shown)


@both
def a_file_named_where_a_code_belongs(run):
    with tempfile.TemporaryDirectory() as directory:
        path = run.path(write_table(directory, "staff.csv",
                                    b"code\n" + VALID.encode() + b"\n"))
        result = run.run([path])
        expect_equal(result.code, 1, "a file name is no code")
        expect(("--csv " + path).encode() in result.stderr,
               "hint at --csv: %r" % result.stderr)
        result = run.run([run.path(os.path.join(directory, "gone.csv"))])
        expect(b"--csv" not in result.stderr,
               "no hint without a file: %r" % result.stderr)


# Lines longer than the read buffer (64 KiB), each with its verdict and
# the short line whose record it must have, but that the code column holds
# the ten digits or nothing, as for a table's long cell.
LONG = 66000
LONG_LINES = [
    (VALID.encode() + b" " * LONG, "valid", VALID),
    (b" " * LONG + VALID.encode() + b"\t" * LONG + b"\r", "valid", VALID),
    (b"1759" + b"-" * LONG + b"013776", "valid", VALID),
    # A no-break space that the end of the first buffer cuts in two.
    (VALID.encode() + b" " * (64 * 1024 - 11) + "\u00a0".encode() * LONG,
     "valid", VALID),
    # CP1251's no-break space; after a thin space it is no blank.
    (VALID.encode() + b"\xa0" * LONG, "valid", VALID),
    (VALID.encode() + b" " * LONG + "\u2009".encode() + b"\xa0" + b" " * LONG,
     "not-digits", "a"),
    (b"a" * LONG, "not-digits", "a"),
    (b"7" * (3 * 1024 * 1024) + b"\"\xff\r", "not-digits", "a"),
    (b"1" * LONG, "length", "1" * 11),
    ("АБ 123456".encode() + "\u00a0".encode() * LONG, "passport",
     "АБ 123456"),
    (b" " * LONG + b"\r", "empty", ""),
]


def records_as_short_lines(run, form, twins):
    """The records of `twins`, short lines, with the code column emptied
    where it holds no code."""
    stdin = "".join(twin + "\n" for twin in twins).encode()
    lines = run.run(["--format", form, "--on", ON], stdin=stdin)
    lines = lines.stdout.decode().splitlines()
    wanted = []
    for twin, line in zip(twins, lines[form == "csv":]):
        if twin not in ("", VALID):
            line = (re.sub(r'^\{"code":"[^"]*"', '{"code":""', line)
                    if form == "jsonl" else line[line.index(","):])
        wanted.append(line)
    return lines[:form == "csv"] + wanted


def expect_records(output, wanted, what):
    """`output`'s lines are `wanted`; a wrong one is shown cut short."""
    lines = output.decode("utf-8", "replace").splitlines()
    expect_equal(len(lines), len(wanted), what + ": number of lines")
    for line, want in zip(lines, wanted):
        expect(line == want, "%s:\n  got    %r\n  wanted %r" %
               (what, line[:200], want))


@both
def a_line_of_any_length(run):
    stdin = b"".join(line + b"\n" for line, _, _ in LONG_LINES)
    for form in ("jsonl", "csv"):
        result = run.run(["--format", form, "--on", ON], stdin=stdin)
        wanted = records_as_short_lines(run, form,
                                        [twin for _, _, twin in LONG_LINES])
        expect_records(result.stdout, wanted, form + " records of long lines")
        if form == "jsonl":
            expect_equal([json.loads(line)["status"] for line in wanted],
                         [status for _, status, _ in LONG_LINES],
                         "statuses of long lines")
        expect_equal(result.code, 1, "exit status")


@linux
def a_long_argument_as_a_long_line(run):
    codes = [line for line, _, _ in LONG_LINES
             if len(line) < 128 * 1024 and b"\r" not in line]
    result = run.run(["--format", "jsonl", "--on", ON, *codes])
    lines = run.run(["--format", "jsonl", "--on", ON],
                    stdin=b"".join(code + b"\n" for code in codes))
    expect_records(result.stdout, lines.stdout.decode().splitlines(),
                   "records of long arguments")


@linux
def many_lines_keep_their_order(run):
    # Enough lines for many blocks of work, with lines too long for a block
    # among them, fed in pieces of odd sizes: the output must be the
    # records of each part, in order, as if each were judged alone.
    codes = run.run(["--generate", "60000", "--seed", "3"]).stdout
    parts = [codes, b"9" * 100000 + b"\r\n", b"1759013776\r\n",
             b"x" * 40000 + b"\n", codes.rstrip(b"\n")]
    wanted = b"".join(run.run(["--format", "jsonl", "--on", ON],
                              stdin=part).stdout for part in parts)
    result = run.run_in_pieces(["--format", "jsonl", "--on", ON],
                               b"".join(parts))
    expect(result == wanted, "records out of order or changed (%d bytes, "
           "wanted %d)" % (len(result), len(wanted)))


def write_table(directory, name, data):
    path = os.path.join(directory, name)
    with open(path, "wb") as out:
        out.write(data)
    return path


@both
def csv_table_bytes_unchanged(run):
    added = ",code,valid,status,birth_date,sex,age"
    tables = [
        # UTF-8 with a byte-order mark, CRLF, a quoted line break and a
        # doubled quote; the column found by its header.
        (b"\xef\xbb\xbf\"\xd0\x9f\xd0\x86\xd0\x91\",\xd0\x86\xd0\x9f\xd0\x9d"
         b"\r\n\"\xd0\x9a\xd0\xbe\xd0\xb2\xd0\xb0\xd0\xbb\xd1\x8c,\n\"\"\xd0"
         b"\x86.\"\"\",=\"1759013776\"\r\n",
         [b"" + added.encode(), b",1759013776,true,valid,1948-02-28,male,78"]),
        # CP1251 with semicolons, the header "ИНН" in CP1251, no final
        # line ending.
        (b"\xd4\xc8\xce;\xc8\xcd\xcd\n\xc8\xe2\xe0\xed;175901377\n"
         b"\xcf\xe5\xf2\xf0;1759013770",
         [added.replace(",", ";").encode(), b";175901377;false;nine-digits;;;",
          b";1759013770;false;check-digit;1948-02-28;male;78"]),
        # No header: the column found by its cells; tabs.
        (b"x\t1759013776\ny\t12345\nz\t0000000000\nw\t1759013770\n",
         [b"\t1759013776\ttrue\tvalid\t1948-02-28\tmale\t78",
          b"\t12345\tfalse\tlength\t\t\t",
          b"\t0000000000\ttrue\tvalid\t1899-12-31\tfemale\t126",
          b"\t1759013770\tfalse\tcheck-digit\t1948-02-28\tmale\t78"]),
    ]
    with tempfile.TemporaryDirectory() as directory:
        for table, added_fields in tables:
            path = write_table(directory, "table.csv", table)
            result = run.run(["--csv", run.path(path), "--on", ON])
            rebuilt = restore_without(result.stdout, added_fields)
            expect_equal(rebuilt, table, "table bytes after the added fields")
            expect(result.code in (0, 1), "status %d: %r" %
                   (result.code, result.stderr))


def restore_without(output, added_fields):
    """The output with each row's added fields taken out again, in order."""
    rest = output
    for fields in added_fields:
        at = rest.find(fields)
        if at < 0:
            raise Failure("added fields %r missing from %r" % (fields, rest))
        rest = rest[:at] + b"\x00MARK" + rest[at + len(fields):]
    return rest.replace(b"\x00MARK", b"")


@linux
def csv_columns_header_and_matches(run):
    with tempfile.TemporaryDirectory() as directory:
        table = ("name,ІДЕНТИФІКАЦІЙНИЙ КОД,born,sex\n"
                 "a,1759013776,28.02.1948,Ч\n"
                 "b,1759013776,1948-02-29,female\n"
                 "c,1759013776,28.2.48,\n"
                 "d,12,,m\n").encode()
        path = write_table(directory, "t.csv", table)
        result = run.run(["--csv", path, "--on", ON, "--birth-column", "born",
                          "--sex-column", "4"])
        lines = result.stdout.decode().splitlines()
        expect_equal([line.split(",")[-2:] for line in lines],
                     [["birth_date_matches", "sex_matches"], ["true", "true"],
                      ["false", "false"], ["true", ""], ["", ""]],
                     "matches")
        expect_equal(result.code, 1, "a short code makes the status 1")
        # Two columns of valid codes: ambiguous without --column.
        path = write_table(directory, "two.csv",
                           b"1759013776,1759013776\n0000000000,0000000000\n")
        result = run.run(["--csv", path])
        expect_equal(result.code, 2, "ambiguous columns")
        expect(b"--column" in result.stderr and b"two.csv" in result.stderr,
               "message names --column and the file: %r" % result.stderr)
        result = run.run(["--csv", path, "--column", "2", "--on", ON])
        expect_equal(result.stdout.decode().splitlines()[1],
                     "0000000000,0000000000,0000000000,true,valid,1899-12-31,"
                     "female,126", "--column by number, no header")
        result = run.run(["--csv", path, "--column", "nope"])
        expect_equal(result.code, 2, "unknown column name")
        # The header's own name, in another case.
        path = write_table(directory, "named.csv", b"Inn;x\n1759013776;1\n")
        result = run.run(["--csv", path, "--on", ON])
        expect_equal(result.stdout.decode().splitlines()[1],
                     "1759013776;1;1759013776;true;valid;1948-02-28;male;78",
                     "header named inn")


@linux
def csv_bad_input(run):
    with tempfile.TemporaryDirectory() as directory:
        # The line numbers count every kind of line ending.
        for end in (b"\n", b"\r\n", b"\r"):
            table = (b"code" + end + b"1759013776" + end + b"\"17590" + end +
                     b"13776" + end)
            path = write_table(directory, "open.csv", table)
            result = run.run(["--csv", path, "--on", ON])
            expect_equal(result.code, 2, "unterminated quote")
            expect(re.search(rb"open\.csv:3: .*quote", result.stderr),
                   "message with file and line after %r lines: %r" %
                   (end, result.stderr))
            expect(result.stdout.endswith(b"\"17590" + end + b"13776" + end),
                   "the rest copied unchanged: %r" % result.stdout)
        long_cell = b"1" * (2 * 1024 * 1024)
        table = b"code,x\n\"" + long_cell + b"\",\x00\xff\n"
        path = write_table(directory, "long.csv", table)
        result = run.run(["--csv", path, "--column", "1"])
        expect_equal(result.stdout,
                     b"code,x,code,valid,status,birth_date,sex,age\n\"" +
                     long_cell + b"\",\x00\xff,,false,length,,,\n",
                     "a long cell streams through")
        result = run.run(["--csv", os.path.join(directory, "missing.csv")])
        expect(result.code == 2 and b"missing.csv" in result.stderr,
               "missing file: %r" % result.stderr)


@both
def generated_codes(run):
    for born, sex in [("1899-12-31", "female"), ("2173-10-14", "male"),
                      ("2000-02-28..2000-03-01", None),
                      ("1899-12-31..2173-10-14", None)]:
        args = ["--generate", "300", "--born", born, "--seed", "7"]
        if sex:
            args += ["--sex", sex]
        codes = run.run(args).stdout.decode().split()
        expect_equal(len(codes), 300, "count")
        expect_equal(run.run(args).stdout.decode().split(), codes,
                     "same seed, same codes")
        first, _, last = born.partition("..")
        last = last or first
        result, records = jsonl(run, "--on", "2173-10-14", *codes)
        for record in records:
            expect(record["valid"], "generated code valid: %r" % record)
            expect(first <= record["birth_date"] <= last,
                   "born in the range: %r" % record)
            if sex:
                expect_equal(record["sex"], sex, "sex")
        if "..2173" in born:
            expect(len({r["birth_date"] for r in records}) > 250,
                   "spread over the range")
    result = run.run(["--generate", "2", "--born", "1899-12-30"])
    expect_equal(result.code, 2, "a day before the first")
    expect_equal(run.run(["--generate", "5", "--seed", "123"]).stdout,
                 run.reference_generated(["--generate", "5", "--seed", "123"]),
                 "the same codes as the Linux program")


@linux
def generated_codes_pass_python_stdnum(run):
    try:
        from stdnum.ua import rntrc
    except ImportError:
        raise Failure("python-stdnum is missing") if os.environ.get(
            "CI") == "true" else Skip("python-stdnum is missing")
    codes = run.run(["--generate", "20000"]).stdout.decode().split()
    bad = [c for c in codes if not rntrc.is_valid(c)]
    expect_equal(bad[:5], [], "codes stdnum rejects")


class Skip(Exception):
    pass


@both
def usage_and_version(run):
    two_columns = b"name,code\nx,1759013776\n"
    # (arguments, standard input, what the message must say)
    for args, stdin, says in [
        (["--bogus"], None, b"--bogus"),
        (["--csv", "x.csv", VALID], None, b"--csv"),
        (["--format", "xml"], None, b"xml"),
        (["--on", "2001-02-29"], None, b"--on"),
        (["--born", "2000-01-01"], None, b"--generate"),
        (["--generate", "x"], None, b"count"),
        (["--column", "1", VALID], None, b"--csv"),
        (["--delimiter", "|", "--csv"], None, b"--delimiter"),
        # Options that would do nothing where they are given.
        (["--csv", "--format", "jsonl"], two_columns, b"--format"),
        (["--generate", "3", "--format", "csv"], None, b"--format"),
        (["--generate", "3", "--date", "iso"], None, b"--date"),
        (["--csv", "--column", "3"], two_columns, b"past the last column"),
        (["--csv", "--column", "2", "--sex-column", "9"], two_columns,
         b"--sex-column 9"),
        # A layout that writes no part of the date, or strftime's.
        (["--date", "zz", VALID], None, b"dd.mm.yyyy"),
        (["--date", "'day'", VALID], None, b"dd.mm.yyyy"),
        (["--date", "%d.%m.%Y", VALID], None, b"strftime"),
    ]:
        result = run.run(args, stdin=stdin)
        expect_equal(result.code, 2, "usage error %r" % args)
        expect(result.stderr.startswith(b"zelvora-cli: ") and
               says in result.stderr and not result.stdout,
               "usage message on stderr for %r: %r" % (args, result.stderr))
    result = run.run(["--help"])
    expect_equal(result.code, 0, "--help")
    for option in ("--csv", "--column", "--delimiter", "--format", "--date",
                   "--on", "--restore-zeros", "--birth-column", "--generate",
                   "--seed", "--version"):
        expect(option.encode() in result.stdout, "--help names " + option)
    result = run.run(["--version"])
    expect_equal(result.stdout.decode().strip(),
                 "zelvora-cli " + run.version, "--version")


@linux
def output_failures(run):
    result = run.run_to(["--generate", "1000"], "/dev/full")
    expect(result.code == 2 and b"No space left" in result.stderr,
           "/dev/full: %d %r" % (result.code, result.stderr))
    code, stderr = run.run_into_closed_pipe(["--generate", "100000000"])
    expect(code in (0, 1) and stderr == b"",
           "a closed pipe ends quietly: %d %r" % (code, stderr))


@linux
def install_puts_the_man_page(run):
    with tempfile.TemporaryDirectory() as prefix:
        run.install(prefix)
        expect(os.access(os.path.join(prefix, "bin", "zelvora-cli"), os.X_OK),
               "zelvora-cli installed")
        with open(os.path.join(prefix, "share", "man", "man1",
                               "zelvora-cli.1"), encoding="utf-8") as page:
            text = page.read()
        expect(".TH ZELVORA-CLI 1" in text and "restore\\-zeros" in text,
               "the man page")
        # The build fills in the synopsis and the options of --help.
        expect("@SYNOPSIS@" not in text and "@OPTIONS@" not in text,
               "a template line left in the man page")
        options = set(re.findall(r"--[a-z-]+",
                                 run.run(["--help"]).stdout.decode()))
        missing = [o for o in sorted(options)
                   if "\\fB" + o.replace("-", "\\-") + "\\fR" not in text]
        expect_equal(missing, [], "options of --help missing from the page")


def table_rows(output, delimiter=",", encoding="utf-8"):
    """The rows of a table zelvora-cli wrote, as lists of fields."""
    import csv
    import io
    csv.field_size_limit(1 << 24)
    text = output.decode(encoding)
    return list(csv.reader(io.StringIO(text.lstrip("\ufeff"), newline=""),
                           delimiter=delimiter))


def statuses_of(run, table, *args, delimiter=";", encoding="utf-8"):
    result = run.run(["--csv", "--on", ON, *args], stdin=table)
    expect(result.code in (0, 1), "status %d: %r" % (result.code,
                                                     result.stderr))
    return [row[-4] for row in table_rows(result.stdout, delimiter,
                                          encoding)[1:]]


@both
def csv_byte_order_mark_before_a_quoted_header(run):
    table = ("\ufeff\"Прізвище, ім'я\",РНОКПП\r\n"
             "\"Шевченко, Іван\",1759013776\r\n").encode()
    added = (",code,valid,status,birth_date,sex,age",
             ",1759013776,true,valid,1948-02-28,male,78")
    wanted = ("\ufeff\"Прізвище, ім'я\",РНОКПП%s\r\n"
              "\"Шевченко, Іван\",1759013776%s\r\n" % added).encode()
    for args in ([], ["--column", "РНОКПП"]):
        result = run.run(["--csv", "--on", ON, *args], stdin=table)
        expect_equal((result.code, result.stdout), (0, wanted),
                     "table with a mark and a quoted header, %r" % args)


# Cells judged the same in a UTF-8 and a CP1251 table, and the blanks that
# group digits: no-break space, narrow no-break space, thin space.
ENCODING_CASES = [
    (VALID + "\u00a0", "valid"),
    ("1\u00a0759\u00a0013\u00a0776", "valid"),
    ("ЂЉ123456", "passport"),
    ("ВІ 123456", "passport"),
    ("МЄ123456", "passport"),
    ("Ж1", "not-digits"),
]
UTF8_ONLY_CASES = [("1\u202f759\u202f013\u202f776", "valid"),
                   ("1\u2009759\u2009013\u2009776", "valid")]


@both
def csv_one_encoding_for_the_whole_table(run):
    for encoding, cases in (("utf-8", ENCODING_CASES + UTF8_ONLY_CASES),
                            ("cp1251", ENCODING_CASES)):
        table = "ПІБ;РНОКПП\n" + "".join("x;%s\n" % c for c, _ in cases)
        got = statuses_of(run, table.encode(encoding), "--column", "2",
                          encoding=encoding)
        expect_equal(got, [status for _, status in cases],
                     "statuses in a %s table" % encoding)
    # CP1251 tables with nothing but ASCII around such cells: C2 B2 ("ВІ")
    # and CC AA ("МЄ") are also well-formed UTF-8, but no Cyrillic table
    # reads so.
    for cell in ("ВІ 123456", "МЄ123456"):
        table = "name;code\na;%s\nb;%s\n" % (cell, VALID)
        expect_equal(statuses_of(run, table.encode("cp1251"), "--column",
                                 "2", encoding="cp1251"),
                     ["passport", "valid"], "CP1251 that is also UTF-8 (%s)"
                     % cell)


@linux
def csv_long_cells_judged_whole(run):
    cases = [("a" * 256, "not-digits"), ("a" * 257, "not-digits"),
             (VALID + " " * 300, "valid"), (VALID + " " * 70000, "valid"),
             (" " * 300 + VALID, "valid"), ("1" * 300, "length"),
             (VALID + " " * 300 + "x", "not-digits"),
             (VALID + " " * 300 + "-", "not-digits"),
             ("АБ123456" + "\u00a0" * 1000, "passport"),
             ("1 " * 300, "length"), ("1-" * 150 + "a", "not-digits")]
    table = "code;n\n" + "".join("%s;1\n" % c for c, _ in cases)
    expect_equal(statuses_of(run, table.encode(), "--column", "1"),
                 [status for _, status in cases], "statuses of long cells")


@linux
def csv_cut_record_is_no_row(run):
    # The sample that finds the code column ends in the third row.
    row = ("x" * 150000 + "," + VALID + "\n").encode()
    result = run.run(["--csv", "--on", ON], stdin=b"note,id\n" + row * 3)
    expect_equal(result.code, 0, "status: %r" % result.stderr)
    expect_equal([r[-4] for r in table_rows(result.stdout)[1:]],
                 ["valid"] * 3, "rows")


@linux
def csv_birth_dates_as_tables_write_them(run):
    cases = [("28.02.1948 0:00:00", "true"), ("1948-02-28T00:00:00", "true"),
             ("2/28/1948 12:00:00 AM", "true"), ("28 лютого 1948", "true"),
             ("28 лют. 1948 р.", "true"), ("28 февраля 1948 г.", "true"),
             ("February 28, 1948", "true"), ("17591", "true"),
             ("Saturday, February 28, 1948", "true"),
             ("субота, 28 лютого 1948 р.", "true"),
             ("28.02.1949 0:00:00", "false"), ("17592", "false"),
             ("1 березня 1948", "false"),
             ("невідомо", ""), ("31.02.1948", ""), ("1948", ""),
             ("28 ма 1948", "")]
    for encoding in ("utf-8", "cp1251"):
        table = "РНОКПП;born\n" + "".join(
            "%s;%s\n" % (VALID, c) for c, _ in cases)
        result = run.run(["--csv", "--on", ON, "--birth-column", "born"],
                         stdin=table.encode(encoding))
        got = [r[-1] for r in table_rows(result.stdout, ";", encoding)[1:]]
        expect_equal(got, [m for _, m in cases], "matches in " + encoding)
        expect_equal(result.code, 0, "a mismatch leaves the code valid")


@both
def csv_added_fields_are_no_formulas(run):
    hyperlink = '=HYPERLINK("http://x","y")'
    table = ('name,code\na,"%s"\n=1+1,+1\n-2,-1\n@x,@SUM(A1)\n' %
             hyperlink.replace('"', '""')).encode()
    result = run.run(["--csv", "--column", "2", "--on", ON], stdin=table)
    lines = result.stdout.decode().splitlines()
    expect_equal([line.split(",")[0] for line in lines[2:]],
                 ["=1+1", "-2", "@x"], "the table's own fields untouched")
    expect_equal([r[2] for r in table_rows(result.stdout)[1:]],
                 ["'" + hyperlink, "'+1", "'-1", "'@SUM(A1)"],
                 "added code fields")
    expect(lines[1].startswith('a,"%s","\'=HYPERLINK(' %
                               hyperlink.replace('"', '""')),
           "formula quoted with a ' before it: %r" % lines[1])
    result = run.run(["--format", "csv", "--on", ON, "=1+1", "\tx"])
    expect_equal(result.stdout.decode().splitlines()[1:],
                 ["\"'=1+1\",false,not-digits,,,", "\"'\tx\",false,"
                  "not-digits,,,"], "csv output of formula-like codes")


@linux
def csv_date_layouts_in_the_tables_dialect_and_encoding(run):
    env = run.locale_env("uk_UA.UTF-8")
    layout = ["--date", "d mmmm, yyyy"]
    month = run.run(["--format", "csv", "--date", "mmmm", VALID],
                    env=env).stdout.decode().splitlines()[1].split(",")[3]
    expect(month.startswith("лют"), "Ukrainian month name: %r" % month)
    for encoding, delimiter in (("utf-8", ","), ("cp1251", ","),
                                ("cp1251", ";")):
        table = "ПІБ%sРНОКПП\nІван%s%s\n" % (delimiter, delimiter, VALID)
        result = run.run(["--csv", "--on", ON, *layout],
                         stdin=table.encode(encoding), env=env)
        rows = table_rows(result.stdout, delimiter, encoding)
        expect_equal(rows[1], ["Іван", VALID, VALID, "true", "valid",
                               "28 %s, 1948" % month, "male", "78"],
                     "row of a %s table with %r" % (encoding, delimiter))
    result = run.run(["--csv", "--date", "'ü' d.mm.yyyy"],
                     stdin="ПІБ;РНОКПП\nІван;1759013776\n".encode("cp1251"))
    expect_equal((result.code, result.stdout), (2, b""),
                 "a layout CP1251 cannot hold")
    expect(b"CP1251" in result.stderr and b"--date" in result.stderr,
           "message: %r" % result.stderr)


@linux
def date_separators_of_multi_byte_locales(run):
    if b"ja_JP.utf8" not in subprocess_output(["locale", "-a"]):
        raise Skip("the ja_JP.UTF-8 locale is missing (scripts/setup.sh)")
    env = run.locale_env("ja_JP.UTF-8")
    for args, wanted in ((["--date", "dd/MM/yyyy"], "28/02/1948"),
                         (["--date", "locale"], "1948年02月28日")):
        result = run.run(["--format", "csv", *args, VALID], env=env)
        expect_equal(result.stdout.decode("utf-8", "replace").splitlines()[1]
                     .split(",")[3], wanted, "date with %r" % args)


def subprocess_output(command):
    import subprocess
    return subprocess.run(command, capture_output=True, check=False).stdout


@linux
def csv_code_column_by_header_word_and_check_digit(run):
    for header in ("Код ДРФО", "ІПН/РНОКПП", "РНОКПП (ІПН)",
                   "Ідентифікаційний номер", "№ РНОКПП", "ИНН сотрудника"):
        table = "Телефон;%s\n0671234567;%s\n" % (header, VALID)
        result = run.run(["--csv", "--on", ON], stdin=table.encode())
        expect_equal(result.code, 0, "status with a column named %r: %r" %
                     (header, result.stderr.decode()))
        expect_equal(table_rows(result.stdout, ";")[1][2:4], [VALID, "true"],
                     "column named %r" % header)
    # No header names codes: the phones are ten digits too, but the codes
    # pass the check digit.
    codes = run.run(["--generate", "12", "--seed", "4"]).stdout.split()
    phones = ["06712345%02d" % i for i in range(12)]
    table = "Телефон,Номер\n" + "".join(
        "%s,%s\n" % (p, c.decode()) for p, c in zip(phones, codes))
    result = run.run(["--csv", "--on", ON], stdin=table.encode())
    expect_equal([r[2] for r in table_rows(result.stdout)[1:]],
                 [c.decode() for c in codes], "the column of codes")
    result = run.run(["--csv"], stdin=("Перший,Другий\n%s,%s\n" %
                                       (VALID, VALID)).encode())
    expect(result.code == 2 and "1 (Перший), 2 (Другий)".encode() in
           result.stderr and b"--column" in result.stderr,
           "both columns named: %r" % result.stderr.decode())


@both
def sheet_where_workbooks_are_read(run):
    """--sheet wants --output everywhere; the Windows build, which has no
    workbook libraries, says plainly where workbooks are read."""
    # (arguments, what the message must say): the modes of the option table.
    for args, says in [
        (["--sheet", "staff.xlsx"], b"--output"),
        (["--output", "out.xlsx"], b"--sheet"),
        (["--sheet-name", "2", VALID], b"--sheet"),
        (["--sheet", "a.xlsx", "--output", "b.xlsx", "--csv"], b"--sheet"),
        (["--sheet", "a.xlsx", "--output", "b.xlsx", VALID], b"--sheet"),
        (["--sheet", "a.xlsx", "--output", "b.xlsx", "--format", "csv"],
         b"--format does nothing with --sheet"),
        (["--sheet", "a.xlsx", "--output", "b.xlsx", "--delimiter", ";"],
         b"--delimiter does nothing with --sheet"),
        (["--sheet", "a.xlsx", "--output", "b.xlsx", "--sheet-name", "0"],
         b"sheet name or number"),
    ]:
        result = run.run(args)
        expect(result.code == 2 and says in result.stderr and
               not result.stdout, "usage error %r: %d %r" %
               (args, result.code, result.stderr))
    if hasattr(run, "exe"):
        where = b"the Linux program and the web page"
        result = run.run(["--sheet", "staff.xlsx", "--output", "out.xlsx"])
        expect(result.code == 2 and where in result.stderr,
               "--sheet on Windows: %d %r" % (result.code, result.stderr))
        expect(where in run.run(["--help"]).stdout, "--help on Windows")
