#!/usr/bin/env bash
# scripts/check-layout on small trees: a clean one passes, and each rule it enforces makes it fail
# with its own message.
set -uo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layout
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree with one file per path given as "path=line", each a single line of source.
tree() {
  local dir=$work/$1; shift
  rm -rf "$dir"
  for spec in "$@"; do
    mkdir -p "$dir/$(dirname "${spec%%=*}")"
    printf '%s\n' "${spec#*=}" > "$dir/${spec%%=*}"
  done
  echo "$dir"
}

# expect NAME STATUS TEXT TREE: the check's exit status, and TEXT in its output when it fails.
expect() {
  local name=$1 want=$2 text=$3 dir=$4 out got
  out=$("$check" "$dir" 2>&1); got=$?
  if [ "$got" != "$want" ] || { [ -n "$text" ] && ! grep -qF -- "$text" <<< "$out"; }; then
    echo "FALLA $name: salida $got (se esperaba $want)"; echo "$out"
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

ok=$(tree limpio \
  'src/finance/cashdesk/caja.cpp=#include "finance/ledger/mensualidades.h"' \
  'src/finance/cashdesk/ui/ventana.cpp=#include "finance/cheques/ui/buscador.h"' \
  'src/finance/ledger/mensualidades.cpp=#include "finance/shared/error.h"' \
  'src/students/enrolment/matricula.cpp=#include "students/admissions/proceso.h"' \
  'src/students/enrolment/cuotas.cpp=#include "finance/cashdesk/boletas.h"' \
  'src/admin/perfiles.cpp=#include "menu/menu_tree.h"' \
  'src/shell/ui/ventanas.cpp=#include "finance/ledger/ui/ventanas.h"' \
  'src/main.cpp=#include "shell/ui/procesos.h"' \
  'src/shell/ui/registro.cpp=#include "support/ui/ventanas.h"' \
  'src/support/ui/form_consulta.cpp=#include "finance/accounting/libro_ventas.h"' \
  'src/finance/accounting/libro_ventas.cpp=#include "finance/cashdesk/boletas.h"')
expect "un árbol en orden pasa" 0 "" "$ok"

expect "el libro no incluye la caja" 1 "src/finance/ledger/x.cpp:1:finance/cashdesk/caja_electronica.h" \
  "$(tree libro 'src/finance/ledger/x.cpp=#include "finance/cashdesk/caja_electronica.h"')"
expect "las ventanas de cupones no incluyen las de cheques" 1 "en contra de su dirección" \
  "$(tree cupones 'src/finance/coupons/ui/x.cpp=#include "finance/cheques/ui/form_cheques.h"')"
expect "lo compartido no incluye el libro" 1 "en contra de su dirección" \
  "$(tree compartido 'src/finance/shared/x.h=#include "finance/ledger/mensualidades.h"')"
expect "la admisión no incluye la matrícula" 1 "src/students/admissions/x.cpp:1:students/enrolment/matricula.h" \
  "$(tree admision 'src/students/admissions/x.cpp=#  include "students/enrolment/matricula.h"')"
expect "un área no incluye el shell" 1 "src/admin/x.cpp:1:shell/menu_tree.h" \
  "$(tree shell 'src/admin/x.cpp=#include "shell/menu_tree.h"')"
expect "una subárea no incluye el shell" 1 "Inclusiones de src/shell" \
  "$(tree shell2 'src/students/admissions/ui/x.cpp=#include "shell/comandos_menus.h"')"
expect "un área no incluye el soporte" 1 "src/finance/collection/x.cpp:1:support/consulta.h" \
  "$(tree soporte 'src/finance/collection/x.cpp=#include "support/consulta.h"')"
expect "la caja no incluye la contabilidad" 1 "en contra de su dirección" \
  "$(tree contabilidad 'src/finance/cashdesk/x.cpp=#include "finance/accounting/libro_ventas.h"')"
expect "una ventana no ejecuta SQL" 1 "Sentencias SQL en ventanas" \
  "$(tree sql 'src/finance/ledger/ui/x.cpp=cn.query(QStringLiteral("SELECT 1"));')"

# Server locks by name or on tables, in any spelling, in the program or in scripts/run.
for lock in "SELECT GET_LOCK('cobranza', 10)" "SELECT release_lock(?)" "LOCK TABLES fnza_boletas WRITE" \
            "UNLOCK  TABLES" "lock table matriculas read"; do
  expect "sin bloqueo del servidor: $lock" 1 "Bloqueos del servidor" \
    "$(tree bloqueo "src/finance/coupons/x.cpp=cn.query(QStringLiteral(\"$lock\"));")"
done
expect "scripts/run no toma bloqueos del servidor" 1 "scripts/run:1:" \
  "$(tree bloqueo_run "scripts/run=kalmeo_db_sql -e \"SELECT GET_LOCK('demo', 5)\"")"
expect "una fila de kalmeo_bloqueos sí" 0 "" \
  "$(tree fila 'src/data/bloqueos.cpp=cn.query(QStringLiteral("SELECT nombre FROM kalmeo_bloqueos WHERE nombre = ? FOR UPDATE"));')"

exit $((failures > 0))
