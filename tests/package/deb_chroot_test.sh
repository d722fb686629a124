#!/usr/bin/env bash
# The Debian package as a user installs it, in a minimal Debian 12 system
# made by mmdebstrap: `apt-get install ./zelvora_…deb` pulls every
# dependency itself (Depends alone: recommended packages stay out, so that
# none of them hides a missing dependency); there the installed dialog opens on a virtual display
# and closes with Esc (exit code 0), the installed programs run, every
# manual page of the package renders with man, and `apt-get purge` removes
# every file the package installed (the file lists before and after are
# compared with the dependencies already installed).
#
#   deb_chroot_test.sh PACKAGE_DIR
#
# The minimal system is made once and cached (debian_base.sh), with the
# packages apt downloads, so that a later run fetches only the package
# lists. Every step has a time limit.
#
# Needs root, mmdebstrap, unshare, Xvfb, xdotool, openbox and the Debian
# mirror. Under CI=true a missing part is a failure; elsewhere the test is
# skipped (exit code 77).
set -uo pipefail

. "$(dirname "$0")/debian_base.sh"

[ "$(id -u)" -eq 0 ] || unavailable "the chroot needs root"
for tool in mmdebstrap unshare chroot Xvfb xdotool openbox; do
  command -v "$tool" >/dev/null ||
    unavailable "$tool is missing (install it with scripts/setup.sh)"
done
debs=("$1"/zelvora_*.deb)
[ -f "${debs[0]}" ] && [ ${#debs[@]} -eq 1 ] ||
  unavailable "no single zelvora_*.deb in $1 (make package)"
deb=$(realpath "${debs[0]}")

# The mounts below live in a mount namespace of this test's own, so that
# they end with it whatever happens.
if [ -z "${ZELVORA_CHROOT_NAMESPACE:-}" ]; then
  exec unshare --mount --propagation private \
    env ZELVORA_CHROOT_NAMESPACE=1 bash "$0" "$@"
fi

debian_base

work=$(mktemp -d)
root=$work/root
. "$(dirname "$0")/../../scripts/own_processes.sh"
mounts=()
cleanup() {
  end_own
  wait 2>/dev/null
  # Never remove the tree through a mount: the cache would go with it.
  local mount
  for mount in "${mounts[@]}"; do
    umount "$mount" || { echo "left $work: $mount stays mounted"; return; }
  done
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/../check.sh"

mkdir "$root"
tar -C "$root" -xf "$base" || { echo "FAIL: unpacking $base"; exit 1; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc" && mounts+=("$root/proc")
mount --bind "$archives" "$root/var/cache/apt/archives" &&
  mounts+=("$root/var/cache/apt/archives")
cp "$deb" "$root/tmp/"
chmod 644 "$root/tmp/$(basename "$deb")"
inside_deb=/tmp/$(basename "$deb")

inside() {  # inside SECONDS COMMAND...: runs in the chroot, bounded
  local limit=$1
  shift
  timeout "$limit" chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}
apt() {
  inside 600 apt-get -q -y --no-install-recommends -o Dpkg::Use-Pty=0 \
    -o APT::Keep-Downloaded-Packages=true "$@" >>"$work/apt.log" 2>&1 ||
    { tail -20 "$work/apt.log"; return 1; }
}
# Every file and directory of the system, less what changes by itself (the
# package manager's own records, caches, logs, the mounts).
files() {
  inside 120 find / \( -path /proc -o -path /sys -o -path /dev -o -path /run \
    -o -path /tmp -o -path /root -o -path /var/cache -o -path /var/log \
    -o -path /var/lib/apt -o -path /var/lib/dpkg \) -prune -o -print | sort
}

apt update || unavailable "apt-get update failed (is the mirror reachable?)"
check "apt-get install ./$(basename "$deb") pulls every dependency" \
  apt install "$inside_deb"
check "apt-get purge, the first time" apt purge zelvora
files >"$work/before"
check "apt-get install again, the dependencies in place" \
  apt install "$inside_deb"
files >"$work/installed"

# What the package holds: its files (not directories), as paths.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./|/|; /[^/]$/p' |
  sort >"$work/contents"
check "every file of the package is installed" \
  test -z "$(comm -23 "$work/contents" "$work/installed")"
check "the package's files were not there before" \
  test -z "$(comm -12 "$work/contents" "$work/before")"

# --- the dialog on a virtual display ----------------------------------------
. "$(dirname "$0")/../../scripts/virtual_display.sh"
start_virtual_display "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
own "$XVFB_PID"
start_window_manager "$work" || { echo "FAIL: openbox did not start"; exit 1; }
own "$WM_PID"

timeout 60 chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root \
  LANG=C.UTF-8 DISPLAY="$DISPLAY" zelvora >"$work/stdout" 2>"$work/stderr" &
app=$!
own "$app"
dialog=
for _ in $(seq 400); do
  dialog=$(xdotool search --onlyvisible --name '^Zelvora$' 2>/dev/null | head -1)
  [ -n "$dialog" ] && break
  still_own "$app" || break
  sleep 0.05
done
if check "the installed dialog opens" test -n "$dialog"; then
  xdotool windowactivate --sync "$dialog" 2>/dev/null
  xdotool key Escape
fi
for _ in $(seq 200); do
  still_own "$app" || break
  sleep 0.05
done
still_own "$app" && kill "$app"
wait "$app"
status=$?
check "Esc ends it with exit code 0 (got $status)" [ "$status" -eq 0 ]
[ "$status" -eq 0 ] || cat "$work/stderr"

# --- the other programs and the manual pages --------------------------------
check "the installed zelvora-cli decodes the sample code" \
  grep -q 1987-05-12 <(inside 30 zelvora-cli --format csv 3190812358)
version=$(dpkg-deb --field "$deb" Version)
check "zelvora-cli --version names the package's version $version" \
  grep -qwF "$version" <(inside 30 zelvora-cli --version)
for page in $(sed -n 's|^/usr/share/man/man1/\(.*\)\.1\.gz$|\1|p' "$work/contents"); do
  inside 30 env MANWIDTH=80 man -P cat "$page" >"$work/man" 2>"$work/man.err"
  check "man $page renders" grep -qi "^NAME" "$work/man"
  check "man $page renders without complaint" test ! -s "$work/man.err"
done

# --- removal ------------------------------------------------------------------
check "apt-get purge" apt purge zelvora
files >"$work/after"
# Keeps the cache of downloaded packages to those the mirror still has.
apt autoclean
check "apt-get purge leaves the system as before: $(diff "$work/before" "$work/after" | head -5)" \
  cmp -s "$work/before" "$work/after"

# --- the PostgreSQL extension's package, in the same system ------------------
. "$(dirname "$0")/postgres_chroot_checks.sh"

finish
