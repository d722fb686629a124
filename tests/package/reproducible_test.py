#!/usr/bin/env python3
"""Two builds of the same commit give the same packages, byte for byte.

  reproducible_test.py SETTINGS_JSON

Builds the Windows programs again from scratch in a build tree of its own
(the win32 preset, elsewhere), packages everything again into a directory
of its own, and compares that SHA256SUMS with the one of build/package/:
every artefact (the Debian package, setup.exe and both zips) must have the
same digest. The Linux and web builds are the ones already made; what they
feed in goes through the same packaging steps again.

Packages not built (make package) skip the test on a developer's machine
(exit code 77) and fail it when CI=true.
"""

import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "packaging"))
sys.path.insert(0, os.path.join(HERE, "..", "win32"))

import make_packages  # noqa: E402
from wine_e2e import Unavailable, run_checks  # noqa: E402

# The machine is shared with the other tests.
JOBS = "4"


def sums(path):
    with open(path) as listed:
        return dict(reversed(line.rstrip("\n").split("  ", 1))
                    for line in listed)


def rebuild(settings, checks):
    first = os.path.join(settings["out"], "SHA256SUMS")
    if not os.path.isfile(first):
        raise Unavailable("%s is missing (make package)" % first)
    with tempfile.TemporaryDirectory(prefix="zelvora-again-") as work:
        win32 = os.path.join(work, "win32")
        for command in (["cmake", "--preset", "win32", "-B", win32],
                        ["cmake", "--build", win32, "-j", JOBS]):
            subprocess.run(command, cwd=settings["source_dir"], check=True,
                           stdout=subprocess.DEVNULL, timeout=900)
        again = dict(settings, win32_build=win32,
                     out=os.path.join(work, "package"))
        again_path = os.path.join(work, "settings.json")
        with open(again_path, "w", encoding="utf-8") as out:
            json.dump(again, out)
        subprocess.run([sys.executable,
                        os.path.join(settings["source_dir"], "packaging",
                                     "make_packages.py"), again_path],
                       check=True, stdout=subprocess.DEVNULL, timeout=900)
        second = sums(os.path.join(again["out"], "SHA256SUMS"))
    listed = sums(first)
    checks.equal("artefacts of the second build", sorted(second),
                 sorted(listed))
    for name, digest in sorted(listed.items()):
        checks.equal("SHA-256 of %s in the second build" % name,
                     second.get(name), digest)


def main(argv):
    if len(argv) != 1:
        raise SystemExit(__doc__)
    settings = make_packages.load_settings(argv[0])
    return run_checks(lambda checks: rebuild(settings, checks))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
