#!/usr/bin/env bash
# scripts/check-layout on small trees: a clean one passes, and each rule it enforces makes it fail
# with its own message.
set -uo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
check=$repo/scripts/check-layout
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree with one file per path given as "path=line", each a single line of source. Each room of it
# (a folder of src/, a folder of a divided area's) has a README and the repository's own row in the
# tree's map, so that a tree breaks only the rule its case is about.
tree() {
  local dir=$work/$1 room row; shift
  rm -rf "$dir"
  for spec in "$@"; do
    mkdir -p "$dir/$(dirname "${spec%%=*}")"
    printf '%s\n' "${spec#*=}" > "$dir/${spec%%=*}"
  done
  [ -d "$dir/src" ] || { echo "$dir"; return; }
  printf '# Árbol de prueba\n\n## Layout\n\n| Sala | Sobre | Qué tiene |\n|---|---|---|\n' > "$dir/README.md"
  for room in $(cd "$dir/src" && find . -mindepth 1 -maxdepth 2 -type d ! -name ui | sed 's|^\./||' \
                | grep -E '^[^/]+$|^(finance|students|academic)/' | sort); do
    [ -f "$dir/src/$room/README.md" ] || printf '# %s\n' "$room" > "$dir/src/$room/README.md"
    row=$(awk -v room="| \`src/$room/\` |" '/^## /{inside = ($0 == "## Layout")}
                                            inside && index($0, room) == 1 {print; exit}' "$repo/README.md")
    [ -n "$row" ] || row=$(printf '| `src/%s/` | | |' "$room")
    printf '%s\n' "$row" >> "$dir/README.md"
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

# Every room has its README and its row in the map, the map names only rooms that are there, and a
# sub-area's row gives the direction of the table; each case breaks one of them in a furnished tree.
casa() { tree casa 'src/finance/ledger/x.cpp=#include "finance/shared/error.h"' \
                   'src/finance/collection/ui/x.cpp=#include "finance/coupons/ui/y.h"' 'src/admin/x.cpp=int x;'; }
dir=$(casa); rm "$dir/src/finance/ledger/README.md"
expect "una sala sin README" 1 "src/finance/ledger/README.md" "$dir"
dir=$(casa); rm "$dir/src/admin/README.md"
expect "un área sin README" 1 "src/admin/README.md" "$dir"
dir=$(casa); sed -i '/`src\/finance\/collection\/`/d' "$dir/README.md"
expect "una sala sin su fila en el mapa" 1 "src/finance/collection/" "$dir"
dir=$(casa); sed -i 's/^## Layout$/## Otra cosa/' "$dir/README.md"
expect "el mapa fuera de su sección no cuenta" 1 "Salas sin su fila en el mapa" "$dir"
dir=$(casa); printf '| `src/finance/antigua/` | `shared` | lo que ya no está |\n' >> "$dir/README.md"
expect "el mapa nombra una sala que no está" 1 "src/finance/antigua/" "$dir"
dir=$(casa); sed -i 's/^\(| `src\/finance\/ledger\/` |\)[^|]*|/\1 `shared` `cheques` |/' "$dir/README.md"
expect "una subárea con otra dirección en el mapa" 1 "src/finance/ledger/: el mapa dice" "$dir"
dir=$(casa); sed -i 's/^\(| `src\/finance\/collection\/` |\)[^|]*|/\1 — |/' "$dir/README.md"
expect "una subárea sin dirección en el mapa" 1 "src/finance/collection/: el mapa dice \"ninguna\"" "$dir"
expect "una subárea fuera de la tabla" 1 "Subáreas sin su fila en la tabla" "$(tree nueva 'src/finance/nueva/x.cpp=int x;')"

# Two files that define a type of one name in one named namespace; the same name in an anonymous
# namespace, in another namespace, nested in a class or only declared is no clash.
tipos() {
  local dir; dir=$(tree "$1" 'src/finance/cheques/x.h=int x;' 'src/finance/collection/y.h=int y;')
  printf 'namespace kalmeo::finance {\n\nstruct Fila {\n    qint64 folio = 0;\n};\n\n}  // namespace kalmeo::finance\n' \
    > "$dir/src/finance/cheques/x.h"
  printf '%s\n' "$2" > "$dir/src/finance/collection/y.h"
  echo "$dir"
}
expect "dos tipos de un nombre en un espacio de nombres" 1 "kalmeo::finance::Fila: src/finance/cheques/x.h:3 src/finance/collection/y.h:2" \
  "$(tipos choque $'namespace kalmeo::finance {\nstruct Fila final : public Base {\n    QStringList celdas;\n};\n}  // namespace kalmeo::finance')"
expect "dos enumeraciones de un nombre también" 1 "kalmeo::finance::Fila:" \
  "$(tipos enumeracion $'namespace kalmeo::finance {\nenum class Fila { A, B };\n}  // namespace kalmeo::finance')"
expect "un espacio de nombres cerrado sin comentario no esconde el choque" 1 "kalmeo::finance::Fila:" \
  "$(tipos cierre $'namespace kalmeo::platform {\nclass Connection;\n}\nnamespace {\nint x = 0;\n}\nnamespace kalmeo::finance {\nvoid f() {\n    if (x) {\n        g("}");\n    }\n}\nstruct Fila {\n    int celda = 0;\n};\n}')"
expect "el mismo nombre en otro espacio de nombres, anónimo, anidado o declarado no choca" 0 "" \
  "$(tipos aparte $'namespace kalmeo::students {\nstruct Fila {};\n}  // namespace kalmeo::students\nnamespace kalmeo::finance {\nnamespace {\nstruct Fila {};\n}  // namespace\nstruct Fila;\nstruct Otra::Fila {\n};\n}  // namespace kalmeo::finance')"

exit $((failures > 0))
