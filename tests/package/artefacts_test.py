#!/usr/bin/env python3
"""The packages under build/package/, read as files.

  artefacts_test.py lint SETTINGS_JSON      the .deb: lintian (pedantic,
                                            with infos), the binaries'
                                            hardening, the desktop entry,
                                            the AppStream metadata, manual
                                            pages, icons, the licence,
                                            changelog and dependencies
  artefacts_test.py archives SETTINGS_JSON  the zips hold exactly their
                                            files, README.txt, the licence,
                                            SHA256SUMS, the installer's
                                            version record and icon

Packages not built (make package) skip the test on a developer's machine
(exit code 77) and fail it when CI=true.
"""

import glob
import gzip
import hashlib
import os
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "packaging"))
sys.path.insert(0, os.path.join(HERE, "..", "win32"))

import debian_package  # noqa: E402
import licence  # noqa: E402
import make_packages  # noqa: E402
from wine_e2e import Unavailable, run_checks  # noqa: E402

LANGUAGES = (None, "uk", "ru")
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def artefact(settings, name):
    path = os.path.join(settings["out"], name)
    if not os.path.isfile(path):
        raise Unavailable("%s is missing (make package)" % path)
    return path


def problems(output):
    """The error and warning lines of a validator's report."""
    return [line for line in output.splitlines()
            if line.startswith(("E:", "W:"))]


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True,
                          timeout=600, check=False, **kwargs)


def png_size(path):
    with open(path, "rb") as png:
        head = png.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def desktop_values(path):
    """The keys of the desktop entry's [Desktop Entry] group."""
    values = {}
    with open(path, encoding="utf-8") as entry:
        for line in entry:
            key, equals, value = line.rstrip("\n").partition("=")
            if equals and not line.startswith("#"):
                values[key] = value
    return values


def manual_footer(path):
    """The date and the source (version) of a manual page's .TH line."""
    with gzip.open(path, "rt", encoding="utf-8") as page:
        for line in page:
            if line.startswith(".TH "):
                fields = re.findall(r'"[^"]*"|\S+', line)
                return [field.strip('"') for field in fields[3:5]]
    return None


def check_metainfo(settings, checks, root):
    files = glob.glob(os.path.join(root, "usr/share/metainfo/*.metainfo.xml"))
    checks.equal("metainfo files", len(files), 1)
    if not files:
        return
    result = run(["appstreamcli", "validate", "--no-net", files[0]])
    # Infos stay allowed: the only one is that the validator does not know
    # the top-level domain of the placeholder home page the ID is made from.
    checks.true("appstreamcli validate: %s" % result.stdout,
                result.returncode == 0 and not problems(result.stdout))
    component = ElementTree.parse(files[0]).getroot()
    checks.equal("licences", (component.findtext("metadata_license"),
                              component.findtext("project_license")),
                 ("FSFAP", "MIT"))
    for tag in ("summary", "description/p"):
        checks.equal("languages of %s" % tag,
                     sorted(map(str, {e.get(XML_LANG)
                                      for e in component.iterfind(tag)})),
                     sorted(map(str, LANGUAGES)))
    releases = [(r.get("version"), r.get("date"))
                for r in component.iterfind("releases/release")]
    checks.equal("releases", releases,
                 [(settings["version"], settings["release_date"])])
    images = [i.text for i in component.iterfind("screenshots/screenshot/image")]
    checks.true("a screenshot %r" % images,
                len(images) == 1 and images[0].startswith("https://"))
    for launchable in component.iterfind("launchable"):
        checks.true("launchable %s is installed" % launchable.text,
                    os.path.isfile(os.path.join(root, "usr/share/applications",
                                                launchable.text)))


def check_desktop_and_icons(settings, checks, root):
    entries = glob.glob(os.path.join(root, "usr/share/applications/*.desktop"))
    checks.equal("desktop entries", len(entries), 1)
    for entry in entries:
        result = run(["desktop-file-validate", entry])
        checks.true("desktop-file-validate: %s" % result.stdout,
                    result.returncode == 0 and not result.stdout.strip())
        # A search in Ukrainian or Russian finds the program by the names
        # people give the number.
        values = desktop_values(entry)
        for language, words in (("uk", ("ІПН", "РНОКПП", "податковий номер")),
                                ("ru", ("ИНН", "РНОКПП", "налоговый номер"))):
            for key in ("Name", "Comment", "Keywords"):
                checks.true("%s[%s] in the desktop entry" % (key, language),
                            values.get("%s[%s]" % (key, language)))
            keywords = values.get("Keywords[%s]" % language, "").split(";")
            for word in words:
                checks.true("%r among Keywords[%s]" % (word, language),
                            word in keywords)
    icons = os.path.join(root, "usr/share/icons/hicolor")
    for size in settings["icon_sizes"]:
        path = os.path.join(icons, "%dx%d" % (size, size), "apps", "zelvora.png")
        checks.equal("the %d px icon" % size,
                     png_size(path) if os.path.isfile(path) else None,
                     (size, size))
    svg = os.path.join(icons, "scalable", "apps", "zelvora.svg")
    checks.true("the scalable icon is an SVG",
                os.path.isfile(svg) and
                ElementTree.parse(svg).getroot().tag.endswith("svg"))


def check_documents(settings, checks, root):
    programs = sorted(os.listdir(os.path.join(root, "usr/bin")))
    checks.equal("the programs", programs, ["zelvora", "zelvora-cli"])
    for program in programs:
        page = os.path.join(root, "usr/share/man/man1", program + ".1.gz")
        checks.true("the manual page of %s" % program, os.path.isfile(page))
        if os.path.isfile(page):
            checks.equal("the footer of %s(1)" % program, manual_footer(page),
                         [settings["release_date"],
                          "Zelvora %s" % settings["version"]])
    doc = os.path.join(root, debian_package.DOC_DIR)
    with open(os.path.join(doc, "copyright"), encoding="utf-8") as copyright:
        text = copyright.read()
    checks.equal("machine-readable copyright", text.splitlines()[0],
                 "Format: https://www.debian.org/doc/packaging-manuals/"
                 "copyright-format/1.0/")
    checks.true("the copyright file: %s under Expat" %
                licence.copyright_holders(),
                "\nCopyright: %s\nLicense: Expat\n" %
                licence.copyright_holders() in text)
    # The licence's words, whatever the file's indentation.
    checks.equal("the copyright file holds the licence's terms",
                 " ".join(w for w in text.split("License: Expat", 1)[-1].split()
                          if w != "."),
                 " ".join(licence.terms().split()))
    with gzip.open(os.path.join(doc, "changelog.gz"), "rt") as changelog:
        checks.equal("changelog entry", changelog.readline().split(" ")[:2],
                     ["zelvora", "(%s)" % settings["version"]])


def check_control(settings, checks, deb):
    fields = {}
    for name in ("Version", "Depends"):
        fields[name] = run(["dpkg-deb", "--field", deb, name]).stdout.strip()
    checks.equal("version", fields["Version"], settings["version"])
    depends = [d.strip().split(" ")[0] for d in fields["Depends"].split(",")]
    # From dpkg-shlibdeps (the workbook libraries through zelvora-cli), and
    # the platform plugin it cannot see.
    for package in ("libc6", "libqt6widgets6", "libzip4", "libexpat1",
                    "libfreexl1", "qt6-qpa-plugins"):
        checks.true("depends on %s: %s" % (package, fields["Depends"]),
                    package in depends)


def check_hardening(checks, root):
    """hardening-check on the installed binaries. One of its checks is left
    out: control-flow protection, since Debian 12's own start files carry no
    CET property and so no binary linked on it has one (the code is built
    with -fcf-protection)."""
    for program in ("zelvora", "zelvora-cli"):
        result = run(["hardening-check", "--nocfprotection",
                      os.path.join(root, "usr/bin", program)])
        checks.true("hardening-check %s: %s" % (program, result.stdout),
                    result.returncode == 0)


def lint(settings, checks):
    deb = artefact(settings, debian_package.file_name(settings))
    result = run(["lintian", "--pedantic", "-I", "--fail-on", "error,warning",
                  deb])
    checks.true("lintian: %s" % result.stdout,
                result.returncode == 0 and not problems(result.stdout))
    checks.equal("lintian's hardening tags",
                 [line for line in result.stdout.splitlines()
                  if "hardening-" in line], [])
    check_control(settings, checks, deb)
    with tempfile.TemporaryDirectory() as root:
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
        check_hardening(checks, root)
        check_metainfo(settings, checks, root)
        check_desktop_and_icons(settings, checks, root)
        check_documents(settings, checks, root)


def check_zip(checks, path, expected):
    """expected: {name in the zip: bytes}; the zip holds those and no more."""
    with zipfile.ZipFile(path) as archive:
        names = archive.namelist()
        checks.equal("files of %s" % os.path.basename(path), sorted(names),
                     sorted(expected))
        for name in set(names) & set(expected):
            checks.true("%s in %s as built" % (name, os.path.basename(path)),
                        archive.read(name) == expected[name])


def _read(path):
    with open(path, "rb") as data:
        return data.read()


def check_windows_zip(settings, checks):
    path = artefact(settings, make_packages.windows_zip_name(settings))
    folder = make_packages.windows_zip_folder(settings)
    expected = {"%s/%s" % (folder, os.path.basename(p)): _read(p)
                for p in make_packages.windows_programs(settings)}
    with zipfile.ZipFile(path) as archive:
        readme = archive.read("%s/README.txt" % folder)
    expected["%s/README.txt" % folder] = readme
    # The licence as LICENSE has it, with CRLF line ends.
    expected["%s/LICENSE.txt" % folder] = (
        licence.text().replace("\n", "\r\n").encode("utf-8"))
    check_zip(checks, path, expected)
    text = readme.decode("utf-8")
    checks.true("README.txt has CRLF line ends only",
                text.count("\n") > 0 and
                text.count("\n") == text.count("\r\n") == text.count("\r"))
    checks.true("README.txt names the version", settings["version"] in text)


def check_web_zip(settings, checks):
    path = artefact(settings, make_packages.web_zip_name(settings))
    folder = make_packages.web_zip_folder(settings)
    bundle = settings["web_build"]
    expected = {}
    for directory, _, names in os.walk(bundle):
        for name in names:
            full = os.path.join(directory, name)
            expected["%s/%s" % (folder, os.path.relpath(full, bundle))] = (
                _read(full))
    expected["%s/LICENSE.txt" % folder] = (
        licence.text().replace("\n", "\r\n").encode("utf-8"))
    # The page, its script and module, style, manifest and service worker.
    for name in ("index.html", "zelvora.js", "zelvora.wasm", "zelvora.css",
                 "manifest.webmanifest", "sw.js"):
        checks.true("%s in the web bundle" % name,
                    "%s/%s" % (folder, name) in expected)
    check_zip(checks, path, expected)


def check_installer_record(settings, checks):
    """The installer's own version record carries the project's version, and
    its icon is the program's."""
    data = _read(artefact(settings, make_packages.installer_name(settings)))
    at = data.find(struct.pack("<I", 0xFEEF04BD))
    quad = None
    if at >= 0:
        high, low = struct.unpack_from("<II", data, at + 8)
        quad = "%d.%d.%d.%d" % (high >> 16, high & 0xFFFF, low >> 16,
                                low & 0xFFFF)
    checks.equal("installer file version", quad, settings["version_quad"])
    product = ("ProductVersion\0".encode("utf-16-le"))
    at = data.find(product)
    value = b""
    if at >= 0:
        start = at + len(product)
        start += start % 4  # the value starts on a 32-bit boundary
        value = data[start:start + 2 * len(settings["version"])]
    checks.equal("installer product version", value.decode("utf-16-le"),
                 settings["version"])
    icon = _read(os.path.join(settings["win32_build"], "generated",
                              "zelvora.ico"))
    image_size, image_offset = struct.unpack_from("<II", icon, 14)
    checks.true("the installer carries the program's icon",
                icon[image_offset:image_offset + image_size] in data)


def check_sums(settings, checks):
    names = [name for name, _ in make_packages.artefacts(settings)]
    with open(artefact(settings, "SHA256SUMS")) as sums:
        listed = dict(reversed(line.rstrip("\n").split("  ", 1))
                      for line in sums)
    checks.equal("files in SHA256SUMS", sorted(listed), sorted(names))
    for name, digest in listed.items():
        path = os.path.join(settings["out"], name)
        actual = (hashlib.sha256(_read(path)).hexdigest()
                  if os.path.isfile(path) else None)
        checks.equal("SHA-256 of %s" % name, actual, digest)


def archives(settings, checks):
    check_windows_zip(settings, checks)
    if make_packages.web_zip_name(settings) in dict(
            make_packages.artefacts(settings)):
        check_web_zip(settings, checks)
    check_installer_record(settings, checks)
    check_sums(settings, checks)


def main(argv):
    cases = {"lint": lint, "archives": archives}
    if len(argv) != 2 or argv[0] not in cases:
        raise SystemExit(__doc__)
    settings = make_packages.load_settings(argv[1])
    return run_checks(lambda checks: cases[argv[0]](settings, checks))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
