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
# and an empty odbc.ini in DIR, and points unixODBC at them, never at the user's own files. Each
# file is written beside and renamed into place: scripts/test forms its cluster, which writes them
# again, while the other tests' programs read them (the shell's id taken first: the redirection of
# a command is expanded in its child).
kalmeo_odbc_files() {
  local dir=$1 maria tds me=$BASHPID
  mkdir -p "$dir"
  # Absolute, so that a program started from another folder (ctest runs in the build folder) finds it.
  dir=$(cd "$dir" && pwd)
  maria=$(dpkg -L odbc-mariadb | grep -m1 '/libmaodbc\.so$')
  tds=$(dpkg -L tdsodbc | grep -m1 '/libtdsodbc\.so$')
  cat > "$dir/odbcinst.ini.$me" <<INI
[MariaDB Unicode]
Description=MariaDB Connector/ODBC
Driver=$maria
Threading=0

[FreeTDS]
Description=FreeTDS
Driver=$tds
INI
  : > "$dir/odbc.ini.$me"
  mv -f "$dir/odbcinst.ini.$me" "$dir/odbcinst.ini"
  mv -f "$dir/odbc.ini.$me" "$dir/odbc.ini"
  export ODBCSYSINI="$dir" ODBCINI="$dir/odbc.ini"
}

# A port nothing listens on, below the range the system hands out to outgoing connections (32768
# and up here): a port in that range can be taken by any connection's own end between the probe
# and the bind, and a cluster node then fails to start with "Address already in use".
kalmeo_free_port() {
  local port
  for _ in $(seq 1 200); do
    port=$(( 20000 + RANDOM % 12000 ))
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

# kalmeo_db_home_mode HOME: the rights of a home that holds a server's data folder (HOME/db), to be
# set before the server starts: closed to everyone (700), but where the server would run as root
# only because its account ("nobody", for a home of root's) could not enter the home, open to that
# account's passing through to its folder, never to listing (711), provided the account can reach
# the home at all. Asked before the home is closed: closed first, no account but root could ever
# enter it.
kalmeo_db_home_mode() {
  local home=$1 owner
  if [ "$(id -u)" -ne 0 ]; then
    echo 700; return 0
  fi
  owner=$(stat -c %U "$home" 2>/dev/null || echo UNKNOWN)
  if { [ "$owner" = root ] || [ "$owner" = UNKNOWN ]; } && id -u nobody >/dev/null 2>&1 &&
     command -v runuser >/dev/null 2>&1 && runuser -u nobody -- test -x "$(dirname "$home")" 2>/dev/null; then
    echo 711
  else
    echo 700
  fi
}

# kalmeo_db_start DATADIR PORT [POOL [OPTION...]]: initialises DATADIR when empty and starts the
# server in the background, as kalmeo_db_owner says, its temporary files and socket inside DATADIR;
# sets KALMEO_DB_PID and KALMEO_DB_SOCKET. POOL is InnoDB's buffer pool (256M); the OPTIONs go to
# the server as they stand.
kalmeo_db_start() {
  local datadir=$1 port=$2 pool=${3:-256M} fresh=no run_as user_opt=() logged
  shift 2; [ $# -gt 0 ] && shift
  local extra=("$@")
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
  # Only what this start writes to the error log tells about this start.
  logged=0
  [ -f "$datadir/error.log" ] && logged=$(wc -l < "$datadir/error.log")
  mariadbd --no-defaults --datadir="$datadir" --socket="$KALMEO_DB_SOCKET" --pid-file="$datadir/pid" \
    --tmpdir="$datadir/tmp" "${user_opt[@]}" --port="$port" --bind-address=127.0.0.1 --skip-name-resolve \
    --lower-case-table-names=1 --sql-mode=STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci --default-storage-engine=InnoDB \
    --skip-log-bin --innodb-flush-log-at-trx-commit=2 --innodb-buffer-pool-size="$pool" \
    --max-connections=500 --log-error="$datadir/error.log" "${extra[@]}" &
  KALMEO_DB_PID=$!
  local i
  for i in $(seq 1 600); do
    # The socket answers only once this server holds it: one left by another server on this folder
    # would have answered at once (kalmeo_db_running finds such a server before this is called).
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
    # Another server already holds this folder's files: waiting would only end in its refusal.
    if tail -n +$((logged + 1)) "$datadir/error.log" 2>/dev/null |
         grep -q "Can't lock aria control file\|Unable to lock ./ibdata1"; then
      kill -TERM "$KALMEO_DB_PID" 2>/dev/null; wait "$KALMEO_DB_PID" 2>/dev/null || true
      echo "Otro servidor MariaDB está usando la carpeta $datadir; deténgalo o use otra carpeta." >&2
      return 1
    fi
    # A start that takes a while (a recovery after a server was killed, a busy machine) says so.
    if [ $((i % 100)) = 0 ]; then
      echo "Esperando que el servidor de base de datos termine de arrancar ($((i / 10)) s): $(tail -1 "$datadir/error.log" 2>/dev/null | cut -c1-160)" >&2
    fi
    sleep 0.1
  done
  echo "El servidor MariaDB no respondió a tiempo" >&2; tail -20 "$datadir/error.log" >&2
  return 1
}

# kalmeo_db_running DATADIR: whether a server of ours is running on DATADIR and answers (one that a run
# stopped without its exit left, say); then sets KALMEO_DB_PID, KALMEO_DB_SOCKET and KALMEO_DB_PORT from
# the command line it was started with. A second server on the same files would wait for their locks
# and fail.
kalmeo_db_running() {
  local datadir=$1 pid arg socket='' port=''
  pid=$(cat "$datadir/pid" 2>/dev/null) || return 1
  [ -n "$pid" ] && [ -r "/proc/$pid/cmdline" ] || return 1
  while IFS= read -r -d '' arg; do
    case $arg in
      --datadir=*) [ "${arg#--datadir=}" = "$datadir" ] || return 1 ;;
      --socket=*) socket=${arg#--socket=} ;;
      --port=*) port=${arg#--port=} ;;
    esac
  done < "/proc/$pid/cmdline"
  [ -n "$socket" ] && [ -n "$port" ] || return 1
  mariadb --no-defaults --socket="$socket" -uroot -e 'SELECT 1' >/dev/null 2>&1 || return 1
  KALMEO_DB_PID=$pid KALMEO_DB_SOCKET=$socket KALMEO_DB_PORT=$port
}

# kalmeo_db_sql SQL...: runs statements as the server's root over the socket. With
# KALMEO_DB_SQL_LIMITE (seconds) set, a server that does not answer in that time (stopped, frozen)
# is given up: the client is stopped and the call fails.
kalmeo_db_sql() {
  if [ -n "${KALMEO_DB_SQL_LIMITE:-}" ]; then
    timeout -k 2 "$KALMEO_DB_SQL_LIMITE" mariadb --no-defaults --socket="$KALMEO_DB_SOCKET" -uroot \
      --connect-timeout="$KALMEO_DB_SQL_LIMITE" "$@"
  else
    mariadb --no-defaults --socket="$KALMEO_DB_SOCKET" -uroot "$@"
  fi
}

# kalmeo_db_quiet [SECONDS]: has the server flush the pages changed in its buffer pool at once and
# waits until fewer than 100 are left and the old row versions awaiting purge are under 100 too (at
# most SECONDS, 60 by default); then puts its flushing setting back. Between two benchmark
# programs: left to the background, what one program changed was written out during the next one's
# measurements. Says why and returns 1 when the server does not answer or is not quiet in time.
kalmeo_db_quiet() {
  local limit=${1:-60} pct quiet=0
  if ! pct=$(kalmeo_db_sql -N -e "SELECT @@GLOBAL.innodb_max_dirty_pages_pct" 2>/dev/null) || [ -z "$pct" ] ||
    ! kalmeo_db_sql -e "SET GLOBAL innodb_max_dirty_pages_pct = 0" 2>/dev/null; then
    echo "(the server did not answer: not waited for)"
    return 1
  fi
  for _ in $(seq 1 $((limit * 10))); do
    quiet=$(kalmeo_db_sql -N -e "SELECT SUM(VARIABLE_NAME = 'INNODB_BUFFER_POOL_PAGES_DIRTY' AND VARIABLE_VALUE < 100) +
      SUM(VARIABLE_NAME = 'INNODB_HISTORY_LIST_LENGTH' AND VARIABLE_VALUE < 100) FROM information_schema.GLOBAL_STATUS" \
      2>/dev/null) || break
    [ "$quiet" = 2 ] && break
    sleep 0.1
  done
  if ! kalmeo_db_sql -e "SET GLOBAL innodb_max_dirty_pages_pct = $pct" 2>/dev/null; then
    echo "(the server's page flushing could not be put back to $pct)"
    return 1
  fi
  if [ "$quiet" != 2 ]; then
    echo "(the server still had changed pages or old row versions after $limit s)"
    return 1
  fi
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

# kalmeo_db_stop [PID [TRIES]]: stops the server by its process id and waits until it has gone (a
# server that has ended but not yet been reaped shows as a zombie, so its state is what we wait on).
# Given TRIES (tenths of a second), a server still there after them is killed and the stop fails. A
# server frozen by a signal (a test's, a debugger's) is let go on so that it can end.
kalmeo_db_stop() {
  local pid=${1:-${KALMEO_DB_PID:-}} tries=${2:-} state
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  kill -CONT "$pid" 2>/dev/null || true
  for _ in $(seq 1 "${tries:-600}"); do
    state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null || true)
    [ -z "$state" ] && break
    # A server this shell started stays a zombie until it is waited for, below; one whose starting
    # shell has ended (kalmeo_db_throwaway starts them all at once) is init's, which reaps it at once.
    [ "$state" = Z ] && [ "$(awk '{print $4}' "/proc/$pid/stat" 2>/dev/null)" != 1 ] && break
    sleep 0.1
  done
  if [ -n "$tries" ] && [ -n "$state" ] && [ "$state" != Z ]; then
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    return 1
  fi
  wait "$pid" 2>/dev/null || true
}

# kalmeo_db_throwaway BUILD [SERVERS]: a server for one run of the tests or benchmarks, in a fresh
# folder removed on exit; exports what the programs read: the program's account, and the set-up
# account that the tests' databases are made with. Given SERVERS (1), that many servers with the
# same accounts, listed in KALMEO_DB_PORTS: a server makes its table changes one at a time, and every
# test makes a database of its own, so a run of many tests at once spreads them over several
# (tests/testkit/test_main.cpp). KALMEO_DB_PORT and KALMEO_DB_SOCKET are the first one's. Each
# counts the rows changed in each table for the tests' databases (kalmeo_db_reuse).
# Besides them, one small server of the same accounts stands for another campus's server, which
# the support consoles reach with a connection of their own: KALMEO_DB_PAR, as a workstation's
# settings name a server ("127.0.0.1:port"); no test's own database is made there. The folder of
# the run is KALMEO_DB_WORK, where a test's or benchmark's server of its own goes too
# (tests/testkit/private_server.h): one that a program that crashed left running is stopped with
# the rest. What the shell already runs on exit it still runs, before the servers stop.
kalmeo_db_throwaway() {
  local build=$1 servers=${2:-1} base=/dev/shm n data ports starts=() pid started=0 port socket
  kalmeo_odbc_files "$build/odbc"
  [ -d "$base" ] && [ -w "$base" ] || base=/tmp
  KALMEO_WORK=$(mktemp -d "$base/kt.XXXXXX")
  # The server, run as another account, must reach its folder inside; nobody may list it.
  chmod 711 "$KALMEO_WORK"
  export KALMEO_DB_WORK=$KALMEO_WORK
  # A run that killed and restarted the server (the campus day's fault) leaves its new process in
  # the pid file.
  kalmeo_on_exit 'for pid in "$KALMEO_WORK"/d*/pid "$KALMEO_WORK"/propio-*/d/pid; do
          [ -f "$pid" ] && kalmeo_db_stop "$(cat "$pid" 2>/dev/null)"; done;
        kalmeo_db_stop "${KALMEO_DB_PID:-}"; rm -rf "$KALMEO_WORK"'
  # The servers and the other campus's start all at once, each in a shell of its own that writes
  # down its port, socket and process: one after the other, each initialising its folder, the nine
  # of a run at fifteen tests took 12 s on a busy machine, all at once 3 s.
  for n in $(seq 1 "$servers") par; do
    data=$KALMEO_WORK/d
    [ "$n" = par ] && data=$KALMEO_WORK/dpar
    [ "$n" != par ] && [ "$n" -gt 1 ] && data=$KALMEO_WORK/d$n
    (
      pool=256M
      [ "$n" = par ] && pool=32M
      kalmeo_db_throwaway_start "$data" "$pool" || exit 1
      if [ "$n" != par ] && [ "${KALMEO_DB_REUSO:-1}" != 0 ]; then
        kalmeo_db_reuse || exit 1
      fi
      echo "$KALMEO_DB_PORT $KALMEO_DB_SOCKET $KALMEO_DB_PID" > "$data.arranque"
    ) &
    starts+=($!)
  done
  for pid in "${starts[@]}"; do
    wait "$pid" && started=$((started + 1))
  done
  [ "$started" -eq "${#starts[@]}" ] || return 1
  # The first one's in d, the others' in d2, d3, ... in that order.
  read -r KALMEO_DB_PORT KALMEO_DB_SOCKET KALMEO_DB_PID < "$KALMEO_WORK/d.arranque"
  ports=$KALMEO_DB_PORT
  kalmeo_db_test_accounts "$KALMEO_DB_PORT" "$KALMEO_WORK/sys"
  for n in $(seq 2 "$servers"); do
    read -r port socket _ < "$KALMEO_WORK/d$n.arranque"
    ports+=" $port"
    KALMEO_DB_SOCKET=$socket kalmeo_db_accounts "$KALMEO_DB_ADMIN_PASSWORD" "$KALMEO_DB_PASSWORD" \
      "${KALMEO_DB_PATTERNS[@]}"
  done
  export KALMEO_DB_PORTS=$ports
  kalmeo_db_peer "$KALMEO_WORK/dpar" || return 1
}

# kalmeo_db_reuse: has the server count the rows each table's statements change, so that a test
# takes a database an earlier test left and puts back only the tables it wrote
# (tests/testkit/test_database.h); copying the template's three hundred tables for each test was a
# third of a second of the server's time a test. The table caches hold the few databases that the
# tests at once pass on to each other. KALMEO_DB_REUSO=0 leaves it out (scripts/bench: nothing
# measured pays for the counting).
kalmeo_db_reuse() {
  kalmeo_db_sql -e "SET GLOBAL userstat = 1; SET GLOBAL table_definition_cache = 4000;
                    SET GLOBAL table_open_cache = 4000"
}

# kalmeo_db_peer DATADIR: the other campus's server of kalmeo_db_throwaway, started there (its port,
# socket and process in DATADIR.arranque), given the accounts of the first (set before); exports
# KALMEO_DB_PAR. Its process id stays in DATADIR/pid, which the exit stops.
kalmeo_db_peer() {
  local data=$1 port socket
  read -r port socket _ < "$data.arranque" || return 1
  KALMEO_DB_SOCKET=$socket kalmeo_db_accounts "$KALMEO_DB_ADMIN_PASSWORD" "$KALMEO_DB_PASSWORD" \
    "${KALMEO_DB_PATTERNS[@]}"
  export KALMEO_DB_PAR=127.0.0.1:$port
}

# kalmeo_db_throwaway_start DATADIR [POOL]: kalmeo_db_start on a free port, KALMEO_DB_PORT. Another
# program may take the free port before the server binds it: a fresh start on another.
kalmeo_db_throwaway_start() {
  local data=$1 pool=${2:-256M} attempt port extra=()
  # Its files go with it: no page needs a second copy against a write torn by a power cut. The
  # tests' fixtures of a million rows took a sixth less without (the benchmarks' servers keep them:
  # their figures were measured so).
  [ "${KALMEO_DB_REUSO:-1}" != 0 ] && extra=(--skip-innodb-doublewrite)
  for attempt in 1 2 3 4 5; do
    port=$(kalmeo_free_port)
    if kalmeo_db_start "$data" "$port" "$pool" "${extra[@]}" 2>"$data.start.log"; then
      KALMEO_DB_PORT=$port
      return 0
    fi
    if [ "$attempt" -eq 5 ] || ! grep -q 'Address already in use' "$data/error.log" 2>/dev/null; then
      cat "$data.start.log" >&2
      return 1
    fi
    rm -rf "$data" "$data.install.log"
  done
}

# The databases of a throwaway server's accounts: the tests' own (kt_...), the campus names the login
# accepts and the network's shared database.
KALMEO_DB_PATTERNS=('kt\_%' 'brisa\_%' 'marqe\_%' 'voren\_%' 'celdra\_%' 'tolve\_%' 'comunes\_kalmeo' 'velmorc\_kalmeodb')

# kalmeo_db_test_accounts PORT SYSTEM_DIR: the two accounts of a throwaway server (or cluster) with
# fresh passwords, exported with the rest of what the programs read.
kalmeo_db_test_accounts() {
  KALMEO_DB_PASSWORD=$(kalmeo_password)
  KALMEO_DB_ADMIN_PASSWORD=$(kalmeo_password)
  kalmeo_db_accounts "$KALMEO_DB_ADMIN_PASSWORD" "$KALMEO_DB_PASSWORD" "${KALMEO_DB_PATTERNS[@]}"
  mkdir -p "$2"
  export KALMEO_DB_SERVER=127.0.0.1 KALMEO_DB_PORT=$1 KALMEO_DB_PORTS=$1 KALMEO_DB_USER=kalmeo KALMEO_DB_PASSWORD
  export KALMEO_DB_ADMIN_USER=kalmeo_admin KALMEO_DB_ADMIN_PASSWORD
  export KALMEO_DB_DRIVER="MariaDB Unicode" KALMEO_SYSTEM_DIR="$2"
}

# A three-node MariaDB Galera cluster on loopback ports, every node taking writes, as a network
# that has outgrown one server runs it. Each node has its own port, socket, data folder and
# replication ports (group, incremental and full state transfer); the first starts the cluster and
# the other two join it from a copy of its folder, by an incremental transfer (rsync). The nodes
# run as the server's own account (mysql): a node run as root hands its rsync transfer to a daemon
# that cannot write the joiner's folder.

# How long the nodes go without hearing each other before they part: on a machine whose load
# average is far above its cores a node can go unscheduled for many seconds, and with Galera's own
# waits (5 s to suspect a node, 15 s to drop it) the three nodes each ended alone, without quorum,
# in the middle of a run. A node that stops for good is still dropped within a minute.
KALMEO_CLUSTER_GCOMM="evs.suspect_timeout=PT30S;evs.inactive_timeout=PT1M;evs.install_timeout=PT1M;gmcast.peer_timeout=PT15S"

kalmeo_galera_provider() {
  local lib
  for lib in /usr/lib/galera/libgalera_smm.so /usr/lib/libgalera_smm.so; do
    [ -f "$lib" ] && { echo "$lib"; return 0; }
  done
  lib=$(dpkg -L galera-4 2>/dev/null | grep -m1 '/libgalera_smm\.so$') && [ -n "$lib" ] && { echo "$lib"; return 0; }
  echo "No se encontró la biblioteca de Galera (paquete galera-4)" >&2
  return 1
}

# How long the cluster's start and stop wait for a node's answer to one question before giving it
# up: a node that is stopped or frozen accepts the connection and never answers.
KALMEO_CLUSTER_RESPUESTA=${KALMEO_CLUSTER_RESPUESTA:-5}

# kalmeo_cluster_root SOCKET SQL...: statements as a node's root, given up after
# KALMEO_CLUSTER_RESPUESTA seconds.
kalmeo_cluster_root() {
  local socket=$1
  shift
  KALMEO_DB_SOCKET=$socket KALMEO_DB_SQL_LIMITE=$KALMEO_CLUSTER_RESPUESTA kalmeo_db_sql "$@"
}

# kalmeo_cluster_status SOCKET: "<state comment> <cluster size>" of the node behind SOCKET.
kalmeo_cluster_status() {
  kalmeo_cluster_root "$1" -N -B -e \
    "SELECT MAX(IF(VARIABLE_NAME = 'WSREP_LOCAL_STATE_COMMENT', VARIABLE_VALUE, NULL)),
            MAX(IF(VARIABLE_NAME = 'WSREP_CLUSTER_SIZE', VARIABLE_VALUE, NULL))
       FROM information_schema.GLOBAL_STATUS
      WHERE VARIABLE_NAME IN ('WSREP_LOCAL_STATE_COMMENT', 'WSREP_CLUSTER_SIZE')" 2>/dev/null
}

# kalmeo_cluster_quorum N: one line saying where node N stands: in the primary component (the one
# with quorum, which takes statements) with how many nodes, or that it lost quorum, alone or with
# fewer, and why it takes no statements; or that it does not answer or is not running.
kalmeo_cluster_quorum() {
  local n=$1 pid answer status size comment ready
  pid=$(eval echo "\${KALMEO_CLUSTER_PID$n:-}")
  # A node killed but not yet reaped by this shell still answers kill -0: a zombie is not running.
  if [ -z "$pid" ] || ! kill -0 "$pid" 2>/dev/null ||
     [ "$(ps -o stat= -p "$pid" 2>/dev/null | cut -c1)" = Z ]; then
    echo "El nodo $n del clúster no está en marcha."
    return 0
  fi
  answer=$(kalmeo_cluster_root "$KALMEO_CLUSTER_DIR/r$n/s" -N -B -e \
    "SELECT MAX(IF(VARIABLE_NAME = 'WSREP_CLUSTER_STATUS', VARIABLE_VALUE, NULL)),
            MAX(IF(VARIABLE_NAME = 'WSREP_CLUSTER_SIZE', VARIABLE_VALUE, NULL)),
            MAX(IF(VARIABLE_NAME = 'WSREP_LOCAL_STATE_COMMENT', VARIABLE_VALUE, NULL)),
            MAX(IF(VARIABLE_NAME = 'WSREP_READY', VARIABLE_VALUE, NULL))
       FROM information_schema.GLOBAL_STATUS
      WHERE VARIABLE_NAME IN ('WSREP_CLUSTER_STATUS', 'WSREP_CLUSTER_SIZE', 'WSREP_LOCAL_STATE_COMMENT',
                              'WSREP_READY')" 2>/dev/null) || answer=""
  if [ -z "$answer" ]; then
    echo "El nodo $n del clúster está en marcha pero no responde por su socket (en $KALMEO_CLUSTER_RESPUESTA s)."
    return 0
  fi
  read -r status size comment ready <<<"$answer"
  if [ "$status" = Primary ]; then
    echo "El nodo $n del clúster está en el componente primario, de $size nodos ($comment, listo: $ready)."
  else
    echo "El nodo $n del clúster perdió el quórum: está en un componente $status de $size nodo(s) ($comment," \
      "listo: $ready) y no toma sentencias."
  fi
}

# kalmeo_cluster_quorums: kalmeo_cluster_quorum of every node, on stderr.
kalmeo_cluster_quorums() {
  local n
  for n in 1 2 3; do
    kalmeo_cluster_quorum "$n" >&2
  done
}

# kalmeo_cluster_node N: starts node N (1-3) of the cluster laid out in KALMEO_CLUSTER_DIR with the
# ports of KALMEO_CLUSTER_PORTS, KALMEO_CLUSTER_GROUP, KALMEO_CLUSTER_IST and KALMEO_CLUSTER_SST,
# in the background. Node 1 starts a new cluster.
kalmeo_cluster_node() {
  local n=$1 dir run provider port group ist sst peers="" i user_opt=() new=()
  dir=$KALMEO_CLUSTER_DIR/n$n
  provider=$(kalmeo_galera_provider) || return 1
  read -r -a ports <<<"$KALMEO_CLUSTER_PORTS"
  read -r -a groups <<<"$KALMEO_CLUSTER_GROUP"
  read -r -a ists <<<"$KALMEO_CLUSTER_IST"
  read -r -a ssts <<<"$KALMEO_CLUSTER_SST"
  port=${ports[$((n - 1))]} group=${groups[$((n - 1))]} ist=${ists[$((n - 1))]} sst=${ssts[$((n - 1))]}
  for i in "${groups[@]}"; do peers+="${peers:+,}127.0.0.1:$i"; done
  run=$KALMEO_CLUSTER_DIR/r$n
  mkdir -p "$dir/tmp" "$run"
  chmod 700 "$dir" "$run"
  if [ "$(id -u)" -eq 0 ]; then
    chown -R mysql: "$dir" "$run"
    user_opt=(--user=mysql)
  fi
  if [ "$n" -eq 1 ]; then
    new=(--wsrep-new-cluster)
    if [ ! -d "$dir/mysql" ]; then
      TMPDIR="$dir/tmp" timeout -k 10 300 mariadb-install-db --no-defaults --datadir="$dir" "${user_opt[@]}" \
        --auth-root-authentication-method=normal --skip-test-db >"$dir.install.log" 2>&1 \
        || { echo "El nodo 1 del clúster no se pudo preparar:" >&2; cat "$dir.install.log" >&2; return 1; }
    fi
  fi
  # Socket, process id and log sit beside the data folder, which a state transfer replaces. Each node
  # gets the one server's buffer pool, and four appliers: the campus day's p95 receipt measured
  # 31.6 ms with 128M and two, 21.5 and 22.8 ms with these, 25.8 ms with eight.
  mariadbd --no-defaults --datadir="$dir" --socket="$run/s" --pid-file="$run/pid" \
    --tmpdir="$dir/tmp" "${user_opt[@]}" --port="$port" --bind-address=127.0.0.1 --skip-name-resolve \
    --lower-case-table-names=1 --sql-mode=STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci --default-storage-engine=InnoDB \
    --skip-log-bin --binlog-format=ROW --innodb-autoinc-lock-mode=2 --log-bin-trust-function-creators=1 --innodb-flush-log-at-trx-commit=2 \
    --innodb-buffer-pool-size=256M --max-connections=500 --log-error="$run/error.log" \
    --wsrep-on=ON --wsrep-provider="$provider" --wsrep-cluster-name=kalmeo --wsrep-node-name="nodo$n" \
    --wsrep-cluster-address="gcomm://$peers" --wsrep-node-address=127.0.0.1 \
    --wsrep-provider-options="gmcast.listen_addr=tcp://127.0.0.1:$group;ist.recv_addr=127.0.0.1:$ist;gcache.size=64M;$KALMEO_CLUSTER_GCOMM" \
    --wsrep-sst-method=rsync --wsrep-sst-receive-address="127.0.0.1:$sst" --wsrep-slave-threads=4 \
    "${new[@]}" &
  eval "KALMEO_CLUSTER_PID$n=$!"
}

# kalmeo_cluster_wait N SIZE [SECONDS]: waits until node N is Synced in a cluster of at least SIZE
# nodes, at most SECONDS (180), each question to the node given up after KALMEO_CLUSTER_RESPUESTA.
kalmeo_cluster_wait() {
  local n=$1 size=$2 limit=${3:-180} port status start=$SECONDS
  read -r -a ports <<<"$KALMEO_CLUSTER_PORTS"
  port=${ports[$((n - 1))]}
  # Generous under load: a joiner copies the whole data folder before it answers.
  while [ $((SECONDS - start)) -lt "$limit" ]; do
    status=$(kalmeo_cluster_status "$KALMEO_CLUSTER_DIR/r$n/s" || true)
    if [ "${status%%[[:space:]]*}" = Synced ] && [ "${status##*[[:space:]]}" -ge "$size" ] 2>/dev/null; then
      return 0
    fi
    if ! kill -0 "$(eval echo "\$KALMEO_CLUSTER_PID$n")" 2>/dev/null; then
      echo "El nodo $n del clúster (puerto $port) se detuvo al arrancar; su registro, $KALMEO_CLUSTER_DIR/r$n/error.log:" >&2
      tail -30 "$KALMEO_CLUSTER_DIR/r$n/error.log" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "El nodo $n del clúster (puerto $port) no llegó a Synced en un clúster de $size en $((SECONDS - start)) s" \
    "(estado: ${status:-sin respuesta}); su registro, $KALMEO_CLUSTER_DIR/r$n/error.log:" >&2
  tail -30 "$KALMEO_CLUSTER_DIR/r$n/error.log" >&2
  kalmeo_cluster_quorums
  return 1
}

# kalmeo_cluster_stop [TENTHS]: stops every node still running, the last started first, each given
# TENTHS tenths of a second (three minutes) to end; then whatever else the cluster's folder still runs
# (a node whose process id was lost with a try, a state transfer's rsync daemon left behind by a
# joiner that died), by its process id, and says so.
kalmeo_cluster_stop() {
  local n pid left
  for n in 3 2 1; do
    kalmeo_cluster_node_stop "$n" "${1:-1800}" || true
  done
  [ -n "${KALMEO_CLUSTER_DIR:-}" ] || return 0
  left=$(kalmeo_cluster_leftovers)
  [ -n "$left" ] || return 0
  echo "Quedaban procesos del clúster en marcha; se detienen: $left" >&2
  for pid in $left; do
    kalmeo_db_stop "$pid" 300 || true
  done
  left=$(kalmeo_cluster_leftovers)
  [ -z "$left" ] || echo "No se pudieron detener los procesos del clúster $left" >&2
}

# kalmeo_cluster_leftovers: the process ids whose command line names the cluster's folder (this shell
# and the one asking left out).
kalmeo_cluster_leftovers() {
  local pid
  # pgrep leaves itself out, and a zombie has no command line to match.
  for pid in $(pgrep -f -- "$KALMEO_CLUSTER_DIR/"); do
    [ "$pid" = "$$" ] || [ "$pid" = "${BASHPID:-$$}" ] || printf '%s ' "$pid"
  done
}

# kalmeo_on_exit COMMAND: adds COMMAND to what the shell runs on exit, after what it already runs.
# The shell's exit status is in KALMEO_EXIT_STATUS for them all (what runs before a command would
# otherwise leave $? its own).
kalmeo_on_exit() {
  local previous
  previous=$(trap -p EXIT)
  previous=${previous#"trap -- "}
  previous=${previous%" EXIT"}
  [ -n "$previous" ] && eval "previous=$previous"
  previous=${previous#"KALMEO_EXIT_STATUS=\$?; "}
  # shellcheck disable=SC2064
  trap "KALMEO_EXIT_STATUS=\$?; ${previous:+$previous; }$1" EXIT
}

# kalmeo_cluster_node_stop N [TENTHS]: stops node N and waits for it to be gone, however long a busy
# machine makes its shutdown take; a node still there after TENTHS tenths of a second (three minutes)
# is killed and the stop fails, since its folder is then no clean copy. A node that was frozen
# (stopped by a signal) is let go on, so that it can end.
kalmeo_cluster_node_stop() {
  local pid tenths=${2:-1800}
  pid=$(eval echo "\${KALMEO_CLUSTER_PID$1:-}")
  [ -n "$pid" ] || return 0
  kalmeo_db_stop "$pid" "$tenths" && return 0
  echo "El nodo $1 del clúster no se detuvo en $((tenths / 10)) s y se detuvo a la fuerza" >&2
  return 1
}

# kalmeo_cluster_clean_position N: whether node N's folder records the position it stopped at. A node
# that did not shut down cleanly leaves seqno -1 in grastate.dat, and a joiner started from a copy of
# it asks for a full state transfer, the slow step that fails on a busy machine.
kalmeo_cluster_clean_position() {
  local state=$KALMEO_CLUSTER_DIR/n$1/grastate.dat
  [ -f "$state" ] || { echo "El nodo $1 del clúster no dejó grastate.dat" >&2; return 1; }
  if grep -Eq '^seqno:[[:space:]]*-1[[:space:]]*$' "$state" \
     || grep -Eq '^uuid:[[:space:]]*0{8}-0{4}-0{4}-0{4}-0{12}[[:space:]]*$' "$state"; then
    echo "El nodo $1 del clúster no registró su posición al detenerse:" >&2
    cat "$state" >&2
    return 1
  fi
}

# kalmeo_cluster_form: one try at the three nodes, on fresh ports, in KALMEO_CLUSTER_DIR's folders
# n1..n3 and r1..r3 (which must not exist yet). Fails, leaving its nodes running for the caller to
# stop, at the first step that does not succeed.
kalmeo_cluster_form() {
  local n port group ist sst
  KALMEO_CLUSTER_PORTS="" KALMEO_CLUSTER_GROUP="" KALMEO_CLUSTER_IST="" KALMEO_CLUSTER_SST=""
  KALMEO_CLUSTER_PID1="" KALMEO_CLUSTER_PID2="" KALMEO_CLUSTER_PID3=""
  for n in 1 2 3; do
    port=$(kalmeo_free_port) group=$(kalmeo_free_port) ist=$(kalmeo_free_port) sst=$(kalmeo_free_port)
    KALMEO_CLUSTER_PORTS+="${KALMEO_CLUSTER_PORTS:+ }$port"
    KALMEO_CLUSTER_GROUP+="${KALMEO_CLUSTER_GROUP:+ }$group"
    KALMEO_CLUSTER_IST+="${KALMEO_CLUSTER_IST:+ }$ist"
    KALMEO_CLUSTER_SST+="${KALMEO_CLUSTER_SST:+ }$sst"
  done
  kalmeo_cluster_node 1 && kalmeo_cluster_wait 1 1 || return 1
  KALMEO_DB_SOCKET=$KALMEO_CLUSTER_DIR/r1/s
  # As on the single server: root only through the socket.
  kalmeo_cluster_root "$KALMEO_DB_SOCKET" -N -e "SELECT CONCAT('DROP USER ', QUOTE(user), '@', QUOTE(host), ';')
                       FROM mysql.user WHERE (user = 'root' AND host <> 'localhost') OR user = ''" |
    kalmeo_cluster_root "$KALMEO_DB_SOCKET" || return 1
  # The joiners start from a copy of node 1's folder taken once it has stopped cleanly, so they join
  # at its position with no full transfer: that takes the rsync scripts half a minute a node on a
  # busy machine. The cluster's own changes of membership (node 1 starting it again, each join) still
  # move its position on, so each joiner runs the transfer script for those few events; on a busy
  # machine that script fails now and then ("SST request callback failed") and the node aborts,
  # which is why a try that fails is made again whole.
  kalmeo_cluster_node_stop 1 && kalmeo_cluster_clean_position 1 || return 1
  for n in 2 3; do
    cp -a "$KALMEO_CLUSTER_DIR/n1" "$KALMEO_CLUSTER_DIR/n$n" || return 1
  done
  kalmeo_cluster_node 1 && kalmeo_cluster_wait 1 1 || return 1
  kalmeo_cluster_node 2 || return 1
  # The tests of this script make a try fail here, as a joiner that dies at its start.
  if [ "${KALMEO_CLUSTER_FALLOS_PRUEBA:-0}" -gt 0 ]; then
    KALMEO_CLUSTER_FALLOS_PRUEBA=$((KALMEO_CLUSTER_FALLOS_PRUEBA - 1))
    kill -KILL "$KALMEO_CLUSTER_PID2" 2>/dev/null
  fi
  kalmeo_cluster_node 3 || return 1
  kalmeo_cluster_wait 2 2 && kalmeo_cluster_wait 3 3 || return 1
  # Every node Synced in a cluster of three (a node that served another's transfer catches up last).
  for n in 1 2 3; do
    kalmeo_cluster_wait "$n" 3 || return 1
  done
}

# kalmeo_cluster_keep_logs DIR: a copy of what the try's nodes wrote (their error logs, node 1's
# installation log and what the start said) in DIR.
kalmeo_cluster_keep_logs() {
  local dir=$1 n
  mkdir -p "$dir" || return 0
  for n in 1 2 3; do
    [ -f "$KALMEO_CLUSTER_DIR/r$n/error.log" ] && cp "$KALMEO_CLUSTER_DIR/r$n/error.log" "$dir/nodo$n.error.log"
    [ -f "$KALMEO_CLUSTER_DIR/n$n.install.log" ] && cp "$KALMEO_CLUSTER_DIR/n$n.install.log" "$dir/nodo$n.install.log"
  done
  [ -f "$KALMEO_CLUSTER_DIR/start.log" ] && cp "$KALMEO_CLUSTER_DIR/start.log" "$dir/arranque.log"
  return 0
}

# kalmeo_cluster_exit STATUS: what the exit of a shell that formed the cluster does. When the shell
# ends in failure (a test or a migration that failed on the cluster, most often because a node left
# the others), each node's state is said first, which of them lost quorum, and the nodes' logs are
# kept in KALMEO_CLUSTER_LOGS/fin-con-error; then every node and whatever else the cluster's folder
# runs is stopped, and the folder removed. Every wait has its limit: a node asked its state that
# does not answer in KALMEO_CLUSTER_RESPUESTA seconds is said not to, and a node not gone half a
# minute after it was asked to stop is killed (the folder goes, so no clean copy is needed); it
# says how long it took when that was more than a few seconds.
kalmeo_cluster_exit() {
  local status=${1:-0} start=$SECONDS
  if [ "$status" -ne 0 ] && [ "${KALMEO_CLUSTER_FORMED:-0}" -eq 1 ]; then
    echo "La ejecución sobre el clúster de prueba terminó con error ($status); el estado de sus nodos:" >&2
    kalmeo_cluster_quorums
    kalmeo_cluster_keep_logs "$KALMEO_CLUSTER_LOGS/fin-con-error"
    echo "Los registros de los nodos quedan en $KALMEO_CLUSTER_LOGS/fin-con-error." >&2
  fi
  kalmeo_cluster_stop 300
  rm -rf "$KALMEO_CLUSTER_DIR"
  [ $((SECONDS - start)) -lt 5 ] ||
    echo "El clúster de prueba se detuvo en $((SECONDS - start)) s." >&2
}

# kalmeo_db_cluster BUILD: the cluster for one run of the tests or benchmarks, in a fresh folder
# removed on exit, with the same accounts as kalmeo_db_throwaway's. Exports, beside what that one
# exports (node 1 as KALMEO_DB_PORT): KALMEO_CLUSTER_NODES, the three nodes as a workstation's
# settings list them ("127.0.0.1:port,…"), KALMEO_CLUSTER_PORTS and KALMEO_CLUSTER_PIDS, for a run
# that takes a node down, and KALMEO_CLUSTER_DIR (node N's socket is r<N>/s there, for its root).
# A try that does not form (a port another program took, a node that died at its start, a shutdown
# that left no clean position) is stopped and made again whole, on fresh ports, up to
# KALMEO_CLUSTER_INTENTOS times (3); each node's state then (which of them lost quorum) is said, and
# the nodes' logs of every such try are kept in KALMEO_CLUSTER_LOGS (BUILD/cluster-registros). So
# are they, and so is it said, when the shell that formed the cluster ends in failure.
kalmeo_db_cluster() {
  local build=$1 base=/dev/shm attempt port tries=${KALMEO_CLUSTER_INTENTOS:-3}
  kalmeo_odbc_files "$build/odbc"
  [ -d "$base" ] && [ -w "$base" ] || base=/tmp
  KALMEO_CLUSTER_DIR=$(mktemp -d "$base/kc.XXXXXX")
  chmod 711 "$KALMEO_CLUSTER_DIR"
  KALMEO_CLUSTER_FORMED=0
  kalmeo_on_exit 'kalmeo_cluster_exit "$KALMEO_EXIT_STATUS"'
  # The logs of a try that did not form, and of a run that failed, outlive the cluster's folder,
  # which the exit removes.
  KALMEO_CLUSTER_LOGS=${KALMEO_CLUSTER_LOGS:-$build/cluster-registros}
  rm -rf "$KALMEO_CLUSTER_LOGS"/intento[0-9]* "$KALMEO_CLUSTER_LOGS/fin-con-error"
  for attempt in $(seq 1 "$tries"); do
    if kalmeo_cluster_form 2>"$KALMEO_CLUSTER_DIR/start.log"; then
      break
    fi
    kalmeo_cluster_quorums 2>>"$KALMEO_CLUSTER_DIR/start.log"
    # The try's folders are made again whole, so no node needs a clean stop: three seconds each,
    # then it is killed. A joiner left waiting for a transfer from a node that died does not end on
    # being asked, nor does node 1 while that joiner's end is not yet seen: given half a minute
    # each, they made each failed try wait 54 s for nothing (three minutes each, as much as a try).
    kalmeo_cluster_stop 30 2>>"$KALMEO_CLUSTER_DIR/start.log"
    kalmeo_cluster_keep_logs "$KALMEO_CLUSTER_LOGS/intento$attempt"
    if [ "$attempt" -eq "$tries" ]; then
      echo "El clúster de prueba no se formó en $tries intentos; el último:" >&2
      cat "$KALMEO_CLUSTER_DIR/start.log" >&2
      echo "Los registros de los nodos de cada intento quedan en $KALMEO_CLUSTER_LOGS." >&2
      return 1
    fi
    echo "El clúster de prueba no se formó (intento $attempt de $tries); se forma de nuevo en otros puertos" \
      "(registros en $KALMEO_CLUSTER_LOGS/intento$attempt):" >&2
    tail -5 "$KALMEO_CLUSTER_DIR/start.log" >&2
    rm -rf "${KALMEO_CLUSTER_DIR:?}"/n[123] "$KALMEO_CLUSTER_DIR"/n[123].install.log "$KALMEO_CLUSTER_DIR"/r[123]
  done
  KALMEO_CLUSTER_FORMED=1
  KALMEO_DB_SQL_LIMITE=60 kalmeo_db_test_accounts "${KALMEO_CLUSTER_PORTS%% *}" "$KALMEO_CLUSTER_DIR/sys" || return 1
  KALMEO_CLUSTER_NODES=""
  for port in $KALMEO_CLUSTER_PORTS; do KALMEO_CLUSTER_NODES+="${KALMEO_CLUSTER_NODES:+,}127.0.0.1:$port"; done
  KALMEO_CLUSTER_PIDS="$KALMEO_CLUSTER_PID1 $KALMEO_CLUSTER_PID2 $KALMEO_CLUSTER_PID3"
  export KALMEO_CLUSTER_DIR KALMEO_CLUSTER_NODES KALMEO_CLUSTER_PORTS KALMEO_CLUSTER_PIDS
}
