/*
 * Fills the work tables that reports read, doing the joins and arithmetic in the server.
 * RellenaInformeRepro empties and refills a shared table, while the three CreaTempConvenios
 * functions each create temp_convenios with their own columns. As they share that name,
 * DescartaTempConvenios has to run before another build on the same connection, and a reader must
 * know which function built the table.
 */
#include "data/informes.h"

namespace kalmeo::data {

// Attendance is summed per student before the join, so it adds one row and does not multiply the
// grades; a student without attendance rows drops out. Grades 3.5, 4.0 and 5.0 give prom 4, one in
// rojos and one in morados. Attending 170 of 200 days is 0.85, which sets danger_asis and not
// repro_asis; 169 days, 0.845, does the reverse. With no class days NULLIF makes the ratio NULL
// and both flags 0.
void RellenaInformeRepro(int agno, const QString& colegio, platform::Connection& cn)
{
    // There is no WHERE, so rows of other years and campuses go too. Unlike TRUNCATE, which
    // commits implicitly in MySQL, a DELETE can still be rolled back by the caller.
    cn.execute(QStringLiteral("delete from informe_repro"));
    // The course place and the teacher assignment are tested with EXISTS rather than joined, so a
    // subject with two teachers or a student with two place rows is still counted once. The
    // course columns are the same on every grade row of a student's course; MIN keeps the
    // statement valid under ONLY_FULL_GROUP_BY.
    cn.execute(QStringLiteral(
        "INSERT INTO informe_repro(ci_alu,colegio,cod_ens,num_gra,letra_curso,agno,prom,rojos,morados,"
        "dias_clases,dias_asis,porc_asis,repro_asis,danger_asis) "
        "SELECT p.ci_alu, ?, MIN(p.cod_ens), MIN(p.num_gra), MIN(p.letra_curso), MIN(p.agno), "
        "round(avg(p.nf)), sum(if(p.nf<4,1,0)), sum(if((p.nf<=4.5 and p.nf>=4.0),1,0)), "
        "MAX(a.dias_clases), MAX(a.dias_asis), MAX(a.porc_asis), "
        "if(MAX(a.porc_asis) < 0.85, 1, 0), if(MAX(a.porc_asis) >= 0.85 and MAX(a.porc_asis) <= 0.87, 1, 0) "
        "FROM promedios p "
        "JOIN (SELECT ci_alu, agno, sum(asi_r) AS dias_clases, sum(asi_t) AS dias_asis, "
        "      round((sum(asi_t)/NULLIF(sum(asi_r),0)),4) AS porc_asis "
        "      FROM asistencia WHERE agno = ? GROUP BY ci_alu, agno) a "
        "  ON a.ci_alu = p.ci_alu AND a.agno = p.agno "
        "WHERE p.agno = ? AND p.cod_asi <> 13 AND p.nf > 0 "
        "  AND EXISTS (SELECT 1 FROM alu_x_cur x WHERE x.ci_alu = p.ci_alu AND x.agno = p.agno "
        "      AND x.cod_ens = p.cod_ens AND x.num_gra = p.num_gra AND x.let_cur = p.letra_curso "
        "      AND x.activo_alu = 'SI') "
        "  AND EXISTS (SELECT 1 FROM asi_x_cur_prof ap WHERE ap.cod_ens = p.cod_ens AND ap.cod_sec = p.cod_sec "
        "      AND ap.cod_asi = p.cod_asi AND ap.num_gra = p.num_gra AND ap.let_cur = p.letra_curso "
        "      AND ap.agno = p.agno) "
        "GROUP BY p.ci_alu "
        "ORDER BY MIN(p.cod_ens), MIN(p.num_gra), MIN(p.letra_curso), p.ci_alu"),
        {colegio, agno, agno});
}

void DescartaTempConvenios(platform::Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_convenios"));
}

// The result has a row for each exempted subject and active course place. The joins are inner, so
// an exemption whose subject is not in subsectores for that teaching type and grade is left out.
// Grade 3, letter B and code '110' read "3 B EB"; IFNULL is there because a NULL letter would turn
// the whole CONCAT into NULL.
void CreaTempConvenios(int agno, platform::Connection& cn)
{
    cn.execute(QStringLiteral(
                   "CREATE TEMPORARY TABLE temp_convenios ENGINE=InnoDB AS "
                   "SELECT e.run_alu AS run_alu, "
                   "CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu) AS nombre, "
                   "CONCAT(CAST(c.num_gra AS CHAR), ' ', IFNULL(c.let_cur, ''), ' ', "
                   "CASE c.cod_ens WHEN '996' THEN 'PK' WHEN '010' THEN 'K' WHEN '110' THEN 'EB' ELSE 'EM' END) AS curso, "
                   "s.Nom_Asi AS Nom_Asi, e.razon_exim AS razon_exim, e.agno AS agno "
                   "FROM acta_alumexi e "
                   "JOIN postulantes p ON p.ci_alu = e.run_alu "
                   "JOIN alu_x_cur c ON c.ci_alu = e.run_alu AND c.agno = e.agno AND c.activo_alu = 'SI' "
                   "JOIN subsectores s ON s.cod_asi = e.cod_asi AND s.cod_ens = c.cod_ens AND s.num_gra = c.num_gra "
                   "WHERE e.agno = ?"),
               {agno});
}

namespace {
// Needs alu_x_cur under the alias `c` in the statement that takes it. Codes other than '996' and
// '010' all read EB here, whereas CreaTempConvenios gives EM to those it does not list.
const char kCursoConvenio[] =
    "CONCAT(CAST(c.num_gra AS CHAR), ' ', IFNULL(c.let_cur, ''), ' ', "
    "CASE c.cod_ens WHEN '996' THEN 'PK' WHEN '010' THEN 'K' ELSE 'EB' END)";
}  // namespace

// The rows start from the agreements, so a student with two of them in the year appears twice. The
// course must be active in the agreement's own year.
void CreaTempConveniosJardin(int agno, platform::Connection& cn)
{
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_convenios ENGINE=InnoDB AS "
                              "SELECT j.run_alu AS ci_alu, "
                              "CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu) AS Nombre_Alumno, "
                              "j.run_apo AS Rut_Apo, %1 AS Curso, 'CONVENIO JARDIN' AS Convenio, j.jardin AS `Jardín` "
                              "FROM fnza_convenio_jardin j "
                              "JOIN postulantes p ON p.ci_alu = j.run_alu "
                              "JOIN alu_x_cur c ON c.ci_alu = j.run_alu AND c.agno = j.agno AND c.activo_alu = 'SI' "
                              "WHERE j.agno = ?")
                   .arg(QLatin1String(kCursoConvenio)),
               {agno});
}

// The guardian link is taken from the same year as the course place. The convenios row is tied
// only to the code and supplies its description, so a code absent from that table leaves
// temp_convenios empty.
void CreaTempConveniosApoderado(int agno, int codConv, platform::Connection& cn)
{
    // The code is bound first as text and then as a number. Against the trimmed text column, 5
    // matches ' 5 ' but not '05'; a numeric value there would make MySQL convert the column and
    // match both.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_convenios ENGINE=InnoDB AS "
                              "SELECT c.ci_alu AS Rut_Alu, "
                              "CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu) AS Nombre_Alumno, "
                              "a.rut_apo AS Rut_Apo, "
                              "CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo) AS Nombre_Apoderado, "
                              "%1 AS Curso, v.des_conv AS Tipo_Convenio "
                              "FROM alu_x_cur c "
                              "JOIN postulantes p ON p.ci_alu = c.ci_alu "
                              "JOIN apo_x_alu x ON x.ci_alu = c.ci_alu AND x.agno = c.agno "
                              "JOIN apoderados a ON a.rut_apo = x.rut_apo AND TRIM(a.cod_conv) = ? "
                              "JOIN convenios v ON v.cod_conv = ? "
                              "WHERE c.agno = ? AND c.activo_alu = 'SI'")
                   .arg(QLatin1String(kCursoConvenio)),
               {QString::number(codConv), codConv, agno});
}

}  // namespace kalmeo::data
