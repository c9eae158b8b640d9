/*
 * Builds the enrolment reports as temporary tables of the caller's connection, composing long SQL
 * statements from shared text fragments. The continuing-student and applicant builders drop what
 * an earlier run left, gather rows in `_old` and `_old2` staging tables, and finish with a
 * numbered `tmp_reporte_matriculas`. Because both write that same final table, the later build
 * replaces the earlier one. The adjusting functions update it in place, so they must run after the
 * matching build and on the same connection. Placeholders are positional: the values must be
 * pushed in the order in which the fragments put their question marks into the text.
 */
#include "data/informe_matriculas.h"

#include <QDate>
#include <QStringList>

namespace kalmeo::data {

namespace {

using platform::Connection;
using platform::Params;

// The name is joined into the statement as it stands, so callers pass fixed table names and
// nothing typed by a user.
void borraTemporalInforme(const char* tabla, Connection& cn)
{
    // TEMPORARY limits the drop to this connection's tables, so a permanent table of the same name
    // is left alone; IF EXISTS covers the first run, when there is nothing to drop.
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + QLatin1String(tabla));
}

// Takes a column expression such as `m.cod_ens`, not a value: the text goes into the SQL unquoted
// and is evaluated for each row.
QString nivelInforme(const QString& codEns)
{
    return QStringLiteral("CASE %1 WHEN '111' THEN 'PG' WHEN '222' THEN 'PGMM' WHEN '996' THEN 'PK' WHEN '010' THEN 'K' "
                          "WHEN '110' THEN 'B' ELSE 'M' END")
        .arg(codEns);
}

// The course text of a teaching type and grade: the grade number in front where `conNumero` (a
// condition on the type, "IN (...)") holds.
QString cursoInforme(const QString& codEns, const QString& numGra, const QString& conNumero, bool capitales)
{
    // Type '110' and grade 3 with `IN ('310', '110')` give "3 BASICO" in capitals and "3 Basico"
    // otherwise; type '996' gives the bare name. CreaInformePostulados compares the capital texts
    // literally to work out `ordenar`, so a new spelling here must be repeated there or the course
    // drops to 16. The single arg() call fills the eight places in one pass, so a percent sign
    // inside an argument is not expanded again.
    return QStringLiteral("CONCAT(CASE WHEN %1 %3 THEN CONCAT(%2, ' ') ELSE '' END, "
                          "CASE %1 WHEN '111' THEN '%4' WHEN '996' THEN '%5' WHEN '010' THEN '%6' "
                          "WHEN '110' THEN '%7' ELSE '%8' END)")
        .arg(codEns, numGra, conNumero, capitales ? QStringLiteral("PLAYGROUP") : QStringLiteral("PlayGroup"),
             capitales ? QStringLiteral("PREKINDER") : QStringLiteral("PreKinder"),
             capitales ? QStringLiteral("KINDER") : QStringLiteral("Kinder"),
             capitales ? QStringLiteral("BASICO") : QStringLiteral("Basico"),
             capitales ? QStringLiteral("MEDIO") : QStringLiteral("Media"));
}

// The enrolment-fee receipts, one row per physical folio and fee detail paid, so a receipt that
// paid two siblings' fees is each one's. With a year, only the movements due in it.
QString recibosMatricula(bool delAgno)
{
    // `folio_boleta` carries the fee detail's folio, not the receipt's, which is why callers join
    // it to `d.folio_dtll`. Two movements of 20000 and 30000 for one detail on folio 81 give one
    // row of 50000; a further payment on folio 95 gives a second row, so callers must still reduce
    // to one row per student. With `delAgno` the text holds two placeholders, whose dates must be
    // bound at the point where the fragment is inserted.
    return QStringLiteral("(SELECT l.folio_dtll AS folio_boleta, b.folio_blta_fisico AS folio_boleta_fisico, "
                          "MIN(b.fecha_blta) AS fecha_blta, SUM(mv.monto_pago) AS monto_pago "
                          "FROM fnza_boletas b JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta "
                          "JOIN fnza_movimientos_mensualidad mv ON mv.folio_mvto = l.folio_mvto "
                          "WHERE b.estado_blta <> 'nula' AND mv.cod_concepto = 'ct00'") +
           (delAgno ? QStringLiteral(" AND mv.fech_venc_cptos > ? AND mv.fech_venc_cptos <= ?") : QString()) +
           QStringLiteral(" GROUP BY b.folio_blta_fisico, l.folio_dtll)");
}

// Returns the join condition and pushes its value, if it has one, in the same call, so text and
// values stay in step. Call it once per statement, before pushing values for placeholders that
// stand later in the text.
QString condicionDetalleInforme(const ParametrosInformeMatriculas& p, Params& valores)
{
    // Zero or a negative month selects the enrolment fee by its concept, with no placeholder and
    // nothing pushed.
    if (p.mesDetalle <= 0)
        return QStringLiteral("d.concepto = 'ct00'");
    // A month selects by `mes` alone, whatever the concept, so a student may match several
    // details; the reduction to one row per student takes care of that.
    valores.push_back(p.mesDetalle);
    return QStringLiteral("d.mes = ?");
}

// Needs the aliases `m` and `p` in the FROM clause and ends in a comma, so another column must
// follow. CONCAT turns `cadena` null when one of its parts is null, while CONCAT_WS skips the null
// part and still gives a name.
const QString kDatosAlumnoInforme = QStringLiteral(
    "m.ci_alu AS CI_ALU, CONCAT(p.ape_pat_alu, p.ape_mat_alu, LEFT(p.nom_alu, 3)) AS cadena, "
    "CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS NOMBRE_ALUMNO, m.num_gra AS NUM_GRA, ");

// Expects `x` for the student's guardian link and `a` for the guardian's record, and also ends in
// a comma.
const QString kDatosApoderadoInforme = QStringLiteral(
    "x.rut_apo AS RUT_APO, CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS NOMBRE_APODERADO, "
    "a.fon_c_apo AS FON_C_APO, ");

// Keeps the first row of each student in the order given: the other rows of a student (a second
// receipt, a second guardian) go.
void dejaUnaFilaPorAlumno(const char* origen, const char* destino, const QStringList& columnas, const QString& orden,
                          const QString& extras, const QString& juntas, const Params& valores, Connection& cn)
{
    // Columns are named one by one, because `o.*` would carry the helper column `fila_alumno` into
    // the new table. A column of the source that is not listed here is lost.
    QStringList c;
    for (const QString& col : columnas)
        c << QStringLiteral("o.") + col;
    // `orden` is evaluated inside the subquery and must use the alias `s`; `extras` and `juntas`
    // are evaluated outside it and must use `o`. Whatever `juntas` joins must have at most one row
    // per student, since the row filter does not remove duplicates that the join itself creates.
    // `valores` serves the placeholders of `juntas`.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE %1 ENGINE=InnoDB SELECT %2%3 FROM (SELECT s.*, ROW_NUMBER() "
                              "OVER (PARTITION BY s.CI_ALU ORDER BY %4) AS fila_alumno FROM %5 s) o %6 "
                              "WHERE o.fila_alumno = 1")
                   .arg(QLatin1String(destino), c.join(QStringLiteral(", ")), extras, orden, QLatin1String(origen),
                        juntas),
               valores);
}

// The year's new students (no active course row the year before) with their enrolment fee's
// detail and its receipt, one row each, by teaching type, grade and enrolment date. The applicants'
// table takes every active enrolment and the course in capitals; the printed list the confirmed
// ones.
void creaNuevosMatriculados(const char* tabla, int agno, const QString& detalle, bool confirmados, Connection& cn)
{
    // Lets the same table be built again on this connection.
    borraTemporalInforme(tabla, cn);
    // The inner `fila` picks one row per student: lowest teaching type, grade, enrolment date,
    // receipt folio and guardian, in that order. The outer numbering runs after `fila = 1` is
    // applied, so it has no gaps and can be the primary key. Students without a receipt stay, with
    // null receipt columns. The statement binds just two years, so `detalle` must not contain a
    // placeholder: for 2025 it reads the enrolments of 2025 and rejects students with an active
    // course row in 2024.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE %1 (PRIMARY KEY (`ROW_NUMBER`), KEY %1_alumno (ci_alu)) ENGINE=InnoDB "
                              "SELECT ROW_NUMBER() OVER (ORDER BY s.cod_ens, s.num_gra, s.fec_mat, s.ci_alu) AS `ROW_NUMBER`, "
                              "s.cod_ens, s.num_gra, s.folio_dtll, s.ci_alu, s.alumno, s.fec_mat, s.curso, s.rut_apo, "
                              "s.apoderado, s.folio_boleta_fisico, s.fecha_blta, s.monto_pago "
                              "FROM (SELECT m.cod_ens, m.num_gra, d.folio_dtll, m.ci_alu, "
                              "CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS alumno, m.fec_mat, ")
                   .arg(QLatin1String(tabla)) +
                   cursoInforme(QStringLiteral("m.cod_ens"), QStringLiteral("m.num_gra"), QStringLiteral("IN ('310', '110')"),
                                !confirmados) +
                   QStringLiteral(" AS curso, x.rut_apo, CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS apoderado, "
                                  "r.folio_boleta_fisico, r.fecha_blta, r.monto_pago, ROW_NUMBER() OVER (PARTITION BY "
                                  "m.ci_alu ORDER BY m.cod_ens, m.num_gra, m.fec_mat, r.folio_boleta_fisico, x.rut_apo) AS fila "
                                  "FROM matriculas m JOIN postulantes p ON p.ci_alu = m.ci_alu "
                                  "JOIN apo_x_alu x ON x.ci_alu = m.ci_alu AND x.agno = m.anno_mat "
                                  "JOIN apoderados a ON a.rut_apo = x.rut_apo "
                                  "JOIN fnza_detalle_mensualidad d ON d.run_alu = m.ci_alu AND d.agno = m.anno_mat AND ") +
                   detalle + QStringLiteral(" LEFT JOIN ") + recibosMatricula(false) +
                   QStringLiteral(" r ON r.folio_boleta = d.folio_dtll WHERE m.anno_mat = ? AND m.activo_alu = 'SI' ") +
                   (confirmados ? QStringLiteral("AND m.fec_mat_r IS NOT NULL AND m.confirmado = 'SI' ") : QString()) +
                   QStringLiteral("AND NOT EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = m.ci_alu AND c.agno = ? "
                                  "AND c.activo_alu = 'SI')) s WHERE s.fila = 1"),
               {agno, agno - 1});
}

}  // namespace

// Matriculados reads the enrolments of `p.agno` straight into the `_old` table. The other two
// selections read those of the year before into `_old2`, then reduce them to one row per student
// in `_old` while adding average and debt. From there the path is shared, driven by `columnas`,
// which must name the columns that the chosen branch really produced.
void CreaInformeAntiguos(SeleccionAntiguos seleccion, const ParametrosInformeMatriculas& p, Connection& cn)
{
    // All three go whatever the selection, since an earlier call with another selection may have
    // left a table this one does not create.
    for (const char* t : {"tmp_reporte_matriculas", "tmp_reporte_matriculas_old", "tmp_reporte_matriculas_old2"})
        borraTemporalInforme(t, cn);
    const int previo = p.agno - 1;
    const bool todos = seleccion == SeleccionAntiguos::Todos;
    // Decides which row stays for a student with several: lowest physical folio, then lowest fee
    // detail, then lowest guardian RUT. With receipts 81 and 95 the row of 81 is kept. Both
    // reductions use this same order.
    const QString ordenRecibo = QStringLiteral("s.folio_boleta_fisico, s.folio_matricula, s.RUT_APO");
    QStringList columnas;
    Params valores;
    if (seleccion == SeleccionAntiguos::Matriculados) {
        // Comes before the years are pushed, because its placeholder sits in a JOIN, ahead of
        // those in the WHERE clause.
        const QString detalle = condicionDetalleInforme(p, valores);
        valores << p.agno << previo;
        // The previous year's enrolment is accepted here in any state; the later DELETE is what
        // demands an active course row in that year. Rows still repeat per guardian and receipt at
        // this stage and are reduced in the final statement.
        cn.execute(QStringLiteral("CREATE TEMPORARY TABLE tmp_reporte_matriculas_old ENGINE=InnoDB SELECT DISTINCT ") +
                       kDatosAlumnoInforme + nivelInforme(QStringLiteral("m.cod_ens")) + QStringLiteral(" AS nivel, ") +
                       kDatosApoderadoInforme +
                       QStringLiteral("d.folio_dtll AS folio_matricula, m.fec_mat_r, m.fec_mat, r.folio_boleta, "
                                      "r.folio_boleta_fisico, r.fecha_blta, r.monto_pago "
                                      "FROM matriculas m JOIN apo_x_alu x ON x.ci_alu = m.ci_alu AND x.agno = m.anno_mat "
                                      "JOIN apoderados a ON a.rut_apo = x.rut_apo "
                                      "JOIN fnza_detalle_mensualidad d ON d.run_alu = m.ci_alu AND d.agno = m.anno_mat AND ") +
                       detalle +
                       QStringLiteral(" JOIN postulantes p ON p.ci_alu = m.ci_alu LEFT JOIN ") + recibosMatricula(false) +
                       QStringLiteral(" r ON r.folio_boleta = d.folio_dtll "
                                      "WHERE m.anno_mat = ? AND m.confirmado = 'SI' AND m.activo_alu = 'SI' "
                                      "AND m.fec_mat_r IS NOT NULL AND EXISTS (SELECT 1 FROM matriculas "
                                      "m2 WHERE m2.ci_alu = m.ci_alu AND m2.anno_mat = ?)"),
                   valores);
        // Must match the aliases selected above: a name missing here never reaches the report, and
        // one that does not exist makes the final statement fail.
        columnas = {"CI_ALU", "cadena", "NOMBRE_ALUMNO", "NUM_GRA", "nivel", "RUT_APO", "NOMBRE_APODERADO", "FON_C_APO",
                    "folio_matricula", "fec_mat_r", "fec_mat", "folio_boleta", "folio_boleta_fisico", "fecha_blta",
                    "monto_pago"};
    } else {
        // NoMatriculados drops type '310' grade 4 and the students already enrolled for `p.agno`.
        // An enrolment counts for this only if it is active, confirmed and has `fec_mat_r`, so a
        // student with an unconfirmed one stays in the list.
        const bool sinCuarto = seleccion == SeleccionAntiguos::NoMatriculados;
        const QString detalle = condicionDetalleInforme(p, valores);
        // For month 3 and year 2025 the bound values are 3, 2024-01-01, 2024-12-31, 2024 and, for
        // NoMatriculados alone, 2025. The two dates belong to the receipts fragment, which stands
        // between the detail condition and the WHERE clause.
        valores << QDate(previo, 1, 1) << QDate(previo, 12, 31) << previo;
        if (sinCuarto)
            valores << p.agno;
        cn.execute(QStringLiteral("CREATE TEMPORARY TABLE tmp_reporte_matriculas_old2 ENGINE=InnoDB SELECT DISTINCT "
                                  "m.ci_alu AS CI_ALU, m.fec_mat_r, "
                                  "CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS NOMBRE_ALUMNO, "
                                  "m.num_gra AS NUM_GRA, ") +
                       nivelInforme(QStringLiteral("m.cod_ens")) + QStringLiteral(" AS nivel, ") +
                       (todos ? QStringLiteral("c.let_cur AS letra, ") : QString()) + kDatosApoderadoInforme +
                       QStringLiteral("a.cel_apo AS CEL_APO, "
                                      "CASE WHEN m.ind_beca = '1' THEN 'Con Beca' ELSE 'Sin Beca' END AS Becado, "
                                      "d.folio_dtll AS folio_matricula, a.email AS Correo_Apoderado, "
                                      "p.email_alu AS Correo_Alumno, ") +
                       (todos ? QStringLiteral("CAST('NO' AS CHAR(2)) AS matriculado, ") : QString()) +
                       QStringLiteral("r.folio_boleta, r.folio_boleta_fisico, r.fecha_blta, r.monto_pago "
                                      "FROM matriculas m JOIN apo_x_alu x ON x.ci_alu = m.ci_alu AND x.agno = m.anno_mat "
                                      "JOIN apoderados a ON a.rut_apo = x.rut_apo "
                                      "JOIN postulantes p ON p.ci_alu = m.ci_alu "
                                      "JOIN alu_x_cur c ON c.ci_alu = m.ci_alu AND c.agno = m.anno_mat "
                                      "AND c.cod_ens = m.cod_ens AND c.num_gra = m.num_gra AND c.activo_alu = 'SI' "
                                      "JOIN fnza_detalle_mensualidad d ON d.run_alu = m.ci_alu AND d.agno = m.anno_mat AND ") +
                       detalle + QStringLiteral(" LEFT JOIN ") + recibosMatricula(true) +
                       QStringLiteral(" r ON r.folio_boleta = d.folio_dtll "
                                      "WHERE m.anno_mat = ? AND m.confirmado = 'SI' AND m.activo_alu = 'SI' "
                                      "AND m.fec_mat_r IS NOT NULL") +
                       (sinCuarto ? QStringLiteral(" AND NOT (m.cod_ens = '310' AND m.num_gra = 4) AND NOT EXISTS "
                                                   "(SELECT 1 FROM matriculas y WHERE y.ci_alu = m.ci_alu AND y.anno_mat = ? "
                                                   "AND y.activo_alu = 'SI' AND y.confirmado = 'SI' AND y.fec_mat_r IS NOT NULL)")
                                  : QString()),
                   valores);
        columnas = {"CI_ALU", "fec_mat_r", "NOMBRE_ALUMNO", "NUM_GRA", "nivel"};
        if (todos)
            columnas << "letra";
        columnas << "RUT_APO" << "NOMBRE_APODERADO" << "FON_C_APO" << "CEL_APO" << "Becado" << "folio_matricula"
                 << "Correo_Apoderado" << "Correo_Alumno";
        if (todos)
            columnas << "matriculado";
        columnas << "folio_boleta" << "folio_boleta_fisico" << "fecha_blta" << "monto_pago";
        // Both joined sets are grouped by student, so they add no rows. The average leaves out
        // zero marks: 60, 0 and 50 give 55. The debt covers the years strictly between the two
        // limits: from 2019 with `p.agno` 2025 it sums 2020 to 2024. A student with no marks or no
        // fee details gets null there, and payments above the fees give a negative debt.
        dejaUnaFilaPorAlumno(
            "tmp_reporte_matriculas_old2", "tmp_reporte_matriculas_old", columnas, ordenRecibo,
            QStringLiteral(", pr.ci_alu2, pr.primer_semestre, de.deuda"),
            QStringLiteral("LEFT JOIN (SELECT ci_alu AS ci_alu2, SUM(nf) / COUNT(nf) AS primer_semestre FROM promedios "
                           "WHERE agno = ? AND nf <> 0 GROUP BY ci_alu) pr ON pr.ci_alu2 = o.CI_ALU "
                           "LEFT JOIN (SELECT run_alu, SUM(monto_tot_cuota) - SUM(monto_abono) AS deuda "
                           "FROM fnza_detalle_mensualidad WHERE agno > ? AND agno < ? GROUP BY run_alu) de "
                           "ON de.run_alu = o.CI_ALU"),
            {previo, p.deudaDesdeAgno, p.agno}, cn);
        // Added after the reduction, not before: these three columns come from its joins and do
        // not exist in `_old2`, where the earlier list was read.
        columnas << "ci_alu2" << "primer_semestre" << "deuda";
    }

    // Continuing students are those who were in a course the year before till its end.
    if (seleccion != SeleccionAntiguos::NoMatriculados)
        cn.execute(QStringLiteral("DELETE FROM tmp_reporte_matriculas_old WHERE NOT EXISTS (SELECT 1 FROM alu_x_cur c "
                                  "WHERE c.ci_alu = tmp_reporte_matriculas_old.CI_ALU AND c.agno = ? "
                                  "AND c.activo_alu = 'SI')"),
                   {previo});
    // The alias is needed because the final statement also joins the cheque totals.
    QStringList c;
    for (const QString& col : columnas)
        c << QStringLiteral("o.") + col;
    const QString orden = todos ? QStringLiteral("o.nivel, o.NUM_GRA, o.letra, o.NOMBRE_ALUMNO, o.CI_ALU")
                                : QStringLiteral("o.fec_mat_r, o.CI_ALU");
    // Here the repeated rows of Matriculados go; the other selections already come with one per
    // student. The blocked cheques are summed per guardian, so two siblings whose guardian has
    // cheques of 30000 and 20000 both show 50000 and 2, and adding the column over the report
    // would count them twice. Guardians with none show null.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE tmp_reporte_matriculas (PRIMARY KEY (`ROW_NUMBER`)) ENGINE=InnoDB "
                              "SELECT ROW_NUMBER() OVER (ORDER BY %1) AS `ROW_NUMBER`, %2, "
                              "ch.monto_cheques, ch.cantidad_cheques FROM (SELECT s.*, ROW_NUMBER() OVER "
                              "(PARTITION BY s.CI_ALU ORDER BY %3) AS fila_alumno FROM tmp_reporte_matriculas_old s) o "
                              "LEFT JOIN (SELECT ci_apo, SUM(monto_cheque) AS monto_cheques, COUNT(*) AS cantidad_cheques "
                              "FROM fnza_lista_negra_apoderados WHERE bloqueado = 1 GROUP BY ci_apo) ch "
                              "ON ch.ci_apo = o.RUT_APO WHERE o.fila_alumno = 1")
                   .arg(orden, c.join(QStringLiteral(", ")), ordenRecibo));
    if (todos)
        cn.execute(QStringLiteral("UPDATE tmp_reporte_matriculas t SET t.matriculado = 'SI' WHERE EXISTS (SELECT 1 FROM "
                                  "matriculas m WHERE m.ci_alu = t.CI_ALU AND m.anno_mat = ? AND m.confirmado = 'SI' "
                                  "AND m.fec_mat_r IS NOT NULL)"),
                   {p.agno});
}

// Web applicants go in first, then office applicants whose RUN is not in the staging table yet, so
// someone who used both ways appears once, as a web row. Web rows are grouped under a key
// beginning with 'R' for a RUN or 'N' for a name, which keeps the two kinds from colliding. Those
// without a RUN are stored as 'SIN RUN' and match no student in the later steps. Corrections are
// made in staging because the final table derives its order from them.
void CreaInformePostulados(const ParametrosInformeMatriculas& p, Connection& cn)
{
    for (const char* t : {"tmp_reporte_matriculas", "tmp_reporte_matriculas_old", "tmp_reporte_matriculas_old2",
                          "temp_nuevos"})
        borraTemporalInforme(t, cn);
    // The year of the renunciations that count; the applications themselves are read with
    // `p.agno`.
    const int previo = p.agno - 1;
    // One row per web applicant: per RUN, or per name where there is no RUN (the lowest number).
    cn.execute(
        QStringLiteral(
            "CREATE TEMPORARY TABLE tmp_reporte_matriculas_old (id_fila INT NOT NULL AUTO_INCREMENT, "
            "rut_apo VARCHAR(15) NULL, telefono VARCHAR(20) NULL, fec_ins DATE NULL, fec_pos VARCHAR(10) NULL, "
            "numero INT NULL, vigente VARCHAR(2) NOT NULL, run VARCHAR(15) NOT NULL, nombre VARCHAR(200) NOT NULL, "
            "curso_pos VARCHAR(40) NOT NULL, postulado VARCHAR(2) NULL, inscrito VARCHAR(2) NOT NULL, "
            "prueba_asignada VARCHAR(2) NOT NULL, nota VARCHAR(11) NOT NULL, matriculado VARCHAR(2) NOT NULL, "
            "oficina VARCHAR(10) NOT NULL, PRIMARY KEY (id_fila), KEY tmp_reporte_matriculas_old_run (run)) ENGINE=InnoDB "
            "SELECT w.rut_apo, w.telefono, po.fec_pos AS fec_ins, w.fecha AS fec_pos, w.numero, "
            "CASE WHEN w.renuncia = 1 THEN 'NO' ELSE 'SI' END AS vigente, "
            "CASE WHEN w.rut_pos = '' THEN 'SIN RUN' ELSE w.rut_pos END AS run, "
            "CONCAT_WS(' ', w.ape_pat_pos, w.ape_mat_pos, w.nombres_pos) AS nombre, w.curso_pos, "
            "CASE WHEN w.ape_pat_pos <> '' THEN 'SI' ELSE 'NO' END AS postulado, "
            "CASE WHEN pa.ci_alu IS NULL THEN 'NO' ELSE 'SI' END AS inscrito, "
            "CASE WHEN po.ci_alu IS NULL THEN 'NO' ELSE 'SI' END AS prueba_asignada, "
            "COALESCE(CAST(po.viii_res_eval AS CHAR), '') AS nota, "
            "CASE WHEN w.rut_pos <> '' AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = w.rut_pos "
            "AND m.anno_mat = ?) THEN 'SI' ELSE 'NO' END AS matriculado, "
            "CASE WHEN w.oficina = 1 THEN 'OFICINA' ELSE 'WEB' END AS oficina "
            "FROM (SELECT v.*, ROW_NUMBER() OVER (PARTITION BY CASE WHEN v.rut_pos = '' THEN CONCAT('N', "
            "CONCAT_WS(' ', v.ape_pat_pos, v.ape_mat_pos, v.nombres_pos)) ELSE CONCAT('R', v.rut_pos) END "
            "ORDER BY v.numero) AS fila_web FROM postulante_web v WHERE v.anio = ?) w "
            "LEFT JOIN postulantes pa ON pa.ci_alu = w.rut_pos AND w.rut_pos <> '' "
            "LEFT JOIN (SELECT q.ci_alu, q.fec_pos, q.viii_res_eval, ROW_NUMBER() OVER (PARTITION BY q.ci_alu "
            "ORDER BY q.fec_pos, q.viii_res_eval) AS fila_pos FROM postulaciones q WHERE q.anno_pos_alu = ?) po "
            "ON po.ci_alu = w.rut_pos AND po.fila_pos = 1 AND w.rut_pos <> '' "
            "WHERE w.fila_web = 1 ORDER BY w.numero"),
        {p.agno, p.agno, p.agno});

    // Office applicants: first those enrolled (the enrolment's course), then the rest (the
    // applicant record's); each once, with the lowest guardian.
    const QString oficina = QStringLiteral(
        "INSERT INTO tmp_reporte_matriculas_old (rut_apo, telefono, fec_ins, vigente, run, nombre, curso_pos, inscrito, "
        "prueba_asignada, nota, matriculado, oficina) "
        "SELECT s.rut_apo, s.fon_c_apo, s.fec_pos, 'SI', s.ci_alu, s.nombre, s.curso, 'SI', s.prueba, s.nota, '%1', "
        "'OFICINA' FROM (SELECT po.ci_alu, a.rut_apo, a.fon_c_apo, po.fec_pos, "
        "CONCAT_WS(' ', pa.ape_pat_alu, pa.ape_mat_alu, pa.nom_alu) AS nombre, %2 AS curso, "
        "CASE WHEN po.vii_hor_eval IS NOT NULL THEN 'SI' ELSE 'NO' END AS prueba, "
        "COALESCE(CAST(po.viii_res_eval AS CHAR), '') AS nota, pa.num_gra, pa.cod_jor, pa.ape_pat_alu, "
        "pa.ape_mat_alu, pa.nom_alu, ROW_NUMBER() OVER (PARTITION BY po.ci_alu ORDER BY a.rut_apo, po.fec_pos%4) AS fila "
        "FROM postulaciones po JOIN postulantes pa ON pa.ci_alu = po.ci_alu "
        "JOIN jornadas j ON j.cod_jor = pa.cod_jor %3 "
        "WHERE po.anno_pos_alu = ? AND po.ci_alu NOT IN (SELECT t.run FROM tmp_reporte_matriculas_old t)) s "
        "WHERE s.fila = 1 ORDER BY s.num_gra, s.cod_jor, s.ape_pat_alu, s.ape_mat_alu, s.nom_alu");
    // Must run before the 'NO' pass, which skips the RUNs found in the table: in the reverse order
    // an enrolled applicant could be stored as not enrolled. The year is bound twice, first for
    // the enrolment join inserted as the third argument, then for the application. The NOT IN test
    // relies on `run` being NOT NULL, since a single null would make it reject all candidates.
    cn.execute(oficina.arg(QStringLiteral("SI"),
                           cursoInforme(QStringLiteral("m.cod_ens"), QStringLiteral("m.num_gra"),
                                        QStringLiteral("NOT IN ('996', '010', '111')"), true),
                           QStringLiteral("JOIN matriculas m ON m.ci_alu = po.ci_alu AND m.anno_mat = ? "
                                          "AND m.activo_alu = 'SI' AND m.cod_ens = pa.cod_ens "
                                          "JOIN apo_x_alu x ON x.ci_alu = m.ci_alu AND x.agno = m.anno_mat "
                                          "JOIN apoderados a ON a.rut_apo = x.rut_apo"),
                           QStringLiteral(", m.num_gra")),
               {p.agno, p.agno});
    // Takes the applicants left over, including those whose active enrolment is under another
    // teaching type than their applicant record. The guardian comes from `apo_x_ins`, and an
    // applicant with none there is left out. This variant has no enrolment join, so it binds one
    // year.
    cn.execute(oficina.arg(QStringLiteral("NO"),
                           cursoInforme(QStringLiteral("pa.cod_ens"), QStringLiteral("pa.num_gra"),
                                        QStringLiteral("NOT IN ('996', '010', '111')"), true),
                           QStringLiteral("JOIN apo_x_ins x ON x.ci_alu = po.ci_alu "
                                          "JOIN apoderados a ON a.rut_apo = x.rut_apo"),
                           QString()),
               {p.agno});

    // The year's new enrolled students, whose enrolment's course replaces the one typed.
    creaNuevosMatriculados("temp_nuevos", p.agno, QStringLiteral("d.concepto = 'ct00'"), false, cn);
    // `temp_nuevos` has one row per student, so the course set is unambiguous. It has to happen
    // before the final table is made, where `ordenar` and `nivel` are worked out from `curso_pos`:
    // "3 BASICO" gives 6 and 'B3', "KINDER" gives 3 and '1K'.
    cn.execute(QStringLiteral("UPDATE tmp_reporte_matriculas_old t JOIN temp_nuevos n ON n.ci_alu = t.run "
                              "SET t.curso_pos = n.curso WHERE n.curso IS NOT NULL"));
    // These dates are text with the year from the seventh character: for `p.agno` 2025,
    // "15-08-2024" yields "2024" and matches. One renunciation in that year is enough, even if
    // other follow-ups exist.
    cn.execute(QStringLiteral("UPDATE tmp_reporte_matriculas_old t SET t.vigente = 'NO' WHERE EXISTS (SELECT 1 FROM "
                              "postulante_web_seguimiento s WHERE s.rut_pos = t.run AND s.renuncia = 1 "
                              "AND SUBSTR(s.fecha, 7) = ?)"),
               {QString::number(previo)});
    // Leaves one date per row: those with a web date lose `fec_ins`, and office rows, which have
    // no web date, keep it.
    cn.execute(QStringLiteral("UPDATE tmp_reporte_matriculas_old SET fec_ins = NULL WHERE fec_pos IS NOT NULL"));
    // The web date is dd-mm-yyyy: sorted as a date; the office rows (none) first.
    cn.execute(QStringLiteral(
        "CREATE TEMPORARY TABLE tmp_reporte_matriculas (PRIMARY KEY (`ROW_NUMBER`)) ENGINE=InnoDB "
        "SELECT ROW_NUMBER() OVER (ORDER BY CONCAT(SUBSTR(o.fec_pos, 7, 4), SUBSTR(o.fec_pos, 4, 2), "
        "SUBSTR(o.fec_pos, 1, 2)), o.ordenar, o.id_fila) AS `ROW_NUMBER`, o.rut_apo, o.telefono, o.fec_ins, o.fec_pos, "
        "o.numero, o.vigente, o.run, o.nombre, o.curso_pos, o.postulado, o.inscrito, o.prueba_asignada, o.nota, "
        "o.matriculado, o.oficina, o.ordenar, o.nivel FROM (SELECT s.*, "
        "CASE s.curso_pos WHEN 'PLAYGROUP' THEN 1 WHEN 'PREKINDER' THEN 2 WHEN 'KINDER' THEN 3 "
        "WHEN '1 BASICO' THEN 4 WHEN '2 BASICO' THEN 5 WHEN '3 BASICO' THEN 6 WHEN '4 BASICO' THEN 7 "
        "WHEN '5 BASICO' THEN 8 WHEN '6 BASICO' THEN 9 WHEN '7 BASICO' THEN 10 WHEN '8 BASICO' THEN 11 "
        "WHEN '1 MEDIO' THEN 12 WHEN '2 MEDIO' THEN 13 WHEN '3 MEDIO' THEN 14 WHEN '4 MEDIO' THEN 15 ELSE 16 END "
        "AS ordenar, CASE WHEN LEFT(s.curso_pos, 1) NOT IN ('K', 'P') THEN CONCAT(SUBSTR(s.curso_pos, 3, 1), "
        "LEFT(s.curso_pos, 1)) ELSE CONCAT('1', LEFT(s.curso_pos, 1)) END AS nivel "
        "FROM tmp_reporte_matriculas_old s) o"));
}

// Needs the table made by CreaInformePostulados and a `temp_postulante_web_seguimiento_2` already
// present on this connection. It overwrites `vigente` in both directions, so a follow-up without
// renunciation turns an earlier 'NO' back to 'SI'; applicants with no follow-up in the year keep
// their value. Dates here begin with the year, unlike those read during the build.
void AjustaPostuladosSeguimiento(int agno, Connection& cn)
{
    // Of a latest follow-up's ties, a renunciation counts.
    cn.execute(QStringLiteral("UPDATE tmp_reporte_matriculas t JOIN (SELECT rut_pos, MAX(renuncia) AS renuncia FROM "
                              "temp_postulante_web_seguimiento_2 WHERE LEFT(fecha, 4) = ? GROUP BY rut_pos) s "
                              "ON s.rut_pos = t.run SET t.vigente = CASE WHEN s.renuncia = 1 THEN 'NO' ELSE 'SI' END"),
               {QString::number(agno - 1)});
    // The application with the lowest number decides the origin, which is cut to ten characters to
    // fit `oficina`. Rows with no web application under their RUN are not touched, so their names
    // keep their case. `ordenar` and `nivel` are not worked out again.
    cn.execute(QStringLiteral("UPDATE tmp_reporte_matriculas t JOIN (SELECT v.rut_pos, v.origen, ROW_NUMBER() OVER "
                              "(PARTITION BY v.rut_pos ORDER BY v.numero) AS fila FROM postulante_web v WHERE v.anio = ? "
                              "AND v.rut_pos <> '') w ON w.rut_pos = t.run AND w.fila = 1 "
                              "SET t.oficina = UPPER(LEFT(w.origen, 10)), t.nombre = UPPER(t.nombre), "
                              "t.curso_pos = UPPER(t.curso_pos)"),
               {agno});
}

void DeudaNegativaACero(Connection& cn)
{
    cn.execute(QStringLiteral("UPDATE tmp_reporte_matriculas SET deuda = 0 WHERE deuda < 0"));
}

// Confirmed enrolments only, with course names in mixed case. The choice changes which fee detail
// is joined, but the receipt columns still come from 'ct00' movements, so a month 3 detail without
// one shows them null.
void CreaTempMatNuevos(int agno, bool detalleMesTres, Connection& cn)
{
    creaNuevosMatriculados("temp_mat_nuevos", agno,
                           detalleMesTres ? QStringLiteral("d.mes = 3") : QStringLiteral("d.concepto = 'ct00'"), true, cn);
}

}  // namespace kalmeo::data
