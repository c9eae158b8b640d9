#!/usr/bin/env bash
# The servers of a test run (kalmeo_db_throwaway) stop with it, and so does a server of a program's
# own (tests/testkit/private_server.h) that the program left running in the run's folder, as a
# benchmark that crashed leaves it; the folder goes with them.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/mariadb.sh"
source "$(dirname "$0")/check.sh"

work=$(mktemp -d)
propio=
# A server the run failed to stop does not outlive the test.
trap '[ -n "$propio" ] && kalmeo_db_stop "$propio"; rm -rf "$work"' EXIT

# A run in a shell of its own, which starts a server as a program's own and leaves without
# stopping it: the run's folder and the servers' processes, on its standard output.
salida=$(
  trap - EXIT
  kalmeo_db_throwaway "$work/b" >/dev/null 2>&1 || exit 1
  dir=$(mktemp -d "${KALMEO_DB_WORK:?}/propio-XXXXXX")
  chmod 711 "$dir"
  kalmeo_db_start "$dir/d" "$(kalmeo_free_port)" 32M >/dev/null 2>&1 || exit 1
  echo "carpeta $KALMEO_DB_WORK"
  echo "propio $KALMEO_DB_PID"
  echo "primero $(cat "$KALMEO_DB_WORK/d/pid")"
)
check "the run starts" [ $? -eq 0 ]
carpeta=$(awk '$1 == "carpeta" {print $2}' <<<"$salida")
propio=$(awk '$1 == "propio" {print $2}' <<<"$salida")
primero=$(awk '$1 == "primero" {print $2}' <<<"$salida")
gone() { ! kill -0 "$1" 2>/dev/null; }
check "the run's server stops" gone "${primero:-0}"
check "the program's own server stops with it" gone "${propio:-0}"
check "the run's folder goes" test -n "$carpeta" -a ! -e "$carpeta"
exit $((failures > 0))
