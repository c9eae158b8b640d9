#!/usr/bin/env bash
# The demo as scripts/run makes it on a fresh home, without a campus switch and under each switch that
# brings rows of its own (KALMEO_CAMPUS), on a server of the test's own: the sales book of every month
# with receipts finds each receipt a desk, and the folio each kind of desk proposes next lies in a
# desk's range, so no desk asks about it before printing.
#   libro_demo_test.sh TOOLS_DIR REVISA   (the set-up tools' folder; tests/programa/libro_demo.cpp)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tools=$(cd "$1" && pwd)
revisa=$2
source "$root/scripts/lib/mariadb.sh"
source "$root/scripts/lib/demo.sh"
source "$root/tests/scripts/check.sh"

work=$(mktemp -d)
kalmeo_db_throwaway "$work" || exit 1
kalmeo_on_exit 'rm -rf "$work"'
# The accounting stand-in too, as scripts/run grants it: the desks read their series there.
kalmeo_db_accounts "$KALMEO_DB_ADMIN_PASSWORD" "$KALMEO_DB_PASSWORD" "${KALMEO_DB_PATTERNS[@]}" 'softland\_brisa'
mkdir -p "$work/home"

for campus in "" QRG001 QRK001 QRA001 QRC001; do
  # A fresh demo each time: every database the last one made goes (set-up marks each in its comment).
  for db in $(kalmeo_db_sql -N -e "SELECT SCHEMA_NAME FROM information_schema.SCHEMATA
      WHERE SCHEMA_COMMENT IN ('$kalmeo_demo_incompleta', '$kalmeo_demo_completa')"); do
    kalmeo_db_sql -e "DROP DATABASE \`$db\`"
  done
  salida=$( (set -e; kalmeo_demo_bases "$root" "$tools" "$work/home" brisa_01 2026
             [ -z "$campus" ] || kalmeo_demo_campus "$root" brisa_01 softland_brisa "$campus") 2>&1 )
  hecha=$?
  nombre=${campus:-QRB001}
  check "the demo of $nombre is made" [ "$hecha" -eq 0 ]
  [ "$hecha" -eq 0 ] || echo "$salida" | tail -20
  libro=$("$revisa" 127.0.0.1 brisa_01 softland_brisa 2>&1)
  estado=$?
  check "on $nombre every month's sales book issues and every desk proposes inside a desk" [ "$estado" -eq 0 ]
  [ "$estado" -eq 0 ] || echo "$libro" | grep -v " emitido$"
  check "on $nombre the book was looked at month by month" grep -q "^2026-08 emitido$" <<< "$libro"
  # The year before, which the year switch reaches, from the same rows.
  if [ -z "$campus" ]; then
    libro=$("$revisa" 127.0.0.1 brisa_012025 softland_brisa 2>&1)
    estado=$?
    check "and so on the year before" [ "$estado" -eq 0 ]
    [ "$estado" -eq 0 ] || echo "$libro" | grep -v " emitido$"
  fi
done

exit $((failures > 0))
