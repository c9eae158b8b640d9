/*
 * Builds temporary tables that classify guardians, list those with active students and give the
 * reasons that block a student for debt or other causes. The server does the work in set
 * statements, and the results stay in the tables, visible just to the connection that built them.
 * Each function first discards its own tables, so it can run again on the same connection, and
 * none reads a table another one builds.
 */
#include "data/carga_upago.h"

#include <QStringList>

namespace kalmeo::data {

// The INSERT makes one row per guardian and the UPDATE then fills in the earlier guardians, so
// their order matters. The subqueries it joins give at most one row per student and so don't
// multiply the debt sums. A guardian with one student active last year and one not has one missing
// match: the type is "N", and the third-grade mark stays "N" whatever the grades. `umbralAntiguo`
// serves only the search for guardians of two years back; both earlier debt columns use `umbral`.
int ArmaTipoApoderadoUpago(int anno, qint64 umbral, qint64 umbralAntiguo, platform::Connection& cn)
{
    // With `anno` 2022 these are 2022, 2021 and 2020, as the column names say. For another year
    // the names stay and the meaning shifts: `deuda_2022` holds the debt of `anno`, `deuda_2020`
    // and `apo_2020` belong to `anno` - 2.
    const int y0 = anno, y1 = anno - 1, y2 = anno - 2;
    cn.execute(QStringLiteral(
        "DROP TEMPORARY TABLE IF EXISTS temp_upago_tipo_apo"));
    // RUTs are cut to ten characters here and in the grouping below, so the primary key gets one
    // row per cut RUT. '0' in `apo_2020` or `apo_2021` means no earlier guardian was found; the
    // COALESCE of the UPDATE keeps it when only one of the two years has one.
    cn.execute(QStringLiteral(
        "CREATE TEMPORARY TABLE temp_upago_tipo_apo ("
        " rut_apo VARCHAR(10) NOT NULL, tipo_apo CHAR(1) NOT NULL DEFAULT '', tercero_medio CHAR(1) NOT NULL DEFAULT 'N',"
        " deuda_2022 INT NOT NULL DEFAULT 0, deuda_2021 INT NOT NULL DEFAULT 0, deuda_2020 INT NOT NULL DEFAULT 0,"
        " apo_2020 VARCHAR(10) NOT NULL DEFAULT '0', apo_2021 VARCHAR(10) NOT NULL DEFAULT '0',"
        " PRIMARY KEY (rut_apo), KEY temp_upago_tipo_apo_2020 (apo_2020), KEY temp_upago_tipo_apo_2021 (apo_2021))"));
    // The guardians of Y0's completed enrolments: "N" when one of their students had no active
    // course the year before (a new family wins over a returning one), else "A"; an "A" guardian
    // with a student in third grade of secondary is marked; and the three years' debts of those
    // students (Y0's months 3 to 10; Y0−1's and Y0−2's details owing more than the threshold).
    cn.execute(QStringLiteral(
        "INSERT INTO temp_upago_tipo_apo (rut_apo, tipo_apo, tercero_medio, deuda_2022, deuda_2021, deuda_2020) "
        "SELECT LEFT(ax.rut_apo, 10), CASE WHEN SUM(c.ci_alu IS NULL) > 0 THEN 'N' ELSE 'A' END, "
        "  CASE WHEN SUM(c.ci_alu IS NULL) = 0 AND MAX(t3.ci_alu IS NOT NULL) = 1 THEN 'S' ELSE 'N' END, "
        "  COALESCE(SUM(d.d0), 0), COALESCE(SUM(d.d1), 0), COALESCE(SUM(d.d2), 0) "
        "FROM apo_x_alu ax "
        "JOIN (SELECT DISTINCT ci_alu FROM matriculas WHERE anno_mat = ? AND fec_mat_r IS NOT NULL) m ON m.ci_alu = ax.ci_alu "
        "LEFT JOIN (SELECT DISTINCT ci_alu FROM alu_x_cur WHERE agno = ? AND activo_alu = 'SI') c ON c.ci_alu = ax.ci_alu "
        "LEFT JOIN (SELECT DISTINCT ci_alu FROM alu_x_cur WHERE agno = ? AND cod_ens = '310' AND num_gra = 3) t3 "
        "  ON t3.ci_alu = ax.ci_alu "
        "LEFT JOIN (SELECT dm.run_alu, "
        "    SUM(CASE WHEN dm.agno = ? AND dm.mes <= 10 THEN dm.monto_tot_cuota - dm.monto_abono ELSE 0 END) AS d0, "
        "    SUM(CASE WHEN dm.agno = ? AND dm.monto_tot_cuota - dm.monto_abono > ? "
        "             THEN dm.monto_tot_cuota - dm.monto_abono ELSE 0 END) AS d1, "
        "    SUM(CASE WHEN dm.agno = ? AND dm.monto_tot_cuota - dm.monto_abono > ? "
        "             THEN dm.monto_tot_cuota - dm.monto_abono ELSE 0 END) AS d2 "
        "  FROM fnza_detalle_mensualidad dm WHERE dm.agno IN (?, ?, ?) AND dm.mes BETWEEN 3 AND 12 "
        "  GROUP BY dm.run_alu) d ON d.run_alu = ax.ci_alu "
        "WHERE ax.agno = ? "
        "GROUP BY LEFT(ax.rut_apo, 10)"),
        {y0, y1, y0, y0, y1, umbral, y2, umbral, y0, y1, y2, y0});
    // The earlier guardians: those of Y0−2 and of Y0−1 who are no guardian of Y0's completed
    // enrolments, owing a fee of that year (over the old threshold for Y0−2) for a student still
    // active in a course of Y0, enrolled then (active, confirmed, completed, by coupon book); the
    // first of each year by RUT, for each guardian of the student in Y0. Found from the students of
    // Y0, whose earlier guardians are few, before their fees are read.
    cn.execute(QStringLiteral(
        "UPDATE temp_upago_tipo_apo t "
        "JOIN (SELECT LEFT(a0.rut_apo, 10) AS rut_apo, "
        "        LEFT(MIN(CASE WHEN e.agno = ? THEN e.rut_apo END), 10) AS antes2, "
        "        LEFT(MIN(CASE WHEN e.agno = ? THEN e.rut_apo END), 10) AS antes1 "
        "      FROM (SELECT DISTINCT ax.agno, ax.rut_apo, ax.ci_alu "
        "            FROM (SELECT DISTINCT ci_alu FROM alu_x_cur WHERE agno = ? AND activo_alu = 'SI') c "
        "            JOIN apo_x_alu ax ON ax.ci_alu = c.ci_alu AND ax.agno IN (?, ?) "
        "            WHERE LEFT(ax.rut_apo, 10) NOT IN (SELECT LEFT(x.rut_apo, 10) FROM apo_x_alu x "
        "                JOIN matriculas m ON m.ci_alu = x.ci_alu AND m.anno_mat = x.agno "
        "                WHERE x.agno = ? AND m.fec_mat_r IS NOT NULL) "
        "              AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = ax.ci_alu AND m.anno_mat = ax.agno "
        "                AND m.activo_alu = 'SI' AND m.confirmado = 'SI' AND m.fec_mat_r IS NOT NULL AND m.ind_cup = 1) "
        "              AND EXISTS (SELECT 1 FROM fnza_detalle_mensualidad dm WHERE dm.run_alu = ax.ci_alu "
        "                AND dm.agno = ax.agno AND dm.mes BETWEEN 3 AND 12 AND dm.monto_tot_cuota > 0 "
        "                AND dm.monto_tot_cuota - dm.monto_abono > CASE WHEN ax.agno = ? THEN ? ELSE ? END)) e "
        "      JOIN apo_x_alu a0 ON a0.ci_alu = e.ci_alu AND a0.agno = ? "
        "      GROUP BY LEFT(a0.rut_apo, 10)) p ON p.rut_apo = t.rut_apo "
        "SET t.apo_2020 = COALESCE(p.antes2, t.apo_2020), t.apo_2021 = COALESCE(p.antes1, t.apo_2021)"),
        {y2, y1, y0, y2, y1, y0, y2, umbralAntiguo, umbral, y0});
    // A constant equal to the number of statements run above, not a count of rows.
    return 4;
}

// A guardian with two active students appears twice, as there is no DISTINCT and the key isn't
// unique. Test for existence against this table; a plain join would repeat rows. The RUT is kept
// whole here, not cut to ten characters.
void ArmaApoActivoUpago(int anno, platform::Connection& cn)
{
    // OR REPLACE discards the table of an earlier run in the same statement. This is MariaDB
    // syntax, which MySQL doesn't accept.
    cn.execute(QStringLiteral("CREATE OR REPLACE TEMPORARY TABLE temp_apo_activo (KEY temp_apo_activo_rut (rut_apo)) "
                              "SELECT ax.rut_apo FROM alu_x_cur c "
                              "JOIN apo_x_alu ax ON ax.ci_alu = c.ci_alu AND ax.agno = c.agno "
                              "WHERE c.agno = ? AND c.activo_alu = 'SI'"),
               {anno});
}

// Works in two stages: the year's active students go into `temp_deuda_motivo_alumnos`, then each
// is tested against eight reasons. A student gets one row per reason that applies, so may appear
// up to eight times, and one without a reason doesn't appear in the result.
void ArmaMotivosBloqueoDeuda(const ParametrosMotivosBloqueo& p, platform::Connection& cn)
{
    // Both tables go first because the CREATE statements below would fail on a name in use. In the
    // student table, row 1 of each student is the course row changed last, with further sort
    // columns to settle ties; without that filter a student with two courses or guardians would
    // break the primary key. The inner joins leave out a student who lacks an enrolment, guardian
    // or personal record for the year's course.
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_deuda_motivo_bloqueo, temp_deuda_motivo_alumnos"));
    // The current students, once each (their first course row of the year), with the year's
    // enrolment and guardian.
    cn.execute(QStringLiteral(
        "CREATE TEMPORARY TABLE temp_deuda_motivo_alumnos (PRIMARY KEY (Rut), KEY temp_deuda_motivo_alumnos_apo (rut_apo)) "
        "SELECT Rut, Apellidos, Nombres, Nivel, Curso, `Fec. Mat.`, rut_apo, apoderado, celular, telefono, "
        "  empresa_telefono, telefono_adicional_1, telefono_adicional_2, email FROM ("
        " SELECT c.ci_alu AS Rut, CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu) AS Apellidos, p.nom_alu AS Nombres, "
        "  ce.des_ens_abrev AS Nivel, "
        "  CASE WHEN c.cod_ens IN ('110', '310') THEN CONCAT(c.num_gra, 'º ', COALESCE(c.let_cur, '')) "
        "       ELSE COALESCE(c.let_cur, '') END AS Curso, "
        "  m.fec_mat AS `Fec. Mat.`, ax.rut_apo, CONCAT(ap.noms_apo, ' ', ap.ape1_apo, ' ', ap.ape2_apo) AS apoderado, "
        "  ap.cel_apo AS celular, ap.fon_c_apo AS telefono, ap.empresa_fon AS empresa_telefono, "
        "  ap.telefono_adicional_1, ap.telefono_adicional_2, ap.email, "
        "  ROW_NUMBER() OVER (PARTITION BY c.ci_alu ORDER BY c.fec_cam DESC, c.cod_ens, c.num_gra, c.let_cur, ax.rut_apo) AS n "
        " FROM alu_x_cur c "
        " JOIN matriculas m ON m.ci_alu = c.ci_alu AND m.anno_mat = c.agno "
        " JOIN apo_x_alu ax ON ax.ci_alu = c.ci_alu AND ax.agno = c.agno "
        " JOIN postulantes p ON p.ci_alu = c.ci_alu "
        " JOIN apoderados ap ON ap.rut_apo = ax.rut_apo "
        " LEFT JOIN codigos_ensenanza ce ON ce.cod_ens = c.cod_ens "
        " WHERE c.agno = ? AND c.activo_alu = 'SI') x WHERE n = 1"),
        {p.anno});
    // `orden` is invisible, so SELECT * leaves it out, but a query can still sort by it to list
    // the reasons in sequence. Being invisible, it must be named in the INSERT. With `Rut` it
    // forms the key: one row per student and reason.
    cn.execute(QStringLiteral(
        "CREATE TEMPORARY TABLE temp_deuda_motivo_bloqueo ("
        " orden INT NOT NULL DEFAULT 0 INVISIBLE, Rut VARCHAR(15) NOT NULL, Apellidos VARCHAR(101) NOT NULL DEFAULT '', "
        " Nombres VARCHAR(100) NOT NULL DEFAULT '', Nivel VARCHAR(20) NULL, Curso VARCHAR(20) NOT NULL DEFAULT '', "
        " `Fec. Mat.` DATE NULL, rut_apo VARCHAR(15) NOT NULL DEFAULT '', apoderado VARCHAR(162) NOT NULL DEFAULT '', "
        " celular VARCHAR(16) NOT NULL DEFAULT '', telefono VARCHAR(12) NOT NULL DEFAULT '', "
        " empresa_telefono VARCHAR(12) NOT NULL DEFAULT '', telefono_adicional_1 VARCHAR(12) NOT NULL DEFAULT '', "
        " telefono_adicional_2 VARCHAR(12) NOT NULL DEFAULT '', email VARCHAR(150) NOT NULL DEFAULT '', "
        " motivo VARCHAR(40) NOT NULL, PRIMARY KEY (orden, Rut)) DEFAULT CHARSET=utf8mb4"));
    // These fourteen columns must keep the order of the INSERT's list further down, since INSERT
    // ... SELECT pairs columns by position, not by name.
    const QString columnas = QStringLiteral(
        "b.Rut, b.Apellidos, b.Nombres, b.Nivel, b.Curso, b.`Fec. Mat.`, b.rut_apo, b.apoderado, b.celular, b.telefono, "
        "b.empresa_telefono, b.telefono_adicional_1, b.telefono_adicional_2, b.email");
    // Each condition is an EXISTS on the student row `b`, so many matches still give one row. With
    // a threshold of 50000, two details of one month owing 30000 and 20000 meet the first. The
    // second groups by month number alone: 20000 from one March and 30000 from the March of
    // another year add up, while March and April never do. The last one compares no years, so a
    // blocked guardian from any year of a shared student counts, the current guardian included.
    const QString motivos[] = {
        // A month of the year owing the threshold.
        QStringLiteral("EXISTS (SELECT 1 FROM fnza_detalle_mensualidad dm WHERE dm.run_alu = b.Rut AND dm.agno = ? "
                       "GROUP BY dm.mes HAVING SUM(dm.monto_tot_cuota - dm.monto_abono) >= ?)"),
        // One month number over the earlier years, each year only while the student had an active course.
        QStringLiteral("EXISTS (SELECT 1 FROM fnza_detalle_mensualidad dm "
                       " WHERE dm.run_alu = b.Rut AND dm.agno BETWEEN ? AND ? "
                       "   AND EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = dm.run_alu AND c.agno = dm.agno "
                       "               AND c.activo_alu = 'SI') "
                       " GROUP BY dm.mes HAVING SUM(dm.monto_tot_cuota - dm.monto_abono) >= ?)"),
        QStringLiteral("EXISTS (SELECT 1 FROM fnza_lista_negra_apoderados l WHERE l.ci_apo = b.rut_apo AND l.bloqueado = 1)"),
        QStringLiteral("EXISTS (SELECT 1 FROM fnza_enmendados e WHERE e.rut = b.rut_apo)"),
        QStringLiteral("EXISTS (SELECT 1 FROM fnza_cheques_rescatados r WHERE r.rut_apo = b.rut_apo)"),
        QStringLiteral("EXISTS (SELECT 1 FROM fnza_lista_negra_alumnos l WHERE l.ci_alu = b.Rut)"),
        QStringLiteral("EXISTS (SELECT 1 FROM fnza_bloqueados_condicionales k WHERE k.rut = b.Rut AND k.agno = ?)"),
        QStringLiteral("EXISTS (SELECT 1 FROM apo_x_alu x1 JOIN apo_x_alu x2 ON x2.ci_alu = x1.ci_alu "
                       " JOIN fnza_lista_negra_apoderados l ON l.ci_apo = x2.rut_apo AND l.bloqueado = 1 "
                       " WHERE x1.rut_apo = b.rut_apo)"),
    };
    const char* const nombres[] = {"Deuda mensualidades actuales", "Deuda mensualidades antiguas", "Cheques protestados",
                                   "Cheques enmendados", "Cheques rescatados", "Protestos alumnos", "Bloqueos conducta",
                                   "Protestados Cambio Apoderado"};
    // One list per condition, in the order of its question marks and empty where it has none. The
    // three arrays share an index, so a new reason needs an entry at the same position in each,
    // and a higher loop bound.
    const platform::Params valoresMotivo[] = {{p.anno, p.umbral}, {p.annoDesde, p.annoHasta, p.umbralAntiguo}, {}, {}, {},
                                              {}, {p.annoConducta}, {}};
    QString sql = QStringLiteral("INSERT INTO temp_deuda_motivo_bloqueo (orden, Rut, Apellidos, Nombres, Nivel, Curso, "
                                 "`Fec. Mat.`, rut_apo, apoderado, celular, telefono, empresa_telefono, "
                                 "telefono_adicional_1, telefono_adicional_2, email, motivo) ");
    platform::Params valores;
    for (int i = 0; i < 8; ++i) {
        // UNION ALL is enough: each branch carries its own `orden`, so no two branches can give
        // equal rows.
        if (i > 0) sql += QStringLiteral(" UNION ALL ");
        sql += QStringLiteral("SELECT ?, %1, ? FROM temp_deuda_motivo_alumnos b WHERE %2").arg(columnas, motivos[i]);
        // The number and the name are bound before the condition's values because their marks
        // stand in the select list, ahead of WHERE. The first branch binds 1, its name, the year
        // and the threshold.
        valores << i + 1 << QString::fromUtf8(nombres[i]) << valoresMotivo[i];
    }
    cn.execute(sql, valores);
}

}  // namespace kalmeo::data
