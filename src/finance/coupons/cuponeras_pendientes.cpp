#include "finance/coupons/cuponeras_pendientes.h"

#include "common/fechas.h"

#include <QHash>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;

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

QList<RevisionCuponera> CasosPendientes(Connection& cn)
{
    // The listed month row of each guardian: its changed row of the lowest month (lowest folio on a tie).
    const platform::RecordSet rs = cn.query(QStringLiteral(
        "SELECT g.run_apo, CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo), "
        "(SELECT r.forma_pago FROM fnza_apoderado_revisar r WHERE r.run_apo = g.run_apo AND r.folio_mens = m.folio_mens "
        " ORDER BY r.fech_modificacion LIMIT 1), COALESCE(h.nombre, '') AS empresa, "
        "(SELECT MIN(r.fech_modificacion) FROM fnza_apoderado_revisar r WHERE r.run_apo = g.run_apo "
        " AND r.folio_mens = m.folio_mens) AS fecha, g.desde, g.hasta, m.agno, m.folio_mens, m.monto_mens "
        "FROM (SELECT x.run_apo, MIN(y.mes) AS desde, MAX(y.mes) AS hasta FROM fnza_apoderado_revisar x "
        "      JOIN fnza_mensualidad y ON y.folio_mens = x.folio_mens GROUP BY x.run_apo) g "
        "JOIN apoderados a ON a.rut_apo = g.run_apo "
        "JOIN fnza_mensualidad m ON m.folio_mens = (SELECT MIN(y2.folio_mens) FROM fnza_apoderado_revisar x2 "
        "      JOIN fnza_mensualidad y2 ON y2.folio_mens = x2.folio_mens WHERE x2.run_apo = g.run_apo AND y2.mes = g.desde) "
        "LEFT JOIN hist_cod_colegio h ON h.colegio = m.colegio "
        "ORDER BY empresa, fecha, g.run_apo, m.folio_mens"));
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
        casos << r;
    }
    // The live coupons ('EL' and 'NU' are not) of every listed month row at once: the first found.
    const platform::RecordSet vivos = cn.query(QStringLiteral(
        "SELECT m.folio_mens, (SELECT d.valor FROM fnza_cuponeras c JOIN fnza_deta_cupones d "
        "ON d.folio_cuponera = c.folio_cuponera WHERE c.rut_apo = m.run_apo AND c.agno = m.agno "
        "AND c.colegio = m.colegio AND d.mes = m.mes AND d.estado NOT IN ('EL', 'NU') "
        "ORDER BY d.folio_cupon LIMIT 1) FROM fnza_mensualidad m "
        "WHERE m.folio_mens IN (SELECT folio_mens FROM fnza_apoderado_revisar)"));
    QHash<qint64, Pesos> actuales;
    for (qsizetype i = 0; i < vivos.recordCount(); ++i) {
        if (!vivos.at(i, 1).isNull())
            actuales.insert(vivos.at(i, 0).toLongLong(), Pesos::deCampo(vivos.at(i, 1)));
    }
    for (RevisionCuponera& r : casos) {
        r.tieneLibro = r.formaPago.trimmed().toUpper() != u"SINALUMNO";
        if (r.tieneLibro && actuales.contains(r.folioMens))
            r.actual = actuales.value(r.folioMens);
    }
    return casos;
}

std::vector<QStringList> FilasDetallesPendientes(const QList<RevisionCuponera>& casos)
{
    std::vector<QStringList> filas;
    for (qsizetype i = 0; i < casos.size(); ++i)
        filas.push_back(CeldasPendiente(static_cast<int>(i + 1), casos[i]));
    filas.push_back(QStringList());  // the grid's trailing empty row is printed too
    return filas;
}

}  // namespace kalmeo::finance
