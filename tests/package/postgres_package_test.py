#!/usr/bin/env python3
"""The PostgreSQL extension's Debian package under build/package/, read as
a file: lintian, its files exactly where the server looks for them, and
its dependency on that server.

  postgres_package_test.py SETTINGS_JSON PG_CONFIG

A package not built (make package) skips the test on a developer's machine
(exit code 77) and fails it when CI=true.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "packaging"))
sys.path.insert(0, os.path.join(HERE, "..", "win32"))

import make_packages  # noqa: E402
import postgres_package  # noqa: E402
from wine_e2e import Unavailable, run_checks  # noqa: E402


def run(command):
    return subprocess.run(command, capture_output=True, text=True,
                          timeout=600, check=False)


def check(settings, pg_config, checks):
    deb = os.path.join(settings["out"], postgres_package.file_name(settings))
    if not os.path.isfile(deb):
        raise Unavailable("%s is missing (make package)" % deb)
    result = run(["lintian", "--fail-on", "error,warning", deb])
    found = [line for line in result.stdout.splitlines()
             if line.startswith(("E:", "W:"))]
    checks.true("lintian: %s" % result.stdout,
                result.returncode == 0 and not found)

    def pg(option):
        return run([pg_config, option]).stdout.strip()
    extension = pg("--sharedir") + "/extension/"
    version = "%s.%s" % tuple(settings["version"].split(".")[:2])
    doc = "/usr/share/doc/%s/" % postgres_package.package_name(settings)
    tar = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb],
                         capture_output=True, check=True).stdout
    names = subprocess.run(["tar", "-t"], input=tar, capture_output=True,
                           check=True).stdout.decode().split()
    files = sorted(name[1:] for name in names if not name.endswith("/"))
    checks.equal("the package's files", files, sorted([
        pg("--pkglibdir") + "/zelvora.so",
        extension + "zelvora.control",
        extension + "zelvora--%s.sql" % version,
        doc + "copyright", doc + "changelog.gz"]))
    depends = [d.strip().split(" ")[0] for d in
               run(["dpkg-deb", "--field", deb, "Depends"]).stdout.split(",")]
    for package in ("postgresql-%s" % settings["postgres_major"], "libc6",
                    "libstdc++6"):
        checks.true("depends on %s: %s" % (package, depends),
                    package in depends)
    listed = [name for name, _ in make_packages.artefacts(settings)]
    checks.true("make_packages lists the package",
                os.path.basename(deb) in listed)


def main(argv):
    if len(argv) != 2:
        raise SystemExit(__doc__)
    settings = make_packages.load_settings(argv[0])
    return run_checks(lambda checks: check(settings, argv[1], checks))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
