/*
 * Builds the SQL of two fee summaries for one year and runs it on the caller's connection. The two
 * Create functions only compose an INSERT with its values and touch no table; the two Llena
 * functions hand that statement, with a matching column list, to resumenPagosLlena, which rebuilds
 * the table before filling it. Both summaries share one FROM and WHERE, so a change there shifts
 * both.
 */
#include "data/informe_pagos_curso_resumen.h"

namespace kalmeo::data {

using platform::Connection;
using platform::Params;

namespace {

// The course rows of the year paired with their fee details, as both summaries count them: the
// FROM and WHERE of their statements, with its values.
SentenciaResumenPagos resumenPagosDetallesDelAgno(int agno)
{
    // The ten values follow the markers from left to right, so an added condition needs its value
    // at the same place. A detail is counted once for each current course row of its student.
    // Under '996' a code of 6 characters fails and one of 8 passes; under '110' it is the other
    // way round.
    return {QStringLiteral(" FROM alu_x_cur a JOIN fnza_detalle_mensualidad d ON d.run_alu = a.ci_alu AND d.agno = a.agno "
                           "WHERE a.agno = ? AND a.fec_cam = ? AND d.estado_dtll IN (?, ?, ?, ?) AND "
                           "((a.cod_ens <> ? AND CHAR_LENGTH(d.colegio) = ?) OR (a.cod_ens = ? AND CHAR_LENGTH(d.colegio) > ?))"),
            {agno, QStringLiteral("1111-11-11"), QStringLiteral("clda"), QStringLiteral("impg"), QStringLiteral("cred"),
             QStringLiteral("abon"), QStringLiteral("996"), 6, QStringLiteral("996"), 6}};
}

// A due date may be missing, so the group's columns are a unique key and an ordinal the primary one.
qint64 resumenPagosLlena(const QString& tabla, const QString& columnas, const QString& unica,
                         const SentenciaResumenPagos& llenado, Connection& cn)
{
    // The CREATE has no IF NOT EXISTS, so a second build on the same connection would fail without
    // this drop. TEMPORARY keeps it off a permanent table of the same name.
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + tabla);
    // id_fila numbers the rows as the filling SELECT delivers them, which keeps its ORDER BY
    // readable afterwards. The unique key can leave out agno because one build holds a single
    // year.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE %1 (%2, id_fila INT NOT NULL AUTO_INCREMENT, PRIMARY KEY (id_fila), "
                              "UNIQUE KEY %1_grupo (%3)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4")
                   .arg(tabla, columnas, unica));
    return cn.execute(llenado.sql, llenado.valores);
}

}  // namespace

// A SUM over a comparison counts the rows where it holds. With a total of 50000, an exemption of
// 50000 counts in beca_completa and one of 25000 in beca_media, as 2 * 25000 equals the total. The
// addition binds before the >, so a detail with both kinds of desc_depo exemption counts once.
// num_cursos sees only course letters that have a detail in the group.
SentenciaResumenPagos CreatePagosXCursoEst(int agno)
{
    const SentenciaResumenPagos origen = resumenPagosDetallesDelAgno(agno);
    SentenciaResumenPagos s;
    s.sql = QStringLiteral("INSERT INTO informe_pagos_x_curso_est (cod_ens, num_gra, agno, num_cursos, colegio, fech_venc, "
                           "num_alu, beca_completa, beca_media, desc_hmno, desc_conv, desc_depo, pagos) "
                           "SELECT a.cod_ens, a.num_gra, a.agno, COUNT(DISTINCT a.let_cur), d.colegio, d.fech_venc, "
                           "SUM(d.monto_total > 0), SUM(d.monto_exen_bca = d.monto_total), "
                           "SUM(2 * d.monto_exen_bca = d.monto_total), SUM(d.monto_exen_hno > 0), "
                           "SUM(d.monto_exen_conv > 0), SUM(d.monto_exen_desc + d.monto_exen_tipo_pago > 0), "
                           "SUM(d.monto_abono > 0)") +
            origen.sql +
            QStringLiteral(" GROUP BY d.colegio, a.cod_ens, a.num_gra, a.agno, d.fech_venc "
                           "ORDER BY d.fech_venc, d.colegio DESC, a.cod_ens, a.num_gra");
    s.valores = origen.valores;
    return s;
}

// porc_pago weighs money and porc_cuota weighs instalments: three of 100 with payments of 100, 50
// and 0 give 150 / 300, or 50, and 2 / 3, or about 66.67. A part payment counts as a whole one in
// num_abonos.
SentenciaResumenPagos CreatePagosXCursoComp(int agno)
{
    const SentenciaResumenPagos origen = resumenPagosDetallesDelAgno(agno);
    SentenciaResumenPagos s;
    s.sql = QStringLiteral("INSERT INTO informe_pagos_x_curso_comp (cod_ens, num_gra, agno, colegio, fech_venc, num_cuotas, "
                           "tot_cuotas, num_abonos, tot_abonos, porc_pago, porc_cuota) "
                           "SELECT a.cod_ens, a.num_gra, a.agno, d.colegio, d.fech_venc, COUNT(d.monto_tot_cuota), "
                           "SUM(d.monto_tot_cuota), SUM(d.monto_abono > 0), SUM(d.monto_abono), "
                           "SUM(d.monto_abono) / SUM(d.monto_tot_cuota) * 100, "
                           "SUM(d.monto_abono > 0) / COUNT(d.monto_tot_cuota) * 100") +
            origen.sql +
            // A fee with nothing to pay is no instalment: every group's divisors are above 0.
            QStringLiteral(" AND d.monto_tot_cuota > ? GROUP BY d.fech_venc, d.colegio, a.cod_ens, a.num_gra, a.agno "
                           "ORDER BY d.fech_venc, d.colegio DESC, a.cod_ens, a.num_gra");
    s.valores = origen.valores;
    // Goes last because its marker stands after the ten of the shared condition.
    s.valores << 0;
    return s;
}

qint64 LlenaPagosXCursoEst(int agno, Connection& cn)
{
    return resumenPagosLlena(
        QStringLiteral("informe_pagos_x_curso_est"),
        QStringLiteral("cod_ens VARCHAR(5) NOT NULL, num_gra INT NOT NULL, agno INT NOT NULL, num_cursos INT NOT NULL, "
                       "colegio VARCHAR(15) NOT NULL, fech_venc DATE NULL, num_alu INT NOT NULL, "
                       "beca_completa INT NOT NULL, beca_media INT NOT NULL, desc_hmno INT NOT NULL, "
                       "desc_conv INT NOT NULL, desc_depo INT NOT NULL, pagos INT NOT NULL"),
        QStringLiteral("colegio, cod_ens, num_gra, fech_venc"), CreatePagosXCursoEst(agno), cn);
}

qint64 LlenaPagosXCursoComp(int agno, Connection& cn)
{
    return resumenPagosLlena(
        QStringLiteral("informe_pagos_x_curso_comp"),
        QStringLiteral("cod_ens VARCHAR(5) NOT NULL, num_gra INT NOT NULL, agno INT NOT NULL, colegio VARCHAR(15) NOT NULL, "
                       "fech_venc DATE NULL, num_cuotas INT NOT NULL, tot_cuotas BIGINT NOT NULL, "
                       "num_abonos INT NOT NULL, tot_abonos BIGINT NOT NULL, porc_pago DECIMAL(14,4) NOT NULL, "
                       "porc_cuota DECIMAL(14,4) NOT NULL"),
        QStringLiteral("fech_venc, colegio, cod_ens, num_gra"), CreatePagosXCursoComp(agno), cn);
}

}  // namespace kalmeo::data
