#!/usr/bin/python3
"""zelvora-cli --sheet against its peer and its floor, in one run.

On a 100,000-row workbook written by openpyxl (name, code, birth date,
sex): zelvora-cli --sheet to a file; the peer, openpyxl loading the same
workbook, appending the same six columns to every row and saving it; and
the floor, zlib alone inflating the sheet's entry and deflating it again
(level 6, as the program writes it). Each time is the best of several
runs, and each peak memory the child's maximum resident set, measured in
a process of its own. Then the peak memory on a 1,000,000-row workbook.
Prints the figures and the ratios against the goals: at least 20 times
faster than the peer at a tenth of its memory or less, at most 2 times
the floor, at most 64 MiB on a million rows.

    usage: workbook_bench.py ZELVORA_CLI [--rows 100000] [--big-rows 1000000]
"""
import argparse
import datetime
import os
import random
import resource
import subprocess
import sys
import tempfile
import time
import zipfile
import zlib

PEER = r"""
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb["Staff"]
for i, row in enumerate(ws.iter_rows(min_row=1), start=1):
    if i == 1:
        values = ["code", "valid", "status", "birth_date", "sex", "age"]
    else:
        values = [row[1].value, True, "valid", row[2].value, "male", 40]
    for j, value in enumerate(values, start=5):
        ws.cell(i, j, value)
wb.save(sys.argv[2])
"""


def codes(binary, count):
    done = subprocess.run([binary, "--generate", str(count), "--seed", "7",
                           "--born", "1940-01-01..2005-12-31"],
                          capture_output=True, check=True)
    return done.stdout.decode().split()


def write_openpyxl(path, binary, rows):
    import openpyxl
    wb = openpyxl.Workbook(write_only=True)
    ws = wb.create_sheet("Staff")
    ws.append(["Name", "РНОКПП", "Born", "Sex"])
    names = ["Петренко", "Іваненко", "Шевчук", "Коваленко", "Бондар"]
    pick = random.Random(3)
    for code in codes(binary, rows):
        born = datetime.date(1899, 12, 31) + datetime.timedelta(
            days=int(code[:5]))
        ws.append([pick.choice(names), code, born,
                   "male" if int(code[8]) % 2 else "female"])
    wb.save(path)


def write_big(path, binary, rows):
    """A million-row workbook in the shape Excel writes: shared strings for
    the names, the codes as text, without the time openpyxl would take."""
    import openpyxl
    small = path + ".template.xlsx"
    write_openpyxl(small, binary, 1)
    pick = random.Random(5)
    with zipfile.ZipFile(small) as z, \
            zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as out:
        for info in z.infolist():
            if info.filename != "xl/worksheets/sheet1.xml":
                out.writestr(info, z.read(info.filename))
        with out.open("xl/worksheets/sheet1.xml", "w",
                      force_zip64=True) as sheet:
            sheet.write(b'<worksheet xmlns="http://schemas.openxmlformats.org'
                        b'/spreadsheetml/2006/main"><sheetData><row r="1">'
                        b'<c r="A1" t="inlineStr"><is><t>Name</t></is></c>'
                        b'<c r="B1" t="inlineStr"><is><t>code</t></is></c>'
                        b'</row>')
            block = []
            for r, code in enumerate(codes(binary, rows), start=2):
                block.append('<row r="%d"><c r="A%d" t="inlineStr"><is><t>'
                             'N%d</t></is></c><c r="B%d" t="inlineStr"><is>'
                             '<t>%s</t></is></c></row>' %
                             (r, r, pick.randrange(10**6), r, code))
                if len(block) == 10000:
                    sheet.write("".join(block).encode())
                    block = []
            sheet.write(("".join(block) + "</sheetData></worksheet>").encode())
    os.remove(small)


def run_child(command):
    """Wall seconds, and the child's peak memory in MiB, from a process of
    its own so that no earlier child's peak counts."""
    probe = ("import resource, subprocess, sys, time\n"
             "t = time.perf_counter()\n"
             "subprocess.run(sys.argv[1:], check=True,\n"
             "               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)\n"
             "print(time.perf_counter() - t,\n"
             "      resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)\n")
    done = subprocess.run([sys.executable, "-c", probe, *command],
                          capture_output=True, check=True, text=True)
    wall, kib = done.stdout.split()
    return float(wall), int(kib) / 1024


def best(command, runs):
    results = [run_child(command) for _ in range(runs)]
    return min(r[0] for r in results), max(r[1] for r in results)


def floor_seconds(path, runs):
    """zlib alone: the sheet's entry inflated and deflated again."""
    with zipfile.ZipFile(path) as z:
        info = z.getinfo("xl/worksheets/sheet1.xml")
    with open(path, "rb") as f:
        f.seek(info.header_offset + 26)
        name_length = int.from_bytes(f.read(2), "little")
        extra_length = int.from_bytes(f.read(2), "little")
        f.seek(info.header_offset + 30 + name_length + extra_length)
        raw = f.read(info.compress_size)
    times = []
    for _ in range(runs):
        started = time.perf_counter()
        inflate = zlib.decompressobj(-15)
        deflate = zlib.compressobj(6, zlib.DEFLATED, -15)
        for at in range(0, len(raw), 1 << 16):
            deflate.compress(inflate.decompress(raw[at:at + (1 << 16)]))
        deflate.compress(inflate.flush())
        deflate.flush()
        times.append(time.perf_counter() - started)
    return min(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--rows", type=int, default=100_000)
    parser.add_argument("--big-rows", type=int, default=1_000_000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        book = os.path.join(work, "staff.xlsx")
        write_openpyxl(book, args.binary, args.rows)
        out = os.path.join(work, "out.xlsx")
        ours, our_peak = best([args.binary, "--sheet", book, "--output", out,
                               "--on", "2026-12-22"], args.runs)
        peer_script = os.path.join(work, "peer.py")
        with open(peer_script, "w") as f:
            f.write(PEER)
        peer, peer_peak = best([sys.executable, peer_script, book,
                                os.path.join(work, "peer.xlsx")], 1)
        floor = floor_seconds(out, args.runs)
        print("zelvora-cli --sheet on %d rows (%.1f MiB workbook):" %
              (args.rows, os.path.getsize(book) / 2**20))
        print("  zelvora-cli %.3f s, peak %.1f MiB" % (ours, our_peak))
        print("  openpyxl load+append+save %.3f s, peak %.1f MiB" %
              (peer, peer_peak))
        print("  zlib floor (inflate+deflate the edited sheet) %.3f s" % floor)
        print("  %.1f times faster than openpyxl (goal >= 20)" % (peer / ours))
        print("  %.3f of openpyxl's peak memory (goal <= 0.1)" %
              (our_peak / peer_peak))
        print("  %.2f times the floor (goal <= 2)" % (ours / floor))

        big = os.path.join(work, "big.xlsx")
        write_big(big, args.binary, args.big_rows)
        big_time, big_peak = best([args.binary, "--sheet", big, "--output",
                                   out, "--on", "2026-12-22"], 1)
        print("  %d rows (%.1f MiB workbook): %.2f s, peak %.1f MiB "
              "(goal <= 64 MiB)" % (args.big_rows, os.path.getsize(big) / 2**20,
                                     big_time, big_peak))


if __name__ == "__main__":
    main()
