// The class lists' costly paths on a seeded campus (1,500 students with eight years of class lists
// and enrolments, 150 grade rows a student in the last year), each timed against the very
// statements it sends replayed through bare ODBC calls, in interleaved rounds:
//  - a change of course with its grades and attendance (rolled back each run): at most 1.5 times;
//  - placing 45 students of a grade in a course (rolled back each run): at most 1.5 times;
//  - the course-list load (students without a course, the course) with eight years of rows against
//    the same load on a campus of one year: at most 1.2 times, so no pass over the whole table;
//  - "Corregir Numgra" over every year (rolled back each run): at most 1.5 times.
// Exits 1 when an aim is missed.

#include "bench_repeticion.h"
#include "bench_support.h"
#include "common/login_state.h"
#include "data/matriculas.h"
#include "platform/database.h"
#include "students/enrolment/alumnos_curso.h"
#include "students/enrolment/cambio_curso.h"
#include "support/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <stdexcept>

namespace {

using namespace kalmeo;
using platform::Connection;

constexpr double kObjetivoCursos = 1.5;
constexpr double kObjetivoListas = 1.2;
constexpr int kAlumnosCursos = 1500;
const int kAnnoCursos = QDate::currentDate().year();

QString runCursos(int i)
{
    return QStringLiteral("2%1-7").arg(i, 7, 10, QLatin1Char('0'));
}

// `annos` years of class lists and enrolments up to this one: each student in grade 1 + i % 8 of
// "110", letter A or B, shift 1; 150 grade rows each in this year; 45 confirmed enrolments of
// grade 5 without a course this year.
void siembraCursos(Connection& c, int annos)
{
    platform::Transaction tx(c);
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES ('110', 'BASICA', '8', 1)");
    c.execute("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('1', 'MAÑANA')");
    c.execute("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu) VALUES ('BANCO', 'Banco de pruebas')");
    c.execute(QStringLiteral("INSERT INTO cfg (param, valor, agno) VALUES ('CodRegistroINI', 'NO', '%1')").arg(kAnnoCursos));
    std::vector<platform::Params> postulantes, matriculas, cursos, filas;
    for (int a = kAnnoCursos - annos + 1; a <= kAnnoCursos; ++a)
        for (int g = 1; g <= 8; ++g)
            for (const char* l : {"A", "B"})
                cursos.push_back({a, QStringLiteral("110"), g, QString::fromLatin1(l), QStringLiteral("1"), 45});
    for (int i = 0; i < kAlumnosCursos + 45; ++i) {
        const QString run = runCursos(i);
        postulantes.push_back({run, QStringLiteral("APELLIDO%1").arg(i % 300), QStringLiteral("MATERNO"),
                               QStringLiteral("NOMBRE %1").arg(i)});
        for (int a = kAnnoCursos - annos + 1; a <= kAnnoCursos; ++a) {
            const bool sinCurso = i >= kAlumnosCursos;
            if (sinCurso && a < kAnnoCursos)
                continue;
            const int grado = sinCurso ? 5 : 1 + i % 8;
            const QDate fecha(a, 1, 10);
            matriculas.push_back({run, a, QStringLiteral("%1").arg(i % 9999 + 1, 5, 10, QLatin1Char('0')),
                                  QStringLiteral("110"), grado, QStringLiteral("SI"), QStringLiteral("1"), fecha, fecha,
                                  QStringLiteral("SI")});
            if (!sinCurso)
                filas.push_back({run, a, QStringLiteral("110"), grado, i % 2 ? QStringLiteral("B") : QStringLiteral("A"),
                                 QStringLiteral("SI"), fecha, QDate(a, 3, 1), fecha});
        }
    }
    c.insertRows("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor, vacantes_cur)", cursos);
    c.insertRows("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu)", postulantes);
    c.insertRows("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, "
                 "fec_mat_r, confirmado)",
                 matriculas);
    c.insertRows("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_ing_curso, "
                 "fec_alta)",
                 filas);
    c.execute("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, nota, agno, "
              "tipo_eva) "
              "WITH RECURSIVE s (n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM s WHERE n < 149) "
              "SELECT a.ci_alu, a.cod_ens, a.num_gra, a.let_cur, 'S1', s.n DIV 15, (s.n DIV 5) MOD 3, s.n MOD 5, '6065', "
              "a.agno, 0 FROM alu_x_cur a JOIN s WHERE a.agno = ?",
              {kAnnoCursos});
    c.execute("INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, FEC_MAT, agno) "
              "SELECT ci_alu, 'SI', cod_ens, num_gra, let_cur, 'MAR', fec_mat, agno FROM alu_x_cur WHERE agno = ?",
              {kAnnoCursos});
    tx.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        test::TestDatabase db;
        test::TestDatabase unAnno;
        siembraCursos(db.connection(), 8);
        siembraCursos(unAnno.connection(), 1);
        common::LoginState& login = common::loginState();
        login.UsuarioActual = QStringLiteral("BANCO");
        login.NombreUsuario = QStringLiteral("Banco de pruebas");
        login.AnnoActual = QString::number(kAnnoCursos);
        auto programa = db.openAnother();
        auto programaUnAnno = unAnno.openAnother();
        Connection& cn = *programa;
        const std::string cadena = test::mariadbConnectionString(db.account(), db.name()).toStdString();
        std::printf("Campus: %s filas de cursos, %s matrículas, %s notas\n",
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM alu_x_cur").toString()),
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM matriculas").toString()),
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM notas").toString()));

        auto traza = [&](const std::function<void()>& trabajo) {
            auto eventos = bench::trazaDe(trabajo, {&cn});
            const int sentencias = bench::sentenciasDe(eventos);
            return std::pair{std::move(eventos), sentencias};
        };

        // A change of course of the first student of 3 A, with his 150 grades and attendance.
        const students::AlumnoCambio alumno = [&] {
            for (const students::AlumnoCambio& a : students::BuscaAlumnosCambio(kAnnoCursos, "APELLIDO", cn))
                if (a.numGra == 3 && a.letCur == QLatin1String("A"))
                    return a;
            throw std::runtime_error("no student in 3 A");
        }();
        auto cambia = [&] {
            platform::Transaction tx(cn);
            students::SolicitudCambio s;
            s.alumno = alumno;
            s.agno = kAnnoCursos;
            s.nuevo = students::CursoOfrecido{3, QStringLiteral("B")};
            s.fecha = QDate(kAnnoCursos, 4, 20);
            if (students::CambiaCurso(s, cn).fin != students::ResultadoCambioCurso::Fin::Hecho)
                throw std::runtime_error("the change was refused");
            tx.rollback();
        };
        {
            const auto [eventos, sentencias] = traza(cambia);
            std::printf("a change of course: %d statements\n", sentencias);
            bench::Repeticion repeticion(eventos, {}, {{&cn, cadena}});
            comparacion.atMost("A change of course with 150 grades / its statements in bare ODBC", kObjetivoCursos,
                               {cambia, [&] { repeticion.ejecuta(); }});
        }

        // Placing the 45 enrolments of grade 5 without a course in 5 A.
        const students::FiltroAlumnosCurso quinto{kAnnoCursos, QStringLiteral("110"), 5, QStringLiteral("1"),
                                                  QStringLiteral("A")};
        const std::vector<students::AlumnoListado> sinCurso = students::AlumnosSinCurso(quinto, cn);
        if (sinCurso.size() != 45)
            throw std::runtime_error("the grade does not list its 45 students without a course");
        auto coloca = [&] {
            platform::Transaction tx(cn);
            const auto r = students::ColocaAlumnos(quinto, students::ModoColocacion::Agregar, {}, sinCurso, kAnnoCursos, cn);
            if (r.hechos.size() != 45)
                throw std::runtime_error("the placement did not place 45 students");
            tx.rollback();
        };
        {
            const auto [eventos, sentencias] = traza(coloca);
            std::printf("placing 45 students: %d statements\n", sentencias);
            bench::Repeticion repeticion(eventos, {}, {{&cn, cadena}});
            comparacion.atMost("Placing 45 students in a course / its statements in bare ODBC", kObjetivoCursos,
                               {coloca, [&] { repeticion.ejecuta(); }});
        }

        // The course-list load of 3 A: eight years of rows against one.
        const students::FiltroAlumnosCurso tercero{kAnnoCursos, QStringLiteral("110"), 3, QStringLiteral("1"),
                                                   QStringLiteral("A")};
        comparacion.atMost("The course lists with eight years / with one year", kObjetivoListas,
                           {[&] {
                                students::AlumnosSinCurso(tercero, cn);
                                students::CargaCurso(tercero, cn);
                            },
                            [&] {
                                students::AlumnosSinCurso(tercero, *programaUnAnno);
                                students::CargaCurso(tercero, *programaUnAnno);
                            }});

        // "Corregir Numgra" over the eight years.
        auto corrige = [&] {
            platform::Transaction tx(cn);
            data::CorrigeNumgraMatriculas(cn);
            tx.rollback();
        };
        {
            const auto [eventos, sentencias] = traza(corrige);
            std::printf("Corregir Numgra: %d statements\n", sentencias);
            bench::Repeticion repeticion(eventos, {}, {{&cn, cadena}});
            comparacion.atMost("Corregir Numgra over eight years / its statements in bare ODBC", kObjetivoCursos,
                               {corrige, [&] { repeticion.ejecuta(); }});
        }
        return comparacion.exitCode();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_cursos: %s\n", e.what());
        return 2;
    }
}
