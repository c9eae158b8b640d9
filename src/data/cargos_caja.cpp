#include "data/cargos_caja.h"

#include "data/campus.h"
#include "data/columnas.h"
#include "data/mensualidades.h"

namespace kalmeo::data {

using common::Pesos;
using common::UF;
using platform::Connection;

MesUnoDeCampus BuscaMesUnoDeCampus(const QString& runApo, int agno, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT c.valor, m.folio_mens FROM (SELECT TRIM(valor) AS valor FROM cfg WHERE param = 'CODVQ' "
                       "LIMIT 1) c LEFT JOIN fnza_mensualidad m ON m.run_apo = ? AND m.colegio6 = LEFT(c.valor, 6) AND "
                       "m.mes = 1 AND m.agno = ?"),
        {cortaAColumna(runApo, 15), agno});
    MesUnoDeCampus r;
    if (rs.isEmpty())
        return r;
    r.colegio = rs.at(0, 0).toString();
    r.folioMens = rs.at(0, 1).toLongLong();
    return r;
}

MesDeCargos BloqueaMesDeCargos(Folio folioMens, const QString& runApo, const QString& colegio, int agno,
                               const QString& runAlu, const QString& prefijo, Connection& cn)
{
    // The parts run in their order: the details by key, then their month row, then the count.
    QString patron = prefijo;
    patron.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    const platform::RecordSet rs = cn.query(
        QStringLiteral(
            "(SELECT 'd', folio_dtll, monto_tot_cuota, monto_tot_cuota_d, NULL FROM fnza_detalle_mensualidad "
            "WHERE folio_mens = ? ORDER BY folio_dtll FOR UPDATE) UNION ALL "
            "(SELECT 'm', folio_mens, abono_mens, NULL, estado_mens FROM fnza_mensualidad WHERE folio_mens = ? AND "
            "run_apo = ? AND colegio6 = ? AND mes = 1 AND agno = ? FOR UPDATE) UNION ALL "
            "(SELECT 'n', COUNT(*), NULL, NULL, NULL FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? AND "
            "mes = 1 AND concepto LIKE ? LOCK IN SHARE MODE)"),
        {folioMens, folioMens, runApo, CodigoCampus(colegio), agno, runAlu, agno, patron + QLatin1Char('%')});
    MesDeCargos r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString tipo = rs.at(i, 0).toString();
        if (tipo == QLatin1String("d")) {
            r.sumaDetalles += Pesos::deCampo(rs.at(i, 2));
            r.sumaDetallesDecimal = r.sumaDetallesDecimal + UF::deCampo(rs.at(i, 3));
        } else if (tipo == QLatin1String("m")) {
            r.existe = true;
            r.abono = Pesos::deCampo(rs.at(i, 2));
            r.estado = rs.at(i, 4).toString();
        } else {
            r.cargosDelAlumno = rs.at(i, 1).toInt();
        }
    }
    return r;
}

Folio InsertaCargoMesUno(const CargoMesUno& c, Connection& cn)
{
    return cn.scalar(
        QStringLiteral("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, fech_venc, "
                       "monto_total, monto_tot_cuota, monto_abono, fech_pago, estado_dtll, cod_convenio, mes, agno, "
                       "tercio, motivo_ajuste, monto_tot_cuota_d, taller, tipo_taller, monto_taller, tipo_cliente) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 0, '0000-00-00', 'impg', 'none', 1, ?, 'NO', '', ?, ?, ?, ?, ?) "
                       "RETURNING folio_dtll"),
        {c.folioMens, cortaAColumna(c.runAlu, 15), CodigoCampus(c.colegio), cortaAColumna(c.concepto, 10),
         FechaVencimiento(1, c.agno), c.monto.valor(), c.monto.valor(), c.agno,
         UF::DesdeDiezmilesimas(c.monto.valor() * UF::kEscala).texto(), cortaAColumna(c.taller, 60),
         cortaAColumna(c.tipoTaller, 30), c.monto.valor(), cortaAColumna(c.tipoCliente, 30)})
        .toLongLong();
}

}  // namespace kalmeo::data
