/*
 * Loads the general demo data and then the finance demo into a fresh database, and compares the
 * stored receipts, fees, credit note, enrolments and settings with fixed texts and counts. The
 * same rows then feed the bank file and coupon calls, so a changed demo amount shows up here
 * first.
 */
#include "finance/demo.h"

#include "finance/cupones.h"
#include "finanzas_fixture.h"

#include <QTemporaryDir>

using namespace kalmeo;
using kalmeo::test::FinanzasTest;

namespace {

TEST_F(FinanzasTest, LaDemostracionDejaUnaFamiliaConSuPlanBoletasNotaYTercio)
{
    db.loadDemoData();
    finance::CargaDemoFinanzas(cn);

    // No WHERE: a receipt added anywhere in the demo changes this text.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(folio_blta_fisico, ' ', estado_blta, ' ', monto_blta) "
                    "ORDER BY folio_blta_fisico SEPARATOR ', ') FROM fnza_boletas"),
              "1001 aprb 357800, 1002 aprb 357800, 1003 nula 185000, 1004 nula 0");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu IN ('22334455-0', '22334466-6')"), 22);
    // March is credited 345,800, which is 12,000 short of February's 357,800: the amount of the
    // pending note below. Starting at 2 also proves there is no January row.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(mes, ' ', estado_mens, ' ', abono_mens) ORDER BY mes SEPARATOR ', ') "
                    "FROM fnza_mensualidad WHERE mes <= 4 AND run_apo = '10987654-2'"),
              "2 clda 357800, 3 abon 345800, 4 impg 0");
    EXPECT_EQ(texto("SELECT CONCAT(estado_ntcr, ' ', monto_ntcr) FROM fnza_ntcr"), "pend 12000");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(ci_alu, ' ', tercio, ' ', tercio_por) ORDER BY ci_alu) FROM matriculas "
                    "WHERE anno_mat = 2026 AND ci_alu IN ('22334455-0', '22334466-6')"),
              "22334455-0 NO 0.00,22334466-6 SI 10.00");
    EXPECT_EQ(texto("SELECT valor FROM cfg WHERE param = 'Cola_Disp' AND agno = '2026'"), "288800");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 6);

    // The bank files of both companies can be made from the demo's settings.
    QTemporaryDir dir;
    // Only the results are checked, not the contents; the files go with `dir`.
    EXPECT_TRUE(finance::CrearArchBCI(false, false, dir.filePath("vq.bci"), 2026, cn));
    EXPECT_TRUE(finance::CrearArchBCI(true, false, dir.filePath("pk.bci"), 2026, cn));
    EXPECT_TRUE(finance::TraeCupon("10987654-2", "QRB001", 2026, 3, "016", cn).has_value());
}

}  // namespace
