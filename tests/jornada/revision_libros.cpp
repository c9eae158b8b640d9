/*
 * Checks the books of a campus database against their own rules and against what the day's desks
 * reported. Most checks are a pair of statements given to porSql or its variants: one counts the
 * rows looked at, the other selects the rows that break the rule, so an empty second result means
 * nothing was found. The rest recompute figures with the program's grade, certificate, statement
 * and journal code, or hold the store against the reports in AlcanceRevision. RevisaLibros runs
 * them after moving reported RUNs to their corrected ones, and ImprimeRevisiones prints them and
 * counts the failed ones. GuardaCongeladas has to run before the day's work, since
 * RevisaCongeladasIntactas compares with the snapshot it leaves.
 */
#include "jornada/revision_libros.h"

#include "jornada/caja_2004_jornada.h"

#include "academic/grades/calculo_notas.h"
#include "academic/grades/carga_notas.h"
#include "academic/courses/correccion_run.h"
#include "academic/grades/diseno_notas.h"
#include "academic/grades/grilla_notas.h"
#include "academic/workshops/notas_talleres.h"
#include "academic/grades/seleccion_notas.h"
#include "common/fechas.h"
#include "data/promocion.h"
#include "finance/collection/cuenta_corriente.h"
#include "data/trabajo_deuda_anual.h"
#include "finance/accounting/centralizacion.h"
#include "students/records/certificado_anual.h"
#include "students/records/reglas_acta.h"

#include <QHash>

#include <cstdio>
#include <map>
#include <optional>

namespace kalmeo::test {

using platform::Connection;

namespace {

// Limit on the texts kept per check, not on the breaks counted: a check with 40 broken rows keeps
// 5 texts and a total of 40.
constexpr int kFallasMostradas = 5;

// Records one break. The figure to report is totalFallas, since `fallas` stops growing at the
// limit. A check may call this several times for one item looked at, so the total can be larger
// than `revisadas`.
void falla(Revision& r, const QString& texto)
{
    if (r.fallas.size() < kFallasMostradas)
        r.fallas << texto;
    ++r.totalFallas;
}

// A check of one statement: `cuenta` counts the rows looked at (bound with `valoresCuenta`), every
// row of `fallas` (bound with `valoresFallas`) breaks the check and is told as its cells joined.
Revision porSqlCon(const char* nombre, const QString& cuenta, const platform::Params& valoresCuenta,
                   const QString& fallas, const platform::Params& valoresFallas, Connection& cn)
{
    Revision r;
    r.nombre = QString::fromUtf8(nombre);
    // The two statements are independent of each other. A broken row need not be among the counted
    // ones, as with a movement that names a fee that does not exist, so failures can come with a
    // count of 0.
    r.revisadas = cn.scalar(cuenta, valoresCuenta).toLongLong();
    const platform::RecordSet rs = cn.query(fallas, valoresFallas);
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        QStringList celdas;
        // The column aliases of the statement end up in the message: a row of folio_dtll 12 and
        // abono 500 is told as "folio_dtll=12 abono=500". In a UNION ALL the names are those of
        // the first branch, so later branches show their values under the first one's labels.
        for (int c = 0; c < rs.columnCount(); ++c)
            celdas << rs.columnName(c) + QLatin1Char('=') + rs.at(i, c).toString();
        falla(r, celdas.join(QStringLiteral(" ")));
    }
    return r;
}

// The same, both statements bound with `valores`.
Revision porSql(const char* nombre, const QString& cuenta, const QString& fallas, Connection& cn,
                const platform::Params& valores = {})
{
    // One list of values serves both statements, so both need the same number of `?` marks in the
    // same order. A check whose statements differ in that goes to porSqlCon directly.
    return porSqlCon(nombre, cuenta, valores, fallas, valores, cn);
}

// Movements whose receipt was neither annulled nor refunded and whose cheques were not protested
// whole from the portfolio list, less what their cheques' protests from the list took back and the
// valid credit-note lines that gave part of them back: what a detail's credit must add up to. A
// note on a payment annulled or refunded since is part of what that took back. An academy receipt's
// movement ("aca0") only hangs on the student's monthly fee and credits nothing; the payment of an
// academy fee detail of the cash desk (concept "aca0" too) does.
const char kMovimientosVigentes[] =
    "SELECT folio_dtll, SUM(monto) AS suma FROM (SELECT mv.folio_dtll, mv.monto_pago - COALESCE((SELECT "
    "SUM(v.monto_devuelto) FROM fnza_chq_mvto v WHERE v.folio_mvto = mv.folio_mvto), 0) AS monto "
    "FROM fnza_movimientos_mensualidad mv LEFT JOIN fnza_detalle_mensualidad dm ON dm.folio_dtll = mv.folio_dtll "
    "WHERE mv.estado_pago NOT IN ('nula', 'prto') "
    "AND NOT (COALESCE(mv.cod_concepto, '') = 'aca0' AND COALESCE(dm.concepto, '') NOT LIKE 'aca%') "
    "UNION ALL SELECT n.folio_dtll_rel, -n.monto_pago FROM fnza_detalle_ntcr n WHERE n.nulo = 'NO' AND NOT EXISTS "
    "(SELECT 1 FROM fnza_dtll_mvto l JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
    "WHERE l.folio_blta = n.blta_rel AND l.folio_dtll = n.folio_dtll_rel AND m.estado_pago = 'nula')) x "
    "GROUP BY folio_dtll";

}  // namespace

// Compares in both directions. The first branch starts from the fees, so a fee with a credit of
// 3000 and no movement in force shows 0 movements and breaks. The second starts from the sums and
// finds movements that name a fee that is not in the book, which the first join cannot show. The
// sums of kMovimientosVigentes go into both branches, since arg replaces each occurrence of %1.
Revision RevisaAbonosContraMovimientos(Connection& cn)
{
    const QString vigentes = QString::fromLatin1(kMovimientosVigentes);
    return porSql("abono de cada cuota = sus movimientos vigentes",
                  QStringLiteral("SELECT COUNT(*) FROM fnza_detalle_mensualidad"),
                  QStringLiteral("SELECT d.folio_dtll, d.monto_abono AS abono, COALESCE(m.suma, 0) AS movimientos "
                                 "FROM fnza_detalle_mensualidad d LEFT JOIN (%1) m ON m.folio_dtll = d.folio_dtll "
                                 "WHERE d.monto_abono <> COALESCE(m.suma, 0) "
                                 "UNION ALL SELECT m.folio_dtll, NULL, m.suma FROM (%1) m "
                                 "LEFT JOIN fnza_detalle_mensualidad d ON d.folio_dtll = m.folio_dtll "
                                 "WHERE d.folio_dtll IS NULL ORDER BY 1")
                      .arg(vigentes),
                  cn);
}

// A month row has to carry the sums of its fees: their net in monto_mens and their credit in
// abono_mens. From `annoCierreMeses` on, months after February are excused from the net
// comparison, not from the credit one. With 2024, a month 3 of 2024 with 20000 over fees of 50000
// passes if the credits agree, and the same in month 2 breaks. A 0 becomes 9999, so that no
// earlier year is excused.
Revision RevisaMesesContraDetalles(Connection& cn, int annoCierreMeses)
{
    return porSql("cada mes = sus cuotas", QStringLiteral("SELECT COUNT(*) FROM fnza_mensualidad"),
                  QStringLiteral("SELECT m.folio_mens, m.monto_mens, COALESCE(s.neto, 0) AS neto_cuotas, m.abono_mens, "
                                 "COALESCE(s.abono, 0) AS abono_cuotas FROM fnza_mensualidad m LEFT JOIN "
                                 "(SELECT folio_mens, SUM(monto_tot_cuota) AS neto, SUM(monto_abono) AS abono "
                                 "FROM fnza_detalle_mensualidad GROUP BY folio_mens) s ON s.folio_mens = m.folio_mens "
                                 "WHERE (m.monto_mens <> COALESCE(s.neto, 0) AND NOT (m.agno >= %1 AND m.mes > 2)) "
                                 "OR m.abono_mens <> COALESCE(s.abono, 0) ORDER BY m.folio_mens")
                      .arg(annoCierreMeses != 0 ? annoCierreMeses : 9999),
                  cn);
}

namespace {

// porSql over the rows of a table the campus day keeps of its own: nothing looked at where the
// table is not.
Revision porSqlDeTablaJornada(const char* tabla, const char* nombre, const QString& fallas, Connection& cn,
                              const platform::Params& valores = {})
{
    // Asked first because both statements name the table, and a query on a table that does not
    // exist fails instead of returning no rows. The search is limited to the connection's current
    // schema. Where the table is not there, the check comes back with 0 looked at and no failures.
    if (cn.scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE() AND table_name = ?",
                  {QString::fromLatin1(tabla)})
            .toLongLong() == 0) {
        Revision r;
        r.nombre = QString::fromUtf8(nombre);
        return r;
    }
    // The values belong to the failing-rows statement alone; the count has no marks. The table
    // name is written into the text because a name cannot be bound as a parameter.
    return porSqlCon(nombre, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla)), {}, fallas, valores,
                     cn);
}

}  // namespace

// Takes the reference RevisaCongeladasIntactas compares with: the state of the fees and month rows
// that are in 'nula', 'reti' or 'rpto' at the moment of the call. It belongs before the work to be
// checked. Called afterwards, it would store the changed states as the reference and the
// comparison would find no difference.
void GuardaCongeladas(Connection& cn)
{
    // Fees and month rows have folio series of their own, so the key includes which table a folio
    // is from: fee 15 and month 15 can both be kept.
    cn.execute("CREATE TABLE IF NOT EXISTS jornada_congeladas (tabla VARCHAR(10) NOT NULL, folio INT NOT NULL, "
               "estado VARCHAR(4) NOT NULL, PRIMARY KEY (tabla, folio)) ENGINE=InnoDB");
    // The table outlives a run. Without emptying it, the insert below would meet folios saved by
    // an earlier run and fail on the primary key.
    cn.execute("DELETE FROM jornada_congeladas");
    cn.execute("INSERT INTO jornada_congeladas (tabla, folio, estado) SELECT 'detalle', folio_dtll, estado_dtll FROM "
               "fnza_detalle_mensualidad WHERE estado_dtll IN ('nula', 'reti', 'rpto') UNION ALL SELECT 'mes', "
               "folio_mens, estado_mens FROM fnza_mensualidad WHERE estado_mens IN ('nula', 'reti', 'rpto')");
}

// Reports a snapshot row whose present state differs from the saved one, whatever the new state
// is: 'nula' to 'reti' breaks as much as 'nula' to an unfrozen state. The joins are inner, so a
// folio no longer in its table gives no row here, and rows frozen after the snapshot are not
// compared.
Revision RevisaCongeladasIntactas(Connection& cn)
{
    return porSqlDeTablaJornada(
        "jornada_congeladas", "ninguna cuota ni mes congelado cambió de estado",
        QStringLiteral("SELECT c.tabla, c.folio, c.estado AS guardado, d.estado_dtll AS ahora FROM jornada_congeladas c "
                       "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = c.folio WHERE c.tabla = 'detalle' "
                       "AND d.estado_dtll <> c.estado UNION ALL SELECT c.tabla, c.folio, c.estado, m.estado_mens FROM "
                       "jornada_congeladas c JOIN fnza_mensualidad m ON m.folio_mens = c.folio WHERE c.tabla = 'mes' "
                       "AND m.estado_mens <> c.estado ORDER BY 1, 2"),
        cn);
}

// A recorded case breaks when its filas_segunda is not 0; filas_primera may hold any number. The
// remaining columns are selected so that the message tells which case it was. Where
// jornada_aperturas_caja does not exist there is nothing to look at.
Revision RevisaSegundasAperturas(Connection& cn)
{
    return porSqlDeTablaJornada("jornada_aperturas_caja", "una segunda apertura de caja no cambia filas",
                                QStringLiteral("SELECT id, variante, puesto, filas_primera, filas_segunda, aperturas, anomalias "
                                               "FROM jornada_aperturas_caja WHERE filas_segunda <> 0 ORDER BY id"),
                                cn);
}

// A fee with folio_mens 0 is excused; any other value has to name a month row that exists.
// RevisaMesesContraDetalles starts from the month rows and so does not see a fee whose month is
// missing: this is the check that finds it.
Revision RevisaDetallesConSuMes(Connection& cn)
{
    return porSql("cada cuota bajo un mes que existe", QStringLiteral("SELECT COUNT(*) FROM fnza_detalle_mensualidad"),
                  QStringLiteral("SELECT d.folio_dtll, d.folio_mens, d.run_alu, d.mes FROM fnza_detalle_mensualidad d "
                                 "WHERE d.folio_mens <> 0 AND NOT EXISTS (SELECT 1 FROM fnza_mensualidad m WHERE m.folio_mens = d.folio_mens) "
                                 "ORDER BY d.folio_dtll"),
                  cn);
}

// Credit may reach the net but not pass it: a net of 40000 admits a credit of 40000 and breaks at
// 40001. The exception is decided by the gross (monto_total of 0) and not by the state, which is
// selected just to be shown in the message.
Revision RevisaAbonosSobreNeto(Connection& cn)
{
    // Left out: a fee a withdrawal cut to nothing after it was paid, which keeps its credit for the
    // family (a gross of 0), as the withdrawal has always done: marked 'erro', or 'cred' once a
    // reversal on it derived its state again.
    return porSql("ninguna cuota abonada sobre su neto", QStringLiteral("SELECT COUNT(*) FROM fnza_detalle_mensualidad"),
                  QStringLiteral("SELECT folio_dtll, monto_tot_cuota AS neto, monto_abono AS abono, estado_dtll "
                                 "FROM fnza_detalle_mensualidad d WHERE monto_abono > monto_tot_cuota "
                                 "AND monto_total <> 0 ORDER BY folio_dtll"),
                  cn);
}

// No audit row `h` meeting the condition is of the receipt `b`'s guardian: under the receipt's RUT,
// or under the RUT a RUT change (whose audit row names the old one) left behind, as audit rows stay
// as written. Two lookups by RUT, so that the log's guardian index serves both: one OR across them
// read the whole log once per receipt (minutes on a campus of 8,000 receipts).
QString sinBitacoraDelApoderado(const QString& condicion)
{
    // `condicion` goes into both lookups, inside parentheses, so it may contain an OR. It has to
    // call the log row `h`, and the statement around it has to call the receipt `b`; `c` is taken
    // by the RUT change. From "RUT anterior A, RUT nuevo B" the inner cut leaves "A, RUT nuevo B"
    // and the outer one "A". The `%` of a LIKE pattern survives arg, which replaces a percent sign
    // followed by a digit.
    return QStringLiteral(
               "NOT EXISTS (SELECT 1 FROM fnza_historico_log h WHERE h.run_apo = b.run_apo AND (%1)) "
               "AND NOT EXISTS (SELECT 1 FROM fnza_historico_log c JOIN fnza_historico_log h ON h.run_apo = "
               "SUBSTRING_INDEX(SUBSTRING_INDEX(c.accion_detalle, 'RUT anterior ', -1), ',', 1) "
               "WHERE c.accion = 'CAMBIO RUT APODERADO' AND c.run_apo = b.run_apo AND (%1))")
        .arg(condicion);
}

// Five breaks, one per branch: a receipt with an amount and no links, a link whose movement is
// gone or pays another fee, a link whose receipt is gone, a receipt with no creation row in the
// log, and a receipt whose amount differs from its movements. Receipts of 0 are excused from the
// first and the fourth. The last branch joins through the links, so a receipt that has none is
// told once, by the first branch, and not again for its amount.
Revision RevisaBoletasCompletas(Connection& cn)
{
    // A receipt's links name its movements, each paying the detail its link names (a 2004 mirror has
    // none: its payments are the legacy book's); the audit row of its creation names its physical folio (a mass receipt's, in its text; an academy booking's
    // one row, the first and last folio it booked).
    return porSql(
        "cada boleta con sus movimientos, vínculos y bitácora",
        QStringLiteral("SELECT COUNT(*) FROM fnza_boletas WHERE tipo_doc = 'blta'"),
        QStringLiteral(
            "SELECT b.folio_blta, b.folio_blta_fisico AS fisico, 'sin vínculos' AS falta FROM fnza_boletas b "
            "WHERE b.tipo_doc = 'blta' AND b.monto_blta <> 0 AND b.espejo_2004 = 0 "
            "AND NOT EXISTS (SELECT 1 FROM fnza_dtll_mvto v WHERE v.folio_blta = b.folio_blta) "
            "UNION ALL SELECT v.folio_blta, v.folio_mvto, 'vínculo sin su movimiento' FROM fnza_dtll_mvto v "
            "LEFT JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = v.folio_mvto "
            "WHERE m.folio_mvto IS NULL OR m.folio_dtll <> v.folio_dtll "
            "UNION ALL SELECT v.folio_blta, v.folio_mvto, 'vínculo sin su boleta' FROM fnza_dtll_mvto v "
            "LEFT JOIN fnza_boletas b ON b.folio_blta = v.folio_blta WHERE b.folio_blta IS NULL "
            "UNION ALL SELECT b.folio_blta, b.folio_blta_fisico, 'sin bitácora' FROM fnza_boletas b "
            "WHERE b.tipo_doc = 'blta' AND b.monto_blta <> 0 AND %1 AND NOT EXISTS (SELECT 1 "
            "FROM fnza_historico_log h WHERE h.accion = 'Agregar Boletas Academias' AND b.tipo_blta = 3 "
            "AND b.folio_blta_fisico BETWEEN h.folio_inicial AND h.folio_final) "
            "UNION ALL SELECT b.folio_blta, b.monto_blta, CONCAT('monto distinto de sus movimientos: ', SUM(m.monto_pago)) "
            "FROM fnza_boletas b JOIN fnza_dtll_mvto v ON v.folio_blta = b.folio_blta "
            "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = v.folio_mvto WHERE b.tipo_doc = 'blta' "
            "GROUP BY b.folio_blta, b.monto_blta HAVING SUM(m.monto_pago) <> b.monto_blta")
            .arg(sinBitacoraDelApoderado(QStringLiteral(
                "(h.folio_inicial = b.folio_blta_fisico AND h.accion IN ('Crear Boleta', 'Emisión Boleta', "
                "'Caja 2004')) OR (h.accion = 'Boletas masivo' AND h.accion_detalle LIKE "
                "CONCAT('Se a generado la boleta con folio ', b.folio_blta_fisico, ' %'))"))),
        cn);
}

// A physical folio is unique within its campus, document type and receipt kind, so folio 100 can
// stand once in each of two kinds. Mirrors of 2004 are left out of the comparison, though the
// count of rows looked at includes them.
Revision RevisaFoliosUnicos(Connection& cn)
{
    return porSql("folios únicos por colegio y serie", QStringLiteral("SELECT COUNT(*) FROM fnza_boletas"),
                  QStringLiteral("SELECT colegio6, tipo_doc, tipo_blta, folio_blta_fisico, COUNT(*) AS veces "
                                 "FROM fnza_boletas WHERE espejo_2004 = 0 "
                                 "GROUP BY colegio6, tipo_doc, tipo_blta, folio_blta_fisico "
                                 "HAVING COUNT(*) > 1"),
                  cn);
}

// Two rules for a receipt of 0 on a fully exempted fee: the fee has one such receipt at most, and
// the receipt has its row of the mass run in the log. Receipts are counted with DISTINCT because
// one receipt may have several links to the same fee, and those would otherwise look like several
// receipts.
Revision RevisaBoletasBecaCompleta(Connection& cn)
{
    // Picks the receipts both rules look at: amount 0, live, not a mirror, and linked to a
    // movement of 0 on a fee whose gross equals its scholarship exemption. The same text serves
    // the count and the two failing branches, so the three agree on what is looked at. It needs
    // the receipt to be called `b`.
    const char* deBeca =
        "b.monto_blta = 0 AND b.tipo_doc = 'blta' AND b.estado_blta = 'aprb' AND b.espejo_2004 = 0 AND EXISTS (SELECT 1 "
        "FROM fnza_dtll_mvto v JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = v.folio_mvto "
        "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = v.folio_dtll WHERE v.folio_blta = b.folio_blta "
        "AND m.monto_pago = 0 AND d.monto_total > 0 AND d.monto_total = d.monto_exen_bca)";
    // The log row is found by student and by a text that starts with the folio. The space before
    // the final `%` of the pattern matters: without it, folio 12 would accept the row of folio
    // 123.
    return porSql("una boleta de beca completa por cuota, con su bitácora",
                  QStringLiteral("SELECT COUNT(*) FROM fnza_boletas b WHERE %1").arg(QLatin1String(deBeca)),
                  QStringLiteral("SELECT v.folio_dtll, COUNT(DISTINCT b.folio_blta) AS boletas, 'más de una boleta' AS falla "
                                 "FROM fnza_boletas b JOIN fnza_dtll_mvto v ON v.folio_blta = b.folio_blta WHERE %1 "
                                 "GROUP BY v.folio_dtll HAVING COUNT(DISTINCT b.folio_blta) > 1 "
                                 "UNION ALL SELECT b.folio_blta, b.folio_blta_fisico, 'sin bitácora' FROM fnza_boletas b "
                                 "WHERE %1 AND NOT EXISTS (SELECT 1 FROM fnza_historico_log h WHERE h.accion = "
                                 "'Boletas masivo' AND h.ci_alu = b.run_alu AND h.accion_detalle LIKE "
                                 "CONCAT('Se a generado la boleta con folio ', b.folio_blta_fisico, ' %')) ORDER BY 1")
                      .arg(QLatin1String(deBeca)),
                  cn);
}

// The enrolment and the fee have to agree on whether the third is 'SI', not on the exact value:
// 'VU' against 'NO' passes, 'SI' against 'NO' breaks. Both are trimmed first, so padding in one of
// the columns makes no difference.
Revision RevisaExencionesSegunTipoBeca(Connection& cn)
{
    // The FROM and WHERE shared by the count and the failures. The failing statement goes on with
    // its own AND, so this text has to end inside the WHERE clause, with no grouping or order
    // after it.
    const QString becadas = QStringLiteral(
        "FROM fnza_detalle_mensualidad d JOIN matriculas m ON m.ci_alu = d.run_alu AND m.anno_mat = d.agno "
        "WHERE (m.ind_beca = '1' OR m.ind_mbeca = '1') AND d.monto_exen_bca > 0 "
        // A plan built afresh marks its details as none (the fee schedule leaves the kind alone): the
        // holders checked are those whose kind the change of kind set for the year.
        "AND EXISTS (SELECT 1 FROM fnza_historico_log h WHERE h.accion = 'Cambio de Becas' AND h.ci_alu = m.ci_alu "
        "AND h.accion_detalle LIKE CONCAT('%, año ', m.anno_mat))");
    return porSql("exenciones de beca con el tipo de su matrícula", QStringLiteral("SELECT COUNT(*) ") + becadas,
                  QStringLiteral("SELECT d.run_alu, d.agno, d.folio_dtll, m.tercio AS matricula, d.tercio AS detalle ") +
                      becadas +
                      QStringLiteral(" AND (TRIM(m.tercio) = 'SI') <> (TRIM(d.tercio) = 'SI') ORDER BY d.run_alu, d.folio_dtll"),
                  cn);
}

// A RUN is stored as eight digits, a hyphen and a digit or K, so a shorter number needs its
// leading zero: 1234567-8 breaks and 01234567-8 passes. The year has an IS NULL test of its own
// because NOT RLIKE on a null gives null, which WHERE does not take as a match.
Revision RevisaListaSae(Connection& cn)
{
    return porSql("lista SAE: RUN guardado y año de cuatro dígitos", QStringLiteral("SELECT COUNT(*) FROM fnza_sae"),
                  QStringLiteral("SELECT CI_ALU, AGNO FROM fnza_sae WHERE CI_ALU NOT RLIKE '^[0-9]{8}-[0-9K]$' "
                                 "OR AGNO IS NULL OR AGNO NOT RLIKE '^[0-9]{4}$' ORDER BY CI_ALU"),
                  cn);
}

Revision RevisaIndicadoresRegistro(Connection& cn)
{
    // Test of one indicator, written once and filled with each column name; arg puts the name in
    // both places. Null, the empty text and '-' are accepted as values still to be repaired, next
    // to the digits 1, 2 and 0.
    const QString valido = QStringLiteral("(%1 IS NULL OR %1 IN ('1', '2', '0', '', '-'))");
    QStringList curso;
    for (const char* c : {"ind_ben_junaeb", "ind_ben_chi_sol", "ind_alu_int", "ind_gru_dif", "ind_rep"})
        curso << valido.arg(QLatin1String(c));
    QStringList postulante;
    for (const char* c : {"ind_ext_alu", "ind_embarazo", "indigena"})
        postulante << valido.arg(QLatin1String(c));
    // The NOT covers the joined tests, so one bad indicator is enough for the row to show, with
    // its indicators separated by '/'. CONCAT_WS skips nulls, so fewer values than columns means
    // that some were null. Applicants are not read by year: a 0 fills that column to keep the two
    // halves of the UNION alike. The count takes the class-list rows alone.
    return porSql("indicadores del registro: 1, 2 o por reparar", QStringLiteral("SELECT COUNT(*) FROM alu_x_cur"),
                  QStringLiteral("SELECT ci_alu, agno, CONCAT_WS('/', ind_ben_junaeb, ind_ben_chi_sol, ind_alu_int, ind_gru_dif, "
                                 "ind_rep) FROM alu_x_cur WHERE NOT (") +
                      curso.join(QStringLiteral(" AND ")) +
                      QStringLiteral(") UNION ALL SELECT ci_alu, 0, CONCAT_WS('/', ind_ext_alu, ind_embarazo, indigena) "
                                     "FROM postulantes WHERE NOT (") +
                      postulante.join(QStringLiteral(" AND ")) + QStringLiteral(") ORDER BY 1, 2"),
                  cn);
}

// Follows each annulled receipt through its links: its movements have to be 'nula' too and keep no
// cheque link. There is a failure per offending movement, so a receipt with three live movements
// gives three. An annulled receipt without links has nothing to compare and gives no row.
Revision RevisaAnuladasRevertidas(Connection& cn)
{
    return porSql("cada boleta anulada revertida entera",
                  QStringLiteral("SELECT COUNT(*) FROM fnza_boletas WHERE estado_blta = 'nula'"),
                  QStringLiteral("SELECT b.folio_blta, m.folio_mvto, m.estado_pago, "
                                 "(SELECT COUNT(*) FROM fnza_chq_mvto c WHERE c.folio_mvto = m.folio_mvto) AS cheques "
                                 "FROM fnza_boletas b JOIN fnza_dtll_mvto v ON v.folio_blta = b.folio_blta "
                                 "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = v.folio_mvto "
                                 "WHERE b.estado_blta = 'nula' AND (m.estado_pago <> 'nula' OR EXISTS "
                                 "(SELECT 1 FROM fnza_chq_mvto c WHERE c.folio_mvto = m.folio_mvto)) "
                                 "ORDER BY b.folio_blta"),
                  cn);
}

// An annulled receipt that has links needs two traces: its row in fnza_log_anulacion_boletas and
// its annulment row in the audit log, under the guardian's present RUT or the one a change left
// behind. Receipts without links are outside the count and both branches alike. A receipt missing
// both traces is reported twice, once for each.
Revision RevisaAnulacionesRegistradas(Connection& cn)
{
    return porSql("cada anulación con su bitácora y su registro",
                  QStringLiteral("SELECT COUNT(*) FROM fnza_boletas b WHERE b.estado_blta = 'nula' "
                                 "AND EXISTS (SELECT 1 FROM fnza_dtll_mvto v WHERE v.folio_blta = b.folio_blta)"),
                  QStringLiteral("SELECT b.folio_blta, b.folio_blta_fisico AS fisico, 'sin registro de anulación' AS falta "
                                 "FROM fnza_boletas b WHERE b.estado_blta = 'nula' "
                                 "AND EXISTS (SELECT 1 FROM fnza_dtll_mvto v WHERE v.folio_blta = b.folio_blta) "
                                 "AND NOT EXISTS (SELECT 1 FROM fnza_log_anulacion_boletas a "
                                 "WHERE a.FOLIO_BOL_FISICO = CAST(b.folio_blta_fisico AS CHAR)) "
                                 "UNION ALL SELECT b.folio_blta, b.folio_blta_fisico, 'sin bitácora de anulación' "
                                 "FROM fnza_boletas b WHERE b.estado_blta = 'nula' "
                                 "AND EXISTS (SELECT 1 FROM fnza_dtll_mvto v WHERE v.folio_blta = b.folio_blta) "
                                 "AND %1 ORDER BY 1")
                      .arg(sinBitacoraDelApoderado(QStringLiteral(
                          "h.accion = 'Anulación de Boleta' AND h.accion_detalle LIKE "
                          "CONCAT('La boleta con folio ', b.folio_blta_fisico, ' %')"))),
                  cn);
}

// For each folio reported as freed, three questions: whether an annulled receipt still has it,
// whether one of its old movements or their links remains, and whether the release is in the log.
// The first goes by folio and state, without campus or kind. One folio may give several failures,
// one for each question and each movement left.
Revision RevisaFoliosLiberados(const AlcanceRevision& alcance, Connection& cn)
{
    Revision r;
    r.nombre = QStringLiteral("cada folio liberado sin boleta nula ni sus movimientos, con su bitácora");
    r.revisadas = static_cast<qint64>(alcance.liberados.size());
    for (const FolioLiberado& f : alcance.liberados) {
        if (const qint64 nulas = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = ? "
                                                          "AND estado_blta = 'nula'"),
                                           {f.fisico})
                                     .toLongLong())
            falla(r, QStringLiteral("folio %1: %2 boleta(s) nula(s) sin liberar").arg(f.fisico).arg(nulas));
        // The two counts are added in one statement, so a positive result means that the movement,
        // a link to it, or both were left. The same id is bound twice, once for each count.
        for (const qint64 mvto : f.movimientos)
            if (cn.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM fnza_movimientos_mensualidad WHERE folio_mvto = ?) + "
                                         "(SELECT COUNT(*) FROM fnza_dtll_mvto WHERE folio_mvto = ?)"),
                          {mvto, mvto})
                    .toLongLong() > 0)
                falla(r, QStringLiteral("folio %1: sigue el movimiento %2 o su vínculo").arg(f.fisico).arg(mvto));
        // Releases are logged as a range, so one row from 100 to 110 is enough for folio 105.
        // Hence the BETWEEN instead of a comparison with the first folio.
        if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Liberación de folios' "
                                     "AND ? BETWEEN folio_inicial AND folio_final"),
                      {f.fisico})
                .toLongLong() == 0)
            falla(r, QStringLiteral("folio %1: sin bitácora de liberación").arg(f.fisico));
    }
    return r;
}

// Holds the receipts the desks reported as stored against the book. Folio and campus have to lead
// to exactly one receipt that is not a mirror, for the reported amount, with movements that add up
// to it too. With none or several, the failure tells how many were found and the amounts are not
// compared.
Revision RevisaBoletasInformadas(const AlcanceRevision& alcance, Connection& cn)
{
    Revision r;
    r.nombre = QStringLiteral("cada boleta informada como grabada, por su monto en el libro y en sus movimientos");
    // A folio freed after its receipt was reported is not expected to have that receipt any more,
    // so it is passed over and does not count as looked at. RevisaFoliosLiberados is the check
    // that covers it.
    std::set<qint64> liberados;
    for (const FolioLiberado& f : alcance.liberados)
        liberados.insert(f.fisico);
    for (const BoletaInformada& b : alcance.informadas) {
        if (liberados.count(b.fisico))
            continue;
        ++r.revisadas;
        // The campus is cut to six characters because colegio6 holds the short form of the code.
        // The sum falls to 0 when there are no links, so a receipt that lost its movements is
        // reported for its amount: a report of 30000 would read 30000 in the book and 0 in its
        // movements.
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT b.monto_blta, (SELECT COALESCE(SUM(m.monto_pago), 0) FROM fnza_dtll_mvto v "
                           "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = v.folio_mvto "
                           "WHERE v.folio_blta = b.folio_blta) FROM fnza_boletas b WHERE b.folio_blta_fisico = ? "
                           "AND b.colegio6 = LEFT(?, 6) AND b.tipo_doc = 'blta' AND b.espejo_2004 = 0"),
            {b.fisico, b.colegio});
        if (rs.recordCount() != 1) {
            falla(r, QStringLiteral("folio %1 de %2: %3 boletas en el libro").arg(b.fisico).arg(b.colegio).arg(rs.recordCount()));
            continue;
        }
        const qint64 libro = rs.at(0, 0).toLongLong(), movimientos = rs.at(0, 1).toLongLong();
        if (libro != b.monto || movimientos != b.monto)
            falla(r, QStringLiteral("folio %1 de %2: informada por %3, en el libro por %4, sus movimientos suman %5")
                         .arg(b.fisico)
                         .arg(b.colegio)
                         .arg(b.monto)
                         .arg(libro)
                         .arg(movimientos));
    }
    return r;
}

// Reads the edit log as the reference: the last change of payment form and the last change of date
// of each folio have to be what the book holds now. Earlier edits of the same kind are superseded
// and not compared. The form is compared with each movement of the receipt, so one movement left
// on the old form is a failure of its own.
Revision RevisaBoletasEditadas(Connection& cn)
{
    // The latest audit row of each kind of edit, by folio; the campus's receipts (kind 3) of that
    // folio. Annulment dates the payment, so a null receipt's payment date is its annulment's.
    const QString ultima = QStringLiteral(
        "SELECT h.folio_inicial AS folio, h.accion_detalle AS detalle FROM fnza_historico_log h JOIN "
        "(SELECT MAX(id) AS id FROM fnza_historico_log WHERE accion = 'Edición de boletas' "
        "AND accion_detalle LIKE '%1%' GROUP BY folio_inicial) u ON u.id = h.id");
    // Inside the template the placeholder stands in LIKE '%1%': arg replaces %1 and leaves the
    // last percent sign as the wildcard. The result is one row per folio, the one with the highest
    // id among the edits that start with this text.
    const QString formas = ultima.arg(QLatin1String("Se a modificado la forma de pago de la boleta del folio "));
    const QString fechas = ultima.arg(QLatin1String("Se a modificado la fecha de la boleta de "));
    // The new values are cut out of the log text. For a form, what follows " del folio 120 a " is
    // a description, translated to its code; <=> reports a movement with a form when the
    // description is unknown, where a plain <> would give null and hide it. For a date, the piece
    // between the last " a " and " del folio" is read as day, month and year. Both subqueries go
    // in with one arg call, so text already inserted is not searched for marks again.
    return porSql(
        "cada boleta editada con su última forma de pago y fecha",
        QStringLiteral("SELECT COUNT(DISTINCT folio_inicial) FROM fnza_historico_log WHERE accion = 'Edición de boletas'"),
        QStringLiteral(
            "SELECT e.folio, m.folio_mvto AS movimiento, m.tipo_pago AS tiene, e.forma AS editada FROM "
            "(SELECT folio, SUBSTRING_INDEX(detalle, CONCAT(' del folio ', folio, ' a '), -1) AS forma FROM (%1) x) e "
            "JOIN fnza_boletas b ON b.folio_blta_fisico = e.folio AND b.tipo_blta = 3 "
            "JOIN fnza_dtll_mvto v ON v.folio_blta = b.folio_blta "
            "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = v.folio_mvto "
            "WHERE NOT m.tipo_pago <=> (SELECT c.forma_pago FROM fnza_cod_forma_pago c WHERE c.descripcion = e.forma LIMIT 1) "
            "UNION ALL SELECT e.folio, b.folio_blta, CONCAT_WS(' ', b.fecha_blta, b.fecha_pago), e.fecha FROM "
            "(SELECT folio, STR_TO_DATE(SUBSTRING_INDEX(SUBSTRING_INDEX(detalle, ' a ', -1), ' del folio', 1), '%d/%m/%Y') "
            "AS fecha FROM (%2) x) e JOIN fnza_boletas b ON b.folio_blta_fisico = e.folio AND b.tipo_blta = 3 "
            "WHERE EXISTS (SELECT 1 FROM fnza_dtll_mvto v WHERE v.folio_blta = b.folio_blta) "
            "AND (NOT b.fecha_blta <=> e.fecha OR (b.estado_blta <> 'nula' AND NOT b.fecha_pago <=> e.fecha)) ORDER BY 1, 2")
            .arg(formas, fechas),
        cn);
}

// Three breaks: a folio claimed more than once for a campus and document type, a receipt claim
// whose folio a cash-desk receipt has without being that claim's own, and a receipt claim whose
// folio belongs to a receipt of another guardian. The second needs its DISTINCT, since the joins
// through links and movements repeat a receipt once per movement.
Revision RevisaFoliosReclamados(Connection& cn)
{
    return porSql("folios reclamados únicos y ajenos a la caja",
                  QStringLiteral("SELECT COUNT(*) FROM fnza_folios_electronicos"),
                  // Credit notes claim their folios apart (tipo_doc 'N'): a receipt's number is no note's.
                  // A desk's own "Imprimir Boleta" claims the folio of the receipt it then books, with
                  // its issue's audit row by the same user in the same commit: that claim is the
                  // booked receipt's, any other is a document the desk's receipt took the folio of.
                  QStringLiteral("SELECT f.colegio, f.folio, COUNT(*) AS veces, 'reclamado más de una vez' AS falla "
                                 "FROM fnza_folios_electronicos f GROUP BY f.colegio, f.tipo_doc, f.folio HAVING COUNT(*) > 1 "
                                 "UNION ALL SELECT DISTINCT f.colegio, f.folio, b.folio_blta, 'boleta de la caja' "
                                 "FROM fnza_folios_electronicos f JOIN fnza_boletas b ON b.folio_blta_fisico = f.folio "
                                 "AND b.colegio6 = f.colegio JOIN fnza_dtll_mvto v ON v.folio_blta = b.folio_blta "
                                 "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = v.folio_mvto "
                                 "WHERE m.proc_pago = 'caja' AND COALESCE(m.cod_concepto, '') <> 'aca0' AND f.tipo_doc = 'B' "
                                 "AND NOT EXISTS (SELECT 1 FROM fnza_historico_log h WHERE h.accion = 'Crear Boleta' "
                                 "AND h.folio_inicial = f.folio AND h.login_usuario = f.usuario "
                                 "AND h.accion_detalle LIKE 'Se a impreso la boleta con folio %') "
                                 "UNION ALL SELECT f.colegio, f.folio, b.run_apo, 'boleta de otro apoderado' "
                                 "FROM fnza_folios_electronicos f JOIN fnza_boletas b ON b.folio_blta_fisico = f.folio "
                                 "AND b.colegio6 = f.colegio WHERE b.run_apo <> f.run_apo AND f.tipo_doc = 'B' ORDER BY 1, 2"),
                  cn);
}

// Three rules, told apart by the text of the last column. The first adds the live lines by receipt
// and fee, so two notes of 600 on a payment of 1000 break together though each would fit alone.
// The second leaves out the notes under '00000000-0'. In the third, `tipo_ntcr = 3` groups as a
// yes or no: kind 3 has one series of folios and the remaining kinds share another.
Revision RevisaNotasCredito(Connection& cn)
{
    // No receipt's movements on a detail give back more than they paid (a note written before the
    // receipt was annulled or refunded stays within it); a note's total is the sum of
    // the lines it took (annulled ones included: annulment leaves it); an issued folio once per
    // campus and kind of note, repeats stored before the key aside.
    return porSql(
        "notas de crédito dentro de lo pagado, con su total y folio único",
        QStringLiteral("SELECT COUNT(*) FROM fnza_ntcr"),
        QStringLiteral(
            "SELECT l.blta_rel, l.folio_dtll_rel, SUM(l.monto_pago) AS devuelto, 'devuelve más de lo pagado' AS falla "
            "FROM fnza_detalle_ntcr l WHERE l.nulo = 'NO' GROUP BY l.blta_rel, l.folio_dtll_rel "
            "HAVING SUM(l.monto_pago) > (SELECT COALESCE(SUM(m.monto_pago), 0) FROM fnza_dtll_mvto v "
            "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = v.folio_mvto WHERE v.folio_blta = l.blta_rel "
            "AND v.folio_dtll = l.folio_dtll_rel) "
            "UNION ALL SELECT n.folio_ntcr, n.monto_ntcr, COALESCE(SUM(l.monto_pago), 0), 'total distinto de sus líneas' "
            "FROM fnza_ntcr n LEFT JOIN fnza_detalle_ntcr l ON l.folio_ntcr = n.folio_ntcr "
            "WHERE n.run_apo <> '00000000-0' GROUP BY n.folio_ntcr, n.monto_ntcr "
            "HAVING n.monto_ntcr <> COALESCE(SUM(l.monto_pago), 0) "
            "UNION ALL SELECT n.colegio, n.folio_fisico_ntcr, COUNT(*), 'folio emitido dos veces' FROM fnza_ntcr n "
            "WHERE n.folio_fisico_ntcr <> 0 AND n.folio_repetido = 0 "
            "GROUP BY n.colegio, n.folio_fisico_ntcr, n.tipo_ntcr = 3 HAVING COUNT(*) > 1"),
        cn);
}

// Adds the two ways of giving back, per receipt and fee. With 50000 paid, a note of 30000 and a
// protest of 30000 make 60000 and break, though neither passes the payment by itself. A movement
// in 'prto' counts for its full amount and the shares of its cheque links are then not added, so
// the same protest does not count twice. What is reported as looked at is the number of protested
// and rescued cheques.
Revision RevisaDevueltoUnaVez(Connection& cn)
{
    // What a receipt's movements paid on a detail is given back once at most, whichever way: credit
    // notes (a protest or rescue of its cheque by a change of state among them) and its cheques'
    // protests from the list (a movement protested whole, or each link's share), annulled or refunded
    // since or not.
    return porSql(
        "nada devuelto dos veces (notas y protestos)",
        QStringLiteral("SELECT COUNT(*) FROM fnza_cheques_recibidos WHERE estado_chq IN ('prto', 'resc')"),
        QStringLiteral(
            "SELECT p.folio_blta, p.folio_dtll, p.pagado, COALESCE(n.notas, 0) AS notas, p.protestado FROM "
            "(SELECT v.folio_blta, v.folio_dtll, SUM(m.monto_pago) AS pagado, "
            "SUM(IF(m.estado_pago = 'prto', m.monto_pago, COALESCE((SELECT SUM(c.monto_devuelto) FROM fnza_chq_mvto c "
            "WHERE c.folio_mvto = m.folio_mvto), 0))) AS protestado FROM fnza_dtll_mvto v "
            "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = v.folio_mvto GROUP BY v.folio_blta, v.folio_dtll) p "
            "LEFT JOIN (SELECT blta_rel, folio_dtll_rel, SUM(monto_pago) AS notas FROM fnza_detalle_ntcr "
            "WHERE nulo = 'NO' GROUP BY blta_rel, folio_dtll_rel) n "
            "ON n.blta_rel = p.folio_blta AND n.folio_dtll_rel = p.folio_dtll "
            "WHERE COALESCE(n.notas, 0) + p.protestado > p.pagado ORDER BY p.folio_blta, p.folio_dtll"),
        cn);
}

// The innermost query has a row per cheque link with its share, and the next one adds shares and
// returns over the group. If a cheque paid 20000 and 30000 of one fee on one receipt, its share
// there is 50000, and a note line of 45000 naming it fits. `notas` already is the figure of the
// group, repeated on each of its rows, which is why it is added once outside the window sum.
Revision RevisaParteDeCadaCheque(Connection& cn)
{
    // A cheque gives back of each payment at most its own share (its link's amount; a link stored
    // without one, the payment when it is its only cheque, else the cheque's amount up to it), by the
    // list's protest or by the line of a change of state that names it; only a marked link gives
    // back, and no cheque still in portfolio or collected has one. A note line names the cheque, the
    // receipt and the fee, not the payment: where one cheque paid two payments of a fee on one
    // receipt, its lines there are held against its shares of both, once.
    const QString parte = QStringLiteral(
        "IF(v.monto > 0, v.monto, IF((SELECT COUNT(*) FROM fnza_chq_mvto o WHERE o.folio_mvto = v.folio_mvto) = 1, "
        "m.monto_pago, LEAST(COALESCE(c.monto_chq, 0), m.monto_pago)))");
    // Groups a cheque's links by receipt and fee. A movement without a receipt link has a null
    // receipt, and PARTITION BY would put such movements together as one; the negated movement
    // folio keeps them apart and away from positive receipt folios.
    const QString cuota = QStringLiteral("PARTITION BY y.folio_chq, IFNULL(y.folio_blta, -y.folio_mvto), y.folio_dtll");
    // Besides the limits, the second half asks that a note line naming a cheque find a link of
    // that cheque to the same receipt and fee. Annulled receipts are excused from it: their cheque
    // links are expected to be gone, which is what RevisaAnuladasRevertidas demands.
    return porSql(
        "cada cheque devuelve a lo más su parte de cada pago",
        QStringLiteral("SELECT COUNT(*) FROM fnza_chq_mvto"),
        QStringLiteral(
            "SELECT x.folio_chq, x.folio_mvto, x.parte, x.devuelto, x.estado_cobro, x.estado_chq FROM (SELECT y.*, "
            "SUM(y.parte_pago) OVER (%2) AS parte, SUM(y.monto_devuelto) OVER (%2) + y.notas AS devuelto FROM (SELECT "
            "v.folio_chq, v.folio_mvto, %1 AS parte_pago, v.monto_devuelto, COALESCE((SELECT SUM(n.monto_pago) FROM "
            "fnza_detalle_ntcr n WHERE n.folio_chq = v.folio_chq AND n.nulo = 'NO' AND n.blta_rel = l.folio_blta AND "
            "n.folio_dtll_rel = l.folio_dtll), 0) AS notas, v.estado_cobro, c.estado_chq, l.folio_blta, l.folio_dtll "
            "FROM fnza_chq_mvto v JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = v.folio_mvto "
            "LEFT JOIN fnza_cheques_recibidos c ON c.folio_chq = v.folio_chq "
            "LEFT JOIN fnza_dtll_mvto l ON l.folio_mvto = v.folio_mvto) y) x "
            "WHERE x.devuelto > x.parte OR x.monto_devuelto > x.parte_pago "
            "OR (x.monto_devuelto + x.notas > 0 AND x.estado_cobro NOT IN ('prto', 'resc')) "
            "OR (x.estado_cobro IN ('prto', 'resc') AND x.estado_chq IN ('cart', 'clda')) "
            "UNION ALL SELECT n.folio_chq, n.blta_rel, n.monto_pago, 0, 'nota sin su vínculo', '' FROM fnza_detalle_ntcr n "
            "WHERE n.folio_chq IS NOT NULL AND n.nulo = 'NO' AND NOT EXISTS (SELECT 1 FROM fnza_chq_mvto v "
            "JOIN fnza_dtll_mvto l ON l.folio_mvto = v.folio_mvto WHERE v.folio_chq = n.folio_chq AND "
            "l.folio_blta = n.blta_rel AND l.folio_dtll = n.folio_dtll_rel) "
            "AND NOT EXISTS (SELECT 1 FROM fnza_boletas b WHERE b.folio_blta = n.blta_rel AND b.estado_blta = 'nula') "
            "ORDER BY 1, 2")
            .arg(parte, cuota),
        cn);
}

// Compares by holder and in one direction. With 3 protested cheques, 2 rows on the list and 1 in
// the queue are enough, and 1 and 1 are not; more rows than cheques is not a failure.
// `baseComunes` is the name of another database, so it goes into the text between back quotes
// rather than as a bound value.
Revision RevisaProtestosEnListaCompartida(const QString& baseComunes, Connection& cn)
{
    // Each protest queues one row of the network's list (the guardian of the cheque's first link and
    // its holder, under the school's name), sent or still waiting: a holder's protested cheques are
    // no more than his rows of the school on the list and in the queue.
    const QString protestados = QStringLiteral(
        "SELECT COALESCE(c.run_titular, '') AS ci_tit, COUNT(*) AS protestados FROM fnza_cheques_recibidos c "
        "WHERE c.estado_chq = 'prto' GROUP BY 1");
    return porSql("cada protesto en la lista compartida",
                  QStringLiteral("SELECT COUNT(*) FROM fnza_cheques_recibidos WHERE estado_chq = 'prto'"),
                  QStringLiteral("SELECT p.ci_tit, p.protestados, COALESCE(l.filas, 0) AS en_lista, COALESCE(q.filas, 0) "
                                 "AS en_cola FROM (%1) p LEFT JOIN (SELECT ci_tit, COUNT(*) AS filas FROM "
                                 "`%2`.apoderados_cheques_protestados WHERE colegio = (SELECT nom_est FROM establecimientos "
                                 "LIMIT 1) GROUP BY ci_tit) l ON l.ci_tit = p.ci_tit LEFT JOIN (SELECT ci_tit, COUNT(*) AS "
                                 "filas FROM fnza_protestados_por_enviar GROUP BY ci_tit) q ON q.ci_tit = p.ci_tit "
                                 "WHERE p.protestados > COALESCE(l.filas, 0) + COALESCE(q.filas, 0) ORDER BY 1")
                      .arg(protestados, baseComunes),
                  cn);
}

// A refund's log row is found by what the refund itself recorded: the guardian's RUT, the campus,
// amount, reason and date its text names, and the receipt's folio as it was then: the one it has
// now, or one a folio change logged as changed away. A later change of the guardian's RUT moves
// his receipts to the new one, not the log.
Revision RevisaDevolucionesRevertidas(Connection& cn)
{
    // Four breaks: a movement of a refunded receipt that is not 'nula', a refunded receipt without
    // exactly one refund row, a refund row whose receipt is missing or in another state, and a
    // refund without its log row. COUNT(d.folio_blta) gives 0 where the LEFT JOIN found no refund;
    // COUNT(*) would give 1 and hide it. The log text is rebuilt and compared in full, so a change
    // in the wording of that message has to be made here as well.
    return porSql("cada devolución revertida una vez y entera",
                  QStringLiteral("SELECT COUNT(*) FROM fnza_boletas WHERE estado_blta = 'devo'"),
                  QStringLiteral("SELECT b.folio_blta, m.folio_mvto AS detalle, 'movimiento vigente' AS falta "
                                 "FROM fnza_boletas b JOIN fnza_dtll_mvto v ON v.folio_blta = b.folio_blta "
                                 "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = v.folio_mvto "
                                 "WHERE b.estado_blta = 'devo' AND m.estado_pago <> 'nula' "
                                 "UNION ALL SELECT b.folio_blta, COUNT(d.folio_blta), 'registros de devolución' "
                                 "FROM fnza_boletas b LEFT JOIN fnza_devoluciones d ON d.folio_blta = b.folio_blta "
                                 "WHERE b.estado_blta = 'devo' GROUP BY b.folio_blta HAVING COUNT(d.folio_blta) <> 1 "
                                 "UNION ALL SELECT d.folio_blta, 0, 'devolución de una boleta no devuelta' "
                                 "FROM fnza_devoluciones d LEFT JOIN fnza_boletas b ON b.folio_blta = d.folio_blta "
                                 "WHERE b.estado_blta IS NULL OR b.estado_blta <> 'devo' "
                                 "UNION ALL SELECT d.folio_blta, 0, 'sin bitácora' FROM fnza_devoluciones d "
                                 "JOIN fnza_boletas b ON b.folio_blta = d.folio_blta WHERE NOT EXISTS "
                                 "(SELECT 1 FROM fnza_historico_log h WHERE h.accion = 'Devolución de boleta' "
                                 "AND h.run_apo = d.run_apo AND h.accion_detalle = CONCAT('Boleta Nº ', "
                                 "h.folio_inicial, ' de ', d.colegio, ' por ', d.monto, ', glosa ', d.glosa, "
                                 "', fecha ', d.fecha) AND (h.folio_inicial = b.folio_blta_fisico OR EXISTS "
                                 "(SELECT 1 FROM fnza_historico_log c WHERE c.accion = 'Consulta boletas cambio de "
                                 "folio físico' AND c.run_apo = d.run_apo AND c.accion_detalle LIKE "
                                 "CONCAT('La boleta con folio ', h.folio_inicial, ' a cambiado a %')))) ORDER BY 1"),
                  cn);
}

// A receipt puts a 1 under `boleta` and a paid inscription a 1 under `inscripcion`; per student
// the two sums have to agree. Two receipts and one paid inscription break, and so does the
// reverse. This is a balance and does not say which receipt pays which inscription:
// RevisaInscripcionesUnaBoleta goes inscription by inscription. The list in `sus_boletas` is there
// to trace the difference and takes no part in the test.
Revision RevisaAcademiasPagadas(Connection& cn)
{
    // Per student: the academy receipts booked (an "aca0" movement, not annulled) against the
    // inscriptions marked paid; an academy fee of the cash desk paid there (its detail's concept
    // "aca" too) is no academy receipt. A refunded receipt was booked: the refund gives the money
    // back and leaves the inscription as it is. A run booked twice, or a booking that marked without
    // booking (or the reverse), leaves them apart.
    // An academy fee of the desk that paid an inscription it names is that inscription's receipt.
    return porSql(
        "cada inscripción pagada con una boleta de academia",
        QStringLiteral("SELECT COUNT(*) FROM inscripciones_academias"),
        QStringLiteral(
            "SELECT run, SUM(boleta) AS boletas, SUM(inscripcion) AS pagadas, (SELECT GROUP_CONCAT(CONCAT(x.origen, ' ', "
            "x.folio_blta, ' ', b.estado_blta) ORDER BY x.folio_blta) FROM inscripciones_academias i JOIN "
            "fnza_academias_boletas x ON x.id_inscripcion = i.id JOIN fnza_boletas b ON b.folio_blta = x.folio_blta "
            "WHERE i.rut = run) AS sus_boletas FROM ("
            "SELECT b.run_alu AS run, 1 AS boleta, 0 AS inscripcion FROM fnza_boletas b WHERE b.tipo_doc = 'blta' "
            "AND b.estado_blta IN ('aprb', 'devo') AND EXISTS (SELECT 1 FROM fnza_dtll_mvto v JOIN fnza_movimientos_mensualidad m "
            "ON m.folio_mvto = v.folio_mvto JOIN fnza_detalle_mensualidad d ON d.folio_dtll = m.folio_dtll "
            "WHERE v.folio_blta = b.folio_blta AND m.cod_concepto = 'aca0' AND d.concepto NOT LIKE 'aca%') "
            "UNION ALL SELECT b.run_alu, 1, 0 FROM fnza_academias_boletas x JOIN fnza_boletas b ON b.folio_blta = "
            "x.folio_blta WHERE x.origen = 'caja' AND b.estado_blta IN ('aprb', 'devo') "
            "UNION ALL SELECT rut, 0, 1 FROM inscripciones_academias WHERE pagado <> 0) x "
            "GROUP BY run HAVING SUM(boleta) <> SUM(inscripcion) ORDER BY run"),
        cn);
}

// Starts from the receipts in force tied to an inscription, so an inscription without one gives no
// row, paid or not; the balance of RevisaAcademiasPagadas is what covers that case. Two live
// receipts break, and a single one breaks as well if the inscription has `pagado` at 0.
Revision RevisaInscripcionesUnaBoleta(Connection& cn)
{
    // The receipts in force the program keeps of each inscription, the desk's and the gateway run's:
    // one at most, and an inscription they hold is marked paid.
    return porSql("cada inscripción con una sola boleta", QStringLiteral("SELECT COUNT(*) FROM inscripciones_academias"),
                  QStringLiteral("SELECT i.id, i.pagado, COUNT(b.folio_blta) AS boletas, GROUP_CONCAT(x.origen) AS origenes "
                                 "FROM inscripciones_academias i JOIN fnza_academias_boletas x ON x.id_inscripcion = i.id "
                                 "JOIN fnza_boletas b ON b.folio_blta = x.folio_blta AND b.estado_blta = 'aprb' "
                                 "GROUP BY i.id, i.pagado HAVING COUNT(b.folio_blta) > 1 OR i.pagado = 0 ORDER BY i.id"),
                  cn);
}

// Pesos have to equal UF times value within a tolerance: the value times 0.00005, plus one peso,
// plus one per student of the family. At a value of 36000 and with two students that is 1.8 + 1 +
// 2 = 4.8, so 3 UF may stand between 107995.2 and 108004.8. The number of students is the largest
// among the guardians linked to the student that year, or 1 when he has no link.
Revision RevisaCuotasUFAlValor(Connection& cn)
{
    // The family's students bound the rounding settlement, a peso each, on one student's fees.
    const QString alumnos = QStringLiteral(
        "COALESCE((SELECT MAX((SELECT COUNT(*) FROM apo_x_alu y WHERE y.rut_apo = x.rut_apo AND y.agno = x.agno)) "
        "FROM apo_x_alu x WHERE x.ci_alu = d.run_alu AND x.agno = d.agno), 1)");
    // The fees looked at: with an amount in UF, without credit, in state 'impg' and with no
    // movement in whatever state. The text is used by the count and by the failures, which go on
    // with their own conditions after it.
    const QString cuotas = QStringLiteral(
        "FROM fnza_detalle_mensualidad d WHERE (d.monto_total_UF <> 0 OR d.monto_tot_cuota_UF <> 0) AND d.monto_abono = 0 "
        "AND d.estado_dtll = 'impg' AND NOT EXISTS (SELECT 1 FROM fnza_movimientos_mensualidad m WHERE m.folio_dtll = "
        "d.folio_dtll)");
    // At the value its pesos stand at, to the UF's precision there, a peso and the settlement; without
    // it known, the net its UF net's share of the gross.
    const QString fuera = QStringLiteral("ABS(%1 - %2 * %3) > %3 * 0.00005 + 1 + %4");
    // Takes the place of the stored value where valor_uf_cuota is 0: the gross in pesos over the
    // gross in UF. A gross of 72000 for 2 UF implies 36000, and the net is then held to that. The
    // branch that uses it asks for a UF gross above 0, so there is a divisor.
    const QString valorImplicito = QStringLiteral("(d.monto_total / d.monto_total_UF)");
    // `fuera` is a template of its own, with marks %1 to %4 that are filled before it goes into
    // the outer text; its %3 and the outer %3 do not meet. Where the value is stored, gross and
    // net are both tested; where it is not, the net alone, since the implied value comes from the
    // gross itself.
    return porSql(
        "cada cuota UF = su UF al valor de su precio", QStringLiteral("SELECT COUNT(*) ") + cuotas,
        QStringLiteral("SELECT d.folio_dtll, d.monto_total, d.monto_tot_cuota, d.monto_total_UF, d.monto_tot_cuota_UF, "
                       "d.valor_uf_cuota %1 AND ((d.valor_uf_cuota > 0 AND (%2 OR %3)) OR (d.valor_uf_cuota = 0 AND "
                       "d.monto_total_UF > 0 AND d.monto_total > 0 AND %4)) ORDER BY d.folio_dtll")
            .arg(cuotas,
                 fuera.arg(QStringLiteral("d.monto_total"), QStringLiteral("d.monto_total_UF"),
                           QStringLiteral("d.valor_uf_cuota"), alumnos),
                 fuera.arg(QStringLiteral("d.monto_tot_cuota"), QStringLiteral("d.monto_tot_cuota_UF"),
                           QStringLiteral("d.valor_uf_cuota"), alumnos),
                 fuera.arg(QStringLiteral("d.monto_tot_cuota"), QStringLiteral("d.monto_tot_cuota_UF"), valorImplicito,
                           alumnos)),
        cn);
}

// Completes the exemption in RevisaMesesContraDetalles. There, months after February from that
// year on may carry another net than their fees; here, the ones in 'clda' may not hold a fee whose
// net is above its credit, unless the fee is in 'nula', 'reti' or 'rpto'. A fee of 50000 with
// 30000 credited under such a month breaks.
Revision RevisaMesesCerradosSinCuotasImpagas(Connection& cn, int desde)
{
    // The months the QRA001 openings close; a campus whose openings close none has none to look at.
    const platform::Params valores{desde != 0 ? desde : 9999};
    return porSql("ningún mes cerrado sobre una cuota impaga",
                  QStringLiteral("SELECT COUNT(*) FROM fnza_mensualidad WHERE estado_mens = 'clda' AND agno >= ? AND "
                                 "mes > 2"),
                  QStringLiteral("SELECT m.folio_mens, m.monto_mens, m.abono_mens, d.folio_dtll, d.monto_tot_cuota, "
                                 "d.monto_abono FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = "
                                 "m.folio_mens WHERE m.estado_mens = 'clda' AND m.agno >= ? AND m.mes > 2 AND "
                                 "d.monto_tot_cuota > d.monto_abono AND d.estado_dtll NOT IN ('nula', 'reti', 'rpto') "
                                 "ORDER BY m.folio_mens, d.folio_dtll"),
                  cn, valores);
}

namespace {

// A subject loaded as a window loads it now, on a grid of its own: its cells show what is stored
// and its averages are computed from the stored grades.
struct CargaRevision {
    // The grid gets its layout from the stored design before the load, because the load fills a
    // grid that already has its columns. Course, subject, the year's general rule and the
    // evaluation kind come from the key `a`, so one object serves one subject of one course.
    CargaRevision(const AsignaturaCurso& a, const QString& campus, Connection& cn) : grilla(academic::LeeDiseno(cn))
    {
        const academic::CursoElegido curso{a.codEns, a.numGra, a.letra, a.anno};
        cargada = academic::CargaAsignatura(grilla, curso, academic::LeeAsignatura(a.codEns, a.numGra, a.codSec, a.codAsi, cn),
                                            QString(), campus, academic::LeeReglaGeneral(a.anno, cn), {}, cn,
                                            a.tipoEva);
        // Students start at row 1, and row 0 is passed over. With the map, a student who is not in
        // the course shows as a missing key instead of leading to someone else's row.
        for (int fila = 1; fila < grilla.filas(); ++fila)
            filas[grilla.alumno(fila).ciAlu] = fila;
    }
    // Keeps the loaded cells and works out the averages from them when asked.
    academic::GrillaNotas grilla;
    academic::AsignaturaCargada cargada;
    // Row numbers of the grid above, by RUN: they mean nothing for another load, in which the same
    // student may stand in another row.
    std::map<QString, int> filas;
};

// Drops the student and the column of a reported cell and keeps what identifies the subject, so
// that cells of one subject fall under one key.
AsignaturaCurso asignaturaDe(const CeldaNota& c)
{
    return {c.codEns, c.numGra, c.letra, c.anno, c.codSec, c.codAsi, c.tipoEva};
}

// Teaching, grade and letter, year, section and subject: "110-5A 2024 1/3", with " formativa" at
// the end when the evaluation kind is 1. The failure messages use it to tell one subject from
// another.
QString nombreAsignatura(const AsignaturaCurso& a)
{
    return QStringLiteral("%1-%2%3 %4 %5/%6%7")
        .arg(a.codEns, a.numGra, a.letra, a.anno, a.codSec)
        .arg(a.codAsi)
        .arg(a.tipoEva == 1 ? QStringLiteral(" formativa") : QString());
}

}  // namespace

// The last value reported for a cell has to be what a new load shows in it. Cells are first
// gathered by subject because a comparison needs the course loaded: 400 reported cells of one
// subject cost one load instead of 400.
Revision RevisaUltimasNotas(const AlcanceRevision& alcance, Connection& cn)
{
    Revision r;
    r.nombre = QStringLiteral("cada nota = la última grabación informada");
    std::map<AsignaturaCurso, std::vector<std::pair<CeldaNota, QString>>> porAsignatura;
    for (const auto& [celda, valor] : alcance.ultimasNotas)
        porAsignatura[asignaturaDe(celda)].push_back({celda, valor});
    for (const auto& [asignatura, celdas] : porAsignatura) {
        CargaRevision carga(asignatura, alcance.campus, cn);
        for (const auto& [celda, valor] : celdas) {
            ++r.revisadas;
            const auto fila = carga.filas.find(celda.ciAlu);
            // A student without a row gets a text that tells the reason in the message, so a grade
            // reported for someone no longer in the course counts as a failure. Stored and
            // reported values are both trimmed before comparing, so padding in the cell is no
            // difference.
            const QString guardada = fila == carga.filas.end() ? QStringLiteral("(sin fila)")
                                                               : carga.grilla.texto(fila->second, celda.col).trimmed();
            if (guardada != valor.trimmed())
                falla(r, QStringLiteral("%1 alumno %2 columna %3: guardada '%4', grabada al final '%5'")
                             .arg(nombreAsignatura(asignatura), celda.ciAlu)
                             .arg(celda.col)
                             .arg(guardada, valor));
        }
    }
    return r;
}

namespace {

// Each stored average of the subject of the course held against what its stored grades give, for
// the students in the course now (all of them, or only those of `soloDe`).
void comparaPromedios(Revision& r, const AsignaturaCurso& a, const QString& campus, Connection& cn,
                      const std::set<QString>* soloDe = nullptr)
{
    CargaRevision carga(a, campus, cn);
    const academic::DisenoNotas& d = carga.grilla.diseno();
    // Averages are stored with a decimal and compared in tenths: 5.6 is read as 56, the unit in
    // which the grid gives them. Rounding in the statement spares comparing fractions. A column
    // without a value reads as 0, the same figure the calculation side uses for an average that
    // does not exist.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT ci_alu, ROUND(p1 * 10), ROUND(p2 * 10), ROUND(p3 * 10), ROUND(pg * 10), "
                       "ROUND(nf * 10) FROM promedios WHERE cod_ens = ? AND num_gra = ? AND letra_curso = ? "
                       "AND agno = ? AND cod_sec = ? AND cod_asi = ? AND tipo_eva = ?"),
        {a.codEns, a.numGra.toInt(), a.letra, a.anno.toInt(), a.codSec, a.codAsi, a.tipoEva});
    // What the save stores for a computed value: nothing above 7,0.
    const auto comoSeGuarda = [](std::optional<int> v) {
        // With the maximum at 70 tenths, 70 stays 70, while 71 and a missing average both become
        // 0. Without this step, an average the save had turned into 0 would be reported as
        // different from its own grades.
        return v && *v <= academic::kNotaMaxima ? *v : 0;
    };
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString ci = rs.at(i, 0).toString();
        // Students outside `soloDe` are passed over before counting, so the number looked at
        // speaks of the students asked for.
        if (soloDe && !soloDe->count(ci))
            continue;
        ++r.revisadas;
        const auto fila = carga.filas.find(ci);
        if (fila == carga.filas.end())
            continue;  // not in the course now: nothing to recompute it from
        const int f = fila->second;
        QStringList distintos;
        const auto compara = [&](const char* columna, int guardado, int calculado) {
            if (guardado != calculado)
                distintos << QStringLiteral("%1 %2 (de sus notas %3)")
                                 .arg(QLatin1String(columna))
                                 .arg(guardado)
                                 .arg(calculado);
        };
        // The table has three period columns. A design with two periods leaves p3 out of the
        // comparison, and one with more is compared on its first three. Column 1 of the result is
        // p1, hence the 1 + p.
        for (int p = 0; p < std::min(d.numPeriodos(), 3); ++p)
            compara(p == 0 ? "p1" : p == 1 ? "p2" : "p3", rs.at(i, 1 + p).toInt(),
                    comoSeGuarda(carga.grilla.promedioPeriodo(f, p)));
        compara("pg", rs.at(i, 4).toInt(), comoSeGuarda(carga.grilla.promedioGeneral(f)));
        // The final grade is not worked out here: it is read from the grid's own final column as
        // text and turned into tenths. The differences of one student are gathered first, so he
        // gives a single failure that lists them.
        compara("nf", rs.at(i, 5).toInt(),
                comoSeGuarda(academic::DecimasDePromedio(carga.grilla.texto(f, d.columnaXF()))));
        if (!distintos.isEmpty())
            falla(r, QStringLiteral("%1 alumno %2: %3").arg(nombreAsignatura(a), ci, distintos.join(u", ")));
    }
}

}  // namespace

// Goes through the subjects reported in the scope and loads each course again. They share one
// result, so the limit on the texts kept is for the whole check: after five failures in one
// subject, those of the next are counted without text.
Revision RevisaPromedios(const AlcanceRevision& alcance, Connection& cn)
{
    Revision r;
    r.nombre = QStringLiteral("cada promedio = el de sus notas guardadas");
    for (const AsignaturaCurso& a : alcance.asignaturas)
        comparaPromedios(r, a, alcance.campus, cn);
    return r;
}

// The re-enrolment of the year's students (its edit log names them), one by one or by the mass run
// (its audit line names them), takes no place of the level: only the enrolment window's do.
Revision RevisaVacantes(int anno, Connection& cn)
{
    // Two rules per level and shift: the taken places equal the active enrolments that occupy one,
    // and the free places equal the total less the taken. With a total of 30 and 28 taken there
    // have to be 28 such enrolments and 2 places free. HAVING stands without a GROUP BY because
    // `activas` is an alias of the select list, which WHERE cannot use.
    return porSql("vacantes ocupadas = matrículas activas",
                  QStringLiteral("SELECT COUNT(*) FROM vac_x_nivel WHERE agno = ?"),
                  QStringLiteral("SELECT v.cod_ens, v.num_gra, v.cod_jor, v.ocu_vac, v.dis_vac, v.total_vac, "
                                 "(SELECT COUNT(*) FROM matriculas m WHERE m.anno_mat = v.agno AND m.cod_ens = v.cod_ens "
                                 "AND m.num_gra = v.num_gra AND m.cod_jor = v.cod_jor AND m.activo_alu = 'SI' "
                                 "AND NOT EXISTS (SELECT 1 FROM fnza_log_edicion_maaa_matricula l WHERE l.RUN_ALU = m.ci_alu "
                                 "AND l.ANNO_MAT = m.anno_mat) AND NOT EXISTS (SELECT 1 FROM hist_vitacora_alumno h "
                                 "WHERE h.ci_alu = m.ci_alu AND h.accion_realizada "
                                 "LIKE CONCAT('El alumno fue procesado en %, para el período ', m.anno_mat))) AS activas "
                                 "FROM vac_x_nivel v WHERE v.agno = ? HAVING ocu_vac <> activas "
                                 "OR dis_vac <> total_vac - ocu_vac"),
                  cn, {anno});
}

// An active enrolment needs at least one fee of its year, its copy in matriculas_contabilidad and
// a line in the student's log. That line is looked up by student alone, of whatever year or text.
// The three flags come out as 0 or 1 in the message, so "plan=1 copia=0 bitacora=1" says that the
// copy is missing.
Revision RevisaMatriculasCompletas(int anno, Connection& cn)
{
    return porSql(
        "cada matrícula con su plan, copia y bitácora",
        QStringLiteral("SELECT COUNT(*) FROM matriculas WHERE anno_mat = ? AND activo_alu = 'SI'"),
        QStringLiteral(
            "SELECT m.ci_alu, "
            "EXISTS (SELECT 1 FROM fnza_detalle_mensualidad d WHERE d.run_alu = m.ci_alu AND d.agno = m.anno_mat) AS plan, "
            "EXISTS (SELECT 1 FROM matriculas_contabilidad c WHERE c.ci_alu = m.ci_alu AND c.anno_mat = m.anno_mat) "
            "AS copia, EXISTS (SELECT 1 FROM hist_vitacora_alumno h WHERE h.ci_alu = m.ci_alu) AS bitacora "
            "FROM matriculas m WHERE m.anno_mat = ? AND m.activo_alu = 'SI' HAVING NOT (plan AND copia AND bitacora) "
            "ORDER BY m.ci_alu"),
        cn, {anno});
}

// Students come from the year's edit log and are looked at through their active enrolments: there
// has to be exactly one, with a guardian link, fees and the log line of a one-by-one re-enrolment.
// A student whose enrolment was removed afterwards has no active row and is not judged. The count
// leaves out the removal lines, so the number looked at can differ from the students compared.
Revision RevisaReinscripciones(int annoProximo, Connection& cn)
{
    return porSql(
        "cada reinscripción una matrícula con vínculo, plan y bitácora",
        QStringLiteral("SELECT COUNT(DISTINCT RUN_ALU) FROM fnza_log_edicion_maaa_matricula WHERE ANNO_MAT = ? "
                       "AND ACCION NOT LIKE 'Matricula Eliminada%'"),
        QStringLiteral(
            "SELECT m.ci_alu, COUNT(*) AS matriculas, "
            "EXISTS (SELECT 1 FROM apo_x_alu x WHERE x.ci_alu = m.ci_alu AND x.agno = m.anno_mat) AS vinculo, "
            "EXISTS (SELECT 1 FROM fnza_detalle_mensualidad d WHERE d.run_alu = m.ci_alu AND d.agno = m.anno_mat) AS plan, "
            "EXISTS (SELECT 1 FROM hist_vitacora_alumno h WHERE h.ci_alu = m.ci_alu AND h.accion_realizada "
            "LIKE CONCAT('El alumno fue matriculado en %, para el período ', m.anno_mat)) AS bitacora "
            "FROM matriculas m WHERE m.anno_mat = ? AND m.activo_alu = 'SI' AND m.ci_alu IN "
            "(SELECT l.RUN_ALU FROM fnza_log_edicion_maaa_matricula l WHERE l.ANNO_MAT = m.anno_mat) "
            "GROUP BY m.ci_alu, m.anno_mat HAVING NOT (matriculas = 1 AND vinculo AND plan AND bitacora) ORDER BY m.ci_alu"),
        cn, {annoProximo});
}

// The rules of RevisaReinscripciones for the students of the mass run. Here the log line is what
// picks the students, so there is no flag for it: a student without the line is not in the set to
// begin with. Two active enrolments in the year break as much as a missing link or plan.
Revision RevisaMatriculaMasiva(int annoProximo, Connection& cn)
{
    return porSql(
        "cada alumno de la matrícula masiva con su matrícula, vínculo y plan",
        QStringLiteral("SELECT COUNT(DISTINCT ci_alu) FROM hist_vitacora_alumno WHERE accion_realizada "
                       "LIKE CONCAT('El alumno fue procesado en %, para el período ', ?)"),
        QStringLiteral(
            "SELECT m.ci_alu, COUNT(*) AS matriculas, "
            "EXISTS (SELECT 1 FROM apo_x_alu x WHERE x.ci_alu = m.ci_alu AND x.agno = m.anno_mat) AS vinculo, "
            "EXISTS (SELECT 1 FROM fnza_detalle_mensualidad d WHERE d.run_alu = m.ci_alu AND d.agno = m.anno_mat) AS plan "
            "FROM matriculas m WHERE m.anno_mat = ? AND m.activo_alu = 'SI' AND m.ci_alu IN "
            "(SELECT h.ci_alu FROM hist_vitacora_alumno h WHERE h.accion_realizada "
            "LIKE CONCAT('El alumno fue procesado en %, para el período ', m.anno_mat)) "
            "GROUP BY m.ci_alu, m.anno_mat HAVING NOT (matriculas = 1 AND vinculo AND plan) ORDER BY m.ci_alu"),
        cn, {annoProximo});
}

Revision RevisaReinscripcionesGuardadas(int annoProximo, Connection& cn)
{
    // A student's audit lines of the year come in the order his saves took his locks: the mass run's
    // ("procesado en") may follow a one-by-one re-enrolment ("matriculado en") only after a removal,
    // and a renunciation only after another reservation state was saved.
    const QString lineas = QStringLiteral(
        "WITH k AS (SELECT ? AS anno), "
        "h AS (SELECT v.id, v.ci_alu, CASE "
        "WHEN v.accion_realizada LIKE CONCAT('El alumno fue matriculado en %, para el período ', k.anno) THEN 'guardada' "
        "WHEN v.accion_realizada LIKE CONCAT('El alumno fue procesado en %, para el período ', k.anno) THEN 'masiva' "
        "WHEN v.accion_realizada IN (CONCAT('El alumno fue DESMATRICULADO para el período ', k.anno), "
        "CONCAT('La matricula del alumno para el periodo ', k.anno, ' fue anulada')) THEN 'retirada' "
        "WHEN v.accion_realizada LIKE CONCAT('%, a renunciado a la reserva de matricula, para el año ', k.anno) "
        "THEN 'renuncia' "
        "WHEN v.accion_realizada LIKE CONCAT('Se ha realizado una reserva para el alumno %, para el año ', k.anno) "
        "OR v.accion_realizada LIKE CONCAT('%, a sido cambiada al estado NO CONFIRMADO, para el año ', k.anno) "
        "THEN 'reserva' END AS tipo "
        "FROM hist_vitacora_alumno v JOIN k HAVING tipo IS NOT NULL) ");
    // Both statements begin with the same WITH, whose first part holds the year as its one `?`.
    // That is how a single value is enough for each statement, although the year enters several
    // patterns. Lines that fit no pattern get a null kind and HAVING drops them, so `h` has just
    // the events.
    return porSql(
        "toda reinscripción guardada sigue como se guardó y la masiva no matricula a quien renunció",
        lineas + QStringLiteral("SELECT COUNT(DISTINCT ci_alu) FROM h WHERE tipo IN ('guardada', 'renuncia')"),
        lineas + QStringLiteral(
            "SELECT g.ci_alu, g.tipo AS guardada, g.id AS linea, MIN(m.id) AS masiva, "
            "(SELECT CONCAT_WS(' ', x.cod_ens, x.num_gra, x.fec_mat, x.ind_beca, x.ind_mbeca, x.ind_cup) "
            "FROM matriculas x JOIN k WHERE x.ci_alu = g.ci_alu AND x.anno_mat = k.anno AND x.activo_alu = 'SI' LIMIT 1) "
            "AS matricula "
            "FROM h g JOIN h m ON m.ci_alu = g.ci_alu AND m.id > g.id AND m.tipo = 'masiva' "
            "WHERE g.tipo IN ('guardada', 'renuncia') AND NOT EXISTS (SELECT 1 FROM h d WHERE d.ci_alu = g.ci_alu "
            "AND d.id > g.id AND d.id < m.id AND ((g.tipo = 'guardada' AND d.tipo IN ('guardada', 'retirada')) "
            "OR (g.tipo = 'renuncia' AND d.tipo IN ('renuncia', 'reserva')))) "
            "GROUP BY g.ci_alu, g.tipo, g.id ORDER BY g.ci_alu, g.id"),
        cn, {annoProximo});
}

// For each logged change of RUT, counts what is still under the old one in seven tables and asks
// that the new one exist among the guardians. The counts are shown one by one, so the message
// names the table left behind. The audit log itself is not searched for leftovers, since its rows
// keep the RUT they were written with.
Revision RevisaCambiosRutApoderado(Connection& cn)
{
    // The audit row reads "RUT anterior <old>, RUT nuevo <new>[, ...]".
    const QString cambios = QStringLiteral(
        "(SELECT SUBSTRING_INDEX(SUBSTRING_INDEX(accion_detalle, 'RUT anterior ', -1), ',', 1) AS viejo, "
        "SUBSTRING_INDEX(SUBSTRING_INDEX(accion_detalle, 'RUT nuevo ', -1), ',', 1) AS nuevo "
        "FROM fnza_historico_log WHERE accion = 'CAMBIO RUT APODERADO')");
    // From "RUT anterior A, RUT nuevo B" come A as `viejo` and B as `nuevo`: the text after each
    // label, cut at the next comma. When no comma follows, SUBSTRING_INDEX returns the rest, so
    // the new RUT is read whether or not more text comes after it.
    return porSql(
        "nada queda bajo un RUT de apoderado cambiado",
        QStringLiteral("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'CAMBIO RUT APODERADO'"),
        QStringLiteral(
            "SELECT c.viejo, c.nuevo, "
            "(SELECT COUNT(*) FROM apoderados a WHERE a.rut_apo = c.viejo) AS ficha, "
            "(SELECT COUNT(*) FROM apo_x_alu x WHERE x.rut_apo = c.viejo) AS vinculos, "
            "(SELECT COUNT(*) FROM fnza_mensualidad f WHERE f.run_apo = c.viejo) AS meses, "
            "(SELECT COUNT(*) FROM fnza_cuponeras u WHERE u.rut_apo = c.viejo) AS cuponeras, "
            "(SELECT COUNT(*) FROM fnza_cheques_recibidos q WHERE q.run_apo = c.viejo) AS cheques, "
            "(SELECT COUNT(*) FROM fnza_boletas b WHERE b.run_apo = c.viejo) AS boletas, "
            "(SELECT COUNT(*) FROM fnza_folios_electronicos e WHERE e.run_apo = c.viejo AND e.tipo_doc = 'B') AS folios, "
            "EXISTS (SELECT 1 FROM apoderados n WHERE n.rut_apo = c.nuevo) AS nueva "
            "FROM %1 c HAVING ficha + vinculos + meses + cuponeras + cheques + boletas + folios > 0 OR NOT nueva "
            "ORDER BY c.viejo")
            .arg(cambios),
        cn);
}

// The linked amounts of a cheque may fall short of its face value but not pass it: a cheque of
// 100000 with links of 60000 and 50000 breaks. A link without an amount adds nothing to the sum;
// RevisaParteDeCadaCheque is where such links get their share.
Revision RevisaChequesVinculados(Connection& cn)
{
    return porSql("ningún cheque vinculado sobre su monto", QStringLiteral("SELECT COUNT(*) FROM fnza_cheques_recibidos"),
                  QStringLiteral("SELECT c.folio_chq, c.monto_chq, SUM(v.monto) AS vinculado FROM fnza_cheques_recibidos c "
                                 "JOIN fnza_chq_mvto v ON v.folio_chq = c.folio_chq "
                                 "GROUP BY c.folio_chq, c.monto_chq HAVING SUM(v.monto) > c.monto_chq"),
                  cn);
}

// Three breaks: a cheque with a sale date and no sale row in the log, two consecutive sale rows of
// a cheque for the same company, and a last sale row that does not agree with the cheque.
// Agreement there covers the sale date, cod_estado 5, the company's code, the holder in both RUN
// columns and the cheque's folio in both folio columns.
Revision RevisaVentasFactoring(Connection& cn)
{
    // A sale's audit row is told by its detail; the company's code opens the entry it names. A
    // cheque sold again to another company has a row for each sale, never two in a row to the same
    // company; its last names the company it has.
    const QString venta = QStringLiteral("h.accion = 'Cambio de Estado' AND h.accion_detalle LIKE 'Se ha cambiado a factoring %'");
    // "Se ha cambiado a factoring " is 27 characters long, so the company's code starts at 28 and
    // ends at " - "; a change in that wording moves the cut. The previous sale is the one with the
    // highest id below the present one. A first sale has none, the subquery gives null, and <=>
    // between a code and null is false, so it passes.
    return porSql("cada cheque vendido a factoring una vez, con su auditoría",
                  QStringLiteral("SELECT COUNT(*) FROM fnza_cheques_recibidos WHERE fecha_factoring IS NOT NULL"),
                  QStringLiteral("SELECT 'vendido sin auditoría' AS falla, c.folio_chq AS folio, 0 AS ventas "
                                 "FROM fnza_cheques_recibidos c WHERE c.fecha_factoring IS NOT NULL AND NOT EXISTS "
                                 "(SELECT 1 FROM fnza_historico_log h WHERE h.folio_inicial = c.folio_chq AND %1) "
                                 "UNION ALL SELECT 'vendido más de una vez', h.folio_inicial, 2 "
                                 "FROM fnza_historico_log h WHERE %1 AND SUBSTRING_INDEX(SUBSTRING(h.accion_detalle, 28), "
                                 "' - ', 1) <=> (SELECT SUBSTRING_INDEX(SUBSTRING(p.accion_detalle, 28), ' - ', 1) "
                                 "FROM fnza_historico_log p WHERE p.folio_inicial = h.folio_inicial AND p.id < h.id "
                                 "AND p.accion = 'Cambio de Estado' AND p.accion_detalle LIKE 'Se ha cambiado a factoring %' "
                                 "ORDER BY p.id DESC LIMIT 1) "
                                 "UNION ALL SELECT 'auditoría sin su venta', h.folio_inicial, 1 FROM fnza_historico_log h "
                                 "LEFT JOIN fnza_cheques_recibidos c ON c.folio_chq = h.folio_inicial WHERE %1 AND "
                                 "NOT EXISTS (SELECT 1 FROM fnza_historico_log h2 WHERE h2.folio_inicial = h.folio_inicial "
                                 "AND h2.id > h.id AND h2.accion = 'Cambio de Estado' "
                                 "AND h2.accion_detalle LIKE 'Se ha cambiado a factoring %') AND "
                                 "(c.folio_chq IS NULL OR c.fecha_factoring IS NULL OR c.cod_estado <> 5 OR "
                                 "h.folio_final <> h.folio_inicial OR h.ci_alu <> c.run_titular OR "
                                 "h.run_apo <> c.run_titular OR h.accion_detalle NOT LIKE "
                                 "CONCAT('Se ha cambiado a factoring ', c.cod_factoring, ' - %')) ORDER BY 2")
                      .arg(venta),
                  cn);
}

// An open place is a row with activo_alu 'SI' and fec_cam '1111-11-11'. A student may have many
// closed rows in a year, one for each course he left, but a single open one. Two open rows break
// even when they name the same course, since rows are counted and not courses.
Revision RevisaFilasAbiertas(Connection& cn)
{
    return porSql("nunca dos cursos abiertos de un alumno en un año",
                  QStringLiteral("SELECT COUNT(DISTINCT ci_alu, agno) FROM alu_x_cur"),
                  QStringLiteral("SELECT ci_alu, agno, COUNT(*) AS abiertas FROM alu_x_cur WHERE activo_alu = 'SI' "
                                 "AND fec_cam = '1111-11-11' GROUP BY ci_alu, agno HAVING COUNT(*) > 1 "
                                 "ORDER BY ci_alu, agno"),
                  cn);
}

namespace {

// Of a row `t` of a table keyed by student, year and course (its letter column `letra`), whether
// that course is the student's current one: the course of his latest class-list row of the year (his
// open place, or the one he was last withdrawn from, even when he had left it once and came back).
QString enCursoActual(const char* t, const char* letra)
{
    // Teaching, grade and letter are compared as one text, such as "110|5|A". The <=> gives 0
    // rather than null when the student has no class-list row that year; with a plain = the
    // callers' NOT would stay null and such rows would vanish from the checks. The letter column
    // is a parameter because grades call it letra_curso and workshops let_cur.
    return QStringLiteral("(SELECT CONCAT_WS('|', a.cod_ens, a.num_gra, a.let_cur) FROM alu_x_cur a WHERE a.ci_alu = %1.ci_alu "
                          "AND a.agno = %1.agno ORDER BY a.id DESC LIMIT 1) <=> CONCAT_WS('|', %1.cod_ens, %1.num_gra, %1.%2)")
        .arg(QLatin1String(t), QLatin1String(letra));
}
// And whether he left that course by a change of course in the year.
QString dejoPorCambio(const char* t, const char* letra)
{
    // A course left by a change has a row in 'NO' with a date other than '1111-11-11'. A row in
    // 'NO' that still has that date does not count, so a closed place without a change date is not
    // taken for a change of course.
    return QStringLiteral("EXISTS (SELECT 1 FROM alu_x_cur d WHERE d.ci_alu = %1.ci_alu AND d.agno = %1.agno "
                          "AND d.cod_ens = %1.cod_ens AND d.num_gra = %1.num_gra AND d.let_cur = %1.%2 "
                          "AND d.activo_alu = 'NO' AND d.fec_cam <> '1111-11-11')")
        .arg(QLatin1String(t), QLatin1String(letra));
}

}  // namespace

// Both conditions are needed. A student who went from A to B and back to A has a closed row for A,
// so by the first test alone his grades in A would be reported; the second sees that A is his
// current course. Grades still under B in that case do break, as he left B and is not in it now.
Revision RevisaNotasMovidas(Connection& cn)
{
    return porSql("las notas siguen al alumno que cambia de curso",
                  QStringLiteral("SELECT COUNT(*) FROM alu_x_cur WHERE cambio = 'SI'"),
                  QStringLiteral("SELECT n.ci_alu, n.agno, n.num_gra, n.letra_curso, COUNT(*) AS notas FROM notas n "
                                 "WHERE %1 AND NOT %2 GROUP BY n.ci_alu, n.agno, n.num_gra, n.letra_curso ORDER BY n.ci_alu")
                      .arg(dejoPorCambio("n", "letra_curso"), enCursoActual("n", "letra_curso")),
                  cn);
}

// The rule of RevisaNotasMovidas applied to the workshops: grades, averages and places have to be
// under the student's current course and not under one he left by a change. A failure names the
// table and the course left, with the number of rows still there.
Revision RevisaTalleresMovidos(Connection& cn)
{
    // Brings the three tables to one shape under the name `t`, because the course tests ask for
    // the same column names. alumnos_talleres calls its grade numgra; in a UNION the first branch
    // gives the name, so outside it reads num_gra like the others.
    const QString filas = QStringLiteral(
        "(SELECT 'notas_talleres' AS tabla, ci_alu, agno, cod_ens, num_gra, let_cur FROM notas_talleres "
        "UNION ALL SELECT 'promedios_talleres', ci_alu, agno, cod_ens, num_gra, let_cur FROM promedios_talleres "
        "UNION ALL SELECT 'alumnos_talleres', ci_alu, agno, cod_ens, numgra, let_cur FROM alumnos_talleres) t");
    return porSql("los talleres siguen al alumno que cambia de curso",
                  QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = t.ci_alu "
                                 "AND c.agno = t.agno AND c.cambio = 'SI')")
                      .arg(filas),
                  QStringLiteral("SELECT t.tabla, t.ci_alu, t.agno, t.num_gra, t.let_cur, COUNT(*) AS filas FROM %1 "
                                 "WHERE %2 AND NOT %3 GROUP BY t.tabla, t.ci_alu, t.agno, t.num_gra, t.let_cur "
                                 "ORDER BY t.ci_alu, t.tabla")
                      .arg(filas, dejoPorCambio("t", "let_cur"), enCursoActual("t", "let_cur")),
                  cn);
}

Revision RevisaRetiradosSinCurso(Connection& cn)
{
    // Withdrawn means an inactive enrolment in the year and no active one. A student withdrawn and
    // enrolled again has both and may well stand in an open class list, so the second half of the
    // test keeps him out. The count takes the class-list rows of such students, open or closed,
    // and the failures are the open ones.
    const QString soloRetirado = QStringLiteral(
        "EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = a.ci_alu AND m.anno_mat = a.agno AND m.activo_alu = 'NO') "
        "AND NOT EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = a.ci_alu AND m.anno_mat = a.agno "
        "AND m.activo_alu = 'SI')");
    return porSql("ningún retirado en una lista de curso abierta",
                  QStringLiteral("SELECT COUNT(*) FROM alu_x_cur a WHERE ") + soloRetirado,
                  QStringLiteral("SELECT a.ci_alu, a.agno, a.cod_ens, a.num_gra, a.let_cur FROM alu_x_cur a "
                                 "WHERE a.activo_alu = 'SI' AND a.fec_cam = '1111-11-11' AND ") +
                      soloRetirado + QStringLiteral(" ORDER BY a.ci_alu, a.agno"),
                  cn);
}

// Sorts the averages of the students who changed course in two groups. Those under the current
// course are recomputed from the grades by comparaPromedios; the rest break if the course is one
// the student left by a change. RevisaPromedios covers the subjects reported in the scope, while
// this one finds its subjects in the database.
Revision RevisaPromediosEnCursoActual(const AlcanceRevision& alcance, Connection& cn)
{
    Revision r;
    r.nombre = QStringLiteral("cada promedio = el de sus notas en el curso actual del alumno");
    // The averages of the students who changed course in their year: none left in a course he left
    // (and is not in again), and those of the course he is in as his grades there give them.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT p.ci_alu, p.agno, p.cod_ens, p.num_gra, p.letra_curso, p.cod_sec, p.cod_asi, p.tipo_eva, "
                       "%1 AS en_curso, %2 AS dejado FROM promedios p WHERE EXISTS (SELECT 1 FROM alu_x_cur c "
                       "WHERE c.ci_alu = p.ci_alu AND c.agno = p.agno AND c.cambio = 'SI') "
                       "ORDER BY p.agno, p.cod_ens, p.num_gra, p.letra_curso, p.cod_sec, p.cod_asi, p.ci_alu")
            .arg(enCursoActual("p", "letra_curso"), dejoPorCambio("p", "letra_curso")));
    std::map<AsignaturaCurso, std::set<QString>> enSuCurso;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        // Filled by position from the query, whose order is not that of the type: the year is
        // column 1 and goes fourth, after teaching, grade and letter. A change in the select list
        // has to be followed here.
        const AsignaturaCurso a{rs.at(i, 2).toString(), rs.at(i, 3).toString(), rs.at(i, 4).toString(),
                                rs.at(i, 1).toString(), rs.at(i, 5).toString(), rs.at(i, 6).toInt(), rs.at(i, 7).toInt()};
        if (rs.at(i, 8).toInt() != 0) {
            enSuCurso[a].insert(rs.at(i, 0).toString());
        } else {
            // Counts the averages outside the current course; comparaPromedios counts the others
            // on its own, so no average is counted twice. One under a course that is neither the
            // current one nor left by a change is counted and gives no failure.
            ++r.revisadas;
            if (rs.at(i, 9).toInt() != 0)
                falla(r, QStringLiteral("%1 alumno %2: promedio en un curso que dejó").arg(nombreAsignatura(a),
                                                                                           rs.at(i, 0).toString()));
        }
    }
    // One load per subject for the students gathered in it. The set limits the comparison to those
    // who moved, so classmates who stayed are neither counted nor reported here.
    for (const auto& [a, alumnos] : enSuCurso)
        comparaPromedios(r, a, alcance.campus, cn, &alumnos);
    return r;
}

// In each of the two registers a student may be active in one course per month. The registers are
// taken apart, each grouped on its own, so a failure names the register it comes from. Three
// columns inside COUNT(DISTINCT ...) count combinations: 5A and 5B in one month are two courses
// and break.
Revision RevisaRegistrosDeUnCurso(Connection& cn)
{
    QStringList cuentas, fallas;
    for (const char* t : {"asistencia", "atrasos"}) {
        cuentas << QStringLiteral("(SELECT COUNT(*) FROM %1 WHERE ACTIVO_ALU = 'SI')").arg(QLatin1String(t));
        fallas << QStringLiteral("SELECT '%1' AS registro, CI_ALU, AGNO, MES_ASIS, COUNT(DISTINCT COD_ENS, NUM_GRA, "
                                 "LET_CUR) AS cursos FROM %1 WHERE ACTIVO_ALU = 'SI' GROUP BY CI_ALU, AGNO, MES_ASIS "
                                 "HAVING cursos > 1")
                      .arg(QLatin1String(t));
    }
    // The number looked at is the sum of the active rows of both tables, written as one
    // expression. The final order applies to the joined result and goes by position, since the
    // branches are put together as text.
    return porSql("ningún alumno activo en los registros de dos cursos de un mes",
                  QStringLiteral("SELECT ") + cuentas.join(QStringLiteral(" + ")),
                  fallas.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 2, 3, 4"), cn);
}

// Reads a month of a student as a text with a character per day and holds it against the calendar
// of his course for two things: marks on days without classes, and the stored totals. With marks
// "·X·" over a calendar "110", day 3 has a mark and no class, so the row breaks even if its totals
// of 3 marked and 2 present agree.
Revision RevisaDiasDeCalendario(Connection& cn)
{
    Revision r;
    r.nombre = QStringLiteral("los días de cada registro = su calendario");
    // The mark for a present day is the same in both registers; the other mark depends on the
    // table, X in asistencia and A in atrasos.
    const QChar presente(0x00B7);
    for (const auto& [tabla, marca] : {std::pair{"asistencia", u'X'}, std::pair{"atrasos", u'A'}}) {
        // The join with the calendar is inner, so a register row whose course and month have no
        // calendar is neither compared nor counted.
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT r.CI_ALU, r.COD_ENS, r.NUM_GRA, r.LET_CUR, r.MES_ASIS, r.AGNO, r.ASIS, r.ASI_R, "
                           "r.ASI_T, c.DIAS FROM %1 r JOIN CAL_X_CUR c ON c.COD_ENS = r.COD_ENS AND c.NUM_GRA = r.NUM_GRA "
                           "AND c.LET_CUR = r.LET_CUR AND c.MES = r.MES_ASIS AND c.agno = r.AGNO "
                           "ORDER BY r.AGNO, r.COD_ENS, r.NUM_GRA, r.LET_CUR, r.MES_ASIS, r.CI_ALU")
                .arg(QLatin1String(tabla)));
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            ++r.revisadas;
            const QString asis = rs.at(i, 6).toString();
            const QString dias = rs.at(i, 9).toString();
            int presentes = 0, marcados = 0;
            QStringList sinClases;
            // Position d is day d + 1 in both texts. The loop ends with the shorter of them, so a
            // day that one text does not reach is not judged.
            for (int d = 0; d < dias.size() && d < asis.size(); ++d) {
                const QChar c = asis.at(d);
                // Any other character is neither a presence nor the register's own mark: it does
                // not enter the totals and may stand on a day without classes.
                if (c != presente && c != QChar(marca))
                    continue;
                // A digit from 1 to 9 in the calendar is a day with classes. The day goes into the
                // list of faults, but its mark still counts in the totals below, so these are
                // compared over the marks as they stand.
                if (dias.at(d) < u'1' || dias.at(d) > u'9')
                    sinClases << QString::number(d + 1);
                ++marcados;
                presentes += c == presente;
            }
            // Stored ASI_R has to equal the days with either mark, and ASI_T those with the
            // present mark. One failure per row carries the three findings, which leaves the
            // reader both the stored and the counted figure.
            if (!sinClases.isEmpty() || rs.at(i, 7).toInt() != marcados || rs.at(i, 8).toInt() != presentes)
                falla(r, QStringLiteral("%1 %2 %3-%4%5 %6 %7: marcas en días sin clases [%8], ASI_R %9 (sus marcas %10), "
                                        "ASI_T %11 (sus presentes %12)")
                             .arg(QLatin1String(tabla), rs.at(i, 0).toString(), rs.at(i, 1).toString(),
                                  rs.at(i, 2).toString(), rs.at(i, 3).toString(), rs.at(i, 4).toString(),
                                  rs.at(i, 5).toString(), sinClases.join(u','), rs.at(i, 7).toString())
                             .arg(marcados)
                             .arg(rs.at(i, 8).toString())
                             .arg(presentes));
        }
    }
    return r;
}

// Two comparisons make sure of a run from 1 to n: as many different places as students, and a last
// place equal to that number. Places 1, 2, 4 for three students fail on the last, and 1, 2, 2 fail
// on the number of places. Rows with a place of 0 are left out, and a student with two rows at one
// place counts once.
Revision RevisaOrdenLibro(Connection& cn)
{
    return porSql("cada curso numerado con sus lugares de 1 a n",
                  QStringLiteral("SELECT COUNT(*) FROM alu_x_cur WHERE ordenlibro > 0"),
                  QStringLiteral("SELECT agno, cod_ens, num_gra, let_cur, COUNT(DISTINCT ci_alu) AS alumnos, "
                                 "COUNT(DISTINCT ordenlibro) AS lugares, MAX(ordenlibro) AS ultimo FROM alu_x_cur "
                                 "WHERE ordenlibro > 0 GROUP BY agno, cod_ens, num_gra, let_cur "
                                 "HAVING alumnos <> lugares OR ultimo <> lugares ORDER BY agno, cod_ens, num_gra, let_cur"),
                  cn);
}

// Within a year and series, a number belongs to one active enrolment. The empty text and '00000'
// are left out and may repeat. Since teaching 996 is read as 010, number 00012 given once in each
// counts as a repeat, while 00012 in 010 and in 110 does not.
Revision RevisaNumerosAlta(Connection& cn)
{
    // Pre-kinder and kinder draw from one series.
    const QString serie = QStringLiteral("IF(cod_ens = '996', '010', cod_ens)");
    return porSql("cada número de matrícula una vez por año y serie",
                  QStringLiteral("SELECT COUNT(*) FROM matriculas WHERE activo_alu = 'SI' AND num_mat NOT IN ('', '00000')"),
                  QStringLiteral("SELECT anno_mat, ") + serie +
                      QStringLiteral(" AS serie, num_mat, COUNT(*) AS veces, GROUP_CONCAT(ci_alu ORDER BY ci_alu) AS alumnos "
                                     "FROM matriculas WHERE activo_alu = 'SI' AND num_mat NOT IN ('', '00000') "
                                     "GROUP BY anno_mat, serie, num_mat HAVING COUNT(*) > 1 ORDER BY anno_mat, serie, num_mat"),
                  cn);
}

Revision RevisaNivelesRegistro(Connection& cn)
{
    // What the three level columns have to hold for each teaching code, added as extra columns
    // next to the stored ones. For 996 they are 010, 4 and PK; for 010 they are 010, 5 and K; for
    // 111 they are 111, 3 and PG; grade 7 of 110 gives 110, 7 and 7.
    const QString esperado = QStringLiteral(
        "CASE cod_ens WHEN '996' THEN '010' ELSE cod_ens END AS ens_debe, "
        "CASE cod_ens WHEN '111' THEN '3' WHEN '996' THEN '4' WHEN '010' THEN '5' ELSE CAST(num_gra AS CHAR) END AS gra_debe, "
        "CASE cod_ens WHEN '111' THEN 'PG' WHEN '996' THEN 'PK' WHEN '010' THEN 'K' ELSE CAST(num_gra AS CHAR) END AS pre_debe");
    // One template for two tables that differ in the name of the year column. Rows with an empty
    // `ens` are left out, and so are the teaching codes outside the list, for which no expected
    // value is given.
    const QString preparadas = QStringLiteral(
        "SELECT ci_alu, %1 AS agno, cod_ens, ens, gra, pre, %2 FROM %3 "
        "WHERE ens <> '' AND cod_ens IN ('010', '110', '310', '996', '111')");
    // The two halves come from the same template and so have the same columns in the same order,
    // which the UNION needs. The number looked at and the failures are both taken from this text.
    const QString todas = preparadas.arg(QStringLiteral("agno"), esperado, QStringLiteral("alu_x_cur")) +
                          QStringLiteral(" UNION ALL ") +
                          preparadas.arg(QStringLiteral("anno_mat"), esperado, QStringLiteral("matriculas"));
    // The comparison uses <=>, so a null in one of the stored columns is reported as different
    // from its expected value. With = it would give null, and the NOT around it would leave the
    // row out.
    return porSql("niveles de registro completos",
                  QStringLiteral("SELECT COUNT(*) FROM (") + todas + QStringLiteral(") x"),
                  QStringLiteral("SELECT * FROM (") + todas +
                      QStringLiteral(") x WHERE NOT (ens <=> ens_debe AND gra <=> gra_debe AND pre <=> pre_debe) "
                                     "ORDER BY ci_alu, agno"),
                  cn);
}

// Two levels of checking per reported course. The record as a whole is rebuilt by RevisaActaCurso,
// which returns its differences; then the certificate of each student in the record is calculated
// and its situation compared with the stored one. Courses and students are added in the same
// count, so one course with 30 students gives 31 looked at.
Revision RevisaActas(const AlcanceRevision& alcance, Connection& cn)
{
    Revision r;
    r.nombre = QStringLiteral("cada acta y certificado = su reconstrucción desde las notas");
    const students::AjustesActa ajustes = students::LeeAjustesActa(cn);
    QHash<QString, QString> situaciones;  // cod_sit -> des_sit
    for (platform::RecordSet rs = cn.query(QStringLiteral("SELECT cod_sit, des_sit FROM situaciones_fin")); !rs.eof();
         rs.moveNext())
        situaciones.insert(rs.field(0).toString(), rs.field(1).toString());
    for (const students::CursoActa& c : alcance.actas) {
        ++r.revisadas;
        for (const QString& diferencia : students::RevisaActaCurso(c, ajustes, cn))
            falla(r, QStringLiteral("%1º %2 %3: %4").arg(c.numGra, c.letra, c.agno, diferencia));
        // Each student's annual certificate, worked out again from the year's live tables, states
        // the situation the record holds, and prints none that waits for its promotion.
        for (platform::RecordSet rs = cn.query(QStringLiteral("SELECT run_alu, SIT_FIN FROM acta_sit_pro WHERE AGNO = ? "
                                                              "AND COD_ENS = ? AND COD_GRA = ? AND LET_CUR = ? "
                                                              "AND SIT_FIN NOT IN ('Y', 'x') ORDER BY run_alu"),
                                               {c.agno, c.codEns, c.numGra, c.letra});
             !rs.eof(); rs.moveNext()) {
            ++r.revisadas;
            const QString run = rs.field(0).toString();
            const auto alumno = students::AlumnoCertificadoDeRun(run, c.agno, cn);
            if (!alumno || alumno->codEns != c.codEns || alumno->numGra != c.numGra || alumno->letCur != c.letra)
                continue;  // no longer in the course: the record's own check says so
            const students::CertificadoAnual cert = students::CalculaCertificado(*alumno, true, c.agno, cn);
            // The record stores a code and the certificate a description, so the code has to go
            // through `situaciones` before the two can be compared.
            const QString sitFin = rs.field(1).toString();
            // A pair that counts as agreement though its words differ: the certificate says "opta"
            // and the record has code P.
            const bool opta = cert.promocion.sitFin == QLatin1String("opta") && sitFin == QLatin1String("P");
            // A certificate whose situation is still to be reviewed is a failure in itself. It is
            // tested first, and the situations are then not compared, so the student gives one
            // failure and not two.
            if (!cert.porRevisar.isEmpty())
                falla(r, QStringLiteral("%1º %2 %3: certificado de %4 con su situación por revisar")
                             .arg(c.numGra, c.letra, c.agno, run));
            else if (!opta && cert.promocion.sitFin != situaciones.value(sitFin))
                falla(r, QStringLiteral("%1º %2 %3: certificado de %4 dice \"%5\", el acta \"%6\"")
                             .arg(c.numGra, c.letra, c.agno, run, cert.promocion.sitFin, sitFin));
        }
    }
    return r;
}

// The search is done by BasesDesfasadasSinMarca; this check turns each result into a failure that
// says whether grades, attendance or both changed. The last text is what remains when grades are
// not among the changes. The number looked at is that of the rows in promocion_grabada and does
// not depend on the search.
Revision RevisaSituacionesContradichas(Connection& cn)
{
    Revision r;
    r.nombre = QStringLiteral("ninguna situación final contradicha por sus notas sin marcar");
    r.revisadas = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM promocion_grabada")).toLongLong();
    for (const data::BaseDesfasada& d : data::BasesDesfasadasSinMarca(cn))
        falla(r, QStringLiteral("%1 %2: situación \"%3\" sin marcar, y cambiaron %4")
                     .arg(d.ciAlu)
                     .arg(d.agno)
                     .arg(d.codSit,
                          d.notas && d.asistencia ? QStringLiteral("sus notas y su asistencia")
                          : d.notas               ? QStringLiteral("sus notas")
                                                  : QStringLiteral("su asistencia")));
    return r;
}

// For each subject in `eliminadas`, no grade may be left and its course has to read 'SI' in
// `valida`. Both findings go into one message, so a subject with 3 grades left and an unvalidated
// course is one failure that shows the two.
Revision RevisaValidaciones(const AlcanceRevision& alcance, Connection& cn)
{
    Revision r;
    r.nombre = QStringLiteral("ninguna nota de una asignatura validada con NO");
    for (const AsignaturaCurso& a : alcance.eliminadas) {
        ++r.revisadas;
        // The values follow the order of the marks in the grades statement, with the year at the
        // end. In AsignaturaCurso the year stands before the section, so the order of the fields
        // is not the one needed here.
        const platform::Params clave{a.codEns, a.numGra, a.letra, a.codSec, a.codAsi, a.anno};
        const qint64 notas = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM notas WHERE cod_ens = ? AND num_gra = ? "
                                                      "AND letra_curso = ? AND cod_sec = ? AND cod_asi = ? AND agno = ?"),
                                       clave)
                                 .toLongLong();
        const QString valida = cn.scalar(QStringLiteral("SELECT valida FROM cursos WHERE cod_ens = ? AND num_gra = ? "
                                                        "AND let_cur = ? AND agno = ? LIMIT 1"),
                                         {a.codEns, a.numGra, a.letra, a.anno})
                                   .toString();
        if (notas > 0 || valida != QLatin1String("SI"))
            falla(r, QStringLiteral("%1º %2 %3 asignatura %4/%5: %6 notas, validado '%7'")
                         .arg(a.numGra, a.letra, a.anno, a.codSec)
                         .arg(a.codAsi)
                         .arg(notas)
                         .arg(valida));
    }
    return r;
}

// The prefix of the reported cell chooses the pair of tables, its header and its items, joined by
// folio_persoc; it goes into the text because a table name cannot be bound. The last code reported
// for the cell has to be the one stored. The stored value is trimmed before comparing, and the
// reported one is taken as it is.
Revision RevisaUltimasHojas(const AlcanceRevision& alcance, Connection& cn)
{
    Revision r;
    r.nombre = QStringLiteral("cada celda de hoja = lo último grabado");
    for (const auto& [celda, codigo] : alcance.ultimasHojas) {
        ++r.revisadas;
        const QVariant guardado =
            cn.scalar(QStringLiteral("SELECT d.valor FROM %1item_deta d JOIN %1cab c ON c.folio_persoc = d.folio_persoc "
                                     "WHERE c.cod_ens = ? AND c.num_gra = ? AND c.let_cur = ? AND c.agno = ? "
                                     "AND c.periodo = ? AND c.ci_alu = ? AND d.t_item = ? AND d.n_item = ? LIMIT 1")
                          .arg(celda.prefijo),
                      {celda.codEns, celda.numGra, celda.letra, celda.anno, celda.periodo, celda.ciAlu, celda.tItem,
                       celda.nItem});
        // Validity is tested before the text. An invalid QVariant converts to an empty string, so
        // without this test a missing row would pass for a cell saved as blank.
        if (!guardado.isValid() || guardado.toString().trimmed() != codigo)
            falla(r, QStringLiteral("%1 %2º %3 %4 p%5 %6 %7%8: grabado '%9', guardado '%10'")
                         .arg(celda.prefijo, celda.codEns)
                         .arg(celda.numGra)
                         .arg(celda.letra)
                         .arg(celda.anno)
                         .arg(celda.periodo)
                         .arg(celda.ciAlu, celda.tItem)
                         .arg(celda.nItem)
                         .arg(codigo, guardado.toString()));
    }
    return r;
}

// The three codes of a final situation are compared together, so a right situation with another
// observation or criterion is a failure. When a student has several active enrolments in the year,
// the one with the lowest num_mat is read.
Revision RevisaUltimasPromociones(const AlcanceRevision& alcance, Connection& cn)
{
    Revision r;
    r.nombre = QStringLiteral("cada situación final = la última promoción grabada");
    for (const auto& [clave, final] : alcance.ultimasPromociones) {
        ++r.revisadas;
        const platform::RecordSet rs =
            cn.query(QStringLiteral("SELECT cod_sit, cod_obs_fin, cod_crit FROM matriculas WHERE ci_alu = ? "
                                    "AND anno_mat = ? AND activo_alu = 'SI' ORDER BY num_mat LIMIT 1"),
                     {clave.first, clave.second});
        // With no enrolment there is nothing to read and the value is left at its default. The
        // comparison asks for the empty result first, so a default equal to the reported final
        // does not hide the missing enrolment.
        const students::FinalGuardado guardado =
            rs.isEmpty() ? students::FinalGuardado{}
                         : students::FinalGuardado{rs.at(0, 0).toString(), rs.at(0, 1).toString(), rs.at(0, 2).toString()};
        if (rs.isEmpty() || !(guardado == final))
            falla(r, QStringLiteral("%1 %2: grabado '%3/%4/%5', guardado '%6/%7/%8'")
                         .arg(clave.first)
                         .arg(clave.second)
                         .arg(final.codSit, final.codObsFin, final.codCrit, rs.isEmpty() ? QStringLiteral("sin matrícula") : guardado.codSit,
                              guardado.codObsFin, guardado.codCrit));
    }
    return r;
}

// Works in two directions. An enrolment with `reserva` 1 or 2 has to find 'S' or 'R' in its
// history, and a missing history counts as 'N', so it breaks. A history has to find an enrolment
// of its student and year in that state. With enrolments in 0 and 1 and a history of 'S', the
// second one satisfies both and the first is not asked, so the student passes.
Revision RevisaReservas(Connection& cn)
{
    // The state is kept on the enrolment the reservation window listed; a student with two
    // enrolments of the year (withdrawn and enrolled again) has it on one of them. Each enrolment's
    // state is its history's, and each history is held by an enrolment of its student and year.
    const QString estado = QStringLiteral("CASE %1 WHEN 1 THEN 'S' WHEN 2 THEN 'R' ELSE 'N' END");
    return porSql("cada reserva con su historia", QStringLiteral("SELECT COUNT(*) FROM hist_reservas"),
                  QStringLiteral("SELECT m.ci_alu, m.anno_mat, m.reserva, h.estado FROM matriculas m LEFT JOIN hist_reservas h "
                                 "ON h.run_alu = m.ci_alu AND h.agno = m.anno_mat WHERE m.reserva IN (1, 2) AND "
                                 "COALESCE(h.estado, 'N') <> %1 UNION ALL SELECT h.run_alu, h.agno, NULL, h.estado FROM "
                                 "hist_reservas h WHERE NOT EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = h.run_alu "
                                 "AND m.anno_mat = h.agno AND %2 = h.estado) ORDER BY 1, 2")
                      .arg(estado.arg(QStringLiteral("m.reserva")), estado.arg(QStringLiteral("m.reserva"))),
                  cn);
}

// Decodes the stored grade texts of each reported workshop, works the averages out again and
// compares them with promedios_talleres. The averages are what is counted as looked at; a grade
// text of the wrong length is reported without adding to that number.
Revision RevisaPromediosTalleres(const AlcanceRevision& alcance, Connection& cn)
{
    Revision r;
    r.nombre = QStringLiteral("cada promedio de taller = el de sus notas guardadas");
    // Number of grade slots in a period's text, taken from the evaluation with the lowest code. A
    // slot takes two characters, so with 10 slots the text has to be 20 long. The same number goes
    // to the decoder, which has to cut the text the way it was written.
    const int n = cn.scalar(QStringLiteral("SELECT notas_eva FROM evaluaciones ORDER BY cod_eva LIMIT 1")).toInt();
    for (const TallerRevisado& t : alcance.talleres) {
        const platform::Params clave{t.codEns, t.numGra, t.letra, t.codTall, t.tipoTall, t.agno};
        // Grade texts by student and period, the period counted from 1. They are all read before
        // the averages, so each average finds its two texts without another query.
        std::map<std::pair<QString, int>, QString> notas;
        const platform::RecordSet rn = cn.query(
                QStringLiteral("SELECT ci_alu, num_per, nota FROM notas_talleres WHERE cod_ens = ? AND num_gra = ? "
                               "AND let_cur = ? AND cod_tall = ? AND tipo_tall = ? AND agno = ?"),
                clave);
        for (qsizetype i = 0; i < rn.recordCount(); ++i) {
            notas[{rn.at(i, 0).toString(), rn.at(i, 1).toInt()}] = rn.at(i, 2).toString();
            // A text of another length is a failure of its own. It has entered the map already, so
            // the student's averages are still worked out from it and compared below.
            if (rn.at(i, 2).toString().size() != 2 * n)
                falla(r, QStringLiteral("taller %1 alumno %2 período %3: nota \"%4\" sin sus %5 ranuras")
                                 .arg(t.codTall)
                                 .arg(rn.at(i, 0).toString())
                                 .arg(rn.at(i, 1).toInt())
                                 .arg(rn.at(i, 2).toString())
                                 .arg(n));
        }
        const platform::RecordSet rp = cn.query(
                QStringLiteral("SELECT ci_alu, p1, p2, nf FROM promedios_talleres WHERE cod_ens = ? AND num_gra = ? "
                               "AND let_cur = ? AND cod_tall = ? AND tipo_tall = ? AND agno = ?"),
                clave);
        for (qsizetype i = 0; i < rp.recordCount(); ++i) {
            ++r.revisadas;
            const QString ci = rp.at(i, 0).toString();
            int periodo[2];
            for (int per = 0; per < 2; ++per) {
                // A student without a text for the period is decoded from an empty one. An average
                // that cannot be worked out counts as 0, which is then what the stored column has
                // to read as.
                const auto it = notas.find({ci, per + 1});
                periodo[per] = academic::PromedioPeriodoTaller(
                                       academic::DecodificaNotaTaller(it == notas.end() ? QString() : it->second, n))
                                       .value_or(0);
            }
            // The final grade comes from the two period averages just worked out and not from the
            // stored ones. An error in a stored period therefore does not carry over into the
            // figure expected for the final.
            const int nf = academic::PromedioGeneralTrasEditar(periodo[0], periodo[1]).value_or(0);
            if (rp.at(i, 1).toInt() != periodo[0] || rp.at(i, 2).toInt() != periodo[1] || rp.at(i, 3).toInt() != nf)
                falla(r, QStringLiteral("taller %1 alumno %2: p1 %3 p2 %4 nf %5 (de sus notas %6 %7 %8)")
                                 .arg(t.codTall)
                                 .arg(ci)
                                 .arg(rp.at(i, 1).toInt())
                                 .arg(rp.at(i, 2).toInt())
                                 .arg(rp.at(i, 3).toInt())
                                 .arg(periodo[0])
                                 .arg(periodo[1])
                                 .arg(nf));
        }
    }
    return r;
}

// Each state admits one shape of log. Outside 'EL', 'NU' and 'DE' the last of ELI and RES may not
// be ELI, with no ANU or GEN. 'EL' has to end in ELI, with no ANU and one GEN at most. 'DE' may
// not end in RES and has neither. 'NU' has one ANU and no GEN. A live coupon with ELI, RES passes;
// with ELI, RES, ELI it breaks. The second branch allows one live coupon per number in a book.
Revision RevisaCuponesTratados(Connection& cn)
{
    // A coupon marked for removal at the bank ('DE': a replaced one, one whose month was paid
    // elsewhere) no longer collects its month; the removal's log row is there when a month that
    // stopped being owed took it out, and one more when the coupon window removed or annulled it
    // afterwards. Removals ("ELI") and returns to collection ("RES": its month owed again, a reprint,
    // a cancelled removal) are read in the log's order: the coupon's last one says whether it is in
    // collection, however many came before.
    return porSql("cada cupón tratado con su bitácora, uno vigente por número",
                  QStringLiteral("SELECT COUNT(*) FROM fnza_deta_cupones"),
                  QStringLiteral("SELECT cupon, estado, bitacora FROM (SELECT d.folio_cupon AS cupon, d.estado AS estado, "
                                 "GROUP_CONCAT(l.cod_operacion ORDER BY l.id) AS bitacora, COALESCE(SUBSTRING_INDEX("
                                 "GROUP_CONCAT(IF(l.cod_operacion IN ('ELI', 'RES'), l.cod_operacion, NULL) ORDER BY l.id), "
                                 "',', -1), '') AS ultima, COALESCE(SUM(l.cod_operacion = 'ANU'), 0) AS anuladas, "
                                 "COALESCE(SUM(l.cod_operacion = 'GEN'), 0) AS generadas "
                                 "FROM fnza_deta_cupones d LEFT JOIN fnza_log_cuponeras l "
                                 "ON l.folio_cupon = d.folio_cupon AND l.cod_operacion IN ('ELI', 'ANU', 'GEN', 'RES') "
                                 "GROUP BY d.folio_cupon, d.estado) t WHERE NOT ((estado NOT IN ('EL', 'NU', 'DE') AND "
                                 "ultima <> 'ELI' AND anuladas + generadas = 0) OR (estado = 'EL' AND ultima = 'ELI' AND "
                                 "anuladas = 0 AND generadas <= 1) OR (estado = 'DE' AND ultima <> 'RES' AND "
                                 "anuladas + generadas = 0) OR (estado = 'NU' AND anuladas = 1 AND generadas = 0)) "
                                 "UNION ALL SELECT folio_cuponera, numero, CONCAT(COUNT(*), ' vigentes') "
                                 "FROM fnza_deta_cupones WHERE estado NOT IN ('EL', 'NU', 'DE') GROUP BY folio_cuponera, "
                                 "numero HAVING COUNT(*) > 1 ORDER BY 1"),
                  cn);
}

// A coupon in collection needs a month row whose credit is below its amount. The exception, with a
// closing year of 2024: month 4 of 2024 at 30000 of 30000 keeps its coupon while one of its fees
// still owes, and breaks once none does. Month 2 has no such exception. With the year at 0, the
// 9999 bound in its place leaves the exception without effect.
Revision RevisaCuponesSinDeuda(Connection& cn, int annoCierreMeses)
{
    // In collection: with the bank, or waiting for the order run to send it, or the collection
    // agency's. A guardian's month row with nothing left to pay has none; from `annoCierreMeses`
    // on, a month from March on that the QRA001 openings closed at its credit still has its
    // details' debt, and keeps its coupon.
    const QString enCobranza = QStringLiteral("('GE', 'PE', 'GC', 'RE', 'ME', 'MC', 'EC')");
    return porSql("ningún cupón en cobranza de un mes sin deuda",
                  QStringLiteral("SELECT COUNT(*) FROM fnza_deta_cupones WHERE estado IN %1").arg(enCobranza),
                  QStringLiteral("SELECT c.rut_apo AS rut, c.agno AS agno, c.colegio AS colegio, k.mes AS mes, "
                                 "k.folio_cupon AS cupon, k.estado AS estado, CONCAT(m.abono_mens, '/', m.monto_mens) "
                                 "AS abono_monto FROM fnza_cuponeras c JOIN fnza_deta_cupones k ON k.folio_cuponera = "
                                 "c.folio_cuponera JOIN fnza_mensualidad m ON m.run_apo = c.rut_apo AND m.agno = c.agno "
                                 "AND m.mes = k.mes AND m.colegio6 = LEFT(c.colegio, 6) WHERE k.estado IN %1 AND "
                                 "m.abono_mens >= m.monto_mens AND NOT (m.agno >= ? AND m.mes > 2 AND EXISTS (SELECT 1 "
                                 "FROM fnza_detalle_mensualidad d WHERE d.folio_mens = m.folio_mens AND "
                                 "d.monto_tot_cuota > d.monto_abono)) ORDER BY 1, 2, 3, 4, 5")
                      .arg(enCobranza),
                  cn, {annoCierreMeses != 0 ? annoCierreMeses : 9999});
}

// Coupons are grouped by guardian, year, campus, bank and month, across the books they belong to,
// and a group breaks when it has a paid coupon and a live one. "100:PA,101:GE" is such a group.
// The payment lines of the log are reduced to one per coupon before joining, so a coupon logged as
// paid twice does not appear twice in the group.
Revision RevisaMesesPagadosSinCuponVivo(Connection& cn)
{
    // A month is paid when one of its coupons is paid, or was logged paid and then removed or annulled;
    // a live coupon is one the bank may still collect.
    return porSql("ningún mes pagado con un cupón vivo",
                  QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM fnza_deta_cupones d JOIN fnza_cuponeras c "
                                 "ON c.folio_cuponera = d.folio_cuponera GROUP BY c.rut_apo, c.agno, c.colegio, c.banco, "
                                 "d.mes) m"),
                  QStringLiteral("SELECT c.rut_apo AS rut, c.agno AS agno, c.colegio AS colegio, d.mes AS mes, "
                                 "GROUP_CONCAT(CONCAT(d.folio_cupon, ':', d.estado, IF(p.folio_cupon IS NULL, '', ' PAG')) "
                                 "ORDER BY d.folio_cupon) AS cupones FROM fnza_deta_cupones d JOIN fnza_cuponeras c "
                                 "ON c.folio_cuponera = d.folio_cuponera LEFT JOIN (SELECT DISTINCT folio_cupon "
                                 "FROM fnza_log_cuponeras WHERE cod_operacion = 'PAG') p ON p.folio_cupon = d.folio_cupon "
                                 "GROUP BY c.rut_apo, c.agno, c.colegio, c.banco, d.mes "
                                 "HAVING SUM(d.estado = 'PA' OR (p.folio_cupon IS NOT NULL AND d.estado IN ('EL', 'NU'))) > 0 "
                                 "AND SUM(d.estado NOT IN ('EL', 'NU', 'DE', 'PA', 'PD')) > 0 ORDER BY 1, 2, 3, 4"),
                  cn);
}

// A book has to have exactly one coupon, with an amount above 0, and a book in 'GE' needs its
// coupon in 'GE'. Thanks to the LEFT JOIN, a book without a coupon shows up with a count of 0. MIN
// and GROUP_CONCAT are there because of the grouping: with the one coupon the rule demands, they
// give that coupon's own amount and state.
Revision RevisaCuponeras00(Connection& cn)
{
    return porSql("cada cuponera 00 con su único cupón",
                  QStringLiteral("SELECT COUNT(*) FROM fnza_cuponeras_postulantes"),
                  QStringLiteral("SELECT b.folio_cuponera AS cuponera, b.rut_apo AS rut, b.esta_fin AS estado, "
                                 "COUNT(d.folio_cupon) AS cupones, MIN(d.valor) AS valor, "
                                 "GROUP_CONCAT(d.estado) AS estados FROM fnza_cuponeras_postulantes b "
                                 "LEFT JOIN fnza_deta_cupones_postulantes d ON d.folio_cuponera = b.folio_cuponera "
                                 "GROUP BY b.folio_cuponera, b.rut_apo, b.esta_fin HAVING cupones <> 1 OR valor <= 0 "
                                 "OR (b.esta_fin = 'GE' AND estados <> 'GE') ORDER BY 1"),
                  cn);
}

// After a correction, nothing may remain under the old RUN in the tables that hold one, the log
// has to have one line under each RUN, and the new RUN has to be an applicant's. The pairs are
// taken as reported, step by step, which is why ConRunsFinales leaves this list as it was.
Revision RevisaRunsCorregidos(const AlcanceRevision& alcance, Connection& cn)
{
    Revision r;
    r.nombre = QStringLiteral("RUN corregido en cada tabla, con sus dos filas de bitácora");
    const std::vector<academic::TablaRun> tablas = academic::TablasPresentes(cn).presentes;
    // The RUNs that were corrected away. In a chain from A to B and then to C, B is in this set
    // although it was the new RUN of the first step.
    std::set<QString> viejos;
    for (const auto& [viejo, nuevo] : alcance.runsCorregidos)
        viejos.insert(viejo);
    // The text is compared in full, not by its beginning, so the two lines expected below have to
    // be worded exactly as the correction writes them.
    const auto bitacoras = [&](const QString& run, const QString& accion) {
        return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM hist_vitacora_alumno WHERE ci_alu = ? AND accion_realizada = ?"),
                         {run, accion})
            .toLongLong();
    };
    for (const auto& [viejo, nuevo] : alcance.runsCorregidos) {
        ++r.revisadas;
        for (const academic::TablaRun& t : tablas) {
            // Table and column come from the program's own list and go into the text between back
            // quotes; the RUN is bound. A table with rows left gives a failure of its own, so the
            // message says where to look.
            const qint64 quedan =
                cn.scalar(QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE `%2` = ?").arg(t.tabla, t.campo), {viejo})
                    .toLongLong();
            if (quedan > 0)
                falla(r, QStringLiteral("%1.%2 aún tiene %3 filas del rut %4").arg(t.tabla, t.campo).arg(quedan).arg(viejo));
        }
        // The line under the old RUN is meant to stay there. This test and the one above therefore
        // agree only while hist_vitacora_alumno is not among the tables that TablasPresentes
        // returns.
        const qint64 delViejo =
            bitacoras(viejo, QStringLiteral("El alumno a cambiado rut de ") + viejo + QStringLiteral(" a ") + nuevo);
        const qint64 delNuevo = bitacoras(nuevo, QStringLiteral("El alumno tenía anteriormente el rut ") + viejo);
        if (delViejo != 1 || delNuevo != 1)
            falla(r, QStringLiteral("%1 -> %2: bitácora %3 y %4 filas").arg(viejo, nuevo).arg(delViejo).arg(delNuevo));
        // Asked just of the last RUN of a chain. With A to B and B to C, the applicant is under C;
        // asking for B as well would report a chain that was carried out correctly.
        if (!viejos.count(nuevo) &&
            cn.scalar(QStringLiteral("SELECT COUNT(*) FROM postulantes WHERE ci_alu = ?"), {nuevo}).toLongLong() != 1)
            falla(r, QStringLiteral("%1 -> %2: el alumno no quedó con el rut nuevo").arg(viejo, nuevo));
    }
    return r;
}

// A RUN counts as a student's when it is in `postulantes` or in a class list of whatever year.
// Rows under any other RUN are reported by table and RUN, with their number. RevisaRunsCorregidos
// looks for leftovers of the corrections it was told about; this one also finds a stray RUN that
// nobody reported.
Revision RevisaNotasSinAlumno(Connection& cn)
{
    // The tables of grades and of workshop grades and places, each by its student's RUN.
    const QString filas = QStringLiteral(
        "SELECT 'notas' AS tabla, ci_alu FROM notas UNION ALL SELECT 'promedios', ci_alu FROM promedios "
        "UNION ALL SELECT 'notas_talleres', ci_alu FROM notas_talleres "
        "UNION ALL SELECT 'promedios_talleres', ci_alu FROM promedios_talleres "
        "UNION ALL SELECT 'alumnos_talleres', ci_alu FROM alumnos_talleres");
    return porSql("ninguna nota bajo un RUN que no es de un alumno",
                  QStringLiteral("SELECT COUNT(*) FROM (") + filas + QStringLiteral(") g"),
                  QStringLiteral("SELECT g.tabla, g.ci_alu, COUNT(*) AS filas FROM (") + filas +
                      QStringLiteral(") g WHERE NOT EXISTS (SELECT 1 FROM postulantes p WHERE p.ci_alu = g.ci_alu) "
                                     "AND NOT EXISTS (SELECT 1 FROM alu_x_cur a WHERE a.ci_alu = g.ci_alu) "
                                     "GROUP BY g.tabla, g.ci_alu ORDER BY 1, 2"),
                  cn);
}

// Gives a copy of the scope in which grades, sheet cells, promotions and exemptions are keyed by
// the RUN the student has at the end. The checks that look a student up by his RUN would otherwise
// search under one that no longer has rows. The list of corrections stays as it was reported.
AlcanceRevision ConRunsFinales(const AlcanceRevision& alcance)
{
    std::map<QString, QString> siguiente;
    for (const auto& [viejo, nuevo] : alcance.runsCorregidos)
        siguiente[viejo] = nuevo;
    // The RUN a student has at the end, and how many corrections led there.
    const auto final = [&](const QString& run) {
        // Follows the corrections one step at a time: with A to B and B to C, starting from A
        // gives C and 2 steps, and starting from C gives C and 0.
        QString r = run;
        int pasos = 0;
        // The limit on the steps ends a circle of corrections. With A to B and B to A the map has
        // two entries, and the walk stops after three steps instead of going round without end.
        for (auto it = siguiente.find(r); it != siguiente.end() && pasos <= static_cast<int>(siguiente.size());
             it = siguiente.find(r), ++pasos)
            r = it->second;
        return std::pair<QString, int>{r, pasos};
    };
    AlcanceRevision a = alcance;
    // Of two cells that end under one RUN, the one saved under the later RUN is the later save: a
    // save under a RUN commits before that RUN's correction, or it is refused.
    const auto mueve = [&](const auto& origen, auto& destino, const auto& run, const auto& conRun) {
        // The copy starts out with the keys as reported, so it is emptied first; otherwise the
        // ones under old RUNs would stay beside the moved ones. Reading goes over the untouched
        // original, not over the map being filled.
        destino.clear();
        std::map<std::decay_t<decltype(origen.begin()->first)>, int> pasosDe;
        for (const auto& [clave, valor] : origen) {
            const auto [nuevo, pasos] = final(run(clave));
            const auto movida = conRun(clave, nuevo);
            const auto it = pasosDe.find(movida);
            // Fewer steps left means a later RUN. With A to B to C, a cell saved under A is 2
            // steps away and one saved under B is 1, so B's value stays whichever of them the map
            // brings first.
            if (it == pasosDe.end() || pasos < it->second) {
                destino[movida] = valor;
                pasosDe[movida] = pasos;
            }
        }
    };
    mueve(alcance.ultimasNotas, a.ultimasNotas, [](const CeldaNota& c) { return c.ciAlu; },
          [](CeldaNota c, const QString& run) { c.ciAlu = run; return c; });
    mueve(alcance.ultimasHojas, a.ultimasHojas, [](const CeldaHoja& c) { return c.ciAlu; },
          [](CeldaHoja c, const QString& run) { c.ciAlu = run; return c; });
    mueve(alcance.ultimasPromociones, a.ultimasPromociones, [](const auto& c) { return c.first; },
          [](auto c, const QString& run) { c.first = run; return c; });
    // Exemptions are joined and not chosen between: their value is the set of reasons saved, and
    // RevisaExenciones accepts one of them. When two keys end under one RUN, the reasons of both
    // are kept.
    a.exenciones.clear();
    for (const auto& [clave, razones] : alcance.exenciones) {
        auto movida = clave;
        std::get<0>(movida) = final(std::get<0>(clave)).first;
        a.exenciones[movida].insert(razones.begin(), razones.end());
    }
    return a;
}

// There has to be exactly one row per student, year and subject, with a reason that was reported
// for it. Where several reasons were saved, the stored one may be whichever of them; the check
// does not ask which came last.
Revision RevisaExenciones(const AlcanceRevision& alcance, Connection& cn)
{
    Revision r;
    r.nombre = QStringLiteral("cada exención guardada, una vez y con un motivo guardado");
    for (const auto& [clave, razones] : alcance.exenciones) {
        ++r.revisadas;
        const auto& [run, agno, codAsi] = clave;
        const platform::RecordSet rs =
            cn.query(QStringLiteral("SELECT razon_exim FROM acta_alumexi WHERE run_alu = ? AND agno = ? AND cod_asi = ?"),
                     {run, agno, codAsi});
        // The number of rows is settled before the reason is read, since reading the first row
        // needs one. No rows and two rows fail alike, and the message gives the number.
        if (rs.recordCount() != 1)
            falla(r, QStringLiteral("%1 %2 %3: %4 filas").arg(run).arg(agno).arg(codAsi).arg(rs.recordCount()));
        else if (!razones.count(rs.at(0, 0).toString()))
            falla(r, QStringLiteral("%1 %2 %3: motivo \"%4\" que nadie guardó").arg(run).arg(agno).arg(codAsi).arg(
                         rs.at(0, 0).toString()));
    }
    return r;
}

// Contracts are taken from the header table and from the clause table, so one that has only half
// of itself is still looked at; UNION keeps each guardian and year once. Clauses are compared with
// the template of the year by number, not by text: a template of 40 lines and a contract of 39
// break. The header is demanded only for a year that has a header template, the guardian's data in
// every case.
Revision RevisaContratosCompletos(Connection& cn)
{
    return porSql(
        "cada contrato con su plantilla entera y sus datos",
        QStringLiteral("SELECT COUNT(*) FROM (SELECT CI_APO, AGNO FROM tmp_contratocab UNION SELECT CI_APO, AGNO "
                       "FROM tmp_contrato) k"),
        QStringLiteral("SELECT k.CI_APO, k.AGNO, COALESCE(t.clausulas, 0) AS clausulas, COALESCE(l.lineas, 0) AS plantilla, "
                       "IF(h.CI_APO IS NULL, 'NO', 'SI') AS cabecera, IF(d.ci_apo IS NULL, 'NO', 'SI') AS datos "
                       "FROM (SELECT CI_APO, AGNO FROM tmp_contratocab UNION SELECT CI_APO, AGNO FROM tmp_contrato) k "
                       "LEFT JOIN tmp_contratocab h ON h.CI_APO = k.CI_APO AND h.AGNO = k.AGNO "
                       "LEFT JOIN (SELECT CI_APO, AGNO, COUNT(*) AS clausulas FROM tmp_contrato GROUP BY CI_APO, AGNO) t "
                       "ON t.CI_APO = k.CI_APO AND t.AGNO = k.AGNO "
                       "LEFT JOIN (SELECT agno, COUNT(*) AS lineas FROM cont_formato_linea GROUP BY agno) l "
                       "ON l.agno = k.AGNO "
                       "LEFT JOIN cont_datos d ON d.ci_apo = k.CI_APO "
                       "WHERE COALESCE(t.clausulas, 0) <> COALESCE(l.lineas, 0) OR d.ci_apo IS NULL "
                       "OR (h.CI_APO IS NULL AND EXISTS (SELECT 1 FROM cont_formato_cab f WHERE f.agno = k.AGNO)) "
                       "ORDER BY 1, 2"),
        cn);
}

// The first folio has to be 1 and the last equal to the number of contracts, which shows a gap:
// folios 1, 2, 4 have a last of 4 and a count of 3. Each year is numbered from 1 again. A year
// without contracts forms no group and so gives nothing to compare.
Revision RevisaFoliosContrato(Connection& cn)
{
    return porSql("folios de contrato seguidos desde 1 en cada año", QStringLiteral("SELECT COUNT(*) FROM fnza_contrato"),
                  QStringLiteral("SELECT agno, MIN(folio) AS primero, MAX(folio) AS ultimo, COUNT(*) AS folios "
                                 "FROM fnza_contrato GROUP BY agno HAVING MIN(folio) <> 1 OR MAX(folio) <> COUNT(*) "
                                 "ORDER BY agno"),
                  cn);
}

namespace {

// The bills of exchange the checks look at: printed on a form (a physical folio) for a due date.
const char kLetrasImpresas[] = "folio_fisico > 0 AND fecha_letra IS NOT NULL";
// The audit rows that give a physical folio a bill, as its folio: a store names the folio, a folio
// change names the old one and the new one.
const char kFoliosAuditados[] =
    "SELECT folio_inicial AS folio, 1 AS letras FROM fnza_historico_log WHERE accion = 'Generación de letra' "
    "AND accion_detalle LIKE 'Se ha generado la letra con folio %' "
    "UNION ALL SELECT folio_final, 1 FROM fnza_historico_log WHERE accion = 'Generación de letra' "
    "AND accion_detalle LIKE 'Se ha cambiado el folio físico de la letra %' "
    "UNION ALL SELECT folio_inicial, -1 FROM fnza_historico_log WHERE accion = 'Generación de letra' "
    "AND accion_detalle LIKE 'Se ha cambiado el folio físico de la letra %'";
// The annulments' audit rows, by the physical folio they name: the bills list's (its folios) and the
// annulment window's (folios 0, the folio in its words).
const char kAnulacionesAuditadas[] =
    "SELECT folio_inicial AS folio FROM fnza_historico_log WHERE accion = 'Generación de letra' "
    "AND accion_detalle LIKE 'Se ha anulado la letra con folio %' "
    "UNION ALL SELECT CAST(SUBSTRING_INDEX(SUBSTRING(accion_detalle, 27), ' ', 1) AS SIGNED) "
    "FROM fnza_historico_log WHERE accion = 'Anular Boleta' AND accion_detalle LIKE 'La letra con folio físico % a sido anulada'";

// The printed bills a check reviews, in the state `estado` gives.
QString cuentaLetras(const char* estado)
{
    // `estado` brings its own operator, as in "= 'A'" or "<> 'A'", and goes right after the column
    // name. The condition for printed bills is added here, so the callers' counts match the bills
    // their failing statements look at.
    return QStringLiteral("SELECT COUNT(*) FROM fnza_letra_cab WHERE estado_letra %1 AND %2")
        .arg(QLatin1String(estado), QLatin1String(kLetrasImpresas));
}

}  // namespace

// Among the printed bills that are not in 'A', a guardian has one per year and due date. Campuses
// and acceptors are listed to help trace a repeat and take no part in the grouping, so two bills
// from two campuses for the same date break. The number looked at includes the annulled ones.
Revision RevisaLetrasVigentes(Connection& cn)
{
    // Whatever campus stored them and whoever accepted them: a guardian's bills of a year are drawn
    // from his one fee plan.
    return porSql("una letra vigente por apoderado, año y vencimiento",
                  QStringLiteral("SELECT COUNT(*) FROM fnza_letra_cab WHERE %1").arg(QLatin1String(kLetrasImpresas)),
                  QStringLiteral("SELECT run_apo, agno, fecha_letra, COUNT(*) AS vigentes, "
                                 "GROUP_CONCAT(DISTINCT colegio ORDER BY colegio) AS colegios, "
                                 "GROUP_CONCAT(DISTINCT rut_aceptante ORDER BY rut_aceptante) AS aceptantes "
                                 "FROM fnza_letra_cab WHERE estado_letra <> 'A' AND %1 GROUP BY run_apo, agno, fecha_letra "
                                 "HAVING COUNT(*) > 1 ORDER BY run_apo, agno, fecha_letra")
                      .arg(QLatin1String(kLetrasImpresas)),
                  cn);
}

// A bill stored as 500 and changed to 510 leaves +1 and -1 on 500 and +1 on 510, so 500 balances
// at 0 and 510 needs one bill. Annulled bills still hold their folio and count as stored. The
// audit text is read as UTF-8 because its actions have accented letters; read as Latin-1, they
// would not match the log.
Revision RevisaLetrasAuditadas(Connection& cn)
{
    // Per physical folio, the bills its audit rows gave it less those a folio change took away are
    // the bills that hold it: a bill without its row, or a row without its bill, breaks the balance.
    return porSql("cada letra guardada con su auditoría y cada auditoría con su letra",
                  QStringLiteral("SELECT COUNT(*) FROM fnza_letra_cab WHERE %1").arg(QLatin1String(kLetrasImpresas)),
                  QStringLiteral("SELECT folio, SUM(letras) AS auditadas, SUM(guardadas) AS guardadas FROM ("
                                 "SELECT folio, letras, 0 AS guardadas FROM (%1) a UNION ALL "
                                 "SELECT folio_fisico, 0, 1 FROM fnza_letra_cab WHERE %2) x "
                                 "GROUP BY folio HAVING SUM(letras) <> SUM(guardadas) ORDER BY folio")
                      .arg(QString::fromUtf8(kFoliosAuditados), QLatin1String(kLetrasImpresas)),
                  cn);
}

// In the annulment window's wording, "La letra con folio físico " takes 26 characters, so the
// folio starts at 27 and ends at the next space. Rows and bills are compared by number per folio:
// two annulled bills of one folio admit two rows, and a third is reported as one too many. The
// second text given to arg carries an `f.` in its middle because the statement puts one just
// before it.
Revision RevisaLetrasAnuladas(Connection& cn)
{
    // A bill annulled with no annulment row of its folio was annulled by a change of its guardian,
    // whose log names that guardian and year; annulment rows beyond the folio's annulled bills are
    // annulments told twice.
    return porSql("cada letra anulada con su auditoría, una vez", cuentaLetras("= 'A'"),
                  QStringLiteral("SELECT 'sin auditoría' AS falla, f.folio_fisico AS folio, f.folio_interno AS interno "
                                 "FROM fnza_letra_cab f WHERE f.estado_letra = 'A' AND f.%2 "
                                 "AND f.folio_fisico NOT IN (SELECT folio FROM (%1) a) "
                                 "AND NOT EXISTS (SELECT 1 FROM cambioapoderado_log c WHERE c.ACCION LIKE "
                                 "CONCAT('%Apoderado Antiguo : ', f.run_apo, CHAR(10), '%Para el año : ', f.agno)) "
                                 "UNION ALL SELECT 'de más', a.folio, COUNT(*) FROM (%1) a GROUP BY a.folio "
                                 "HAVING COUNT(*) > (SELECT COUNT(*) FROM fnza_letra_cab f WHERE f.folio_fisico = a.folio "
                                 "AND f.estado_letra = 'A') ORDER BY 2")
                      .arg(QString::fromUtf8(kAnulacionesAuditadas),
                           QStringLiteral("folio_fisico > 0 AND f.fecha_letra IS NOT NULL")),
                  cn);
}

// A student with no guardian link that year is not judged, as there is nobody to compare the
// bill's guardian with; the first EXISTS leaves him out. With two guardians linked, a bill of
// either passes. The bill breaks when links exist and none of them is its own guardian's.
Revision RevisaLetrasDeSuApoderado(Connection& cn)
{
    // A change of guardian annuls the former guardian's bills of the year: a live bill on the
    // account of a student who stands that year under other guardians only outlived it.
    return porSql("cada letra vigente de un apoderado de su alumno", cuentaLetras("<> 'A'"),
                  QStringLiteral("SELECT f.folio_fisico AS folio, f.run_alu, f.run_apo, f.agno FROM fnza_letra_cab f "
                                 "WHERE f.estado_letra <> 'A' AND f.folio_fisico > 0 AND f.fecha_letra IS NOT NULL "
                                 "AND EXISTS (SELECT 1 FROM apo_x_alu x WHERE x.ci_alu = f.run_alu AND x.agno = f.agno) "
                                 "AND NOT EXISTS (SELECT 1 FROM apo_x_alu x WHERE x.ci_alu = f.run_alu AND x.agno = f.agno "
                                 "AND x.rut_apo = f.run_apo) ORDER BY f.folio_fisico"),
                  cn);
}

// The state is not asked, so an annulled bill still takes up its folio: a live bill and an
// annulled one with the same number break. The campuses are listed without being part of the
// group, since the rule holds across them.
Revision RevisaFoliosLetras(Connection& cn)
{
    // One stock of forms for every campus of the database: a stored bill of any campus holds its folio.
    return porSql("cada folio físico de letra una vez, en cualquier colegio",
                  QStringLiteral("SELECT COUNT(*) FROM fnza_letra_cab WHERE %1").arg(QLatin1String(kLetrasImpresas)),
                  QStringLiteral("SELECT folio_fisico AS folio, COUNT(*) AS letras, "
                                 "GROUP_CONCAT(DISTINCT colegio ORDER BY colegio) AS colegios FROM fnza_letra_cab "
                                 "WHERE %1 GROUP BY folio_fisico HAVING COUNT(*) > 1 ORDER BY folio_fisico")
                      .arg(QLatin1String(kLetrasImpresas)),
                  cn);
}

// Full and half scholarships need exactly one row in `becas`, a holder of the third alone may have
// none, and nobody may have two. The percentage is decided in order: 100 for ind_beca, 50 for
// ind_mbeca, tercio_por for a third in 'SI', and 0 otherwise. A student with ind_mbeca and a row
// of 100 breaks. With several enrolments in the year, the largest percentage is the one expected.
Revision RevisaBecados(int anno, Connection& cn)
{
    // A holder of the third alone may have lost its row to the payment-type window (which deletes
    // the row of a student saved without scholarship) until the next rebuild; one that has a row
    // has it at the third's percentage, or 0 when vulnerable.
    const QString becados = QStringLiteral("FROM matriculas m WHERE m.anno_mat = ? AND m.confirmado = 'SI' "
                                           "AND (m.ind_beca = '1' OR m.ind_mbeca = '1' OR m.tercio IN ('SI', 'VU'))");
    // The inner select groups the enrolments by student and year, and the outer one filters on its
    // aliases. The year is bound once in each statement, inside the shared condition.
    return porSql(
        "una fila de becas por becado y año, con el porcentaje de su beca",
        QStringLiteral("SELECT COUNT(DISTINCT m.ci_alu) ") + becados,
        QStringLiteral("SELECT * FROM (SELECT m.ci_alu, m.anno_mat, MAX(m.ind_beca = '1' OR m.ind_mbeca = '1') AS beca, "
                       "MAX(CASE WHEN m.ind_beca = '1' THEN 100 WHEN m.ind_mbeca = '1' THEN 50 "
                       "WHEN m.tercio = 'SI' THEN m.tercio_por ELSE 0 END) AS porcentaje, "
                       "(SELECT COUNT(*) FROM becas b WHERE b.run_alu = m.ci_alu AND b.agno = m.anno_mat) AS filas, "
                       "(SELECT MAX(CAST(b.monto_excencion AS DECIMAL(5, 1))) FROM becas b "
                       "WHERE b.run_alu = m.ci_alu AND b.agno = m.anno_mat) AS monto ") +
            becados +
            QStringLiteral(" GROUP BY m.ci_alu, m.anno_mat) x WHERE (x.beca AND x.filas <> 1) OR x.filas > 1 "
                           "OR (x.filas = 1 AND x.monto <> x.porcentaje) ORDER BY x.ci_alu"),
        cn, {anno});
}

namespace {

// A blacklist row of either copy as one text, and the rows of reason `?` of both copies, each with
// the copy it is in (`c` the shared one, `k` the campus's).
QString listaNegraRevisionFilas(const QString& baseComunes, const char* tabla, const char* persona, const char* columnas)
{
    // The listed columns become one text, so whole rows can be grouped and compared as a single
    // value. Both copies use the same list in the same order, without which equal rows would give
    // different texts.
    const QString fila = QStringLiteral("CONCAT_WS('|', %1)").arg(QLatin1String(columnas));
    // A row counts 1 under `c` or under `k` according to its copy, and the callers compare the two
    // sums. The reason is bound once for each copy, so a statement that contains this text once
    // needs the reason twice.
    return QStringLiteral("SELECT %4 AS ci, agno, %1 AS f, 1 AS c, 0 AS k FROM `%2`.%3 WHERE motivo = ? "
                          "UNION ALL SELECT %4, agno, %1, 0, 1 FROM %3 WHERE motivo = ?")
        .arg(fila, baseComunes, QLatin1String(tabla), QLatin1String(persona));
}

}  // namespace

// Per RUT, due date and amount, the captured lines less those set aside to be returned have to
// equal the payments on the network plus those still queued. Two lines captured, one to be
// returned and one payment sent make 1 against 1 and pass. A payment sent twice makes 1 against 2
// and breaks.
Revision RevisaPagosUpagoUnaVez(const QString& basePagos, qint64 convenio, Connection& cn)
{
    // Gives both sides one shape, with a column for each: `c` adds captured lines and takes off
    // the returned ones, and `p` adds payments. A RUT of 9 characters gets a leading zero so that
    // it groups with the ten-character form. Of the returns, those with folio_dtll 0 are the ones
    // that subtract.
    const QString filas =
        QStringLiteral("SELECT IF(CHAR_LENGTH(rut) = 9, CONCAT('0', rut), rut) AS r, vencimiento AS v, monto AS m, "
                       "1 AS c, 0 AS p FROM fnza_upago_recaudado WHERE monto > 0 "
                       "UNION ALL SELECT rut_apo, fech_ven, monto, -1, 0 FROM fnza_pagos_por_devolver WHERE origen = 'UPAGO' "
                       "AND folio_dtll = 0 "
                       "UNION ALL SELECT rut_cli, fech_ven, monto, 0, 1 FROM `%1`.pagos_bci "
                       "WHERE origen = 'UPAGO' AND convenio = ? "
                       "UNION ALL SELECT rut_cli, fech_ven, monto, 0, 1 FROM fnza_upago_por_enviar WHERE convenio = ?")
            .arg(basePagos);
    // The agreement number is asked for in two of the branches, and the text stands once in each
    // statement, hence the same number twice in the list of values.
    return porSql("Un pago de Upago en la red por línea capturada",
                  QStringLiteral("SELECT COUNT(*) FROM (%1) x").arg(filas),
                  QStringLiteral("SELECT CONCAT_WS('|', r, v, m) AS linea, SUM(c) AS colegio, SUM(p) AS red FROM (%1) x "
                                 "GROUP BY r, v, m HAVING SUM(c) <> SUM(p)")
                      .arg(filas),
                  cn, {convenio, convenio});
}

// Equality in both directions: each row of the reason has to be in the two copies the same number
// of times, alike in all the listed columns. A row that differs in one column gives two different
// texts and so two failures, one with 1 and 0 and the other with 0 and 1.
Revision RevisaListaNegraApoderados(const QString& baseComunes, const QString& motivo, Connection& cn)
{
    const QString filas = listaNegraRevisionFilas(
        baseComunes, "fnza_lista_negra_apoderados", "ci_apo",
        "ci_apo, nom_apo, ape_apo_pat, ape_apo_mat, colegio, motivo, ci_tit, nom_tit, ape_pat_tit, ape_mat_tit, autorizado, "
        "mes, agno, bloqueado, fecha, banco_cheque, numero_cheque, monto_cheque, telefono_cheque, fecha_cheque");
    return porSql("Lista negra de apoderados igual en ambas copias",
                  QStringLiteral("SELECT COUNT(*) FROM (%1) x").arg(filas),
                  QStringLiteral("SELECT f AS fila, SUM(c) AS compartida, SUM(k) AS colegio FROM (%1) x GROUP BY f "
                                 "HAVING SUM(c) <> SUM(k)")
                      .arg(filas),
                  cn, {motivo, motivo});
}

// The two directions have different rules here. A row the shared copy has more times than the
// campus's is a failure outright. One the campus's has more times is excused when the shared list
// of removed students names that student, year and reason. That is why RUN and year come out apart
// from the joined text.
Revision RevisaListaNegraAlumnos(const QString& baseComunes, const QString& motivo, Connection& cn)
{
    const QString filas = listaNegraRevisionFilas(
        baseComunes, "fnza_lista_negra_alumnos", "ci_alu",
        "ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, colegio, motivo, ci_tit, nom_tit, ape_pat_tit, ape_mat_tit, autorizado, "
        "agno, mes, bloqueado");
    // The failing statement has one mark more than the count, the reason asked of the removed
    // students, so each has its own list of values.
    return porSqlCon("Lista negra de alumnos del colegio con la compartida",
                  QStringLiteral("SELECT COUNT(*) FROM (%1) x").arg(filas), {motivo, motivo},
                  QStringLiteral("SELECT g.fila, g.compartida, g.colegio FROM (SELECT ci, agno, f AS fila, SUM(c) AS compartida, "
                                 "SUM(k) AS colegio FROM (%1) x GROUP BY ci, agno, f) g WHERE g.compartida > g.colegio "
                                 "OR (g.colegio > g.compartida AND NOT EXISTS (SELECT 1 FROM `%2`.fnza_lista_negra_alumnos_eliminados e "
                                 "WHERE e.ci_alu = g.ci AND e.agno = g.agno AND e.motivo = ?))")
                      .arg(filas, baseComunes),
                  {motivo, motivo, motivo}, cn);
}

// Runs the checks one after another on the same connection and returns them in that order, the one
// in which they are printed. Checks that need an optional part of the scope are added at the end,
// when that part was given. A check that is not named in this method is not run by it.
std::vector<Revision> RevisaLibros(Connection& cn, const AlcanceRevision& reportado)
{
    // What was reported under a RUN corrected since is checked under the RUN the student has now.
    const AlcanceRevision alcance = ConRunsFinales(reportado);
    // The elements of a braced list are evaluated from left to right, so the checks run in the
    // order written. Those that compare with reports get the translated scope and not the one
    // received. Where no re-enrolment year was reported, the year after `anno` takes its place:
    // 2025 for a day of 2024.
    std::vector<Revision> revisiones{RevisaAbonosContraMovimientos(cn),
            RevisaMesesContraDetalles(cn, alcance.annoCierreMeses),
            RevisaDetallesConSuMes(cn),
            RevisaAbonosSobreNeto(cn),
            RevisaBoletasCompletas(cn),
            RevisaFoliosUnicos(cn),
            RevisaListaSae(cn),
            RevisaIndicadoresRegistro(cn),
            RevisaAnuladasRevertidas(cn),
            RevisaAnulacionesRegistradas(cn),
            RevisaFoliosLiberados(alcance, cn),
            RevisaBoletasInformadas(alcance, cn),
            RevisaBoletasEditadas(cn),
            RevisaFoliosReclamados(cn),
            RevisaNotasCredito(cn),
            RevisaDevueltoUnaVez(cn),
            RevisaParteDeCadaCheque(cn),
            RevisaDevolucionesRevertidas(cn),
            RevisaAcademiasPagadas(cn),
            RevisaInscripcionesUnaBoleta(cn),
            RevisaCuotasUFAlValor(cn),
            RevisaMesesCerradosSinCuotasImpagas(cn, alcance.annoCierreMeses),
            RevisaUltimasNotas(alcance, cn),
            RevisaPromedios(alcance, cn),
            RevisaActas(alcance, cn),
            RevisaValidaciones(alcance, cn),
            RevisaUltimasHojas(alcance, cn),
            RevisaUltimasPromociones(alcance, cn),
            RevisaSituacionesContradichas(cn),
            RevisaPromediosTalleres(alcance, cn),
            RevisaVacantes(alcance.anno, cn),
            RevisaMatriculasCompletas(alcance.anno, cn),
            RevisaReinscripciones(alcance.annoReinscripcion != 0 ? alcance.annoReinscripcion : alcance.anno + 1, cn),
            RevisaMatriculaMasiva(alcance.annoReinscripcion != 0 ? alcance.annoReinscripcion : alcance.anno + 1, cn),
            RevisaReinscripcionesGuardadas(alcance.annoReinscripcion != 0 ? alcance.annoReinscripcion : alcance.anno + 1, cn),
            RevisaCambiosRutApoderado(cn),
            RevisaChequesVinculados(cn),
            RevisaVentasFactoring(cn),
            RevisaCaja2004(cn),
            RevisaReservas(cn),
            RevisaFilasAbiertas(cn),
            RevisaNotasMovidas(cn),
            RevisaTalleresMovidos(cn),
            RevisaRetiradosSinCurso(cn),
            RevisaPromediosEnCursoActual(alcance, cn),
            RevisaRegistrosDeUnCurso(cn),
            RevisaDiasDeCalendario(cn),
            RevisaOrdenLibro(cn),
            RevisaNumerosAlta(cn),
            RevisaNivelesRegistro(cn),
            RevisaCuponesTratados(cn),
            RevisaMesesPagadosSinCuponVivo(cn),
            RevisaCuponesSinDeuda(cn, alcance.annoCierreMeses),
            RevisaCuponeras00(cn),
            RevisaRunsCorregidos(alcance, cn),
            RevisaNotasSinAlumno(cn),
            RevisaExenciones(alcance, cn),
            RevisaContratosCompletos(cn),
            RevisaFoliosContrato(cn),
            RevisaLetrasVigentes(cn),
            RevisaLetrasAuditadas(cn),
            RevisaLetrasAnuladas(cn),
            RevisaLetrasDeSuApoderado(cn),
            RevisaFoliosLetras(cn),
            RevisaBoletasBecaCompleta(cn),
            RevisaExencionesSegunTipoBeca(cn),
            RevisaCongeladasIntactas(cn),
            RevisaSegundasAperturas(cn),
            RevisaCargosCajaConBitacora(cn),
            RevisaDiezChequesAuditados(cn),
            RevisaRendicionesUnaVez(cn),
            RevisaRendicionesConCheque(cn),
            RevisaBorradosAuditados(cn),
            RevisaRecibosCajaCompletos(cn),
            RevisaDeudaAnualSinMontos(cn),
            RevisaCartolasContraLibro(cn),
            RevisaCobranzaSinDeudaSaldada(cn),
            RevisaCentralizacionMensual(cn),
            RevisaMatriculadosDosVeces(cn)};
    if (alcance.annoBecados != 0)
        revisiones.push_back(RevisaBecados(alcance.annoBecados, cn));
    // These three read another database and put its name into their text. Without a name, the
    // statements could not be written, so the checks are left out and do not appear in the report.
    if (!alcance.baseComunes.isEmpty()) {
        revisiones.push_back(RevisaListaNegraApoderados(alcance.baseComunes, alcance.motivoListaNegra, cn));
        revisiones.push_back(RevisaListaNegraAlumnos(alcance.baseComunes, alcance.motivoListaNegra, cn));
        revisiones.push_back(RevisaProtestosEnListaCompartida(alcance.baseComunes, cn));
    }
    if (!alcance.basePagosUpago.isEmpty())
        revisiones.push_back(RevisaPagosUpagoUnaVez(alcance.basePagosUpago, alcance.convenioUpago, cn));
    // The same check as above for another year. Its name gets the year added, because two results
    // with one name could not be told apart in the printed list.
    if (alcance.annoRetiros != 0) {
        Revision r = RevisaVacantes(alcance.annoRetiros, cn);
        r.nombre += QStringLiteral(" (%1, retiros)").arg(alcance.annoRetiros);
        revisiones.push_back(r);
    }
    return revisiones;
}

// Prints a line per check, and under it the failures kept. Returns the number of checks that
// failed and not of broken rows: two failing checks with 10 and 30 failures give 2.
int ImprimeRevisiones(const std::vector<Revision>& revisiones)
{
    int fallidas = 0;
    std::printf("Revisión de los libros\n");
    for (const Revision& r : revisiones) {
        fallidas += !r.ok();
        // The number in parentheses is the complete total of failures, while the lines that follow
        // are at most kFallasMostradas. A total of 40 over five lines means 35 that are not shown.
        std::printf("  %-55s %8lld revisadas  %s\n", qPrintable(r.nombre), static_cast<long long>(r.revisadas),
                    r.ok() ? "OK" : qPrintable(QStringLiteral("FALLA (%1)").arg(r.totalFallas)));
        for (const QString& f : r.fallas)
            std::printf("      %s\n", qPrintable(f));
    }
    // Output to a file or a pipe is held in a buffer; flushing it here puts the report out before
    // whatever the program does next.
    std::fflush(stdout);
    return fallidas;
}

// Each recorded run has to show the same figure before and after. The second branch compares
// numbers: more runs than audit rows is a failure, while more audit rows than runs is not. HAVING
// without GROUP BY takes the table as one group, so that branch gives one row at most. The action
// is bound twice because it is both shown and compared.
Revision RevisaDeudaAnualSinMontos(Connection& cn)
{
    return porSqlDeTablaJornada(
        "jornada_deuda_anual", "las fechas de pago de la deuda anual no mueven montos",
        QStringLiteral("SELECT j.id, j.antes, j.despues FROM jornada_deuda_anual j WHERE j.antes <> j.despues "
                       "UNION ALL SELECT 'corridas', COUNT(*), (SELECT COUNT(*) FROM fnza_historico_log WHERE accion = ?) "
                       "FROM jornada_deuda_anual HAVING COUNT(*) > (SELECT COUNT(*) FROM fnza_historico_log "
                       "WHERE accion = ?) ORDER BY 1"),
        cn, {QStringLiteral("Deuda anual: fechas de pago"), QStringLiteral("Deuda anual: fechas de pago")});
}

// A charge of the cash desk needs one audit row with its folio and the action of its kind:
// 'Agregar Taller' for concepts that start with aca and 'Multas' for those with gco. A row of the
// other action does not serve, and two of the right one break as much as none.
Revision RevisaCargosCajaConBitacora(Connection& cn)
{
    // The parentheses around the OR are needed: the failing statement goes on with an AND, which
    // binds tighter and would otherwise apply to the second concept alone.
    const QString cargos = QStringLiteral("d.mes = 1 AND (d.concepto LIKE 'aca%' OR d.concepto LIKE 'gco%')");
    return porSql("cada cargo de caja con su bitácora",
                  QStringLiteral("SELECT COUNT(*) FROM fnza_detalle_mensualidad d WHERE ") + cargos,
                  QStringLiteral("SELECT d.folio_dtll, d.concepto, COALESCE(l.filas, 0) AS bitacoras FROM "
                                 "fnza_detalle_mensualidad d LEFT JOIN (SELECT folio_inicial, accion, COUNT(*) AS filas "
                                 "FROM fnza_historico_log WHERE accion IN ('Agregar Taller', 'Multas') GROUP BY "
                                 "folio_inicial, accion) l ON l.folio_inicial = d.folio_dtll AND l.accion = "
                                 "IF(d.concepto LIKE 'aca%', 'Agregar Taller', 'Multas') WHERE %1 AND "
                                 "COALESCE(l.filas, 0) <> 1 ORDER BY d.folio_dtll")
                      .arg(cargos),
                  cn);
}

// `documentado` is 1 when the student has a fee in month 2 with gross and credit at 0, and the
// number of audit rows has to equal it: one if so, none if not. The split then has to be even,
// months 3 to 11 alike and month 12 above them by 0 to 9. A total of 1000005 makes nine fees of
// 100000 and a last one of 100005. The year's gross may not have changed.
Revision RevisaDiezChequesAuditados(Connection& cn)
{
    return porSqlDeTablaJornada(
        "jornada_diez_cheques", "cada alumno en 10 cheques con su bitácora y su año",
        QStringLiteral(
            "SELECT * FROM (SELECT j.ci_alu, j.agno, EXISTS (SELECT 1 FROM fnza_detalle_mensualidad d WHERE "
            "d.run_alu = j.ci_alu AND d.agno = j.agno AND d.mes = 2 AND d.monto_total = 0 AND d.monto_abono = 0) AS "
            "documentado, (SELECT COUNT(*) FROM fnza_historico_log h WHERE h.run_apo = j.rut_apo AND h.ci_alu = j.ci_alu "
            "AND h.accion = 'Recalcular 10 cuotas') AS bitacoras, (SELECT COUNT(DISTINCT IF(d.mes < 12, d.monto_total, "
            "NULL)) = 1 AND MAX(IF(d.mes = 12, d.monto_total, NULL)) - MAX(IF(d.mes < 12, d.monto_total, NULL)) "
            "BETWEEN 0 AND 9 FROM fnza_detalle_mensualidad d WHERE d.run_alu = j.ci_alu AND d.agno = j.agno "
            "AND d.mes BETWEEN 3 AND 12) AS partido, j.bruto, (SELECT COALESCE(SUM(d.monto_total), 0) FROM "
            "fnza_detalle_mensualidad d WHERE d.run_alu = j.ci_alu AND d.agno = j.agno) AS bruto_ahora "
            "FROM jornada_diez_cheques j) x WHERE x.bitacoras <> x.documentado OR (x.documentado AND NOT x.partido) "
            "OR x.bruto_ahora <> x.bruto ORDER BY x.ci_alu"),
        cn);
}

// Works both ways: an imported folio has exactly one audit row, and an audit row names a folio
// that was imported. The first branch joins the folios with the rows already counted, so a folio
// without rows shows as 0 and one logged twice as 2.
Revision RevisaRendicionesUnaVez(Connection& cn)
{
    const QString accion = QStringLiteral("Importacion rendicion contable %");
    // The action in the log goes on after its fixed beginning, so it is matched by a pattern. The
    // pattern is bound in both branches, and the count has no marks, hence the two separate lists.
    return porSqlCon(
        "cada rendición contable importada una vez, con su bitácora",
        QStringLiteral("SELECT COUNT(DISTINCT folio_rendicion) FROM fnza_rendicion_contables"), {},
        QStringLiteral("SELECT r.folio_rendicion, COALESCE(h.n, 0) AS bitacoras FROM (SELECT DISTINCT folio_rendicion "
                       "FROM fnza_rendicion_contables) r LEFT JOIN (SELECT folio_inicial, COUNT(*) AS n "
                       "FROM fnza_historico_log WHERE accion LIKE ? GROUP BY folio_inicial) h "
                       "ON h.folio_inicial = r.folio_rendicion WHERE COALESCE(h.n, 0) <> 1 "
                       "UNION ALL SELECT h.folio_inicial, 0 FROM fnza_historico_log h WHERE h.accion LIKE ? "
                       "AND NOT EXISTS (SELECT 1 FROM fnza_rendicion_contables r "
                       "WHERE r.folio_rendicion = h.folio_inicial) ORDER BY 1"),
        {accion, accion}, cn);
}

// A line finds its cheque by account and number, and then either the amount agrees or the cheque
// has the series 'SIN-SERIE' and the line's holder. A cheque of that series may thus differ in
// amount from the line, while one with another series may not.
Revision RevisaRendicionesConCheque(Connection& cn)
{
    return porSqlCon(
        "cada línea de rendición con su cheque en el registro",
        QStringLiteral("SELECT COUNT(*) FROM fnza_rendicion_contables"), {},
        QStringLiteral("SELECT l.folio_rendicion, l.cuenta_corriente, l.numero_cheque, l.monto_dcto "
                       "FROM fnza_rendicion_contables l WHERE NOT EXISTS (SELECT 1 FROM fnza_cheques_recibidos c "
                       "WHERE c.cta_cte = l.cuenta_corriente AND c.chq_numero = l.numero_cheque "
                       "AND (c.monto_chq = l.monto_dcto OR (c.chq_serie = ? AND c.run_titular = l.rut_titular))) "
                       "ORDER BY 1, 2, 3"),
        {QStringLiteral("SIN-SERIE")}, cn);
}

// Works both ways. A fee in jornada_borrados has to be gone from the book and have exactly one
// deletion row; and no fee named by a deletion row may still be in the book, which also covers
// deletions the table does not have. The second branch fills its last two columns with 1 to match
// the first, where they are the audit rows and the presence in the book.
Revision RevisaBorradosAuditados(Connection& cn)
{
    return porSqlDeTablaJornada(
        "jornada_borrados", "cada cuota borrada con su auditoría",
        QStringLiteral("SELECT b.folio_dtll, b.run_apo, COALESCE(a.n, 0) AS auditorias, "
                       "EXISTS (SELECT 1 FROM fnza_detalle_mensualidad d WHERE d.folio_dtll = b.folio_dtll) AS en_libro "
                       "FROM jornada_borrados b LEFT JOIN (SELECT folio_inicial, COUNT(*) AS n FROM fnza_historico_log "
                       "WHERE accion = 'Eliminar Mensualidad' GROUP BY folio_inicial) a ON a.folio_inicial = b.folio_dtll "
                       "WHERE COALESCE(a.n, 0) <> 1 OR EXISTS (SELECT 1 FROM fnza_detalle_mensualidad d "
                       "WHERE d.folio_dtll = b.folio_dtll) "
                       "UNION ALL SELECT h.folio_inicial, h.run_apo, 1, 1 FROM fnza_historico_log h "
                       "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = h.folio_inicial "
                       "WHERE h.accion = 'Eliminar Mensualidad' ORDER BY 1"),
        cn);
}

// For each recorded receipt of the cash desk, seven things have to agree: one receipt in the book,
// its amount, the sum of its movements, the number of payment types, one booking row in the log,
// the number of UF rows, and no coupon of a paid fee left in collection without its removal mark.
// They are worked out as columns of one row, so a failure shows them side by side.
Revision RevisaRecibosCajaCompletos(Connection& cn)
{
    // The campus's receipt of the recorded folio (any state), its movements through its links.
    const platform::Params deLaBoleta{6, QStringLiteral("blta"), 3, 0};
    // Meant for a subselect of a query that calls the recorded row `j`. Its four marks are, in
    // order, the length of the campus code, the document type, the receipt kind and the mirror
    // flag, the values of deLaBoleta.
    const QString boleta = QStringLiteral(
        "FROM fnza_boletas b WHERE b.colegio6 = LEFT(j.colegio, ?) AND b.folio_blta_fisico = j.folio AND "
        "b.tipo_doc = ? AND b.tipo_blta = ? AND b.espejo_2004 = ?");
    // Ends in the same four marks as `boleta`, in the same order, so the same values serve for
    // both.
    const QString movimientos = QStringLiteral(
        "FROM fnza_boletas b JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta JOIN fnza_movimientos_mensualidad v "
        "ON v.folio_mvto = l.folio_mvto WHERE b.colegio6 = LEFT(j.colegio, ?) AND b.folio_blta_fisico = j.folio AND "
        "b.tipo_doc = ? AND b.tipo_blta = ? AND b.espejo_2004 = ?");
    // The booking's audit row whose text goes on with `resto`.
    const QString auditoria = QStringLiteral(
        "FROM fnza_historico_log h WHERE h.accion = ? AND h.folio_inicial = j.folio AND h.ci_alu = j.run_alu "
        "AND h.accion_detalle LIKE CONCAT(?, j.folio, ?)");
    // The values of one use of `auditoria`: the action, the beginning of the text and what comes
    // after the folio. For folio 120 and ", con monto %" the pattern is "Se a AGREGADO AL LIBRO la
    // boleta con folio 120, con monto %".
    const auto deLaAuditoria = [](const char* resto) {
        return platform::Params{QStringLiteral("Crear Boleta"),
                                QStringLiteral("Se a AGREGADO AL LIBRO la boleta con folio "), QString::fromUtf8(resto)};
    };
    // A paid detail's coupon in a pending book of the guardian (as booked, or as a RUT change left
    // him), at collection, with no removal mark. A detail the receipt's links reach after a move of
    // the guardian's payment logged after the booking ("Mover pagos", which re-points the receipt's
    // links and marks no coupon) is left out: the log names the student, month and year moved to, not
    // the receipt nor the concept.
    const QString sinMarca = QStringLiteral(
        "FROM fnza_boletas b JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta JOIN fnza_detalle_mensualidad d ON "
        "d.folio_dtll = l.folio_dtll JOIN fnza_cuponeras c ON c.rut_apo IN (b.run_apo, j.run_apo) AND c.esta_fin = ? "
        "JOIN fnza_deta_cupones k ON k.folio_cuponera = c.folio_cuponera AND k.vcto = d.fech_venc AND k.estado = ? "
        "AND k.numero = CONCAT(IF(LENGTH(j.colegio) > ?, COALESCE((SELECT valor FROM cfg WHERE param = ? "
        "LIMIT 1), ?), ?), YEAR(d.fech_venc), IF(MONTH(d.fech_venc) < ?, CONCAT(?, LPAD(? - MONTH(d.fech_venc), ?, ?)), "
        "LPAD(MONTH(d.fech_venc) - ?, ?, ?))) WHERE b.colegio6 = "
        "LEFT(j.colegio, ?) AND b.folio_blta_fisico = j.folio AND b.tipo_doc = ? AND b.tipo_blta = ? AND "
        "b.espejo_2004 = ? AND NOT EXISTS (SELECT 1 FROM fnza_elimina_cobranza e WHERE e.rut_apo IN (b.run_apo, "
        "j.run_apo) AND e.cab_bol = k.numero AND e.fech_ven = k.vcto) AND NOT EXISTS (SELECT 1 FROM "
        "fnza_historico_log h WHERE h.accion = ? AND h.ci_alu = d.run_alu AND h.run_apo IN (b.run_apo, j.run_apo) "
        "AND h.id > (SELECT MIN(c.id) FROM fnza_historico_log c WHERE c.accion = ? AND c.folio_inicial = j.folio "
        "AND c.ci_alu = j.run_alu) AND h.accion_detalle LIKE CONCAT(?, ELT(d.mes, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?), ?, d.agno))");
    // Values in the order of the marks of `sinMarca`; moving one shifts those after it. The middle
    // ones build the coupon number: an optional prefix, the year, and the month less 2 in two
    // digits. A due date in May 2024 gives 202403, February gives 202400, and January, below 2,
    // gives 2024-01 with the hyphen. The zeros and twos in the list are the padding and the shift
    // of that calculation.
    platform::Params deSinMarca{QStringLiteral("PE"), QStringLiteral("GC"), 6, QStringLiteral("CodConvBCIVQ"),
                                QStringLiteral(""), QStringLiteral(""), 2, QStringLiteral("-"), 2, 2,
                                QStringLiteral("0"), 2, 2, QStringLiteral("0"), 6, QStringLiteral("blta"), 3, 0,
                                QStringLiteral("Mover pagos"), QStringLiteral("Crear Boleta"),
                                QStringLiteral("% a sido cambiado para el mes de ")};
    // ELT takes the text at position d.mes, so the twelve names have to go in from January to
    // December and without a gap. They fall between the opening text of the pattern and the text
    // before the year.
    for (int mes = 1; mes <= 12; ++mes)
        deSinMarca << common::NombreMes(mes);
    deSinMarca << QStringLiteral(" del año ");
    // The values follow the marks as they stand in the finished text. `boleta` is used twice, then
    // comes the 0 of the COALESCE, `movimientos` twice, `auditoria` twice with different endings,
    // `sinMarca` once, and the three limits of the outer WHERE. The two counts of `auditoria`
    // share their text and differ just in the values bound. The order of the columns and that of
    // this list have to change together.
    return porSqlDeTablaJornada(
        "jornada_recibos_caja", "cada boleta de caja completa, auditada y con sus cupones",
        QStringLiteral("SELECT * FROM (SELECT j.colegio, j.folio, j.variante, j.monto, (SELECT COUNT(*) %1) AS boletas, "
                       "(SELECT MAX(b.monto_blta) %1) AS en_libro, (SELECT COALESCE(SUM(v.monto_pago), ?) %2) AS movido, "
                       "(SELECT COUNT(DISTINCT v.tipo_pago) %2) AS tipos, j.formas, "
                       "(SELECT COUNT(*) %3) AS auditorias, "
                       "(SELECT COUNT(*) %3) AS filas_uf_libro, j.filas_uf, "
                       "(SELECT COUNT(*) %4) AS sin_marca FROM jornada_recibos_caja j) x WHERE x.boletas <> ? OR "
                       "x.en_libro IS NULL OR x.en_libro <> x.monto OR x.movido <> x.monto OR x.tipos <> x.formas OR "
                       "x.auditorias <> ? OR x.filas_uf_libro <> x.filas_uf OR x.sin_marca > ? ORDER BY x.colegio, "
                       "x.folio")
            .arg(boleta, movimientos, auditoria, sinMarca),
        cn,
        deLaBoleta + deLaBoleta + platform::Params{0} + deLaBoleta + deLaBoleta + deLaAuditoria(", con monto %") +
            deLaAuditoria(", con fecha de UF %") + deSinMarca + platform::Params{1, 1, 0});
}

// Builds the statement of each guardian and year with the finance code, for the family and for
// each student alone, and holds it against the sums of the fees. The balance shown last for a
// month has to be what that month owes, and the totals have to be the sums over the months listed.
// Guardians' years without a fee linked to a receipt are not read.
Revision RevisaCartolasContraLibro(Connection& cn)
{
    Revision r;
    r.nombre = QStringLiteral("cada cartola con los saldos del libro");
    // What each month row's details still owe and hold, per student, of every guardian's year.
    const platform::RecordSet libro = cn.query(QStringLiteral(
        "SELECT m.run_apo, m.agno, d.folio_mens, d.run_alu, SUM(IF(d.estado_dtll IN ('nula', 'reti', 'rpto'), 0, "
        "d.monto_tot_cuota) - d.monto_abono), SUM(d.monto_abono) "
        "FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens "
        "WHERE EXISTS (SELECT 1 FROM fnza_detalle_mensualidad x JOIN fnza_dtll_mvto l ON l.folio_dtll = x.folio_dtll "
        "JOIN fnza_mensualidad y ON y.folio_mens = x.folio_mens WHERE y.run_apo = m.run_apo AND y.agno = m.agno) "
        "GROUP BY m.run_apo, m.agno, d.folio_mens, d.run_alu ORDER BY m.run_apo, m.agno"));
    // What a month row owes and has been credited. A fee in 'nula', 'reti' or 'rpto' enters with a
    // net of 0 and its credit is still taken off: with 30000 credited it adds -30000 to `debe` and
    // 30000 to `tiene`.
    struct Saldos {
        qint64 debe = 0, tiene = 0;
    };
    // By guardian and year: by student ("" the family), by month row.
    std::map<std::pair<QString, int>, std::map<QString, std::map<qint64, Saldos>>> deLibro;
    for (qsizetype i = 0; i < libro.recordCount(); ++i) {
        auto& cuenta = deLibro[{libro.at(i, 0).toString(), libro.at(i, 1).toInt()}];
        const qint64 mes = libro.at(i, 2).toLongLong();
        const qint64 debe = libro.at(i, 4).toLongLong(), tiene = libro.at(i, 5).toLongLong();
        // Each row is added twice, under the empty key for the family and under its student. With
        // two students owing 20000 and 30000 in one month, the family's entry for it has 50000.
        for (const QString& quien : {QString(), libro.at(i, 3).toString()}) {
            Saldos& s = cuenta[quien][mes];
            s.debe += debe;
            s.tiene += tiene;
        }
    }
    for (const auto& [cuenta, porAlumno] : deLibro) {
        for (const auto& [alumno, porMes] : porAlumno) {
            // The empty key becomes no student at all, which asks for the statement of the family.
            const std::optional<QString> solo = alumno.isEmpty() ? std::nullopt : std::optional<QString>(alumno);
            const finance::ListadoMovimientos l =
                finance::ArmaListadoMovimientos(finance::MovimientosCartola(cuenta.first, cuenta.second, solo, cn));
            // A statement without rows has no balance to compare, so it is neither judged nor
            // counted.
            if (l.filas.empty())
                continue;
            ++r.revisadas;
            const QString quien = QStringLiteral("apoderado %1 año %2%3")
                                      .arg(cuenta.first)
                                      .arg(cuenta.second)
                                      .arg(solo ? QStringLiteral(" alumno ") + *solo : QString());
            // The rows come in the order of the statement, and a later one replaces an earlier one
            // of the same month. What stays is the balance after that month's last row, taken from
            // column 10; the earlier ones are partial balances and would not match the book.
            std::map<qint64, qint64> ultimo;
            for (const finance::FilaCuentaCorriente& f : l.filas)
                ultimo[f.folioMens] = f.celdas.value(10).toLongLong();
            qint64 debe = 0, tiene = 0;
            // The expected totals are added over the months the statement lists and not over all
            // those in the book. A month without rows in the statement is not part of its totals,
            // so counting it here would report a difference that is none.
            for (const auto& [mes, saldo] : ultimo) {
                const auto s = porMes.find(mes);
                // A month the statement lists and the book does not have for this student is taken
                // as 0, so it breaks unless its balance is 0 as well.
                const Saldos libroMes = s == porMes.end() ? Saldos{} : s->second;
                debe += libroMes.debe;
                tiene += libroMes.tiene;
                if (saldo != libroMes.debe)
                    falla(r, QStringLiteral("%1 mes %2: Saldo Cuota %3, el libro debe %4")
                                 .arg(quien)
                                 .arg(mes)
                                 .arg(saldo)
                                 .arg(libroMes.debe));
            }
            if (l.totalSaldos().valor() != debe || l.totalPagos.valor() != tiene)
                falla(r, QStringLiteral("%1: Total de Saldos %2 y Total Pagos %3, el libro debe %4 y tiene %5")
                             .arg(quien)
                             .arg(l.totalSaldos().valor())
                             .arg(l.totalPagos.valor())
                             .arg(debe)
                             .arg(tiene));
        }
    }
    return r;
}

// Two comparisons. Per month, the net of the journal has to equal the receipts dated in it less
// the reversals dated in it. Per document, each refund, credit note and cheque protest has to have
// posted exactly its own amount. The first finds a month that does not add up and the second the
// document behind it, including errors that cancel out within a month.
Revision RevisaCentralizacionMensual(Connection& cn)
{
    Revision r;
    r.nombre = QStringLiteral("cada mes de la centralización = sus boletas menos sus notas, devoluciones y protestos");
    // Annulled and refunded receipts are included: what came in stays in the month of the receipt,
    // and what was given back goes to the month of its reversal. A receipt of 50000 from March
    // refunded in April adds 50000 to March and takes 50000 off April.
    const QString estados = QStringLiteral("b.estado_blta IN ('aprb', 'nula', 'devo')");
    const QString tipos = QStringLiteral("m.tipo_pago IN ('ctdo', 'tran', 'tcre', 'tdeb', 'chqe')");
    // Used to find the months and to add up the receipts, so both speak of the same movements. The
    // join with the payment forms also leaves out a type that is not in that table.
    const QString boletas = QStringLiteral(
        "FROM fnza_boletas b JOIN fnza_dtll_mvto dm ON dm.folio_blta = b.folio_blta "
        "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = dm.folio_mvto "
        "JOIN fnza_cod_forma_pago f ON f.forma_pago = m.tipo_pago WHERE %1 AND %2 ")
                                .arg(estados, tipos);
    const int corte = finance::ajustesCentralizacion(cn).annoCorteCheques;
    // Months are taken from the receipts and from the reversals, so one that has nothing but
    // reversals is compared as well. Each comes as its first day, from which the range is worked
    // out.
    const platform::RecordSet meses = cn.query(
        QStringLiteral("SELECT DISTINCT DATE_FORMAT(x.fecha, '%Y-%m-01') FROM (SELECT b.fecha_blta AS fecha ") + boletas +
        QStringLiteral("UNION ALL SELECT fecha FROM fnza_centralizacion_reversos) x WHERE x.fecha IS NOT NULL ORDER BY 1"));
    for (qsizetype i = 0; i < meses.recordCount(); ++i) {
        const QDate desde = QDate::fromString(meses.at(i, 0).toString(), QStringLiteral("yyyy-MM-dd"));
        // Last day of the month: the first day of the next one less a day, so 2024-02-01 gives
        // 2024-02-29. Both ends are part of the range.
        const QDate hasta = desde.addMonths(1).addDays(-1);
        ++r.revisadas;
        // The receipts as the journal reads them: a cheque payment by the shares of its cheques
        // dated after the cut-off year, whole when none of them pays it.
        const qint64 recibido =
            cn.scalar(QStringLiteral("SELECT COALESCE(SUM(IF(m.tipo_pago <> 'chqe', m.monto_pago, COALESCE((SELECT "
                                     "SUM(IF(c.monto > 0, c.monto, LEAST(m.monto_pago, q.monto_chq))) FROM fnza_chq_mvto c "
                                     "JOIN fnza_cheques_recibidos q ON q.folio_chq = c.folio_chq AND q.chq_fecha >= ? "
                                     "WHERE c.folio_mvto = m.folio_mvto AND c.run_apo = b.run_apo AND c.run_alu = "
                                     "b.run_alu), m.monto_pago))), 0) ") +
                          boletas + QStringLiteral("AND b.fecha_blta BETWEEN ? AND ?"),
                      {QDate(corte + 1, 1, 1), desde, hasta})
                .toLongLong();
        // Reversals are chosen by their own date but pass the same tests of receipt state and
        // payment type as the receipts. Were the two filters to differ, a reversal could be taken
        // off whose receipt was never added.
        const qint64 devuelto =
            cn.scalar(QStringLiteral("SELECT COALESCE(SUM(r.monto), 0) FROM fnza_centralizacion_reversos r "
                                     "JOIN fnza_boletas b ON b.folio_blta = r.folio_blta "
                                     "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = r.folio_mvto "
                                     "JOIN fnza_cod_forma_pago f ON f.forma_pago = m.tipo_pago "
                                     "WHERE %1 AND %2 AND r.fecha BETWEEN ? AND ?")
                          .arg(estados, tipos),
                      {desde, hasta})
                .toLongLong();
        // The journal is read for the same range with the complete profile, because what it is
        // compared with takes in the five payment types and the three receipt states without
        // telling them apart.
        const qint64 diario =
            finance::LeeCentralizacion(desde, hasta, cn, {}, finance::PerfilCentralizacionCompleta()).neto().valor();
        if (diario != recibido - devuelto)
            falla(r, QStringLiteral("%1: la centralización dice %2, sus boletas %3 menos lo devuelto %4")
                         .arg(desde.toString(QStringLiteral("yyyy-MM")))
                         .arg(diario)
                         .arg(recibido)
                         .arg(devuelto));
    }
    // What each document posted, against the document.
    const platform::RecordSet documentos = cn.query(QStringLiteral(
        "SELECT 'devolución', v.folio_blta, v.monto, COALESCE((SELECT SUM(r.monto) FROM fnza_centralizacion_reversos r "
        "WHERE r.folio_blta = v.folio_blta AND r.documento = 'devo'), 0) AS asentado FROM fnza_devoluciones v "
        "UNION ALL SELECT 'nota de crédito', n.folio_ntcr, IF(n.folio_fisico_ntcr <> 0 AND n.estado_ntcr <> 'pend', "
        "COALESCE((SELECT SUM(l.monto_pago) FROM fnza_detalle_ntcr l WHERE l.folio_ntcr = n.folio_ntcr AND l.nulo = 'NO'), "
        "0), 0), COALESCE((SELECT SUM(r.monto) FROM fnza_centralizacion_reversos r WHERE r.folio_ntcr = n.folio_ntcr "
        "AND r.documento = 'ntcr'), 0) FROM fnza_ntcr n "
        "UNION ALL SELECT 'protesto', CONCAT(c.folio_chq, '/', c.folio_mvto), c.monto_devuelto, COALESCE((SELECT "
        "SUM(r.monto) FROM fnza_centralizacion_reversos r WHERE r.folio_chq = c.folio_chq AND r.folio_mvto = c.folio_mvto "
        "AND r.documento = 'prto'), 0) FROM fnza_chq_mvto c WHERE c.monto_devuelto <> 0 "
        "OR EXISTS (SELECT 1 FROM fnza_centralizacion_reversos r WHERE r.folio_chq = c.folio_chq AND r.folio_mvto = "
        "c.folio_mvto AND r.documento = 'prto')"));
    // Column 2 is what the document is worth and column 3 what was posted for it. A credit note
    // without a physical folio, or still in 'pend', is worth 0 here, so anything posted for it
    // breaks. Cheque links that gave nothing back are read too if a protest was posted for them,
    // which is how a posting without its protest is found.
    for (qsizetype i = 0; i < documentos.recordCount(); ++i) {
        ++r.revisadas;
        if (documentos.at(i, 2).toLongLong() != documentos.at(i, 3).toLongLong())
            falla(r, QStringLiteral("%1 %2: %3, asentado %4")
                         .arg(documentos.at(i, 0).toString(), documentos.at(i, 1).toString(),
                              documentos.at(i, 2).toString(), documentos.at(i, 3).toString()));
    }
    return r;
}

// A debt in 'GC' or 'DE' breaks when the guardian's students have fees of its year and month and
// none of them still owes. With two fees, one settled and the other 10000 short, the debt stands.
// When no fee is found there is nothing to judge by and the debt is not reported.
Revision RevisaCobranzaSinDeudaSaldada(Connection& cn)
{
    // The guardian's students of the year: their fee details of the debt's year and month.
    const QString suyas = QStringLiteral(
        "FROM fnza_detalle_mensualidad d JOIN apo_x_alu g ON g.ci_alu = d.run_alu AND g.agno = f.agno "
        "AND LEFT(g.rut_apo, 10) = f.rut_cli WHERE d.agno = f.agno AND d.mes = f.mes");
    // The text about the guardian's fees is used twice and refers to the debt as `f`. Its second
    // use goes on with the conditions for a fee that owes, which is possible because the text ends
    // inside its WHERE. Fees in 'nula', 'reti' or 'rpto' do not count as owing.
    return porSql("ninguna deuda en cobranza de quien no debe nada",
                  QStringLiteral("SELECT COUNT(*) FROM fnza_cobranza WHERE estado IN ('GC', 'DE')"),
                  QStringLiteral("SELECT f.folio, f.rut_cli, f.agno, f.mes, f.estado, f.monto_total FROM fnza_cobranza f "
                                 "WHERE f.estado IN ('GC', 'DE') AND EXISTS (SELECT 1 %1) AND NOT EXISTS (SELECT 1 %1 "
                                 "AND d.estado_dtll NOT IN ('nula', 'reti', 'rpto') AND d.monto_tot_cuota > d.monto_abono) "
                                 "ORDER BY f.folio")
                      .arg(suyas),
                  cn);
}

// A student with two enrolment rows in a year doubles each of his amounts in a query that joins
// enrolments without care for it. This looks for the traces of that in two places: his fee plan in
// the book and the annual debt report, which is made again here for the purpose. The number looked
// at is that of the students and years with more than one row.
Revision RevisaMatriculadosDosVeces(Connection& cn)
{
    Revision r;
    r.nombre = QStringLiteral("un alumno matriculado dos veces en el año se suma una vez");
    // Students and years with more than one enrolment, whatever the state of each. The grouping
    // leaves one row per student and year, so joining with it does not itself double the amounts.
    // It comes with its alias `t`, which the conditions after it use.
    const QString dobles = QStringLiteral(
        "(SELECT ci_alu, anno_mat FROM matriculas GROUP BY ci_alu, anno_mat HAVING COUNT(*) > 1) t");
    r.revisadas = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + dobles).toLongLong();
    // In the plan: none of his paid fees priced again below what was paid of it.
    const platform::RecordSet plan = cn.query(
        QStringLiteral("SELECT d.run_alu, d.agno, d.mes, d.monto_tot_cuota, d.monto_abono FROM fnza_detalle_mensualidad d "
                       "JOIN ") +
        dobles +
        QStringLiteral(" ON t.ci_alu = d.run_alu AND t.anno_mat = d.agno WHERE d.monto_abono > d.monto_tot_cuota "
                       "AND d.monto_total <> 0 ORDER BY 1, 2, 3"));
    for (qsizetype i = 0; i < plan.recordCount(); ++i)
        falla(r, QStringLiteral("%1 %2 mes %3: neto %4, abonado %5")
                     .arg(plan.at(i, 0).toString(), plan.at(i, 1).toString(), plan.at(i, 2).toString(),
                          plan.at(i, 3).toString(), plan.at(i, 4).toString()));
    // The annual debt report of each such year, every payment counted.
    const platform::RecordSet annos =
        cn.query(QStringLiteral("SELECT DISTINCT t.anno_mat FROM ") + dobles + QStringLiteral(" ORDER BY 1"));
    for (qsizetype a = 0; a < annos.recordCount(); ++a) {
        const int agno = annos.at(a, 0).toInt();
        data::FiltroPagosDeudaAnual f;
        f.agno = agno;
        // The cut-off lies a hundred years after the year asked for, so that payments made after
        // the year's end are in the report too and its totals can be compared with the complete
        // credit of the fees.
        f.corte = QDate(agno + 100, 12, 31);
        // Leaves its result in temp_pagos. A temporary table is visible just to the connection
        // that made it, so the comparison below has to go through the same `cn`.
        data::CreaPagosDeudaAnual(f, cn);
        // The book side adds the fees of concepts 'ct00' and 'esco', net and credit, per student
        // of the year. If a student owes 500000 and the report says 1000000, his enrolments were
        // counted twice. COLLATE gives both RUN columns the same collation, since MySQL refuses to
        // compare two columns whose collations conflict.
        const platform::RecordSet distintos = cn.query(
            QStringLiteral("SELECT p.Rut_Alu, p.Total_a_pagar, p.Total_pagado, l.debido, l.pagado FROM temp_pagos p JOIN ") +
                dobles +
                QStringLiteral(" ON t.ci_alu = p.Rut_Alu COLLATE utf8mb4_general_ci AND t.anno_mat = ? JOIN (SELECT run_alu, "
                               "SUM(monto_tot_cuota) AS debido, SUM(monto_abono) AS pagado FROM fnza_detalle_mensualidad "
                               "WHERE agno = ? AND concepto IN ('ct00', 'esco') GROUP BY run_alu) l "
                               "ON l.run_alu = p.Rut_Alu COLLATE utf8mb4_general_ci "
                               "WHERE p.Total_a_pagar <> l.debido OR p.Total_pagado <> l.pagado ORDER BY 1"),
            {agno, agno});
        for (qsizetype i = 0; i < distintos.recordCount(); ++i)
            falla(r, QStringLiteral("%1 %2: deuda anual %3 a pagar y %4 pagado; el libro %5 y %6")
                         .arg(distintos.at(i, 0).toString())
                         .arg(agno)
                         .arg(distintos.at(i, 1).toString(), distintos.at(i, 2).toString(), distintos.at(i, 3).toString(),
                              distintos.at(i, 4).toString()));
        // Dropped inside the loop, so the report of the next year starts without the rows of this
        // one, and nothing is left on the connection after the last.
        cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_pagos"));
    }
    return r;
}

}  // namespace kalmeo::test
