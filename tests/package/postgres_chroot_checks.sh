# The PostgreSQL extension's package in the chroot of deb_chroot_test.sh,
# after that test's own checks: installed with the server it depends on, a
# cluster made and started (on a Unix socket alone), CREATE EXTENSION and
# queries, the cluster dropped, the package purged, none of its files left.
# Sourced by deb_chroot_test.sh, whose helpers (inside, apt, check, own,
# mounts, unavailable) it uses.

pg_debs=("$1"/postgresql-*-zelvora_*.deb)
if [ -f "${pg_debs[0]}" ] && [ ${#pg_debs[@]} -eq 1 ]; then
  pg_deb=$(realpath "${pg_debs[0]}")
  pg_package=$(dpkg-deb --field "$pg_deb" Package)
  pg_major=${pg_package#postgresql-}
  pg_major=${pg_major%-zelvora}
  cp "$pg_deb" "$root/tmp/"
  chmod 644 "$root/tmp/$(basename "$pg_deb")"
  # No service starts in the chroot: the clusters are started here alone.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
  mkdir -p "$root/dev/shm"
  mount -t tmpfs shm "$root/dev/shm" && mounts+=("$root/dev/shm")

  check "apt-get install ./$(basename "$pg_deb") pulls the server" \
    apt install "/tmp/$(basename "$pg_deb")"
  dpkg-deb --fsys-tarfile "$pg_deb" | tar -t | sed -n 's|^\./|/|; /[^/]$/p' |
    sort >"$work/pg_contents"
  check "every file of $pg_package is installed" \
    test -z "$(comm -23 "$work/pg_contents" <(files))"

  logged() {  # logged COMMAND...: its output to pg.log, shown if it fails
    "$@" >>"$work/pg.log" 2>&1 || { tail -20 "$work/pg.log"; return 1; }
  }
  # No TCP port: an empty listen_addresses, which pg_createcluster quotes.
  check "a cluster is made and started" \
    logged inside 120 pg_createcluster "$pg_major" zelvora_test \
      --start-conf=manual -o listen_addresses= --start
  pid_file=$root/var/lib/postgresql/$pg_major/zelvora_test/postmaster.pid
  [ -f "$pid_file" ] && own "$(head -1 "$pid_file")"
  sql() {
    inside 60 runuser -u postgres -- psql -X -At -v ON_ERROR_STOP=1 \
      --cluster "$pg_major/zelvora_test" -c "$1" 2>&1
  }
  check "CREATE EXTENSION zelvora" logged sql "CREATE EXTENSION zelvora"
  check "the installed extension decodes the sample code" \
    grep -qx '(3190812358,t,valid,1987-05-12,male,39)' \
    <(sql "SET datestyle = ISO; SELECT zelvora_verify('3190812358', '2026-06-15')")
  check "the domain refuses a wrong code" \
    grep -q 'violates check constraint "rnokpp_check"' \
    <(sql "SELECT '3190812359'::rnokpp")
  check "the generator gives codes" \
    test "$(sql "SELECT count(*) FROM zelvora_generate(100, NULL, NULL, NULL, 1) c WHERE zelvora_is_valid(c)")" = 100
  check "DROP EXTENSION zelvora" logged sql "DROP EXTENSION zelvora"
  check "the cluster is stopped and dropped" \
    logged inside 120 pg_dropcluster --stop "$pg_major" zelvora_test
  check "the cluster leaves no directory" \
    test ! -e "$root/var/lib/postgresql/$pg_major/zelvora_test" -a \
      ! -e "$root/etc/postgresql/$pg_major/zelvora_test"

  check "apt-get purge $pg_package" apt purge "$pg_package"
  check "apt-get purge leaves none of $pg_package's files: $(comm -12 "$work/pg_contents" <(files) | head -3)" \
    test -z "$(comm -12 "$work/pg_contents" <(files))"
  rm -f "$root/usr/sbin/policy-rc.d"
elif [ "${CI:-}" = true ]; then
  check "a single postgresql-*-zelvora_*.deb in $1 (make package)" false
else
  echo "SKIP: no single postgresql-*-zelvora_*.deb in $1 (make package)"
fi
