/*
 * Rewrites payment types and fee amounts around the rebuild of a student's fee plan. The discounts
 * must be read before the rebuild and passed back after it, since the vector returned by the read
 * is their only carrier between the two calls. Nets are computed again by the server from the
 * gross and the exemptions and held at 0 or above, and monthly fees (`esco`) in state `clda` or
 * `cred` are left alone.
 */
#include "data/reinscripcion_campus.h"

namespace kalmeo::data {

qint64 FijaFormasPagoCampus(const QString& ciAlu, int anno, const QDate& fecMat, const QString& formaPago,
                            const QString& tpMensualidad, const QString& usuario, platform::Connection& cn)
{
    // `<=>` also matches when both sides are NULL, so an enrolment without a date can be found,
    // which `=` would never do. `formaPago` is bound twice, for `forma_pago` and `fp_matricula`.
    return cn.execute(QStringLiteral("UPDATE matriculas SET ind_beca = 0, forma_pago = ?, fp_matricula = ?, "
                                     "fp_mensualidad = ?, usuario_ingreso = ?, ind_mbeca = 0, ind_cup = 0, ind_cont = 0, "
                                     "ind_cheq = 0, ind_pac = 0 WHERE ci_alu = ? AND fec_mat <=> ? AND anno_mat = ? LIMIT 1"),
                      {formaPago, formaPago, tpMensualidad, usuario.left(100), ciAlu, fecMat,
                       anno});
}

qint64 FijaBaseUFConservandoExencion(const QString& runAlu, int agno, const QString& arancelUF, platform::Connection& cn)
{
    // With a base of 10 and an exemption of 2.5 the net is 7.5; with an exemption of 12 it is 0,
    // not -2.
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET monto_total_UF = ?, "
                                     "monto_tot_cuota_UF = GREATEST(0, ? - monto_exen_UF), valor_uf_cuota = 0 "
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
    // With no rows the derived table below would be empty parentheses, which is a syntax error.
    if (descuentos.empty())
        return;
    // Every fee's discount back in one statement: the kept values as a derived table joined by fee.
    QStringList filas;
    platform::Params params;
    for (const DescuentoDetalle& d : descuentos) {
        // A UNION takes its column names from its first SELECT, so only that one carries the
        // aliases the join uses.
        filas << (filas.isEmpty() ? QStringLiteral("SELECT ? AS concepto, ? AS mes, ? AS exencion, ? AS exencion_uf")
                                  : QStringLiteral("SELECT ?, ?, ?, ?"));
        params << d.concepto << d.mes << d.exencion << d.exencionUF;
    }
    // These two go last because the WHERE comes after the derived table's placeholders: two
    // discounts bind eight values, then the student and the year.
    params << runAlu << agno;
    // The nets read the exemption from `k`, not from the columns set beside them, because a
    // multi-table UPDATE promises no order of assignment. A gross of 100000 with a sibling
    // exemption of 10000 and a kept one of 20000 gives 70000. Details with no kept discount do not
    // join and stay untouched.
    cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad d JOIN (%1) k ON k.concepto = d.concepto AND k.mes = d.mes "
                              "SET d.monto_exen_desc = k.exencion, d.monto_exen_UF = k.exencion_uf, "
                              "d.monto_tot_cuota = GREATEST(0, d.monto_total - d.monto_exen_hno - d.monto_exen_bca - "
                              "k.exencion - d.monto_exen_conv - d.monto_exen_tipo_pago), "
                              "d.monto_tot_cuota_UF = GREATEST(0, d.monto_total_UF - k.exencion_uf), d.valor_uf_cuota = 0 "
                              "WHERE d.run_alu = ? AND d.agno = ? "
                              "AND NOT (d.concepto = 'esco' AND d.estado_dtll IN ('clda', 'cred'))")
                   .arg(filas.join(QStringLiteral(" UNION ALL "))),
               params);
}

}  // namespace kalmeo::data
