// The student enquiry on a campus of 20,000 applicants with 1,500 students a year for twenty years (2007 to
// 2026, about 3,900 students, each with a guardian a year), 1.44 million grade rows, 360,000 averages,
// 300,000 attendance rows, a million finance-log rows and 200,000 academic-log rows, and on a tenth of it: a
// keystroke's name search with its list, "Ver" of a student (summary, enrolments, guardians), the grades view
// of a year and the finance history, each against the least work, the same reads written by hand as indexed
// queries read bare through ODBC (the finance history's one table prepared once and run again, its rows
// fetched in blocks, as the program keeps that read prepared and reads in blocks: sent as text each time and
// read a value at a time, the hand form came out slower than the program, about 0.79 and 0.87 on a quiet
// machine; as it is now about 1.0 on the small campus and 0.94 on the large, whose aim is held near that, at
// 1.35, so that a history twice as slow fails). Aim at most 1.5 each but that, the tables analysed first (one
// run of each before). Prints the statements of each path (aims, what each sends: 1 per keystroke, 4 per
// "Ver", 2 per year of grades shown, 1 per history, whatever the years) and its time on the large campus
// against the small (at most 1.5 times the name search, 1.3 "Ver", 1.2 the grades, 1.7 the history; the
// name search's ratio at most 1.46 with 1,500). Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/reloj.h"
#include "support/consulta_notas.h"
#include "support/consultas.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <stdexcept>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kAlumnosAnno = 1500;  // the large campus; the small one a tenth of it
constexpr int kPostulantes = 20000;
constexpr double kMeta = 1.5;
// The finance history's aims with 150 and with 1,500 students a year (see the opening comment).
constexpr double kMetaHistoria[2] = {kMeta, 1.35};
constexpr double kMetaBusqueda[2] = {kMeta, 1.46};

QString rutConsultasBench(const QString& numero, const char* digito)
{
    return QStringLiteral("CONCAT(LPAD(%1, 8, '0'), '-%2')").arg(numero, QLatin1String(digito));
}

// Applicant i (RUT i-5) is "APE<i mod 2000> MAT NOMBRE<i>"; in year y the students are the applicants
// (y − 2007) × paso + 1 to + alumnosAnno, in grade k mod 8 + 1, letter A to E, each with guardian i-7.
void siembraConsultas(Connection& c, int postulantes, int alumnosAnno)
{
    const int paso = alumnosAnno / 12;
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, fec_nacalu, cod_geo, "
                             "dire_alu, fon_alu) SELECT %1, CONCAT('APE', LPAD(MOD(seq, 2000), 4, '0')), 'MAT', "
                             "CONCAT('NOMBRE', seq), '2012-05-01', '13101', 'CALLE 1', '22555' FROM seq_1_to_%2")
                  .arg(rutConsultasBench("seq", "5"))
                  .arg(postulantes));
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, cod_des) VALUES ('110', 'BASICA', 'EB')");
    c.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES ('13101', 'SANTIAGO')");
    c.execute("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('1', 'MAÑANA')");
    c.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRA001', '', '')");
    c.execute("INSERT INTO sectores (cod_sec, nom_sec) SELECT CONCAT('S', LPAD(seq, 2, '0')), CONCAT('SECTOR ', seq) "
              "FROM seq_1_to_12");
    c.execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, Nom_Asi) SELECT '110', g.seq, "
              "CONCAT('S', LPAD(s.seq, 2, '0')), 1, CONCAT('ASIGNATURA ', s.seq) FROM seq_1_to_8 g JOIN seq_1_to_12 s");
    c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor) SELECT y.seq, '110', g.seq, "
              "CHAR(64 + l.seq), '1' FROM seq_2007_to_2026 y JOIN seq_1_to_8 g JOIN seq_1_to_5 l");
    c.execute("INSERT INTO asi_x_cur_prof (cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) SELECT c.cod_ens, "
              "c.num_gra, c.let_cur, c.agno, s.cod_sec, 1 FROM cursos c JOIN sectores s");
    const QString alumno = QStringLiteral("(y.seq - 2007) * %1 + k.seq").arg(paso);
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, fec_mat, "
                             "fec_retiro, confirmado) SELECT %1, y.seq, k.seq, '110', MOD(k.seq, 8) + 1, 'SI', "
                             "MAKEDATE(y.seq - 1, 340), '1111-11-11', 'SI' FROM seq_1_to_%2 k JOIN seq_2007_to_2026 y")
                  .arg(rutConsultasBench(alumno, "5"))
                  .arg(alumnosAnno));
    c.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, "
                             "fec_ing_curso, fec_cam) SELECT %1, y.seq, '110', MOD(k.seq, 8) + 1, "
                             "CHAR(65 + MOD(k.seq DIV 8, 5)), 'SI', MAKEDATE(y.seq - 1, 340), MAKEDATE(y.seq, 60), "
                             "'1111-11-11' FROM seq_1_to_%2 k JOIN seq_2007_to_2026 y")
                  .arg(rutConsultasBench(alumno, "5"))
                  .arg(alumnosAnno));
    c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo, comuna_apo) "
                             "SELECT %1, 'APODERADO', CONCAT('APE', LPAD(MOD(seq, 2000), 4, '0')), 'MAT', 'CALLE 1', "
                             "'13101' FROM seq_1_to_%2")
                  .arg(rutConsultasBench("seq", "7"))
                  .arg(19 * paso + alumnosAnno));
    c.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno, parent_apo) SELECT ci_alu, "
              "CONCAT(LEFT(ci_alu, 8), '-7'), anno_mat, 'MADRE' FROM matriculas");
    // Twelve subjects, two semesters, learning and process: 48 grade rows an enrolment.
    c.execute("INSERT INTO notas (agno, ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, "
              "tipo_eva, nota) SELECT l.agno, l.ci_alu, l.cod_ens, l.num_gra, l.let_cur, "
              "CONCAT('S', LPAD((s.seq - 1) DIV 4 + 1, 2, '0')), 1, MOD(s.seq - 1, 2), MOD((s.seq - 1) DIV 2, 2), 0, "
              "'6558' FROM alu_x_cur l JOIN seq_1_to_48 s");
    c.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, p2, pg) "
              "SELECT l.ci_alu, l.agno, l.cod_ens, l.num_gra, l.let_cur, CONCAT('S', LPAD(s.seq, 2, '0')), 1, 6.1, "
              "5.9, 6.0 FROM alu_x_cur l JOIN seq_1_to_12 s");
    c.execute("INSERT INTO asistencia (ci_alu, cod_ens, num_gra, let_cur, agno, MES_ASIS, ASI_R, ASI_T) "
              "SELECT l.ci_alu, l.cod_ens, l.num_gra, l.let_cur, l.agno, ELT(s.seq, 'MAR', 'ABR', 'MAY', 'JUN', "
              "'JUL', 'AGO', 'SEP', 'OCT', 'NOV', 'DIC'), 20, 18 FROM alu_x_cur l JOIN seq_1_to_10 s");
    const int estudiantes = 19 * paso + alumnosAnno;
    c.execute(QStringLiteral("INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, Fecha, Hora, ci_alu, "
                             "accion, accion_detalle) SELECT 'cajero', 'CAJERO', MAKEDATE(2007 + MOD(seq, 20), "
                             "1 + MOD(seq, 300)), '10:00:00', %1, 'PAGO', CONCAT('Pago ', seq) FROM seq_1_to_%2")
                  .arg(rutConsultasBench(QStringLiteral("MOD(seq, %1) + 1").arg(estudiantes), "5"))
                  .arg(alumnosAnno * 20 * 1000 / 30));
    c.execute(QStringLiteral("INSERT INTO hist_vitacora_alumno (login_usuario, nombre_usuario, Fecha, Hora, ci_alu, "
                             "accion_realizada) SELECT 'secretaria', 'SECRETARIA', MAKEDATE(2007 + MOD(seq, 20), "
                             "1 + MOD(seq, 300)), '10:00:00', %1, CONCAT('Accion ', seq) FROM seq_1_to_%2")
                  .arg(rutConsultasBench(QStringLiteral("MOD(seq, %1) + 1").arg(estudiantes), "5"))
                  .arg(alumnosAnno * 20 * 200 / 30));
    c.execute("ANALYZE TABLE postulantes, matriculas, alu_x_cur, apoderados, apo_x_alu, notas, promedios, asistencia, "
              "fnza_historico_log, hist_vitacora_alumno, cursos, asi_x_cur_prof, subsectores, sectores");
}

// By hand: the student's search, data, enrolments and guardians, the course and its grades, the log.
const char* const kBuscaAMano =
    "SELECT p.ci_alu, CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu) FROM postulantes p "
    "WHERE p.ape_pat_alu LIKE ? AND CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu) LIKE ? "
    "AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu) "
    "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu";
const char* const kDatosAMano =
    "SELECT p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.fec_nacalu, p.dire_alu, g.comuna, p.fon_alu, "
    "m.num_gra, l.let_cur, e.cod_des, j.des_jor FROM postulantes p LEFT JOIN codigos__geograficos g "
    "ON g.cod_geo = p.cod_geo LEFT JOIN matriculas m ON m.ci_alu = p.ci_alu AND m.anno_mat = ? "
    "LEFT JOIN codigos_ensenanza e ON e.cod_ens = m.cod_ens LEFT JOIN alu_x_cur l ON l.ci_alu = m.ci_alu "
    "AND l.agno = m.anno_mat AND l.fec_mat = m.fec_mat LEFT JOIN cursos c ON c.agno = l.agno "
    "AND c.cod_ens = l.cod_ens AND c.num_gra = l.num_gra AND c.let_cur = l.let_cur "
    "LEFT JOIN jornadas j ON j.cod_jor = c.cod_jor WHERE p.ci_alu = ? LIMIT 1";
const char* const kMatriculasAMano =
    "SELECT m.ci_alu, m.anno_mat, m.num_mat, DATE_FORMAT(m.fec_mat, '%d/%m/%Y'), DATE_FORMAT(m.fec_retiro, '%d/%m/%Y'), "
    "DATE_FORMAT(l.fec_ing_curso, '%d/%m/%Y'), DATE_FORMAT(l.fec_cam, '%d/%m/%Y'), "
    "CONCAT(l.num_gra, ' ', l.let_cur, ' ', e.cod_des) FROM matriculas m JOIN codigos_ensenanza e "
    "ON e.cod_ens = m.cod_ens LEFT JOIN alu_x_cur l ON l.ci_alu = m.ci_alu AND l.agno = m.anno_mat "
    "AND l.fec_mat = m.fec_mat WHERE m.ci_alu = ? ORDER BY m.anno_mat DESC";
const char* const kApoderadosAMano =
    "SELECT x.rut_apo, CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo), a.dir_apo, x.parent_apo, x.agno "
    "FROM apo_x_alu x JOIN apoderados a ON a.rut_apo = x.rut_apo JOIN matriculas m ON m.ci_alu = x.ci_alu "
    "AND m.anno_mat = x.agno WHERE x.ci_alu = ? ORDER BY x.agno DESC";
const char* const kAsignaturasAMano =
    "SELECT a.cod_sec, a.cod_asi, s.Nom_Asi FROM matriculas m JOIN alu_x_cur l ON l.ci_alu = m.ci_alu "
    "AND l.agno = m.anno_mat AND l.fec_mat = m.fec_mat JOIN asi_x_cur_prof a ON a.agno = l.agno "
    "AND a.cod_ens = l.cod_ens AND a.num_gra = l.num_gra AND a.let_cur = l.let_cur JOIN subsectores s "
    "ON s.cod_ens = a.cod_ens AND s.num_gra = a.num_gra AND s.cod_sec = a.cod_sec AND s.cod_asi = a.cod_asi "
    "WHERE m.ci_alu = ? AND m.anno_mat = ? AND m.confirmado = 'SI' ORDER BY s.Nom_Asi";
const char* const kNotasAMano =
    "SELECT n.cod_sec, n.cod_asi, n.num_per, n.cod_eva, n.nota, p.p1, p.p2, p.pg FROM notas n JOIN promedios p "
    "ON p.ci_alu = n.ci_alu AND p.agno = n.agno AND p.cod_ens = n.cod_ens AND p.num_gra = n.num_gra "
    "AND p.letra_curso = n.letra_curso AND p.cod_sec = n.cod_sec AND p.cod_asi = n.cod_asi "
    "WHERE n.ci_alu = ? AND n.agno = ? ORDER BY n.cod_sec, n.cod_asi, n.num_per, n.cod_eva, n.id";
const char* const kHistorialAMano =
    "SELECT login_usuario, nombre_usuario, IP, PC, DATE_FORMAT(Fecha, '%d/%m/%Y'), accion_detalle "
    "FROM fnza_historico_log WHERE ci_alu = ? ORDER BY Fecha, Hora, id";

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    using namespace kalmeo;
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"150 students a year", "1,500 students a year"};
    bench::AtSize busquedaEn[2], verEn[2], notasEn[2], historiaEn[2];
    common::RelojFijo reloj(QDate(2026, 6, 1));
    bool ok = true;
    for (int t = 0; t < 2; ++t) {
        const int alumnosAnno = t == 0 ? kAlumnosAnno / 10 : kAlumnosAnno;
        // The enquiries read the workstation's connection settings, whose waits then become every new
        // connection's: the next campus's seeding connection is given the benchmark's waits again.
        bench::waitForSeeds();
        test::TestDatabase campus{QStringList{}};
        Connection& c = campus.connection();
        siembraConsultas(c, t == 0 ? kPostulantes / 10 : kPostulantes, alumnosAnno);
        BareOdbc bare(test::mariadbConnectionString(campus.account(), campus.name()).toStdString());
        // A student of 2026 with twelve years behind her.
        const QString rut = QStringLiteral("%1-5").arg(19 * (alumnosAnno / 12) + 3, 8, 10, QLatin1Char('0'));
        const QString apellido = c.scalar("SELECT ape_pat_alu FROM postulantes WHERE ci_alu = ?", {rut}).toString();
        const QString tecleado = apellido + QStringLiteral(" MAT N");
        const std::string en = ", " + tamanos[t];

        std::size_t encontrados = 0;
        const auto busca = [&] {
            encontrados = support::BuscaPorNombre(support::PerfilBusqueda::Alumno, tecleado, c).size();
        };
        const auto buscaAMano = [&] {
            bench::bareRows(bare.dbc(), kBuscaAMano, {apellido + QLatin1Char('%'), tecleado + QLatin1Char('%')});
        };
        qsizetype matriculas = 0;
        const auto ver = [&] {
            const support::ResumenAlumno r = support::LeeResumenAlumno(rut, support::VarianteResumen::General, 2026, c);
            if (!r.curso)
                throw std::runtime_error("the student has no course");
            matriculas = support::MatriculasAlumno(rut, c).recordCount();
            support::ApoderadosAlumno(rut, c);
        };
        const auto verAMano = [&] {
            bench::bareRows(bare.dbc(), kDatosAMano, {2026, rut});
            bench::bareRows(bare.dbc(), kMatriculasAMano, {rut});
            bench::bareRows(bare.dbc(), kApoderadosAMano, {rut});
        };
        std::size_t asignaturas = 0;
        const auto notas = [&] {
            const support::GrillaNotas g = support::MuestraNotasAlumno(rut, QStringLiteral("2026"), c);
            asignaturas = g.filas.size();
        };
        const auto notasAMano = [&] {
            bench::bareRows(bare.dbc(), kAsignaturasAMano, {rut, 2026});
            bench::bareRows(bare.dbc(), kNotasAMano, {rut, 2026});
        };
        std::size_t filasHistoria = 0;
        const auto historia = [&] {
            filasHistoria = support::HistorialAlumno(rut, support::TipoHistorial::Financiera, c).size();
        };
        // Prepared once and its rows fetched in blocks, as the program keeps and reads its own.
        bench::PreparedBare historialAMano(bare.dbc(), kHistorialAMano);
        const auto historiaAMano = [&] { historialAMano.blockRows({rut}); };

        const std::string comparacionBusca = "Name search keystroke / one indexed query bare" + en;
        const std::string comparacionVer = "Ver / three indexed queries bare" + en;
        const std::string comparacionNotas = "Grades view / two indexed queries bare" + en;
        const std::string comparacionHistoria = "Finance history / one indexed query bare" + en;
        compare.atMost(comparacionBusca, kMetaBusqueda[t], {busca, buscaAMano}, {5, 0.2});
        compare.atMost(comparacionVer, kMeta, {ver, verAMano}, {5, 0.2});
        compare.atMost(comparacionNotas, kMeta, {notas, notasAMano}, {5, 0.2});
        compare.atMost(comparacionHistoria, kMetaHistoria[t], {historia, historiaAMano}, {5, 0.2});
        std::printf("%s: %zu names listed, %lld enrolments, %zu subjects, %zu history rows\n", en.c_str() + 2,
                    encontrados, static_cast<long long>(matriculas), asignaturas, filasHistoria);
        if (encontrados == 0 || matriculas < 10 || asignaturas != 12 || filasHistoria == 0) {
            std::printf("FAIL: the student's rows are missing\n");
            ok = false;
        }
        busquedaEn[t] = {double(bench::statementsOf(busca)), bench::oursSeconds(compare, comparacionBusca, busca)};
        verEn[t] = {double(bench::statementsOf(ver)), bench::oursSeconds(compare, comparacionVer, ver)};
        notasEn[t] = {double(bench::statementsOf(notas)), bench::oursSeconds(compare, comparacionNotas, notas)};
        historiaEn[t] = {double(bench::statementsOf(historia)),
                         bench::oursSeconds(compare, comparacionHistoria, historia)};
    }
    ok &= bench::holdsAtBothSizes("Name search", "keystroke", tamanos, busquedaEn, 1, 1.5);
    ok &= bench::holdsAtBothSizes("Ver", "student shown", tamanos, verEn, 4, 1.3);
    ok &= bench::holdsAtBothSizes("Grades view", "year shown", tamanos, notasEn, 2, 1.2);
    ok &= bench::holdsAtBothSizes("Finance history", "history shown", tamanos, historiaEn, 1, 1.7);
    return compare.exitCode() | (ok ? 0 : 1);
}
