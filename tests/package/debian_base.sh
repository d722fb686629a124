# The minimal Debian 12 system that the chroot tests start from, made once by
# mmdebstrap and kept as a tarball in the cache directory (ZELVORA_CACHE, by
# default /var/cache/zelvora: outside the tree, so that a fresh clone finds
# it), remade when older than a week; the packages apt downloads are kept
# beside it. Sourced, not run.
#
#   unavailable MESSAGE  ends the test: a failure under CI=true, elsewhere
#                        skipped (exit code 77)
#   debian_base          takes the cache's lock for the rest of the script
#                        (runs share the downloaded packages) and sets cache,
#                        base and archives, making the base when it is
#                        missing or old
cache=${ZELVORA_CACHE:-/var/cache/zelvora}
base=$cache/bookworm-minbase.tar
archives=$cache/apt-archives

skip=77
unavailable() {
  if [ "${CI:-}" = true ]; then
    echo "FAIL: $1"
    exit 1
  fi
  echo "SKIP: $1"
  exit $skip
}

debian_base() {
  mkdir -p "$archives/partial"
  # One run at a time uses the cache: it makes the base, and its package
  # manager holds the lock of the downloaded packages, which the runs share.
  # The others wait (two checkouts testing at once on one machine).
  exec 9>"$cache/lock"
  flock -w 900 9 || { echo "FAIL: the cache stays locked"; exit 1; }
  if [ ! -s "$base" ] || [ -n "$(find "$base" -mtime +7)" ]; then
    echo "making the minimal Debian 12 system (cached in $base)"
    timeout 900 mmdebstrap --quiet --variant=minbase --include=man-db \
      bookworm "$cache/new-base.tar" </dev/null ||
      unavailable "mmdebstrap could not make the system (is the mirror reachable?)"
    mv "$cache/new-base.tar" "$base"
  fi
}
