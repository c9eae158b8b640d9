// The justified absences' course load on a campus whose server statistics are out of date (right
// after a bulk load or a new year), and once they are refreshed: it reads the course's students and
// their own register rows, never the whole year's attendance of every course.

#include "attendance/justificaciones.h"
#include "testkit/estadisticas_viejas.h"

#include <gtest/gtest.h>

namespace kalmeo::attendance {
namespace {

constexpr int kCursos = 60;
constexpr int kAlumnos = 6;
constexpr int kMeses = 10;

class JustificacionesLecturasTest : public test::EstadisticasViejasTest {
protected:
    JustificacionesLecturasTest()
        : EstadisticasViejasTest({"alu_x_cur", "postulantes", "asistencia", "elimina_asistencia_actas"})
    {
        platform::Connection& cn = db.connection();
        cn.execute("INSERT IGNORE INTO codigos_ensenanza (cod_ens, cod_des) VALUES ('110', 'EB')");
        std::vector<platform::Params> postulantes, cursos, asistencias;
        for (int c = 0; c < kCursos; ++c) {
            const QString letra = QString::number(c);
            for (int i = 0; i < kAlumnos; ++i) {
                const QString ci = QStringLiteral("%1-0").arg(30000000 + c * 100 + i);
                postulantes.push_back({ci, QStringLiteral("APELLIDO%1").arg(i)});
                cursos.push_back(
                    {ci, 2026, QStringLiteral("110"), 1, letra, QStringLiteral("1111-11-11"), QStringLiteral("SI")});
                for (int m = 3; m < 3 + kMeses; ++m)
                    asistencias.push_back({ci, QStringLiteral("110"), 1, letra, 2026, m, 20, 18});
            }
        }
        cn.insertRows("INSERT INTO postulantes (ci_alu, ape_pat_alu)", postulantes);
        cn.insertRows("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, activo_alu)", cursos);
        cn.insertRows("INSERT INTO asistencia (ci_alu, cod_ens, num_gra, let_cur, agno, MES_ASIS, ASI_R, ASI_T)",
                      asistencias);
    }
};

TEST_F(JustificacionesLecturasTest, ACoursesLoadReadsItsOwnRowsWhateverTheStatistics)
{
    platform::Connection& cn = db.connection();
    for (bool analizadas : {false, true}) {
        SCOPED_TRACE(analizadas ? "statistics fresh" : "statistics out of date");
        if (analizadas)
            cn.execute("ANALYZE TABLE alu_x_cur, postulantes, asistencia, elimina_asistencia_actas");
        const quint64 antes = test::FilasLeidas(cn);
        const std::vector<AlumnoJustificacion> alumnos = AlumnosDeCurso("110", 1, "2", 2026, cn);
        const quint64 leidas = test::FilasLeidas(cn) - antes;
        ASSERT_EQ(alumnos.size(), size_t(kAlumnos));
        for (const AlumnoJustificacion& a : alumnos) {
            EXPECT_EQ(a.asistencia.asiR, 20 * kMeses) << a.ciAlu.toStdString();
            EXPECT_EQ(a.asistencia.asiT, 18 * kMeses) << a.ciAlu.toStdString();
        }
        // Each student's rows of the course, its enrolment and applicant rows, the two sums' reads
        // of its register rows, and a handful more; the campus holds sixty courses of the year.
        EXPECT_LE(leidas, quint64(kAlumnos * (6 + 2 * (kMeses + 1)) + 20));
    }
}

}  // namespace
}  // namespace kalmeo::attendance
