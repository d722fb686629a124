#!/usr/bin/python3
"""The README's picture of a workbook checked by zelvora-cli --sheet: a
small staff list written by openpyxl (landscape, one page wide, with
widths set for the columns to come), checked, and rendered by LibreOffice
headless (PDF, then pdftoppm) into sheet.png beside this script.

  make_screenshot.py ZELVORA_CLI
"""
import datetime
import os
import subprocess
import sys
import tempfile

import openpyxl
from openpyxl.styles import Font, PatternFill

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    binary = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "staff.xlsx")
        wb = openpyxl.Workbook()
        ws = wb.active
        ws.title = "Staff"
        ws.append(["Прізвище", "РНОКПП", "Дата народження", "Стать"])
        for row in (("Петренко", "1759013776", datetime.date(1948, 2, 28),
                     "чоловіча"),
                    ("Іваненко", 3190812358, "12.05.1987", "ч"),
                    ("Шевчук", "0759424000", datetime.date(1920, 10, 16),
                     "жіноча"),
                    ("Коваленко", 759424000, None, None),
                    ("Бондар", "1759013777", None, "ж"),
                    ("Мельник", "АБ123456", None, None)):
            ws.append(row)
        for cell in ws["C"][1:]:
            cell.number_format = "DD.MM.YYYY"
        for cell in ws[1]:
            cell.font = Font(bold=True, color="FFFFFF")
            cell.fill = PatternFill("solid", fgColor="305496")
        for column, width in zip("ABCDEGH", (14, 13, 17, 10, 12, 12, 12)):
            ws.column_dimensions[column].width = width
        ws.page_setup.orientation = "landscape"
        ws.sheet_properties.pageSetUpPr.fitToPage = True
        ws.page_setup.fitToWidth = 1
        ws.page_setup.fitToHeight = 0
        wb.save(source)
        checked = os.path.join(work, "staff-checked.xlsx")
        subprocess.run([binary, "--sheet", source, "--output", checked,
                        "--on", "2026-12-22", "--birth-column", "3",
                        "--sex-column", "4"], timeout=60)
        subprocess.run(["soffice", "-env:UserInstallation=file://" +
                        os.path.join(work, "profile"), "--headless",
                        "--convert-to", "pdf", "--outdir", work, checked],
                       check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=180)
        subprocess.run(["pdftoppm", "-r", "110", "-png", "-singlefile",
                        "-x", "0", "-y", "40", "-W", "1280", "-H", "260",
                        os.path.join(work, "staff-checked.pdf"),
                        os.path.join(HERE, "sheet")], check=True, timeout=60)


if __name__ == "__main__":
    main()
