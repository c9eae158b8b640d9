// The demo campus's grade reports: the seven-digit-RUT teacher finds 1º B, its overview merges the
// sciences, and 4º B loads its four years.

#include "catalogs/demo_cuentas.h"
#include "common/claves.h"
#include "reports/panorama_curso.h"
#include "reports/promedios_cuartos.h"
#include "reports/selectores_notas.h"

#include "support/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::reports {
namespace {

TEST(DemoNotas, TeacherOverviewAndFourYears)
{
    kalmeo::test::TestDatabase db;
    db.loadDemoData();
    auto& cn = db.connection();
    const RolSelectores profesora{QStringLiteral("#PRO#"), QStringLiteral("9876543")};
    EXPECT_EQ(letras(profesora, QStringLiteral("310"), 1, 2026, cn), QStringList{QStringLiteral("B")});

    const MatrizPanorama m = ConstruyeMatriz({2026, "310", 1, "B", "p1", "QRB001"}, cn);
    const qsizetype ciencias = m.asignaturas.indexOf(QStringLiteral("CIENCIAS NATURALES"));
    ASSERT_GE(ciencias, 0);
    ASSERT_EQ(m.filas.size(), 2u);
    EXPECT_EQ(m.filas[0].celdas[static_cast<size_t>(ciencias)].texto, QStringLiteral("6,3"));  // merged, not the stored 6,1

    auto programa = db.openAnother();
    const platform::RecordSet cuartos = CargaPromediosCuartos({2026, "310", 4, "B"}, QStringLiteral("ANUAL"), *programa);
    ASSERT_EQ(cuartos.recordCount(), 3);
    EXPECT_TRUE(cuartos.at(2, 5).isNull());  // came in 2024: no 2025
    EXPECT_FALSE(cuartos.at(0, 10).isNull());
}

// The demo teacher's own account: her password works, the login takes the role from the account, and
// the grade reports' lists by that role and her RUT hold her course alone. A second set-up keeps it.
TEST(DemoNotas, TheTeacherLogsInAndSeesHerCourse)
{
    kalmeo::test::TestDatabase db;
    db.loadDemoData();
    auto& cn = db.connection();
    const QString clave = catalogs::CreaCuentaProfesoraDemo(cn);
    ASSERT_FALSE(clave.isEmpty());
    const auto cuenta = [&] {
        return cn.query(QStringLiteral("SELECT pas_usu, cargo_usu FROM usuarios WHERE aut_nombre_usuario = ?"),
                        {QString::fromLatin1(catalogs::kRutProfesoraDemo)});
    };
    platform::RecordSet rs = cuenta();
    ASSERT_EQ(rs.recordCount(), 1);
    const QString guardada = rs.at(0, 0).toString();
    EXPECT_NE(guardada, clave);
    EXPECT_EQ(common::checkPassword(clave, guardada), common::PasswordCheck::Matches);

    // As the login reads the role: the last five characters of the account's.
    const RolSelectores rol =
        leeRolSelectores(QString::fromLatin1(catalogs::kRutProfesoraDemo), rs.at(0, 1).toString().right(5), cn);
    EXPECT_FALSE(rol.veTodos());
    EXPECT_EQ(rol.numeroRut, QStringLiteral("9876543"));
    // Her 1º B, and the 4º B of basic education she held in 2021 (the trimester card's course).
    EXPECT_EQ(tiposEnsenanza(perfilSelectores(VentanaNotas::Panorama), rol, cn),
              (QStringList{QStringLiteral("ENSEÑANZA BÁSICA"), QStringLiteral("ENSEÑANZA MEDIA H-C")}));
    EXPECT_EQ(letras(rol, QStringLiteral("310"), 1, 2026, cn), QStringList{QStringLiteral("B")});

    EXPECT_EQ(catalogs::CreaCuentaProfesoraDemo(cn), QString());
    rs = cuenta();
    EXPECT_EQ(rs.at(0, 0).toString(), guardada);
}

}  // namespace
}  // namespace kalmeo::reports
