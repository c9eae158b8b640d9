// The commitments' course run on a campus whose server statistics are out of date (right after a bulk
// load or a new year's opening): it reads the course's students' rows of the previous year, never the
// whole year's places, averages or attendance.

#include "reports/compromiso.h"
#include "testkit/estadisticas_viejas.h"

#include <gtest/gtest.h>

namespace kalmeo::reports {
namespace {

// The sizes make a whole-campus read stand out: 12 courses of 6 students give 72 places a year,
// 360 averages (72 x 5) and 288 attendance rows (72 x 4), against 30 averages and 24 attendance
// rows for the one course under test. Shrinking them brings the limits at the end of the test
// closer to the cost of a full scan.
constexpr int kCursos = 12;
constexpr int kAlumnos = 6;
// Subject codes are a '0' followed by the number, and the sectors are seeded from seq_1_to_5, so a
// larger value needs both changed with it.
constexpr int kAsignaturas = 5;
constexpr int kMeses = 4;

class CompromisoLecturasTest : public test::EstadisticasViejasTest {
protected:
    CompromisoLecturasTest()
        : EstadisticasViejasTest({"postulantes", "alu_x_cur", "apo_x_alu", "apoderados"})
    {
        // Runs while the previous year's tables are still empty: after the inserts, the statistics
        // would no longer lag behind the rows, which is the condition under test.
        test::CongelaEstadisticasVacias(anterior.connection(), {"alu_x_cur", "promedios", "asistencia", "subsectores", "sectores"});
        std::vector<platform::Params> postulantes, cursos, guardianes, apoderados, lugares, promedios, asistencia, subsectores;
        for (int a = 1; a <= kAsignaturas; ++a)
            subsectores.push_back({QStringLiteral("110"), 3, QStringLiteral("0%1").arg(a), a, QStringLiteral("ASIGNATURA %1").arg(a), a});
        for (int c = 0; c < kCursos; ++c) {
            const QString letra(QChar('A' + c));
            for (int i = 0; i < kAlumnos; ++i) {
                // Leaves 100 numbers per course so that the RUNs stay distinct: course C (c = 2)
                // holds 30000200-0 to 30000205-0.
                const QString ci = QStringLiteral("%1-0").arg(30000000 + c * 100 + i);
                postulantes.push_back({ci, QStringLiteral("APELLIDO%1").arg(i), QStringLiteral("M"), QStringLiteral("N")});
                cursos.push_back({ci, 2026, QStringLiteral("110"), 4, letra, QStringLiteral("SI")});
                apoderados.push_back({QStringLiteral("A%1").arg(ci), QStringLiteral("TUTOR")});
                guardianes.push_back({ci, QStringLiteral("A%1").arg(ci), 2026});
                // Same student and letter, one grade lower: 4 C of 2026 was 3 C in 2025, and the
                // previous year's averages, attendance and subjects are keyed to that grade 3.
                lugares.push_back({ci, 2025, QStringLiteral("110"), 3, letra, QStringLiteral("SI")});
                for (int a = 1; a <= kAsignaturas; ++a)
                    promedios.push_back({ci, 2025, QStringLiteral("110"), 3, letra, QStringLiteral("0%1").arg(a), a, 0,
                                         QStringLiteral("5.%1").arg(a)});
                for (int m = 0; m < kMeses; ++m)
                    asistencia.push_back({ci, QStringLiteral("SI"), QStringLiteral("110"), 3, letra, 2025, m, 20, 18});
            }
        }
        platform::Connection& cn = db.connection();
        cn.insertRows("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu)", postulantes);
        cn.insertRows("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu)", cursos);
        cn.insertRows("INSERT INTO apoderados (rut_apo, noms_apo)", apoderados);
        cn.insertRows("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno)", guardianes);
        platform::Connection& p = anterior.connection();
        p.execute("INSERT INTO sectores (cod_sec, nom_sec) SELECT CONCAT('0', seq), CONCAT('SECTOR ', seq) FROM seq_1_to_5");
        p.insertRows("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi)", subsectores);
        p.insertRows("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu)", lugares);
        p.insertRows("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, tipo_eva, pg)",
                     promedios);
        p.insertRows("INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, agno, MES_ASIS, ASI_R, ASI_T)",
                     asistencia);
    }

    test::TestDatabase anterior;
};

TEST_F(CompromisoLecturasTest, ACourseRunReadsItsStudentsRowsWithStatisticsOutOfDate)
{
    platform::Connection& cn = db.connection();
    platform::Connection& p = anterior.connection();
    // Both counters are read before and after the run and subtracted, which keeps the rows touched
    // by the seeding out of the figures.
    const quint64 antes = test::FilasLeidas(cn), antesAnterior = test::FilasLeidas(p);
    QString mensaje;
    const std::vector<CabeceraCompromiso> hojas =
        HojasCursoCompromiso(QStringLiteral("110"), QStringLiteral("4"), QStringLiteral("C"), 2025, cn, p, &mensaje);
    const quint64 leidas = test::FilasLeidas(cn) - antes, leidasAnterior = test::FilasLeidas(p) - antesAnterior;

    ASSERT_EQ(hojas.size(), static_cast<size_t>(kAlumnos));
    EXPECT_EQ(hojas.front().figuras.matriz.size(), static_cast<size_t>(kAsignaturas));
    // Four months of 18 days out of 20 make 72 / 80, that is 90 per cent.
    EXPECT_EQ(hojas.front().figuras.asistencia, QStringLiteral("90"));
    // The guardian is stored without surnames, so the separators before them remain as two
    // trailing spaces.
    EXPECT_EQ(hojas.front().apoderado, QStringLiteral("TUTOR  "));
    // Each student's rows (his places, guardians, averages with their subject and sector, attendance
    // months) and a handful more, whatever the campus holds.
    EXPECT_LE(leidas, quint64(kAlumnos * 6 + 20));
    // At these sizes the limit is 6 x (2 + 20 + 8) + 20 = 200, which a scan of the 360 averages or
    // the 288 attendance rows would pass by itself. The limit above is 6 x 6 + 20 = 56, below the
    // 72 students of the current campus.
    EXPECT_LE(leidasAnterior, quint64(kAlumnos * (2 + 4 * kAsignaturas + 2 * kMeses) + 20));
}

}  // namespace
}  // namespace kalmeo::reports
