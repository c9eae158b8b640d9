#!/usr/bin/env bash
# The test cluster of scripts/test (kalmeo_db_cluster) on a machine kept busy, as a build beside it
# keeps it: it forms with its three nodes Synced, the joiners starting from node 1's clean copy with
# no full state transfer; a try whose joiner dies at its start is made again whole, on other ports; and
# with no try left it fails, saying so, instead of going on with two nodes, each try's node logs kept
# and each node's state said; a run on it that fails says the same and keeps the same. A node whose
# peers stop answering is said to have lost quorum, and whatever the cluster's folder runs is stopped
# with its nodes; a run that fails with nodes frozen ends within its limits, stopping them too.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/mariadb.sh"

work=$(mktemp -d)
busy=()
trap 'kill "${busy[@]}" 2>/dev/null; rm -rf "$work"' EXIT
# The test, its nodes and its busy loops on a quarter of the cores it may use (the last ones), so
# that it keeps its cores busy while the rest of the suite runs beside it on the others; on a
# machine of four cores or fewer, on all of them.
cores=()
for range in $(taskset -pc $$ 2>/dev/null | sed 's/.*: //' | tr ',' ' '); do
  if [[ $range == *-* ]]; then cores+=($(seq "${range%-*}" "${range#*-}")); else cores+=("$range"); fi
done
share=$(( (${#cores[@]} + 3) / 4 ))
if [ "${#cores[@]}" -gt 4 ]; then
  mine=$(printf '%s\n' "${cores[@]: -$share}" | paste -sd,)
  taskset -pc "$mine" $$ >/dev/null
fi
# Most of those cores kept busy for as long as the test may take (all of them slowed each try to
# minutes).
for _ in $(seq 1 $(( $(nproc) * 2 / 3 + 1 ))); do
  timeout 900 sh -c 'while :; do :; done' &
  busy+=($!)
done
source "$(dirname "$0")/check.sh"

# forma LOG [STATUS]: a cluster formed in a shell of its own (which stops it on leaving, with STATUS,
# 0, as a run of tests on it ends); what the forming and the leaving said in LOG, and, failing, how
# many of its nodes still run; once formed, each node's "<state> <size>", the row written on node 1
# as node 3 reads it, and the joiners' full state transfers.
forma() {
  (
    # The test's own clean-up is not this shell's to run as it leaves.
    trap - EXIT
    if ! kalmeo_db_cluster "$work/b" 2>"$1"; then
      echo "en_marcha $(pgrep -fc "mariadbd.*$KALMEO_CLUSTER_DIR")"
      exit 1
    fi
    exec 2>>"$1"
    echo "dir $KALMEO_CLUSTER_DIR"
    for n in 1 2 3; do
      echo "nodo$n $(kalmeo_cluster_status "$KALMEO_CLUSTER_DIR/r$n/s")"
    done
    kalmeo_cluster_root "$KALMEO_CLUSTER_DIR/r1/s" -e "CREATE DATABASE kc_prueba;
      CREATE TABLE kc_prueba.t (id INT PRIMARY KEY); INSERT INTO kc_prueba.t VALUES (7)"
    desde=$SECONDS
    while [ $((SECONDS - desde)) -lt 30 ]; do
      v=$(kalmeo_cluster_root "$KALMEO_CLUSTER_DIR/r3/s" -N -B -e "SELECT id FROM kc_prueba.t" 2>/dev/null)
      [ "$v" = 7 ] && break
      sleep 0.1
    done
    echo "leido $v"
    echo "completas $(cat "$KALMEO_CLUSTER_DIR"/r[23]/error.log | grep -c "rsync SST completed on joiner")"
    exit "${2:-0}"
  )
}

# The run on it fails, as a test failed by a node that left the others: on leaving, each node's state
# is said and the nodes' logs are kept; the cluster stops all the same.
salida=$(KALMEO_CLUSTER_FALLOS_PRUEBA=1 forma "$work/primero.log" 3)
estado=$?
echo "$salida"
check "se forma tras un intento fallido y la corrida sobre él falla" test "$estado" -eq 3
check "los tres nodos Synced en un clúster de tres" \
  test "$(grep -c '^nodo[123] Synced[[:space:]]3$' <<<"$salida")" -eq 3
check "lo escrito en el nodo 1 se lee en el nodo 3" grep -qx 'leido 7' <<<"$salida"
check "los nodos se unen sin transferencia completa" grep -qx 'completas 0' <<<"$salida"
check "dice que formó de nuevo" grep -q 'intento 1 de 3' "$work/primero.log"
check "guarda los registros del intento fallido" test -s "$work/b/cluster-registros/intento1/nodo1.error.log"
check "al terminar con error dice dónde estaba cada nodo" \
  test "$(grep -c '^El nodo [123] del clúster está en el componente primario, de 3 nodos' "$work/primero.log")" -eq 3
check "y guarda los registros de los tres" \
  test -s "$work/b/cluster-registros/fin-con-error/nodo1.error.log" -a \
       -s "$work/b/cluster-registros/fin-con-error/nodo3.error.log"
carpeta=$(sed -n 's/^dir //p' <<<"$salida")
check "y no deja nada de su carpeta en marcha" test -n "$carpeta" -a "$(pgrep -fc -- "$carpeta/")" -eq 0
[ "$failures" -eq 0 ] || cat "$work/primero.log"

rm -rf "$work/b"
salida=$(KALMEO_CLUSTER_INTENTOS=2 KALMEO_CLUSTER_FALLOS_PRUEBA=2 forma "$work/segundo.log")
estado=$?
check "sin intentos que queden, falla" test "$estado" -ne 0
check "y dice por qué" grep -q 'no se formó en 2 intentos' "$work/segundo.log"
check "no deja nodos en marcha" grep -qx 'en_marcha 0' <<<"$salida"
# The joiner killed at its start is said not to run, or, caught as it dies, to give no answer.
check "dice dónde estaba cada nodo" \
  grep -qE 'El nodo 2 del clúster (no está en marcha|está en marcha pero no responde)' "$work/segundo.log"
check "y dónde quedan sus registros" grep -q "registros de los nodos de cada intento quedan en $work/b/cluster-registros" \
  "$work/segundo.log"
check "que guardan los de cada intento" test -s "$work/b/cluster-registros/intento2/nodo1.error.log"
[ "$failures" -eq 0 ] || cat "$work/segundo.log"

# Nodes 2 and 3 stopped short (as a machine too busy to run them does), with waits short enough to
# see it soon: node 1 is left without quorum and says so. The run then fails with the two still
# frozen, never resumed: its end asks each node where it stands within its limit, says that those
# two do not answer, and stops every node, the frozen ones too, with a process of the cluster's
# folder that is no node; it does not wait on them without end (the test gives it four minutes, and
# stops what is left if it had to give up).
rm -rf "$work/b"
# Its output goes to a file: a node left running would hold a pipe open, and the test would wait on it.
timeout -k 10 240 bash -c '
    source "$1/scripts/lib/mariadb.sh"
    KALMEO_CLUSTER_GCOMM="evs.suspect_timeout=PT3S;evs.inactive_timeout=PT6S;evs.install_timeout=PT6S;gmcast.peer_timeout=PT3S"
    kalmeo_db_cluster "$2/b" 2>"$2/tercero.log" || exit 1
    echo "dir $KALMEO_CLUSTER_DIR"
    exec 2>>"$2/tercero.log"
    tail -f "$KALMEO_CLUSTER_DIR/start.log" >/dev/null 2>&1 &
    kill -STOP "$KALMEO_CLUSTER_PID2" "$KALMEO_CLUSTER_PID3"
    desde=$SECONDS
    while [ $((SECONDS - desde)) -lt 120 ]; do
      q=$(kalmeo_cluster_quorum 1)
      case $q in *"perdió el quórum"*) break ;; esac
      sleep 0.2
    done
    echo "$q"
    exit 3
  ' _ "$root" "$work" >"$work/tercero.salida" 2>&1
estado=$?
salida=$(cat "$work/tercero.salida")
echo "$salida"
carpeta=$(sed -n 's/^dir //p' <<<"$salida")
check "dice qué nodo perdió el quórum" grep -q 'El nodo 1 del clúster perdió el quórum' <<<"$salida"
check "la corrida con dos nodos congelados termina con su error, sin esperarlos sin fin" test "$estado" -eq 3
for n in 2 3; do
  check "dice que el nodo $n no responde" \
    grep -q "El nodo $n del clúster está en marcha pero no responde por su socket" "$work/tercero.log"
done
check "no deja nada de su carpeta en marcha" test -n "$carpeta" -a "$(pgrep -fc -- "$carpeta/")" -eq 0
[ "$failures" -eq 0 ] || cat "$work/tercero.log"
# What a run that had to be given up left behind, stopped by its process ids, and its folder.
if [ -n "$carpeta" ]; then
  for pid in $(pgrep -f -- "$carpeta/"); do kill -KILL "$pid" 2>/dev/null; done
  rm -rf "$carpeta"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures comprobaciones fallaron"
  exit 1
fi
