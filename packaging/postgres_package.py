"""The Debian package of the PostgreSQL extension, postgresql-N-zelvora:
the files of the build's "postgresql" install component (the shared
object in the server's library directory, the control file and the SQL
script in its extension directory), stripped, with the same copyright and
changelog as the program's package, depending on the server it was built
for and on what dpkg-shlibdeps finds in the shared object."""

import os
import shutil

import debian_package


def package_name(settings):
    return "postgresql-%s-zelvora" % settings["postgres_major"]


def file_name(settings):
    return "%s_%s_%s.deb" % (package_name(settings), settings["version"],
                             debian_package.architecture())


def build(settings, work, out_dir):
    """Builds the package into out_dir; returns its path."""
    root = os.path.join(work, "postgresql-root")
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    debian_package.install(settings, root, "postgresql")
    debian_package._strip(root)
    debian_package.add_documents(
        settings, root, os.path.join("usr/share/doc", package_name(settings)))
    debian_package._normalise_modes(root)
    # A shared object the server loads is no program: not executable, as
    # Debian's own extension packages install them.
    for path in debian_package._files(root):
        if path.endswith(".so"):
            os.chmod(path, 0o644)
    debian_package.write_control(
        settings, root, "postgresql-control.in",
        ["postgresql-%s" % settings["postgres_major"]] +
        debian_package.shlib_depends(root),
        (("PG_MAJOR", settings["postgres_major"]),))
    path = os.path.join(out_dir, file_name(settings))
    debian_package.build_archive(root, path)
    return path
