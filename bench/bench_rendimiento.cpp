// The performance statistics timed against bare ODBC on a seeded campus (1,500 students in 40
// courses of basic education, 12 subjects with their teachers and averages of three periods and the
// year, and next year's enrolments and assignments): each piece of work is traced once from the
// record-set layer and its statements, values bound, replayed through bare ODBC calls in the same
// rounds. Prints each ratio (at most 1.5) and the statements the work sends:
//  - course mode over every level of the teaching type;
//  - a teacher with six courses;
//  - a comparison of six teachers over eight levels.
// Exits 1 when an aim is missed.

#include "bench_repeticion.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/database_trace.h"
#include "reports/listas_rendimiento.h"
#include "reports/rendimiento.h"
#include "support/test_database.h"

#include <QCoreApplication>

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

constexpr int kAlumnosRend = 1500;
constexpr int kAsignaturasRend = 12;
const char* const kLetrasRend = "ABCDE";

QString ciRend(int i)
{
    return QStringLiteral("4%1-5").arg(i, 7, 10, QLatin1Char('0'));
}

// A student's course: grades 1 to 8, letters A to E; the course's index is (grade - 1) * 5 + letter.
int gradoRend(int i) { return 1 + i % 8; }
QChar letraRend(int i) { return QLatin1Char(kLetrasRend[(i / 8) % 5]); }
// Six courses a teacher in each subject: teacher k of a subject has the courses 6k to 6k + 5.
QString profesorRend(int asignatura, int curso) { return QStringLiteral("T%1-%2").arg(asignatura).arg(curso / 6); }

void siembraRend(Connection& c)
{
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES ('110', 'ENSEÑANZA BÁSICA', '8', 1)");
    c.execute("INSERT INTO periodos (num_per, des_per, fec_ter_per) VALUES (0, 'PRIMER TRIMESTRE', '2026-05-29'), "
              "(1, 'SEGUNDO TRIMESTRE', '2026-08-28'), (2, 'TERCER TRIMESTRE', '2026-12-04')");
    kalmeo::bench::insertaEnLotes(c, "INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES ", 40, [](int k) {
        return QStringLiteral("(2026, '110', %1, '%2')").arg(1 + k / 5).arg(QLatin1Char(kLetrasRend[k % 5]));
    });
    kalmeo::bench::insertaEnLotes(c, "INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) VALUES ", 8 * kAsignaturasRend,
              [](int k) {
                  const int a = 1 + k % kAsignaturasRend;
                  return QStringLiteral("('110', %1, 'S%2', %2, 'ASIGNATURA %2', %2)").arg(1 + k / kAsignaturasRend).arg(a);
              });
    // Every course's subjects with their teachers, this year's and next year's.
    for (int agno : {2026, 2027})
        kalmeo::bench::insertaEnLotes(c, "INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES ",
                  40 * kAsignaturasRend, [agno](int k) {
                      const int curso = k / kAsignaturasRend, a = 1 + k % kAsignaturasRend;
                      return QStringLiteral("('%1', '110', %2, '%3', %4, 'S%5', %5)")
                          .arg(profesorRend(a, curso))
                          .arg(1 + curso / 5)
                          .arg(QLatin1Char(kLetrasRend[curso % 5]))
                          .arg(agno)
                          .arg(a);
                  });
    kalmeo::bench::insertaEnLotes(c, "INSERT INTO profesores (rut_prof, ape1_prof, noms_prof) VALUES ", kAsignaturasRend * 7, [](int k) {
        return QStringLiteral("('T%1-%2', 'APELLIDO%1', 'NOMBRE%2')").arg(1 + k / 7).arg(k % 7);
    });
    kalmeo::bench::insertaEnLotes(c, "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) VALUES ", kAlumnosRend,
              [](int i) { return QStringLiteral("('%1', 2026, '110', %2, 'SI', '2026-01-10')").arg(ciRend(i)).arg(gradoRend(i)); });
    kalmeo::bench::insertaEnLotes(c, "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) VALUES ",
              kAlumnosRend, [](int i) {
                  return QStringLiteral("('%1', 2026, '110', %2, '%3', '2026-01-10', '1111-11-11', 'SI')")
                      .arg(ciRend(i))
                      .arg(gradoRend(i))
                      .arg(letraRend(i));
              });
    // Next year: a fifth of the students already re-enrolled, before this year's cut-off.
    kalmeo::bench::insertaEnLotes(c, "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) VALUES ", kAlumnosRend / 5,
              [](int k) { return QStringLiteral("('%1', 2027, '110', %2, 'SI', '2026-10-15')").arg(ciRend(k * 5)).arg(gradoRend(k * 5)); });
    kalmeo::bench::insertaEnLotes(c, "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) VALUES ",
              kAlumnosRend / 5, [](int k) {
                  return QStringLiteral("('%1', 2027, '110', %2, '%3', '2026-10-15', '1111-11-11', 'SI')")
                      .arg(ciRend(k * 5))
                      .arg(gradoRend(k * 5))
                      .arg(letraRend(k * 5));
              });
    // Averages of every student in every subject, 1,0 to 7,0 and now and then none.
    c.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, p2, p3, pg) "
              "SELECT a.ci_alu, a.agno, a.cod_ens, a.num_gra, a.let_cur, s.cod_sec, s.cod_asi, "
              "(CRC32(CONCAT(a.ci_alu, s.cod_asi, 'a')) MOD 62) / 10 + 0.9, (CRC32(CONCAT(a.ci_alu, s.cod_asi, 'b')) MOD 61) / 10 + 1, "
              "(CRC32(CONCAT(a.ci_alu, s.cod_asi, 'c')) MOD 61) / 10 + 1, (CRC32(CONCAT(a.ci_alu, s.cod_asi, 'd')) MOD 61) / 10 + 1 "
              "FROM alu_x_cur a JOIN subsectores s ON s.cod_ens = a.cod_ens AND s.num_gra = a.num_gra");
}


}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    kalmeo::common::loginState().AnnoActual = QStringLiteral("2026");
    kalmeo::bench::Comparison comparacion(argc > 1 ? argv[1] : "");

    TestDatabase db;
    siembraRend(db.connection());
    const std::shared_ptr<Connection> programa = db.openAnother();
    Connection& c = *programa;
    const auto& a = db.account();
    kalmeo::bench::BareOdbc bare(kalmeo::common::mariadbConnectionString(a.server, db.name(), a.user, a.password).toStdString());

    const auto compara = [&](const std::string& nombre, const std::function<void()>& trabajo) {
        const std::vector<TraceEvent> eventos = kalmeo::bench::trazaDe(trabajo, {&c});
        std::printf("%s: %d sentencias\n", nombre.c_str(), kalmeo::bench::sentenciasDe(eventos));
        comparacion.atMost(nombre, 1.5, {trabajo, [&] { kalmeo::bench::repiteSentencias(bare, eventos); }});
    };

    const std::vector<PeriodoLista> periodos = LeePeriodos(c);
    compara("modo cursos, los ocho niveles (40 cursos, 12 asignaturas)", [&] {
        const CortePeriodo corte = CalculaCorte(-1, periodos, CorteAnual::UltimoTermino, 2026);
        TablaCursos(c, {2026, QStringLiteral("110"),
                        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                         QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")},
                        corte});
    });
    compara("un profesor con seis cursos", [&] {
        const std::vector<CursoClave> cursos = CursosProfesor(c, QStringLiteral("T3-2"), QStringLiteral("S3"), 3, 2026);
        TablaProfesor(c, {2026, QStringLiteral("S3"), 3, cursos, CalculaCorte(1, periodos, CorteAnual::UltimoTermino, 2026)});
    });
    compara("comparativo de seis profesores en ocho niveles", [&] {
        PedidoComparativo p;
        p.agno = 2026;
        p.codEns = QStringLiteral("110");
        p.numGraMax = 8;
        p.codSec = QStringLiteral("S1");
        p.codAsi = 1;
        const auto todos = ProfesoresDisponibles(c, p.codSec, p.codAsi, p.codEns, {1, 2, 3, 4, 5, 6, 7, 8}, 2026);
        p.profesores.assign(todos.begin(), todos.begin() + std::min<size_t>(6, todos.size()));
        p.corte = CalculaCorte(-1, periodos, CorteAnual::TreintaNoviembre, 2026);
        TablaComparativa(c, p);
    });
    return comparacion.exitCode();
}
