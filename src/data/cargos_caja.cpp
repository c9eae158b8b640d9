/*
 * Reads a guardian's month-1 fee row under lock, with its details and a count of the student's
 * charges of one kind, and inserts a new charge's detail. Each locking read is a single UNION ALL
 * whose rows carry a letter in column 0, and one shared reader folds them into a MesDeCargos. The
 * two reads differ in how they find the month row: by guardian, year and configured campus, or by
 * a folio the caller already holds. Row locks last as long as the transaction, so the read, the
 * decision and the insert belong in the same one.
 */
#include "data/cargos_caja.h"

#include "data/campus.h"
#include "data/columnas.h"
#include "data/mensualidades.h"

namespace kalmeo::data {

using common::Pesos;
using common::UF;
using platform::Connection;

namespace {

// Turns a concept prefix into a LIKE pattern for "begins with": `gco` gives `gco%`, and `a_b`
// gives `a\_b%`. Unescaped, the underscore would match any character and the count would take in
// other concepts.
QString patronDe(const QString& prefijo)
{
    QString patron = prefijo;
    // The backslash is doubled first. Done last, it would double the ones just put before % and _,
    // leaving an escaped backslash followed by a live wildcard.
    patron.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return patron + QLatin1Char('%');
}

// The rows of the locking read: 'c' the campus code, 'd' each detail (its month row in column 4),
// 'm' the month row, 'n' the student's count.
MesDeCargos leeMesDeCargos(const platform::RecordSet& rs)
{
    // A part that returns no row leaves its defaults: without an 'm' row, `existe` stays false and
    // `folioMens` 0.
    MesDeCargos r;
    Folio detallesDe = 0;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString tipo = rs.at(i, 0).toString();
        if (tipo == QLatin1String("c")) {
            r.colegio = rs.at(i, 4).toString();
        } else if (tipo == QLatin1String("d")) {
            // The meaning of columns 2 and 4 depends on the letter: here an amount and a folio, in
            // an 'm' row the credited amount and the state. Details of 50000 and 30000 give a sum
            // of 80000.
            r.sumaDetalles += Pesos::deCampo(rs.at(i, 2));
            r.sumaDetallesDecimal = r.sumaDetallesDecimal + UF::deCampo(rs.at(i, 3));
            // All the details come from one month row, so the last value stands for them all; it
            // stays 0 when there are none.
            detallesDe = rs.at(i, 4).toLongLong();
        } else if (tipo == QLatin1String("m")) {
            r.existe = true;
            r.folioMens = rs.at(i, 1).toLongLong();
            r.abono = Pesos::deCampo(rs.at(i, 2));
            r.estado = rs.at(i, 4).toString();
        } else {
            // Any other letter ends here, so a part added to the unions needs its own test above.
            r.cargosDelAlumno = rs.at(i, 1).toInt();
        }
    }
    // Details of folio 900 with row 905 locked give `existe` false, but `folioMens` keeps 905 for
    // the caller's next lock. With no details there is nothing to contradict the row.
    if (r.existe && detallesDe != 0 && detallesDe != r.folioMens)
        r.existe = false;  // the details locked are another row's
    return r;
}

}  // namespace

MesDeCargos BloqueaMesUnoDeCargos(const QString& runApo, int agno, const QString& runAlu, const QString& prefijo,
                                  Connection& cn)
{
    // The key's row is named by a plain read inside the statement, which locks nothing: its
    // details are locked first, then the row itself, the book's order.
    const QString campus = QStringLiteral("LEFT((SELECT TRIM(valor) FROM cfg WHERE param = ? LIMIT 1), ?)");
    // The `campus` fragment holds two marks, so each %1 takes `codvq` and 6 from the list, between
    // the guardian's run and the month. The month row is searched twice with the same conditions
    // and order; if one search changed alone, the details and the row could come from different
    // folios.
    const QString codvq = QStringLiteral("CODVQ");
    const QString apo = cortaAColumna(runApo, 15);
    const platform::RecordSet rs = cn.query(
        QStringLiteral(
            "(SELECT ?, NULL, NULL, NULL, TRIM(valor) FROM cfg WHERE param = ? LIMIT 1) UNION ALL "
            "(SELECT ?, folio_dtll, monto_tot_cuota, monto_tot_cuota_d, folio_mens FROM fnza_detalle_mensualidad "
            "WHERE folio_mens = (SELECT folio_mens FROM fnza_mensualidad WHERE run_apo = ? AND colegio6 = %1 AND "
            "mes = ? AND agno = ? ORDER BY folio_mens LIMIT 1) ORDER BY folio_dtll FOR UPDATE) UNION ALL "
            "(SELECT ?, folio_mens, abono_mens, NULL, estado_mens FROM fnza_mensualidad WHERE run_apo = ? AND "
            "colegio6 = %1 AND mes = ? AND agno = ? ORDER BY folio_mens LIMIT 1 FOR UPDATE) UNION ALL "
            "(SELECT ?, COUNT(*), NULL, NULL, NULL FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? AND "
            "mes = ? AND concepto LIKE ? LOCK IN SHARE MODE)")
            .arg(campus),
        {QStringLiteral("c"), codvq,
         QStringLiteral("d"), apo, codvq, 6, 1, agno,
         QStringLiteral("m"), apo, codvq, 6, 1, agno,
         QStringLiteral("n"), runAlu, agno, 1, patronDe(prefijo)});
    // `colegio` receives the whole trimmed code, while the search compares its first 6 characters.
    return leeMesDeCargos(rs);
}

// The month row is sought by folio and also by guardian, campus, month and year. If it has moved
// to another key, the 'm' part returns nothing and `existe` is false, though the details under the
// folio are still locked and summed.
MesDeCargos BloqueaMesDeCargos(Folio folioMens, const QString& runApo, const QString& colegio, int agno,
                               const QString& runAlu, const QString& prefijo, Connection& cn)
{
    // The parts run in their order: the details by key, then their month row, then the count.
    const platform::RecordSet rs = cn.query(
        QStringLiteral(
            "(SELECT ?, folio_dtll, monto_tot_cuota, monto_tot_cuota_d, folio_mens FROM fnza_detalle_mensualidad "
            "WHERE folio_mens = ? ORDER BY folio_dtll FOR UPDATE) UNION ALL "
            "(SELECT ?, folio_mens, abono_mens, NULL, estado_mens FROM fnza_mensualidad WHERE folio_mens = ? AND "
            "run_apo = ? AND colegio6 = ? AND mes = ? AND agno = ? FOR UPDATE) UNION ALL "
            "(SELECT ?, COUNT(*), NULL, NULL, NULL FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? AND "
            "mes = ? AND concepto LIKE ? LOCK IN SHARE MODE)"),
        {QStringLiteral("d"), folioMens, QStringLiteral("m"), folioMens, runApo, CodigoCampus(colegio), 1, agno,
         QStringLiteral("n"), runAlu, agno, 1, patronDe(prefijo)});
    MesDeCargos r = leeMesDeCargos(rs);
    // This read has no 'c' part, so the campus returned is the argument as it was passed.
    r.colegio = colegio;
    return r;
}

Folio InsertaCargoMesUno(const CargoMesUno& c, Connection& cn)
{
    // RETURNING hands back the new folio from the insert itself, with no second query. The month 1
    // is written both in the due date and in `mes`, and must match the month the locking reads
    // look for, or the next count would miss this charge.
    return cn.scalar(
        QStringLiteral("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, fech_venc, "
                       "monto_total, monto_tot_cuota, monto_abono, fech_pago, estado_dtll, cod_convenio, mes, agno, "
                       "tercio, motivo_ajuste, monto_tot_cuota_d, taller, tipo_taller, monto_taller, tipo_cliente) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                       "RETURNING folio_dtll"),
        {c.folioMens, cortaAColumna(c.runAlu, 15), CodigoCampus(c.colegio), cortaAColumna(c.concepto, 10),
         FechaVencimiento(1, c.agno), c.monto.valor(), c.monto.valor(), 0, QStringLiteral("0000-00-00"),
         QStringLiteral("impg"), QStringLiteral("none"), 1, c.agno, QStringLiteral("NO"), QString(),
         UF::DesdeDiezmilesimas(c.monto.valor() * UF::kEscala).texto(), cortaAColumna(c.taller, 60),
         cortaAColumna(c.tipoTaller, 30), c.monto.valor(), cortaAColumna(c.tipoCliente, 30)})
        .toLongLong();
}

}  // namespace kalmeo::data
