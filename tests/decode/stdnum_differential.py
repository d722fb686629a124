#!/usr/bin/env python3
"""The check-digit verdict of the verification against python-stdnum's
stdnum.ua.rntrc, for the cases check_digit_cases writes: one run of Python
over one generated file.

    usage: stdnum_differential.py CHECK_DIGIT_CASES
"""
import os
import subprocess
import sys
import tempfile

PREFIXES = 120000


def main():
    try:
        from stdnum.ua import rntrc
    except ImportError:
        print("python-stdnum is missing (Debian package python3-stdnum)")
        return 1 if os.environ.get("CI") == "true" else 77
    with tempfile.TemporaryFile("w+") as cases:
        subprocess.run([sys.argv[1], str(PREFIXES), "20261222"], stdout=cases,
                       check=True)
        cases.seek(0)
        lines = cases.read().splitlines()
    disagreements = []
    negative = remainder_ten = ninth_zero = 0
    weights = (-1, 5, 7, 9, 4, 6, 10, 5, 7)
    for line in lines:
        code, verdict = line.split()
        if rntrc.is_valid(code) != (verdict == "valid"):
            disagreements.append(line)
        total = sum(w * int(d) for w, d in zip(weights, code))
        negative += total < 0
        remainder_ten += total % 11 == 10
        ninth_zero += code[8] == "0"
    print(f"{len(lines)} codes, {negative} with a negative sum, "
          f"{remainder_ten} with a remainder of 10, {ninth_zero} with a "
          f"ninth digit 0; {len(disagreements)} disagreements")
    for line in disagreements[:20]:
        print("disagrees:", line)
    if len(lines) < PREFIXES * 10 or not negative or not remainder_ten:
        print("too few cases of some kind")
        return 1
    return 1 if disagreements else 0


if __name__ == "__main__":
    sys.exit(main())
