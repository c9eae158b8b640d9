#include "finance/cashdesk/demo.h"

#include "finance/cashdesk/caja_electronica.h"
#include "finance/cashdesk/demo_caja.h"
#include "finance/cashdesk/demo_correcciones.h"
#include "finance/cheques/demo_cheques.h"
#include "finance/cheques/ingreso_cheques.h"
#include "finance/cheques/protesta_listado.h"
#include "finance/coupons/cupones.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/convenio_jardin.h"
#include "finance/ledger/demo_convenio_jardin.h"
#include "finance/ledger/listados_pagos.h"

#include <QTemporaryDir>

using namespace kalmeo;
using kalmeo::test::FinanzasTest;

namespace {

TEST_F(FinanzasTest, LaDemostracionDejaUnaFamiliaConSuPlanBoletasNotaYTercio)
{
    db.loadDemoData();
    finance::CargaDemoFinanzas(cn);

    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(folio_blta_fisico, ' ', estado_blta, ' ', monto_blta) "
                    "ORDER BY folio_blta_fisico SEPARATOR ', ') FROM fnza_boletas "
                    "WHERE (run_apo IS NULL OR run_apo NOT IN ('15850011-6', '15900001-K', '15870044-1', '15860001-3', "
                    "'11472583-8')) "
                    "AND folio_blta_fisico NOT BETWEEN 601 AND 700 AND folio_blta_fisico NOT BETWEEN 9101 AND 9108 "
                    "AND folio_blta_fisico NOT BETWEEN 88601 AND 88699"),
              "1001 aprb 357800, 1002 aprb 357800, 1003 nula 185000, 1004 nula 0");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu IN ('22334455-0', '22334466-6')"), 22);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(mes, ' ', estado_mens, ' ', abono_mens) ORDER BY mes SEPARATOR ', ') "
                    "FROM fnza_mensualidad WHERE mes <= 4 AND run_apo = '10987654-2'"),
              "2 clda 357800, 3 abon 345800, 4 impg 0");
    EXPECT_EQ(texto("SELECT CONCAT(estado_ntcr, ' ', monto_ntcr) FROM fnza_ntcr WHERE run_apo NOT IN ('13579246-8', "
                    "'14682579-3')"), "pend 12000");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(ci_alu, ' ', tercio, ' ', tercio_por) ORDER BY ci_alu) FROM matriculas "
                    "WHERE anno_mat = 2026 AND ci_alu IN ('22334455-0', '22334466-6')"),
              "22334455-0 NO 0.00,22334466-6 SI 10.00");
    EXPECT_EQ(texto("SELECT valor FROM cfg WHERE param = 'Cola_Disp' AND agno = '2026'"), "288800");
    // The accounting rendition the demo holds as imported, and the two captured renditions, have
    // audit rows of their own; the enquiry windows' pupil has a payment in its history.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion NOT LIKE ? AND accion NOT LIKE ? "
                     "AND ci_alu <> ?",
                     {QStringLiteral("Importacion rendicion contable %"), QStringLiteral("Captura de cheques rendicion %"),
                      QStringLiteral("21345678-4")}),
              6);

    // The bank files of both companies can be made from the demo's settings.
    QTemporaryDir dir;
    EXPECT_TRUE(finance::CrearArchBCI(false, false, dir.filePath("vq.bci"), 2026, cn));
    EXPECT_TRUE(finance::CrearArchBCI(true, false, dir.filePath("pk.bci"), 2026, cn));
    EXPECT_TRUE(finance::TraeCupon("10987654-2", "QRB001", 2026, 3, "016", cn).has_value());
}

TEST_F(FinanzasTest, LaFamiliaDeCajaTieneCuotasEnCadaEstadoQueLaAperturaRespeta)
{
    db.loadDemoData({"common", "catalogs", "finanzas", "finanzas_caja"});
    finance::CargaDemoFinanzas(cn);
    finance::CargaDemoCaja(cn);
    const QString estados =
        "SELECT GROUP_CONCAT(CONCAT(mes, estado_dtll) ORDER BY mes) FROM fnza_detalle_mensualidad WHERE run_alu = ?";
    const QString martina = "2clda,3clda,4cred,5abon,6impg,7impg,8impg,9impg,10impg,11impg,12impg";
    const QString diego = "2clda,3clda,4clda,5rpto,6nula,7reti,8reti,9reti,10reti,11reti,12reti";
    EXPECT_EQ(texto(estados, {"23581470-6"}), martina);
    EXPECT_EQ(texto(estados, {"21947036-3"}), diego);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_deta_cupones d JOIN fnza_cuponeras c USING (folio_cuponera) "
                     "WHERE c.rut_apo = '11765432-K' AND d.estado = 'GC'"),
              7);
    EXPECT_EQ(texto("SELECT valor FROM cfg WHERE param = 'mes_trabajo'"), QDate::currentDate().toString("yyyyMM"));

    // The desk's opening leaves the demo as it is.
    finance::ArreglaLibroAlAbrir(cn);
    EXPECT_EQ(texto(estados, {"23581470-6"}), martina);
    EXPECT_EQ(texto(estados, {"21947036-3"}), diego);
}

// A guardian who pays by cheque: one cheque partly linked to the enrolment fee's cheque payment,
// among six banks, ready for the intake and the receipt register.
TEST_F(FinanzasTest, LaDemostracionDejaUnChequeVinculadoEnParte)
{
    db.loadDemoData();
    finance::CargaDemoFinanzas(cn);
    finance::CargaDemoCheques(cn);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_cod_banco"), 6);
    const auto libres = finance::ChequesSinMovimientos("10987654-2", 2026, finance::PerfilIngreso::Principal, cn);
    ASSERT_EQ(libres.size(), 1u);
    EXPECT_GT(libres[0].asignado, 0);
    EXPECT_LT(libres[0].asignado, libres[0].monto);
    EXPECT_EQ(numero("SELECT COUNT(DISTINCT b.folio_boleta) FROM boletas_auxiliar b "
                     "JOIN hist_cod_colegio h ON h.colegio = b.colegio JOIN apo_x_alu x ON x.ci_alu = b.ci_alu"),
              2);
    // Sofía's post-dated cheque: in portfolio, in the collection flow of the coming weeks.
    const auto flujo =
        finance::ListaChequesAProtestar(QDate::currentDate(), QDate::currentDate().addDays(30), cn);
    ASSERT_EQ(flujo.recordCount(), 1);
    EXPECT_TRUE(flujo.at(0, 6).toString().contains(QString::fromUtf8("SOFÍA")));
}

// The agreement family, loaded after the other demo families as kalmeo-demo does: the save builds
// the plan, the enrolment fee covered by the agreement and the ten monthly fees charged, and the
// agreements list shows her; the first family is untouched.
TEST_F(FinanzasTest, LaDemostracionDejaUnaAlumnaConConvenioDeJardinYSuPlan)
{
    db.loadDemoData();
    finance::CargaDemoFinanzas(cn);
    finance::CargaDemoCaja(cn);
    finance::CargaDemoCheques(cn);
    finance::CargaDemoCorrecciones(cn);
    const QString antes = texto("SELECT GROUP_CONCAT(CONCAT(folio_dtll, monto_tot_cuota, estado_dtll) ORDER BY folio_dtll) "
                                "FROM fnza_detalle_mensualidad WHERE run_alu IN ('22334455-0', '22334466-6')");
    finance::CargaDemoConvenioJardin(cn);

    const auto convenio = finance::LeeConvenioAlumno("25836914-9", 2026, cn);
    EXPECT_TRUE(convenio.tieneConvenio);
    EXPECT_EQ(convenio.rutApo, "14725836-4");
    EXPECT_EQ(convenio.jardin, "JARDÍN INFANTIL LOS PEUMOS");
    EXPECT_EQ(texto("SELECT CONCAT(cod_convenio, ' ', monto_total, ' ', monto_exen_conv, ' ', monto_tot_cuota) "
                    "FROM fnza_detalle_mensualidad WHERE run_alu = '25836914-9' AND concepto = 'ct00' AND agno = 2026"),
              "jard 185000 185000 0");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = '25836914-9' AND agno = 2026 "
                     "AND concepto = 'esco' AND mes BETWEEN 3 AND 12 AND monto_tot_cuota > 0"),
              10);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_log_convenio_jardin"), 1);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(folio_dtll, monto_tot_cuota, estado_dtll) ORDER BY folio_dtll) "
                    "FROM fnza_detalle_mensualidad WHERE run_alu IN ('22334455-0', '22334466-6')"),
              antes);

    finance::PreparaConvenios(2026, finance::OpcionConvenio::Jardin, cn);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM temp_convenios"), 1);
}

}  // namespace
