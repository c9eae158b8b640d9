#!/usr/bin/env bash
# kalmeo-ajustes, the set-up's writer of the settings files: a file or a folder its owner made
# read-only is left as it is (root's run too), the run saying, in Spanish and naming the file, which
# keys it did not write, and ending well; a private file is made its owner's alone by every run,
# whatever rights it had, a run that writes nothing new included; a file it cannot read is said so;
# and what a user wrote (a line of garbage, a line of a megabyte, CR LF ends, a section twice) stays.
#   ajustes_test.sh KALMEO_AJUSTES
set -uo pipefail
ajustes=$1
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
source "$(dirname "$0")/check.sh"
modo() { stat -c %a "$1"; }
suma() { md5sum < "$1"; }

# A read-only KALMEO.INI that lacks a key.
ini=$work/KALMEO.INI
printf '[Servidor]\r\nIP=10.0.0.5\r\n' > "$ini"
chmod 444 "$ini"
antes=$(suma "$ini")
salida=$(printf 'Servidor\tBase de Datos\tbrisa_01\nServidor\tIP\t127.0.0.1\n' | "$ajustes" "$ini" completa 2>&1)
estado=$?
echo "$salida"
check "un archivo de solo lectura: la corrida termina bien" test "$estado" -eq 0
check "y dice que lo dejó como estaba, nombrándolo, y qué no escribió" \
  grep -qF "$ini: El archivo es de solo lectura: se dejó como estaba. No se escribió [Servidor] Base de Datos." <<<"$salida"
check "el archivo queda como estaba" test "$(suma "$ini")" = "$antes"
check "y de solo lectura" test "$(modo "$ini")" = 444
salida=$(printf 'Servidor\tIP\t10.0.0.5\n' | "$ajustes" "$ini" fija 2>&1)
estado=$?
check "una clave que ya tiene su valor no es un rechazo" test "$estado" -eq 0 -a -z "$salida"

# A read-only folder: its file, and a file it would make.
mkdir "$work/solo"
printf '[S]\r\nA=1\r\n' > "$work/solo/K.INI"
chmod 555 "$work/solo"
for archivo in "$work/solo/K.INI" "$work/solo/NUEVO.INI"; do
  salida=$(printf 'S\tB\t2\n' | "$ajustes" "$archivo" completa --privado 2>&1)
  estado=$?
  echo "$salida"
  check "una carpeta de solo lectura ($(basename "$archivo")): termina bien" test "$estado" -eq 0
  check "y lo dice" grep -qF "$archivo: La carpeta $work/solo es de solo lectura" <<<"$salida"
done
check "la carpeta queda como estaba" test "$(ls "$work/solo")" = K.INI -a "$(cat "$work/solo/K.INI")" = $'[S]\r\nA=1\r'

# A file it cannot read (root reads them all) is said so, not taken for a file without the key.
if [ "$(id -u)" -ne 0 ]; then
  printf '[S]\r\nA=1\r\n' > "$work/cerrado.ini"
  chmod 000 "$work/cerrado.ini"
  salida=$("$ajustes" "$work/cerrado.ini" lee S A 2>&1)
  estado=$?
  check "un archivo que no se puede leer se dice" test "$estado" -eq 2
  check "en castellano" grep -qF "$work/cerrado.ini: No tiene permiso para leer el archivo." <<<"$salida"
fi

# A private file an older installation left readable by others is closed by every run, one that
# writes nothing new too; one that is missing is made closed.
cuentas=$work/KALMEO-CUENTAS.INI
printf '[MariaDB]\r\nClave=secreta\r\n' > "$cuentas"
chmod 644 "$cuentas"
printf 'MariaDB\tClave\totra\n' | "$ajustes" "$cuentas" completa --privado
check "un archivo privado de otra instalación se cierra aunque no se escriba nada" test "$(modo "$cuentas")" = 600
chmod 664 "$cuentas"
printf 'MariaDB\tPuerto\t3307\n' | "$ajustes" "$cuentas" fija --privado
check "y al escribirlo" test "$(modo "$cuentas")" = 600
check "con lo que tenía y lo nuevo" test "$("$ajustes" "$cuentas" lee MariaDB Clave)/$("$ajustes" "$cuentas" lee MariaDB Puerto)" = secreta/3307
printf 'MariaDB\tUsuario\tkalmeo\n' | "$ajustes" "$work/NUEVO-CUENTAS.INI" fija --privado
check "uno que falta se hace cerrado" test "$(modo "$work/NUEVO-CUENTAS.INI")" = 600

# What a user wrote stays where it was.
u=$work/USUARIO.INI
{
  printf 'basura \x01 sin forma\r\n'
  head -c 1048576 /dev/zero | tr '\0' 'x'
  printf '\r\n[Servidor]\r\nIP=1.1.1.1\r\n[Otra]\r\nA=1\r\n[servidor]\r\nIP=2.2.2.2\r\n'
} > "$u"
printf 'Servidor\tBase de Datos\tbrisa_01\nServidor\tIP\t9.9.9.9\n' | "$ajustes" "$u" completa
check "la basura queda" test "$(head -1 "$u")" = $'basura \x01 sin forma\r'
check "la línea de un megabyte también" test "$(sed -n 2p "$u" | wc -c)" -eq 1048578
check "la primera sección recibe la clave que faltaba" \
  test "$(sed -n 3,6p "$u")" = $'[Servidor]\r\nIP=1.1.1.1\r\nBase de Datos=brisa_01\r\n[Otra]\r'
check "la sección repetida queda" test "$(tail -2 "$u")" = $'[servidor]\r\nIP=2.2.2.2\r'
check "el valor que había no cambia" test "$("$ajustes" "$u" lee Servidor IP)" = 1.1.1.1

exit $((failures > 0))
