# A PostgreSQL server of the test's own, with the extension of a build
# installed in a private copy of the server's directories. Sourced, not run.
#
#   start_pg_server BUILD_DIR [OPTIONS]
#                               makes a temporary directory, installs the
#                               extension there, runs initdb and starts the
#                               server on a Unix socket in that directory
#                               alone (no TCP port), with the server OPTIONS
#                               ("-c name=value ..."); sets PG_WORK, PG_HOST,
#                               PG_PORT, PG_USER and PG_BIN
#   stop_pg_server              stops it and removes the directory (also
#                               on EXIT: start_pg_server sets the trap)
#   pg_psql ARGS...             psql as the server's superuser
#
# The server cannot read an extension from anywhere but its own share
# directory, which it finds from where its program lies: so the programs
# are copied into the temporary tree, beside links to every file of the
# installed directories and the extension's own files (the build's install
# rules, the ones its Debian package uses). initdb refuses root: run as
# root, the server runs as nobody, which owns the data directory.

PG_CONFIG=${ZELVORA_PG_CONFIG:-/usr/lib/postgresql/15/bin/pg_config}
PG_BIN=$("$PG_CONFIG" --bindir)
PG_USER=zelvora
PG_PORT=5432
PG_WORK=

# as_server COMMAND...: runs COMMAND as the user that owns the server.
as_server() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

stop_pg_server() {
  [ -n "$PG_WORK" ] || return 0
  if [ -f "$PG_WORK/data/postmaster.pid" ]; then
    as_server "$PG_WORK/install$PG_BIN/pg_ctl" -D "$PG_WORK/data" \
      -m immediate -w -t 60 stop >/dev/null 2>&1
  fi
  rm -rf "$PG_WORK"
  PG_WORK=
}

start_pg_server() {
  local build=$1 options=${2:-} dir
  PG_WORK=$(mktemp -d /tmp/zelvora-pg.XXXXXX)
  trap stop_pg_server EXIT
  chmod 755 "$PG_WORK"
  local install=$PG_WORK/install
  for dir in "$("$PG_CONFIG" --pkglibdir)" "$("$PG_CONFIG" --sharedir)"; do
    mkdir -p "$install$dir"
    cp -as "$dir/." "$install$dir/"
  done
  mkdir -p "$install$PG_BIN"
  cp "$PG_BIN/postgres" "$PG_BIN/initdb" "$PG_BIN/pg_ctl" "$install$PG_BIN/"
  # The extension's files replace any links of the same names (to files a
  # package installed on this machine): never written through them.
  DESTDIR=$PG_WORK/stage cmake --install "$build" --component postgresql \
    >/dev/null || return 1
  cp -r --remove-destination "$PG_WORK/stage/." "$install/"
  mkdir "$PG_WORK/data"
  [ "$(id -u)" -ne 0 ] || chown nobody "$PG_WORK/data"
  PG_HOST=$PG_WORK
  as_server "$install$PG_BIN/initdb" -D "$PG_WORK/data" -U "$PG_USER" \
    --auth=trust --encoding=UTF8 --locale=C.UTF-8 >"$PG_WORK/initdb.log" 2>&1 ||
    { cat "$PG_WORK/initdb.log"; return 1; }
  [ "$(id -u)" -ne 0 ] || chown nobody "$PG_WORK"
  as_server "$install$PG_BIN/pg_ctl" -D "$PG_WORK/data" -w -t 120 \
    -l "$PG_WORK/server.log" \
    -o "-c listen_addresses='' -c unix_socket_directories='$PG_HOST' -c port=$PG_PORT $options" \
    start >/dev/null || { cat "$PG_WORK/server.log"; return 1; }
}

pg_psql() {
  "$PG_BIN/psql" -X -q -v ON_ERROR_STOP=1 -h "$PG_HOST" -p "$PG_PORT" \
    -U "$PG_USER" "$@"
}
