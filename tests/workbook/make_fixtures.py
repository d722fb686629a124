#!/usr/bin/python3
"""Makes the workbooks the workbook tests read, with real office programs:
openpyxl writes an .xlsx, odfpy an .ods, and LibreOffice (headless, in a
profile of its own) converts them into the other formats it writes. The
results are committed beside this script; run it again to remake them.

  make_fixtures.py [OUTPUT_DIR]     (default: fixtures/ beside this script)
"""

import datetime
import os
import shutil
import subprocess
import sys
import tempfile

import openpyxl
from openpyxl.comments import Comment
from openpyxl.styles import Font, PatternFill
from openpyxl.workbook.defined_name import DefinedName
from odf.opendocument import OpenDocumentSpreadsheet
from odf.style import Style, TextProperties
from odf.table import (Table, TableColumn, TableRow, TableCell,
                       CoveredTableCell)
from odf.text import P, S, Span

# Codes as clerks' lists hold them: valid ones, a wrong tenth digit, a
# lost leading zero, a passport, a refusal, an empty cell.
ROWS = [
    # name, code, born, sex
    ("Ann", "1759013776", datetime.date(1948, 2, 28), "female"),
    ("Bob", 3190812358, "12.05.1987", "ч"),
    ("Cid", "0759424000", datetime.date(1920, 10, 8), "M"),
    ("Dan", 759424000, None, None),       # the zero a number loses
    ("Eve", "1759013777", None, "Ж"),      # wrong check digit
    ("Fay", "АБ123456", None, None),       # a passport
    ("Gus", None, None, None),             # no code
    ("Hal", 3.190812358e9, "1987-05-12", "male"),  # a float
]


def make_openpyxl(path):
    wb = openpyxl.Workbook()
    notes = wb.active
    notes.title = "Notes"
    notes["A1"] = "This sheet has no codes"
    notes["A1"].font = Font(italic=True)
    ws = wb.create_sheet("Staff")
    ws.append(["Name", "РНОКПП", "Born", "Sex", "Total"])
    for i, (name, code, born, sex) in enumerate(ROWS, start=2):
        ws.cell(i, 1, name)
        ws.cell(i, 2, code)
        if isinstance(born, datetime.date):
            ws.cell(i, 3, born).number_format = "DD.MM.YYYY"
        else:
            ws.cell(i, 3, born)
        ws.cell(i, 4, sex)
        ws.cell(i, 5, "=LEN(A%d)*2" % i)
    for cell in ws[1]:
        cell.font = Font(bold=True, color="FFFFFF")
        cell.fill = PatternFill("solid", fgColor="305496")
    ws.column_dimensions["A"].width = 18
    ws.column_dimensions["B"].width = 14
    ws.merge_cells("A12:D12")
    ws["A12"] = "merged note"
    ws["A1"].comment = Comment("staff list", "HR")
    wb.defined_names.append(DefinedName("codes", attr_text="Staff!$B$2:$B$9"))
    wb.create_sheet("After")["B2"] = 42
    wb.save(path)


def make_odfpy(path):
    doc = OpenDocumentSpreadsheet()
    bold = Style(name="bold", family="text")
    bold.addElement(TextProperties(fontweight="bold"))
    doc.automaticstyles.addElement(bold)
    table = Table(name="Staff")
    table.addElement(TableColumn(numbercolumnsrepeated=6))

    def text_cell(text, **kw):
        cell = TableCell(valuetype="string", **kw)
        cell.addElement(P(text=text))
        return cell

    header = TableRow()
    for text in ("Name", "ІПН", "Born", "Sex"):
        header.addElement(text_cell(text))
    table.addElement(header)
    # A code in two runs, the second bold (a rich-text cell elsewhere).
    row = TableRow()
    row.addElement(text_cell("Ann"))
    cell = TableCell(valuetype="string")
    p = P(text="1759")
    p.addElement(Span(stylename=bold, text="013776"))
    cell.addElement(p)
    row.addElement(cell)
    born = TableCell(valuetype="date", datevalue="1948-02-28")
    born.addElement(P(text="28.02.1948"))
    row.addElement(born)
    row.addElement(text_cell("Ж"))
    table.addElement(row)
    # Blanks written as text:s, a number, covered cells, two paragraphs.
    row = TableRow()
    cell = TableCell(valuetype="string")
    p = P(text="Bob")
    p.addElement(S(c=2))
    p.addElement(Span(text="Jr"))
    cell.addElement(p)
    row.addElement(cell)
    code = TableCell(valuetype="float", value="3190812358")
    code.addElement(P(text="3190812358"))
    row.addElement(code)
    merged = TableCell(valuetype="string", numbercolumnsspanned=2)
    merged.addElement(P(text="12.05.1987"))
    merged.addElement(P(text="second line"))
    row.addElement(merged)
    row.addElement(CoveredTableCell())
    table.addElement(row)
    # Empty rows repeated, as writers pad a sheet, then one more code.
    empty = TableRow(numberrowsrepeated=3)
    empty.addElement(TableCell(numbercolumnsrepeated=6))
    table.addElement(empty)
    row = TableRow()
    row.addElement(text_cell("Cid"))
    row.addElement(TableCell(numbercolumnsrepeated=1))
    row.addElement(TableCell(numbercolumnsrepeated=2))
    table.addElement(row)
    row = TableRow()
    row.addElement(text_cell("Dan"))
    row.addElement(text_cell("0759424000"))
    row.addElement(TableCell(numbercolumnsrepeated=2))
    row.addElement(text_cell("after a gap"))
    table.addElement(row)
    doc.spreadsheet.addElement(table)
    doc.save(path)


def convert(soffice_profile, source, target_format, out_dir):
    subprocess.run(
        ["soffice", "-env:UserInstallation=file://" + soffice_profile,
         "--headless", "--convert-to", target_format, "--outdir", out_dir,
         source],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        timeout=180)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here,
                                                             "fixtures")
    os.makedirs(out, exist_ok=True)
    make_openpyxl(os.path.join(out, "staff-openpyxl.xlsx"))
    make_odfpy(os.path.join(out, "staff-odfpy.ods"))
    with tempfile.TemporaryDirectory() as work:
        profile = os.path.join(work, "profile")
        for source, fmt, name in (
                ("staff-openpyxl.xlsx", "xlsx", "staff-libreoffice.xlsx"),
                ("staff-openpyxl.xlsx", "ods", "staff-libreoffice.ods"),
                ("staff-openpyxl.xlsx", "xls", "staff-libreoffice.xls"),
                ("staff-odfpy.ods", "xlsx", "rich-libreoffice.xlsx")):
            target = os.path.join(work, fmt)
            os.makedirs(target, exist_ok=True)
            convert(profile, os.path.join(out, source), fmt, target)
            made = os.path.join(target, os.path.splitext(source)[0] + "." +
                                fmt)
            shutil.move(made, os.path.join(out, name))


if __name__ == "__main__":
    main()
