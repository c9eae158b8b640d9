/*
 * Fills the report's two temporary tables, with the two larger statements put together from text
 * fragments while their bound values are pushed onto one list. Placeholders are positional, so
 * values must be pushed in the order their fragments stand in the finished SQL; moving a fragment
 * means moving its values too. VaciaBoletasInforme has to run before LlenaBoletasInforme on the
 * same connection, since the insert needs the table to exist and to be empty. CreaPagosDeudaAnual
 * depends on neither: an inner query sums each student's fees and an outer one derives totals and
 * balance from those sums.
 */
#include "data/trabajo_deuda_anual.h"

#include <QByteArray>
#include <QStringList>

#include <utility>

namespace kalmeo::data {

using platform::Connection;
using platform::Params;

namespace {

// These codes are matched against cod_concepto in the movements and against concepto in the fee
// details, so both tables of the report depend on the same three values.
const char* const kConceptoIncoDeudaAnual = "inco";
const char* const kConceptoMatriculaDeudaAnual = "ct00";
const char* const kConceptoEscolaridadDeudaAnual = "esco";

}  // namespace

// The list columns are NOT NULL with no default, so an insert has to give all twelve, an empty
// list as ''. The key allows one row per student: a second fill without emptying first fails on
// the repeated run_alu.
void VaciaBoletasInforme(Connection& cn)
{
    cn.execute(QStringLiteral(
        "CREATE TEMPORARY TABLE IF NOT EXISTS temp_boletas_informe ("
        "run_alu VARCHAR(15) NOT NULL, "
        "fecha_inco TEXT NOT NULL, tipo_inco TEXT NOT NULL, folio_inco TEXT NOT NULL, monto_inco TEXT NOT NULL, "
        "fecha_matri TEXT NOT NULL, tipo_matri TEXT NOT NULL, folio_matri TEXT NOT NULL, monto_matri TEXT NOT NULL, "
        "fecha_esco TEXT NOT NULL, tipo_esco TEXT NOT NULL, folio_esco TEXT NOT NULL, monto_esco TEXT NOT NULL, "
        "PRIMARY KEY (run_alu)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci"));
    // IF NOT EXISTS leaves a table from an earlier run as it was, rows included, so the emptying
    // is a step of its own.
    cn.execute(QStringLiteral("DELETE FROM temp_boletas_informe"));
}

// The inner query numbers the movements within each student, physical folio and concept by receipt
// date and movement folio; the outer one keeps number 1 and folds the entries into one row per
// student. If folio 120 carries esco movements 501 and 502 on one date, it gives a single entry,
// with the type and amount of 501.
qint64 LlenaBoletasInforme(int agno, bool rango, const QDate& corte, const QDate& desde, const QDate& hasta,
                           Connection& cn)
{
    Params p;
    QStringList listas;
    // One list of one concept: the values of its entries in folio order, "" when it has none.
    auto lista = [&](const char* concepto, const char* valor, const char* separador, const char* columna) {
        // The separator is the statement's syntax, never a bound value.
        p << QString::fromLatin1(concepto);
        // IF turns other concepts into NULL, which GROUP_CONCAT skips. The four lists of a concept
        // share this ordering, so the entries of a folio line up across date, type, folio and
        // amount. COALESCE turns the NULL of a student without the concept into '', as the columns
        // refuse NULL.
        listas << QStringLiteral("COALESCE(GROUP_CONCAT(IF(concepto = ?, %1, NULL) ORDER BY folio, concepto "
                                 "SEPARATOR '%3'), '') AS %2")
                      .arg(QLatin1String(valor), QLatin1String(columna), QLatin1String(separador));
    };
    // INSERT ... SELECT pairs columns by position and ignores the aliases, so the order of the
    // concepts here, and of the four calls inside, must stay that of the insert's column list.
    for (const auto& [concepto, sufijo] : {std::pair{kConceptoIncoDeudaAnual, "inco"},
                                           std::pair{kConceptoMatriculaDeudaAnual, "matri"},
                                           std::pair{kConceptoEscolaridadDeudaAnual, "esco"}}) {
        const QByteArray s = QByteArray(sufijo);
        // The temporary QByteArray lives until the end of the call, and the lambda copies the name
        // into a QString before that, so the pointer is not used after it dies.
        lista(concepto, "CAST(fecha AS CHAR)", "<>", QByteArray("fecha_" + s).constData());
        lista(concepto, "tipo", "-", QByteArray("tipo_" + s).constData());
        lista(concepto, "folio", "-", QByteArray("folio_" + s).constData());
        lista(concepto, "monto", "-", QByteArray("monto_" + s).constData());
    }
    // The year bounds the due date of the movement, not the receipt's date: a receipt of December
    // 2023 for a fee due in March 2024 belongs to 2024.
    p << QDate(agno, 1, 1) << QDate(agno, 12, 31);
    QString periodo;
    if (rango) {
        periodo = QStringLiteral("b.fecha_blta BETWEEN ? AND ?");
        p << desde << hasta;
    } else {
        periodo = QStringLiteral("b.fecha_blta <= ?");
        p << corte;
    }
    p << 1;  // the first movement of each entry
    // From the year's movements to their receipts, by key: a cut-off takes in every receipt ever
    // issued, so a plan that starts from the receipts reads the campus's whole history.
    return cn.execute(
        QStringLiteral("INSERT INTO temp_boletas_informe (run_alu, fecha_inco, tipo_inco, folio_inco, monto_inco, "
                       "fecha_matri, tipo_matri, folio_matri, monto_matri, fecha_esco, tipo_esco, folio_esco, "
                       "monto_esco) SELECT run_alu, %1 FROM ("
                       "SELECT b.run_alu, b.folio_blta_fisico AS folio, mv.cod_concepto AS concepto, "
                       "b.fecha_blta AS fecha, mv.tipo_pago AS tipo, mv.monto_pago AS monto, "
                       "ROW_NUMBER() OVER (PARTITION BY b.run_alu, b.folio_blta_fisico, mv.cod_concepto "
                       "ORDER BY b.fecha_blta, mv.folio_mvto) AS n "
                       "FROM fnza_movimientos_mensualidad mv "
                       "STRAIGHT_JOIN fnza_dtll_mvto dm ON dm.folio_mvto = mv.folio_mvto "
                       "STRAIGHT_JOIN fnza_boletas b ON b.folio_blta = dm.folio_blta "
                       "WHERE mv.fech_venc_cptos BETWEEN ? AND ? AND %2) x "
                       "WHERE x.n = ? GROUP BY run_alu ORDER BY run_alu")
            .arg(listas.join(QStringLiteral(", ")), periodo),
        p);
}

// The joins must keep one enrolment row and one guardian row per student, since a second of either
// would multiply every sum. They are inner joins, so an enrolled student without fee details or
// without a registered guardian that year gets no row.
void CreaPagosDeudaAnual(const FiltroPagosDeudaAnual& f, Connection& cn)
{
    const QString inco = QString::fromLatin1(kConceptoIncoDeudaAnual);
    const QString matricula = QString::fromLatin1(kConceptoMatriculaDeudaAnual);
    const QString esco = QString::fromLatin1(kConceptoEscolaridadDeudaAnual);
    Params p;
    // The paid test on a detail's one payment date: within the range, or not after the cut-off (a
    // detail without a date counts).
    auto pagado = [&](const QString& concepto) {
        p << concepto;
        // In range mode a detail without a payment date fails BETWEEN and adds 0, unlike in the
        // cumulative mode below. Both ends of the range count.
        if (f.rango) {
            p << f.desde << f.hasta;
            return QStringLiteral("SUM(CASE WHEN d.concepto = ? AND d.fech_pago BETWEEN ? AND ? THEN d.monto_abono "
                                  "ELSE 0 END)");
        }
        p << f.corte;
        return QStringLiteral("SUM(CASE WHEN d.concepto = ? AND (d.fech_pago IS NULL OR d.fech_pago <= ?) "
                              "THEN d.monto_abono ELSE 0 END)");
    };
    // Sums the full instalment whether paid or not; ELSE 0 gives 0 rather than NULL to a student
    // without the concept, so the totals built on it stay numeric.
    auto debido = [&](const QString& concepto) {
        p << concepto;
        return QStringLiteral("SUM(CASE WHEN d.concepto = ? THEN d.monto_tot_cuota ELSE 0 END)");
    };

    QStringList interno;
    // The grouping is by student alone, so the other columns go through MIN to give one value per
    // group. For Colegiatura it changes nothing, as the join already fixes d.agno to the enrolment
    // year.
    interno << QStringLiteral("MIN(m.fec_mat_r) AS fec_mat_r") << QStringLiteral("MIN(ap.rut_apo) AS Rut_apo")
            << QStringLiteral("MIN(CONCAT(ap.noms_apo, ' ', ap.ape1_apo, ' ', ap.ape2_apo)) AS Apoderado")
            << QStringLiteral("m.ci_alu AS Rut_Alu")
            << QStringLiteral("MIN(CONCAT(pos.ape_pat_alu, ' ', pos.ape_mat_alu, ' ', pos.nom_alu)) AS Alumno")
            << QStringLiteral("MIN(d.agno) AS Colegiatura");
    if (f.uf)
        interno << debido(inco) + QStringLiteral(" AS Cuota_inco");
    interno << debido(matricula) + QStringLiteral(" AS Matricula")
            << QStringLiteral("MONTH(MIN(m.fec_mat_r)) AS mes_matricula");
    // Unpaid monthly fees: pesos, or at the UF campus their UF at the day's value, one rounding for
    // the student's sum; a detail with a negative credit counts in neither part.
    if (f.uf) {
        // The UF value is bound as text and cast, as multiplying by a bare string would be done in
        // floating point. Three unpaid fees of 1.5 UF at 37000.50 give 4.5 * 37000.50 = 166502.25,
        // so 166502; rounding each fee first would give 166503. A fee with any positive credit
        // counts whole, at its peso amount.
        p << esco << f.valorUF.texto() << esco;
        interno << QStringLiteral("ROUND(SUM(CASE WHEN d.concepto = ? AND d.monto_abono = 0 THEN d.monto_tot_cuota_UF "
                                  "ELSE 0 END) * CAST(? AS DECIMAL(18,4)), 0) + SUM(CASE WHEN d.concepto = ? AND "
                                  "d.monto_abono > 0 THEN d.monto_tot_cuota ELSE 0 END) AS Mensualidades");
    } else {
        p << esco << esco;
        interno << QStringLiteral("ROUND(SUM(CASE WHEN d.concepto = ? AND d.monto_abono = 0 THEN d.monto_tot_cuota "
                                  "ELSE 0 END)) + SUM(CASE WHEN d.concepto = ? AND d.monto_abono > 0 THEN "
                                  "d.monto_tot_cuota ELSE 0 END) AS Mensualidades");
    }
    p << QStringLiteral("Marzo");
    interno << QStringLiteral("? AS Desde");
    const char* const meses[] = {"Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre",
                                 "Noviembre", "Diciembre"};
    // ELT counts from 1, hence the 2 taken off: month 3 gives entry 1, Marzo, and month 12 entry
    // 10, Diciembre. A highest month below 3 falls to the ELSE, Febrero. The maximum runs over the
    // student's details of every concept.
    p << 3 << 12 << 2;  // the monthly fees' months, March the first
    for (const char* mes : meses)
        p << QString::fromLatin1(mes);
    p << QStringLiteral("Febrero");
    interno << QStringLiteral("CASE WHEN MAX(d.mes) BETWEEN ? AND ? THEN ELT(MAX(d.mes) - ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                              "?, ?) ELSE ? END AS Hasta");
    if (f.uf)
        interno << pagado(inco) + QStringLiteral(" AS Pagado_cuota_inco");
    // Both calls push values within one chain; C++17 evaluates the operands of << from left to
    // right, so the matricula values go in before the esco ones, as in the text.
    interno << pagado(matricula) + QStringLiteral(" AS Pagado_matricula")
            << pagado(esco) + QStringLiteral(" AS Pagado_mensualidades");

    // These belong to the FROM clause and so come after all the select list's values: enrolment
    // year, latest enrolment date, guardian year. Range mode sets no earliest enrolment date, so
    // students enrolled before desde are listed too.
    p << f.agno << (f.rango ? f.hasta : f.corte) << f.agno;
    // One row per student: a student withdrawn and enrolled again has two enrolments of the year,
    // and his fees are counted once.
    const QString consulta =
        QStringLiteral("SELECT %1 FROM (SELECT ci_alu, anno_mat, MIN(fec_mat_r) AS fec_mat_r FROM matriculas "
                       "WHERE anno_mat = ? AND fec_mat_r IS NOT NULL AND fec_mat_r <= ? GROUP BY ci_alu, anno_mat) m "
                       "JOIN fnza_detalle_mensualidad d ON d.run_alu = m.ci_alu AND d.agno = m.anno_mat "
                       "JOIN meses ms ON ms.num_mes = d.mes "
                       "JOIN postulantes pos ON pos.ci_alu = m.ci_alu "
                       "JOIN (SELECT ax.ci_alu, MIN(ax.rut_apo) AS rut_apo FROM apo_x_alu ax "
                       "JOIN apoderados a2 ON a2.rut_apo = ax.rut_apo WHERE ax.agno = ? GROUP BY ax.ci_alu) g "
                       "ON g.ci_alu = m.ci_alu "
                       "JOIN apoderados ap ON ap.rut_apo = g.rut_apo "
                       "GROUP BY m.ci_alu")
            .arg(interno.join(QStringLiteral(", ")));

    // A SELECT cannot reuse its own aliases, so the totals are worked out one level up, over the
    // inner query's named columns. This level binds no values.
    QStringList externo;
    if (!f.uf || f.rango)
        externo << QStringLiteral("fec_mat_r");
    // The texts in the report's collation, as temp_boletas_informe has them.
    auto espanol = [](const char* columna) {
        return QStringLiteral("%1 COLLATE utf8mb4_spanish_ci AS %1").arg(QLatin1String(columna));
    };
    externo << espanol("Rut_apo") << espanol("Apoderado") << espanol("Rut_Alu") << espanol("Alumno")
            << QStringLiteral("Colegiatura");
    if (f.uf)
        externo << QStringLiteral("Cuota_inco");
    externo << QStringLiteral("Matricula") << QStringLiteral("mes_matricula") << QStringLiteral("Mensualidades")
            << (f.uf ? QStringLiteral("Cuota_inco + Matricula + Mensualidades AS Total_a_pagar")
                     : QStringLiteral("Matricula + Mensualidades AS Total_a_pagar"))
            << espanol("Desde") << espanol("Hasta");
    // A bare sum, so the balance has to wrap it in parentheses: 550000 - (50000 + 200000) is
    // 300000, while without them it would come to 700000.
    const QString pagadoTotal = f.uf ? QStringLiteral("Pagado_cuota_inco + Pagado_matricula + Pagado_mensualidades")
                                     : QStringLiteral("Pagado_matricula + Pagado_mensualidades");
    if (f.uf)
        externo << QStringLiteral("Pagado_cuota_inco");
    externo << QStringLiteral("Pagado_matricula") << QStringLiteral("Pagado_mensualidades")
            << pagadoTotal + QStringLiteral(" AS Total_pagado")
            << QStringLiteral("%1 - (%2) AS Saldo_por_pagar")
                   .arg(f.uf ? QStringLiteral("Cuota_inco + Matricula + Mensualidades")
                             : QStringLiteral("Matricula + Mensualidades"),
                        pagadoTotal);

    // The columns vary with uf and rango, so a table left by an earlier run cannot just be
    // emptied. TEMPORARY keeps the drop from touching a permanent table of the same name.
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_pagos"));
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_pagos (PRIMARY KEY (Rut_Alu)) ENGINE=InnoDB DEFAULT "
                              "CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci AS SELECT %1 FROM (%2) x")
                   .arg(externo.join(QStringLiteral(", ")), consulta),
               p);
}

}  // namespace kalmeo::data
