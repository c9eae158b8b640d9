// The enrolment reports on seeded campuses, each against the least work: the same rows as a
// person would produce them by hand, fast, through bare ODBC.
//  - The "Antiguos"/"Todos" build of the enrolment report (its table for the printed report and
//    the workbook) against one CREATE TEMPORARY TABLE ... SELECT: last year's confirmed, active
//    students in a course, each one's first enrolment-fee receipt picked by a window function,
//    with the year's average, the debt, the blacklisted cheques and whether enrolled this year
//    joined in. It leaves out the program's settings reads (the debt's first year, the campus).
//  - The enrolled roll of a year (~30,000 rows) into the window's grid and its workbook against
//    the roll's one SELECT fetched bare and the same cells written straight through libxlsxwriter.
//    It leaves out the grid (the bare side holds the rows in a vector).
//  - The students enrolled by date over a year against one SELECT of each student's first
//    enrolment in the range with its first enrolment row of the log that month. It leaves out the
//    campus rule and the offices' address prefixes (none set here), read by the program.
//  - The lost students (last year's, without a course this year) against one SELECT of how many
//    candidates there are and, after UNION ALL, the lost ones alone (NOT EXISTS): the program
//    reads every candidate, marked.
// The build at most 1.47 on the small campus and 1.39 on the large, the roll 1.5 and 1.45 (1.07 to 1.24
// measured); the students enrolled by date at most 1.27 on the small campus and 1.32 on the large,
// and the lost students 1.25 and 1.29 (each 1.3 times its quiet machine's figure), as there the program
// runs about as fast as its one SELECT (0.85 to 1.03 from run to run, 1.18 once on a busy machine),
// and those aims are held near that figure, so that a query twice as slow fails.
// Each on a campus of 150 students over eight years (enrolments, courses, guardians, 20 fee details
// each a year, 1,100 receipts a year, a 10,000-row audit log) and on one of 1,500 (30,000 fee
// details and 11,000 receipts a year, 100,000 audit rows); the seeded tables analysed before
// anything is timed, after each path and its baseline ran once as the seeding left the statistics. Prints each path's statements per unit (a build, a roll, a query, a search) at
// both sizes with an exact aim and its time on the large campus against the small (at most 12
// times, the lost students 4.5: the medians of five runs on each campus, both kept open, taken in
// turns, a run of five queries by date or of twenty searches); the layer's overhead on the roll (its
// statement replayed bare) is printed without an aim.
// Exits 1 when an aim is missed.

#include "bench_repeticion.h"
#include "bench_sizes.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/database.h"
#include "platform/ui/grid.h"
#include "students/enrolment/alumnos_perdidos.h"
#include "students/enrolment/informe_matriculas.h"
#include "students/enrolment/matriculados_por_fecha.h"
#include "students/enrolment/nomina_matriculados.h"
#include "students/enrolment/ui/form_nomina_matriculados.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;
using platform::Connection;

constexpr int kAnnoInforme = 2026;
constexpr int kAnnosInforme = 8;
// The students enrolled by date's, at 150 students and at 1,500 (see the opening comment).
constexpr double kMetaPorFecha[2] = {1.27, 1.32};
constexpr double kMetaPerdidos[2] = {1.25, 1.29};
// The large campus: 1,500 students, 11,000 receipts a year, 100,000 audit rows; the small one a
// tenth of each.
struct CampusInforme {
    int alumnos;
    int boletasAnno() const { return alumnos * 22 / 3; }
    int bitacora() const { return alumnos * 200 / 3; }
};

void siembraCampusInforme(Connection& cn, const CampusInforme& campus)
{
    const int kAlumnosInforme = campus.alumnos;
    const int kBoletasAnnoInforme = campus.boletasAnno();
    const int kBitacoraInforme = campus.bitacora();
    const QString todos = QStringLiteral("seq_0_to_%1 s").arg(kAlumnosInforme - 1);
    const QString ci = QStringLiteral("CONCAT(10000000 + s.seq, '-0')");
    const QString apo = QStringLiteral("CONCAT(40000000 + s.seq DIV 2, '-5')");
    const int primero = kAnnoInforme - kAnnosInforme + 1;
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, des_ens_abrev, num_gra_max, ord_ens, cod_des) VALUES "
               "('110', 'BASICA', 'BAS', '8', 2, 'B'), ('310', 'MEDIA', 'MED', '4', 3, 'M')");
    cn.execute("INSERT IGNORE INTO meses (num_mes, mes) VALUES (1, 'ENERO'), (2, 'FEBRERO'), (3, 'MARZO'), (4, 'ABRIL'), "
               "(5, 'MAYO'), (6, 'JUNIO'), (7, 'JULIO'), (8, 'AGOSTO'), (9, 'SEPTIEMBRE'), (10, 'OCTUBRE'), "
               "(11, 'NOVIEMBRE'), (12, 'DICIEMBRE')");
    cn.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, email_alu) "
                              "SELECT %1, CONCAT('APELLIDO', s.seq MOD 300), 'MATERNO', 'NOMBRE', 'alumno@correo.cl' FROM %2")
                   .arg(ci, todos));
    cn.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, fon_c_apo, cel_apo, email) "
                              "SELECT DISTINCT %1, 'APODERADO', 'APELLIDO', 'MATERNO', '5551234', '99999999', "
                              "'apoderado@correo.cl' FROM %2")
                   .arg(apo, todos));
    cn.execute(QStringLiteral("INSERT INTO fnza_lista_negra_apoderados (ci_apo, bloqueado, monto_cheque) "
                              "SELECT %1, 1, 80000 FROM %2 WHERE s.seq MOD 50 = 0")
                   .arg(apo, todos));
    const QString basicos = QString::number(kAlumnosInforme * 4 / 5);
    const QString ens = QStringLiteral("IF(s.seq < %1, '110', '310')").arg(basicos);
    const QString gra = QStringLiteral("IF(s.seq < %1, 1 + s.seq MOD 8, 1 + s.seq MOD 4)").arg(basicos);
    for (int anno = primero; anno <= kAnnoInforme; ++anno) {
        const QString a = QString::number(anno);
        cn.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, "
                                  "confirmado, fec_mat, fec_mat_r, fec_retiro, usuario_ingreso, ind_cup, ind_beca) "
                                  "SELECT %1, %2, s.seq + 1, %3, %4, 'SI', 'SI', MAKEDATE(%2 - 1, 280) + INTERVAL "
                                  "s.seq MOD 120 DAY, MAKEDATE(%2 - 1, 280) + INTERVAL s.seq MOD 120 DAY, '1111-11-11', "
                                  "'SECRE', '1', IF(s.seq MOD 9 = 0, '1', '0') FROM %5")
                       .arg(ci, a, ens, gra, todos));
        // A tenth of last year's students have no course this year: the lost ones.
        cn.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
                                  "SELECT %1, %2, %3, %4, CHAR(65 + s.seq MOD 3), 'SI', '1111-11-11' FROM %5 "
                                  "WHERE %2 < %6 OR s.seq MOD 10 <> 0")
                       .arg(ci, a, ens, gra, todos)
                       .arg(kAnnoInforme));
        cn.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno, parent_apo) SELECT %1, %2, %3, 'Padre' "
                                  "FROM %4")
                       .arg(ci, apo, a, todos));
        cn.execute(QStringLiteral("INSERT INTO fnza_cheques_recibidos (run_apo, run_titular, agno, estado_chq, chq_fecha, "
                                  "cta_cte, chq_serie, chq_numero) SELECT %1, %1, %2, 'cart', '%2-04-05', '1', "
                                  "'A', CONCAT(%2, s.seq) FROM %3 WHERE s.seq MOD 2 = 0")
                       .arg(apo, a, todos));
        cn.execute(QStringLiteral("INSERT INTO promedios (ci_alu, agno, cod_sec, cod_asi, nf) SELECT %1, %2, '01', 1, "
                                  "4.0 + (s.seq MOD 30) / 10 FROM %3")
                       .arg(ci, a, todos));
        // Twenty details a student: the enrolment fee in February, a monthly and a second fee.
        cn.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, fech_venc, "
                                  "monto_total, monto_tot_cuota, monto_abono, estado_dtll) "
                                  "SELECT %1, 'QRB001', IF(k.seq = 0, 'ct00', IF(k.seq MOD 2, 'esco', 'mat')), "
                                  "IF(k.seq = 0, 2, 1 + k.seq DIV 2), %2, MAKEDATE(%2, 1) + INTERVAL IF(k.seq = 0, 1, "
                                  "k.seq DIV 2) MONTH + INTERVAL 9 DAY, 50000, 50000, IF(s.seq MOD 7 = 0, 20000, 50000), "
                                  "'pgdo' FROM %3 JOIN seq_0_to_19 k")
                       .arg(ci, a, todos));
    }
    // 11,000 receipts a year: the first 1,500 pay each student's enrolment fee, the rest a month.
    const int boletas = kBoletasAnnoInforme * kAnnosInforme;
    cn.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, colegio, run_apo, run_alu, "
                              "fecha_blta, monto_blta, estado_blta) SELECT r.seq + 1, r.seq + 1, 'QRB001', "
                              "CONCAT(40000000 + (r.seq MOD %1) MOD %2 DIV 2, '-5'), "
                              "CONCAT(10000000 + (r.seq MOD %1) MOD %2, '-0'), "
                              "MAKEDATE(%3 + r.seq DIV %1, 1) + INTERVAL (r.seq MOD %1) MOD 300 DAY, 50000, 'aprb' "
                              "FROM seq_0_to_%4 r")
                   .arg(kBoletasAnnoInforme)
                   .arg(kAlumnosInforme)
                   .arg(primero)
                   .arg(boletas - 1));
    cn.execute(QStringLiteral("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, fech_pago, monto_pago, "
                              "cod_concepto, fech_venc_cptos, estado_pago) SELECT b.folio_blta, d.folio_dtll, b.fecha_blta, "
                              "50000, d.concepto, d.fech_venc, 'aprb' FROM fnza_boletas b STRAIGHT_JOIN fnza_detalle_mensualidad d "
                              "ON d.run_alu = b.run_alu AND d.agno = YEAR(b.fecha_blta) "
                              "AND d.concepto = IF((b.folio_blta - 1) MOD %1 < %2, 'ct00', 'esco') "
                              "AND d.mes = IF((b.folio_blta - 1) MOD %1 < %2, 2, 1 + ((b.folio_blta - 1) MOD %1) DIV %2)")
                   .arg(kBoletasAnnoInforme)
                   .arg(kAlumnosInforme));
    cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) SELECT folio_mvto, folio_dtll, folio_mvto "
               "FROM fnza_movimientos_mensualidad");
    // The audit log: each enrolment recorded on its day, the rest other actions over the years.
    cn.execute("INSERT INTO hist_vitacora_alumno (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, "
               "accion_realizada) SELECT 'secre', 'SECRETARIA', '10.20.30.4', 'PC-01', m.fec_mat_r, '10:00:00', m.ci_alu, "
               "CONCAT('Alumno matriculado para el año ', m.anno_mat) FROM matriculas m");
    const qint64 hechas = cn.scalar("SELECT COUNT(*) FROM hist_vitacora_alumno").toLongLong();
    cn.execute(QStringLiteral("INSERT INTO hist_vitacora_alumno (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, "
                              "accion_realizada) SELECT 'secre', 'SECRETARIA', '10.20.30.4', 'PC-01', "
                              "MAKEDATE(%1, 1) + INTERVAL s.seq MOD (365 * %2) DAY, '11:00:00', "
                              "CONCAT(10000000 + s.seq MOD %3, '-0'), 'Modifica datos del alumno' FROM seq_1_to_%4 s")
                   .arg(primero)
                   .arg(kAnnosInforme)
                   .arg(kAlumnosInforme)
                   .arg(kBitacoraInforme - hechas));
}

void analizaCampusInforme(Connection& cn)
{
    cn.execute("ANALYZE TABLE postulantes, apoderados, matriculas, alu_x_cur, apo_x_alu, fnza_detalle_mensualidad, "
               "fnza_boletas, fnza_movimientos_mensualidad, fnza_dtll_mvto, hist_vitacora_alumno, promedios, "
               "fnza_cheques_recibidos, fnza_lista_negra_apoderados");
}

// The roll's cells as the bare side writes them: a workbook of the same rows through libxlsxwriter,
// held whole in memory as the program's workbook is.
void escribeNominaDesnuda(const QString& ruta, const std::vector<std::vector<std::string>>& filas)
{
    lxw_workbook* libro = workbook_new(ruta.toUtf8().constData());
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    for (size_t f = 0; f < filas.size(); ++f)
        for (size_t c = 0; c < filas[f].size(); ++c)
            if (c == 5)
                worksheet_write_number(hoja, static_cast<lxw_row_t>(f + 1), static_cast<lxw_col_t>(c),
                                       std::atof(filas[f][c].c_str()), nullptr);
            else
                worksheet_write_string(hoja, static_cast<lxw_row_t>(f + 1), static_cast<lxw_col_t>(c),
                                       filas[f][c].c_str(), nullptr);
    if (workbook_close(libro) != LXW_NO_ERROR)
        throw std::runtime_error("bare libxlsxwriter write failed");
}


// The least work of the "Antiguos"/"Todos" build: the report's table in one statement.
const std::string kTodosDesnudo = QStringLiteral(
    "CREATE TEMPORARY TABLE tmp_reporte_desnudo (PRIMARY KEY (`ROW_NUMBER`)) ENGINE=InnoDB "
    "SELECT ROW_NUMBER() OVER (ORDER BY o.nivel, o.NUM_GRA, o.letra, o.NOMBRE_ALUMNO, o.CI_ALU) AS `ROW_NUMBER`, "
    "o.CI_ALU, o.fec_mat_r, o.NOMBRE_ALUMNO, o.NUM_GRA, o.nivel, o.letra, o.RUT_APO, o.NOMBRE_APODERADO, o.FON_C_APO, "
    "o.CEL_APO, o.Becado, o.folio_matricula, o.Correo_Apoderado, o.Correo_Alumno, "
    "CASE WHEN EXISTS (SELECT 1 FROM matriculas y WHERE y.ci_alu = o.CI_ALU AND y.anno_mat = %1 "
    "AND y.confirmado = 'SI' AND y.fec_mat_r IS NOT NULL) THEN 'SI' ELSE 'NO' END AS matriculado, "
    "o.folio_boleta, o.folio_boleta_fisico, o.fecha_blta, o.monto_pago, o.CI_ALU AS ci_alu2, pr.primer_semestre, "
    "de.deuda, ch.monto_cheques, ch.cantidad_cheques FROM ("
    " SELECT m.ci_alu AS CI_ALU, m.fec_mat_r, CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS NOMBRE_ALUMNO,"
    " m.num_gra AS NUM_GRA, CASE m.cod_ens WHEN '111' THEN 'PG' WHEN '222' THEN 'PGMM' WHEN '996' THEN 'PK'"
    " WHEN '010' THEN 'K' WHEN '110' THEN 'B' ELSE 'M' END AS nivel, c.let_cur AS letra, x.rut_apo AS RUT_APO,"
    " CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS NOMBRE_APODERADO, a.fon_c_apo AS FON_C_APO,"
    " a.cel_apo AS CEL_APO, CASE WHEN m.ind_beca = '1' THEN 'Con Beca' ELSE 'Sin Beca' END AS Becado,"
    " d.folio_dtll AS folio_matricula, a.email AS Correo_Apoderado, p.email_alu AS Correo_Alumno,"
    " r.folio_boleta, r.folio_boleta_fisico, r.fecha_blta, r.monto_pago,"
    " ROW_NUMBER() OVER (PARTITION BY m.ci_alu ORDER BY r.folio_boleta_fisico, d.folio_dtll, x.rut_apo) AS fila"
    " FROM matriculas m JOIN apo_x_alu x ON x.ci_alu = m.ci_alu AND x.agno = m.anno_mat"
    " JOIN apoderados a ON a.rut_apo = x.rut_apo JOIN postulantes p ON p.ci_alu = m.ci_alu"
    " JOIN alu_x_cur c ON c.ci_alu = m.ci_alu AND c.agno = m.anno_mat AND c.cod_ens = m.cod_ens"
    " AND c.num_gra = m.num_gra AND c.activo_alu = 'SI'"
    " JOIN fnza_detalle_mensualidad d ON d.run_alu = m.ci_alu AND d.agno = m.anno_mat AND d.concepto = 'ct00'"
    " LEFT JOIN (SELECT l.folio_dtll AS folio_boleta, b.folio_blta_fisico AS folio_boleta_fisico,"
    "  MIN(b.fecha_blta) AS fecha_blta, SUM(mv.monto_pago) AS monto_pago FROM fnza_boletas b"
    "  JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta JOIN fnza_movimientos_mensualidad mv"
    "  ON mv.folio_mvto = l.folio_mvto WHERE b.estado_blta <> 'nula' AND mv.cod_concepto = 'ct00'"
    "  AND mv.fech_venc_cptos > '%2-01-01' AND mv.fech_venc_cptos <= '%2-12-31'"
    "  GROUP BY b.folio_blta_fisico, l.folio_dtll) r ON r.folio_boleta = d.folio_dtll"
    " WHERE m.anno_mat = %2 AND m.confirmado = 'SI' AND m.activo_alu = 'SI' AND m.fec_mat_r IS NOT NULL) o "
    "LEFT JOIN (SELECT ci_alu, SUM(nf) / COUNT(nf) AS primer_semestre FROM promedios WHERE agno = %2 AND nf <> 0 "
    "GROUP BY ci_alu) pr ON pr.ci_alu = o.CI_ALU "
    "LEFT JOIN (SELECT run_alu, SUM(monto_tot_cuota) - SUM(monto_abono) AS deuda FROM fnza_detalle_mensualidad "
    "WHERE agno > 2017 AND agno < %1 GROUP BY run_alu) de ON de.run_alu = o.CI_ALU "
    "LEFT JOIN (SELECT ci_apo, SUM(monto_cheque) AS monto_cheques, COUNT(*) AS cantidad_cheques "
    "FROM fnza_lista_negra_apoderados WHERE bloqueado = 1 GROUP BY ci_apo) ch ON ch.ci_apo = o.RUT_APO "
    "WHERE o.fila = 1")
                                      .arg(kAnnoInforme)
                                      .arg(kAnnoInforme - 1)
                                      .toStdString();

// The least work of the students enrolled by date: each student's first enrolment of the range with
// the first enrolment row of the log in its month.
const std::string kPorFechaDesnudo = QStringLiteral(
    "SELECT e.ci_alu, CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu), e.num_gra, c.des_ens_abrev, e.anno_mat, "
    "h.nombre_usuario, DATE_FORMAT(e.fec_mat_r, '%Y-%M-%d', 'en_US'), e.ind_cup, e.ind_beca, h.PC, "
    "h.accion_realizada FROM (SELECT m.*, ROW_NUMBER() OVER (PARTITION BY m.ci_alu ORDER BY m.fec_mat_r, m.anno_mat, "
    "m.fec_mat) AS n FROM matriculas m WHERE m.fec_mat_r BETWEEN '%1-01-01' AND '%1-12-31' AND m.confirmado = 'SI' "
    "AND m.activo_alu = 'SI') e JOIN postulantes p ON p.ci_alu = e.ci_alu JOIN codigos_ensenanza c "
    "ON c.cod_ens = e.cod_ens LEFT JOIN (SELECT v.ci_alu, DATE_FORMAT(v.Fecha, '%Y-%m') AS mes, v.nombre_usuario, "
    "v.PC, v.accion_realizada, ROW_NUMBER() OVER (PARTITION BY v.ci_alu, DATE_FORMAT(v.Fecha, '%Y-%m') "
    "ORDER BY v.Fecha, v.Hora, v.id) AS n FROM hist_vitacora_alumno v WHERE v.Fecha BETWEEN '%1-01-01' "
    "AND '%1-12-31' AND v.accion_realizada LIKE '%matriculado%') h ON h.ci_alu = e.ci_alu "
    "AND h.mes = DATE_FORMAT(e.fec_mat_r, '%Y-%m') AND h.n = 1 WHERE e.n = 1 ORDER BY e.fec_mat_r, e.ci_alu")
                                         .arg(kAnnoInforme - 1)
                                         .toStdString();

// The least work of the lost students: how many candidates there are (last year's active
// enrolments without a final situation), for the window's progress and its "nobody lost", and
// those of them with no course this year, alone.
const std::string kPerdidosDesnudo =
    QStringLiteral("SELECT 0 AS t, NULL, NULL, NULL, NULL, COUNT(*) FROM matriculas m WHERE m.activo_alu = 'si' "
                   "AND (m.cod_sit IS NULL OR m.cod_sit = '') AND m.anno_mat = %2 UNION ALL "
                   "SELECT 1, m.cod_ens, m.ci_alu, CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu), m.anno_mat, 0 "
                   "FROM matriculas m LEFT JOIN postulantes p ON p.ci_alu = m.ci_alu WHERE m.activo_alu = 'si' "
                   "AND (m.cod_sit IS NULL OR m.cod_sit = '') AND m.anno_mat = %2 AND NOT EXISTS (SELECT 1 FROM "
                   "alu_x_cur a WHERE a.ci_alu = m.ci_alu AND a.agno = %1) ORDER BY 1, 3")
        .arg(kAnnoInforme)
        .arg(kAnnoInforme - 1)
        .toStdString();

// The roll's one statement, by hand.
const std::string kNominaDesnuda = QStringLiteral(
    "SELECT x.rut_apo, CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS nombre, m.ci_alu, "
    "COALESCE((SELECT MIN(c.run_titular) FROM fnza_cheques_recibidos c WHERE c.run_apo = x.rut_apo AND c.agno = %1), "
    "x.rut_apo), CASE WHEN m.activo_alu = 'SI' THEN 'ACTIVO' ELSE 'RETIRADO' END, d.monto_tot_cuota, ms.mes, "
    "m.fec_mat_r, m.usuario_ingreso FROM matriculas m JOIN apo_x_alu x ON x.ci_alu = m.ci_alu AND x.agno = m.anno_mat "
    "JOIN apoderados a ON a.rut_apo = x.rut_apo JOIN fnza_detalle_mensualidad d ON d.run_alu = m.ci_alu "
    "AND d.agno = m.anno_mat JOIN meses ms ON ms.num_mes = d.mes WHERE m.anno_mat = %1 AND m.fec_mat_r IS NOT NULL "
    "ORDER BY m.fec_mat_r, nombre, m.ci_alu, d.mes, x.rut_apo")
                                       .arg(kAnnoInforme)
                                       .toStdString();

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        QTemporaryDir carpeta(QDir::tempPath() + QStringLiteral("/informes-matricula-bench-XXXXXX"));
        auto& login = common::loginState();
        login.AnnoActual = QString::number(kAnnoInforme);
        login.UsuarioActual = QStringLiteral("SECRE");
        login.CargoUsuario = QStringLiteral("#ADM#");
        bool ok = true;
        const std::string tamanos[2] = {"150 students", "1,500 students"};
        const int alumnos[2] = {150, 1500};
        bench::AtSize todosEn[2], nominaEn[2], fechaEn[2], perdidosEn[2];
        // Both campuses kept open, so that each path's growth times its runs in turns at the end:
        // timed campus after campus, the lost students read 3.3 to 4.4 in three quiet runs and 6.5 in
        // a fourth, where their least work grew 6.0 times by itself.
        struct Campus {
            test::TestDatabase database;
            std::shared_ptr<Connection> programa;
            std::unique_ptr<students::Form_nomina_matriculados> ventana;
            QString planilla;
        };
        std::unique_ptr<Campus> campus[2];
        students::SeleccionInformeMatriculas seleccion;
        seleccion.agno = kAnnoInforme;
        seleccion.grupo = QStringLiteral("Antiguos");
        seleccion.estado = QStringLiteral("Todos");
        seleccion.mesServidor = 4;
        const auto todos = [&](int t) {
            Connection& cn = *campus[t]->programa;
            students::CreaTablaInformeMatrProxAgno(seleccion, cn);
            if (cn.scalar("SELECT COUNT(*) FROM tmp_reporte_matriculas").toInt() == 0)
                throw std::runtime_error("the report's table is empty");
        };
        // The window lists through the workstation's connection: each campus's own while its roll runs.
        const auto nomina = [&](int t) {
            common::ConexionBD = campus[t]->programa;
            campus[t]->ventana->Listar_Click();
            campus[t]->ventana->Exportar_Click(campus[t]->planilla);
        };
        const auto porFecha = [&](int t) {
            const platform::RecordSet rs = students::MatriculadosPorFecha(QDate(kAnnoInforme - 1, 1, 1),
                                                                          QDate(kAnnoInforme - 1, 12, 31),
                                                                          *campus[t]->programa);
            if (rs.recordCount() < alumnos[t] * 2 / 3)
                throw std::runtime_error("the enrolments by date came short");
        };
        const auto perdidos = [&](int t) {
            const students::BusquedaPerdidos b = students::BuscaAlumnosPerdidos(kAnnoInforme, *campus[t]->programa);
            if (static_cast<int>(b.perdidos.size()) != alumnos[t] / 10)
                throw std::runtime_error("the lost students are not the tenth left without a course");
        };
        for (int t = 0; t < 2; ++t) {
            const CampusInforme campusT{alumnos[t]};
            std::printf("== Seeding a campus of %d students over %d years...\n", campusT.alumnos, kAnnosInforme);
            std::fflush(stdout);
            campus[t] = std::make_unique<Campus>();
            test::TestDatabase& db = campus[t]->database;
            siembraCampusInforme(db.connection(), campusT);
            campus[t]->programa = db.openAnother();
            Connection& cn = *campus[t]->programa;
            const std::string cadena = test::mariadbConnectionString(db.account(), db.name()).toStdString();
            bench::BareOdbc bare(cadena);
            std::printf("Campus: %s fee details, %s receipts, %s audit rows\n",
                        qPrintable(cn.scalar("SELECT COUNT(*) FROM fnza_detalle_mensualidad").toString()),
                        qPrintable(cn.scalar("SELECT COUNT(*) FROM fnza_boletas").toString()),
                        qPrintable(cn.scalar("SELECT COUNT(*) FROM hist_vitacora_alumno").toString()));
            const std::string en = ", " + tamanos[t];

            const auto todosAqui = [&, t] { todos(t); };
            const auto todosDesnudo = [&] {
                bench::bareRows(bare.dbc(), "DROP TEMPORARY TABLE IF EXISTS tmp_reporte_desnudo");
                bench::bareRows(bare.dbc(), kTodosDesnudo);
            };
            const auto porFechaAqui = [&, t] { porFecha(t); };
            const auto porFechaDesnudo = [&] { bench::bareRows(bare.dbc(), kPorFechaDesnudo); };
            const auto perdidosAqui = [&, t] { perdidos(t); };
            const auto perdidosDesnudo = [&] {
                if (static_cast<int>(bench::bareRows(bare.dbc(), kPerdidosDesnudo).size()) != campusT.alumnos / 10 + 1)
                    throw std::runtime_error("the bare lost students are not the tenth left without a course");
            };

            // The roll of the year into the window's grid and its workbook.
            common::ConexionBD = campus[t]->programa;
            campus[t]->ventana = std::make_unique<students::Form_nomina_matriculados>();
            students::Form_nomina_matriculados& ventana = *campus[t]->ventana;
            const int indice = ventana.cb_agno->findText(QString::number(kAnnoInforme));
            if (indice < 0)
                throw std::runtime_error("the roll does not offer the year");
            ventana.cb_agno->setCurrentIndex(indice);
            campus[t]->planilla = carpeta.filePath(QStringLiteral("nomina-%1.xlsx").arg(t));
            const QString desnuda = carpeta.filePath(QStringLiteral("desnuda.xlsx"));
            const auto nominaAqui = [&, t] { nomina(t); };
            const auto nominaDesnuda = [&] { escribeNominaDesnuda(desnuda, bench::bareRows(bare.dbc(), kNominaDesnuda)); };

            bench::onceWithoutAnalyze("The \"Antiguos\"/\"Todos\" build" + en, todosAqui, todosDesnudo);
            bench::onceWithoutAnalyze("The roll" + en, nominaAqui, nominaDesnuda);
            bench::onceWithoutAnalyze("Students enrolled by date" + en, porFechaAqui, porFechaDesnudo);
            bench::onceWithoutAnalyze("The lost students" + en, perdidosAqui, perdidosDesnudo);
            analizaCampusInforme(db.connection());

            const std::string deTodos = "The \"Antiguos\"/\"Todos\" build / one bare CREATE ... SELECT" + en;
            comparacion.atMost(deTodos, t == 0 ? 1.47 : 1.39, {todosAqui, todosDesnudo});
            std::printf("The roll of %d: %d rows\n", kAnnoInforme, ventana.MSFlexGrid1->rows() - 1);
            if (ventana.MSFlexGrid1->rows() < campusT.alumnos * 50 / 3)
                throw std::runtime_error("the roll came short");
            const std::string deNomina =
                "The roll of a year into the grid and the workbook / one bare SELECT and libxlsxwriter" + en;
            comparacion.atMost(deNomina, t == 0 ? 1.5 : 1.45, {nominaAqui, nominaDesnuda});
            {
                // What the layer adds to the roll's statement, without an aim.
                const auto eventos = bench::trazaDe([&] { ventana.Listar_Click(); }, {&cn});
                bench::Repeticion lectura(eventos, {}, {{&cn, cadena}});
                const double a = bench::medianSeconds([&] { ventana.Listar_Click(); }, 3);
                const double b = bench::medianSeconds([&] { lectura.ejecuta(); }, 3);
                std::printf("The roll into the grid / its statements replayed bare (the layer's overhead): %.2f%s\n",
                            a / b, en.c_str());
            }
            const std::string deFecha = "Students enrolled by date over a year / one bare SELECT" + en;
            const std::string dePerdidos = "The lost students / one bare SELECT of their count and them alone" + en;
            comparacion.atMost(deFecha, kMetaPorFecha[t], {porFechaAqui, porFechaDesnudo});
            comparacion.atMost(dePerdidos, kMetaPerdidos[t], {perdidosAqui, perdidosDesnudo});

            todosEn[t].statementsPerUnit = double(bench::statementsOf(todosAqui));
            nominaEn[t].statementsPerUnit = double(bench::statementsOf(nominaAqui));
            fechaEn[t].statementsPerUnit = double(bench::statementsOf(porFechaAqui));
            perdidosEn[t].statementsPerUnit = double(bench::statementsOf(perdidosAqui));
        }
        // Each path's time a unit on both campuses: the medians of five runs on each, taken in turns,
        // a run of `veces` units where one alone is too short to time steadily (a search, some 1.5 ms
        // on the small campus; a query by date, some 10 ms).
        const auto enTurnos = [&](const std::function<void(int)>& camino, int veces, bench::AtSize en[2]) {
            const auto corrida = [&](int t) {
                return bench::Sized{[&, t] {
                    for (int vez = 0; vez < veces; ++vez)
                        camino(t);
                }};
            };
            const bench::Growth g = bench::growthInTurns(corrida(0), corrida(1), 5);
            en[0].seconds = g.small / veces;
            en[1].seconds = g.large / veces;
        };
        enTurnos(todos, 1, todosEn);
        enTurnos(nomina, 1, nominaEn);
        enTurnos(porFecha, 5, fechaEn);
        enTurnos(perdidos, 20, perdidosEn);
        common::ConexionBD.reset();
        // Two settings, the work tables (three dropped, three made, the check of last year's course
        // and the mark of this year's enrolled) and the row count checked here; the roll's one
        // statement; the campus, the prefixes and the query; one search.
        ok &= bench::holdsAtBothSizes("The \"Antiguos\"/\"Todos\" build", "build", tamanos, todosEn, 11);
        ok &= bench::holdsAtBothSizes("The roll", "roll", tamanos, nominaEn, 1);
        ok &= bench::holdsAtBothSizes("Students enrolled by date", "query", tamanos, fechaEn, 3);
        ok &= bench::holdsAtBothSizes("The lost students", "search", tamanos, perdidosEn, 1, 4.5);
        return comparacion.exitCode() | (ok ? 0 : 1);
    } catch (const std::exception& e) {
        common::ConexionBD.reset();
        std::fprintf(stderr, "bench_informes_matricula: %s\n", e.what());
        return 2;
    }
}
