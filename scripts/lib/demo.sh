# The demo databases scripts/run makes on the private server (mariadb.sh must be sourced first, its
# server started): the demo campus, its database of the year before, the network's shared database
# and the accounting system's stand-in.
#
# Set-up records in each database's comment whether it finished filling it: a database is created
# marked as half made and marked complete after its last step, so a run that stopped half way (a
# failed step, an interrupted run) is found by the next one, which makes it again and says so.

kalmeo_demo_incompleta='kalmeo: a medio crear'
kalmeo_demo_completa='kalmeo: completa'

# kalmeo_demo_estado DATABASE [TABLE]: "nueva" (it does not exist), "incompleta" or "completa". A
# database made before set-up recorded this counts as half made when TABLE (or, without one, every
# table) is missing or empty: then no step that matters ran, and making it again loses nothing.
kalmeo_demo_estado() {
  local db=$1 table=${2:-} comment rows
  if ! kalmeo_db_sql -e "USE \`$db\`" 2>/dev/null; then
    echo nueva; return 0
  fi
  comment=$(kalmeo_db_sql -N -e "SELECT SCHEMA_COMMENT FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '$db'")
  case $comment in
    "$kalmeo_demo_completa") echo completa; return 0 ;;
    "$kalmeo_demo_incompleta") echo incompleta; return 0 ;;
  esac
  if [ -n "$table" ]; then
    rows=$(kalmeo_db_sql -N -e "SELECT COUNT(*) FROM \`$db\`.\`$table\`" 2>/dev/null || echo 0)
  else
    rows=$(kalmeo_db_sql -N -e "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '$db'")
  fi
  if [ "$rows" = 0 ]; then echo incompleta; else echo completa; fi
}

# kalmeo_demo_crea DATABASE DESCRIPTION STATE: (re)creates the database marked as half made, telling
# what it does.
kalmeo_demo_crea() {
  local db=$1 description=$2 state=$3
  if [ "$state" = incompleta ]; then
    echo "La $description $db quedó a medio crear en una ejecución anterior; se crea de nuevo."
  else
    echo "Creando la $description $db..."
  fi
  kalmeo_db_sql -e "DROP DATABASE IF EXISTS \`$db\`;
    CREATE DATABASE \`$db\` CHARACTER SET utf8mb4 COMMENT '$kalmeo_demo_incompleta'"
}

kalmeo_demo_termina() {
  kalmeo_db_sql -e "ALTER DATABASE \`$1\` COMMENT = '$kalmeo_demo_completa'"
}

# kalmeo_demo_de_archivos DATABASE DESCRIPTION FOLDER: a database filled from FOLDER's *.sql, then
# FOLDER/demo's, made when missing or half made. A complete one takes FOLDER's *.sql again (they
# only add what is missing), so a database an earlier set-up made has the tables the program now
# reads; its rows are left as they are.
kalmeo_demo_de_archivos() {
  local db=$1 description=$2 folder=$3 estado f
  estado=$(kalmeo_demo_estado "$db")
  if [ "$estado" = completa ]; then
    for f in "$folder"/*.sql; do
      [ -f "$f" ] && kalmeo_db_sql "$db" < "$f"
    done
    return 0
  fi
  kalmeo_demo_crea "$db" "$description" "$estado"
  for f in "$folder"/*.sql "$folder"/demo/*.sql; do
    [ -f "$f" ] && kalmeo_db_sql "$db" < "$f"
  done
  kalmeo_demo_termina "$db"
}

# kalmeo_demo_pagos_red ROOT BUILD: the network's payments database (velmorc_kalmeodb, its table
# pagos_bci as db/externo/ has it), which the gateway's fee capture writes with an account of its
# own that may only add payments; the account's password goes into the program's accounts file
# (section Pagos) the first time, through BUILD's kalmeo-ajustes.
kalmeo_demo_pagos_red() {
  local root=$1 build=$2 accounts="$KALMEO_SYSTEM_DIR/KALMEO-CUENTAS.INI" estado password
  estado=$(kalmeo_demo_estado velmorc_kalmeodb)
  [ "$estado" = completa ] || kalmeo_demo_crea velmorc_kalmeodb "base de datos de pagos de la red" "$estado"
  kalmeo_db_sql velmorc_kalmeodb < "$root/db/externo/pagos_externos.sql"
  kalmeo_demo_termina velmorc_kalmeodb
  password=$("$build/kalmeo-ajustes" "$accounts" lee Pagos Clave || true)
  if [ -z "$password" ]; then
    password=$(kalmeo_password)
    printf 'Pagos\tUsuario\tkalmeo_pagos\nPagos\tClave\t%s\n' "$password" |
      "$build/kalmeo-ajustes" "$accounts" fija --privado
  fi
  kalmeo_db_sql <<SQL
CREATE USER IF NOT EXISTS 'kalmeo_pagos'@'127.0.0.1' IDENTIFIED BY '$password';
ALTER USER 'kalmeo_pagos'@'127.0.0.1' IDENTIFIED BY '$password';
REVOKE ALL PRIVILEGES, GRANT OPTION FROM 'kalmeo_pagos'@'127.0.0.1';
GRANT INSERT ON velmorc_kalmeodb.pagos_bci TO 'kalmeo_pagos'@'127.0.0.1';
SQL
}

# kalmeo_demo_bases ROOT BUILD HOME CAMPUS ANNO: makes what is missing or half made of the demo
# databases, fills them, and brings both campus databases up to the program's schema (every run).
# The set-up tools come from BUILD and take their own account (KALMEO-ADMIN.INI or the
# environment); HOME is where the cash desk's files go.
kalmeo_demo_bases() {
  local root=$1 build=$2 home=$3 database=$4 anno=$5 anterior estado f
  anterior=$database$((anno - 1))

  local campus=no anno_anterior=no
  estado=$(kalmeo_demo_estado "$database" usuarios)
  if [ "$estado" != completa ]; then
    kalmeo_demo_crea "$database" "base de datos de demostración" "$estado"
    campus=si
  fi
  # The network's shared database (debtor lists) and the accounting system's company database,
  # standing in on the same server.
  kalmeo_demo_de_archivos comunes_kalmeo "base de datos compartida" "$root/db/comunes"
  kalmeo_demo_de_archivos softland_brisa "base de datos contable" "$root/db/contabilidad"
  kalmeo_demo_de_archivos brisa_01_pagos "base de datos de pagos informados" "$root/db/externo"
  kalmeo_demo_pagos_red "$root" "$build"
  kalmeo_demo_de_archivos brisa_01_2004 "base de datos del año escolar 2004" "$root/db/legado2004"
  # Two more campuses on the same server, which the listings across campuses read beside the demo's.
  for f in "$root"/db/sedes_demo/*.sql; do
    local sede
    sede=$(basename "$f" .sql)
    estado=$(kalmeo_demo_estado "$sede" establecimientos)
    [ "$estado" = completa ] && continue
    kalmeo_demo_crea "$sede" "base de datos de otra sede" "$estado"
    "$build/kalmeo-migrar" 127.0.0.1 "$sede"
    kalmeo_db_sql "$sede" < "$f"
    kalmeo_demo_termina "$sede"
  done
  estado=$(kalmeo_demo_estado "$anterior" usuarios)
  if [ "$estado" != completa ]; then
    kalmeo_demo_crea "$anterior" "base de datos de demostración del año anterior" "$estado"
    anno_anterior=si
  fi

  "$build/kalmeo-migrar" 127.0.0.1 "$database"
  "$build/kalmeo-migrar" 127.0.0.1 "$anterior"
  if [ "$campus" = si ]; then
    for f in "$root"/db/demo/*.sql; do
      [ -f "$f" ] && kalmeo_db_sql "$database" < "$f"
    done
    # The demo's own codes of the coupon books' mass runs and the collection files; every other
    # access code of the workstation is a random one, shown once.
    "$build/kalmeo-demo" 127.0.0.1 "$database" < "$root/db/demo/accesos.txt"
    echo "Cuenta de administrador de la demostración:"
    "$build/kalmeo-crear-administrador" 127.0.0.1 "$database" ADMIN
    # The administrator also works the cash desk (its import file and hand-off table 1), edits the
    # vacancies and orders the class books.
    mkdir -p "$home/softland"
    kalmeo_db_sql "$database" -e "UPDATE usuarios SET CRM = '1', ruta_softland = '${home//\'/\'\'}/softland/ventas.txt', numero_coordinador = '1', permisos_vacantes = '1', ordenanmiento_alumnos = '1' WHERE aut_nombre_usuario = 'ADMIN'"
    kalmeo_demo_termina "$database"
  fi
  if [ "$anno_anterior" = si ]; then
    # The same campus a year earlier: its rows moved to that year, and the same people.
    for f in "$root"/db/demo/*.sql "$root"/db/demo/anno_anterior/*.sql; do
      [ -f "$f" ] && kalmeo_db_sql "$anterior" < "$f"
    done
    kalmeo_db_sql "$anterior" <<SQL
INSERT INTO usuarios SELECT * FROM $database.usuarios WHERE aut_nombre_usuario NOT IN (SELECT aut_nombre_usuario FROM usuarios);
SQL
    kalmeo_demo_termina "$anterior"
  fi
}

# kalmeo_demo_campus ROOT DATABASE CONTABLE CAMPUS: the demo campus DATABASE becomes the campus CAMPUS
# (db/demo/campus/cambio.sql: scripts/run's KALMEO_CAMPUS), so the windows of its variant open, with
# the campus's own rows of db/demo/<campus>/ once; CONTABLE is the accounting system's stand-in.
kalmeo_demo_campus() {
  local root=$1 database=$2 contable=$3 campus=$4 guardian pagos
  { echo "SET @campus = '$campus';"; cat "$root/db/demo/campus/cambio.sql"; } | kalmeo_db_sql "$database"
  # QRC001 grades twice, on a grid of its own: its course and grades (the period and the annual
  # cards'), once. QRE001 and QRH001 (in 2021, its trimester year) print the demo's own grades.
  if [ "$campus" = QRC001 ] && [ "$(kalmeo_db_sql -N "$database" -e "SELECT COUNT(*) FROM subsectores
      WHERE cod_ens = '110' AND num_gra = 3 AND cod_asi = 20")" = 0 ]; then
    kalmeo_db_sql "$database" < "$root/db/demo/qrc001/notas_formativas.sql"
    kalmeo_db_sql "$database" < "$root/db/demo/qrc001/promedios.sql"
    kalmeo_db_sql "$database" < "$root/db/demo/qrc001/boletines.sql"
    kalmeo_db_sql "$database" < "$root/db/demo/qrc001/boletines_finales.sql"
  fi
  # QRA001 keeps a family's fees in UF, whose May the bank reports: the family, once, and its payment
  # in the external payments database and in the network's copy of its payments table, which the
  # mass receipts read to convert the fees before the download.
  if [ "$campus" = QRA001 ]; then
    kalmeo_db_sql comunes_kalmeo < "$root/db/externo/pagos_externos.sql"
    if [ "$(kalmeo_db_sql -N "$database" -e "SELECT COUNT(*) FROM apoderados WHERE rut_apo = '14555666-K'")" = 0 ]; then
      kalmeo_db_sql "$database" < "$root/db/demo/qra001/cuotas_uf.sql"
    fi
    # A second family at the payment window, with its IOUs.
    if [ "$(kalmeo_db_sql -N "$database" -e "SELECT COUNT(*) FROM apoderados WHERE rut_apo = '16234567-2'")" = 0 ]; then
      kalmeo_db_sql "$database" < "$root/db/demo/qra001/pago_mensualidades.sql"
    fi
    # A family with an academy fee and a fine in January.
    if [ "$(kalmeo_db_sql -N "$database" -e "SELECT COUNT(*) FROM apoderados WHERE rut_apo = '15777888-9'")" = 0 ]; then
      kalmeo_db_sql "$database" < "$root/db/demo/qra001/cargos.sql"
    fi
    # A family owing UF fees and a 2024 IOU, for the gateway's debtor list.
    if [ "$(kalmeo_db_sql -N "$database" -e "SELECT COUNT(*) FROM apoderados WHERE rut_apo = '14600011-8'")" = 0 ]; then
      kalmeo_db_sql "$database" < "$root/db/demo/qra001/carga_upago.sql"
    fi
    # Its receipts: the accounting system's folios up to 17990 in the stand-in, and that family's
    # coupons with the bank, March's in collection, once.
    if [ "$(kalmeo_db_sql -N "$contable" -e "SELECT COUNT(*) FROM iw_gsaen WHERE tipo = 'B' AND folio = 17990")" = 0 ]; then
      kalmeo_db_sql "$contable" < "$root/db/demo/qra001/contable/iw_gsaen.sql"
    fi
    if [ "$(kalmeo_db_sql -N "$database" -e "SELECT COUNT(*) FROM fnza_cuponeras WHERE rut_apo = '15777888-9'")" = 0 ]; then
      kalmeo_db_sql "$database" < "$root/db/demo/qra001/recibos.sql"
    fi
    for pagos in comunes_kalmeo brisa_01_pagos; do
      if [ "$(kalmeo_db_sql -N "$pagos" -e "SELECT COUNT(*) FROM pagos_bci WHERE rut_cli = '14555666-K'")" = 0 ]; then
        kalmeo_db_sql "$pagos" < "$root/db/externo/demo/pagos_uf.sql"
      fi
    done
  fi
  # QRK001 and QRG001 show their payment windows on a family of their own: its rows, once.
  if [ "$campus" = QRK001 ] || [ "$campus" = QRG001 ]; then
    if [ "$(kalmeo_db_sql -N "$database" -e "SELECT COUNT(*) FROM fnza_mensualidad WHERE colegio = '$campus'")" = 0 ]; then
      kalmeo_db_sql "$database" < "$root/db/demo/${campus,,}/pago_mensualidades.sql"
    fi
    # And its families for the plan changes (ten cheques, the 2009 group), once.
    if [ "$campus" = QRK001 ]; then guardian=17333444-3; else guardian=17555666-4; fi
    if [ "$(kalmeo_db_sql -N "$database" -e "SELECT COUNT(*) FROM apoderados WHERE rut_apo = '$guardian'")" = 0 ]; then
      kalmeo_db_sql "$database" < "$root/db/demo/${campus,,}/plan_cambios.sql"
    fi
  fi
}
