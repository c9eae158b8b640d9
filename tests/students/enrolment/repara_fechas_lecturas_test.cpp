// The report window's closing repair of the class lists' enrolment dates, on a campus whose server
// statistics are out of date (right after a bulk load): it reaches each class-list row's enrolment
// by its key, never every enrolment for every row.

#include "students/enrolment/registros_matricula.h"
#include "testkit/estadisticas_viejas.h"

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

constexpr int kAnnos = 3;
constexpr int kAlumnos = 150;

class ReparaFechasLecturasTest : public test::EstadisticasViejasTest {
protected:
    ReparaFechasLecturasTest() : EstadisticasViejasTest({"alu_x_cur", "matriculas"})
    {
        std::vector<platform::Params> matriculas, filas;
        for (int a = 2026 - kAnnos + 1; a <= 2026; ++a)
            for (int i = 0; i < kAlumnos; ++i) {
                const QString ci = QStringLiteral("%1-1").arg(3000000 + i);
                matriculas.push_back({ci, a, QStringLiteral("SI"), QDate(a, 1, 10)});
                filas.push_back({ci, a, QStringLiteral("SI"), QDate(a, 1, 10)});
            }
        db.connection().insertRows("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_mat)", matriculas);
        db.connection().insertRows("INSERT INTO alu_x_cur (ci_alu, agno, activo_alu, fec_mat)", filas);
    }
};

TEST_F(ReparaFechasLecturasTest, TheRepairReadsEachRowsEnrolmentByItsKey)
{
    platform::Connection& cn = db.connection();
    struct Caso {
        const char* que;
        const char* cambio;  // applied before the repair
        qint64 reparadas;
    };
    const Caso casos[] = {
        {"nothing out of order", nullptr, 0},
        {"one enrolment's date moved", "UPDATE matriculas SET fec_mat = '2026-02-01' WHERE ci_alu = '3000007-1' "
                                       "AND anno_mat = 2026", 1},
    };
    // The check, and with something to repair the lock's read and the update: each a pass over the
    // class lists reaching each row's enrolment by key. A few times the rows, never rows times rows.
    constexpr quint64 kFilas = kAnnos * kAlumnos;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        if (c.cambio)
            cn.execute(QString::fromLatin1(c.cambio));
        const quint64 antes = test::FilasLeidas(cn);
        EXPECT_EQ(ReparaFechasCursos(cn), c.reparadas);
        EXPECT_LE(test::FilasLeidas(cn) - antes, kFilas * 10);
        EXPECT_EQ(ReparaFechasCursos(cn), 0);
    }
}

}  // namespace
}  // namespace kalmeo::students
