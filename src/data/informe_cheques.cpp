#include "data/informe_cheques.h"

#include "common/fechas.h"

#include <QStringList>

namespace kalmeo::data {

void CreaInformeChequesTemp(platform::Connection& cn)
{
    const QString clave = QStringLiteral(
        "(correlativo, curso, mes, folio_dtll, folio_mvto, rut_apo, ci_alu, tel_titular, numero_cheque)");
    cn.execute(QStringLiteral(
                   "CREATE OR REPLACE TEMPORARY TABLE fnza_informecheques_temp ("
                   "folio_dtll BIGINT NOT NULL DEFAULT 0, folio_mvto BIGINT NOT NULL DEFAULT 0, "
                   "rut_apo VARCHAR(10) NOT NULL DEFAULT '', curso VARCHAR(6) NOT NULL DEFAULT '', "
                   "jornada VARCHAR(50) NOT NULL DEFAULT '', correlativo BIGINT NOT NULL DEFAULT 0, "
                   "ci_alu VARCHAR(10) NOT NULL DEFAULT '', nombres VARCHAR(50) NOT NULL DEFAULT '', "
                   "mes VARCHAR(10) NOT NULL DEFAULT '', asig BIGINT NOT NULL DEFAULT 0, "
                   "monto_tot_cuota BIGINT NOT NULL DEFAULT 0, monto_chq BIGINT NOT NULL DEFAULT 0, "
                   "run_titular VARCHAR(10) NOT NULL DEFAULT '', estado_chq VARCHAR(40) NOT NULL DEFAULT '', "
                   "numero_cheque VARCHAR(40) NOT NULL DEFAULT '', cta_cte VARCHAR(20) NOT NULL DEFAULT '', "
                   "banco VARCHAR(50) NOT NULL DEFAULT '', chq_fecha DATE NULL, marca BIGINT NOT NULL DEFAULT 0, "
                   "nom_titular VARCHAR(50) NOT NULL DEFAULT '', tel_titular VARCHAR(12) NOT NULL DEFAULT '', "
                   "cont_chq_alu BIGINT NOT NULL DEFAULT 0, monto_alu_mens BIGINT NOT NULL DEFAULT 0, "
                   "monto_alu_chq BIGINT NOT NULL DEFAULT 0, cont_alu BIGINT NOT NULL DEFAULT 0, "
                   "tipo_pago VARCHAR(20) NOT NULL DEFAULT '', acum_mens BIGINT NOT NULL DEFAULT 0, "
                   "apoderado VARCHAR(50) NOT NULL DEFAULT '', acum_chq BIGINT NOT NULL DEFAULT 0, "
                   "monto_asig BIGINT NOT NULL DEFAULT 0, cont_chq_total BIGINT NOT NULL DEFAULT 0, "
                   "acum_chq_total BIGINT NOT NULL DEFAULT 0, "
                   "PRIMARY KEY %1, UNIQUE KEY unique_index_fnza_informecheques_temp %1) ENGINE=InnoDB")
                   .arg(clave));
}

qint64 LlenaInformeChequesTemp(int agno, platform::Connection& cn)
{
    // The lookups by student take one row each (the guardian with the lowest RUT, the enrolment of
    // the earliest date with its class; the class found by the student, since on statistics not yet
    // gathered the server would rather read every placement of the grade for each enrolment, a
    // cost that grows with the square of the year); a row whose cheque number text is null (no linked cheque)
    // keeps the cheque columns at their defaults and is dated by the instalment's due date. The
    // texts are joined outside the lookups, where the bound blank and empty text are seen.
    platform::Params valores;
    QStringList meses;
    for (int mes = 1; mes <= 12; ++mes) {
        valores.append(common::NombreMes(mes));
        meses.append(QStringLiteral("?"));
    }
    valores.append({agno, QStringLiteral("ct00"), QStringLiteral("chqe"), QStringLiteral("aprb"), agno, agno,
                    QString(), QStringLiteral(" "), QStringLiteral("nada")});
    return cn.execute(
        QStringLiteral(
            "INSERT INTO fnza_informecheques_temp (folio_dtll, folio_mvto, rut_apo, curso, jornada, correlativo, "
            "  ci_alu, nombres, mes, asig, monto_tot_cuota, monto_chq, run_titular, estado_chq, numero_cheque, "
            "  cta_cte, banco, chq_fecha, nom_titular, tel_titular, apoderado) "
            "SELECT folio_dtll, folio_mvto, COALESCE(LEFT(rut_apo, 10), vacio), "
            "  IF(let_cur IS NULL, vacio, LEFT(CONCAT(num_gra, blanco, let_cur, blanco, cod_des), 6)), jornada, "
            "  ROW_NUMBER() OVER (ORDER BY run_alu, mes, folio_dtll, folio_mvto, folio_chq), LEFT(run_alu, 10), "
            "  COALESCE(LEFT(CONCAT(ape_pat_alu, blanco, ape_mat_alu, blanco, nom_alu), 50), vacio), "
            "  COALESCE(nombre_mes, vacio), monto_pago, monto_tot_cuota, IF(numero IS NULL, 0, monto_chq), "
            "  IF(numero IS NULL, vacio, COALESCE(LEFT(run_titular, 10), vacio)), IF(numero IS NULL, vacio, estado_chq), "
            "  COALESCE(LEFT(numero, 40), vacio), IF(numero IS NULL, vacio, cta_cte), "
            "  IF(numero IS NULL, vacio, LEFT(banco, 50)), IF(numero IS NULL, fech_venc, chq_fecha), "
            "  IF(numero IS NULL, vacio, LEFT(nom_titular, 50)), IF(numero IS NULL, vacio, LEFT(tel_titular, 12)), "
            "  IF(rut_apo IS NULL, vacio, LEFT(CONCAT(COALESCE(ape1_apo, vacio), blanco, COALESCE(ape2_apo, vacio), "
            "    blanco, COALESCE(noms_apo, vacio)), 50)) "
            "FROM (SELECT r.*, CONCAT(r.chq_serie, z.blanco, r.chq_numero) AS numero, p.ape_pat_alu, p.ape_mat_alu, "
            "        p.nom_alu, g.rut_apo, g.ape1_apo, g.ape2_apo, g.noms_apo, k.num_gra, k.let_cur, k.cod_des, z.* "
            "      FROM (SELECT d.folio_dtll, d.run_alu, d.mes, ELT(d.mes, %1) AS nombre_mes, d.fech_venc, "
            "              d.monto_tot_cuota, m.folio_mvto, m.monto_pago, c.folio_chq, c.monto_chq, c.chq_fecha, "
            "              c.run_titular, c.nom_titular, c.tel_titular, c.estado_chq, c.cta_cte, c.chq_serie, "
            "              c.chq_numero, b.descripcion AS banco "
            "            FROM fnza_detalle_mensualidad d "
            "            JOIN fnza_dtll_mvto l ON l.folio_dtll = d.folio_dtll "
            "            JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
            "            LEFT JOIN (fnza_chq_mvto cm JOIN fnza_cheques_recibidos c ON c.folio_chq = cm.folio_chq "
            "                       JOIN fnza_cod_banco b ON b.banco = c.banco) ON cm.folio_mvto = m.folio_mvto "
            "            WHERE d.agno = ? AND d.concepto <> ? AND m.tipo_pago = ? AND m.estado_pago = ?) r "
            "      LEFT JOIN postulantes p ON p.ci_alu = r.run_alu "
            "      LEFT JOIN (SELECT x.ci_alu, x.rut_apo, a.ape1_apo, a.ape2_apo, a.noms_apo, "
            "                   ROW_NUMBER() OVER (PARTITION BY x.ci_alu ORDER BY x.rut_apo) AS orden "
            "                 FROM apo_x_alu x JOIN apoderados a ON a.rut_apo = x.rut_apo WHERE x.agno = ?) g "
            "        ON g.ci_alu = r.run_alu AND g.orden = 1 "
            "      LEFT JOIN (SELECT m.ci_alu, m.num_gra, x.let_cur, e.cod_des, "
            "                   ROW_NUMBER() OVER (PARTITION BY m.ci_alu ORDER BY m.fec_mat, x.let_cur IS NULL, "
            "                     x.let_cur, m.kalmeo_fila) AS orden "
            "                 FROM matriculas m JOIN codigos_ensenanza e ON e.cod_ens = m.cod_ens "
            "                 LEFT JOIN alu_x_cur x FORCE INDEX FOR JOIN (alu_x_cur_alumno) "
            "                   ON x.ci_alu = m.ci_alu AND x.agno = m.anno_mat "
            "                   AND x.fec_mat = m.fec_mat AND x.activo_alu = m.activo_alu AND x.cod_ens = m.cod_ens "
            "                   AND x.num_gra = m.num_gra "
            "                 WHERE m.anno_mat = ?) k "
            "        ON k.ci_alu = r.run_alu AND k.orden = 1 "
            "      CROSS JOIN (SELECT ? AS vacio, ? AS blanco, ? AS jornada) z) f")
            .arg(meses.join(QStringLiteral(", "))),
        valores);
}

qint64 CobraVencidosInformeTemp(platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_informecheques_temp SET estado_chq = ? "
                                     "WHERE numero_cheque <> ? AND estado_chq = ? AND chq_fecha < CURRENT_DATE"),
                      {QStringLiteral("clda"), QString(), QStringLiteral("cart")});
}

qint64 TipoPagoInformeTemp(platform::Connection& cn)
{
    // The enrolment of the cheque date's year (the latest of that year when there are more, the last
    // entered of two undated); `cheq`
    // wins over `cup` and `cup` over `cont`. A row without one keeps its empty form. Looked up by
    // the student and year: without fresh statistics the server would rather walk an index in the
    // order of the dates.
    return cn.execute(
        QStringLiteral(
            "UPDATE fnza_informecheques_temp t "
            "SET t.tipo_pago = COALESCE((SELECT CASE WHEN m.ind_cheq = ? THEN ? WHEN m.ind_cup = ? THEN ? "
            "    WHEN m.ind_cont = ? THEN ? ELSE ? END FROM matriculas m FORCE INDEX (matriculas_alumno) "
            "  WHERE m.ci_alu = t.ci_alu AND m.anno_mat = YEAR(t.chq_fecha) ORDER BY m.fec_mat DESC, m.kalmeo_fila DESC LIMIT 1), t.tipo_pago)"),
        {1, QStringLiteral("cheq"), 1, QStringLiteral("cup"), 1, QStringLiteral("cont"), QStringLiteral("0")});
}

qint64 BorraSinChequeInformeTemp(platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_informecheques_temp WHERE banco = ?"), {QString()});
}

qint64 FiltraInformeChequesTemp(const FiltroInforme& filtro, platform::Connection& cn)
{
    QStringList condiciones;
    platform::Params valores;
    const auto igual = [&](const char* columna, const std::optional<QString>& valor) {
        if (!valor)
            return;
        condiciones.append(QStringLiteral("%1 = ?").arg(QLatin1String(columna)));
        valores.append(*valor);
    };
    igual("estado_chq", filtro.estadoChq);
    igual("ci_alu", filtro.ciAlu);
    igual("rut_apo", filtro.rutApo);
    if (filtro.nomTitular) {
        // The first cheque under that exact name gives the RUT; with none the condition is unknown
        // and no row is kept.
        condiciones.append(QStringLiteral("run_titular = (SELECT LEFT(run_titular, 10) FROM fnza_cheques_recibidos "
                                          "WHERE nom_titular = ? ORDER BY folio_chq LIMIT 1)"));
        valores.append(*filtro.nomTitular);
    }
    igual("banco", filtro.banco);
    igual("curso", filtro.cursoIgual);
    if (filtro.cursoPrefijo) {
        condiciones.append(QStringLiteral("curso LIKE ?"));
        valores.append(*filtro.cursoPrefijo + QLatin1Char('%'));
    }
    if (filtro.cursoSufijo) {
        condiciones.append(QStringLiteral("curso LIKE ?"));
        valores.append(QLatin1Char('%') + *filtro.cursoSufijo);
    }
    if (condiciones.isEmpty())
        return 0;
    return cn.execute(QStringLiteral("DELETE FROM fnza_informecheques_temp WHERE (%1) IS NOT TRUE")
                          .arg(condiciones.join(QStringLiteral(" AND "))),
                      valores);
}

void TotalizaInformeTemp(platform::Connection& cn)
{
    // Every row's figures are read in one pass over the table before any row changes: the sums of
    // its student's, course's, guardian's and the whole table's rows, a cheque counted on the first
    // row of its pair in each group only. Each row takes its own by `correlativo`; the guardian's
    // payments and the states' descriptions are looked up by the row, so no group is joined
    // without a key.
    cn.execute(
        QStringLiteral(
            "UPDATE fnza_informecheques_temp t "
            "JOIN (SELECT correlativo, "
            "        SUM(numero_cheque <> ?) OVER (PARTITION BY ci_alu) AS cheques_alu, "
            "        SUM(monto_tot_cuota) OVER (PARTITION BY ci_alu) AS cuotas_alu, "
            "        SUM(monto_chq * primero_alu) OVER (PARTITION BY ci_alu) AS montos_alu, "
            "        MIN(correlativo) OVER (PARTITION BY ci_alu) AS primera_alu, "
            "        SUM(alumno_curso) OVER (PARTITION BY curso) AS alumnos_curso, "
            "        SUM(monto_tot_cuota) OVER (PARTITION BY curso) AS cuotas_curso, "
            "        SUM(monto_chq * primero_curso) OVER (PARTITION BY curso) AS montos_curso, "
            "        SUM(monto_chq * primero_apo) OVER (PARTITION BY rut_apo) AS montos_apo, "
            "        SUM(primero_tabla) OVER () AS cheques_tabla, "
            "        SUM(monto_chq * primero_tabla) OVER () AS montos_tabla "
            "      FROM (SELECT correlativo, ci_alu, curso, rut_apo, numero_cheque, monto_tot_cuota, monto_chq, "
            "              ROW_NUMBER() OVER (PARTITION BY ci_alu, cta_cte, numero_cheque ORDER BY correlativo) = 1 "
            "                AS primero_alu, "
            "              ROW_NUMBER() OVER (PARTITION BY curso, cta_cte, numero_cheque ORDER BY correlativo) = 1 "
            "                AS primero_curso, "
            "              ROW_NUMBER() OVER (PARTITION BY rut_apo, cta_cte, numero_cheque ORDER BY correlativo) = 1 "
            "                AS primero_apo, "
            "              ROW_NUMBER() OVER (PARTITION BY cta_cte, numero_cheque ORDER BY correlativo) = 1 "
            "                AS primero_tabla, "
            "              ROW_NUMBER() OVER (PARTITION BY curso, ci_alu ORDER BY correlativo) = 1 AS alumno_curso "
            "            FROM fnza_informecheques_temp) u) x ON x.correlativo = t.correlativo "
            "LEFT JOIN (SELECT c.run_apo, SUM(m.monto_pago) AS pagado FROM fnza_cheques_recibidos c "
            "    JOIN fnza_chq_mvto cm ON cm.folio_chq = c.folio_chq "
            "    JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = cm.folio_mvto "
            "    WHERE c.run_apo IN (SELECT rut_apo FROM fnza_informecheques_temp) GROUP BY c.run_apo) p "
            "  ON p.run_apo = t.rut_apo "
            "LEFT JOIN fnza_cod_estado_chq e ON e.estado_chq = t.estado_chq AND t.numero_cheque <> ? "
            "  AND e.descripcion IS NOT NULL "
            "SET t.cont_chq_alu = x.cheques_alu, t.monto_alu_mens = x.cuotas_alu, t.monto_alu_chq = x.montos_alu, "
            "  t.cont_alu = x.alumnos_curso, t.acum_mens = x.cuotas_curso, t.acum_chq = x.montos_curso, "
            "  t.monto_asig = x.montos_apo - COALESCE(p.pagado, 0), t.cont_chq_total = x.cheques_tabla, "
            "  t.acum_chq_total = x.montos_tabla, t.marca = (t.correlativo = x.primera_alu AND t.tipo_pago = ?), "
            "  t.estado_chq = COALESCE(LEFT(e.descripcion, 40), t.estado_chq)"),
        {QString(), QString(), QStringLiteral("cont")});
}

qint64 BorraCupInformeTemp(platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_informecheques_temp WHERE tipo_pago = ?"), {QStringLiteral("cup")});
}

}  // namespace kalmeo::data
