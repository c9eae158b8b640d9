// A grid's export: which cells reach the workbook as numbers and which stay text.

#include "common/ui/grilla_consulta.h"
#include "platform/ui/grid.h"
#include "testkit/xlsx_lectura.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace kalmeo::common {
namespace {

TEST(ExportaGrillaConsulta, SoloLosEnterosSinCeroInicialDeHasta15DigitosSonNumeros)
{
    struct Caso {
        const char* texto;
        const char* tipo;  // "n" a number cell, "s" a text cell
    };
    const Caso casos[] = {
        {"0", "n"},
        {"-7", "n"},
        {"-0", "n"},
        {"123456789012345", "n"},
        {"1234567890123456", "s"},  // 16 digits would lose its last ones
        {"05", "s"},                // a code with its leading zero
        {"-", "s"},
        {"12-3", "s"},
        {"1.5", "s"},
        {"12\n", "s"},
        {"١٢", "s"},                // digits of another script
    };
    platform::FlexGrid grilla;
    grilla.setRows(2);
    grilla.setCols(1 + static_cast<int>(std::size(casos)));
    for (int c = 0; c < static_cast<int>(std::size(casos)); ++c) {
        grilla.setTextMatrix(0, c + 1, QStringLiteral("C%1").arg(c));
        grilla.setTextMatrix(1, c + 1, QString::fromUtf8(casos[c].texto));
    }
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("grilla.xlsx"));
    ExportaGrillaConsulta(grilla, ruta, {}, {});
    const auto hoja = test::LeeHojaXlsx(ruta);
    for (int c = 0; c < static_cast<int>(std::size(casos)); ++c) {
        const auto celda = hoja.find({2, c + 1});
        ASSERT_NE(celda, hoja.end()) << casos[c].texto;
        EXPECT_EQ(celda->second.tipo == QLatin1String("n") ? "n" : "s", std::string(casos[c].tipo)) << casos[c].texto;
    }
}

}  // namespace
}  // namespace kalmeo::common
