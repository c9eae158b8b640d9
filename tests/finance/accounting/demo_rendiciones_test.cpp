// The demo campus's folio range 9101-9108 as the cashier prints it: the collection sheet and both
// renditions.

#include "finance/accounting/planilla_recaudacion.h"
#include "finance/accounting/rendicion.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo;

namespace {

TEST(DemoRendicionesTest, TheFolioRangeInEveryPaymentForm)
{
    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    db.loadDemoData();
    auto texto = [&](const char* sql) { return cn.scalar(QString::fromLatin1(sql)).toString(); };

    const auto planilla = finance::GeneraPlanillaRecaudacion({9101, 9108}, cn);
    EXPECT_FALSE(planilla.establo.isEmpty());
    // Seven approved receipts; the siblings' one counts both fees, the mixed one both parts.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('/', folio, monto_pago, monto_cheques, monto_efectivo, curso) "
                    "ORDER BY correlativo SEPARATOR ' ') FROM temp_planilla_inscritos"),
              "9101/215000/0/215000/3 R Basica 9102/120000/120000/0/3 R Basica 9103/220000/110000/110000/4 Basica "
              "9104/150000/0/150000/1 Media 9105/110000/0/110000/1 Media 9106/95000/0/95000/1 R PreKinder "
              "9107/120000/0/120000/3 R Basica");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(folio ORDER BY correlativo, folio_chq SEPARATOR ' ') FROM temp_planilla_rendicion"),
              "9101 9102 9102 9103 9104 9105 9106 9107");

    finance::GeneraRendicion({9101, 9108}, cn);
    // The namesakes apart, the mixed payer's two parts on lines of their own, the bank lines apart.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('/', run_apo, correlativo, tipo_pago, monto, numero_cheque) "
                    "ORDER BY run_apo, correlativo SEPARATOR ' ') FROM temp_rendicion"),
              "17711001-9/1/ctdo/120000/00456789 - AB - 3301 17711001-9/2/ctdo/95000/00456789 - AB - 3302 "
              "17711001-9/3/chqe/120000/ 17711001-9/5/tran/120000/ "
              "17711002-7/1/chqe/110000/00778899 - CD - 5120 17711002-7/2/ctdo/110000/ "
              "17711003-5/1/tcre/150000/");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('/', run_apo, correlativo, tipo_pago, monto) ORDER BY run_apo "
                    "SEPARATOR ' ') FROM temp_rendicion_banco"),
              "17711001-9/4/cobr/95000 17711003-5/2/depo/110000");
}

}  // namespace
