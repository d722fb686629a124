#!/usr/bin/env bash
# Unpacks the Debian source packages of the libraries the web build compiles
# to WebAssembly (scripts/debian_sources.list), at the versions installed, with
# Debian's patches applied, into a cache outside the clone that every clone and
# build reuses: $ZELVORA_DEBIAN_SOURCES, /var/cache/zelvora/debian-sources by
# default, one directory NAME-VERSION (without the epoch) each. apt downloads
# and checks them through a private configuration of deb-src entries made from
# the system's own entries, so that the system's apt set-up stays as it is.
# Quick when everything is there.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${ZELVORA_DEBIAN_SOURCES:-/var/cache/zelvora/debian-sources}

mapfile -t dev_packages < <(grep -v '^#' "$here/debian_sources.list" | grep .)

wanted=()  # "source version directory"
for p in "${dev_packages[@]}"; do
  line=$(dpkg-query -W -f='${source:Package} ${source:Version}' "$p")
  name=${line% *}
  version=${line#* }
  wanted+=("$name $version $name-${version#*:}")
done

missing=()
for w in "${wanted[@]}"; do
  read -r name version dir <<<"$w"
  [ -f "$cache/$dir/.zelvora-unpacked" ] || missing+=("$w")
done
[ ${#missing[@]} -gt 0 ] || exit 0

sudo=()
if ! mkdir -p "$cache" 2>/dev/null || [ ! -w "$cache" ]; then
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" mkdir -p "$cache"
  "${sudo[@]}" chown "$(id -u):$(id -g)" "$cache"
fi
# One run at a time: the clones of this machine share the cache, and a run
# removes a directory before it unpacks it again. A run that waited finds
# done what the run before it did.
exec 9>"$cache/.lock"
flock 9
work=
trap '[ -z "$work" ] || rm -rf "$work"' EXIT

# The private apt state: the system's deb entries (one-line and deb822) as
# deb-src, its own lists and package cache.
apt_dir=$cache/.apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d"
sources=$apt_dir/sources.list.d/debian-src.sources
: >"$sources.new"
shopt -s nullglob
for f in /etc/apt/sources.list.d/*.sources; do
  # deb822 stanzas: those whose Types hold deb, with Types set to deb-src.
  # Line by line, so that a Types field after others keeps its line.
  awk 'BEGIN { RS = ""; FS = OFS = "\n"; ORS = "\n\n" }
       { deb = 0; off = 0
         for (i = 1; i <= NF; i++) {
           if ($i ~ /^Types:/ && $i ~ /[ \t]deb([ \t]|$)/) {
             deb = 1; $i = "Types: deb-src"
           }
           if ($i ~ /^Enabled:[ \t]*no/) off = 1
         }
         if (deb && !off) print }' "$f" >>"$sources.new"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && grep -E '^[[:space:]]*deb[[:space:]]' "$f" |
    sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' >>"$apt_dir/sources.list.d/debian-src.list.new" || true
done
mv "$sources.new" "$sources"
touch "$apt_dir/sources.list.d/debian-src.list.new"
mv "$apt_dir/sources.list.d/debian-src.list.new" "$apt_dir/sources.list.d/debian-src.list"

apt_options=(
  -o "Dir::Etc::sourcelist=$apt_dir/sources.list.d/debian-src.list"
  -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir"
  -o "Dir::Cache::archives=$apt_dir/archives"
  -o "APT::Sandbox::User=$(id -un)"
  -o Debug::NoLocking=1
)
apt-get "${apt_options[@]}" -qq update

for w in "${missing[@]}"; do
  read -r name version dir <<<"$w"
  [ ! -f "$cache/$dir/.zelvora-unpacked" ] || continue
  work=$(mktemp -d "$cache/.download-XXXXXX")
  if ! (cd "$work" && apt-get "${apt_options[@]}" -qq source --download-only "$name=$version" >/dev/null); then
    echo "$name $version, the version installed, cannot be downloaded from the archive; when the archive has a newer one, upgrade the installed package to it (apt-get install --only-upgrade)" >&2
    exit 1
  fi
  rm -rf "${cache:?}/$dir"
  # apt has checked the files against the archive's signed index, which is
  # the check that holds: the uploader's key is in no keyring here.
  dpkg-source --no-check --no-copy -x "$work"/*.dsc "$cache/$dir" >/dev/null
  touch "$cache/$dir/.zelvora-unpacked"
  rm -rf "$work"
  work=
  echo "Unpacked $name $version into $cache/$dir" >&2
done
