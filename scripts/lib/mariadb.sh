# Shared by scripts/test, scripts/run and scripts/bench: a private MariaDB server of our own, on
# 127.0.0.1 at a port no system server uses, and the ODBC files that point our programs at it.

# kalmeo_odbc_files DIR: writes odbcinst.ini (driver names as the program's settings name them)
# and an empty odbc.ini in DIR, and points unixODBC at them, never at the user's own files.
kalmeo_odbc_files() {
  local dir=$1 maria tds
  mkdir -p "$dir"
  maria=$(dpkg -L odbc-mariadb | grep -m1 '/libmaodbc\.so$')
  tds=$(dpkg -L tdsodbc | grep -m1 '/libtdsodbc\.so$')
  cat > "$dir/odbcinst.ini" <<INI
[MariaDB Unicode]
Description=MariaDB Connector/ODBC
Driver=$maria
Threading=0

[FreeTDS]
Description=FreeTDS
Driver=$tds
INI
  : > "$dir/odbc.ini"
  export ODBCSYSINI="$dir" ODBCINI="$dir/odbc.ini"
}

kalmeo_free_port() {
  local port
  for _ in $(seq 1 200); do
    port=$(( 34000 + RANDOM % 8000 ))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"; return 0
    fi
  done
  echo "no free port" >&2; return 1
}

# kalmeo_db_start DATADIR PORT [SOCKET]: initialises DATADIR when empty and starts the server in
# the background; sets KALMEO_DB_PID and KALMEO_DB_SOCKET. The socket lives under DATADIR unless
# named; either way its path must stay under 108 bytes.
kalmeo_db_start() {
  local datadir=$1 port=$2 socket=${3:-$1/s} user_opt=() fresh=no
  [ "$(id -u)" -eq 0 ] && user_opt=(--user=root)
  mkdir -p "$datadir"
  chmod 700 "$datadir"
  if [ ! -d "$datadir/mysql" ]; then
    fresh=yes
    mariadb-install-db --no-defaults --datadir="$datadir" "${user_opt[@]}" \
      --auth-root-authentication-method=normal --skip-test-db >"$datadir.install.log" 2>&1 \
      || { cat "$datadir.install.log" >&2; return 1; }
  fi
  KALMEO_DB_SOCKET=$socket
  mariadbd --no-defaults --datadir="$datadir" --socket="$KALMEO_DB_SOCKET" --pid-file="$datadir/pid" \
    "${user_opt[@]}" --port="$port" --bind-address=127.0.0.1 --skip-name-resolve \
    --lower-case-table-names=1 --sql-mode=STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci --default-storage-engine=InnoDB \
    --skip-log-bin --innodb-flush-log-at-trx-commit=2 --innodb-buffer-pool-size=256M \
    --max-connections=500 --log-error="$datadir/error.log" &
  KALMEO_DB_PID=$!
  for _ in $(seq 1 600); do
    if mariadb --no-defaults --socket="$KALMEO_DB_SOCKET" -uroot -e 'SELECT 1' >/dev/null 2>&1; then
      # root without a password is reachable only through the socket, in a folder of its owner's;
      # the accounts that would let anyone on this machine in over TCP go.
      if [ "$fresh" = yes ]; then
        kalmeo_db_sql -N -e "SELECT CONCAT('DROP USER ', QUOTE(user), '@', QUOTE(host), ';') FROM mysql.user
                             WHERE (user = 'root' AND host <> 'localhost') OR user = ''" | kalmeo_db_sql
      fi
      return 0
    fi
    if ! kill -0 "$KALMEO_DB_PID" 2>/dev/null; then
      echo "El servidor MariaDB no arrancó:" >&2; tail -20 "$datadir/error.log" >&2; return 1
    fi
    sleep 0.1
  done
  echo "El servidor MariaDB no respondió a tiempo" >&2; tail -20 "$datadir/error.log" >&2
  return 1
}

# kalmeo_db_sql SQL...: runs statements as the server's root over the socket.
kalmeo_db_sql() {
  mariadb --no-defaults --socket="$KALMEO_DB_SOCKET" -uroot "$@"
}

# Stops the server by its process id and waits until it has gone (a server that has ended but not
# yet been reaped shows as a zombie, so its state is what we wait on).
kalmeo_db_stop() {
  local pid=${1:-${KALMEO_DB_PID:-}} state
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  for _ in $(seq 1 600); do
    state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null || true)
    [ -z "$state" ] || [ "$state" = Z ] && break
    sleep 0.1
  done
  wait "$pid" 2>/dev/null || true
}

# kalmeo_db_throwaway BUILD: a server for one run of the tests or benchmarks, in a fresh folder
# removed on exit, with an account and password of its own; exports what the programs read.
kalmeo_db_throwaway() {
  local build=$1 base=/dev/shm port password
  kalmeo_odbc_files "$build/odbc"
  [ -d "$base" ] && [ -w "$base" ] || base=/tmp
  KALMEO_WORK=$(mktemp -d "$base/kt.XXXXXX")
  port=$(kalmeo_free_port)
  trap 'kalmeo_db_stop; rm -rf "$KALMEO_WORK"' EXIT
  kalmeo_db_start "$KALMEO_WORK/d" "$port"
  password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
  kalmeo_db_sql -e "CREATE USER 'kalmeo'@'127.0.0.1' IDENTIFIED BY '$password';
                    GRANT ALL PRIVILEGES ON *.* TO 'kalmeo'@'127.0.0.1';"
  mkdir -p "$KALMEO_WORK/sys"
  export KALMEO_DB_SERVER=127.0.0.1 KALMEO_DB_PORT=$port KALMEO_DB_USER=kalmeo KALMEO_DB_PASSWORD=$password
  export KALMEO_DB_DRIVER="MariaDB Unicode" KALMEO_SYSTEM_DIR="$KALMEO_WORK/sys"
}
