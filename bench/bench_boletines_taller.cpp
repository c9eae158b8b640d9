// A General run of the period report cards at the QRC001 switch, on a campus of 24 courses of
// secondary education with 6 students each (144 students, 288 pages) and on one with 60 each (1,440
// students, 2,880 pages), two pages a student, to the recording surface. Against the least work: the
// run's rows read by hand in one set-based SELECT a table for all its courses through bare ODBC (the
// students, their guardians, exemptions, grades, subject averages, chosen workshops, workshop grades,
// workshop averages and attendance, and the heading's campus, principals, courses and workshops)
// and the same pages drawn with a bare QPainter on a QPicture from the operations the run recorded.
// The floor leaves out turning the rows into the cards' texts and laying them out. Prints ours /
// floor at both sizes (aim: at most 1.5), the run's statements per course at both sizes (aim: the
// same fixed number, and the same for a course of 5 students as for one of 60), and how its time
// grows for 10x the students (aim: 12x); the seeded tables are analysed before anything is
// measured, after one run as the seeding left them. The run's own statements replayed bare (with
// the same drawing) are printed as the layer's overhead, without an aim. The coarse guard runs it on
// courses of 3 and of 30.

#include "academic/reportcards/boletin_periodo.h"
#include "academic/reportcards/ui/boletines_corrida.h"
#include "bench_sizes.h"
#include "bench_support.h"
#include "bench_tarjetas.h"
#include "platform/database.h"
#include "platform/database_trace.h"
#include "platform/ui/printing/recording_surface.h"

#include <QApplication>

#include <cstdio>

namespace {

using namespace kalmeo;
using platform::Connection;
using platform::DrawOp;
using platform::RecordingSurface;

constexpr int kGrados = 4;
constexpr int kLetras = 6;
constexpr int kTamanos[] = {6, 60};  // students of each of the 24 courses, on the two campuses
constexpr int kTamanosGuardia[] = {3, 30};  // the same ten times apart, for the coarse guard's minute
constexpr int kPocos = 5;      // 1º G, to count a course's statements against
// The statements a run sends a course: 6 a course (its roll as its turn comes, footer, subjects,
// grades, workshops and their grades), and the run's 9 fixed ones (its settings, the school, its
// courses' rolls, and its students' names, guardians, exemptions and attendance, a table at a time
// for all its courses) spread over its 24.
constexpr double kPorCursoHoy = (6.0 * 24 + 9) / 24;

void llenaCampusTaller(Connection& c, int porCurso)
{
    c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRC001', '')");
    c.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est, nom_dir, ape_pat_dir, ape_mat_dir) "
              "VALUES ('12345-6', 'COLEGIO CELDRA', 'LOS AROMOS 123', 'MAIPU', 'MARTA', 'SOTO', 'LARA')");
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('310', 'ENSEÑANZA MEDIA', 1)");
    c.execute("INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, ape2_prof) VALUES ('10-1', 'ANA', 'ROJAS', 'PÉREZ')");
    const char* letras = "ABCDEFG";
    int siguiente = 100000;
    for (int g = 1; g <= kGrados; ++g) {
        c.execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) "
                  "SELECT '310', ?, seq, seq + 10, CONCAT('ASIGNATURA ', seq), seq FROM seq_1_to_8",
                  {g});
        c.execute("INSERT INTO talleres (cod_ens, num_gra, tipo_tall, cod_tall, nom_tall) VALUES ('310', ?, 1, 5, 'DEBATE')",
                  {g});
        for (int l = 0; l < kLetras + (g == 1 ? 1 : 0); ++l) {
            const QString letra(QLatin1Char(letras[l]));
            const int n = l < kLetras ? porCurso : kPocos;
            const int desde = siguiente, hasta = siguiente + n - 1;
            siguiente += n;
            c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES (2026, '310', ?, ?, '10-1')",
                      {g, letra});
            c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) SELECT CONCAT(seq, '-K'), "
                      "CONCAT('APELLIDO', seq), 'MATERNO', CONCAT('NOMBRE ', seq) FROM seq_100000_to_102000 "
                      "WHERE seq BETWEEN ? AND ?",
                      {desde, hasta});
            c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, activo_alu) "
                      "SELECT CONCAT(seq, '-K'), 2026, '310', ?, ?, '1111-11-11', 'SI' FROM seq_100000_to_102000 "
                      "WHERE seq BETWEEN ? AND ?",
                      {g, letra, desde, hasta});
            c.execute("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, "
                      "agno, nota, tipo_eva) SELECT CONCAT(a.seq, '-K'), '310', ?, ?, s.seq, s.seq + 10, 0, 1, 2026, "
                      "CONCAT('65  58  70', REPEAT(' ', 14), '6055'), t.seq FROM seq_100000_to_102000 a, seq_1_to_8 s, "
                      "seq_0_to_1 t WHERE a.seq BETWEEN ? AND ?",
                      {g, letra, desde, hasta});
            c.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, tipo_eva) "
                      "SELECT CONCAT(a.seq, '-K'), 2026, '310', ?, ?, s.seq, s.seq + 10, '6.4', t.seq "
                      "FROM seq_100000_to_102000 a, seq_1_to_8 s, seq_0_to_1 t WHERE a.seq BETWEEN ? AND ?",
                      {g, letra, desde, hasta});
            c.execute("INSERT INTO notas_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, num_per, agno, "
                      "nota) SELECT CONCAT(seq, '-K'), '310', ?, ?, 1, 5, 1, 2026, '6570' FROM seq_100000_to_102000 "
                      "WHERE seq BETWEEN ? AND ?",
                      {g, letra, desde, hasta});
            c.execute("INSERT INTO promedios_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, agno, p1, p2) "
                      "SELECT CONCAT(seq, '-K'), '310', ?, ?, 1, 5, 2026, 65, 0 FROM seq_100000_to_102000 "
                      "WHERE seq BETWEEN ? AND ?",
                      {g, letra, desde, hasta});
            c.execute("INSERT INTO asistencia (ci_alu, cod_ens, num_gra, let_cur, mes_asis, agno, asi_r, asi_t) "
                      "SELECT CONCAT(a.seq, '-K'), '310', ?, ?, m.abv_mes, 2026, 20, 19 FROM seq_100000_to_102000 a, "
                      "fnza_conversion_meses m WHERE a.seq BETWEEN ? AND ? AND m.num_mes BETWEEN 3 AND 6",
                      {g, letra, desde, hasta});
        }
    }
}

academic::PedidoBoletines pedidoTaller(std::vector<academic::CursoPedido> cursos)
{
    return bench::pedidoGeneral("PRIMER SEMESTRE", "0", std::move(cursos));
}

// The run's rows by hand: one SELECT a table for the 24 courses (1º G left out), every cell read.
void leeCorridaDesnuda(SQLHDBC bare)
{
    const std::string cursos = " cod_ens = '310' AND agno = 2026 AND ";
    const std::string letras = " IN ('A', 'B', 'C', 'D', 'E', 'F')";
    for (const std::string& sql : {
             std::string("SELECT rdb, nom_est, dir_est, localidad_est, nom_dir, ape_pat_dir, ape_mat_dir FROM establecimientos "
                         "LIMIT 1"),
             "SELECT c.num_gra, c.let_cur, p.noms_prof, p.ape1_prof, p.ape2_prof FROM cursos c LEFT JOIN profesores p ON "
             "p.rut_prof = c.rut_prof WHERE c." + cursos + "c.let_cur" + letras,
             std::string("SELECT num_gra, tipo_tall, cod_tall, nom_tall FROM talleres WHERE cod_ens = '310'"),
             std::string("SELECT num_gra, cod_sec, cod_asi, nom_asi FROM subsectores WHERE cod_ens = '310' ORDER BY num_gra, "
                         "ord_asi"),
             "SELECT a.num_gra, a.let_cur, a.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu FROM alu_x_cur a JOIN postulantes "
             "p ON p.ci_alu = a.ci_alu WHERE a." + cursos + "a.let_cur" + letras +
                 " AND a.activo_alu = 'SI' ORDER BY a.num_gra, a.let_cur, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu",
             "SELECT ci_alu, num_gra, letra_curso, cod_sec, cod_asi, cod_eva, tipo_eva, nota FROM notas WHERE" + cursos +
                 "num_per = 0 AND letra_curso" + letras,
             "SELECT ci_alu, num_gra, letra_curso, cod_sec, cod_asi, tipo_eva, p1 FROM promedios WHERE" + cursos +
                 "letra_curso" + letras,
             "SELECT ci_alu, tipo_tall, cod_tall, num_per, nota FROM notas_talleres WHERE" + cursos + "let_cur" + letras,
             "SELECT ci_alu, tipo_tall, cod_tall, p1, p2 FROM promedios_talleres WHERE" + cursos + "let_cur" + letras,
             "SELECT ci_alu, SUM(asi_r), SUM(asi_t) FROM asistencia WHERE" + cursos + "let_cur" + letras + " GROUP BY ci_alu",
             std::string("SELECT nivel, nombre FROM principal WHERE codigo_ensenanza = '310'"),
             "SELECT x.ci_alu, x.rut_apo, a.noms_apo, a.ape1_apo, a.ape2_apo FROM alu_x_cur c JOIN apo_x_alu x ON x.ci_alu = "
             "c.ci_alu AND x.agno = c.agno LEFT JOIN apoderados a ON a.rut_apo = x.rut_apo WHERE c.cod_ens = '310' AND "
             "c.agno = 2026 AND c.let_cur" + letras,
             "SELECT DISTINCT e.run_alu, e.cod_asi FROM alu_x_cur c JOIN acta_alumexi e ON e.run_alu = c.ci_alu AND e.agno = "
             "c.agno WHERE c.cod_ens = '310' AND c.agno = 2026 AND c.let_cur" + letras,
             "SELECT a.ci_alu, t.tipo_tall, t.cod_tall, t.nom_tall FROM talleres t JOIN alumnos_talleres a ON a.cod_ens = "
             "t.cod_ens AND a.cod_tall = t.cod_tall AND a.numgra = t.num_gra AND a.tipo_tall = t.tipo_tall WHERE a.cod_ens = "
             "'310' AND a.agno = 2026 AND t.tipo_tall = 2 AND a.let_cur" + letras,
         })
        bench::bareRows(bare, sql);
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        bench::Comparison comparison(argc > 1 ? argv[1] : "");
        std::vector<academic::CursoPedido> cursos;
        for (int g = 1; g <= kGrados; ++g)
            for (int l = 0; l < kLetras; ++l)
                cursos.push_back({QString::number(g), QString(QLatin1Char("ABCDEF"[l]))});
        const int numCursos = static_cast<int>(cursos.size());
        bool sentenciasOk = true;
        bench::AtSize figuras[2];
        for (int t = 0; t < 2; ++t) {
            const int porCurso = bench::coarseGuard() ? kTamanosGuardia[t] : kTamanos[t];
            std::printf("=== %d cursos de %d alumnos\n", numCursos, porCurso);
            bench::CampusBoletines campus([porCurso](Connection& c) { llenaCampusTaller(c, porCurso); });
            test::TestDatabase& db = campus.db;
            test::ScriptedDialogs& dialogs = campus.dialogs;
            RecordingSurface superficie;
            bench::GuardaOperaciones destino;
            const auto corrida = [&] {
                dialogs.expectMessageExact("Proceso OK");
                academic::GeneraBoletines(pedidoTaller(cursos), superficie, destino, db.connection());
            };

            // The statements of one course, with many students and with few.
            auto sentenciasDe = [&](const QString& letra) {
                dialogs.expectMessageExact("Proceso OK");
                const quint64 antes = platform::statementsExecuted();
                academic::GeneraBoletines(pedidoTaller({{"1", letra}}), superficie, destino, db.connection());
                return platform::statementsExecuted() - antes;
            };
            const quint64 muchos = sentenciasDe("A");
            const quint64 pocos = sentenciasDe("G");
            sentenciasOk &= bench::withinAim("sentencias de un curso de " + std::to_string(porCurso) +
                                                 " alumnos más que de uno de " + std::to_string(kPocos),
                                             double(muchos) - double(pocos), 0);

            // The whole run once, traced, for the layer's overhead; its pages drawn bare by the floor.
            std::vector<std::pair<QByteArray, QVariantList>> sentencias;
            platform::setTraceObserver([&](const platform::TraceEvent& e) {
                if (e.kind == platform::TraceEvent::Kind::Statement)
                    sentencias.emplace_back(e.sql.toUtf8(), e.params);
            });
            corrida();
            platform::setTraceObserver({});
            if (destino.paginasVistas != 2 * numCursos * porCurso)
                throw std::runtime_error("the run did not print two pages per student");
            const std::vector<DrawOp> operaciones = destino.ops;

            bench::BareOdbc bare(test::mariadbConnectionString(db.account(), db.name()).toStdString());
            SQLHSTMT stmt = SQL_NULL_HSTMT;
            bench::BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc(), &stmt), "stmt");
            const auto piso = [&] {
                leeCorridaDesnuda(bare.dbc());
                bench::dibujaBare(operaciones);
            };
            const std::string nombre = "General run of " + std::to_string(numCursos * porCurso) + " QRC001 cards (" +
                                       std::to_string(2 * numCursos * porCurso) + " pages)";
            bench::onceWithoutAnalyze(nombre, corrida, piso);
            db.connection().execute("ANALYZE TABLE alu_x_cur, postulantes, notas, promedios, notas_talleres, "
                                    "promedios_talleres, asistencia, subsectores, cursos, talleres");
            figuras[t].statementsPerUnit = double(bench::statementsOf(corrida)) / numCursos;
            figuras[t].seconds = bench::medianSeconds(corrida, 3);
            comparison.atMost(nombre + " / its rows read by hand in one SELECT a table and its pages drawn on QPicture", 1.5,
                              {corrida, piso}, bench::Rounds{3, 0.1});
            comparison.shown(nombre + ", layer overhead: / its own statements replayed bare and its pages drawn on QPicture",
                             {corrida,
                              [&] {
                                  for (const auto& [sql, valores] : sentencias)
                                      bench::executeBound(stmt, sql, valores);
                                  bench::dibujaBare(operaciones);
                              }},
                             bench::Rounds{3, 0.1});
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
            dialogs.verify();
        }
        std::string nombres[2];
        for (int t = 0; t < 2; ++t)
            nombres[t] = std::to_string(bench::coarseGuard() ? kTamanosGuardia[t] : kTamanos[t]) + " alumnos por curso";
        sentenciasOk &= bench::holdsAtBothSizes("General run of 24 courses", "course", nombres, figuras, kPorCursoHoy);
        return sentenciasOk ? comparison.exitCode() : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_boletines_taller: %s\n", e.what());
        return 2;
    }
}
