/*
 * Builds the debt comparison as a chain of temporary tables on one connection. The analysed year's
 * table fixes the guardian and student rows; the two earlier years are summed per student from it
 * and joined back, and the last two steps add the student type and the blocked cheques. Table
 * names are fixed while column names carry the real year, so readers must get the names from
 * ColumnaComportamiento. The placeholders are positional: the values must be pushed in the order
 * their question marks appear in the finished SQL.
 */
#include "data/comportamiento_deuda.h"

namespace kalmeo::data {

using platform::Connection;
using platform::Params;

namespace {

// What a detail still owes, and the day its credit turns late.
const char* const kSaldoComportamiento = "(d.monto_tot_cuota - d.monto_abono)";
// The third day of the month after the due date: for 2025-05-10, minus 7 days is 05-03, plus a
// month 06-03. A due day of 1 subtracts -2 days and so also lands on the 3rd.
const char* const kDiaUmbralComportamiento =
    "(d.fech_venc - INTERVAL (DAYOFMONTH(d.fech_venc) - 3) DAY + INTERVAL 1 MONTH)";

// The analysed year's guardians and students with two or more owed instalments.
void creaAnnoAnalizado(const PedidoTablasComportamiento& r, Connection& cn)
{
    const int a = r.anno;
    Params v;
    QString deuda;
    // The UF value is text, so it is cast to DECIMAL to keep the product exact; a bare string
    // would be multiplied as a floating number. Rounding comes after the sum: 5 UF in all at
    // 38000.1234 is 190000.617, stored as 190001.
    if (!r.valorUF.isEmpty()) {
        deuda = QStringLiteral("ROUND(SUM(d.monto_tot_cuota_UF * CAST(? AS DECIMAL(14,4)))) AS %1, "
                               "SUM(d.monto_tot_cuota_UF) AS %2")
                    .arg(ColumnaComportamiento("deuda", a), ColumnaComportamiento("deuda", a) + QStringLiteral("_UF"));
        v << r.valorUF;
    } else {
        deuda = QStringLiteral("SUM(%1) AS %2").arg(QLatin1String(kSaldoComportamiento), ColumnaComportamiento("deuda", a));
    }
    // After the optional UF value in the select list come the years of the course place, the
    // guardian links and the details, then the cut month, the day and the threshold. A placeholder
    // added to the SQL needs its value at the same position here.
    v << a << a << a << r.mesCorte << r.hoy << r.umbral;
    // COUNT(*) counts instalments only because the other joins give one row per student and
    // guardian: n = 1 picks one course place and DISTINCT one link. A guardian whose commune has
    // no row drops out, and with no establishment row the table is empty. The window function runs
    // after HAVING, so `orden` has no gaps.
    cn.execute(
        QStringLiteral(
            "CREATE TEMPORARY TABLE temp_d_2025 AS SELECT d.agno AS `Año`, e.nom_est AS Establecimiento, %1 AS curso, "
            "CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS apoderado, a.rut_apo, a.dir_apo AS Direccion, "
            "a.fon_c_apo AS Telefono, a.empresa_fon AS Telefono_empresa, a.cel_apo AS Celular, "
            "COALESCE(a.telefono_adicional_1, '') AS telefono_adicional_1, "
            "COALESCE(a.telefono_adicional_2, '') AS telefono_adicional_2, a.email, "
            "CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS alumno, d.run_alu, %2, COUNT(*) AS %3, "
            "ROW_NUMBER() OVER (ORDER BY c.cod_ens, c.num_gra, c.let_cur, a.ape1_apo, a.ape2_apo, a.noms_apo, "
            "a.rut_apo, d.run_alu) AS orden "
            "FROM fnza_detalle_mensualidad d JOIN %4 c ON c.ci_alu = d.run_alu AND c.n = 1 "
            "JOIN (SELECT DISTINCT ci_alu, rut_apo FROM apo_x_alu WHERE agno = ?) l ON l.ci_alu = d.run_alu "
            "JOIN postulantes p ON p.ci_alu = d.run_alu JOIN apoderados a ON a.rut_apo = l.rut_apo "
            "JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo "
            "CROSS JOIN (SELECT nom_est FROM establecimientos LIMIT 1) e "
            "WHERE d.agno = ? AND d.mes BETWEEN 3 AND ? AND d.fech_venc < ? AND %5 >= ? "
            "GROUP BY a.rut_apo, d.run_alu HAVING COUNT(*) > 1")
            .arg(SqlCursoAlumno(), deuda, ColumnaComportamiento("cantidad_cuotas_adeudadas", a),
                 SqlCursoActivo(), QLatin1String(kSaldoComportamiento)),
        v);
}

// An earlier year per student of the analysed year's table: every month but the enrolment fee.
void creaAnnoAnterior(const PedidoTablasComportamiento& r, const QString& tabla, int anno, bool enUF, Connection& cn)
{
    const QString saldo = QLatin1String(kSaldoComportamiento);
    const QString dia = QLatin1String(kDiaUmbralComportamiento);
    const qint64 umbral = r.umbral;
    Params v;
    QString deuda;
    // The threshold is tested inside the sums, not in WHERE, so a student who owed nothing that
    // year still gets a row with debt 0 and his payments.
    if (enUF) {
        deuda = QStringLiteral("ROUND(SUM(IF(%1 >= ?, d.monto_tot_cuota_UF * CAST(? AS DECIMAL(14,4)), 0))) AS %2, "
                               "SUM(IF(%1 >= ?, d.monto_tot_cuota_UF, 0)) AS %3")
                    .arg(saldo, ColumnaComportamiento("deuda", anno), ColumnaComportamiento("deuda", anno) + QStringLiteral("_UF"));
        v << umbral << r.valorUF << umbral;
    } else {
        deuda = QStringLiteral("SUM(IF(%1 >= ?, %1, 0)) AS %2").arg(saldo, ColumnaComportamiento("deuda", anno));
        v << umbral;
    }
    v << umbral << anno << anno << anno;
    // The DISTINCT matters because a student with two guardians has two rows in temp_d_2025 and
    // his sums would double. Course places and guardians are tested with EXISTS for the same
    // reason. An instalment due 10 May and paid 5 June counts as late, one paid 20 May as on time;
    // a NULL payment date adds to neither.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE %1 AS SELECT "
                              "CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS alumno, d.run_alu, %2, "
                              "SUM(%3 >= ?) AS %4, SUM(IF(d.fech_pago > %5, d.monto_abono, 0)) AS %6, "
                              "SUM(IF(d.fech_pago < %5, d.monto_abono, 0)) AS %7 "
                              "FROM (SELECT DISTINCT run_alu FROM temp_d_2025) t "
                              "JOIN fnza_detalle_mensualidad d ON d.run_alu = t.run_alu AND d.agno = ? AND d.mes <> 2 "
                              "JOIN postulantes p ON p.ci_alu = d.run_alu "
                              "WHERE EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = d.run_alu AND c.agno = ? "
                              "AND c.activo_alu = 'SI') "
                              "AND EXISTS (SELECT 1 FROM apo_x_alu l JOIN apoderados a ON a.rut_apo = l.rut_apo "
                              "JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo "
                              "WHERE l.ci_alu = d.run_alu AND l.agno = ?) GROUP BY d.run_alu")
                   .arg(tabla, deuda, saldo, ColumnaComportamiento("cantidad_cuotas_adeudadas", anno), dia,
                        ColumnaComportamiento("pagado_atrasado", anno), ColumnaComportamiento("pagado_al_dia", anno)),
               v);
}

QString conPrefijoComportamiento(const QStringList& columnas, const QString& prefijo)
{
    QStringList r;
    for (const QString& c : columnas)
        r << prefijo + c;
    return r.join(QStringLiteral(", "));
}

void indexaComportamiento(Connection& cn, const char* tabla, const char* clave)
{
    cn.execute(QStringLiteral("ALTER TABLE %1 ADD INDEX (%2)").arg(QLatin1String(tabla), QLatin1String(clave)));
}

}  // namespace

QString ColumnaComportamiento(const char* columna, int anno)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(columna)).arg(anno);
}

// These names must equal the aliases creaAnnoAnterior gives its sums, or the joins that select
// them fail. The student's name and `run_alu` are left out because t.* already brings them and a
// table cannot have a column twice.
QStringList ColumnasAnnoAnteriorComportamiento(int anno, bool enUF)
{
    QStringList c{ColumnaComportamiento("deuda", anno)};
    if (enUF)
        c << ColumnaComportamiento("deuda", anno) + QStringLiteral("_UF");
    c << ColumnaComportamiento("cantidad_cuotas_adeudadas", anno) << ColumnaComportamiento("pagado_atrasado", anno)
      << ColumnaComportamiento("pagado_al_dia", anno);
    return c;
}

QString SqlCursoAlumno()
{
    // A missing letter becomes empty text, since CONCAT with a NULL would lose the whole label.
    // Any teaching code outside the four listed, NULL included, reads PLAY GROUP.
    return QStringLiteral("CONCAT(c.num_gra, ' ', COALESCE(c.let_cur, ''), ' ', CASE c.cod_ens "
                          "WHEN '996' THEN 'PRE-KINDER' WHEN '010' THEN 'KINDER' WHEN '110' THEN 'BASICO' "
                          "WHEN '310' THEN 'MEDIA' ELSE 'PLAY GROUP' END)");
}

QString SqlCursoActivo(const QString& filtro)
{
    // A place dated 1111-11-11 ranks first, before the latest date: against one of 2025-04-02 it
    // gets n = 1. Code, grade and letter break ties so the choice is repeatable. Placeholders in
    // `filtro` are bound after the year.
    return QStringLiteral("(SELECT ci_alu, cod_ens, num_gra, let_cur, ROW_NUMBER() OVER (PARTITION BY ci_alu "
                          "ORDER BY fec_cam = '1111-11-11' DESC, fec_cam DESC, cod_ens, num_gra, let_cur) AS n "
                          "FROM alu_x_cur WHERE agno = ? AND activo_alu = 'SI'%1)")
        .arg(filtro);
}

void CreaTablasComportamiento(const PedidoTablasComportamiento& r, Connection& cn)
{
    const bool enUF = !r.valorUF.isEmpty();
    // The tables outlive a run on the same connection, and the plain CREATE statements below would
    // fail on the earlier ones.
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_d_2025, temp_d_2024, temp_d_2023, temp_d_2025_2024, "
                              "temp_d_2025_2023, temp_comportamiento_temp, temp_comportamiento"));
    creaAnnoAnalizado(r, cn);
    indexaComportamiento(cn, "temp_d_2025", "run_alu");
    // With 2026 as the analysed year, temp_d_2024 holds 2025 and its columns end in _2025.
    creaAnnoAnterior(r, QStringLiteral("temp_d_2024"), r.anno - 1, enUF, cn);
    indexaComportamiento(cn, "temp_d_2024", "run_alu");
    // The oldest year is always in pesos, so the column list for it below also passes false; both
    // must change together.
    creaAnnoAnterior(r, QStringLiteral("temp_d_2023"), r.anno - 2, false, cn);
    indexaComportamiento(cn, "temp_d_2023", "run_alu");
    const QStringList anterior = ColumnasAnnoAnteriorComportamiento(r.anno - 1, enUF);
    const QStringList antepasado = ColumnasAnnoAnteriorComportamiento(r.anno - 2, false);
    // The left join keeps students without a row in the earlier year; their added columns are
    // NULL, not 0.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_d_2025_2024 AS SELECT t.*, %1 FROM temp_d_2025 t "
                              "LEFT JOIN temp_d_2024 y ON y.run_alu = t.run_alu")
                   .arg(conPrefijoComportamiento(anterior, QStringLiteral("y."))));
    indexaComportamiento(cn, "temp_d_2025_2024", "run_alu");
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_d_2025_2023 AS SELECT t.*, %1 FROM temp_d_2025_2024 t "
                              "LEFT JOIN temp_d_2023 y ON y.run_alu = t.run_alu")
                   .arg(conPrefijoComportamiento(antepasado, QStringLiteral("y."))));
    indexaComportamiento(cn, "temp_d_2025_2023", "run_alu");
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_comportamiento_temp AS SELECT t.*, "
                              "IF(EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = t.run_alu AND c.agno = ? "
                              "AND c.activo_alu = 'SI'), 'ANTIGUO', 'NUEVO') AS tipo_alumno FROM temp_d_2025_2023 t"),
               {r.anno - 1});
    indexaComportamiento(cn, "temp_comportamiento_temp", "rut_apo");
    const QString protestos = ColumnaComportamiento("cantidad_protestos", r.anno);
    const QString montoProtestos = ColumnaComportamiento("monto_protestos", r.anno);
    // Cheques are grouped per guardian before joining, so no row is multiplied. A guardian with
    // two students carries the same count and amount on both rows: adding the column over rows
    // counts them twice. Without blocked cheques both are NULL.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_comportamiento AS SELECT t.*, n.cantidad AS %1, "
                              "n.monto AS %2 FROM temp_comportamiento_temp t LEFT JOIN (SELECT ci_apo, "
                              "COUNT(numero_cheque) AS cantidad, SUM(monto_cheque) AS monto "
                              "FROM fnza_lista_negra_apoderados WHERE agno = ? AND bloqueado = 1 GROUP BY ci_apo) n "
                              "ON n.ci_apo = t.rut_apo")
                   .arg(protestos, montoProtestos),
               {r.anno});
    indexaComportamiento(cn, "temp_comportamiento", "rut_apo");
}

}  // namespace kalmeo::data
