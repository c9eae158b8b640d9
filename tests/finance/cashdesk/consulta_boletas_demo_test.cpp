// The demo campus's receipts as the receipt query finds them: both companies' folios 98001 to
// 98012, the folio both issued listed twice, the refunded receipt as refunded and the gaps walked as
// "No Emitida".

#include "finance/cashdesk/consulta_boletas.h"

#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

TEST(ConsultaBoletasDemoTest, ElRecorridoDeLosFoliosDeLaDemostracion)
{
    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    db.loadDemoData({QStringLiteral("common"), QStringLiteral("catalogs"), QStringLiteral("finanzas"),
                     QStringLiteral("finanzas_consulta_boletas")});
    CriteriosConsulta c;
    c.porFolio = true;
    c.folioDesde = 98001;
    c.folioHasta = 98012;
    const ResultadoConsulta r = ConsultaBoletas(c, cn);
    const std::vector<PasoRecorrido> pasos = RecorreFolios(c.folioDesde, c.folioHasta, r.filas);
    QStringList vistos;
    int faltantes = 0;
    for (const PasoRecorrido& p : pasos) {
        if (p.fila < 0) {
            ++faltantes;
            vistos << QString::number(p.folio) + " -";
        } else {
            vistos << QString::number(p.folio) + " " + r.filas[static_cast<size_t>(p.fila)].celdas[3];
        }
    }
    const QStringList esperados{"98001 QRB001", "98002 PKB001", "98003 QRB001", "98004 QRB001", "98005 -",
                                "98006 PKB001", "98006 QRB001", "98007 -",      "98008 -", "98009 QRB001",
                                "98010 PKB001", "98011 QRB001", "98012 PKB001"};
    EXPECT_EQ(vistos, esperados);
    EXPECT_EQ(faltantes, 3);
    // The campus names its states as the grid colours them and the report's options select them.
    const auto estado = [&](int folio, const char* colegio) {
        for (const FilaConsulta& f : r.filas)
            if (f.folioFisico == folio && f.celdas[3] == QLatin1String(colegio))
                return f.celdas[2];
        return QString();
    };
    EXPECT_EQ(estado(98001, "QRB001"), "Cancelada");
    EXPECT_EQ(estado(98010, "PKB001"), "Anulada");
    EXPECT_EQ(estado(98004, "QRB001"), "Devuelta");
    EXPECT_EQ(ColorEstadoBoleta(estado(98001, "QRB001")), (ColorFila{192, 255, 192}));
    EXPECT_EQ(ColorEstadoBoleta(estado(98003, "QRB001")), (ColorFila{255, 192, 255}));
    // The picker offers them under those names.
    const std::vector<EntradaSelector> estados = Load_Combo_Estado_Bol(cn);
    EXPECT_NE(std::find(estados.begin(), estados.end(), EntradaSelector{"aprb", "Cancelada"}), estados.end());
    EXPECT_NE(std::find(estados.begin(), estados.end(), EntradaSelector{"nula", "Anulada"}), estados.end());
    EXPECT_NE(std::find(estados.begin(), estados.end(), EntradaSelector{"2oo4", "Boleta 2004"}), estados.end());
    // The March receipt pays two months in two movements.
    EXPECT_EQ(r.filas[0].celdas[8], "370000");
    EXPECT_EQ(r.filas[0].celdas[9], "2026-02-10");
    EXPECT_EQ(r.filas[0].celdas[10], "2026-03-10");
}

}  // namespace
