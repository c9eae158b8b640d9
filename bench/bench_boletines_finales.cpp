// The annual report cards of a campus of 25 courses in one General run, to the recording surface:
// at the QRC001 switch (a summative and a formative page a student) and in the general layout (its
// summative grades alone, as a campus outside QRC001 keeps them; one page a student). Each against
// the least work, timed in interleaved rounds: the run's data read by hand through bare ODBC in one
// statement per table for the whole run (the school and its settings, the courses' head teachers,
// the students with their names and guardians, the exemptions, the grades with their averages, the
// workshops, the attendance summed per student, the situations), its rows fetched in blocks as the
// program's layer fetches them (read a cell at a time, the hand form took longer than the program,
// 0.81 to 0.91 of it), and the same drawing operations drawn with a bare QPainter on a QPicture. It
// leaves out the layout itself (the operations are the run's own). Aims: the ratio at most about
// 1.3 times its figure, so that a run twice as slow fails (kAimQrc, kAimGeneral: about 1.09 to 1.22
// and 1.19 to 1.43 at 150 students, 0.88 to 1.24 and 1.1 to 1.19 at 1,500, on a busy machine; 1.04
// and 1.2, 0.97 and 1.03 on a quiet one). The
// statements a course sends exactly kSentenciasCurso (and the run kSentenciasCorrida more), the
// same for a course of 60 students as for one of 5; at two sizes, 6 and 60 students a course (150
// and 1,500 students; 2 and 20 under the coarse guard), the run's time at the larger at most 12
// times that at the smaller (the medians of five runs of each, taken in turns on both campuses,
// seeded side by side). The seeded tables are analysed before anything is measured, after one
// run of each side is timed as the seeding left the server's statistics. The program reads its
// students' rows once for the whole run, a statement a table; what it still reads for every course
// (its roll with its subjects' count as the course's turn comes, its footer's row of head teacher,
// coordinator and director) the small campus shows most.

#include "academic/reportcards/boletin_periodo.h"
#include "academic/reportcards/ui/boletines_corrida.h"
#include "bench_repeticion.h"
#include "bench_support.h"
#include "bench_tarjetas.h"
#include "platform/database.h"
#include "platform/ui/printing/recording_surface.h"

#include <QApplication>
#include <QElapsedTimer>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <stdexcept>
#include <vector>

namespace {

using namespace kalmeo;
using platform::Connection;

constexpr int kGrados = 4;
// Students a course of the 25; smaller under the coarse guard, to keep it short.
const int kTamanos[] = {bench::coarseGuard() ? 2 : 6, bench::coarseGuard() ? 20 : 60};
int kPorCurso = kTamanos[0];
// Each run's ratio aim at each size (above).
constexpr double kAimQrc[] = {1.36, 1.27};
constexpr double kAimGeneral[] = {1.57, 1.35};
// What the run sends, at any size: a fixed number (its settings, its courses' rolls, and its
// students' rows, a statement a table), and as many for every course (its roll again as its turn
// comes, and its footer).
constexpr int kSentenciasCorrida = 12;
constexpr int kSentenciasCurso = 2;
constexpr int kPocos = 5;      // 1º Z, to count a course's statements against
constexpr int kAsignaturas = 8;

// The courses of the run: first grade A to G, the others A to F.
std::vector<academic::CursoPedido> cursosDelCampus()
{
    std::vector<academic::CursoPedido> cursos;
    for (int g = 1; g <= kGrados; ++g)
        for (const char letra : QByteArray(g == 1 ? "ABCDEFG" : "ABCDEF"))
            cursos.push_back({QString::number(g), QString(QLatin1Char(letra))});
    return cursos;
}

// The campus: every course's students with eight subjects graded in both
// semesters by summative (tipo_eva 0) and formative (1) grades, their averages
// and finals, a workshop of each type, a semester of attendance and the year's
// situation.
void llenaCampusFinal(Connection& c)
{
    c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRC001', '')");
    c.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, "
              "localidad_est, nom_dir, ape_pat_dir, ape_mat_dir) "
              "VALUES ('12345-6', 'COLEGIO CELDRA', 'LOS AROMOS 123', 'MAIPU', "
              "'MARTA', 'SOTO', 'LARA')");
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES "
              "('310', 'ENSEÑANZA MEDIA', 1)");
    c.execute("INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, "
              "ape2_prof) VALUES ('10-1', 'ANA', 'ROJAS', 'PÉREZ')");
    c.execute("INSERT INTO evaluaciones (cod_eva, des_eva, porcentaje_eva) "
              "VALUES (1, 'PRUEBAS', 60), (2, 'TAREAS', 40)");
    c.execute("INSERT INTO periodos (num_per, des_per) VALUES (0, 'PRIMER "
              "SEMESTRE'), (1, 'SEGUNDO SEMESTRE')");
    std::vector<academic::CursoPedido> cursos = cursosDelCampus();
    cursos.push_back({"1", "Z"});
    int siguiente = 100000;
    for (int g = 1; g <= kGrados; ++g) {
        c.execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, "
                  "nom_asi, ord_asi) "
                  "SELECT '310', ?, seq, seq + 10, CONCAT('ASIGNATURA ', seq), seq "
                  "FROM seq_1_to_8",
                  {g});
        c.execute("INSERT INTO talleres (cod_ens, num_gra, tipo_tall, cod_tall, "
                  "nom_tall) VALUES "
                  "('310', ?, 1, 5, 'DEBATE'), ('310', ?, 2, 6, 'TEATRO')",
                  {g, g});
    }
    for (const academic::CursoPedido& curso : cursos) {
        const int n = curso.letra == QStringLiteral("Z") ? kPocos : kPorCurso;
        const int desde = siguiente, hasta = siguiente + n - 1;
        siguiente += n;
        const QVariantList enCurso{curso.grado.toInt(), curso.letra, desde, hasta};
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) "
                  "VALUES (2026, '310', ?, ?, '10-1')",
                  {curso.grado.toInt(), curso.letra});
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, "
                  "nom_alu) SELECT CONCAT(seq, '-K'), "
                  "CONCAT('APELLIDO', seq), 'MATERNO', CONCAT('NOMBRE ', seq) FROM "
                  "seq_100000_to_102000 "
                  "WHERE seq BETWEEN ? AND ?",
                  {desde, hasta});
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, "
                  "fec_cam, activo_alu) "
                  "SELECT CONCAT(seq, '-K'), 2026, '310', ?, ?, '1111-11-11', 'SI' "
                  "FROM seq_100000_to_102000 "
                  "WHERE seq BETWEEN ? AND ?",
                  enCurso);
        c.execute("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, "
                  "cod_sec, cod_asi, num_per, cod_eva, "
                  "agno, nota, tipo_eva) SELECT CONCAT(a.seq, '-K'), '310', ?, ?, "
                  "s.seq, s.seq + 10, p.seq, 1, 2026, "
                  "'65  58  70', t.seq FROM seq_100000_to_102000 a, seq_1_to_8 s, "
                  "seq_0_to_1 p, seq_0_to_1 t "
                  "WHERE a.seq BETWEEN ? AND ?",
                  enCurso);
        c.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, "
                  "letra_curso, cod_sec, cod_asi, p1, p2, nf, "
                  "tipo_eva) SELECT CONCAT(a.seq, '-K'), 2026, '310', ?, ?, s.seq, "
                  "s.seq + 10, 6.4, 5.9, 6.2, t.seq "
                  "FROM seq_100000_to_102000 a, seq_1_to_8 s, seq_0_to_1 t WHERE "
                  "a.seq BETWEEN ? AND ?",
                  enCurso);
        c.execute("INSERT INTO notas_talleres (ci_alu, cod_ens, num_gra, let_cur, "
                  "tipo_tall, cod_tall, num_per, agno, "
                  "nota) SELECT CONCAT(a.seq, '-K'), '310', ?, ?, t.seq, t.seq + "
                  "4, p.seq, 2026, '6570' "
                  "FROM seq_100000_to_102000 a, seq_1_to_2 t, seq_1_to_2 p WHERE "
                  "a.seq BETWEEN ? AND ?",
                  enCurso);
        c.execute("INSERT INTO promedios_talleres (ci_alu, cod_ens, num_gra, let_cur, "
                  "tipo_tall, cod_tall, agno, p1, p2) "
                  "SELECT CONCAT(a.seq, '-K'), '310', ?, ?, t.seq, t.seq + 4, 2026, 65, "
                  "58 "
                  "FROM seq_100000_to_102000 a, seq_1_to_2 t WHERE a.seq BETWEEN ? AND ?",
                  enCurso);
        c.execute("INSERT INTO asistencia (ci_alu, cod_ens, num_gra, let_cur, "
                  "mes_asis, agno, asi_r, asi_t) "
                  "SELECT CONCAT(a.seq, '-K'), '310', ?, ?, m.abv_mes, 2026, 20, "
                  "19 FROM seq_100000_to_102000 a, "
                  "fnza_conversion_meses m WHERE a.seq BETWEEN ? AND ? AND "
                  "m.num_mes BETWEEN 3 AND 6",
                  enCurso);
        c.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, cod_sit) SELECT "
                  "CONCAT(seq, '-K'), 2026, "
                  "'2025-12-01', 'P' FROM seq_100000_to_102000 WHERE seq BETWEEN ? AND ?",
                  {desde, hasta});
    }
}

// The least work: the run's rows in one statement per table, every cell read as text.
void leeCorridaDesnuda(bench::BareOdbc& bare, bool formativa)
{
    const std::string alumnos = " FROM alu_x_cur a WHERE a.agno = 2026 AND a.cod_ens = '310' AND a.let_cur <> 'Z' "
                                "AND UPPER(a.activo_alu) = 'SI'";
    const std::string deAlumnos = "a.agno = 2026 AND a.cod_ens = '310' AND a.let_cur <> 'Z' AND UPPER(a.activo_alu) = 'SI'";
    for (const std::string& sql : {
             std::string("SELECT e.rdb, e.nom_est, e.dir_est, e.localidad_est, e.nom_dir, e.ape_pat_dir, e.ape_mat_dir, "
                         "e.nom_dir_sub, e.ape_pat_dir_sub, e.ape_mat_dir_sub, (SELECT c.valor FROM cfg c WHERE "
                         "c.param = 'BoletinRdbSubdirector' LIMIT 1), (SELECT c.valor FROM cfg c WHERE "
                         "c.param = 'BoletinTextoArdessa' LIMIT 1), (SELECT c.valor FROM cfg c WHERE c.param = 'CODVQ' "
                         "LIMIT 1) FROM establecimientos e WHERE e.rdb <> '' LIMIT 1"),
             std::string("SELECT c.num_gra, c.let_cur, p.noms_prof, p.ape1_prof, p.ape2_prof, "
                         "(SELECT COUNT(*) FROM subsectores s WHERE s.cod_ens = c.cod_ens AND s.num_gra = c.num_gra "
                         "AND s.ord_asi <> 0), (SELECT nombre FROM principal WHERE nivel = c.num_gra "
                         "AND codigo_ensenanza = c.cod_ens LIMIT 1) FROM cursos c LEFT JOIN profesores p "
                         "ON p.rut_prof = c.rut_prof WHERE c.agno = 2026 AND c.cod_ens = '310' AND c.let_cur <> 'Z'"),
             "SELECT a.ci_alu, a.num_gra, a.let_cur, p.nom_alu, p.ape_pat_alu, p.ape_mat_alu, x.rut_apo, ap.noms_apo, "
             "ap.ape1_apo, ap.ape2_apo FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu "
             "LEFT JOIN apo_x_alu x ON x.ci_alu = a.ci_alu AND x.agno = a.agno LEFT JOIN apoderados ap "
             "ON ap.rut_apo = x.rut_apo WHERE " + deAlumnos,
             "SELECT DISTINCT e.run_alu, e.cod_asi FROM alu_x_cur a JOIN acta_alumexi e ON e.run_alu = a.ci_alu "
             "AND e.agno = a.agno WHERE " + deAlumnos,
             "SELECT a.ci_alu, CONCAT(a.cod_ens, a.num_gra), s.cod_asi, s.cod_sec, s.nom_asi, n.num_per, e.des_eva, "
             "e.porcentaje_eva, n.nota, CASE WHEN n.num_per = 0 THEN p.p1 ELSE p.p2 END, p.nf, s.pn, n.tipo_eva "
             "FROM alu_x_cur a JOIN notas n ON n.ci_alu = a.ci_alu AND n.cod_ens = a.cod_ens AND n.num_gra = a.num_gra "
             "AND n.letra_curso = a.let_cur AND n.agno = a.agno JOIN subsectores s ON s.cod_asi = n.cod_asi "
             "AND s.cod_sec = n.cod_sec AND s.cod_ens = n.cod_ens AND s.num_gra = n.num_gra AND s.ord_asi <> 0 "
             "JOIN promedios p ON p.ci_alu = a.ci_alu AND p.cod_ens = a.cod_ens AND p.num_gra = a.num_gra "
             "AND p.letra_curso = a.let_cur AND p.cod_sec = n.cod_sec AND p.cod_asi = n.cod_asi AND p.agno = n.agno" +
                 std::string(formativa ? " AND p.tipo_eva = n.tipo_eva" : "") +
                 " JOIN (SELECT des_eva, porcentaje_eva, ROW_NUMBER() OVER (ORDER BY cod_eva) - 1 AS pos "
                 "FROM evaluaciones) e ON e.pos = n.cod_eva WHERE a.fec_cam = '1111-11-11' AND " + deAlumnos +
                 " AND (a.num_gra = 1 OR p.nf <> 0) ORDER BY a.ci_alu, s.ord_asi, s.cod_asi, n.cod_eva, n.num_per, n.id",
             "SELECT a.ci_alu, t.tipo_tall, t.nom_tall, nt.nota, CASE WHEN nt.num_per = 1 THEN p.p1 ELSE p.p2 END, "
             "ROUND((p.p1 + p.p2) / 2) FROM alu_x_cur a JOIN notas_talleres nt ON nt.cod_ens = a.cod_ens "
             "AND nt.num_gra = a.num_gra AND nt.let_cur = a.let_cur AND nt.ci_alu = a.ci_alu AND nt.agno = a.agno "
             "JOIN promedios_talleres p ON p.cod_ens = nt.cod_ens AND p.num_gra = nt.num_gra AND p.let_cur = nt.let_cur "
             "AND p.ci_alu = nt.ci_alu AND p.agno = nt.agno AND p.cod_tall = nt.cod_tall AND p.tipo_tall = nt.tipo_tall "
             "JOIN talleres t ON t.cod_tall = p.cod_tall AND t.cod_ens = p.cod_ens AND t.num_gra = p.num_gra "
             "AND t.tipo_tall = p.tipo_tall WHERE t.tipo_tall IN (1, 2) AND " + deAlumnos +
                 " ORDER BY a.ci_alu, t.tipo_tall, t.cod_tall, nt.num_per",
             "SELECT s.ci_alu, CAST(SUM(s.asi_r) AS SIGNED), CAST(SUM(s.asi_t) AS SIGNED) FROM alu_x_cur a "
             "JOIN asistencia s ON s.ci_alu = a.ci_alu AND s.agno = a.agno WHERE " + deAlumnos + " GROUP BY s.ci_alu",
             "SELECT m.ci_alu, m.cod_sit FROM alu_x_cur a JOIN matriculas m ON m.ci_alu = a.ci_alu "
             "AND m.anno_mat = a.agno WHERE " + deAlumnos,
         })
        bench::bareBlockRows(bare.dbc(), sql);
}

double segundos(const std::function<void()>& trabajo)
{
    QElapsedTimer t;
    t.start();
    trabajo();
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        bench::Comparison comparison(argc > 1 ? argv[1] : "");
        bool bien = true;
        const std::vector<academic::CursoPedido> cursos = cursosDelCampus();
        // Both campuses kept, so that each layout's growth is timed in turns; the larger seeded once
        // the smaller's first layout is measured, as when each was measured alone.
        std::unique_ptr<bench::CampusBoletines> campus[2];
        std::unique_ptr<bench::BareOdbc> bare[2];
        const auto siembra = [&](int t) {
            kPorCurso = kTamanos[t];
            campus[t] = std::make_unique<bench::CampusBoletines>(&llenaCampusFinal);
            bare[t] = std::make_unique<bench::BareOdbc>(
                test::mariadbConnectionString(campus[t]->db.account(), campus[t]->db.name()).toStdString());
        };
        platform::RecordingSurface superficie;
        bench::GuardaOperaciones destino;
        const auto corrida = [&](int t, const std::vector<academic::CursoPedido>& deCursos) {
            campus[t]->dialogs.expectMessageExact("Proceso OK");
            academic::GeneraBoletines(bench::pedidoGeneral("ANUAL", academic::kCodigoAnual, deCursos), superficie,
                                      destino, campus[t]->db.connection());
        };

        // One layout at one size: a course's statements with many students and with few, then both
        // sides timed.
        auto mide = [&](int t, const char* nombre, int paginasAlumno, bool formativa, bool analiza, double aim) {
            platform::Connection& cn = campus[t]->db.connection();
            const int porCurso = kTamanos[t];
            const int alumnos = static_cast<int>(cursos.size()) * porCurso;
            std::printf("=== %d students\n", alumnos);
            corrida(t, cursos);
            if (destino.paginasVistas != paginasAlumno * alumnos)
                throw std::runtime_error("the run did not print the pages of every student");
            const std::vector<platform::DrawOp> operaciones = destino.ops;
            const auto desnuda = [&] {
                leeCorridaDesnuda(*bare[t], formativa);
                bench::dibujaBare(operaciones);
            };
            if (analiza) {
                const double a = segundos([&] { corrida(t, cursos); }), b = segundos(desnuda);
                std::printf("%s before the tables are analysed (once): %.1f ms against %.1f ms, ratio %.2f\n", nombre,
                            a * 1e3, b * 1e3, a / b);
                cn.execute("ANALYZE TABLE alu_x_cur, postulantes, notas, promedios, subsectores, notas_talleres, "
                           "promedios_talleres, talleres, asistencia, matriculas, cursos");
            }
            const int muchos = bench::sentenciasDe(bench::trazaDe([&] { corrida(t, {{"1", "A"}}); }, {&cn}));
            const int pocos = bench::sentenciasDe(bench::trazaDe([&] { corrida(t, {{"1", "Z"}}); }, {&cn}));
            const std::string cual = std::string(nombre) + ", " + std::to_string(alumnos) + " students";
            bien &= bench::withinAim(cual + ": statements of a course of " + std::to_string(porCurso) +
                                         " students beyond one of 5",
                                     muchos - pocos, 0);
            const int sentencias = bench::sentenciasDe(bench::trazaDe([&] { corrida(t, cursos); }, {&cn}));
            const int meta = kSentenciasCorrida + kSentenciasCurso * static_cast<int>(cursos.size());
            std::printf("%s: %d statements, %.1f a course\n", cual.c_str(), sentencias,
                        double(sentencias) / double(cursos.size()));
            bien &= bench::withinAim(cual + ": statements of the run, kSentenciasCorrida + kSentenciasCurso a course",
                                     sentencias, meta) &&
                    bench::withinAim("the same, fewer than that (the aim is exact)", meta - sentencias, 0);
            comparison.atMost(cual + " / its rows read by hand, a statement a table, and pages on QPicture", aim,
                              {[&] { corrida(t, cursos); }, desnuda}, bench::Rounds{3, 0.1});
        };
        // A layout's time at the larger campus against the smaller: the medians of five runs taken
        // in turns (small, large, ...). Timed size after size, one busy spell of the machine during
        // the larger campus's runs moved the figure from 10.0 to 12.6 with the statements and the
        // rows read per student the same at both sizes, and the hand-written side grown alike.
        // Each run starts with the last one's pages let go and the freed memory gathered, untimed: a
        // run at 150 students after one at 1,500 would otherwise free and merge the larger run's pages.
        const auto suelta = [&] {
            superficie.clear();
            destino.ops = {};
            ::malloc_trim(0);
        };
        const auto crece = [&](const char* nombre, const std::string& titulo) {
            const bench::Growth g = bench::growthInTurns(bench::Sized{[&] { corrida(0, cursos); }, suelta},
                                                         bench::Sized{[&] { corrida(1, cursos); }, suelta}, 5);
            std::printf("%s: %.3f s at %d students, %.3f s at %d (medians of runs taken in turns)\n", nombre, g.small,
                        static_cast<int>(cursos.size()) * kTamanos[0], g.large,
                        static_cast<int>(cursos.size()) * kTamanos[1]);
            bien &= bench::withinTimeAim(titulo, g.ratio(), 12);
        };

        for (int t = 0; t < 2; ++t) {
            siembra(t);
            mide(t, "Annual QRC001 run (two pages a student)", 2, true, true, kAimQrc[t]);
        }
        crece("Annual QRC001 run (two pages a student)", "QRC001 run's time at the larger campus against the smaller (x10)");

        // The same campuses in the general layout, with their summative grades alone.
        for (int t = 0; t < 2; ++t) {
            platform::Connection& cn = campus[t]->db.connection();
            cn.execute("UPDATE cfg SET valor = 'QRX001' WHERE param = 'CODVQ'");
            cn.execute("DELETE FROM notas WHERE tipo_eva = 1");
            cn.execute("DELETE FROM promedios WHERE tipo_eva = 1");
        }
        for (int t = 0; t < 2; ++t)
            mide(t, "Annual general run (a page a student)", 1, false, false, kAimGeneral[t]);
        crece("Annual general run (a page a student)", "general run's time at the larger campus against the smaller (x10)");
        for (int t = 0; t < 2; ++t)
            campus[t]->dialogs.verify();
        return comparison.exitCode() | (bien ? 0 : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_boletines_finales: %s\n", e.what());
        return 2;
    }
}
