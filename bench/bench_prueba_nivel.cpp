// The level tests and the commitments timed against bare ODBC on a seeded campus (1,500 students in
// 40 courses of basic education, 12 subjects of which 8 have a level test, about 150,000 `notas`
// rows a year; a second database for the year before with the same students, their final averages
// and attendance): each piece of work is traced once from the record-set layer and its statements,
// values bound, replayed through bare ODBC calls in the same rounds. Prints each ratio (at most 1.5)
// and the statements the work sends:
//  - the level-test load over every level of the teaching type;
//  - `ActualizaInformePdN` for the year (the baseline sends the same statement bare);
//  - a commitment course run of a whole course without rendering, with the statements per student.
// Exits 1 when an aim is missed.

#include "bench_repeticion.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/database_trace.h"
#include "reports/compromiso.h"
#include "reports/prueba_nivel.h"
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

constexpr int kAlumnosPn = 1500;
const char* const kLetrasPn = "ABCDE";

QString ciPn(int i)
{
    return QStringLiteral("5%1-5").arg(i, 7, 10, QLatin1Char('0'));
}

int gradoPn(int i) { return 1 + i % 8; }
QChar letraPn(int i) { return QLatin1Char(kLetrasPn[(i / 8) % 5]); }

// One year of the campus in `c`: courses, subjects, students, their grades (two periods, three
// six evaluations of twelve slots, the level test in the eleventh) and final averages and attendance.
void siembraPn(Connection& c, int agno)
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
    kalmeo::bench::insertaEnLotes(c, "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES ", kAlumnosPn,
            [](int i) { return QStringLiteral("('%1', 'PATERNO%2', 'MATERNO', 'NOMBRE')").arg(ciPn(i)).arg(i); });
    kalmeo::bench::insertaEnLotes(c, "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) VALUES ", kAlumnosPn, [agno](int i) {
        return QStringLiteral("('%1', %2, '110', %3, 'SI', '%4-01-10')").arg(ciPn(i)).arg(agno).arg(gradoPn(i)).arg(agno);
    });
    kalmeo::bench::insertaEnLotes(c, "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) VALUES ", kAlumnosPn,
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


}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    kalmeo::common::loginState().AnnoActual = QStringLiteral("2026");
    kalmeo::bench::Comparison comparacion(argc > 1 ? argv[1] : "");

    TestDatabase db;
    TestDatabase anteriorDb;
    siembraPn(db.connection(), 2026);
    siembraPn(anteriorDb.connection(), 2025);
    const std::shared_ptr<Connection> programa = db.openAnother();
    const std::shared_ptr<Connection> anterior = anteriorDb.openAnother();
    Connection& c = *programa;
    const auto& a = db.account();
    kalmeo::bench::BareOdbc bare(kalmeo::common::mariadbConnectionString(a.server, db.name(), a.user, a.password).toStdString());
    kalmeo::bench::BareOdbc bareAnterior(
        kalmeo::common::mariadbConnectionString(a.server, anteriorDb.name(), a.user, a.password).toStdString());

    const std::string carga = "carga de Prueba de Nivel, los ocho niveles (40 cursos, 8 asignaturas)";
    const auto trabajoCarga = [&] {
        CargaPruebaNivel(c, {2026, QStringLiteral("ENSEÑANZA BÁSICA"),
                             {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                              QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")},
                             QStringLiteral("PRIMER SEMESTRE"), 0, false});
    };
    const std::vector<TraceEvent> eventosCarga = kalmeo::bench::trazaDe(trabajoCarga, {&c});
    std::printf("%s: %d sentencias\n", carga.c_str(), kalmeo::bench::sentenciasDe(eventosCarga));
    comparacion.atMost(carga, 1.5, {trabajoCarga, [&] { kalmeo::bench::repiteSentencias(bare, eventosCarga); }});

    const std::string informe = "ActualizaInformePdN del año";
    const auto trabajoInforme = [&] { ActualizaInformePdN(c, QStringLiteral("2026")); };
    const std::vector<TraceEvent> eventosInforme = kalmeo::bench::trazaDe(trabajoInforme, {&c});
    std::printf("%s: %d sentencias\n", informe.c_str(), kalmeo::bench::sentenciasDe(eventosInforme));
    comparacion.atMost(informe, 1.5, {trabajoInforme, [&] { kalmeo::bench::repiteSentencias(bare, eventosInforme); }}, {5, 0.5});

    // A course of the working year, its previous year read on the other database.
    const QString grado = QStringLiteral("3"), letra = QStringLiteral("B");
    const int alumnos = c.scalar(QStringLiteral("SELECT COUNT(*) FROM alu_x_cur WHERE agno = 2026 AND num_gra = 3 AND let_cur = 'B'")).toInt();
    const auto trabajoCurso = [&] {
        QString mensaje;
        HojasCursoCompromiso(QStringLiteral("110"), grado, letra, 2025, c, *anterior, &mensaje);
    };
    std::vector<TraceEvent> actuales, anteriores;
    kalmeo::platform::setTraceObserver([&](const TraceEvent& e) {
        if (e.kind != TraceEvent::Kind::Statement)
            return;
        if (e.connection == &c)
            actuales.push_back(e);
        else if (e.connection == anterior.get())
            anteriores.push_back(e);
    });
    trabajoCurso();
    kalmeo::platform::setTraceObserver({});
    const std::string curso = "corrida de compromisos de un curso (" + std::to_string(alumnos) + " alumnos), sin imprimir";
    std::printf("%s: %zu sentencias, %.2f por alumno\n", curso.c_str(), actuales.size() + anteriores.size(),
                alumnos > 0 ? double(actuales.size() + anteriores.size()) / alumnos : 0.0);
    comparacion.atMost(curso, 1.5, {trabajoCurso, [&] {
                                        kalmeo::bench::repiteSentencias(bare, actuales);
                                        kalmeo::bench::repiteSentencias(bareAnterior, anteriores);
                                    }});
    return comparacion.exitCode();
}
