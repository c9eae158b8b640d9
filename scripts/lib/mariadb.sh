# Shared by scripts/test, scripts/run and scripts/bench: a private MariaDB server of our own, on
# 127.0.0.1 at a port no system server uses, the two accounts that reach it, and the ODBC files that
# point our programs at it.
#
# The server's superuser (root) is reached only through the server's socket, in a folder of the
# server's own, and only by these scripts. Over TCP there are two accounts, each confined to the
# campus databases it is given:
#   kalmeo_admin  set-up only: creates the databases, applies the migrations, loads the demo rows;
#   kalmeo        the program's: reads and writes rows and makes per-connection temporary tables.
# Neither holds any right on the server itself (no shutdown, no accounts, no files, no other
# databases). Passwords travel on standard input, never in a process's arguments.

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

kalmeo_password() {
  head -c 18 /dev/urandom | base64 | tr -d '/+='
}

# kalmeo_db_owner DATADIR: the account the server runs as. Not root where the machine allows it: the
# owner of the folder that holds the data, or "nobody" when that is root too, provided that account
# can reach the folder; root otherwise.
kalmeo_db_owner() {
  local parent owner
  parent=$(dirname "$1")
  if [ "$(id -u)" -ne 0 ]; then
    id -un; return 0
  fi
  owner=$(stat -c %U "$parent")
  if [ "$owner" = root ] || [ "$owner" = UNKNOWN ]; then
    owner=nobody
  fi
  if id -u "$owner" >/dev/null 2>&1 && command -v runuser >/dev/null 2>&1 \
     && runuser -u "$owner" -- test -x "$parent" 2>/dev/null; then
    echo "$owner"
  else
    echo root
  fi
}

# kalmeo_db_start DATADIR PORT: initialises DATADIR when empty and starts the server in the
# background, as kalmeo_db_owner says, its temporary files and socket inside DATADIR; sets
# KALMEO_DB_PID and KALMEO_DB_SOCKET.
kalmeo_db_start() {
  local datadir=$1 port=$2 fresh=no run_as user_opt=()
  mkdir -p "$datadir/tmp"
  chmod 700 "$datadir"
  run_as=$(kalmeo_db_owner "$datadir")
  if [ "$(id -u)" -eq 0 ]; then
    chown -R "$run_as" "$datadir"
    user_opt=(--user="$run_as")
  fi
  KALMEO_DB_SOCKET=$datadir/s
  # A socket path must stay under 108 bytes; a long one gets a private folder of the server's own.
  if [ ${#KALMEO_DB_SOCKET} -ge 100 ]; then
    KALMEO_DB_SOCKET=$(mktemp -d /tmp/kalmeo-XXXXXX)/s
    [ "$(id -u)" -eq 0 ] && chown "$run_as" "$(dirname "$KALMEO_DB_SOCKET")"
  fi
  if [ ! -d "$datadir/mysql" ]; then
    fresh=yes
    # Its bootstrap server writes temporary files where TMPDIR says, which the server's own user may
    # not be allowed to write: they go inside DATADIR too.
    TMPDIR="$datadir/tmp" mariadb-install-db --no-defaults --datadir="$datadir" "${user_opt[@]}" \
      --auth-root-authentication-method=normal --skip-test-db >"$datadir.install.log" 2>&1 \
      || { cat "$datadir.install.log" >&2; return 1; }
  fi
  mariadbd --no-defaults --datadir="$datadir" --socket="$KALMEO_DB_SOCKET" --pid-file="$datadir/pid" \
    --tmpdir="$datadir/tmp" "${user_opt[@]}" --port="$port" --bind-address=127.0.0.1 --skip-name-resolve \
    --lower-case-table-names=1 --sql-mode=STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci --default-storage-engine=InnoDB \
    --skip-log-bin --innodb-flush-log-at-trx-commit=2 --innodb-buffer-pool-size=256M \
    --max-connections=500 --log-error="$datadir/error.log" &
  KALMEO_DB_PID=$!
  for _ in $(seq 1 600); do
    if mariadb --no-defaults --socket="$KALMEO_DB_SOCKET" -uroot -e 'SELECT 1' >/dev/null 2>&1; then
      # root without a password is reachable only through the socket, in a folder of the server's
      # own; the accounts that would let anyone on this machine in over TCP go.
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

# kalmeo_db_accounts ADMIN_PASSWORD APP_PASSWORD DATABASE_PATTERN...: creates (or resets) the set-up
# account and the program's account, each with its password, and gives them their rights on the
# databases the patterns name (LIKE patterns, "_" escaped: 'brisa\_01%') and on nothing else. A right
# either held before, on these or any other databases, is taken away first.
kalmeo_db_accounts() {
  local admin_password=$1 app_password=$2 pattern
  shift 2
  {
    for account in kalmeo_admin kalmeo; do
      local password=$admin_password
      [ "$account" = kalmeo ] && password=$app_password
      printf "CREATE USER IF NOT EXISTS '%s'@'127.0.0.1' IDENTIFIED BY '%s';\n" "$account" "$password"
      printf "ALTER USER '%s'@'127.0.0.1' IDENTIFIED BY '%s';\n" "$account" "$password"
      printf "REVOKE ALL PRIVILEGES, GRANT OPTION FROM '%s'@'127.0.0.1';\n" "$account"
    done
    for pattern in "$@"; do
      printf "GRANT ALL PRIVILEGES ON \`%s\`.* TO 'kalmeo_admin'@'127.0.0.1';\n" "$pattern"
      printf "GRANT SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES ON \`%s\`.* TO 'kalmeo'@'127.0.0.1';\n" \
        "$pattern"
    done
  } | kalmeo_db_sql
}

# kalmeo_db_statement_log: lets the set-up account switch the server's general log on and off and
# read and empty it, so that a benchmark can replay through bare ODBC the very statements the program
# sent. For a throwaway server only (scripts/bench); the program's account never gets it.
kalmeo_db_statement_log() {
  kalmeo_db_sql <<'SQL'
GRANT SUPER ON *.* TO 'kalmeo_admin'@'127.0.0.1';
GRANT SELECT, DROP ON mysql.general_log TO 'kalmeo_admin'@'127.0.0.1';
SQL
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
# removed on exit; exports what the programs read: the program's account, and the set-up account
# that the tests' databases are made with.
kalmeo_db_throwaway() {
  local build=$1 base=/dev/shm port
  kalmeo_odbc_files "$build/odbc"
  [ -d "$base" ] && [ -w "$base" ] || base=/tmp
  KALMEO_WORK=$(mktemp -d "$base/kt.XXXXXX")
  # The server, run as another account, must reach its folder inside; nobody may list it.
  chmod 711 "$KALMEO_WORK"
  # A run that killed and restarted the server (the campus day's fault) leaves its new process in
  # the pid file.
  trap 'kalmeo_db_stop "$(cat "$KALMEO_WORK/d/pid" 2>/dev/null || echo "${KALMEO_DB_PID:-}")"; rm -rf "$KALMEO_WORK"' EXIT
  # Another program may take the free port before the server binds it: a fresh start on another.
  for attempt in 1 2 3 4 5; do
    port=$(kalmeo_free_port)
    kalmeo_db_start "$KALMEO_WORK/d" "$port" 2>"$KALMEO_WORK/start.log" && break
    if [ "$attempt" -eq 5 ] || ! grep -q 'Address already in use' "$KALMEO_WORK/d/error.log" 2>/dev/null; then
      cat "$KALMEO_WORK/start.log" >&2
      return 1
    fi
    rm -rf "$KALMEO_WORK/d" "$KALMEO_WORK/d.install.log"
  done
  KALMEO_DB_PASSWORD=$(kalmeo_password)
  KALMEO_DB_ADMIN_PASSWORD=$(kalmeo_password)
  # The tests' own databases (kt_...), the campus names the login accepts and the network's shared
  # database.
  kalmeo_db_accounts "$KALMEO_DB_ADMIN_PASSWORD" "$KALMEO_DB_PASSWORD" \
    'kt\_%' 'brisa\_%' 'marqe\_%' 'voren\_%' 'celdra\_%' 'tolve\_%' 'comunes\_kalmeo'
  mkdir -p "$KALMEO_WORK/sys"
  export KALMEO_DB_SERVER=127.0.0.1 KALMEO_DB_PORT=$port KALMEO_DB_USER=kalmeo KALMEO_DB_PASSWORD
  export KALMEO_DB_ADMIN_USER=kalmeo_admin KALMEO_DB_ADMIN_PASSWORD
  export KALMEO_DB_DRIVER="MariaDB Unicode" KALMEO_SYSTEM_DIR="$KALMEO_WORK/sys"
}
