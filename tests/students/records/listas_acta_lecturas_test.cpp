// The final records' student lists on a campus whose server statistics are out of date (right after
// a bulk load or a new year): each reads the course's students and their rows, never the whole year's
// enrolments or attendance for each of them.

#include "students/records/conexion_acta.h"
#include "testkit/estadisticas_viejas.h"

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

constexpr int kCursos = 12;
constexpr int kAlumnos = 6;
constexpr int kMeses = 10;

class ListasActaLecturasTest : public test::EstadisticasViejasTest {
protected:
    ListasActaLecturasTest()
        : EstadisticasViejasTest(
                  {"alu_x_cur", "matriculas", "postulantes", "asistencia", "codigos__geograficos", "obserbaciones_fin"})
    {
        platform::Connection& cn = db.connection();
        cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES ('13101', 'SANTIAGO')");
        std::vector<platform::Params> postulantes, matriculas, cursos, asistencias;
        for (int c = 0; c < kCursos; ++c) {
            const QString letra(QChar('A' + c));
            for (int i = 0; i < kAlumnos; ++i) {
                const QString ci = QStringLiteral("%1-0").arg(30000000 + c * 100 + i);
                postulantes.push_back({ci, QStringLiteral("APELLIDO%1").arg(i), QStringLiteral("13101")});
                matriculas.push_back(
                    {ci, 2026, QStringLiteral("110"), 1, QStringLiteral("SI"), QStringLiteral("2025-12-01")});
                cursos.push_back(
                    {ci, 2026, QStringLiteral("110"), 1, letra, QStringLiteral("1111-11-11"), QStringLiteral("SI")});
                for (int m = 3; m < 3 + kMeses; ++m)
                    asistencias.push_back({ci, QStringLiteral("110"), 1, letra, 2026, m, 20, 18});
            }
        }
        cn.insertRows("INSERT INTO postulantes (ci_alu, ape_pat_alu, cod_geo)", postulantes);
        cn.insertRows("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat)", matriculas);
        cn.insertRows("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, activo_alu)", cursos);
        cn.insertRows("INSERT INTO asistencia (ci_alu, cod_ens, num_gra, let_cur, agno, MES_ASIS, ASI_R, ASI_T)",
                      asistencias);
    }
};

TEST_F(ListasActaLecturasTest, EachListReadsTheCoursesRowsWithStatisticsOutOfDate)
{
    struct Caso {
        const char* que;
        int tipo;
        quint64 aLoMas;  // rows read
    };
    // The course's students with their enrolment, applicant row and commune (kind 2), or with their
    // enrolment and attendance of the year, each attendance row also counted into its student's
    // group (kind 7), and a handful more; the campus holds twelve courses of the year.
    const Caso casos[] = {
        {"the record's students", 2, kAlumnos * 8 + 20},
        {"their situations and attendance", 7, kAlumnos * (8 + 2 * kMeses) + 20},
    };
    platform::Connection& cn = db.connection();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const SentenciaActa s = ConsultaListaAlumnos(c.tipo, "110", "1", "C", {}, "2026");
        const quint64 antes = test::FilasLeidas(cn);
        const platform::RecordSet rs = cn.query(s.sql, s.valores);
        const quint64 leidas = test::FilasLeidas(cn) - antes;
        EXPECT_EQ(rs.recordCount(), kAlumnos);
        EXPECT_LE(leidas, c.aLoMas);
    }
}

}  // namespace
}  // namespace kalmeo::students
