#!/usr/bin/env python3
"""End-to-end tests of zelvora-cli through the real programs.

  cli_test.py list linux|wine               the case names
  cli_test.py linux CASE --binary B --build DIR --version V
  cli_test.py wine CASE --exe E --binary B --work DIR --version V

The Windows program runs under Wine in a copy of the template prefix that
the Windows dialog's tests boot (the ctest fixture wine_prefix), with its
standard input, output and error redirected to files. A missing part skips
a case (exit 77) on a developer's machine and fails it under CI."""

import argparse
import fcntl
import os
import pty
import random
import re
import select
import struct
import termios
import threading
import time
import shutil
import subprocess
import sys
import tempfile

import cli_cases

SKIP = 77
TIMEOUT = 120


class Result:
    def __init__(self, code, stdout, stderr):
        self.code, self.stdout, self.stderr = code, stdout, stderr


def clean_env(extra):
    env = {k: v for k, v in os.environ.items()
           if not (k.startswith("LC_") or k == "LANG" or k == "LANGUAGE")}
    env.update(extra or {})
    return env


def run_on_terminal(command, stdin, env):
    """Runs `command` with its input from `stdin` (bytes) and a terminal (a
    pseudo-terminal 1000 columns wide, so that nothing wraps) as its output
    and error; returns its status and what the terminal received, without
    control sequences and carriage returns."""
    leader, follower = pty.openpty()
    fcntl.ioctl(follower, termios.TIOCSWINSZ,
                struct.pack("HHHH", 50, 1000, 0, 0))
    with tempfile.TemporaryFile() as data:
        data.write(stdin)
        data.seek(0)
        process = subprocess.Popen(command, stdin=data, stdout=follower,
                                   stderr=follower, env=env)
    os.close(follower)
    received = b""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        ready, _, _ = select.select([leader], [], [], 1)
        if not ready:
            if process.poll() is not None:
                break
            continue
        try:
            chunk = os.read(leader, 65536)
        except OSError:  # the terminal's other end has closed
            break
        if not chunk:
            break
        received += chunk
    os.close(leader)
    code = process.wait(timeout=TIMEOUT)
    text = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", received)
    return code, text.replace(b"\r", b"")


class LinuxRunner:
    us_date = "02/28/1948"

    def __init__(self, args):
        self.binary, self.build, self.version = (args.binary, args.build,
                                                 args.version)

    def locale_env(self, lang):
        return {"LANG": lang}

    def path(self, path):
        return path

    def run(self, args, stdin=None, env=None):
        done = subprocess.run([self.binary, *args], input=stdin or b"",
                              capture_output=True, env=clean_env(env),
                              timeout=TIMEOUT)
        return Result(done.returncode, done.stdout, done.stderr)

    reference_generated = lambda self, args: self.run(args).stdout

    def run_on_terminal(self, args, stdin, env=None):
        return run_on_terminal([self.binary, *args], stdin, clean_env(env))

    def converse(self, args, lines, answer):
        """Types each of `lines` at a terminal that is the program's
        input and output, and waits (bounded) for the answer to it, which
        holds `answer`, before typing the next; then ends the input.
        Returns the exit status and what the terminal showed."""
        leader, follower = pty.openpty()
        process = subprocess.Popen([self.binary, *args], stdin=follower,
                                   stdout=follower, stderr=follower,
                                   env=clean_env({}))
        os.close(follower)
        shown = b""

        def read_until(done, what):
            nonlocal shown
            deadline = time.monotonic() + TIMEOUT / 4
            while not done():
                if time.monotonic() > deadline:
                    raise cli_cases.Failure("no %s on the terminal after "
                                            "%r" % (what, shown))
                ready, _, _ = select.select([leader], [], [], 0.5)
                if ready:
                    try:
                        shown += os.read(leader, 65536)
                    except OSError:  # the program has closed the terminal
                        return

        try:
            for count, line in enumerate(lines, 1):
                os.write(leader, line.encode() + b"\n")
                read_until(lambda: shown.count(answer) >= count,
                           "answer to %r" % line)
            os.write(leader, b"\x04")  # the end of the input
            read_until(lambda: process.poll() is not None, "exit")
            return process.wait(timeout=TIMEOUT), shown
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            os.close(leader)

    def run_in_pieces(self, args, stdin):
        """Standard output, with the input written into a pipe in pieces of
        1 to 9000 bytes."""
        process = subprocess.Popen([self.binary, *args], stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, env=clean_env({}))
        output = []
        reader = threading.Thread(
            target=lambda: output.append(process.stdout.read()))
        reader.start()
        pieces = random.Random(5)
        at = 0
        while at < len(stdin):
            size = pieces.randint(1, 9000)
            process.stdin.write(stdin[at:at + size])
            process.stdin.flush()
            at += size
        process.stdin.close()
        reader.join(timeout=TIMEOUT)
        process.wait(timeout=TIMEOUT)
        return output[0] if output else b""

    def run_to(self, args, path):
        with open(path, "wb") as out:
            done = subprocess.run([self.binary, *args], stdout=out,
                                  stderr=subprocess.PIPE, env=clean_env({}),
                                  timeout=TIMEOUT)
        return Result(done.returncode, b"", done.stderr)

    def run_into_closed_pipe(self, args):
        process = subprocess.Popen([self.binary, *args],
                                   stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, env=clean_env({}))
        process.stdout.read(4096)
        process.stdout.close()
        code = process.wait(timeout=TIMEOUT)
        return code, process.stderr.read()

    def install(self, prefix):
        subprocess.run(["cmake", "--install", self.build, "--prefix", prefix],
                       check=True, stdout=subprocess.DEVNULL, timeout=TIMEOUT)


class WineRunner:
    us_date = "2/28/1948"  # Windows' en-US short date is M/d/yyyy

    def __init__(self, args, directory):
        self.exe, self.version = args.exe, args.version
        self.linux_binary = args.binary
        self.directory = directory
        self.prefix = os.path.join(directory, "prefix")
        template = os.path.join(args.work, "template")
        if not os.path.isfile(os.path.join(args.work, "ready")):
            raise cli_cases.Skip("the Wine template prefix was not booted "
                                 "(the ctest fixture win32_wine_setup)")
        for tool in ("wine", "wineserver"):
            if shutil.which(tool) is None:
                raise cli_cases.Skip(tool + " is not installed")
        if not os.path.isfile(self.exe):
            raise cli_cases.Skip(self.exe + " is missing (build the win32 "
                                 "preset)")
        subprocess.run(["cp", "-a", template, self.prefix], check=True,
                       timeout=TIMEOUT)
        self.count = 0

    def locale_env(self, lang):
        return {"LANG": lang, "LC_ALL": lang}

    def env(self, extra):
        env = clean_env({"LANG": "en_US.UTF-8", "LC_ALL": "en_US.UTF-8"})
        env.update(extra or {})
        env.pop("DISPLAY", None)
        env.update(WINEPREFIX=self.prefix, WINEARCH="win32", WINEDEBUG="-all",
                   WINEDLLOVERRIDES="mscoree,mshtml=")
        return env

    def path(self, path):
        return "Z:" + os.path.abspath(path).replace("/", "\\")

    def run(self, args, stdin=None, env=None):
        self.count += 1
        base = os.path.join(self.directory, "run%d" % self.count)
        with open(base + ".in", "wb") as data:
            data.write(stdin or b"")
        with open(base + ".in", "rb") as data, \
                open(base + ".out", "wb") as out, \
                open(base + ".err", "wb") as err:
            done = subprocess.run(["wine", self.exe, *args], stdin=data,
                                  stdout=out, stderr=err, env=self.env(env),
                                  timeout=TIMEOUT)
        with open(base + ".out", "rb") as out, open(base + ".err", "rb") as err:
            return Result(done.returncode, out.read(), err.read())

    def run_on_terminal(self, args, stdin, env=None):
        return run_on_terminal(["wine", self.exe, *args], stdin,
                               self.env(env))

    def reference_generated(self, args):
        return subprocess.run([self.linux_binary, *args], capture_output=True,
                              check=True, timeout=TIMEOUT).stdout

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.env({}),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=TIMEOUT, check=False)


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("platform", choices=("list", "linux", "wine"))
    parser.add_argument("case", nargs="?")
    parser.add_argument("--binary")
    parser.add_argument("--build")
    parser.add_argument("--exe")
    parser.add_argument("--work")
    parser.add_argument("--version")
    args = parser.parse_args(argv)
    if args.platform == "list":
        cases = (cli_cases.BOTH_CASES if args.case == "wine" else
                 cli_cases.LINUX_CASES)
        print(";".join(cases))
        return 0
    cases = (cli_cases.LINUX_CASES if args.platform == "linux" else
             cli_cases.BOTH_CASES)
    on_ci = os.environ.get("CI") == "true"
    directory = tempfile.mkdtemp(prefix="zelvora-cli-")
    runner = None
    try:
        runner = (LinuxRunner(args) if args.platform == "linux" else
                  WineRunner(args, directory))
        cases[args.case](runner)
    except cli_cases.Skip as missing:
        print(("FAILED (CI): " if on_ci else "SKIPPED: ") + str(missing))
        return 1 if on_ci else SKIP
    except cli_cases.Failure as failure:
        print("FAILED:", failure)
        return 1
    finally:
        if isinstance(runner, WineRunner):
            runner.close()
        shutil.rmtree(directory, ignore_errors=True)
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
