#!/usr/bin/python3
"""End-to-end tests of zelvora-cli --sheet through the real binary, on
workbooks made by real office programs (fixtures/, see make_fixtures.py),
each output opened again by openpyxl and by LibreOffice.

  workbook_test.py CASE --binary ZELVORA_CLI

A missing LibreOffice skips the cases that need it (exit 77) on a
developer's machine and fails them under CI."""

import argparse
import csv
import datetime
import io
import os
import pty
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

import openpyxl

SKIP = 77
TIMEOUT = 180
HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "fixtures")
ON = "2026-01-01"
ADDED = ["code", "valid", "status", "birth_date", "sex", "age",
         "birth_date_matches", "sex_matches"]
OPTIONS = ["--on", ON, "--birth-column", "Born", "--sex-column", "Sex"]


class Skip(Exception):
    pass


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Run:
    def __init__(self, binary, work):
        self.binary, self.work = binary, work

    def cli(self, args, stdin=b""):
        done = subprocess.run([self.binary, *args], input=stdin,
                              capture_output=True, timeout=TIMEOUT,
                              env={"PATH": os.environ.get("PATH", ""),
                                   "LANG": "C.UTF-8"})
        return done.returncode, done.stdout, done.stderr.decode()

    def soffice_csv(self, workbook):
        """Every sheet of `workbook` as LibreOffice exports it to CSV
        (UTF-8): {sheet name: rows}."""
        if shutil.which("soffice") is None:
            raise Skip("LibreOffice (soffice) is not installed")
        out = tempfile.mkdtemp(dir=self.work)
        profile = "file://" + os.path.join(self.work, "soffice-profile")
        subprocess.run(
            ["soffice", "-env:UserInstallation=" + profile, "--headless",
             "--convert-to",
             "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,"
             "false,false,false,-1", "--outdir", out, workbook],
            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            timeout=TIMEOUT)
        stem = os.path.splitext(os.path.basename(workbook))[0]
        sheets = {}
        for name in os.listdir(out):
            check(name.startswith(stem + "-"), "unexpected export " + name)
            with open(os.path.join(out, name), encoding="utf-8",
                      newline="") as f:
                sheets[name[len(stem) + 1:-4]] = list(csv.reader(f))
        check(sheets, "LibreOffice exported nothing from " + workbook)
        return sheets


def raw_entries(path):
    """Each entry's name: its compressed bytes as they stand in the file."""
    entries = {}
    with open(path, "rb") as f, zipfile.ZipFile(path) as z:
        for info in z.infolist():
            f.seek(info.header_offset)
            header = f.read(30)
            name_length, extra_length = struct.unpack("<HH", header[26:30])
            f.seek(info.header_offset + 30 + name_length + extra_length)
            entries[info.filename] = f.read(info.compress_size)
    return entries


def sheet_part(path, sheet_name):
    with zipfile.ZipFile(path) as z:
        book = z.read("xl/workbook.xml").decode()
        rels = z.read("xl/_rels/workbook.xml.rels").decode()
    rid = re.search(r'<sheet [^>]*name="%s"[^>]*r:id="([^"]+)"' %
                    re.escape(sheet_name), book).group(1)
    target = re.search(r'<Relationship [^>]*Id="%s"[^>]*Target="([^"]+)"' %
                       rid, rels)
    if target is None:
        target = re.search(r'<Relationship [^>]*Target="([^"]+)"[^>]*Id="%s"'
                           % rid, rels)
    target = target.group(1)
    return target[1:] if target.startswith("/") else "xl/" + target


def added_columns(sheet):
    """The 1-based column numbers whose first cell names an added column."""
    return {cell.column: cell.value for cell in sheet[1]
            if cell.value in ADDED}


def csv_mode_columns(run, rows, extra):
    """What --csv adds to the same table, exported as CSV."""
    text = io.StringIO()
    csv.writer(text, lineterminator="\n").writerows(rows)
    code, out, err = run.cli(["--csv", *extra], text.getvalue().encode())
    check(code in (0, 1), "--csv failed: " + err)
    table = list(csv.reader(io.StringIO(out.decode())))
    width = len(table[0]) - len(rows[0])
    return [row[len(row) - width:] for row in table]


def as_csv_text(value, column):
    """A cell added to the workbook, as --csv writes the same field."""
    if value is None:
        return ""
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, datetime.datetime):
        return value.date().isoformat()
    return str(value)


def edit(run, fixture, extra=OPTIONS):
    source = os.path.join(FIXTURES, fixture)
    out = os.path.join(run.work, "out-" + fixture)
    code, _, err = run.cli(["--sheet", source, "--output", out, *extra])
    check(code in (0, 1), "%s: exit %d: %s" % (fixture, code, err))
    check(os.path.isfile(out), fixture + ": no output")
    return source, out


def case_xlsx_kept(run):
    """Every entry but the sheet and the styles keeps its compressed bytes;
    the sheet differs only by the added cells, its dimension and row
    spans; the styles part only by the one date format."""
    for fixture in ("staff-openpyxl.xlsx", "staff-libreoffice.xlsx",
                    "rich-libreoffice.xlsx"):
        source, out = edit(run, fixture)
        before, after = raw_entries(source), raw_entries(out)
        check(list(before) == list(after), fixture + ": entries differ")
        part = sheet_part(source, "Staff")
        changed = {part, "xl/styles.xml"}
        for name in before:
            if name not in changed:
                check(before[name] == after[name],
                      "%s: %s was not copied as it was" % (fixture, name))
        with zipfile.ZipFile(source) as a, zipfile.ZipFile(out) as b:
            old, new = a.read(part).decode(), b.read(part).decode()
            old_styles = a.read("xl/styles.xml").decode()
            new_styles = b.read("xl/styles.xml").decode()
        columns = "|".join(openpyxl.utils.get_column_letter(n) for n in
                           added_columns(openpyxl.load_workbook(out)["Staff"]))
        # The added cells end each row; the first has its reference.
        stripped = re.sub(r'<c r="(?:%s)\d+".*?(?=</row>)' % columns, "",
                          new)
        ranges = r'(<dimension ref|spans)="[^"]*"'
        check(re.sub(ranges, r"\1", stripped) == re.sub(ranges, r"\1", old),
              fixture + ": the sheet changed beyond the added cells")
        check(new.count('<dimension ref="') == old.count('<dimension ref="'),
              fixture + ": dimension")
        added = re.search(r'<xf numFmtId="14"[^>]*/><xf numFmtId="(\d+)"'
                          r'[^>]*/></cellXfs>', new_styles)
        check(added is not None, fixture + ": no date and boolean formats")
        boolean = re.search(r'<numFmt numFmtId="%s" formatCode="([^"]*)"/>'
                            % added.group(1), new_styles)
        check(boolean is not None and boolean.group(1) ==
              "&quot;TRUE&quot;;&quot;TRUE&quot;;&quot;FALSE&quot;",
              fixture + ": the boolean format")
        restored = new_styles.replace(added.group(0)[:-len("</cellXfs>")],
                                      "").replace(boolean.group(0), "")
        check(normal_styles(restored) == normal_styles(old_styles),
              fixture + ": the styles changed beyond the two formats")


def normal_styles(text):
    """The styles part without the counts of the lists that grow, and
    without an empty list of number formats."""
    text = re.sub(r'(<(?:cellXfs|numFmts) count=)"\d+"', r"\1", text)
    return re.sub(r"<numFmts count=(/>|></numFmts>)", "", text)


def case_xlsx_openpyxl(run):
    """openpyxl reads back every old cell, style, formula, merged range,
    width, comment and defined name unchanged, the added cells typed, and
    their values equal what --csv adds to the same table."""
    for fixture in ("staff-openpyxl.xlsx", "staff-libreoffice.xlsx",
                    "rich-libreoffice.xlsx"):
        source, out = edit(run, fixture)
        a, b = openpyxl.load_workbook(source), openpyxl.load_workbook(out)
        check(a.sheetnames == b.sheetnames, fixture + ": sheet names")
        for name in a.sheetnames:
            old, new = a[name], b[name]
            check(old.merged_cells.ranges == new.merged_cells.ranges or
                  str(old.merged_cells) == str(new.merged_cells),
                  fixture + ": merged cells")
            for row in old.iter_rows():
                for cell in row:
                    other = new[cell.coordinate]
                    check((cell.value, cell.number_format, repr(cell.font),
                           repr(cell.fill), repr(cell.border),
                           cell.comment and cell.comment.text) ==
                          (other.value, other.number_format, repr(other.font),
                           repr(other.fill), repr(other.border),
                           other.comment and other.comment.text),
                          "%s: %s!%s changed" % (fixture, name,
                                                 cell.coordinate))
            for key, dim in old.column_dimensions.items():
                check(new.column_dimensions[key].width == dim.width,
                      fixture + ": width of column " + key)
        check(str(a.defined_names) == str(b.defined_names),
              fixture + ": defined names")

        sheet = b["Staff"]
        columns = added_columns(sheet)
        check(list(columns.values()) == ADDED, fixture + ": added header " +
              repr(list(columns.values())))
        first = min(columns)
        check(first == a["Staff"].max_column + 1,
              fixture + ": columns not added after the last one")
        rows = [["" if v is None else str(v) for v in row]
                for row in a["Staff"].iter_rows(values_only=True)]
        # Date cells are compared as dates, whatever layout an export
        # would show them in: in the CSV they stand as yyyy-mm-dd.
        exported = run.soffice_csv(source)["Staff"]
        for r, row in enumerate(a["Staff"].iter_rows(values_only=True)):
            for c, value in enumerate(row):
                if isinstance(value, datetime.datetime):
                    exported[r][c] = value.date().isoformat()
        expected = csv_mode_columns(run, exported, OPTIONS)
        for r, want in enumerate(expected, start=1):
            got = [as_csv_text(sheet.cell(r, c).value, c)
                   for c in sorted(columns)]
            if r == 1 or not any(rows[r - 1]):
                continue
            check(got == want, "%s row %d: %r, --csv gives %r" %
                  (fixture, r, got, want))
        date = sheet.cell(2, first + 3)
        check(isinstance(date.value, datetime.datetime) and
              date.number_format == "mm-dd-yy",
              fixture + ": birth_date is no date cell in format 14: %r %r" %
              (date.value, date.number_format))
        check(sheet.cell(2, first + 1).data_type == "b" and
              sheet.cell(2, first + 5).data_type == "n",
              fixture + ": valid and age are not a boolean and a number")


US_DATE = re.compile(r"(\d\d)/(\d\d)/(\d{4})( 00:00:00)?")


def iso_dates(rows):
    """LibreOffice's en-US date texts as yyyy-mm-dd, as a date cell is
    compared whatever layout shows it."""
    def iso(text):
        m = US_DATE.fullmatch(text)
        return "%s-%s-%s" % (m.group(3), m.group(1), m.group(2)) if m else text
    return [[iso(v) for v in row] for row in rows]


def check_libreoffice(run, fixture, sheet="Staff"):
    """LibreOffice opens the output: in every sheet each old value is as it
    was, and the added columns follow the old ones with what --csv adds to
    the same table."""
    source, out = edit(run, fixture)
    before, after = run.soffice_csv(source), run.soffice_csv(out)
    check(before.keys() == after.keys(), fixture + ": sheets")
    for name, rows in before.items():
        new = after[name]
        check(len(new) == len(rows), fixture + ": rows of " + name)
        width = max(len(r) for r in rows)
        for i, row in enumerate(rows):
            check(new[i][:len(row)] == row and
                  not any(new[i][len(row):width]),
                  "%s: %s row %d: %r became %r" % (fixture, name, i + 1,
                                                   row, new[i]))
        if name != sheet:
            check(all(len(r) <= width for r in new),
                  fixture + ": columns added to " + name)
            continue
        check(new[0][width:] == ADDED, fixture + ": header %r" %
              new[0][width:])
        expected = csv_mode_columns(run, iso_dates(rows), OPTIONS)
        for i, row in enumerate(rows[1:], start=1):
            if not any(row):
                check(not any(new[i][width:]), fixture + ": added to an "
                      "empty row %d" % (i + 1))
                continue
            got = iso_dates([new[i][width:]])[0]
            got = [{"TRUE": "true", "FALSE": "false"}.get(v, v) for v in got]
            check(got == expected[i], "%s row %d: %r, --csv gives %r" %
                  (fixture, i + 1, got, expected[i]))
    return source, out


def case_xlsx_libreoffice(run):
    for fixture in ("staff-openpyxl.xlsx", "staff-libreoffice.xlsx",
                    "rich-libreoffice.xlsx"):
        _, out = check_libreoffice(run, fixture)
        rows = run.soffice_csv(out)["Staff"]
        date = rows[1][rows[0].index("birth_date")]
        check(date == "02/28/1948",
              fixture + ": birth_date not shown as a short date: " + date)


def case_ods(run):
    """An .ods comes back an .ods: every entry but content.xml keeps its
    compressed bytes, LibreOffice reads old and added values, the dates in
    the short-date style, the booleans as TRUE and FALSE."""
    for fixture in ("staff-odfpy.ods", "staff-libreoffice.ods"):
        source, out = check_libreoffice(run, fixture)
        before, after = raw_entries(source), raw_entries(out)
        check(list(before) == list(after), fixture + ": entries differ")
        for name in before:
            if name != "content.xml":
                check(before[name] == after[name],
                      "%s: %s was not copied as it was" % (fixture, name))
        rows = run.soffice_csv(out)["Staff"]
        width = rows[0].index("code")
        check(rows[1][width + 1] == "TRUE" and
              re.fullmatch(r"02/28/1948", rows[1][width + 3]),
              fixture + ": typed cells shown as %r" % rows[1][width:])


def case_xls(run):
    """An .xls comes back as .xlsx, with a word on standard error: every
    sheet's values (not the formulas, which the reader leaves out), and the
    added columns as --csv gives them."""
    source = os.path.join(FIXTURES, "staff-libreoffice.xls")
    out = os.path.join(run.work, "out.xlsx")
    code, _, err = run.cli(["--sheet", source, "--output", out, *OPTIONS])
    check(code == 1 and "as .xlsx" in err, "exit %d: %s" % (code, err))
    check(openpyxl.load_workbook(out).sheetnames == ["Notes", "Staff",
                                                     "After"], "sheets")
    before, after = run.soffice_csv(source), run.soffice_csv(out)
    total = before["Staff"][0].index("Total")
    for name, rows in before.items():
        for i, row in enumerate(rows):
            kept = [v for c, v in enumerate(row)
                    if name != "Staff" or c != total]
            new = [v for c, v in enumerate(after[name][i][:len(row)])
                   if name != "Staff" or c != total]
            check(kept == new, "%s row %d: %r became %r" % (name, i + 1,
                                                            row, new))
    width = len(before["Staff"][0])
    expected = csv_mode_columns(run, iso_dates(before["Staff"]), OPTIONS)
    for i, row in enumerate(after["Staff"][1:], start=1):
        if any(before["Staff"][i]):
            got = [{"TRUE": "true", "FALSE": "false"}.get(v, v)
                   for v in iso_dates([row[width:]])[0]]
            check(got == expected[i], "row %d: %r, --csv gives %r" %
                  (i + 1, got, expected[i]))


def case_xlsx_without_references(run):
    """Rows and cells without their `r` references (which are optional)
    are read in their order: the same columns are added as with them."""
    sheet = "xl/worksheets/sheet2.xml"

    def strip(entries):
        # The references a reader can do without: a row's that follows the
        # row before, a cell's that follows the cell before.
        last = [0]

        def cell(match):
            if match.group(0).startswith(b"<row"):
                last[0] = 0
                return match.group(0)
            column = openpyxl.utils.column_index_from_string(
                match.group(1).decode())
            follows, last[0] = column == last[0] + 1, column
            return b"<c" if follows else match.group(0)
        text = re.sub(rb'<row|<c r="([A-Z]+)\d+"', cell, entries[sheet])
        entries[sheet] = re.sub(rb'<row r="[2-9]"', b"<row", text)
    bare = make_variant(run, "bare.xlsx", strip)
    _, with_refs = edit(run, "staff-openpyxl.xlsx")
    out = os.path.join(run.work, "bare-out.xlsx")
    code, _, err = run.cli(["--sheet", bare, "--output", out, *OPTIONS])
    check(code == 1, "exit %d: %s" % (code, err))
    a = openpyxl.load_workbook(with_refs)["Staff"]
    b = openpyxl.load_workbook(out)["Staff"]
    check([[c.value for c in r] for r in a.iter_rows()] ==
          [[c.value for c in r] for r in b.iter_rows()],
          "the sheet without references came back otherwise")


def case_xlsx_1904(run):
    """In a workbook of the 1904 date system the added dates are serials of
    that system, and a date serial in the birth-date column is read in it."""
    def to_1904(entries):
        book = entries["xl/workbook.xml"]
        entries["xl/workbook.xml"] = (
            re.sub(rb"<workbookPr[^>]*/>", b'<workbookPr date1904="1"/>', book)
            if b"<workbookPr" in book else
            book.replace(b"<bookViews>", b'<workbookPr date1904="1"/>'
                         b"<bookViews>"))
        # Ann's birth date, 28 February 1948, as a 1904-system serial.
        sheet = "xl/worksheets/sheet2.xml"
        entries[sheet] = entries[sheet].replace(b"<v>17591</v>",
                                                b"<v>16129</v>")
    source = make_variant(run, "1904.xlsx", to_1904)
    out = os.path.join(run.work, "1904-out.xlsx")
    code, _, err = run.cli(["--sheet", source, "--output", out, *OPTIONS])
    check(code == 1, "exit %d: %s" % (code, err))
    with zipfile.ZipFile(out) as z:
        check(b'date1904="1"' in z.read("xl/workbook.xml"), "not 1904")
    sheet = openpyxl.load_workbook(out)["Staff"]
    columns = {v: c for c, v in added_columns(sheet).items()}
    check(sheet.cell(2, columns["birth_date"]).value ==
          datetime.datetime(1948, 2, 28), "birth_date %r" %
          sheet.cell(2, columns["birth_date"]).value)
    check(sheet.cell(2, columns["birth_date_matches"]).value is True,
          "the 1904 serial in the birth-date column not read as a date")


def case_streams(run):
    """Standard input and output, the sheet chosen by name and number, and
    an exit status like --csv's."""
    source = os.path.join(FIXTURES, "staff-openpyxl.xlsx")
    with open(source, "rb") as f:
        data = f.read()
    code, out, err = run.cli(["--sheet", "-", "--output", "-", *OPTIONS],
                             data)
    check(code == 1, "exit %d from standard input: %s" % (code, err))
    path = os.path.join(run.work, "piped.xlsx")
    with open(path, "wb") as f:
        f.write(out)
    check("code" in [c.value for c in openpyxl.load_workbook(path)["Staff"][1]],
          "no columns added through the pipes")
    for choice, sheet in (("Staff", "Staff"), ("2", "Staff")):
        out_path = os.path.join(run.work, "chosen.xlsx")
        code, _, err = run.cli(["--sheet", source, "--output", out_path,
                                "--sheet-name", choice, "--on", ON])
        check(code == 1, "--sheet-name %s: exit %d %s" % (choice, code, err))
    # All valid: exit 0, as --csv gives.
    wb = openpyxl.Workbook()
    wb.active.append(["inn"])
    wb.active.append(["1759013776"])
    valid = os.path.join(run.work, "valid.xlsx")
    wb.save(valid)
    code, _, err = run.cli(["--sheet", valid, "--output",
                            os.path.join(run.work, "valid-out.xlsx")])
    check(code == 0, "exit %d for valid codes: %s" % (code, err))


def make_variant(run, name, change):
    """A copy of the openpyxl fixture with `change(entries)` applied to its
    {name: bytes}, written as a fresh zip."""
    source = os.path.join(FIXTURES, "staff-openpyxl.xlsx")
    with zipfile.ZipFile(source) as z:
        entries = {i.filename: z.read(i.filename) for i in z.infolist()}
    change(entries)
    path = os.path.join(run.work, name)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for entry, data in entries.items():
            z.writestr(entry, data)
    return path


def set_entry(name, data):
    return lambda entries: entries.__setitem__(name, data)


def case_bad_input(run):
    """Each bad workbook: a clear message, exit 2, and nothing written."""
    sheet = "xl/worksheets/sheet2.xml"
    source = os.path.join(FIXTURES, "staff-openpyxl.xlsx")
    with zipfile.ZipFile(source) as z:
        staff = z.read(sheet)
    cases = []

    def add(name, message, data=None, change=None):
        path = os.path.join(run.work, name)
        if change is not None:
            path = make_variant(run, name, change)
        else:
            with open(path, "wb") as f:
                f.write(data)
        cases.append((path, message))

    add("text.xlsx", "not a workbook", b"name,code\nAnn,1759013776\n")
    add("other.zip", "a zip archive that is not a workbook",
        change=lambda e: [e.clear(), e.__setitem__("readme.txt", b"hi")])
    # An OLE2 compound file holding an encrypted package, as office
    # programs write a password-protected workbook: its header, and the
    # stream's name in the directory.
    ole = bytearray(b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + bytes(504))
    ole += "EncryptedPackage".encode("utf-16-le") + bytes(512)
    add("protected.xlsx", "the workbook is password-protected", bytes(ole))
    # The same name cut by the end of the program's first 64 KiB read.
    stream = "EncryptedPackage".encode("utf-16-le")
    cut = ole[:8] + bytes(65536 - 8 - len(stream) // 2) + stream + bytes(512)
    add("protected_cut.xlsx", "the workbook is password-protected", bytes(cut))
    with open(source, "rb") as f:
        data = bytearray(f.read())
    at = raw_entries(source)
    offset = data.find(at["xl/theme/theme1.xml"])
    data[offset + 100] ^= 0xFF
    add("crc.xlsx", "xl/theme/theme1.xml", bytes(data))
    add("truncated.xlsx", "damaged zip", bytes(data[:len(data) // 2]))
    add("bomb.xlsx", "zip bomb",
        change=set_entry("xl/media/image1.png", bytes(300 << 20)))
    add("malformed.xlsx", "malformed XML",
        change=set_entry(sheet, staff.replace(b"</sheetData>", b"")))
    laughs = (b'<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "aaaaaaaaaa">'
              b'<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">'
              b'<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">]>')
    add("entities.xlsx", "document type declaration",
        change=set_entry(sheet, laughs + re.sub(rb"^<\?xml[^>]*\?>", b"",
                                                staff).replace(
            b"<t>Ann</t>", b"<t>&c;</t>")))
    add("full-width.xlsx", "no room",
        change=set_entry(sheet, staff.replace(
            b"</row>", b'<c r="XFD1" t="inlineStr"><is><t>x</t></is></c>'
            b"</row>", 1)))
    add("rows.xlsx", "out of order",
        change=set_entry(sheet, staff.replace(b'<row r="3"', b'<row r="1"')))

    def strict(entries):
        entries["xl/workbook.xml"] = entries["xl/workbook.xml"].replace(
            b"http://schemas.openxmlformats.org/spreadsheetml/2006/main",
            b"http://purl.oclc.org/ooxml/spreadsheetml/main")
    add("strict.xlsx", "strict OOXML", change=strict)

    ods = os.path.join(FIXTURES, "staff-libreoffice.ods")
    with zipfile.ZipFile(ods) as z:
        parts = {i.filename: z.read(i.filename) for i in z.infolist()}
    parts["META-INF/manifest.xml"] = parts["META-INF/manifest.xml"].replace(
        b"</manifest:manifest>", b'<manifest:file-entry manifest:full-path='
        b'"x"><manifest:encryption-data/></manifest:file-entry>'
        b"</manifest:manifest>")
    path = os.path.join(run.work, "protected.ods")
    with zipfile.ZipFile(path, "w") as z:
        for name, data in parts.items():
            z.writestr(name, data, zipfile.ZIP_STORED if name == "mimetype"
                       else zipfile.ZIP_DEFLATED)
    cases.append((path, "the workbook is password-protected"))

    for path, message in cases:
        out = os.path.join(run.work, "never", "out.xlsx")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        code, _, err = run.cli(["--sheet", path, "--output", out, *OPTIONS])
        check(code == 2, "%s: exit %d, not 2 (%s)" % (path, code, err))
        check(message in err, "%s: %r does not say %r" % (path, err, message))
        check(os.listdir(os.path.dirname(out)) == [],
              "%s: left %r" % (path, os.listdir(os.path.dirname(out))))


def case_refusals(run):
    """The output may not be the input, a terminal gets no workbook, and
    --sheet without --output is a usage error."""
    source = os.path.join(run.work, "in.xlsx")
    shutil.copy(os.path.join(FIXTURES, "staff-openpyxl.xlsx"), source)
    with open(source, "rb") as f:
        before = f.read()
    for out in (source, os.path.join(run.work, ".", "in.xlsx")):
        code, _, err = run.cli(["--sheet", source, "--output", out])
        check(code == 2 and "may not be the workbook" in err,
              "--output %s: exit %d %s" % (out, code, err))
    with open(source, "rb") as f:
        check(f.read() == before, "the input was changed")
    code, _, err = run.cli(["--sheet", source])
    check(code == 2 and "--output" in err, "no --output: %d %s" % (code, err))
    out = os.path.join(run.work, "never.xlsx")
    for name, message in (("Nope", "no worksheet named Nope"),
                          ("9", "3 worksheets, not 9"),
                          ("Notes", "no column holds codes")):
        code, _, err = run.cli(["--sheet", source, "--output", out,
                                "--sheet-name", name])
        check(code == 2 and message in err and not os.path.exists(out),
              "--sheet-name %s: exit %d %s" % (name, code, err))

    leader, follower = pty.openpty()
    process = subprocess.Popen([run.binary, "--sheet", source, "--output",
                                "-"], stdout=follower,
                               stderr=subprocess.PIPE)
    os.close(follower)
    _, err = process.communicate(timeout=TIMEOUT)
    os.close(leader)
    check(process.returncode == 2 and b"terminal" in err,
          "to a terminal: exit %d %r" % (process.returncode, err))


CASES = {name[5:]: f for name, f in globals().items()
         if name.startswith("case_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--binary", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        try:
            CASES[args.case](Run(os.path.abspath(args.binary), work))
        except Skip as skip:
            if os.environ.get("CI") == "true":
                print("FAILED (missing under CI): %s" % skip)
                return 1
            print("skipped: %s" % skip)
            return SKIP
        except Failure as failure:
            print("FAILED: %s" % failure)
            return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
