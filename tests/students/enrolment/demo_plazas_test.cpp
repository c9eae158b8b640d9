// The demo campus's places of each level: the occupied count is the active enrolments that took a
// place, so withdrawing a demo student frees one and annulling the withdrawal takes it back.

#include "students/enrolment/retiro_alumno.h"

#include "common/login_state.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <QString>

namespace kalmeo::students {
namespace {

// The levels of the working year whose occupied count is not their active enrolments holding a
// place, listed so that a failure names them.
QString nivelesDescuadrados(platform::Connection& cn)
{
    return cn
        .scalar("SELECT IFNULL(GROUP_CONCAT(CONCAT(nivel, ' ', ocu_vac, '/', tomadas) ORDER BY nivel SEPARATOR ', '), '') "
                "FROM (SELECT CONCAT(v.cod_ens, '-', v.num_gra, '-', v.cod_jor) AS nivel, v.ocu_vac, "
                "(SELECT COUNT(*) FROM matriculas m WHERE m.anno_mat = v.agno AND m.cod_ens = v.cod_ens "
                "AND m.num_gra = v.num_gra AND m.cod_jor = v.cod_jor AND m.activo_alu = 'SI' AND m.vacante_tomada <> 0) "
                "AS tomadas FROM vac_x_nivel v WHERE v.agno = (SELECT valor FROM cfg WHERE param = 'ANNO')) t "
                "WHERE ocu_vac <> tomadas")
        .toString();
}

TEST(DemoPlazas, EveryLevelOfTheWorkingYearCountsItsActiveEnrolmentsHoldingAPlace)
{
    for (bool anterior : {false, true}) {
        SCOPED_TRACE(anterior);
        test::TestDatabase db;
        db.loadDemoData(anterior);
        platform::Connection& cn = db.connection();
        EXPECT_EQ(nivelesDescuadrados(cn), "");
        EXPECT_GT(cn.scalar("SELECT SUM(ocu_vac) FROM vac_x_nivel WHERE agno = (SELECT valor FROM cfg WHERE param = 'ANNO')")
                      .toInt(),
                  20);
    }
}

// A pupil of the year's lists and one of the guardian-change family, whose levels are counted by
// different demo files.
TEST(DemoPlazas, WithdrawingADemoStudentFreesHisPlaceAndTheAnnulmentTakesItBack)
{
    struct Caso {
        const char *apellido, *ci, *nivel;
    };
    for (const Caso& c : {Caso{"VALENZUELA", "24102566-7", "8"}, Caso{"ARAVENA", "25700102-4", "7"}}) {
        SCOPED_TRACE(c.ci);
        test::TestDatabase db;
        db.loadDemoData();
        common::LoginState& s = common::loginState();
        s.AnnoActual = QStringLiteral("2026");
        s.UsuarioActual = QStringLiteral("SECRE");
        s.UsuarioRegOpe = QStringLiteral("SECRE");
        auto programa = db.openAnother();
        const auto ocupadas = [&] {
            return db.connection()
                .scalar("SELECT CONCAT(ocu_vac, '/', dis_vac) FROM vac_x_nivel WHERE agno = 2026 AND cod_ens = '110' "
                        "AND num_gra = ? AND cod_jor = '1'",
                        {QString::fromLatin1(c.nivel)})
                .toString();
        };
        const QString antes = ocupadas();
        const int ocu = antes.section(u'/', 0, 0).toInt();
        const int total = ocu + antes.section(u'/', 1).toInt();

        AlumnoRetiro alumno;
        for (const AlumnoRetiro& a : BuscaAlumnosDelColegio(QString::fromLatin1(c.apellido), 2026, *programa))
            if (a.ciAlu == QLatin1String(c.ci))
                alumno = a;
        ASSERT_EQ(alumno.ciAlu, c.ci);
        const SolicitudRetiro retiro{alumno, 2026, QDate(2026, 5, 15), QStringLiteral("CAMBIO DE CIUDAD"),
                                     QStringLiteral("COLEGIO DEL SUR")};
        ASSERT_EQ(RetiraAlumno(retiro, *programa).fin, ResultadoRetiro::Fin::Hecho);
        EXPECT_EQ(ocupadas(), QStringLiteral("%1/%2").arg(ocu - 1).arg(total - ocu + 1));
        EXPECT_EQ(nivelesDescuadrados(db.connection()), "");

        AlumnoRetiro retirado;
        for (const AlumnoRetiro& a : BuscaAlumnosRetirados(QString::fromLatin1(c.apellido), 2026, *programa))
            if (a.ciAlu == QLatin1String(c.ci))
                retirado = a;
        ASSERT_EQ(retirado.ciAlu, c.ci);
        ASSERT_EQ(AnulaRetiro(retirado, 2026, retirado.fecRetiro, *programa).fin, ResultadoRetiro::Fin::Hecho);
        EXPECT_EQ(ocupadas(), antes);
        EXPECT_EQ(nivelesDescuadrados(db.connection()), "");
    }
}

}  // namespace
}  // namespace kalmeo::students
