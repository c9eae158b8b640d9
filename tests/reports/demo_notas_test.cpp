// The demo campus's grade reports: the seven-digit-RUT teacher finds 1º B, its overview merges the
// sciences, and 4º B loads its four years.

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

}  // namespace
}  // namespace kalmeo::reports
