#include "data/informes_asistencia.h"

#include "data/columnas.h"
#include "platform/retry.h"

namespace kalmeo::data {

using platform::Params;

namespace {

const QString kPunto = QString(QChar(0x00B7));

// The month number of a register row from its code; January's "ENE" and any other code give 1,
// which no expansion takes.
const QString kNumeroMes =
    QStringLiteral("(FIELD(a.MES_ASIS, 'FEB', 'MAR', 'ABR', 'MAY', 'JUN', 'JUL', 'AGO', 'SEP', 'OCT', 'NOV', 'DIC') + 1)");

// The days of the register expansion, as a select of the day table's seven columns: one row per
// register row and marked day position that is a date of its month, within the range. The day's
// mark is tested before any date is worked out: the server tests a join's conditions in the order
// they stand (a derived table's own conditions before those inside it), and working out each
// register row's date for every day position first made the build three times as long.
QString seleccionDias(const ExpansionAsistencia& e, Params& valores)
{
    const QString primero = QStringLiteral("(MAKEDATE(a.agno, 1) + INTERVAL (%1 - 1) MONTH)").arg(kNumeroMes);
    const QString fecha = QStringLiteral("%1 + INTERVAL (d.dia - 1) DAY").arg(primero);
    QString sql = QStringLiteral("SELECT a.agno, a.ci_alu, %1, a.cod_ens, a.num_gra, COALESCE(a.let_cur, ''), ").arg(fecha);
    sql += e.conPresentes ? QStringLiteral("IF(SUBSTRING(a.ASIS, d.dia, 1) = BINARY ?, 'I', 'A')")
                          : QStringLiteral("NULL");
    sql += QStringLiteral(
               " FROM asistencia a JOIN dias_mes d ON d.dia <= CHAR_LENGTH(a.ASIS) "
               "WHERE a.agno = ? AND %1 BETWEEN ? AND ? ")
               .arg(kNumeroMes);
    if (e.conPresentes)
        valores << QStringLiteral("X");
    valores << e.agno << std::max(2, e.mesDesde) << e.mesHasta;
    if (e.soloActivos)
        sql += QStringLiteral("AND a.ACTIVO_ALU = 'SI' ");
    if (e.conPresentes) {
        sql += QStringLiteral("AND (SUBSTRING(a.ASIS, d.dia, 1) = BINARY ? OR SUBSTRING(a.ASIS, d.dia, 1) = BINARY ?) ");
        valores << QStringLiteral("X") << kPunto;
    } else {
        sql += QStringLiteral("AND SUBSTRING(a.ASIS, d.dia, 1) = BINARY ? ");
        valores << QStringLiteral("X");
    }
    sql += QStringLiteral("AND d.dia <= DAY(LAST_DAY(%1)) AND %2 BETWEEN ? AND ?").arg(primero, fecha);
    valores << e.desde << e.hasta;
    return sql;
}

}  // namespace

qint64 RellenaAsistenciaInformes(const ExpansionAsistencia& e, bool licencias, platform::Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // The range's rows are deleted first under the transaction: a second workstation's build of
        // the same range waits here until this one has committed.
        cn.execute(QStringLiteral("DELETE FROM asistencia_informes WHERE fecha BETWEEN ? AND ?"), {e.desde, e.hasta});
        Params valores;
        const QString dias = seleccionDias(e, valores);
        qint64 filas = cn.execute(
            QStringLiteral("INSERT INTO asistencia_informes (agno, ci_alu, fecha, cod_ens, num_gra, let_cur, estado) ") +
                dias,
            valores);
        if (licencias) {
            cn.execute(QStringLiteral("DELETE FROM temp_licencias"));
            // Each leave's own days of the year: the k-th day of its stretch within the year is its
            // first day there plus 31 (m - 1) + (d - 1), two day numbers read after the leave (a
            // whole year is 12 × 31 at most), so no leave is compared with the year's other dates.
            // Left to choose, the server reads the day numbers first and every leave for each pair.
            const QDate enero(e.agno, 1, 1), diciembre(e.agno, 12, 31);
            const QString largo = QStringLiteral("DATEDIFF(LEAST(l.hasta, ?), GREATEST(l.desde, ?))");
            filas += cn.execute(
                QStringLiteral("INSERT INTO temp_licencias (agno, desde, hasta, ci_alu, motivo, folio, fecha) "
                               "SELECT ?, l.desde, l.hasta, l.ci_alu, l.motivo, l.folio, "
                               "GREATEST(l.desde, ?) + INTERVAL ((m.dia - 1) * 31 + d.dia - 1) DAY "
                               "FROM fnza_licencias l STRAIGHT_JOIN dias_mes m STRAIGHT_JOIN dias_mes d "
                               "WHERE l.desde <= ? AND l.hasta >= ? AND m.dia <= %1 DIV 31 + 1 "
                               "AND d.dia <= %1 - (m.dia - 1) * 31 + 1")
                    .arg(largo),
                {QString::number(e.agno), enero, diciembre, enero, diciembre, enero, diciembre, enero});
        }
        tx.commit();
        return filas;
    });
}

void LlenaTempPromedios(int agno, platform::Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_promedios"));
    // `nf` is an exact decimal: the mean of tenths is exact to far more places than the one kept,
    // and ROUND of a decimal goes half up.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_promedios (ci_alu VARCHAR(15) NOT NULL, "
                              "promedio DECIMAL(3,1) NULL, PRIMARY KEY (ci_alu)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
    cn.execute(QStringLiteral("INSERT INTO temp_promedios (ci_alu, promedio) "
                              "SELECT ci_alu, ROUND(SUM(nf) / COUNT(*), 1) FROM promedios "
                              "WHERE agno = ? AND cod_asi NOT IN (13, 22) AND nf IS NOT NULL AND nf <> 0 "
                              "GROUP BY ci_alu"),
               {agno});
}

// --- Medical leave --------------------------------------------------------------------------------

namespace {

Params valoresLicencia(const Licencia& l)
{
    return {l.agno, l.desde, l.hasta, l.ciAlu, l.motivo.toUpper(), l.folio};
}

const QString kCondicionLicencia = QStringLiteral(
    "agno = ? AND desde = ? AND hasta = ? AND ci_alu = ? AND motivo = ? AND folio = ?");

}  // namespace

void InsertaLicencia(const Licencia& l, platform::Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO fnza_licencias (agno, desde, hasta, ci_alu, motivo, folio) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               valoresLicencia(l));
}

qint64 ActualizaLicencia(const Licencia& antes, const Licencia& despues, platform::Connection& cn)
{
    Params valores = valoresLicencia(despues);
    valores << valoresLicencia(antes);
    return cn.execute(QStringLiteral("UPDATE fnza_licencias SET agno = ?, desde = ?, hasta = ?, ci_alu = ?, motivo = ?, "
                                     "folio = ? WHERE ") +
                          kCondicionLicencia,
                      valores);
}

qint64 EliminaLicencia(const Licencia& l, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_licencias WHERE ") + kCondicionLicencia, valoresLicencia(l));
}

// --- Justified absences -------------------------------------------------------------------------

void GuardaJustificacion(const Justificacion& j, platform::Connection& cn)
{
    // An upsert on the key: the row of the student and year takes this one's values.
    cn.execute(QStringLiteral("INSERT INTO elimina_asistencia_actas "
                              "(ci_alu, agno, curso, porcentaje_inasistencias, concepto, numero_decreto) "
                              "VALUES (?, ?, ?, ?, ?, 0) ON DUPLICATE KEY UPDATE curso = VALUES(curso), "
                              "porcentaje_inasistencias = VALUES(porcentaje_inasistencias), "
                              "concepto = VALUES(concepto), numero_decreto = 0"),
               {j.ciAlu, j.agno, cortaAColumna(j.curso, 100), cortaAColumna(j.porcentaje, 100), j.concepto});
}

qint64 EliminaJustificacion(const QString& ciAlu, int agno, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM elimina_asistencia_actas WHERE ci_alu = ? AND agno = ?"), {ciAlu, agno});
}

}  // namespace kalmeo::data
