// The demo campus's school year 2025: the folios its receipts leave out and what they took in by
// month.

#include "data/folios_faltantes.h"
#include "finance/cashdesk/ingresos_consulta.h"

#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

TEST(FoliosIngresosDemoTest, LosFoliosFaltantesYLosIngresosDe2025)
{
    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    db.loadDemoData({QStringLiteral("common"), QStringLiteral("catalogs"), QStringLiteral("finanzas"),
                     QStringLiteral("finanzas_folios_ingresos")});
    // Has to run before the query below, which reads the table it fills.
    data::ArmaFoliosFaltantes(QStringLiteral("QRB001"), cn);
    QStringList tramos;
    for (platform::RecordSet rs = cn.query("SELECT intervalo FROM fnza_libro_folios_faltantes ORDER BY num"); !rs.eof();
         rs.moveNext())
        tramos << rs.field(0).toString();
    // A single missing folio is written as a range with equal ends. Only these three ranges are
    // required; others may be in the list too.
    EXPECT_TRUE(tramos.contains("93004 a 93004"));
    EXPECT_TRUE(tramos.contains("93008 a 93009"));
    EXPECT_TRUE(tramos.contains("93014 a 93014"));

    QStringList meses;
    for (platform::RecordSet rs = ConsultaIngresos(QDate(2025, 1, 1), QDate(2025, 12, 31), cn); !rs.eof(); rs.moveNext())
        meses << rs.field(1).toString() + " " + rs.field(2).toString();
    // Months without income give no row, so January, February and October are absent instead of
    // showing zero. The amounts are compared as formatted text, with a comma for thousands; March
    // holds twice the usual 185,000.
    EXPECT_EQ(meses, (QStringList{"Marzo 370,000", "Abril 185,000", "Mayo 185,000", "Junio 185,000", "Julio 185,000",
                                  "Agosto 185,000", "Septiembre 185,000", "Noviembre 185,000", "Diciembre 185,000"}));
}

}  // namespace
