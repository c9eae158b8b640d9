#include "data/trabajo_cheques.h"

namespace kalmeo::data {

namespace {

// One concept's fee months, grouped by guardian and month (and student, for the promissory list)
// on narrow columns only: a grouping that carried the names would send its work table to disk on a
// large campus. The names are joined to the groups afterwards (filasCompletas).
// The join order and indexes are fixed: from the year's enrolments, each further row by its key.
// Left to itself, the optimizer trusts the table statistics, which lag behind a bulk load (a new
// year's enrolments and fee plans); it then read the whole ledger against every guardian, and the
// list took minutes instead of a second.
QString parteGrupos(const QString& concepto, const QString& formaPago, const FiltroChequesPagos& f, bool porAlumno,
                    const QString& condicionUsuario)
{
    const QString forma = f.porFormaPago ? QStringLiteral("UPPER(m.%1)").arg(formaPago) : QStringLiteral("'CHEQUES'");
    const QString condicion =
        f.porFormaPago ? QStringLiteral("m.%1 = ?").arg(formaPago) : QStringLiteral("(%1)").arg(f.condicionCheques);
    return QStringLiteral(
               "SELECT x.rut_apo AS rut, '%1' AS concepto, d.mes AS mes, MIN(m.ci_alu) AS ci, "
               "SUM(d.monto_tot_cuota) AS monto, MIN(%2) AS forma, MIN(d.agno) AS agno, MIN(d.fech_venc) AS venc, "
               "MIN(m.fec_mat_r) AS fec_ing, MIN(m.usuario_ingreso) AS usuario "
               "FROM matriculas m FORCE INDEX (matriculas_anno) "
               "STRAIGHT_JOIN apo_x_alu x FORCE INDEX (apo_x_alu_alumno) ON x.ci_alu = m.ci_alu AND x.agno = m.anno_mat "
               "STRAIGHT_JOIN apoderados a ON a.rut_apo = x.rut_apo STRAIGHT_JOIN postulantes p ON p.ci_alu = m.ci_alu "
               "STRAIGHT_JOIN fnza_detalle_mensualidad d FORCE INDEX (fnza_detalle_natural) "
               "ON d.run_alu = m.ci_alu AND d.agno = m.anno_mat "
               "WHERE d.concepto = '%1' AND %3 AND m.anno_mat = ? AND m.fec_mat_r BETWEEN ? AND ?%4 "
               // A student enrolled again in the year counts by his last enrolment, each fee once.
               "AND NOT EXISTS (SELECT 1 FROM matriculas u WHERE u.ci_alu = m.ci_alu AND u.anno_mat = m.anno_mat "
               "AND (u.fec_mat_r > m.fec_mat_r OR (u.fec_mat_r = m.fec_mat_r AND u.kalmeo_fila > m.kalmeo_fila))) "
               "GROUP BY x.rut_apo, %5d.mes")
        .arg(concepto, forma, condicion, condicionUsuario, porAlumno ? QStringLiteral("m.ci_alu, ") : QString());
}

// temp_cheques_pagos from the groups, with the names, the month's name and the school. The school
// is a subquery, not a joined table: a join placed it first and sorted the wide joined rows in a
// work table that went to disk on a large campus; this way only the narrow groups are sorted.
QString filasCompletas(bool porAlumno)
{
    const QString alumno = porAlumno ? QStringLiteral("g.ci AS RUT_ALU, CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, "
                                                      "' ', p.nom_alu) AS ALUMNO, ")
                                     : QString();
    const QString titular = porAlumno ? QString()
                                      : QStringLiteral("'' AS RUN_TITULAR, '' AS NOM_TITULAR, '' AS TEL_TITULAR, ");
    const QString cheque = porAlumno ? QStringLiteral("g.monto AS MONTO, ")
                                     : QStringLiteral("'' AS DESCRIPCION, '' AS CUENTA_CORRIENTE, '' AS CHQ_SERIE, "
                                                      "'' AS CHQ_NUMERO, g.monto AS MONTO_CHQ, "
                                                      "'' AS VERIFICACION, '' AS BANCO_PLAZA, ");
    return QStringLiteral(
               "SELECT (SELECT nom_est FROM establecimientos LIMIT 1) AS COLEGIO, g.rut AS RUT_APO, "
               "CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo) AS APODERADO, %1%2g.forma AS FORMA_PAGO, "
               "CASE g.concepto WHEN 'inco' THEN 'C_INCORP.' WHEN 'ct00' THEN 'MATRICULA' ELSE 'MENSUALIDAD' END "
               "AS CONCEPTO, %3UPPER(s.mes) AS MES_DE, g.agno AS `AÑO_DE`, "
               "DATE_FORMAT(g.venc, '%d-%M-%Y') AS FEC_VENC, g.fec_ing AS FEC_ING, g.usuario AS usuario_ingreso, "
               "g.mes AS mes "
               "FROM temp_cheques_grupos g STRAIGHT_JOIN apoderados a ON a.rut_apo = g.rut "
               "STRAIGHT_JOIN postulantes p ON p.ci_alu = g.ci STRAIGHT_JOIN meses s ON s.num_mes = g.mes "
               "WHERE EXISTS (SELECT 1 FROM establecimientos) ")
        .arg(alumno, titular, cheque);
}

platform::Params valoresParte(const FiltroChequesPagos& f)
{
    platform::Params p;
    if (f.porFormaPago)
        p << f.formaPago;
    p << f.agno << f.desde << f.hasta;
    return p;
}

}  // namespace

void DescartaTrabajoCheques(platform::Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_cheques_pagos, temp_cheques_grupos, "
                              "temp_cheques_recibidos, temp_mes_pago, temp_cheques_no_realcionados, temp_quorin_cheques, temp_quorin_cheques2"));
}

void CreaChequesPagos(const FiltroChequesPagos& f, platform::Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_cheques_pagos, temp_cheques_grupos"));
    QStringList partes;
    platform::Params p;
    if (f.porFormaPago) {
        partes << parteGrupos(QStringLiteral("inco"), QStringLiteral("fp_incorporacion"), f, false, {});
        p += valoresParte(f);
    }
    partes << parteGrupos(QStringLiteral("ct00"), QStringLiteral("fp_matricula"), f, false, {});
    p += valoresParte(f);
    partes << parteGrupos(QStringLiteral("esco"), QStringLiteral("fp_mensualidad"), f, false, {});
    p += valoresParte(f);
    // The parts differ in their concept: no duplicate to look for between them.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_cheques_grupos ENGINE=InnoDB AS ") +
                   partes.join(QStringLiteral(" UNION ALL ")),
               p);
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_cheques_pagos (KEY (RUT_APO, mes)) ENGINE=InnoDB AS ") +
               filasCompletas(false) + QStringLiteral("ORDER BY FEC_ING, RUT_APO, mes"));
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE temp_cheques_grupos"));
}

void CreaListaCheques(int agno, const QString& tabla, platform::Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_cheques_recibidos, temp_mes_pago, "
                              "temp_cheques_no_realcionados"));
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_cheques_recibidos (KEY (run_apo), KEY (folio_chq)) ENGINE=InnoDB AS "
                              "SELECT c.*, b.descripcion, CAST(NULL AS DATE) AS fecha_cheque "
                              "FROM fnza_cheques_recibidos c JOIN fnza_cod_banco b ON b.banco = c.banco "
                              "WHERE c.agno = ?"),
               {agno});
    // Cheques dated before the year count from late February, large ones from late March.
    cn.execute(QStringLiteral("UPDATE temp_cheques_recibidos SET fecha_cheque = CASE "
                              "WHEN chq_fecha < ? AND monto_chq > 1000000 THEN ? "
                              "WHEN chq_fecha < ? THEN ? ELSE chq_fecha END"),
               {QDate(agno, 1, 1), QDate(agno, 3, 25), QDate(agno, 1, 1), QDate(agno, 2, 25)});
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_mes_pago (KEY (rut_apo)) ENGINE=InnoDB AS "
                              "SELECT RUT_APO AS rut_apo, MIN(mes) AS mes FROM temp_cheques_pagos GROUP BY RUT_APO"));
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_cheques_no_realcionados (KEY (folio_chq)) ENGINE=InnoDB AS "
                              "SELECT c.folio_chq FROM temp_cheques_recibidos c WHERE NOT EXISTS "
                              "(SELECT 1 FROM temp_cheques_pagos f WHERE f.RUT_APO = c.run_apo "
                              "AND f.mes = MONTH(c.fecha_cheque))"));
    cn.execute(QStringLiteral("UPDATE temp_cheques_recibidos c JOIN temp_cheques_no_realcionados n "
                              "ON n.folio_chq = c.folio_chq JOIN temp_mes_pago m ON m.rut_apo = c.run_apo "
                              "SET c.fecha_cheque = MAKEDATE(?, 1) + INTERVAL (m.mes - 1) MONTH + INTERVAL 22 DAY"),
               {agno});
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + tabla);
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE %1 ENGINE=InnoDB AS "
                              "SELECT f.COLEGIO AS colegio, f.RUT_APO, f.APODERADO, c.run_titular AS RUN_TITULAR, "
                              "c.nom_titular AS NOM_TITULAR, c.tel_titular AS TEL_TITULAR, f.FORMA_PAGO, f.CONCEPTO, "
                              "c.descripcion AS BANCO, c.cta_cte AS CUENTA_CORRIENTE, c.chq_serie AS CHQ_SERIE, "
                              "c.chq_numero AS CHQ_NUMERO, c.monto_chq AS MONTO_CHQ, c.verificacion AS VERIFICACION, "
                              "c.banco_plaza AS BANCO_PLAZA, f.MES_DE, f.`AÑO_DE`, c.chq_fecha AS FEC_VENC, "
                              "f.FEC_ING, c.usuario_ingreso AS USUARIO_INGRESO, f.mes "
                              "FROM temp_cheques_pagos f LEFT JOIN temp_cheques_recibidos c "
                              "ON c.run_apo = f.RUT_APO AND MONTH(c.fecha_cheque) = f.mes "
                              "ORDER BY f.FEC_ING, c.run_apo, f.mes")
                   .arg(tabla));
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_cheques_pagos"));
}

void CreaPagaresPagos(const FiltroChequesPagos& f, const QString& usuario, platform::Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_cheques_pagos, temp_cheques_grupos"));
    const QString condicionUsuario = usuario.isEmpty() ? QString() : QStringLiteral(" AND m.usuario_ingreso = ?");
    QStringList partes;
    platform::Params p;
    const QList<QPair<QString, QString>> conceptos{{"inco", "fp_incorporacion"}, {"ct00", "fp_matricula"},
                                                   {"esco", "fp_mensualidad"}};
    for (const auto& [concepto, campo] : conceptos) {
        partes << parteGrupos(concepto, campo, f, true, condicionUsuario);
        p += valoresParte(f);
        if (!usuario.isEmpty())
            p << usuario;
    }
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_cheques_grupos ENGINE=InnoDB AS ") +
                   partes.join(QStringLiteral(" UNION ALL ")),
               p);
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_cheques_pagos ENGINE=InnoDB AS ") + filasCompletas(true) +
               QStringLiteral("ORDER BY FEC_ING, RUT_APO, mes, RUT_ALU"));
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE temp_cheques_grupos"));
}

}  // namespace kalmeo::data
