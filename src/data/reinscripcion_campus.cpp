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

}  // namespace kalmeo::data
