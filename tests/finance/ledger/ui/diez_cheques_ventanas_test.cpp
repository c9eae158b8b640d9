// "Documentar con 10 cheques" in the printed-receipt window and in QRK001's: each asks, documents
// with its own test, tells its refusals after the run and shows the new plan.

#include "common/conexion.h"
#include "finance/cashdesk/ui/form_pagar_mensualidad.h"
#include "finance/cashdesk/ui/form_pagar_mensualidad_quenal.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/shared/contabilidad.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/scripted_dialogs.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;

namespace {

const QString kApoVentanasDiez = QStringLiteral("12345678-5");
constexpr int kAgnoVentanasDiez = 2026;

// A guardian with two cheque payers at a printed-receipt campus, each with a payment-type exemption
// in May; the second has paid part of March.
class VentanasDiezChequesTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        common::loginState().AccesoFinanzas = true;
        // The settings are handed over by address, so the fixture keeps them alive as a member and
        // TearDown clears the pointer before that member is destroyed.
        setAjustesCajaParaPruebas(&ajustes);
        common::ConexionBD = db.shared();
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, 'PEREZ', 'SOTO', 'JUAN')",
                   {kApoVentanasDiez});
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRB001', 'COLEGIO BRISA')");
        for (const char* ci : {"A1", "B1"}) {
            cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'PEREZ', 'ROJAS', ?)",
                       {QString::fromLatin1(ci), QString::fromLatin1(ci) == "A1" ? "ANA" : "BETO"});
            cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_mat, confirmado, ind_cheq) "
                       "VALUES (?, ?, 'SI', ?, 'SI', '1')",
                       {QString::fromLatin1(ci), kAgnoVentanasDiez, QDate(kAgnoVentanasDiez, 1, 10)});
            cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)",
                       {QString::fromLatin1(ci), kApoVentanasDiez, kAgnoVentanasDiez});
            // Each student gets eleven instalments: February of 134567 with no exemption, then
            // March to December of 110000 less 5000, so 105000 net. The year adds up to 134567 +
            // 10 x 105000 = 1184567, which ten does not divide evenly, so the expected plans also
            // show where the remainder goes.
            for (int mes = 2; mes <= 12; ++mes) {
                const Folio f = crear_folio_dtll(QString::fromLatin1(ci), kApoVentanasDiez, mes == 2 ? "ct00" : "esco",
                                                 "QRB001", mes, kAgnoVentanasDiez, cn);
                MontosDetalle m;
                m.total = Pesos(mes == 2 ? 134567 : 110000);
                m.exencionTipoPago = Pesos(mes == 2 ? 0 : 5000);
                EXPECT_TRUE(fijar_montos_detalle(cn, f, m).valor);
            }
        }
        // B1 alone has money credited, and this one difference decides whether a window documents
        // him or refuses him in the two tests below.
        ASSERT_TRUE(abonar_detalle(numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'B1' AND mes = 3"),
                                   Pesos(50000), QDate(kAgnoVentanasDiez, 3, 1), cn)
                        .valor);
    }
    void TearDown() override
    {
        common::ConexionBD.reset();
        setAjustesCajaParaPruebas(nullptr);
        FinanzasTest::TearDown();
    }
    void eligeApoderado(VentanaPago& w)
    {
        QTest::keyClicks(w.Text1, "perez s");
        // The search is run on demand here, because the list must already hold its single match
        // when Return is pressed to pick it.
        w.buscador()->buscaAhora();
        ASSERT_EQ(w.List1->count(), 1);
        QTest::keyClick(w.Text1, Qt::Key_Return);
        ASSERT_EQ(w.Text2->text(), kApoVentanasDiez);
    }
    // Reads the net instalment from the database rather than from the grid, so the checks on the
    // plan do not depend on what the window has redrawn.
    QString neto(const char* ci, int mes)
    {
        return texto("SELECT monto_tot_cuota FROM fnza_detalle_mensualidad WHERE run_alu = ? AND mes = ?",
                     {QString::fromLatin1(ci), mes});
    }
    // The window asks, documents, says what it refused and shows the student's new plan.
    void documenta(VentanaPago& w, const QString& rechazo, const char* captura)
    {
        w.abre(kAgnoVentanasDiez);
        eligeApoderado(w);
        w.Grilla_Click(1);
        // Eleven instalments plus the heading row and the last row, the same two that the search
        // for March further down leaves out.
        ASSERT_EQ(w.GrillaDtll->rows(), 13);
        ASSERT_EQ(w.Grilla->textMatrix(1, 0), "A1");
        EXPECT_TRUE(w.Command9->isEnabled());
        {
            test::ScriptedDialogs d;
            // The answer is queued before the click because the question comes up while the click
            // is being handled. Cancelling must leave February at its original 134567.
            d.expectMessageExact("¿Esta seguro que desea documentar con 10 cheques?", Answer::Cancel);
            w.Command9->click();
        }
        EXPECT_EQ(neto("A1", 2), "134567");
        {
            test::ScriptedDialogs d;
            d.expectMessageExact("¿Esta seguro que desea documentar con 10 cheques?", Answer::Ok);
            // An empty text means that no message is expected after the confirmation.
            if (!rechazo.isEmpty())
                d.expectMessageExact(rechazo);
            w.Command9->click();
        }
        test::GuardaCaptura(w, captura);
        // February is folded into the ten cheques and drops to 0. The total of 1184567 split in
        // ten gives 118456 with 7 left over, and December takes the remainder: 9 x 118456 + 118463
        // = 1184567.
        EXPECT_EQ(neto("A1", 2), "0");
        EXPECT_EQ(neto("A1", 3), "118456");
        EXPECT_EQ(neto("A1", 12), "118463");
        // The reload shows the same student with his new plan.
        EXPECT_EQ(w.Grilla->textMatrix(w.Grilla->row(), 0), "A1");
        bool marzo = false;
        // The grid shows amounts with a thousands separator, so the stored 118456 is looked up as
        // "118.456".
        for (int fila = 1; fila < w.GrillaDtll->rows() - 1; ++fila)
            marzo = marzo || w.GrillaDtll->textMatrix(fila, 11).trimmed() == "118.456";
        EXPECT_TRUE(marzo);
        EXPECT_TRUE(w.Frame_Detalle->isEnabled());
    }

    AjustesCaja ajustes;
};

}  // namespace

TEST_F(VentanasDiezChequesTest, LaVentanaImpresaDocumentaATodoPagadorDeCheques)
{
    Form_Pagar_Mensualidad w;
    documenta(w, {}, "diez_cheques_impresa");
    EXPECT_EQ(neto("B1", 3), "118456");  // what March had credited stays on it
    // One log entry for each student documented: a single confirmation covers both children of the
    // guardian, and the cancelled attempt adds none.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Recalcular 10 cuotas'"), 2);
}

TEST_F(VentanasDiezChequesTest, LaVentanaQuenalRechazaAlQueTieneAbonos)
{
    Form_Pagar_Mensualidad_quenal w;
    documenta(w,
              "El alumno PEREZ ROJAS BETO no cuenta con tipo de pago cheques o tiene cancelado febrero o algun mes del arancel",
              "diez_cheques_quenal");
    // The refused student keeps his March net of 110000 - 5000 = 105000, while A1, under the same
    // guardian, is still documented and leaves the only log entry.
    EXPECT_EQ(neto("B1", 3), "105000");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Recalcular 10 cuotas'"), 1);
}
