/*
 * Reads the year's enrolment roll with a single query, one row per fee detail and guardian link,
 * and supplies the first year to offer.
 */
#include "students/enrolment/nomina_matriculados.h"

#include "common/lookups.h"

namespace kalmeo::students {

int PrimerAnnoNomina(platform::Connection& cn)
{
    return common::AjusteEnteroCfg("NominaPrimerAgno", 2021, 1900, 9999, cn);
}

platform::RecordSet NominaMatriculados(int agno, platform::Connection& cn)
{
    // The year is bound twice, first for the cheque subquery, then for the enrolments. MIN reduces
    // several cheque holders to one, so they don't multiply rows. The other joins are inner: a
    // student without fee details doesn't appear. Months sort by number, not by name.
    return cn.query(
        QStringLiteral(
            "SELECT x.rut_apo AS RUT_APO, CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS NOMBRE_APOD, "
            "m.ci_alu AS RUT_ALU, COALESCE((SELECT MIN(c.run_titular) FROM fnza_cheques_recibidos c "
            "WHERE c.run_apo = x.rut_apo AND c.agno = ?), x.rut_apo) AS RUT_FINANCIERO, "
            "CASE WHEN m.activo_alu = 'SI' THEN 'ACTIVO' ELSE 'RETIRADO' END AS ESTADO, "
            "d.monto_tot_cuota AS MONTO, ms.mes AS MENSUALIDAD, m.fec_mat_r AS FECH_ING, "
            "m.usuario_ingreso AS USUARIO_INGRESO "
            "FROM matriculas m JOIN apo_x_alu x ON x.ci_alu = m.ci_alu AND x.agno = m.anno_mat "
            "JOIN apoderados a ON a.rut_apo = x.rut_apo "
            "JOIN fnza_detalle_mensualidad d ON d.run_alu = m.ci_alu AND d.agno = m.anno_mat "
            "JOIN meses ms ON ms.num_mes = d.mes "
            "WHERE m.anno_mat = ? AND m.fec_mat_r IS NOT NULL "
            "ORDER BY m.fec_mat_r, NOMBRE_APOD, m.ci_alu, d.mes, x.rut_apo"),
        {agno, agno});
}

}  // namespace kalmeo::students
