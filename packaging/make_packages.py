#!/usr/bin/env python3
"""Builds the packages a user installs, under build/package/, from the
builds that scripts/package.sh makes first:

  zelvora_VERSION_ARCH.deb      the Linux programs (debian_package.py)
  postgresql-N-zelvora_VERSION_ARCH.deb
                                the PostgreSQL extension, where the Linux
                                build has it (postgres_package.py)
  zelvora-VERSION-setup.exe     the Windows installer (NSIS)
  zelvora-VERSION-win32.zip     the Windows programs, README.txt and
                                LICENSE.txt
  zelvora-web-VERSION.zip       the static web bundle and LICENSE.txt
  SHA256SUMS                    over them all

  make_packages.py SETTINGS_JSON

SETTINGS_JSON is the file the Linux build writes (packaging/CMakeLists.txt):
the version, the release date and the addresses come from there alone.
"""

import datetime
import hashlib
import json
import os
import shutil
import subprocess
import sys
import zipfile

import debian_package
import postgres_package
import licence

HERE = os.path.dirname(os.path.abspath(__file__))


def load_settings(path):
    with open(path, encoding="utf-8") as settings:
        return json.load(settings)


def installer_name(settings):
    return "zelvora-%s-setup.exe" % settings["version"]


def windows_zip_name(settings):
    return "zelvora-%s-win32.zip" % settings["version"]


def web_zip_name(settings):
    return "zelvora-web-%s.zip" % settings["version"]


def windows_zip_folder(settings):
    return "zelvora-%s" % settings["version"]


def web_zip_folder(settings):
    return "zelvora-web-%s" % settings["version"]


def windows_programs(settings):
    """The paths of the Windows programs, in the order of the list."""
    paths = [os.path.join(settings["win32_build"], name)
             for name in settings["windows_programs"]]
    for path in paths:
        if not os.path.isfile(path):
            raise SystemExit("missing %s: build the win32 preset first" % path)
    return paths


def readme_text(settings):
    """README.txt of the zip: UTF-8 with CRLF line ends."""
    with open(os.path.join(HERE, "windows", "README.txt.in"),
              encoding="utf-8") as template:
        text = template.read()
    text = (text.replace("@VERSION@", settings["version"])
            .replace("@HOME_PAGE@", settings["home_page"]))
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


# The licence's text as the Windows packages carry it, with CRLF line ends,
# beside the programs; the web zip carries the same file.
LICENCE_FILE = "LICENSE.txt"


def _release_time(settings):
    year, month, day = map(int, settings["release_date"].split("-"))
    return (year, month, day, 0, 0, 0)


def _write_zip(path, settings, entries):
    """entries: (name in the zip, bytes); every entry dated the release day,
    so that the same files give the same archive."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in entries:
            info = zipfile.ZipInfo(name, _release_time(settings))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, data)


def _read(path):
    with open(path, "rb") as data:
        return data.read()


def build_windows_zip(settings, work, out_dir):
    folder = windows_zip_folder(settings)
    entries = [("%s/%s" % (folder, os.path.basename(path)), _read(path))
               for path in windows_programs(settings)]
    entries.append(("%s/README.txt" % folder, readme_text(settings)))
    entries.append(("%s/%s" % (folder, LICENCE_FILE), licence.crlf()))
    path = os.path.join(out_dir, windows_zip_name(settings))
    _write_zip(path, settings, entries)
    return path


def build_web_zip(settings, work, out_dir):
    bundle = settings["web_build"]
    if not os.path.isfile(os.path.join(bundle, "index.html")):
        raise SystemExit("missing %s/index.html: run make web first" % bundle)
    folder = web_zip_folder(settings)
    entries = []
    for directory, subdirectories, names in os.walk(bundle):
        subdirectories.sort()
        for name in sorted(names):
            path = os.path.join(directory, name)
            entries.append(("%s/%s" % (folder, os.path.relpath(path, bundle)),
                            _read(path)))
    entries.append(("%s/%s" % (folder, LICENCE_FILE), licence.crlf()))
    path = os.path.join(out_dir, web_zip_name(settings))
    _write_zip(path, settings, entries)
    return path


def build_installer(settings, work, out_dir):
    licence_path = os.path.join(work, LICENCE_FILE)
    with open(licence_path, "wb") as licence_file:
        licence_file.write(licence.crlf())
    files = windows_programs(settings) + [licence_path]
    include = os.path.join(work, "files.nsh")
    with open(include, "w", encoding="utf-8") as nsh:
        nsh.write("!macro InstallFiles\n")
        nsh.writelines('  File "%s"\n' % path for path in files)
        nsh.write("!macroend\n!macro RemoveFiles\n")
        nsh.writelines('  Delete "$INSTDIR\\%s"\n' % os.path.basename(path)
                       for path in files)
        nsh.write("!macroend\n")
    path = os.path.join(out_dir, installer_name(settings))
    defines = {
        "VERSION": settings["version"],
        "VERSION_QUAD": settings["version_quad"],
        "PUBLISHER": settings["publisher"],
        "HOME_PAGE": settings["home_page"],
        "ICON": os.path.join(settings["win32_build"], "generated",
                             "zelvora.ico"),
        "LICENSE": licence_path,
        "FILES": include,
        "OUTFILE": path,
    }
    subprocess.run(["makensis", "-V2", "-NOCD"] +
                   ["-D%s=%s" % item for item in defines.items()] +
                   [os.path.join(HERE, "windows", "zelvora.nsi")],
                   check=True, stdout=subprocess.DEVNULL)
    return path


def artefacts(settings):
    """The packages, in the order of SHA256SUMS: (file name, builder taking
    settings, work directory and output directory)."""
    packages = [
        (debian_package.file_name(settings), debian_package.build),
        (installer_name(settings), build_installer),
        (windows_zip_name(settings), build_windows_zip),
        (web_zip_name(settings), build_web_zip),
    ]
    if settings.get("postgres_major"):
        packages.append((postgres_package.file_name(settings),
                         postgres_package.build))
    return packages


def write_sums(paths, out_dir):
    with open(os.path.join(out_dir, "SHA256SUMS"), "w") as sums:
        for path in paths:
            digest = hashlib.sha256(_read(path)).hexdigest()
            sums.write("%s  %s\n" % (digest, os.path.basename(path)))


def main(argv):
    if len(argv) != 1:
        raise SystemExit(__doc__)
    settings = load_settings(argv[0])
    out_dir = settings["out"]
    work = os.path.join(out_dir, "work")
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(work)
    os.environ["SOURCE_DATE_EPOCH"] = str(int(datetime.datetime(
        *_release_time(settings),
        tzinfo=datetime.timezone.utc).timestamp()))
    paths = [build(settings, work, out_dir)
             for _, build in artefacts(settings)]
    write_sums(paths, out_dir)
    shutil.rmtree(work)
    for path in paths:
        print(os.path.relpath(path))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
