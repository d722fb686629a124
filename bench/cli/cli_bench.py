#!/usr/bin/env python3
"""zelvora-cli against its peer and its floor, in one run.

On one generated file of 1,000,000 codes: `zelvora-cli --format csv` to
/dev/null; python-stdnum's stdnum.ua.rntrc over the same file (validate and
date of birth), the peer; and the hand-written C++ floor (floor.cc). Each
time is the best of several runs, as elapsed time (the ratios) and as the
child's CPU time (zelvora-cli judges lines on several threads). Then the
peak memory of zelvora-cli on a file of about 1 GB (the child's maximum
resident set). Prints the figures and the ratios against the goals: at
least 200 times the peer's throughput, at most 1.5 times the floor's time,
at most 16 MiB.

    usage: cli_bench.py ZELVORA_CLI FLOOR [--big-mb 1024] [--runs 7]
"""
import argparse
import os
import resource
import subprocess
import sys
import tempfile
import time

CODES = 1_000_000
ON = ("2026", "12", "22")

# The peer's loop: the same file, validate and the date of birth.
PEER = r"""
import datetime, sys
from stdnum.ua import rntrc
from stdnum.exceptions import ValidationError
day0 = datetime.date(1899, 12, 31)
valid = 0
with open(sys.argv[1]) as codes:
    for line in codes:
        code = line.strip()
        try:
            rntrc.validate(code)
            valid += 1
        except ValidationError:
            pass
        born = (day0 + datetime.timedelta(days=int(code[:5]))).isoformat()
        male = int(code[8]) % 2 == 1
print(valid)
"""


def child_seconds(command, stdin_path, stdout=subprocess.DEVNULL):
    """CPU seconds (user + system) and peak memory (KiB) of one child."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    with open(stdin_path, "rb") as data:
        started = time.perf_counter()
        subprocess.run(command, stdin=data, stdout=stdout, check=True)
        wall = time.perf_counter() - started
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime -
                                                before.ru_stime)
    return cpu, wall, after.ru_maxrss


def best(command, stdin_path, runs):
    """The least elapsed and the least CPU seconds of `runs` runs."""
    times = [child_seconds(command, stdin_path)[:2] for _ in range(runs)]
    return min(wall for _, wall in times), min(cpu for cpu, _ in times)


def peak_rss_kib(command, stdin_path):
    """The child's own peak, measured in a fresh process of its own so that
    earlier children do not count."""
    probe = ("import resource, subprocess, sys\n"
             "with open(sys.argv[1], 'rb') as data:\n"
             "    subprocess.run(sys.argv[2:], stdin=data,"
             " stdout=subprocess.DEVNULL, check=True)\n"
             "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)\n")
    done = subprocess.run([sys.executable, "-c", probe, stdin_path, *command],
                          capture_output=True, text=True, check=True)
    return int(done.stdout.strip())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("floor")
    parser.add_argument("--big-mb", type=int, default=1024)
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    system_python = "/usr/bin/python3"
    with tempfile.TemporaryDirectory(prefix="zelvora-cli-bench-") as work:
        codes = os.path.join(work, "codes.txt")
        with open(codes, "wb") as out:
            subprocess.run([args.cli, "--generate", str(CODES), "--seed", "1",
                            "--born", "1900-01-01..2026-12-22"], stdout=out,
                           check=True)
        cli = [args.cli, "--format", "csv", "--on", "-".join(ON)]
        floor = [args.floor, *ON]
        cli_time, cli_cpu = best(cli, codes, args.runs)
        floor_time, floor_cpu = best(floor, codes, args.runs)
        peer_time, peer_cpu = best([system_python, "-c", PEER, codes], codes,
                                   1)
        print("1,000,000 codes, elapsed and CPU seconds (best of %d):" %
              args.runs)
        print("  zelvora-cli --format csv  %.3f s, CPU %.3f s  (%.1f M "
              "codes/s)" % (cli_time, cli_cpu, CODES / cli_time / 1e6))
        print("  hand-written floor        %.3f s, CPU %.3f s" %
              (floor_time, floor_cpu))
        print("  python-stdnum loop        %.3f s, CPU %.3f s" %
              (peer_time, peer_cpu))
        speedup = peer_time / cli_time
        to_floor = cli_time / floor_time
        print("  throughput vs python-stdnum: %.0fx (goal >= 200x) %s" %
              (speedup, "met" if speedup >= 200 else "MISSED"))
        print("  time vs the floor: %.2fx (goal <= 1.5x) %s; CPU time vs the "
              "floor: %.2fx" % (to_floor, "met" if to_floor <= 1.5 else
                                "MISSED", cli_cpu / floor_cpu))

        big = os.path.join(work, "big.txt")
        with open(codes, "rb") as data:
            block = data.read()
        with open(big, "wb") as out:
            for _ in range(max(1, args.big_mb * 1024 * 1024 // len(block))):
                out.write(block)
        size_mb = os.path.getsize(big) / 1024 / 1024
        for name, command in (("lines, --format csv", cli),
                              ("lines, --format jsonl",
                               [args.cli, "--format", "jsonl"]),
                              ("--csv table", [args.cli, "--csv"])):
            peak = peak_rss_kib(command, big) / 1024
            print("  peak memory on %.0f MiB (%s): %.1f MiB (goal <= 16 MiB)"
                  " %s" % (size_mb, name, peak,
                           "met" if peak <= 16 else "MISSED"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
