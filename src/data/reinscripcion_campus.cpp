#include "data/reinscripcion_campus.h"

namespace kalmeo::data {

qint64 FijaFormasPagoCampus(const QString& ciAlu, int anno, const QDate& fecMat, const QString& formaPago,
                            const QString& tpMensualidad, const QString& usuario, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE matriculas SET ind_beca = 0, forma_pago = ?, fp_matricula = ?, "
                                     "fp_mensualidad = ?, usuario_ingreso = ?, ind_mbeca = 0, ind_cup = 0, ind_cont = 0, "
                                     "ind_cheq = 0, ind_pac = 0 WHERE ci_alu = ? AND fec_mat <=> ? AND anno_mat = ? LIMIT 1"),
                      {formaPago, formaPago, tpMensualidad, usuario.left(100), ciAlu, fecMat,
                       anno});
}

qint64 FijaBaseUFConservandoExencion(const QString& runAlu, int agno, const QString& arancelUF, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET monto_total_UF = ?, "
                                     "monto_tot_cuota_UF = GREATEST(0, ? - monto_exen_UF) "
                                     "WHERE run_alu = ? AND agno = ? AND concepto = 'esco' "
                                     "AND estado_dtll NOT IN ('clda', 'cred')"),
                      {arancelUF, arancelUF, runAlu, agno});
}

std::vector<DescuentoDetalle> LeeDescuentosDetalles(const QString& runAlu, int agno, platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT concepto, mes, monto_exen_desc, monto_exen_UF FROM "
                                                           "fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? "
                                                           "AND (monto_exen_desc <> 0 OR monto_exen_UF <> 0)"),
                                            {runAlu, agno});
    std::vector<DescuentoDetalle> v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toInt(), rs.at(i, 2).toString(), rs.at(i, 3).toString()});
    return v;
}

void RestauraDescuentosDetalles(const QString& runAlu, int agno, const std::vector<DescuentoDetalle>& descuentos,
                                platform::Connection& cn)
{
    for (const DescuentoDetalle& d : descuentos)
        cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = ?, monto_exen_UF = ?, "
                                  "monto_tot_cuota = GREATEST(0, monto_total - monto_exen_hno - monto_exen_bca - ? - "
                                  "monto_exen_conv - monto_exen_tipo_pago), "
                                  "monto_tot_cuota_UF = GREATEST(0, monto_total_UF - ?) "
                                  "WHERE run_alu = ? AND agno = ? AND concepto = ? AND mes = ? "
                                  "AND NOT (concepto = 'esco' AND estado_dtll IN ('clda', 'cred'))"),
                   {d.exencion, d.exencionUF, d.exencion, d.exencionUF, runAlu, agno, d.concepto, d.mes});
}

}  // namespace kalmeo::data
