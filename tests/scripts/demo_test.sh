#!/usr/bin/env bash
# The demo databases scripts/run makes, on a server of the test's own: a first run that stops half
# way (a set-up tool failing after the campus database was made) is finished by the next run, which
# says so; a campus an earlier set-up left empty is made again too; a run after a complete one
# changes nothing.
#   demo_test.sh TOOLS_DIR   (the folder of kalmeo-migrar, kalmeo-demo, kalmeo-crear-administrador)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tools=$(cd "$1" && pwd)
source "$root/scripts/lib/mariadb.sh"
source "$root/scripts/lib/demo.sh"

work=$(mktemp -d)
kalmeo_db_throwaway "$work" || exit 1
# After the servers the throwaway stops on exit (its campus's and the other campus's), this folder.
kalmeo_on_exit 'rm -rf "$work"'
failures=0
mkdir -p "$work/home"

# A set of tools whose demo loader fails, as a run that stops half way.
mkdir -p "$work/rota"
ln -s "$tools/kalmeo-migrar" "$tools/kalmeo-crear-administrador" "$tools/kalmeo-ajustes" "$work/rota/"
printf '#!/bin/sh\necho "Datos de demostración (finanzas): falla de prueba" >&2\nexit 1\n' > "$work/rota/kalmeo-demo"
chmod +x "$work/rota/kalmeo-demo"

# corre TOOLS: one set-up run as scripts/run makes it (stopping at the first failure); its output
# in $salida, its status in $estado.
corre() {
  salida=$( (set -e; kalmeo_demo_bases "$root" "$1" "$work/home" brisa_01 2026) 2>&1 )
  estado=$?
}

check() {
  local name=$1; shift
  if "$@"; then
    echo "ok $name"
  else
    echo "FALLA $name"; echo "$salida"
    failures=$((failures + 1))
  fi
}
says() { grep -qF -- "$1" <<< "$salida"; }
consulta() { kalmeo_db_sql -N -e "$1"; }
clave_admin() { consulta "SELECT pas_usu FROM brisa_01.usuarios WHERE aut_nombre_usuario = 'ADMIN'"; }
completas() {
  local db
  for db in brisa_01 brisa_012025 comunes_kalmeo softland_brisa; do
    [ "$(kalmeo_demo_estado "$db" usuarios)" = completa ] || return 1
  done
}

corre "$work/rota"
check "a failed step stops the run" [ "$estado" -ne 0 ]
check "the campus stays marked half made" [ "$(kalmeo_demo_estado brisa_01 usuarios)" = incompleta ]
# The other campuses' long step tells its migrations as they run, one line each off a terminal.
check "another campus's schema tells its progress" says "voren_01: migración 1 de "
check "up to its last script" grep -qE "voren_01: migración ([0-9]+) de \1 " <<< "$salida"

corre "$tools"
check "the next run finishes" [ "$estado" -eq 0 ]
check "and says the campus is made again" \
  says "La base de datos de demostración brisa_01 quedó a medio crear en una ejecución anterior; se crea de nuevo."
check "with its administrator" [ -n "$(clave_admin)" ]
check "who may edit the vacancies" \
  [ "$(consulta "SELECT permisos_vacantes FROM brisa_01.usuarios WHERE aut_nombre_usuario = 'ADMIN'")" = 1 ]
check "its demo rows" [ "$(consulta "SELECT COUNT(*) FROM brisa_01.cfg")" -gt 0 ]
check "the year before has the campus's accounts" \
  [ "$(consulta "SELECT COUNT(*) FROM brisa_012025.usuarios WHERE aut_nombre_usuario = 'ADMIN'")" = 1 ]
check "every database is marked complete" completas
# The cash desk on the first run: the administrator's import file in a folder of the home that is
# there, and the first hand-off table's row naming the accounting company. The campus switch to
# QRK001 (scripts/run's KALMEO_CAMPUS) keeps both: its window issues through them.
ruta_admin() { consulta "SELECT ruta_softland FROM brisa_01.usuarios WHERE aut_nombre_usuario = 'ADMIN'"; }
traspaso() { consulta "SELECT COUNT(*) FROM brisa_01.fnza_temp_boleta_electronica WHERE sector = 'softland_brisa'"; }
check "the cashier's import file is in the home" [ "$(ruta_admin)" = "$work/home/softland/ventas.txt" ]
check "in a folder that is there" [ -d "$work/home/softland" ]
check "the hand-off table has its row" [ "$(traspaso)" = 1 ]
{ echo "SET @campus = 'QRK001';"; cat "$root/db/demo/campus/cambio.sql"; } | kalmeo_db_sql brisa_01
check "the QRK001 switch keeps the import path" [ "$(ruta_admin)" = "$work/home/softland/ventas.txt" ]
check "and the hand-off row" [ "$(traspaso)" = 1 ]
consulta "UPDATE brisa_01.cfg SET valor = 'QRB001' WHERE param = 'CODVQ'"
clave=$(clave_admin)

corre "$tools"
check "a run after a complete one succeeds" [ "$estado" -eq 0 ]
check "and makes nothing again" eval '! says "Creando" && ! says "a medio crear" && ! says "Contraseña"'
check "the administrator keeps its password" [ "$(clave_admin)" = "$clave" ]

# The 2004 year's database as an earlier set-up made it, before its schema had the school's
# agreement table: the next run adds the table and keeps the rows.
consulta "DROP TABLE brisa_01_2004.establecimientos"
recibos=$(consulta "SELECT COUNT(*) FROM brisa_01_2004.bol_apo_x_alu")
corre "$tools"
check "a 2004 database of an earlier set-up gets the tables it lacks" \
  [ "$(consulta "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = 'brisa_01_2004' AND TABLE_NAME = 'establecimientos'")" = 1 ]
check "and keeps its rows" [ "$(consulta "SELECT COUNT(*) FROM brisa_01_2004.bol_apo_x_alu")" = "$recibos" ]

# A campus an earlier set-up made and left empty, before set-up recorded anything.
consulta "DROP DATABASE brisa_01; CREATE DATABASE brisa_01 CHARACTER SET utf8mb4"
corre "$tools"
check "an empty campus of an earlier set-up is made again" \
  says "La base de datos de demostración brisa_01 quedó a medio crear en una ejecución anterior; se crea de nuevo."
check "with its administrator again" [ -n "$(clave_admin)" ]
check "the year before is left as it was" eval '! says "del año anterior brisa_012025"'
# One that an earlier set-up finished is kept.
consulta "ALTER DATABASE brisa_01 COMMENT = ''"
clave=$(clave_admin)
corre "$tools"
check "a filled campus of an earlier set-up is kept" [ "$(clave_admin)" = "$clave" ]

exit $((failures > 0))
