#!/usr/bin/env python3
"""The Windows installer under Wine, as a user runs it, in a fresh
throwaway prefix (the Wine tests' template, tests/win32/wine_e2e.py):

  installer_e2e.py MODE --work DIR --probe PROBE_EXE --settings SETTINGS_JSON

MODE per_user: a silent install (/S) without administrator rights; all_users:
the same with /ALLUSERS. Then: the programs and the licence, the Start-menu
shortcut with its description and the uninstall entry with its version,
publisher, icon and the size of every installed file are there (read from
the prefix's file system and registry files); the installed zelvora.exe
opens and closes with Esc (exit code 0); zelvora-cli.exe decodes the sample
code. A per-user install puts the programs' folder at the end of the user's
PATH, so that zelvora-cli runs by its name; one for all users leaves the
PATH alone. The silent uninstall leaves no file and no registry key of the
program behind, and the user's PATH as it was before.

  installer_e2e.py pages --work DIR --probe PROBE_EXE --settings SETTINGS_JSON
                  --shots DIR

MODE pages: the installer as a user clicks through it, in English,
Ukrainian and Russian, each chosen from the system's language: every page
in that language (the window's caption, the Next button and the
installer's own texts), a screenshot of each page in DIR
(LANGUAGE-NN-PAGE.png), and the finish page starting Zelvora.

A missing part skips the test with the reason on a developer's machine
(exit code 77) and fails it when CI=true.
"""

import argparse
import glob
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "packaging"))
sys.path.insert(0, os.path.join(HERE, "..", "win32"))

import make_packages  # noqa: E402
from wine_e2e import (WESTERN, Session, Setting, Unavailable,  # noqa: E402
                      run_checks, unescape)
from wine_e2e import windows_path as host_path  # noqa: E402

UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelvora"
SAMPLE_CODE, SAMPLE_BIRTH_DATE = "3190812358", "1987-05-12"

# Per mode: the installer's arguments, and where the programs, the shortcut
# and the uninstall entry go, relative to the prefix.
MODES = {
    "per_user": {
        "arguments": [],
        "directory": "drive_c/users/*/AppData/Local/Programs/Zelvora",
        "shortcut": "drive_c/users/*/AppData/Roaming/Microsoft/Windows/"
                    "Start Menu/Programs/Zelvora.lnk",
        "registry": "user.reg",
        "on_path": True,
    },
    "all_users": {
        "arguments": ["/ALLUSERS"],
        "directory": "drive_c/Program Files/Zelvora",
        "shortcut": "drive_c/ProgramData/Microsoft/Windows/Start Menu/"
                    "Programs/Zelvora.lnk",
        "registry": "system.reg",
        "on_path": False,
    },
}
UNINSTALLER = "uninstall.exe"
LICENCE = "LICENSE.txt"
# The user's PATH before the install: what the uninstall must leave.
USER_PATH = r"C:\before;C:\after"


def registry_values(path, key):
    """The values of one key in a Wine registry file, or None without the
    key. Strings are unescaped; other values stay as written."""
    header = "[%s]" % key.replace("\\", "\\\\")
    values = None
    with open(path, encoding="utf-8", errors="replace") as registry:
        for line in registry:
            line = line.rstrip("\n")
            if line.startswith("["):
                if values is not None:
                    break
                if line == header or line.startswith(header + " "):
                    values = {}
                continue
            match = re.match(r'^"((?:[^"\\]|\\.)*)"=(.*)$', line)
            if values is not None and match:
                value = match.group(2)
                if value.startswith('"') and value.endswith('"'):
                    value = re.sub(r"\\(.)", r"\1", value[1:-1])
                values[match.group(1)] = value
    return values


def registry_text(value):
    """A string value of a registry file: REG_SZ as it is, REG_EXPAND_SZ
    (str(2):"...") unescaped too; None for none."""
    if value is not None and value.startswith('str(2):"'):
        return re.sub(r"\\(.)", r"\1", value[len('str(2):"'):-1])
    return value


def user_path(prefix):
    return registry_text((registry_values(os.path.join(prefix, "user.reg"),
                                          "Environment") or {}).get("Path"))


def mentions_program(prefix):
    """The registry lines of the prefix that name the program."""
    lines = []
    for name in ("system.reg", "user.reg", "userdef.reg"):
        with open(os.path.join(prefix, name), encoding="utf-8",
                  errors="replace") as registry:
            lines += [line.strip() for line in registry
                      if "zelvora" in line.lower()]
    return lines


def removed_at_restart(prefix):
    """The paths, relative to drive C, that Windows deletes at the next
    restart (PendingFileRenameOperations entries without a new name)."""
    with open(os.path.join(prefix, "system.reg"), encoding="utf-8",
              errors="replace") as registry:
        for line in registry:
            if line.startswith('"PendingFileRenameOperations"='):
                # Pairs of \??\OLD\0 NEW\0, NEW empty for a deletion.
                entries = re.findall(r'\\\?\?\\\\(.*?)\\0\\0', line)
                return {re.sub(r"\\(.)", r"\1", e)[3:].replace("\\", "/")
                        for e in entries}
    return set()


def tree(prefix):
    """Every file and folder of the prefix's drive C."""
    root = os.path.join(prefix, "drive_c")
    paths = set()
    for directory, subdirectories, names in os.walk(root):
        for name in subdirectories + names:
            paths.add(os.path.relpath(os.path.join(directory, name), root))
    return paths


def windows_path(prefix, path):
    relative = os.path.relpath(path, os.path.join(prefix, "drive_c"))
    return "C:\\" + relative.replace("/", "\\")


class Installer:
    """Runs programs in the session's prefix and waits for the prefix to be
    idle, so that its registry files are written out."""

    def __init__(self, session, setting):
        self.session = session
        self.setting = setting
        self.prefix = session.env["WINEPREFIX"]

    def run(self, *command, timeout=120):
        """Runs a Windows program; returns its exit code and output (the
        output through a file: a pipe would stay open in Wine's own
        processes)."""
        log = os.path.join(self.session.directory, "run.out")
        with open(log, "wb") as out:
            try:
                code = subprocess.run([self.setting.wine, *command],
                                      env=self.session.env, stdout=out,
                                      stderr=subprocess.DEVNULL,
                                      timeout=timeout, check=False).returncode
            except subprocess.TimeoutExpired:
                code = None
        with open(log, encoding="utf-8", errors="replace") as result:
            return code, result.read()

    def wait_idle(self):
        subprocess.run([self.setting.wineserver, "-w"], env=self.session.env,
                       timeout=120, check=False)

    def only(self, pattern):
        found = glob.glob(os.path.join(self.prefix, pattern))
        return found[0] if len(found) == 1 else None


def check_installed(checks, installer, mode, settings):
    directory = installer.only(mode["directory"])
    checks.true("the programs' folder %s" % mode["directory"], directory)
    if directory:
        checks.equal("installed files", sorted(os.listdir(directory)),
                     sorted(settings["windows_programs"] +
                            [LICENCE, UNINSTALLER]))
    shortcut = installer.only(mode["shortcut"])
    checks.true("the Start-menu shortcut %s" % mode["shortcut"], shortcut)
    if shortcut:
        with open(shortcut, "rb") as link:
            target = link.read()
        checks.true("the shortcut starts zelvora.exe",
                    b"zelvora.exe" in target or
                    "zelvora.exe".encode("utf-16-le") in target)
        # LinkFlags' HasName: the shortcut carries a description.
        checks.true("the shortcut has a description",
                    len(target) > 0x18 and target[0x14] & 0x04)
    values = registry_values(os.path.join(installer.prefix, mode["registry"]),
                             UNINSTALL_KEY) or {}
    for name, expected in (("DisplayName", "Zelvora"),
                           ("DisplayVersion", settings["version"]),
                           ("Publisher", settings["publisher"])):
        checks.equal("uninstall entry: %s" % name, values.get(name), expected)
    if directory:
        exe = windows_path(installer.prefix,
                           os.path.join(directory, "zelvora.exe"))
        uninstaller = windows_path(installer.prefix,
                                   os.path.join(directory, UNINSTALLER))
        checks.equal("uninstall entry: DisplayIcon", values.get("DisplayIcon"),
                     exe + ",0")
        checks.equal("uninstall entry: UninstallString",
                     values.get("UninstallString"), '"%s"' % uninstaller)
        installed = sum(os.path.getsize(os.path.join(directory, name))
                        for name in os.listdir(directory))
        size = values.get("EstimatedSize", "")
        checks.true("uninstall entry: EstimatedSize %r is the %d bytes "
                    "installed, in KiB" % (size, installed),
                    size.startswith("dword:") and
                    int(size[len("dword:"):], 16) in
                    (installed // 1024, (installed + 1023) // 1024))
    return directory


def check_programs_run(checks, installer, directory, version):
    exe = windows_path(installer.prefix, os.path.join(directory, "zelvora.exe"))
    out = installer.session.probe("launch", exe, "key", "esc", "wait-exit",
                                  10000)
    checks.equal("the installed zelvora.exe closes with Esc: exit code",
                 out.get("exit"), "0")
    cli = os.path.join(directory, "zelvora-cli.exe")
    code, output = installer.run(cli, "--format", "csv", SAMPLE_CODE)
    checks.true("zelvora-cli.exe decodes the sample code: %r" % output,
                code == 0 and SAMPLE_BIRTH_DATE in output)
    code, output = installer.run(cli, "--version")
    checks.true("zelvora-cli.exe --version names the package's version: %r"
                % output, code == 0 and version in output.split())


def check_user_path(checks, installer, mode, directory):
    """The folder at the end of the user's PATH for a per-user install, and
    zelvora-cli found by its name in a new process; the PATH untouched for
    all users."""
    folder = windows_path(installer.prefix, directory)
    expected = USER_PATH + ";" + folder if mode["on_path"] else USER_PATH
    checks.equal("the user's PATH after the install",
                 user_path(installer.prefix), expected)
    if mode["on_path"]:
        code, output = installer.run("cmd", "/c", "zelvora-cli", "--version")
        checks.true("zelvora-cli runs by its name from the PATH: %r" % output,
                    code == 0 and "zelvora-cli" in output)


def uninstall(checks, installer, directory):
    """The uninstaller runs from a copy of itself in the temporary folder and
    returns at once: wait (bounded) until the folder is gone. That copy
    cannot delete itself while it runs; it leaves itself to be deleted at
    the next restart, as every NSIS uninstaller does."""
    code, _ = installer.run(os.path.join(directory, UNINSTALLER), "/S")
    checks.equal("silent uninstall: exit code", code, 0)
    deadline = time.monotonic() + 60
    while os.path.exists(directory) and time.monotonic() < deadline:
        time.sleep(0.1)
    installer.wait_idle()


def run_mode(name, setting, settings, checks):
    mode = MODES[name]
    setup = os.path.join(settings["out"], make_packages.installer_name(settings))
    if not os.path.isfile(setup):
        raise Unavailable("%s is missing (make package)" % setup)
    with Session(setting, WESTERN) as session:
        # No menu entries on the host for the shortcuts made in the prefix.
        session.env["WINEDLLOVERRIDES"] += ";winemenubuilder.exe=d"
        installer = Installer(session, setting)
        installer.run("reg", "add", r"HKCU\Environment", "/v", "Path", "/t",
                      "REG_EXPAND_SZ", "/d", USER_PATH, "/f")
        installer.wait_idle()
        checks.equal("the user's PATH before the install",
                     user_path(installer.prefix), USER_PATH)
        before = tree(installer.prefix)
        code, _ = installer.run(setup, "/S", *mode["arguments"])
        checks.equal("silent install: exit code", code, 0)
        installer.wait_idle()
        directory = check_installed(checks, installer, mode, settings)
        if not directory:
            return
        check_programs_run(checks, installer, directory, settings["version"])
        check_user_path(checks, installer, mode, directory)
        uninstall(checks, installer, directory)
        checks.equal("the user's PATH after the uninstall",
                     user_path(installer.prefix), USER_PATH)
        left = tree(installer.prefix) - before
        temporary = removed_at_restart(installer.prefix)
        checks.equal("files left after the uninstall, but for the "
                     "uninstaller's own copy deleted at restart",
                     sorted(left - temporary), [])
        checks.true("the uninstaller's copy %r is in the Temp folder" %
                    sorted(temporary),
                    all(re.match(r"users/[^/]+/Temp/", p) for p in temporary))
        checks.equal("registry lines naming the program after the uninstall",
                     mentions_program(installer.prefix), [])


# Per language of the system: the installer's caption and buttons (from
# NSIS's language files) and the installer's own texts on the licence page
# and on the finish page. (The components page's items are in a tree view,
# whose texts the probe cannot read from outside: its screenshot shows them.)
LANGUAGES = {
    "en": {"lang": "en_US.UTF-8", "caption": "Zelvora Setup",
           "next": "&Next >", "install": "&Install", "finish": "&Finish",
           "notice": "Zelvora is free software under the MIT licence",
           "run": "Start Zelvora"},
    "uk": {"lang": "uk_UA.UTF-8", "caption": "Zelvora Встановлення",
           "next": "&Далі >", "install": "&Встановити", "finish": "&Кінець",
           "notice": "Zelvora — вільна програма за ліцензією MIT",
           "run": "Запустити Zelvora"},
    "ru": {"lang": "ru_RU.UTF-8", "caption": "Установка Zelvora",
           "next": "&Далее >", "install": "&Установить", "finish": "&Готово",
           "notice": "Zelvora — свободная программа по лицензии MIT",
           "run": "Запустить Zelvora"},
}
# The header title above each inner page, and the main button.
HEADER_TITLE, MAIN_BUTTON = "1037", "1"


def texts(out):
    """The texts of the window's controls, as the probe's children step
    printed them."""
    return [unescape(out.get("dialog.child%d.text" % i, ""))
            for i in range(int(out.get("dialog.children", "0")))]


def screenshot(session, path):
    subprocess.run(["import", "-display", session.env["DISPLAY"], "-window",
                    "root", path], check=True, timeout=60)


def click_through(name, language, setting, settings, shots, checks):
    setup = os.path.join(settings["out"], make_packages.installer_name(settings))
    if not os.path.isfile(setup):
        raise Unavailable("%s is missing (make package)" % setup)
    with Session(setting, language["lang"]) as session:
        session.env["WINEDLLOVERRIDES"] += ";winemenubuilder.exe=d"
        caption = language["caption"]
        out = session.probe("launch-titled", host_path(setup), caption,
                            "children", "text", HEADER_TITLE, "text",
                            MAIN_BUTTON)
        checks.equal("%s: the window's caption" % name,
                     out.get("launched"), "1")
        # Licence, components, folder: each reached with Next (Install on the
        # folder page), each checked and shot; then the finish page.
        pages = (("licence", "next", "notice"), ("components", "next", None),
                 ("folder", "install", None), ("finish", "finish", "run"))
        for number, (page, button, own_text) in enumerate(pages, 1):
            checks.equal("%s, %s page: the main button" % (name, page),
                         unescape(out.get("text.%s" % MAIN_BUTTON, "")),
                         language[button])
            if own_text:
                checks.true("%s, %s page: %r among %r" %
                            (name, page, language[own_text], texts(out)),
                            any(text.startswith(language[own_text])
                                for text in texts(out)))
            screenshot(session, os.path.join(
                shots, "%s-%d-%s.png" % (name, number, page)))
            if page == "finish":
                break
            header = unescape(out.get("text.%s" % HEADER_TITLE, ""))
            if pages[number][0] == "finish":
                # Past the installation, the main button becomes Finish.
                wait = ("wait-text", MAIN_BUTTON, language["finish"])
            else:
                wait = ("wait-change", HEADER_TITLE, header)
            out = session.probe("attach", caption, "text", HEADER_TITLE,
                                "click", MAIN_BUTTON, *wait, "children",
                                "text", HEADER_TITLE, "text", MAIN_BUTTON,
                                timeout=150)
        # Finish with "Start Zelvora" ticked, as it is by default.
        out = session.probe("attach", caption, "click", MAIN_BUTTON,
                            "attach", "Zelvora", "key", "esc")
        checks.equal("%s: the finish page starts Zelvora" % name,
                     out.all("attached"), ["1", "1"])


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("mode", choices=sorted(MODES) + ["pages"])
    parser.add_argument("--work", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--settings", required=True)
    parser.add_argument("--shots", help="where the pages mode puts its PNGs")
    args = parser.parse_args(argv)
    setting = Setting(args)
    settings = make_packages.load_settings(args.settings)

    def run(checks):
        setting.require_tools()
        if args.mode == "pages":
            os.makedirs(args.shots, exist_ok=True)
            for name, language in LANGUAGES.items():
                click_through(name, language, setting, settings, args.shots,
                              checks)
        else:
            run_mode(args.mode, setting, settings, checks)
    return run_checks(run)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
