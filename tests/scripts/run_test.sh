#!/usr/bin/env bash
# The README's first command as a new user meets it: scripts/run on a fresh KALMEO_HOME makes the demo,
# starts the program and logs in with the administrator's printed password (the program driven from
# inside by the test's plugin, tests/programa/conductor.cpp: the main window, a cash-desk payment
# window, a report's preview); a second start reuses the databases and logs in with the same
# password; a home whose KALMEO.INI holds only the printer's section (as the release before left it)
# gets the server's section and keeps what was there, its private settings files closed to others
# again; a server a run left running is used, not started again beside it. Run as root, the server
# runs as an account of its own.
#   run_test.sh BUILD_DIR   (the program, its set-up tools and the plugin built there)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)

work=$(mktemp -d)
trap '[ -n "${KALMEO_RUN_TEST_KEEP:-}" ] || rm -rf "$work"' EXIT
home=$work/home
# A folder any account may pass through, as a user's home folder is: run as root, the server then
# runs as an account of its own.
chmod 755 "$work"

source "$root/tests/scripts/check.sh"

# corre NAME: scripts/run as a user starts it, its program driven offscreen; its output in
# $work/NAME.log, what the plugin saw in $work/NAME/informe.txt, its status in $estado.
corre() {
  local name=$1 inicio=$SECONDS
  mkdir -p "$work/$name"
  KALMEO_HOME=$home KALMEO_BUILD_DIR=$build QT_QPA_PLATFORM=offscreen \
    QT_PLUGIN_PATH="$build/tests/plugins" QT_QPA_GENERIC_PLUGINS=kalmeoconductor \
    KALMEO_CONDUCTOR_SALIDA="$work/$name" KALMEO_CONDUCTOR_USUARIO=ADMIN \
    KALMEO_CONDUCTOR_CLAVE_DE="$work/primera.log" KALMEO_CONDUCTOR_LIMITE=600 \
    KALMEO_CONDUCTOR_VENTANAS=Fnza_9 KALMEO_CONDUCTOR_MENU=informes_666 \
    "$root/scripts/run" >"$work/$name.log" 2>&1
  estado=$?
  echo "$name: $((SECONDS - inicio)) s, estado $estado"
  informe=$work/$name/informe.txt
}
dijo() { grep -qF -- "$1" "$work/$2.log"; }
vio() { grep -qxF -- "$1" "$informe"; }
muestra() { echo "--- $1"; tail -40 "$work/$1.log"; echo "--- informe"; cat "$work/$1/informe.txt" 2>/dev/null; }
# What a login that worked leaves in the plugin's notes: the program ended well, the main window
# connected to the demo campus on this server, the payment window and the report's preview shown.
entro() {
  vio "fin=0" && grep -q '^ventana=Kalmeo Versión .* - Conectado a BD :brisa_01 en 127.0.0.1$' "$informe" &&
    grep -q '^abierta=Fnza_9|Form_Pagar_Mensualidad' "$informe" &&
    vio "vista=Informe de Alumnos en Limites de Reprobación"
}

corre primera
check "the first run ends well" [ "$estado" -eq 0 ]
check "and makes the demo campus" dijo "Creando la base de datos de demostración brisa_01" primera
check "the login starts in the user's name" vio "foco=txtUserName"
check "the administrator logs in with the printed password" entro
check "with no message on the way" eval '! grep -q "^caja=" "$informe"'
check "the private settings files are their owner's alone" \
  [ "$(stat -c %a "$home/sistema/KALMEO-CUENTAS.INI")/$(stat -c %a "$home/sistema/KALMEO-ADMIN.INI")" = 600/600 ]
if [ "$(id -u)" -eq 0 ]; then
  check "run as root, the server runs as an account of its own" [ "$(stat -c %U "$home/db/ibdata1")" != root ]
  check "which may pass through the home, not list it" [ "$(stat -c %a "$home")" = 711 ]
fi
[ "$failures" -eq 0 ] || muestra primera

corre segunda
check "a second start ends well" [ "$estado" -eq 0 ]
check "and makes no database again" eval '! dijo "Creando" segunda && ! dijo "a medio crear" segunda'
check "the same password still logs in" entro
[ "$failures" -eq 0 ] || muestra segunda

# A server a run left behind (its shell killed before its end stopped it): the next run uses it,
# where a second server on the same files would wait for their locks and fail, and stops it at its end.
(source "$root/scripts/lib/mariadb.sh" && kalmeo_db_start "$home/db" "$(cat "$home/puerto")") >"$work/huerfano.start" 2>&1
huerfano=$(cat "$home/db/pid")
corre huerfano
check "a run beside a server left running ends well" [ "$estado" -eq 0 ]
check "and says it uses it" dijo "ya está en marcha (proceso $huerfano): se usa." huerfano
check "and logs in" entro
# Ended, or ended and not yet reaped by the parent it was left to.
parado() { local s; s=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null); [ -z "$s" ] || [ "$s" = Z ]; }
check "and the server stops at its end" parado "$huerfano"
[ "$failures" -eq 0 ] || muestra huerfano

# The home as the release before left it: KALMEO.INI with the printer's section only (the demo tool
# wrote it before the server's was there), here a printer a user pointed elsewhere and a comment.
ini=$home/sistema/KALMEO.INI
printf '; impresora de la caja 2\r\n[Impresora]\r\nLPT1=file:%s/caja2.prn\r\n' "$work" > "$ini"
# Its private settings files readable by others, as that release left an existing one.
chmod 644 "$home/sistema/KALMEO-CUENTAS.INI" "$home/sistema/KALMEO-ADMIN.INI"
corre anterior
check "a home of the release before starts" [ "$estado" -eq 0 ]
check "and logs in" entro
check "the server's section is written" grep -q $'^IP=127.0.0.1\r$' "$ini"
check "the user's printer is kept" grep -qF "LPT1=file:$work/caja2.prn" "$ini"
check "and the comment" grep -q '^; impresora de la caja 2' "$ini"
check "its private settings files are closed to others again" \
  [ "$(stat -c %a "$home/sistema/KALMEO-CUENTAS.INI")/$(stat -c %a "$home/sistema/KALMEO-ADMIN.INI")" = 600/600 ]
[ "$failures" -eq 0 ] || muestra anterior

exit $((failures > 0))
