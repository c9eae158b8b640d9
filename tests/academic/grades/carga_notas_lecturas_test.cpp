// A subject's load on a campus whose server statistics are out of date (right after a bulk load):
// it reads the course's rows of the subject, never every student's year or the whole year's grades.

#include "academic/grades/carga_notas.h"
#include "testkit/estadisticas_viejas.h"

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

// The fixture's numbers multiply out to 72 students, 360 averages and 1440 grades (two periods of
// two grades per student and subject). One subject of one course is only 24 of those grades, so
// reading a whole table stands out against the row limits below.
constexpr int kCursos = 12;
constexpr int kAlumnos = 6;
constexpr int kAsignaturas = 5;

// Fills the tables in the constructor, so the rows are in place before a test body runs. Each
// row's values must stay in the order of the columns named in its INSERT at the end.
class CargaNotasLecturasTest : public test::EstadisticasViejasTest {
protected:
    CargaNotasLecturasTest()
        : EstadisticasViejasTest(
              {"notas", "promedios", "alu_x_cur", "matriculas", "postulantes", "asignaturas_electivas"})
    {
        platform::Connection& cn = db.connection();
        std::vector<platform::Params> postulantes, matriculas, cursos, notas, promedios, electivas;
        for (int c = 0; c < kCursos; ++c) {
            const QString letra(QChar('A' + c));
            for (int i = 0; i < kAlumnos; ++i) {
                // The course takes the hundreds and the student the units, so no two students
                // share a key while a course has at most 100: course C's fifth student is
                // 30000204-0.
                const QString ci = QStringLiteral("%1-0").arg(30000000 + c * 100 + i);
                // Surnames run against the insertion order: i = 0 gets APELLIDO6 and i = 5 gets
                // APELLIDO1. Class-book order (i + 1) and name order therefore give different
                // first students.
                postulantes.push_back({ci, QStringLiteral("APELLIDO%1").arg(kAlumnos - i)});
                matriculas.push_back({ci, 2026, QStringLiteral("110"), 1, QStringLiteral("SI"),
                                      QStringLiteral("2025-12-01"), i + 1});
                cursos.push_back({ci, 2026, QStringLiteral("110"), 1, letra, QStringLiteral("2025-12-01"),
                                  QStringLiteral("SI")});
                // Students 0, 2 and 4 of each course take elective 0003, which makes 36 elective
                // rows in all.
                if (i % 2 == 0)
                    electivas.push_back({ci, QStringLiteral("110"), 1, 2026, QStringLiteral("0003"), 3});
                // Each grade is the sum of its own indices over 40, from 41 to 63, so it stays at
                // two digits and the test can work out the value it expects.
                for (int a = 1; a <= kAsignaturas; ++a) {
                    const QString sec = QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0'));
                    promedios.push_back({ci, QStringLiteral("110"), 1, letra, sec, a, 2026, 0});
                    for (int p = 0; p < 2; ++p)
                        for (int e = 0; e < 2; ++e)
                            notas.push_back({ci, QStringLiteral("110"), 1, letra, sec, a, p, e, 2026, 0,
                                             QStringLiteral("%1").arg(40 + c + i + a + p + e)});
                }
            }
        }
        cn.insertRows("INSERT INTO postulantes (ci_alu, ape_pat_alu)", postulantes);
        cn.insertRows("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, orden_libro)",
                      matriculas);
        cn.insertRows("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, activo_alu)", cursos);
        cn.insertRows("INSERT INTO asignaturas_electivas (ci_alu, cod_ens, num_gra, agno, cod_sec, cod_asi)",
                      electivas);
        cn.insertRows("INSERT INTO promedios (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, agno, tipo_eva)",
                      promedios);
        cn.insertRows("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, "
                      "agno, tipo_eva, nota)",
                      notas);
    }

};

TEST_F(CargaNotasLecturasTest, ASubjectLoadReadsTheCoursesRowsOfItWithStatisticsOutOfDate)
{
    struct Caso {
        const char* que;
        bool electiva;
        int alumnos;
        quint64 aLoMas;  // rows read
    };
    // The course's rows of the subject (students, their enrolments, grades and averages of it) and a
    // handful more, whatever the campus holds; an elective also looks each of the course's students up
    // among the grade's elective rows.
    constexpr quint64 kCurso = kAlumnos * 12 + 20;
    // With these sizes the limits are 6 * 12 + 20 = 92 rows for the common subject and 92 + 216 =
    // 308 for the elective, the 216 being 6 students times 36 elective rows.
    const Caso casos[] = {
        {"a subject of the whole course", false, kAlumnos, kCurso},
        {"an elective: its students only", true, kAlumnos / 2, kCurso + kAlumnos * kCursos * kAlumnos / 2},
    };
    platform::Connection& cn = db.connection();
    // Letter C is course index 2, with other courses filled on both sides of it.
    const CursoElegido curso{"110", "1", "C", "2026"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        AsignaturaElegida asignatura;
        asignatura.existe = true;
        asignatura.codSec = QStringLiteral("0003");
        asignatura.codAsi = 3;
        asignatura.electiva = c.electiva;
        // The counter is read before and after the load, so the rows read by the previous case
        // don't count.
        const quint64 antes = test::FilasLeidas(cn);
        const AlumnosConNotas r = LeeAlumnosConNotas(curso, asignatura, 0, cn);
        const quint64 leidas = test::FilasLeidas(cn) - antes;

        // This one has to stop the test: front() below needs at least one student.
        ASSERT_EQ(r.alumnos.size(), static_cast<size_t>(c.alumnos));
        EXPECT_EQ(r.guardadas.notas.size(), static_cast<size_t>(c.alumnos * 4));
        EXPECT_EQ(r.guardadas.conPromedio.size(), static_cast<size_t>(c.alumnos));
        // The last grade of the second period: 40 + 2 + 0 + 3 + 1 + 1 = 47 for student 0, first in
        // the class book, and 51 for student 4, whose APELLIDO2 comes first among the elective's
        // three.
        EXPECT_EQ(r.guardadas.notas.at({r.alumnos.front().ciAlu, 1, 1}),
                  QString::number(40 + 2 + (c.electiva ? 4 : 0) + 3 + 1 + 1))
            << "the class-book order; an elective's by name";
        EXPECT_LE(leidas, c.aLoMas);
    }
}

}  // namespace
}  // namespace kalmeo::academic
