"""The Debian package of the PostgreSQL extension, postgresql-N-zelvora:
the files of the build's "postgresql" install component (the shared
object in the server's library directory, the control file and the SQL
script in its extension directory), stripped, with the same copyright and
changelog as the program's package, depending on the server it was built
for and on what dpkg-shlibdeps finds in the shared object."""

import os
import shutil
import subprocess

import debian_package

HERE = os.path.dirname(os.path.abspath(__file__))


def package_name(settings):
    return "postgresql-%s-zelvora" % settings["postgres_major"]


def file_name(settings):
    return "%s_%s_%s.deb" % (package_name(settings), settings["version"],
                             debian_package.architecture())


def _install(settings, root):
    env = dict(os.environ, DESTDIR=root)
    subprocess.run(["cmake", "--install", settings["linux_build"],
                    "--component", "postgresql", "--prefix", "/usr"],
                   env=env, check=True, stdout=subprocess.DEVNULL)


def _add_documents(settings, root):
    doc = os.path.join(root, "usr/share/doc", package_name(settings))
    os.makedirs(doc)
    with open(os.path.join(doc, "copyright"), "w",
              encoding="utf-8") as copyright_file:
        copyright_file.write(debian_package.copyright_text(settings))
    debian_package._gzip(
        debian_package.changelog_text(settings).encode("utf-8"),
        os.path.join(doc, "changelog.gz"))


def _write_control(settings, root):
    control_dir = os.path.join(root, "DEBIAN")
    depends = (["postgresql-%s" % settings["postgres_major"]] +
               debian_package.shlib_depends(root))
    os.makedirs(control_dir)
    with open(os.path.join(HERE, "debian", "postgresql-control.in")) as template:
        text = template.read()
    for key, value in (("PG_MAJOR", settings["postgres_major"]),
                       ("VERSION", settings["version"]),
                       ("ARCHITECTURE", debian_package.architecture()),
                       ("MAINTAINER", "%s <%s>" % (settings["publisher"],
                                                   settings["mail"])),
                       ("INSTALLED_SIZE",
                        str(debian_package._installed_size(root))),
                       ("DEPENDS", ", ".join(depends)),
                       ("HOME_PAGE", settings["home_page"])):
        text = text.replace("@%s@" % key, value)
    debian_package.write_control_files(root, text)


def build(settings, work, out_dir):
    """Builds the package into out_dir; returns its path."""
    root = os.path.join(work, "postgresql-root")
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    _install(settings, root)
    debian_package._strip(root)
    _add_documents(settings, root)
    debian_package._normalise_modes(root)
    # A shared object the server loads is no program: not executable, as
    # Debian's own extension packages install them.
    for path in debian_package._files(root):
        if path.endswith(".so"):
            os.chmod(path, 0o644)
    _write_control(settings, root)
    path = os.path.join(out_dir, file_name(settings))
    subprocess.run(["dpkg-deb", "--root-owner-group", "-Zxz", "--build",
                    root, path], check=True, stdout=subprocess.DEVNULL)
    return path
