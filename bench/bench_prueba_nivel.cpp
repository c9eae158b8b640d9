// The level tests and the commitments on two seeded campuses ten times apart (150 and 1,500 students
// in 40 courses of basic education, 12 subjects of which 8 have a level test, about 15,000 and
// 150,000 `notas` rows a year; a second database for the year before with the same students, their
// final averages and attendance), each against the least work written by hand in set-based SQL
// through bare ODBC, timed in interleaved rounds:
//  - the level-test load over every level of the teaching type: the settings it needs in one SELECT,
//    then the subjects, the courses, the enrolment and the slot's averages grouped by course and
//    subject (the floor leaves out filling the grid's cells and totals);
//  - `ActualizaInformePdN` for the year: the evaluation and the campus in one SELECT and the same
//    INSERT ... SELECT ... ON DUPLICATE KEY UPDATE;
//  - a commitment course run of a whole course without rendering: the course's students, their
//    places joined to their averages, their general averages and attendance in one SELECT, and their
//    guardians, each by the student's index as the program reads them (the floor leaves out making
//    the sheets' texts).
// Prints each ratio (aim: at most 1.3 times its highest median measured at each size, 150 and 1,500
// students, on a quiet machine: the load 1.33 and 1.41, 1.02 and 1.08 measured; the report's update
// 1.2 and 1.32, 0.92 and 1.03; the commitments' run 1.24 and 1.25, 0.95 and 0.96), each path's statements at both sizes (aim: the same fixed
// number a report or a course) and how its time grows for 10x the students (the medians of five runs
// of three of it on each campus, taken in turns; aim: 12x, the commitments' run 5.9x); the seeded
// tables are analysed before anything is measured, after one run as the seeding left them. The
// program's own statements replayed bare are printed as the layer's overhead, without an aim. Exits 1
// when an aim is missed.

#include "bench_repeticion.h"
#include "bench_sizes.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/database_trace.h"
#include "reports/compromiso.h"
#include "reports/prueba_nivel.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <array>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kalmeo::platform::Connection;
using kalmeo::platform::TraceEvent;
using kalmeo::test::TestDatabase;
using namespace kalmeo::reports;

constexpr int kTamanosPn[] = {150, 1500};  // students of the two campuses
const char* const kLetrasPn = "ABCDE";

QString ciPn(int i)
{
    return QStringLiteral("5%1-5").arg(i, 7, 10, QLatin1Char('0'));
}

int gradoPn(int i) { return 1 + i % 8; }
QChar letraPn(int i) { return QLatin1Char(kLetrasPn[(i / 8) % 5]); }

// One year of the campus in `c`: courses, subjects, students, their grades (two periods, three
// six evaluations of twelve slots, the level test in the eleventh) and final averages and attendance.
void siembraPn(Connection& c, int agno, int alumnos)
{
    c.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES "
              "('110', 'ENSEÑANZA BÁSICA', '8', 1, 'EB')");
    c.execute(QStringLiteral("INSERT INTO periodos (num_per, des_per, fec_ter_per) VALUES (0, 'PRIMER SEMESTRE', '%1-07-10'), "
                             "(1, 'SEGUNDO SEMESTRE', '%1-12-10')")
                  .arg(agno));
    c.execute("INSERT INTO evaluaciones (cod_eva, des_eva, porcentaje_eva, notas_eva) VALUES (1, 'APRENDIZAJE', 20, 12), "
              "(2, 'PRUEBA NIVEL', 60, 12), (3, 'GLOBAL', 15, 12), (4, 'TALLER', 5, 12), (5, 'CONTROL', 10, 12), "
              "(6, 'DISERTACION', 25, 12)");
    c.execute("INSERT INTO sectores (cod_sec, nom_sec) VALUES ('13', 'RELIGION')");
    kalmeo::bench::insertaEnLotes(c, "INSERT INTO sectores (cod_sec, nom_sec) VALUES ", 11, [](int k) { return QStringLiteral("('S%1', 'SECTOR %1')").arg(k + 1); });
    kalmeo::bench::insertaEnLotes(c, "INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES ", 40, [agno](int k) {
        return QStringLiteral("(%1, '110', %2, '%3')").arg(agno).arg(1 + k / 5).arg(QLatin1Char(kLetrasPn[k % 5]));
    });
    kalmeo::bench::insertaEnLotes(c, "INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi, pn) VALUES ", 8 * 12, [](int k) {
        const int a = 1 + k % 12;
        const QString sec = a == 12 ? QStringLiteral("13") : QStringLiteral("S%1").arg(a);
        return QStringLiteral("('110', %1, '%2', %3, 'ASIGNATURA %3', %3, %4)")
            .arg(1 + k / 12)
            .arg(sec)
            .arg(a == 12 ? 13 : a)
            .arg(a <= 8 ? 1 : 0);
    });
    kalmeo::bench::insertaEnLotes(c, "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES ", alumnos,
            [](int i) { return QStringLiteral("('%1', 'PATERNO%2', 'MATERNO', 'NOMBRE')").arg(ciPn(i)).arg(i); });
    kalmeo::bench::insertaEnLotes(c, "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) VALUES ", alumnos, [agno](int i) {
        return QStringLiteral("('%1', %2, '110', %3, 'SI', '%4-01-10')").arg(ciPn(i)).arg(agno).arg(gradoPn(i)).arg(agno);
    });
    kalmeo::bench::insertaEnLotes(c, "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) VALUES ", alumnos,
            [agno](int i) {
                return QStringLiteral("('%1', %2, '110', %3, '%4', '%2-01-10', '1111-11-11', 'SI')")
                    .arg(ciPn(i))
                    .arg(agno)
                    .arg(gradoPn(i))
                    .arg(letraPn(i));
            });
    // Twelve slots of two digits, from 1,0 to 7,0.
    QStringList ranuras;
    for (int k = 0; k < 12; ++k)
        ranuras << QStringLiteral("LPAD(10 + CRC32(CONCAT(a.ci_alu, s.cod_asi, p.n, e.cod_eva, %1)) MOD 61, 2, '0')").arg(k);
    c.execute(QStringLiteral("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota) "
                             "SELECT a.ci_alu, a.cod_ens, a.num_gra, a.let_cur, s.cod_sec, s.cod_asi, p.n, e.cod_eva, a.agno, CONCAT(%1) "
                             "FROM alu_x_cur a JOIN subsectores s ON s.cod_ens = a.cod_ens AND s.num_gra = a.num_gra "
                             "JOIN (SELECT 0 AS n UNION ALL SELECT 1) p JOIN evaluaciones e WHERE s.pn = 1 OR e.cod_eva = 1")
                  .arg(ranuras.join(QStringLiteral(", "))));
    c.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, p2, p3, pg) "
              "SELECT a.ci_alu, a.agno, a.cod_ens, a.num_gra, a.let_cur, s.cod_sec, s.cod_asi, "
              "(CRC32(CONCAT(a.ci_alu, s.cod_asi, 'a')) MOD 61) / 10 + 1, (CRC32(CONCAT(a.ci_alu, s.cod_asi, 'b')) MOD 61) / 10 + 1, 0, "
              "(CRC32(CONCAT(a.ci_alu, s.cod_asi, 'd')) MOD 61) / 10 + 1 "
              "FROM alu_x_cur a JOIN subsectores s ON s.cod_ens = a.cod_ens AND s.num_gra = a.num_gra");
    c.execute("INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, agno, ASI_R, ASI_T) "
              "SELECT ci_alu, 'SI', cod_ens, num_gra, let_cur, agno, 180, 150 + CRC32(ci_alu) MOD 30 FROM alu_x_cur");
}


// --- The floors ---------------------------------------------------------------------------------------

using kalmeo::bench::bareRows;

// The level test's slot in a grade string, only its digits, as a whole number.
std::string ranura(const std::string& posicion)
{
    return "CAST(CONCAT('0', REGEXP_REPLACE(SUBSTRING(n.nota, " + posicion + ", 2), '[^0-9]', '')) AS UNSIGNED)";
}

// The first period's load: its settings in one SELECT, then the four grouped reads.
void cargaDesnuda(SQLHDBC bare)
{
    const auto ajustes = bareRows(
        bare, "SELECT (SELECT valor FROM cfg WHERE param = 'CODVQ' LIMIT 1), (SELECT cod_ens FROM codigos_ensenanza WHERE "
              "des_ens = 'ENSEÑANZA BÁSICA' LIMIT 1), LEAST((SELECT fec_ter_per FROM periodos WHERE num_per = 0), (SELECT "
              "MAX(fec_ter_per) FROM periodos)), COALESCE((SELECT IF(notas_eva <> 0, 60, NULL) FROM evaluaciones WHERE "
              "porcentaje_eva = 60 ORDER BY cod_eva LIMIT 1), (SELECT porcentaje_eva FROM evaluaciones WHERE LOWER(des_eva) = "
              "'aprendizaje' ORDER BY cod_eva LIMIT 1))");
    const auto& a = ajustes.at(0);
    const std::string ens = "'" + a[1] + "'", corte = "'" + a[2] + "'", peso = a[3];
    const std::string posicion =
        std::to_string(PosicionNotaPrueba(QString::fromStdString(a[0]), false, QStringLiteral("PRIMER SEMESTRE")));
    bareRows(bare, "SELECT cod_asi, nom_asi FROM subsectores WHERE cod_ens = " + ens +
                       " AND num_gra IN (1, 2, 3, 4, 5, 6, 7, 8) AND ord_asi > 0 AND pn = 1 GROUP BY cod_asi, nom_asi ORDER BY "
                       "MIN(ord_asi), cod_asi");
    bareRows(bare, "SELECT num_gra, let_cur FROM cursos WHERE agno = 2026 AND cod_ens = " + ens +
                       " AND num_gra IN (1, 2, 3, 4, 5, 6, 7, 8) ORDER BY num_gra, let_cur");
    bareRows(bare, "SELECT a.num_gra, a.let_cur, COUNT(*) FROM alu_x_cur a JOIN matriculas m ON m.ci_alu = a.ci_alu AND "
                   "m.activo_alu = a.activo_alu AND m.fec_mat = a.fec_mat WHERE a.agno = 2026 AND a.cod_ens = " + ens +
                       " AND a.num_gra IN (1, 2, 3, 4, 5, 6, 7, 8) AND a.activo_alu = 'SI' AND a.fec_cam = '1111-11-11' AND m.fec_mat <= " +
                       corte + " GROUP BY a.num_gra, a.let_cur");
    bareRows(bare, "SELECT n.num_gra, n.letra_curso, n.cod_asi, AVG(" + ranura(posicion) +
                       ") FROM notas n JOIN evaluaciones e ON e.cod_eva = n.cod_eva WHERE n.agno = 2026 AND n.cod_ens = " + ens +
                       " AND n.num_gra IN (1, 2, 3, 4, 5, 6, 7, 8) AND n.num_per = 0 AND n.tipo_eva = 0 AND e.porcentaje_eva = " + peso +
                       " AND " + ranura(posicion) + " <> 0 GROUP BY n.num_gra, n.letra_curso, n.cod_asi");
}

// The year's report: the evaluation's grades and weight and the campus in one SELECT, then the
// report's rows written in one statement.
void informeDesnudo(SQLHDBC bare)
{
    const auto ajustes = bareRows(bare, "SELECT notas_eva, porcentaje_eva, (SELECT valor FROM cfg WHERE param = 'CODVQ' "
                                        "LIMIT 1) FROM evaluaciones WHERE UPPER(des_eva) = 'APRENDIZAJE' ORDER BY cod_eva LIMIT 1");
    const auto& a = ajustes.at(0);
    const std::string posicion = std::to_string(2 * std::stoi(a[0]) - 3), peso = a[1];
    bareRows(bare,
             "INSERT INTO informe_PdN (colegio, cod_asi, num_per, agno, prom_PdN, stddev_PdN, max_PdN, min_PdN, mediana_PdN, "
             "equilibrio_PdN, `70_a_60`, `59_a_50`, `49_a_40`, `39_a_30`, `29_a_20`, `19_a_10`, num_alu, cod_ens, num_gra, "
             "letra_curso, porcentaje_eva) SELECT '" + a[2].substr(0, 10) +
                 "', cod_asi, num_per, agno, ROUND(AVG(v) / 10, 4), ROUND(STDDEV_POP(v) / 10, 4), MAX(v) / 10, MIN(v) / 10, "
                 "(MAX(v) + MIN(v)) / 20, ROUND(SQRT(ABS(AVG(v) / 10 - (MAX(v) + MIN(v)) / 20)) / COUNT(*) * 100, 4), "
                 "SUM(v BETWEEN 60 AND 70), SUM(v BETWEEN 50 AND 59), SUM(v BETWEEN 40 AND 49), SUM(v BETWEEN 30 AND 39), "
                 "SUM(v BETWEEN 20 AND 29), SUM(v BETWEEN 10 AND 19), COUNT(DISTINCT ci_alu), cod_ens, num_gra, letra_curso, " +
                 peso + " FROM (SELECT n.agno, n.num_per, n.cod_ens, n.num_gra, n.letra_curso, n.cod_asi, n.ci_alu, " +
                 ranura(posicion) + " AS v FROM notas n JOIN evaluaciones e ON e.cod_eva = n.cod_eva WHERE n.agno = 2026 AND "
                 "n.tipo_eva = 0 AND n.num_per IS NOT NULL AND e.porcentaje_eva = " + peso +
                 ") g WHERE v <> 0 GROUP BY agno, num_per, cod_ens, num_gra, letra_curso, cod_asi ON DUPLICATE KEY UPDATE "
                 "prom_PdN = VALUES(prom_PdN), stddev_PdN = VALUES(stddev_PdN), max_PdN = VALUES(max_PdN), min_PdN = "
                 "VALUES(min_PdN), mediana_PdN = VALUES(mediana_PdN), equilibrio_PdN = VALUES(equilibrio_PdN), `70_a_60` = "
                 "VALUES(`70_a_60`), `59_a_50` = VALUES(`59_a_50`), `49_a_40` = VALUES(`49_a_40`), `39_a_30` = "
                 "VALUES(`39_a_30`), `29_a_20` = VALUES(`29_a_20`), `19_a_10` = VALUES(`19_a_10`), num_alu = VALUES(num_alu), "
                 "porcentaje_eva = VALUES(porcentaje_eva)");
}

// The course run of 3º B: the course's students on this year's server; their places joined to their
// averages, and their general averages with their attendance, on last year's; their guardians.
void cursoDesnudo(SQLHDBC bare, SQLHDBC bareAnterior)
{
    const auto alumnos = bareRows(bare, "SELECT p.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, a.cod_ens, a.num_gra, "
                                        "a.let_cur FROM postulantes p JOIN alu_x_cur a ON a.ci_alu = p.ci_alu WHERE "
                                        "a.activo_alu = 'SI' AND a.cod_ens = '110' AND a.num_gra = 3 AND a.let_cur = 'B' "
                                        "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu");
    std::string runs;
    for (const auto& fila : alumnos)
        runs += (runs.empty() ? "'" : ", '") + fila[0] + "'";
    if (runs.empty())
        return;
    bareRows(bareAnterior, "SELECT x.ci_alu, x.cod_ens, x.num_gra, x.let_cur, s.nom_sec, a.nom_asi, p.pg, p.cod_sec, p.cod_asi "
                           "FROM alu_x_cur x FORCE INDEX (alu_x_cur_alumno) JOIN promedios p FORCE INDEX (promedios_alumno) ON p.ci_alu = x.ci_alu AND p.agno = x.agno AND p.cod_ens = "
                           "x.cod_ens AND p.num_gra = x.num_gra AND p.letra_curso = x.let_cur AND p.tipo_eva = 0 JOIN "
                           "subsectores a ON a.cod_ens = p.cod_ens AND a.num_gra = p.num_gra AND a.cod_sec = p.cod_sec AND "
                           "a.cod_asi = p.cod_asi JOIN sectores s ON s.cod_sec = p.cod_sec WHERE x.agno = 2025 AND "
                           "x.activo_alu = 'SI' AND x.ci_alu IN (" + runs + ") ORDER BY x.ci_alu, a.ord_asi, p.cod_sec, p.cod_asi");
    bareRows(bareAnterior, "SELECT x.ci_alu, (SELECT AVG(pg) FROM promedios p FORCE INDEX (promedios_alumno) WHERE p.ci_alu = x.ci_alu AND p.agno = 2025 AND "
                           "p.tipo_eva = 0 AND p.cod_sec <> '13' AND p.cod_asi <> 13 AND p.pg > 0), (SELECT SUM(ASI_R) FROM "
                           "asistencia s FORCE INDEX (asistencia_alumno) WHERE s.ci_alu = x.ci_alu AND s.agno = 2025 AND "
                           "s.ACTIVO_ALU = 'SI'), (SELECT SUM(ASI_T) FROM asistencia s FORCE INDEX (asistencia_alumno) WHERE s.ci_alu = x.ci_alu AND s.agno = 2025 AND s.ACTIVO_ALU = 'SI') "
                           "FROM alu_x_cur x FORCE INDEX (alu_x_cur_alumno) WHERE x.agno = 2025 AND x.activo_alu = 'SI' AND x.ci_alu IN (" + runs + ")");
    bareRows(bare, "SELECT x.ci_alu, a.noms_apo, a.ape1_apo, a.ape2_apo FROM apoderados a JOIN apo_x_alu x ON x.rut_apo = "
                   "a.rut_apo WHERE x.ci_alu IN (" + runs + ")");
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    kalmeo::common::loginState().AnnoActual = QStringLiteral("2026");
    kalmeo::bench::Comparison comparacion(argc > 1 ? argv[1] : "");
    try {
        // Per path: name, the statements it sends today (a fixed number), and its two sizes.
        struct Camino {
            std::string nombre;
            double sentencias;
            std::array<double, 2> meta;  // at each size
            double crecimiento;          // the large size's time against the small's
            std::array<kalmeo::bench::AtSize, 2> figuras{};
        };
        Camino caminos[] = {
            {"carga de Prueba de Nivel, los ocho niveles (40 cursos, 8 asignaturas)", 8, {1.33, 1.41}, 12},
            {"ActualizaInformePdN del año", 3, {1.20, 1.32}, 12},
            {"corrida de compromisos de 3º B, sin imprimir", 6, {1.24, 1.25}, 5.9}};
        // Both campuses stay, so that each path's growth times its runs on them in turns at the end: the
        // commitments' run lasts a few milliseconds, and timed size after size its growth read 3.1 in one
        // quiet run and 4.5 in another.
        std::unique_ptr<TestDatabase> bases[2][2];
        std::function<void()> caminosDe[2][3];
        for (int t = 0; t < 2; ++t) {
            const int alumnos = kTamanosPn[t];
            std::printf("=== %d alumnos\n", alumnos);
            bases[t][0] = std::make_unique<TestDatabase>();
            bases[t][1] = std::make_unique<TestDatabase>();
            TestDatabase& db = *bases[t][0];
            TestDatabase& anteriorDb = *bases[t][1];
            siembraPn(db.connection(), 2026, alumnos);
            siembraPn(anteriorDb.connection(), 2025, alumnos);
            const std::shared_ptr<Connection> programa = db.openAnother();
            const std::shared_ptr<Connection> anterior = anteriorDb.openAnother();
            Connection& c = *programa;
            const auto& a = db.account();
            kalmeo::bench::BareOdbc bare(
                kalmeo::common::mariadbConnectionString(a.server, db.name(), a.user, a.password).toStdString());
            kalmeo::bench::BareOdbc bareAnterior(
                kalmeo::common::mariadbConnectionString(a.server, anteriorDb.name(), a.user, a.password).toStdString());

            const std::function<void()> nuestros[] = {
                [programa] {
                    CargaPruebaNivel(*programa, {2026, QStringLiteral("ENSEÑANZA BÁSICA"),
                                                 {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                                  QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")},
                                                 QStringLiteral("PRIMER SEMESTRE"), 0, false});
                },
                [programa] { ActualizaInformePdN(*programa, QStringLiteral("2026")); },
                [programa, anterior] {
                    QString mensaje;
                    HojasCursoCompromiso(QStringLiteral("110"), QStringLiteral("3"), QStringLiteral("B"), 2025, *programa,
                                         *anterior, &mensaje);
                },
            };
            for (int k = 0; k < 3; ++k)
                caminosDe[t][k] = nuestros[k];
            const std::function<void()> pisos[] = {[&] { cargaDesnuda(bare.dbc()); }, [&] { informeDesnudo(bare.dbc()); },
                                                   [&] { cursoDesnudo(bare.dbc(), bareAnterior.dbc()); }};
            for (int k = 0; k < 3; ++k)
                kalmeo::bench::onceWithoutAnalyze(caminos[k].nombre, nuestros[k], pisos[k]);
            for (Connection* cn : {&c, anterior.get()})
                cn->execute("ANALYZE TABLE cursos, subsectores, evaluaciones, matriculas, alu_x_cur, notas, promedios, asistencia");
            const std::string tamano = " (" + std::to_string(alumnos) + " alumnos)";
            std::printf("3º B: %d alumnos\n",
                        c.scalar("SELECT COUNT(*) FROM alu_x_cur WHERE agno = 2026 AND num_gra = 3 AND let_cur = 'B'").toInt());
            for (int k = 0; k < 3; ++k) {
                caminos[k].figuras[t].statementsPerUnit = double(kalmeo::bench::statementsOf(nuestros[k]));
                comparacion.atMost(caminos[k].nombre + tamano + " / lo mismo a mano en ODBC directo", caminos[k].meta[t],
                                   {nuestros[k], pisos[k]});
                std::vector<TraceEvent> actuales, anteriores;
                kalmeo::platform::setTraceObserver([&](const TraceEvent& e) {
                    if (e.kind == TraceEvent::Kind::Statement)
                        (e.connection == &c ? actuales : anteriores).push_back(e);
                });
                nuestros[k]();
                kalmeo::platform::setTraceObserver({});
                comparacion.shown(caminos[k].nombre + tamano + ", sobrecarga de la capa: / sus sentencias repetidas en ODBC directo",
                                  {nuestros[k], [&] {
                                       kalmeo::bench::repiteSentencias(bare, actuales);
                                       kalmeo::bench::repiteSentencias(bareAnterior, anteriores);
                                   }});
            }
        }
        // Five runs of each campus in turns, each run three of the path.
        for (int k = 0; k < 3; ++k) {
            const auto tres = [&](int t) {
                return kalmeo::bench::Sized{[&, k, t] {
                    for (int i = 0; i < 3; ++i)
                        caminosDe[t][k]();
                }};
            };
            const kalmeo::bench::Growth g = kalmeo::bench::growthInTurns(tres(0), tres(1), 5);
            caminos[k].figuras[0].seconds = g.small / 3;
            caminos[k].figuras[1].seconds = g.large / 3;
        }
        bool bien = true;
        const std::string tamanos[2] = {"150 alumnos", "1.500 alumnos"};
        for (const Camino& k : caminos)
            bien &= kalmeo::bench::holdsAtBothSizes(k.nombre, "informe o curso", tamanos, k.figuras.data(), k.sentencias,
                                                    k.crecimiento);
        return bien ? comparacion.exitCode() : 1;
    } catch (const kalmeo::platform::DbError& e) {
        std::fprintf(stderr, "bench_prueba_nivel: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_prueba_nivel: %s\n", e.what());
    }
    return 2;
}
