#!/usr/bin/env python3
"""End-to-end tests of the real zelvora.exe under Wine on a headless X server.

  wine_e2e.py list                       the names of the cases
  wine_e2e.py setup --work DIR ...       boot the template prefix once
  wine_e2e.py run CASE --work DIR ...    one case
  wine_e2e.py cleanup --work DIR         remove the template prefix

Every case runs in a fresh throwaway copy of the template prefix, on an X
server of its own, and ends every process it started (wineserver -k, the X
server). The program is driven from outside by probe.exe, which sends real
keyboard and mouse input and reads the windows back.

A missing part (wine, Xvfb, a locale, the executables) skips a case with the
reason on a developer's machine (exit code 77) and fails it when CI=true.
"""

import argparse
import datetime
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile

SKIP = 77
TEMPLATE = "template"
READY = "ready"
PROBE = r"C:\probe\probe.exe"
URL_FILE = r"C:\urls.txt"
SCREEN = (1024, 768)

# Control identifiers of the dialog, and the places of the labels and the
# credits panel among its children (they share identifier 60).
IDC_GO, IDCANCEL, IDC_CODE, IDC_BIRTHDATE, IDC_SEX = 25, 2, 325, 324, 323
LABELS = ("@2", "@4", "@6")
CREDITS = "@8"

FAILURE_TEXT = ("Приозошла ошибка. Убедитесь, что код введён и состоит из "
                "десяти цифр.")
FAILURE_CAPTION = "Application Error"
MALE, FEMALE = "Мужской", "Женский"

WESTERN = "en_US.UTF-8"  # ANSI code page 1252
CYRILLIC = "ru_RU.UTF-8"  # ANSI code page 1251

# Window styles checked on the dialog as it runs.
WS_POPUP, WS_CAPTION, WS_SYSMENU = 0x80000000, 0x00C00000, 0x00080000
WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX = 0x00040000, 0x00020000, 0x10000


class Unavailable(Exception):
    """A part the tests need is missing."""


# ------------------------------------------------------------------ output --

class Output:
    """The probe's "key=value" lines, in order."""

    def __init__(self, text):
        self.pairs = []
        for line in text.splitlines():
            key, sep, value = line.partition("=")
            if sep:
                self.pairs.append((key, value))

    def all(self, key):
        return [v for k, v in self.pairs if k == key]

    def get(self, key, default=None):
        values = self.all(key)
        return values[-1] if values else default

    def text(self):
        return "\n".join("%s=%s" % pair for pair in self.pairs)


def unescape(value):
    """Undoes the probe's escapes of control characters."""
    out, i = [], 0
    while i < len(value):
        if value.startswith("\\x", i):
            out.append(chr(int(value[i + 2:i + 4], 16)))
            i += 4
        elif value.startswith("\\\\", i):
            out.append("\\")
            i += 2
        else:
            out.append(value[i])
            i += 1
    return "".join(out)


def escape_argument(text):
    """Non-ASCII characters as the probe's {U+XXXX}, one per UTF-16 unit."""
    data = text.encode("utf-16-le")
    out = []
    for i in range(0, len(data), 2):
        code = data[i] | data[i + 1] << 8
        out.append(chr(code) if 0x20 <= code < 0x7F else "{U+%04X}" % code)
    return "".join(out)


class Checks:
    """Collects every failed expectation of a case, so one run shows all."""

    def __init__(self):
        self.failures = []

    def equal(self, what, actual, expected):
        if actual != expected:
            self.failures.append("%s: got %r, expected %r" %
                                 (what, actual, expected))

    def true(self, what, condition):
        if not condition:
            self.failures.append(what)


def run_checks(case):
    """Runs case(checks) and gives the exit code: 0 when every expectation
    held, 1 with each failure printed; for a missing part, SKIP with the
    reason, or 1 when CI=true."""
    checks = Checks()
    try:
        case(checks)
    except Unavailable as missing:
        if os.environ.get("CI") == "true":
            print("FAILED (CI): %s" % missing)
            return 1
        print("SKIPPED: %s" % missing)
        return SKIP
    for failure in checks.failures:
        print("FAILED:", failure)
    return 1 if checks.failures else 0


# ------------------------------------------------------------- the oracle --

def birth_date(code):
    """The day that characters 1 to 5 count from 31 December 1899."""
    return (datetime.date(1899, 12, 31) +
            datetime.timedelta(days=int(code[:5])))


def sex(code):
    return MALE if int(code[8]) % 2 else FEMALE


def western_short_date(day):  # M/d/yyyy
    return "%d/%d/%04d" % (day.month, day.day, day.year)


def cyrillic_short_date(day):  # dd.MM.yyyy
    return "%02d.%02d.%04d" % (day.day, day.month, day.year)


# ------------------------------------------------------------ environment --

class Setting:
    """Paths and switches from the command line."""

    def __init__(self, args):
        self.work = os.path.abspath(args.work)
        self.probe = getattr(args, "probe", None)
        self.exe = getattr(args, "exe", None)
        self.hooks_exe = getattr(args, "hooks_exe", None)
        self.credits = (getattr(args, "credits_line", None),
                        getattr(args, "home_page", None),
                        getattr(args, "mail", None))
        self.wine = shutil.which("wine")
        self.wineserver = shutil.which("wineserver")
        self.xvfb = shutil.which("Xvfb")

    def template(self):
        return os.path.join(self.work, TEMPLATE)

    def require_tools(self):
        for name, path in (("wine", self.wine), ("wineserver",
                                                 self.wineserver),
                           ("Xvfb", self.xvfb)):
            if path is None:
                raise Unavailable("%s is not installed (scripts/setup.sh)" %
                                  name)

    def require_file(self, path, what):
        if not path or not os.path.isfile(path):
            raise Unavailable("%s is missing: %s (build it first: %s)" %
                              (what, path, "cmake --build --preset win32"
                               " / win32-testhooks"))


def locale_available(name):
    try:
        listed = subprocess.run(["locale", "-a"], capture_output=True,
                                text=True, timeout=30).stdout
    except (OSError, subprocess.TimeoutExpired):
        return False
    wanted = name.lower().replace("utf-8", "utf8")
    return wanted in (line.strip().lower() for line in listed.splitlines())


def wine_env(prefix, lang, display=None):
    env = dict(os.environ)
    env.update(WINEPREFIX=prefix, WINEARCH="win32", WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=", LANG=lang, LC_ALL=lang)
    if display is None:
        env.pop("DISPLAY", None)
    else:
        env["DISPLAY"] = display
    return env


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def registry_file(path):
    """Prefix settings: no crash dialog, a virtual desktop of the screen's
    size (so that Wine draws and activates the windows itself, as Windows
    would), and the stand-in browser as the handler of web addresses."""
    command = '"%s" record-url "%s" "%%1"' % (PROBE, URL_FILE)
    reg_command = command.replace("\\", "\\\\").replace('"', '\\"')
    lines = [
        "REGEDIT4", "",
        r"[HKEY_CURRENT_USER\Software\Wine\WineDbg]",
        '"ShowCrashDialog"=dword:00000000', "",
        r"[HKEY_CURRENT_USER\Software\Wine\Explorer]",
        '"Desktop"="Default"', "",
        r"[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]",
        '"Default"="%dx%d"' % SCREEN, "",
    ]
    for scheme in ("http", "https"):
        lines += [r"[-HKEY_CLASSES_ROOT\%s\shell\open\ddeexec]" % scheme, "",
                  r"[HKEY_CLASSES_ROOT\%s\shell\open\command]" % scheme,
                  '@="%s"' % reg_command, ""]
    with open(path, "w", encoding="ascii", newline="\r\n") as out:
        out.write("\n".join(lines) + "\n")


def setup(setting):
    """Boots the template prefix once, then waits for its wineserver to end:
    the cases copy it while nothing runs in it."""
    setting.require_tools()
    setting.require_file(setting.probe, "the probe (probe.exe)")
    template = setting.template()
    shutil.rmtree(setting.work, ignore_errors=True)
    os.makedirs(setting.work)
    env = wine_env(template, WESTERN if locale_available(WESTERN) else
                   "C.UTF-8")
    try:
        subprocess.run([setting.wine, "wineboot", "-i"], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=200, check=True)
        os.makedirs(os.path.join(template, "drive_c", "probe"))
        shutil.copy(setting.probe, os.path.join(template, "drive_c", "probe",
                                                "probe.exe"))
        reg = os.path.join(setting.work, "settings.reg")
        registry_file(reg)
        subprocess.run([setting.wine, "regedit", "/S", windows_path(reg)],
                       env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60, check=True)
        subprocess.run([setting.wineserver, "-w"], env=env, timeout=60,
                       check=True)
    finally:
        subprocess.run([setting.wineserver, "-k"], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=60, check=False)
    open(os.path.join(setting.work, READY), "w").close()
    print("template prefix ready:", template)


class Session:
    """One fresh prefix and one X server for one run of the program."""

    def __init__(self, setting, lang):
        self.setting = setting
        self.lang = lang
        self.directory = None
        self.xvfb = None
        self.env = None

    def __enter__(self):
        if not os.path.isfile(os.path.join(self.setting.work, READY)):
            raise Unavailable("the template prefix was not booted (the ctest "
                              "fixture win32_wine_setup does it)")
        if not locale_available(self.lang):
            raise Unavailable("the locale %s is not generated "
                              "(scripts/setup.sh)" % self.lang)
        self.directory = tempfile.mkdtemp(prefix="zelvora-wine-")
        prefix = os.path.join(self.directory, "prefix")
        subprocess.run(["cp", "-a", self.setting.template(), prefix],
                       check=True, timeout=120)
        self.env = wine_env(prefix, self.lang, self._start_x_server())
        return self

    def _start_x_server(self):
        read_end, write_end = os.pipe()
        try:
            self.xvfb = subprocess.Popen(
                [self.setting.xvfb, "-displayfd", str(write_end), "-screen",
                 "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL)
            os.close(write_end)
            number = b""
            while not number.endswith(b"\n"):
                ready, _, _ = select.select([read_end], [], [], 30)
                chunk = os.read(read_end, 16) if ready else b""
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        finally:
            os.close(read_end)
        return ":" + number.decode().strip()

    def probe(self, *steps, timeout=150):
        """Runs probe.exe with the steps; returns its Output. The output goes
        to a file: a pipe would stay open in Wine's own processes."""
        log = os.path.join(self.directory, "probe.out")
        with open(log, "wb") as out:
            try:
                subprocess.run([self.setting.wine, PROBE, *map(str, steps)],
                               env=self.env, stdout=out,
                               stderr=subprocess.DEVNULL, timeout=timeout,
                               check=False)
            except subprocess.TimeoutExpired:
                pass
        with open(log, encoding="utf-8", errors="replace") as result:
            output = Output(result.read())
        print("--- probe:", " ".join(map(str, steps)))
        print(output.text())
        return output

    def __exit__(self, *exc):
        if self.env is not None:
            subprocess.run([self.setting.wineserver, "-k"], env=self.env,
                           stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=60, check=False)
        if self.xvfb is not None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait(timeout=10)
        if self.directory is not None:
            shutil.rmtree(self.directory, ignore_errors=True)
        return False


# ------------------------------------------------------------------ cases --

CASES = {}


def case(function):
    CASES[function.__name__] = function
    return function


def launch(setting, hooks=False):
    exe = setting.hooks_exe if hooks else setting.exe
    setting.require_file(exe, "the Windows program")
    return ("launch", windows_path(exe))


def check_failure_box(checks, out):
    """The one failure report, with the dialog still up behind it."""
    checks.equal("message box", out.get("box"), "1")
    checks.equal("box caption", out.get("box.caption"), FAILURE_CAPTION)
    buttons = [i for i in range(int(out.get("box.children", "0")))
               if out.get("box.child%d.class" % i) == "Button"]
    # The system names the button in its own language ("OK", "ОК").
    checks.equal("buttons of the box",
                 [out.get("box.child%d.id" % i) for i in buttons], ["1"])
    texts = [out.get("box.child%d.text" % i)
             for i in range(int(out.get("box.children", "0")))
             if out.get("box.child%d.class" % i) == "Static"]
    checks.true("box text %r is not the failure text" % texts,
                FAILURE_TEXT in texts)
    checks.equal("box icon", out.get("box.icon"), "error")
    checks.equal("dialog enabled behind the box", out.get("dialog.enabled"),
                 "0")
    checks.equal("dialog visible behind the box", out.get("dialog.visible"),
                 "1")


@case
def initial_state(setting, checks):
    """Centred on the screen, the sample code in the field and the focus
    there, empty outputs, the template's texts, no system menu or sizing."""
    with Session(setting, WESTERN) as session:
        out = session.probe(*launch(setting), "window", "children", "focus",
                            "text", IDC_CODE)
    left, top, right, bottom = map(int, out.get("dialog.rect").split(","))
    width, height = right - left, bottom - top
    screen_width, screen_height = map(int, out.get("screen").split(","))
    checks.equal("screen", (screen_width, screen_height), SCREEN)
    checks.equal("top-left corner", (left, top),
                 (int((screen_width - width) / 2),
                  int((screen_height - height) / 2)))
    checks.equal("caption", out.get("dialog.caption"), "Zelvora")
    style = int(out.get("dialog.style"), 16)
    checks.true("caption style", style & WS_CAPTION == WS_CAPTION)
    for name, bit in (("WS_POPUP", WS_POPUP), ("WS_SYSMENU", WS_SYSMENU),
                      ("WS_THICKFRAME", WS_THICKFRAME),
                      ("WS_MINIMIZEBOX", WS_MINIMIZEBOX),
                      ("WS_MAXIMIZEBOX", WS_MAXIMIZEBOX)):
        checks.true("dialog has %s" % name, not style & bit)
    code = out.get("text.%d" % IDC_CODE)
    checks.true("sample code %r is ten digits" % code,
                len(code) == 10 and code.isdigit())
    checks.equal("focus", out.get("focus"), str(IDC_CODE))
    children = [(out.get("dialog.child%d.id" % i),
                 out.get("dialog.child%d.class" % i),
                 unescape(out.get("dialog.child%d.text" % i)))
                for i in range(int(out.get("dialog.children", "0")))]
    line, home_page, mail = setting.credits
    checks.equal("controls", children, [
        ("25", "Button", "Go"), ("2", "Button", "X"),
        ("60", "Static", "Идентификационный код:"), ("325", "Edit", code),
        ("60", "Static", "Дата рождения:"), ("324", "Edit", ""),
        ("60", "Static", "Пол:"), ("323", "Edit", ""),
        ("60", "Static", "\n\n%s\n%s\n%s" % (line, home_page, mail)),
    ])


@case
def keyboard(setting, checks):
    """Tab and Shift+Tab through Go, X, the code, the birth date and the
    sex; the arrow keys between the two buttons.

    Only the arrows that stay inside the pair are pressed: past the end of
    the pair Wine's dialog manager (unlike Windows, which skips static
    controls there) moves the focus on to the credits panel."""
    code, date, sex_field, go, x = (str(IDC_CODE), str(IDC_BIRTHDATE),
                                    str(IDC_SEX), str(IDC_GO), str(IDCANCEL))
    presses = ([("tab", f) for f in (date, sex_field, go, x, code)] +
               [("shift+tab", f) for f in (x, go, sex_field, date, code)] +
               [("shift+tab", x), ("shift+tab", go)] +
               [(key, f) for key, f in (("right", x), ("left", go),
                                        ("down", x), ("up", go))])
    steps = []
    for key, expected in presses:
        steps += ["key", key, "wait-focus", expected]
    with Session(setting, WESTERN) as session:
        out = session.probe(*launch(setting), "focus", *steps)
    focus = out.all("focus")
    checks.equal("focus at start", focus[:1], [code])
    checks.equal("Tab order", focus[1:6], [f for _, f in presses[:5]])
    checks.equal("Shift+Tab order", focus[6:11], [f for _, f in presses[5:10]])
    checks.equal("arrows between the buttons", focus[13:],
                 [f for _, f in presses[12:]])


@case
def go_results(setting, checks):
    """Enter in the field runs "Go"; the date in the locale's short-date
    layout and the sex; each "Go" overwrites both fields; the tenth
    character plays no part; Space on the focused button runs it too."""
    female, male = "2345678921", "3190812358"
    female_again = female[:9] + "5"
    with Session(setting, WESTERN) as session:
        out = session.probe(
            *launch(setting), "text", IDC_CODE, "key", "enter",
            "wait-change", IDC_BIRTHDATE, "", "wait-change", IDC_SEX, "",
            "set-text", IDC_CODE, female, "click", IDC_GO,
            "wait-text", IDC_SEX, escape_argument(FEMALE),
            "text", IDC_BIRTHDATE,
            "set-text", IDC_CODE, male, "click", IDC_GO,
            "wait-text", IDC_SEX, escape_argument(MALE),
            "text", IDC_BIRTHDATE,
            "set-text", IDC_CODE, female_again, "wait-focus", IDC_GO,
            "key", "space", "wait-text", IDC_SEX, escape_argument(FEMALE),
            "text", IDC_BIRTHDATE)
    sample = out.get("text.%d" % IDC_CODE)
    results = list(zip(out.all("text.%d" % IDC_BIRTHDATE),
                       out.all("text.%d" % IDC_SEX)))
    expected = [(western_short_date(birth_date(code)), sex(code))
                for code in (sample, female, male, female)]
    checks.equal("results of the sample, a female, a male code, and the "
                 "female one with another tenth digit by Space on Go",
                 results, expected)


CLOSINGS = {
    "close_by_esc": ["key", "esc"],
    "close_by_enter_on_x": ["key", "shift+tab", "wait-focus", IDCANCEL,
                            "key", "enter"],
    "close_by_click_on_x": ["click", IDCANCEL],
    "close_by_alt_f4": ["key", "alt+f4"],
}


def make_closing(name, steps):
    def closing(setting, checks):
        with Session(setting, WESTERN) as session:
            out = session.probe(*launch(setting), *steps, "wait-exit", 10000)
        checks.equal("exit code", out.get("exit"), "0")
    closing.__name__ = name
    closing.__doc__ = "The dialog closes and the program ends with 0."
    return closing


for _name, _steps in CLOSINGS.items():
    case(make_closing(_name, _steps))


# Codes that end in the failure report: (name, steps that put the code in
# and press "Go", the date-of-birth text expected behind the box or None for
# an unchanged empty field).
FAILURES = {
    "failure_not_a_number": (["set-text", IDC_CODE, "12a4567890",
                              "click", IDC_GO], ""),
    "failure_empty_code": (["set-text", IDC_CODE, "", "key", "enter"], ""),
    "failure_eight_characters": (["set-text", IDC_CODE, "12345678",
                                  "key", "enter"], "12345678"),
}


def make_failure(name, steps, date_code, lang=WESTERN):
    def failure(setting, checks):
        with Session(setting, lang) as session:
            out = session.probe(*launch(setting), *steps, "wait-box",
                                "text", IDC_BIRTHDATE, "text", IDC_SEX,
                                "close-box", "wait-exit", 10000)
        check_failure_box(checks, out)
        expected_date = (western_short_date(birth_date(date_code))
                         if date_code else "")
        checks.equal("date of birth behind the box",
                     out.get("text.%d" % IDC_BIRTHDATE), expected_date)
        checks.equal("sex behind the box", out.get("text.%d" % IDC_SEX), "")
        checks.equal("exit code after OK", out.get("exit"), "1")
    failure.__name__ = name
    failure.__doc__ = ("One failure report while the dialog stays open, "
                       "then exit code 1.")
    return failure


for _name, (_steps, _date) in FAILURES.items():
    case(make_failure(_name, _steps, _date))


@case
def credits_panel(setting, checks):
    """A click on a label does nothing; a click on the credits panel opens
    the home page once, a double click twice."""
    home_page = setting.credits[1]
    with Session(setting, WESTERN) as session:
        out = session.probe(*launch(setting),
                            *sum((["click", label] for label in LABELS), []),
                            "wait-urls", URL_FILE, 0,
                            "click", CREDITS, "wait-urls", URL_FILE, 1,
                            "double-click", CREDITS, "wait-urls", URL_FILE, 3,
                            "window")
    checks.equal("addresses opened by clicks on labels, one click, "
                 "a double click", out.all("urls"), ["0", "1", "3"])
    checks.equal("addresses", out.all("url0")[-1:] + out.all("url1")[-1:] +
                 out.all("url2")[-1:], [home_page] * 3)
    checks.equal("dialog still open", out.get("dialog.visible"), "1")


def cyrillic_case(lang, short_date):
    def run(setting, checks):
        male, female = "3190812358", "2345678921"
        with Session(setting, lang) as session:
            out = session.probe(
                "locale", *launch(setting),
                *sum((["text", label] for label in LABELS), []),
                "set-text", IDC_CODE, male, "key", "enter",
                "wait-text", IDC_SEX, escape_argument(MALE),
                "text", IDC_BIRTHDATE,
                "set-text", IDC_CODE, female, "key", "enter",
                "wait-text", IDC_SEX, escape_argument(FEMALE),
                "text", IDC_BIRTHDATE,
                "set-text", IDC_CODE, "x", "key", "enter", "wait-box",
                "close-box", "wait-exit", 10000)
        checks.equal("labels", [out.get("text." + label) for label in LABELS],
                     ["Идентификационный код:", "Дата рождения:", "Пол:"])
        checks.equal("results", list(zip(out.all("text.%d" % IDC_BIRTHDATE),
                                         out.all("text.%d" % IDC_SEX))),
                     [(short_date(birth_date(male)), MALE),
                      (short_date(birth_date(female)), FEMALE)])
        check_failure_box(checks, out)
        checks.equal("exit code", out.get("exit"), "1")
        return out
    return run


@case
def cyrillic_code_page(setting, checks):
    """Under a Cyrillic locale (ANSI code page 1251) every Russian text shows
    as written and the date takes the locale's layout."""
    out = cyrillic_case(CYRILLIC, cyrillic_short_date)(setting, checks)
    checks.equal("ANSI code page", out.get("acp"), "1251")


@case
def western_code_page(setting, checks):
    """Under a Western locale (ANSI code page 1252) the Russian texts still
    show as written: they reach the controls as UTF-16."""
    out = cyrillic_case(WESTERN, western_short_date)(setting, checks)
    checks.equal("ANSI code page", out.get("acp"), "1252")


# Short-date settings of the user in the prefix registry: (locale,
# sShortDate, sDate, expected text for 12 May 1987). Wine takes the date
# separator from the first one in sShortDate, so sDate agrees with it, as
# the Control Panel of Windows would set it.
SHORT_DATES = {
    "short_date_iso": (WESTERN, "yyyy-MM-dd", "-", "1987-05-12"),
    # "/" stands for the separator, whatever it is.
    "short_date_separator": (WESTERN, "yy~MM/dd", "~", "87~05~12"),
    "short_date_month_name": (CYRILLIC, "d MMMM yyyy", ".", None),
}


def make_short_date(name, lang, layout, separator, expected):
    def short_date(setting, checks):
        key = r"Control Panel\International"
        with Session(setting, lang) as session:
            out = session.probe(
                "set-user-string", key, "sShortDate", escape_argument(layout),
                "set-user-string", key, "sDate", escape_argument(separator),
                "locale", *launch(setting), "set-text", IDC_CODE,
                "3190812358", "key", "enter", "wait-change", IDC_BIRTHDATE, "")
        checks.equal("the locale's layout", out.get("short_date"), layout)
        if expected is None:
            # The month's name comes from the locale in code page 1251.
            text = out.get("text.%d" % IDC_BIRTHDATE) or ""
            day, month, year = (text.split(" ") + ["", "", ""])[:3]
            checks.equal("day and year", (day, year), ("12", "1987"))
            checks.true("month name %r is Cyrillic" % month,
                        month != "" and all("\u0400" <= c <= "\u04ff"
                                            for c in month))
        else:
            checks.equal("date of birth", out.get("text.%d" % IDC_BIRTHDATE),
                         expected)
    short_date.__name__ = name
    short_date.__doc__ = "The short-date layout from the user's settings."
    return short_date


for _name, _setting in SHORT_DATES.items():
    case(make_short_date(_name, *_setting))


# The test-hooks build's triggers of real processor faults during the
# dialog: in the program's own code, and in system code (the C runtime DLL).
FAULTS = {"fault_access_violation": "!av",
          "fault_division_by_zero": "!div",
          "fault_stack_overflow": "!stack",
          "fault_in_system_code": "!crt"}


def make_fault(name, trigger):
    def fault(setting, checks):
        with Session(setting, WESTERN) as session:
            out = session.probe(*launch(setting, hooks=True),
                                "set-text", IDC_CODE, trigger, "key", "enter",
                                "wait-box", "close-box", "wait-exit", 10000)
        check_failure_box(checks, out)
        checks.equal("exit code after OK", out.get("exit"), "1")
    fault.__name__ = name
    fault.__doc__ = ("A processor fault during the dialog gives the same "
                     "report and exit code 1 (test-hooks build).")
    return fault


for _name, _trigger in FAULTS.items():
    case(make_fault(_name, _trigger))


@case
def typed_and_pasted_input(setting, checks):
    """Typed digits go only as far as the field shows; a pasted long text is
    decoded from its first nine characters."""
    long_text = "1234567890" * 300
    with Session(setting, WESTERN) as session:
        out = session.probe(
            *launch(setting), "set-text", IDC_CODE, "",
            "type", "3190812358" * 3, "text", IDC_CODE, "key", "enter",
            "wait-change", IDC_SEX, "", "text", IDC_BIRTHDATE,
            "set-text", IDC_CODE, long_text, "click", IDC_GO,
            "wait-change", IDC_BIRTHDATE, western_short_date(
                birth_date("3190812358")),
            "text", IDC_SEX, "window")
    typed = out.get("text.%d" % IDC_CODE) or ""
    checks.true("typed text %r stops short of 30 digits" % typed,
                9 <= len(typed) < 30 and ("3190812358" * 3).startswith(typed))
    dates = out.all("text.%d" % IDC_BIRTHDATE)
    sexes = out.all("text.%d" % IDC_SEX)
    checks.equal("results of the typed code", (dates[:1], sexes[:1]),
                 ([western_short_date(birth_date(typed))], [sex(typed)]))
    checks.equal("results of the pasted text", (dates[1:], sexes[1:]),
                 ([western_short_date(birth_date(long_text))],
                  [sex(long_text)]))
    checks.equal("dialog still open", out.get("dialog.visible"), "1")


# Typed text that cannot be read: each gives the one report and exit 1.
BAD_TYPING = {
    "bad_input_letters": "abcdefghi",
    "bad_input_cyrillic": "Жёлтый",
    "bad_input_full_width_digits": "３１９０８１２３５８",
    "bad_input_cyrillic_ninth": "12345678Ж",
}


def make_bad_typing(name, text):
    def bad_typing(setting, checks):
        with Session(setting, WESTERN) as session:
            out = session.probe(*launch(setting), "set-text", IDC_CODE, "",
                                "type", escape_argument(text), "key", "enter",
                                "wait-box", "close-box", "wait-exit", 10000)
        check_failure_box(checks, out)
        checks.equal("exit code", out.get("exit"), "1")
    bad_typing.__name__ = name
    bad_typing.__doc__ = "Unreadable typed text: one report, exit code 1."
    return bad_typing


for _name, _text in BAD_TYPING.items():
    case(make_bad_typing(_name, _text))


# The field table the Linux program's real-window test reads too: typing and
# pasting, what the field then holds and what "Go" shows.
FIELD_CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                           "field_cases.txt")
FIELD_KEYS = ("home", "end", "shift+end", "right", "shift+right", "shift+left",
              "back")


def read_field_cases():
    with open(FIELD_CASES, encoding="utf-8") as table:
        for line in table:
            if line.strip() and not line.startswith("#"):
                yield line.rstrip("\n").split("\t")


def field_steps(steps):
    """The table's steps as the probe's."""
    out = []
    for step in steps.split(" "):
        if step in FIELD_KEYS:
            out += ["key", step]
        elif step.startswith(("type:", "paste:")):
            kind, text = step.split(":", 1)
            out += [kind, text]
        else:
            raise ValueError("unknown step %r in %s" % (step, FIELD_CASES))
    return out


def make_field_case(name, steps, field, result):
    def field_case(setting, checks):
        read_field = (["wait-text", IDC_CODE, field] if field != "*"
                      else ["text", IDC_CODE])
        if result == "failure":
            outcome = ["key", "enter", "wait-box", "close-box",
                       "wait-exit", 10000]
        else:
            outcome = ["key", "enter", "wait-change", IDC_SEX, "",
                       "text", IDC_BIRTHDATE, "key", "esc", "wait-exit", 10000]
        with Session(setting, CYRILLIC) as session:
            out = session.probe(*launch(setting), "wait-focus", IDC_CODE,
                                *field_steps(steps), *read_field, *outcome)
        if field != "*":
            checks.equal("field text", out.get("text.%d" % IDC_CODE),
                         unescape_field(field))
        if result == "failure":
            check_failure_box(checks, out)
            checks.equal("exit code", out.get("exit"), "1")
        else:
            checks.equal("date and sex", "%s %s" % (
                out.get("text.%d" % IDC_BIRTHDATE), out.get("text.%d" % IDC_SEX)),
                result)
            checks.equal("exit code", out.get("exit"), "0")
    field_case.__name__ = "field_" + name
    field_case.__doc__ = "The field table's case %s." % name
    return field_case


def unescape_field(text):
    """A table text with its {U+XXXX} units, as the probe prints it."""
    units = []
    i = 0
    while i < len(text):
        if text.startswith("{U+", i) and text[i + 7:i + 8] == "}":
            units.append(int(text[i + 3:i + 7], 16))
            i += 8
        else:
            units.append(ord(text[i]))
            i += 1
    data = b"".join(u.to_bytes(2, "little") for u in units)
    return data.decode("utf-16-le", "surrogatepass")


for _name, _steps, _field, _result in read_field_cases():
    case(make_field_case(_name, _steps, _field, _result))


# ------------------------------------------------------------------- main --

def main(argv):
    # A stopped test still ends what it started (the sessions' clean-up).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("command", choices=("list", "setup", "run",
                                            "cleanup"))
    parser.add_argument("case", nargs="?")
    parser.add_argument("--work", default="wine-work")
    parser.add_argument("--probe")
    parser.add_argument("--exe")
    parser.add_argument("--hooks-exe")
    parser.add_argument("--credits-line")
    parser.add_argument("--home-page")
    parser.add_argument("--mail")
    args = parser.parse_args(argv)
    if args.command == "list":
        print(";".join(CASES))
        return 0
    setting = Setting(args)
    if args.command == "cleanup":
        shutil.rmtree(setting.work, ignore_errors=True)
        return 0
    if args.command == "setup":
        return run_checks(lambda checks: setup(setting))
    if args.case not in CASES:
        parser.error("unknown case %r" % args.case)

    def run_case(checks):
        setting.require_tools()
        CASES[args.case](setting, checks)
    return run_checks(run_case)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
