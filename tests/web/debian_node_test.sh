#!/usr/bin/env bash
# The web tests under Debian 12's own Node (nodejs 18, which the set-up
# script installs on a fresh system), where the machine's Node may be newer:
# in the minimal Debian 12 system of the package tests, with Debian's
# nodejs, chromium, python3 and zelvora-cli's libraries installed in it.
# That system is made once and kept unpacked beside the base
# (debian_base.sh), remade when the base is newer or the list of packages
# changes; each run mounts it as the lower layer of an overlay, so that
# a run costs little more than the tests.
#
#   debian_node_test.sh SOURCE_DIR SITE_DIR CLI
#
# SOURCE_DIR/tests/web must hold node_modules (`npm ci --prefix tests/web`);
# SITE_DIR is the web preset's page and CLI the Linux zelvora-cli, which
# the list test compares with. Needs root, mmdebstrap, unshare and the
# Debian mirror. Under CI=true a missing part is a failure; elsewhere the
# test is skipped (exit code 77).
set -uo pipefail

[ $# -eq 3 ] || { echo "usage: $0 SOURCE_DIR SITE_DIR CLI"; exit 2; }
source_dir=$(realpath "$1")
. "$source_dir/tests/package/debian_base.sh"
site=$2
cli=$3
[ "$(id -u)" -eq 0 ] || unavailable "the chroot needs root"
for tool in mmdebstrap unshare chroot; do
  command -v "$tool" >/dev/null ||
    unavailable "$tool is missing (install it with scripts/setup.sh)"
done
[ -f "$site/index.html" ] || unavailable "no page in $site (make web)"
[ -x "$cli" ] || unavailable "no zelvora-cli at $cli"
[ -d "$source_dir/tests/web/node_modules/puppeteer-core" ] ||
  unavailable "puppeteer-core is missing (npm ci --prefix tests/web)"

# The mounts below live in a mount namespace of this test's own, so that
# they end with it whatever happens.
if [ -z "${ZELVORA_CHROOT_NAMESPACE:-}" ]; then
  exec unshare --mount --propagation private \
    env ZELVORA_CHROOT_NAMESPACE=1 bash "$0" "$@"
fi

debian_base
system=$cache/bookworm-web-tests

work=$(mktemp -d)
root=$work/root
mounts=()
cleanup() {
  # Never remove the tree through a mount: the cache would go with it.
  local at
  for ((at = ${#mounts[@]} - 1; at >= 0; at--)); do
    umount "${mounts[at]}" ||
      { echo "left $work: ${mounts[at]} stays mounted"; return; }
  done
  rm -rf "$work"
}
trap cleanup EXIT

inside() {  # inside SECONDS COMMAND...: runs in the chroot, bounded
  local limit=$1
  shift
  timeout "$limit" chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}
mount_in() {  # mount_in TARGET MOUNT-ARGUMENTS...: under $root
  local target=$root$1
  shift
  mount "$@" "$target" && mounts+=("$target")
}
unmount_all() {
  local at
  for ((at = ${#mounts[@]} - 1; at >= 0; at--)); do
    umount "${mounts[at]}" || return 1
  done
  mounts=()
}

# The system with Node, Chromium, Python and the libraries zelvora-cli runs
# on (its workbooks' zip, XML and .xls readers), made in the cache once (it
# stays unpacked, as the lower layer of each run's system, so that a run
# costs no copy) and made again when this list changes.
packages=(nodejs chromium python3 libzip4 libexpat1 libfreexl1)
if [ ! -e "$system/.made" ] || [ "$base" -nt "$system/.made" ] ||
   [ "$(cat "$system/.made")" != "${packages[*]}" ]; then
  echo "installing ${packages[*]} (cached in $system)"
  root=$system.new
  rm -rf "$root" && mkdir "$root" &&
    tar -C "$root" -xf "$base" || { echo "FAIL: unpacking $base"; exit 1; }
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount_in /proc -t proc proc
  mount_in /var/cache/apt/archives --bind "$archives"
  apt() {
    inside 900 apt-get -q -y --no-install-recommends -o Dpkg::Use-Pty=0 \
      -o APT::Keep-Downloaded-Packages=true "$@" >>"$work/apt.log" 2>&1 ||
      { tail -20 "$work/apt.log"; return 1; }
  }
  apt update || unavailable "apt-get update failed (is the mirror reachable?)"
  apt install "${packages[@]}" ||
    { echo "FAIL: installing ${packages[*]}"; exit 1; }
  unmount_all || { echo "FAIL: unmounting"; exit 1; }
  echo "${packages[*]}" > "$root/.made"
  rm -rf "$system" && mv "$root" "$system" ||
    { echo "FAIL: saving $system"; exit 1; }
fi

# This run's system: the cached one, with what the run writes on top. The
# cache's lock stays held, so that no other run remakes it meanwhile.
root=$work/root
mkdir "$root" "$work/upper" "$work/overlay"
mount -t overlay overlay \
  -o "lowerdir=$system,upperdir=$work/upper,workdir=$work/overlay" "$root" ||
  { echo "FAIL: mounting the system"; exit 1; }
mounts+=("$root")
mount_in /proc -t proc proc
mount_in /dev --bind /dev
mount_in /dev/shm -t tmpfs tmpfs
# The tests and the page as they are here, read-only; their screenshots go
# to the chroot's own /tmp.
tree=/zelvora
mkdir -p "$root$tree/tests" "$root$tree/site" "$root$tree/bin" \
  "$root$tree/src/platform/web/site"
mount_in $tree/tests --bind -o ro "$source_dir/tests"
# The page's sources, which the test of a run's result reads.
mount_in $tree/src/platform/web/site --bind -o ro \
  "$source_dir/src/platform/web/site"
mount_in $tree/site --bind -o ro "$(realpath "$site")"
cp "$cli" "$root$tree/bin/zelvora-cli"

. "$source_dir/tests/check.sh"
version=$(inside 30 node --version)
echo "Node in the chroot: $version"
check "Debian's Node 18 in the chroot (got $version)" \
  test "${version%%.*}" = v18
# All of them at once, as ctest runs them here; each bounded.
names=(dialog field locale list page privacy run_result sheet sheet_module)
pids=()
for name in "${names[@]}"; do
  inside 300 env ZELVORA_WEB_SITE_DIR=$tree/site \
    ZELVORA_WEB_SCREENS_DIR=/tmp/web-screens/$name \
    ZELVORA_CLI=$tree/bin/zelvora-cli CI="${CI:-}" \
    node "$tree/tests/web/${name}_test.mjs" >"$work/$name.log" 2>&1 &
  pids+=($!)
done
for at in "${!names[@]}"; do
  wait "${pids[at]}"
  status=$?
  check "web test ${names[at]} under $version (exit status $status)" \
    test "$status" -eq 0
  [ "$status" -eq 0 ] || tail -40 "$work/${names[at]}.log"
done
finish
