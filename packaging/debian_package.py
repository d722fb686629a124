"""The Debian package: whatever `cmake --install` puts under /usr for the
Linux build (each program brings its files through its own install rules),
stripped, with the manual pages compressed, the copyright file and a
changelog, the dependencies that dpkg-shlibdeps finds in the binaries
plus those loaded at run time, built by dpkg-deb as root-owned
files."""

import datetime
import email.utils
import gzip
import hashlib
import os
import shutil
import subprocess
import tempfile

import licence

HERE = os.path.dirname(os.path.abspath(__file__))

# Loaded by Qt at run time, so no binary links it and dpkg-shlibdeps cannot
# see it: without the xcb platform plugin the dialog cannot open a window.
RUNTIME_DEPENDS = ("qt6-qpa-plugins",)

DOC_DIR = "usr/share/doc/zelvora"


def file_name(settings):
    return "zelvora_%s_%s.deb" % (settings["version"], architecture())


def architecture():
    return subprocess.run(["dpkg", "--print-architecture"], check=True,
                          capture_output=True, text=True).stdout.strip()


def _gzip(data, path):
    """gzip -9n: no name and no time stamp, so the same input gives the
    same bytes."""
    with open(path, "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", fileobj=raw,
                           compresslevel=9, mtime=0) as out:
            out.write(data)


def install(settings, root, component=None):
    """The Linux build's install rules into root, all or one component."""
    env = dict(os.environ, DESTDIR=root)
    subprocess.run(["cmake", "--install", settings["linux_build"],
                    "--prefix", "/usr"] +
                   (["--component", component] if component else []),
                   env=env, check=True, stdout=subprocess.DEVNULL)


def _strip(root):
    """As dh_strip does: no symbols, and none of the sections that only
    say which compiler made the binary."""
    binaries = [path for path in _files(root) if _is_elf(path)]
    subprocess.run(["strip", "--remove-section=.comment",
                    "--remove-section=.note", "--strip-unneeded"] + binaries,
                   check=True)


def _compress_manual_pages(root):
    man = os.path.join(root, "usr/share/man")
    for directory, _, names in os.walk(man):
        for name in names:
            path = os.path.join(directory, name)
            with open(path, "rb") as page:
                _gzip(page.read(), path + ".gz")
            os.remove(path)


def changelog_text(settings):
    """The one entry of this version, as a Debian changelog."""
    year, month, day = map(int, settings["release_date"].split("-"))
    when = datetime.datetime(year, month, day,
                             tzinfo=datetime.timezone.utc)
    return ("zelvora (%s) stable; urgency=medium\n\n"
            "  * Release %s.\n\n"
            " -- %s <%s>  %s\n" %
            (settings["version"], settings["version"],
             settings["publisher"], settings["mail"],
             email.utils.format_datetime(when)))


def copyright_text(settings):
    """The machine-readable copyright file, its holders and terms taken from
    LICENSE (as DEP-5 writes a licence's text: one space in, an empty line
    as a full stop)."""
    with open(os.path.join(HERE, "debian", "copyright.in"),
              encoding="utf-8") as template:
        text = template.read()
    terms = "\n".join(" " + line if line else " ."
                      for line in licence.terms().splitlines())
    for key, value in (("MAINTAINER", "%s <%s>" % (settings["publisher"],
                                                   settings["mail"])),
                       ("HOME_PAGE", settings["home_page"]),
                       ("COPYRIGHT", licence.copyright_holders()),
                       ("LICENSE_TEXT", terms)):
        text = text.replace("@%s@" % key, value)
    return text


def add_documents(settings, root, doc_dir=DOC_DIR):
    """The copyright file and the changelog, which every package of the
    program carries."""
    doc = os.path.join(root, doc_dir)
    os.makedirs(doc, exist_ok=True)
    with open(os.path.join(doc, "copyright"), "w",
              encoding="utf-8") as copyright_file:
        copyright_file.write(copyright_text(settings))
    _gzip(changelog_text(settings).encode("utf-8"),
          os.path.join(doc, "changelog.gz"))


def _is_elf(path):
    with open(path, "rb") as binary:
        return binary.read(4) == b"\x7fELF"


def _files(root):
    for directory, _, names in os.walk(root):
        for name in sorted(names):
            yield os.path.join(directory, name)


def _normalise_modes(root):
    """Directories and programs 0755, everything else 0644, whatever the
    umask of the build was."""
    for directory, subdirectories, names in os.walk(root):
        os.chmod(directory, 0o755)
        for name in names:
            path = os.path.join(directory, name)
            os.chmod(path, 0o755 if _is_elf(path) else 0o644)


def shlib_depends(root):
    """The Depends that dpkg-shlibdeps computes for the package's binaries.
    It wants a debian/control beside it, which it reads for nothing here."""
    binaries = [path for path in _files(root) if _is_elf(path)]
    with tempfile.TemporaryDirectory() as work:
        os.makedirs(os.path.join(work, "debian"))
        with open(os.path.join(work, "debian", "control"), "w") as control:
            control.write("Source: zelvora\n\nPackage: zelvora\n"
                          "Architecture: any\n")
        result = subprocess.run(["dpkg-shlibdeps", "-O"] + binaries,
                                cwd=work, check=True, capture_output=True,
                                text=True)
    for line in result.stdout.splitlines():
        key, _, value = line.partition("=")
        if key == "shlibs:Depends":
            return [part.strip() for part in value.split(",")]
    raise RuntimeError("dpkg-shlibdeps gave no dependencies: %r" %
                       result.stdout)


def _installed_size(root):
    """In KiB, counted as dpkg-gencontrol does: each file rounded up, one
    for each directory."""
    total = 0
    for directory, _, names in os.walk(root):
        total += 1
        for name in names:
            total += (os.lstat(os.path.join(directory, name)).st_size +
                      1023) // 1024
    return total


def write_control(settings, root, template_name, depends, fields=()):
    """DEBIAN/control from the template in packaging/debian, with the
    fields every package shares and `fields` ((KEY, value) pairs) filled
    in, and DEBIAN/md5sums."""
    os.makedirs(os.path.join(root, "DEBIAN"))
    with open(os.path.join(HERE, "debian", template_name)) as template:
        text = template.read()
    shared = (("VERSION", settings["version"]),
              ("ARCHITECTURE", architecture()),
              ("MAINTAINER", "%s <%s>" % (settings["publisher"],
                                          settings["mail"])),
              ("INSTALLED_SIZE", str(_installed_size(root))),
              ("DEPENDS", ", ".join(depends)),
              ("HOME_PAGE", settings["home_page"]))
    for key, value in tuple(fields) + shared:
        text = text.replace("@%s@" % key, value)
    write_control_files(root, text)


def build_archive(root, path):
    """The package at path from the tree at root, owned by root."""
    subprocess.run(["dpkg-deb", "--root-owner-group", "-Zxz", "--build",
                    root, path], check=True, stdout=subprocess.DEVNULL)


def write_control_files(root, control):
    """DEBIAN/control with the text `control`, and DEBIAN/md5sums over
    every other file of the package."""
    control_dir = os.path.join(root, "DEBIAN")
    with open(os.path.join(control_dir, "control"), "w") as out:
        out.write(control)
    with open(os.path.join(control_dir, "md5sums"), "w") as sums:
        for path in sorted(_files(root)):
            relative = os.path.relpath(path, root)
            if relative.startswith("DEBIAN" + os.sep):
                continue
            with open(path, "rb") as data:
                sums.write("%s  %s\n" % (hashlib.md5(data.read()).hexdigest(),
                                         relative))
    for name in ("control", "md5sums"):
        os.chmod(os.path.join(control_dir, name), 0o644)


def build(settings, work, out_dir):
    """Builds the package into out_dir; returns its path."""
    root = os.path.join(work, "deb-root")
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    install(settings, root)
    _strip(root)
    _compress_manual_pages(root)
    add_documents(settings, root)
    _normalise_modes(root)
    write_control(settings, root, "control.in",
                  shlib_depends(root) + list(RUNTIME_DEPENDS))
    path = os.path.join(out_dir, file_name(settings))
    build_archive(root, path)
    return path
