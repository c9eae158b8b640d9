/*
 * Reads the guardians under review and lays them out as grid and print rows. CasosPendientes
 * fetches one case per guardian in a single statement; FilasDetallesPendientes numbers those cases
 * and passes each to CeldasPendiente, which picks the action. That choice rests on the payment
 * form and the optional live amount, so the reader and the cell builder must agree that an absent
 * amount means no live coupon. Nothing is written to the database or kept between calls.
 */
#include "finance/coupons/cuponeras_pendientes.h"

#include "common/fechas.h"


namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;

// The payment form is tested before the amount: " sinalumno " gives ELIMINAR with a blank current
// amount. Otherwise an absent amount gives GENERAR, and a present one, even zero, MODIFICAR.
QStringList CeldasPendiente(int item, const RevisionCuponera& r)
{
    QString accion, actual;
    if (r.formaPago.trimmed().toUpper() == u"SINALUMNO") {
        accion = QStringLiteral("ELIMINAR");
    } else if (!r.actual) {
        accion = QStringLiteral("GENERAR");
        actual = QStringLiteral("No Existe");
    } else {
        accion = QStringLiteral("MODIFICAR");
        actual = r.actual->texto();
    }
    return {QString::number(item),
            r.empresa,
            r.fechaModificacion.toString(QStringLiteral("dd/MM/yyyy")),
            accion,
            QString::number(common::MesCuota(r.fechaModificacion)),
            common::NombreMes(r.hasta),
            r.rutApo,
            r.nombre,
            actual,
            r.montoMens.texto(),
            QString::number(r.folioMens)};
}

// A guardian with changed rows in months 3 and 5 yields one case: the month 3 row, with desde 3
// and hasta 5. The inner joins drop review rows without a fee row or a guardian; a campus without
// a name stays, with an empty company.
QList<RevisionCuponera> CasosPendientes(Connection& cn)
{
    // Each guardian once: his changed row of the lowest month (lowest folio on a tie) with the
    // payment form and date of its first review, the months his changed rows span, and that
    // month's live coupon ('EL' and 'NU' are not), the first found.
    const platform::RecordSet rs = cn.query(QStringLiteral(
        "SELECT g.run_apo, CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo), g.forma_pago, "
        "COALESCE(h.nombre, '') AS empresa, g.fech_modificacion, g.desde, g.hasta, m.agno, m.folio_mens, m.monto_mens, "
        "(SELECT d.valor FROM fnza_cuponeras c JOIN fnza_deta_cupones d ON d.folio_cuponera = c.folio_cuponera "
        " WHERE c.rut_apo = m.run_apo AND c.agno = m.agno AND c.colegio = m.colegio AND d.mes = m.mes "
        " AND d.estado NOT IN ('EL', 'NU') ORDER BY d.folio_cupon LIMIT 1) "
        "FROM (SELECT x.run_apo, x.folio_mens, x.forma_pago, x.fech_modificacion, "
        "      MIN(y.mes) OVER (PARTITION BY x.run_apo) AS desde, MAX(y.mes) OVER (PARTITION BY x.run_apo) AS hasta, "
        "      ROW_NUMBER() OVER (PARTITION BY x.run_apo ORDER BY y.mes, y.folio_mens, x.fech_modificacion) AS n "
        "      FROM fnza_apoderado_revisar x JOIN fnza_mensualidad y ON y.folio_mens = x.folio_mens) g "
        "JOIN apoderados a ON a.rut_apo = g.run_apo "
        "JOIN fnza_mensualidad m ON m.folio_mens = g.folio_mens "
        "LEFT JOIN hist_cod_colegio h ON h.colegio = m.colegio "
        "WHERE g.n = 1 ORDER BY empresa, g.fech_modificacion, g.run_apo, m.folio_mens"));
    QList<RevisionCuponera> casos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        RevisionCuponera r;
        r.rutApo = rs.at(i, 0).toString();
        r.nombre = rs.at(i, 1).toString();
        r.formaPago = rs.at(i, 2).toString();
        r.empresa = rs.at(i, 3).toString();
        r.fechaModificacion = rs.at(i, 4).toDate();
        r.desde = rs.at(i, 5).toInt();
        r.hasta = rs.at(i, 6).toInt();
        r.agno = rs.at(i, 7).toInt();
        r.folioMens = rs.at(i, 8).toLongLong();
        r.montoMens = Pesos::deCampo(rs.at(i, 9));
        r.tieneLibro = r.formaPago.trimmed().toUpper() != u"SINALUMNO";
        // The subquery runs for every row, so its result is discarded here for "sinalumno". NULL
        // must stay an empty optional, since a zero would read as an existing coupon.
        if (r.tieneLibro && !rs.at(i, 10).isNull())
            r.actual = Pesos::deCampo(rs.at(i, 10));
        casos << r;
    }
    return casos;
}

std::vector<QStringList> FilasDetallesPendientes(const QList<RevisionCuponera>& casos)
{
    std::vector<QStringList> filas;
    // Items count from 1 in the order of the list; an empty list still returns the one blank row.
    for (qsizetype i = 0; i < casos.size(); ++i)
        filas.push_back(CeldasPendiente(static_cast<int>(i + 1), casos[i]));
    filas.push_back(QStringList());  // the grid's trailing empty row is printed too
    return filas;
}

}  // namespace kalmeo::finance
