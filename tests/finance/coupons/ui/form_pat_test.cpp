/*
 * Checks the life of a P.A.T. mandate, from adding it through changing it to deleting it, both
 * through the form and by calling the functions beneath it. The form works on the global
 * connection, year and card key, so these are set before it is built and withdrawn after it is
 * gone. Each step is confirmed in the mandate table and in the history log, where the card number
 * must not be readable. Each set of scripted dialogs lives in its own block around the one action
 * it answers.
 */
#include "finance/coupons/ui/form_pat.h"

#include "common/ajustes_protegidos.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "finance/cashdesk/demo.h"
#include "finance/coupons/pat.h"
#include "finance/finanzas_fixture.h"
#include "testkit/capturas.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;
using kalmeo::test::FinanzasTest;

namespace {

const QString kApoPAT = QStringLiteral("12345678-5");

class FormPATTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines below already use its database and
        // connection.
        FinanzasTest::SetUp();
        common::ConexionBD = db.shared();
        common::loginState().AnnoActual = "2024";
        // Kept as a member because its address is handed over on the next line and has to stay
        // valid for the whole test.
        clave = QByteArray(32, '\x07');
        common::setClaveTarjetasParaPruebas(&clave);
        // Both RUTs begin with "12", so a search for those digits can tell the two guardians apart
        // only by their enrolments.
        cn.execute("INSERT INTO apoderados (rut_apo) VALUES (?), ('12999999-K')", {kApoPAT});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('22222222-2', ?, 2024), "
                   "('33333333-3', '12999999-K', 2024)",
                   {kApoPAT});
        // The second enrolment is unconfirmed, which is what must keep its guardian out of the
        // search results.
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, confirmado, fec_mat_r) VALUES "
                   "('22222222-2', 2024, 'SI', '2024-01-10'), ('33333333-3', 2024, 'NO', NULL)");
        // Two instalments of 90000, for months 3 and 4, give the 180000 that the form later
        // proposes as the amount.
        detalle("22222222-2", kApoPAT, "esco", 3, 90000);
        detalle("22222222-2", kApoPAT, "esco", 4, 90000);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, with the base fixture last.
        common::setClaveTarjetasParaPruebas(nullptr);
        common::ConexionBD.reset();
        FinanzasTest::TearDown();
    }
    QByteArray clave;
};

TEST_F(FormPATTest, AMandateIsAddedChangedAndDeletedWithItsCardEnciphered)
{
    form_PAT v;
    ASSERT_EQ(v.cb_agno->itemText(0), "2019");
    v.cb_agno->setCurrentText("2024");
    // Only guardians with a confirmed enrolment of the year are found.
    v.txt_rut_apo->setText("12");
    // The result of the wait is not used: if the search brings nothing within five seconds, the
    // count asserted next fails.
    QTest::qWaitFor([&] { return v.List1->count() > 0; }, 5000);  // the search runs when the typing pauses
    ASSERT_EQ(v.List1->count(), 1);
    v.eligeApoderado(v.List1->item(0)->text());
    EXPECT_EQ(v.txt_monto->text(), "180000");
    // The payer's RUT is stored as typed, dots included, as the row compared below shows.
    v.txt_rut_pat->setText("11.111.111-1");
    v.txt_nro_tarjeta->setText("4111 1111 1111 1111");
    v.dtp_fec_inicio->setDate(QDate(2024, 3, 1));
    v.dtp_fec_termino->setDate(QDate(2024, 12, 1));
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Registro de P.A.T. fue grabado exitosamente");
        v.cmd_agregar_Click();
    }
    const QString guardada = texto("SELECT nro_tarjeta FROM fnza_pat");
    // The first four digits are enough to reveal a card stored in clear; the log detail gets the
    // same check.
    EXPECT_FALSE(guardada.contains("4111"));
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', rut_apo, rut_pat, monto, agno) FROM fnza_pat"),
              "12345678-5 11.111.111-1 180000 2024");
    EXPECT_FALSE(texto("SELECT accion_detalle FROM fnza_historico_log").contains("4111"));

    // Chosen again: the card shows in clear; a second one for the year is refused.
    v.cb_agno->setCurrentText("2024");
    v.eligeApoderado(kApoPAT);
    // The card was typed in groups of four and comes back without spaces, so it is normalised
    // before being enciphered.
    EXPECT_EQ(v.txt_nro_tarjeta->text(), "4111111111111111");
    {
        test::ScriptedDialogs d;
        // One mandate is allowed per guardian and year, so this second attempt must not add a row.
        d.expectMessageExact("Registro P.A.T para el año 2024 para este apoderado ya fue registrado");
        v.cmd_agregar_Click();
    }
    // The dot groups thousands: "150.000" is stored as 150000.
    v.txt_monto->setText("150.000");
    {
        test::ScriptedDialogs d;
        d.expectMessage("modificar", Answer::Yes).expectMessageExact("Registro de P.A.T fue modificado exitosamente");
        v.cmd_modificar_Click();
    }
    EXPECT_EQ(numero("SELECT monto FROM fnza_pat"), 150000);
    // The identifying fields are filled in by hand this time, without choosing the guardian from
    // the list.
    v.txt_rut_apo->setText(kApoPAT);
    v.cb_agno->setCurrentText("2024");
    v.txt_rut_pat->setText("11111111-1");
    {
        test::ScriptedDialogs d;
        d.expectMessage("eliminar", Answer::Yes).expectMessageExact("Registro de P.A.T. fue eliminado exitosamente");
        v.cmd_eliminar_Click();
    }
    EXPECT_EQ(filas("fnza_pat"), 0);
    // Three entries, for the addition, the change and the deletion. The refused duplicate leaves
    // none.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion LIKE '%P.A.T.'"), 3);
}

TEST_F(FormPATTest, ChangingAMandateThatDoesNotExistClaimsNothing)
{
    MandatoTecleado m{kApoPAT, "11111111-1", "4111111111111111", "1000", QDate(2024, 3, 1), QDate(2024, 3, 1), 2024};
    // There is no row to change, so the call must report a rejection and also write nothing to the
    // log.
    const ResultadoPAT r = ModificaPAT(m, cn);
    ASSERT_TRUE(r.rechazo);
    EXPECT_EQ(filas("fnza_historico_log"), 0);
    // Checked as Agregar: a card with letters, a fraction of a peso, a start after the end.
    for (auto [tarjeta, monto, fin] : {std::tuple{"4111-AAAA", "1000", QDate(2024, 3, 1)},
                                       std::tuple{"4111111111111111", "10,5", QDate(2024, 3, 1)},
                                       std::tuple{"4111111111111111", "1000", QDate(2024, 2, 29)}}) {
        // Starts from a fresh copy each time, so every case carries a single altered value. The
        // last one ends on 29 February 2024, one day before its start on 1 March.
        MandatoTecleado malo = m;
        malo.tarjeta = tarjeta;
        malo.monto = monto;
        malo.termino = fin;
        EXPECT_TRUE(AgregaPAT(malo, cn).rechazo) << tarjeta << monto;
    }
    EXPECT_EQ(filas("fnza_pat"), 0);
    // Without the campus's key nothing is stored.
    const QByteArray sinClave;
    common::setClaveTarjetasParaPruebas(&sinClave);
    EXPECT_TRUE(AgregaPAT(m, cn).rechazo);
    EXPECT_EQ(filas("fnza_pat"), 0);
}

// On the demo campus: the Rojas family's mandate for 2026 is added, its amount changed and deleted.
TEST_F(FinanzasTest, OnTheDemoCampusAMandateIsAddedChangedAndDeleted)
{
    // This test uses the base fixture directly, so it sets the connection, year and key itself and
    // withdraws the key and connection at the end.
    db.loadDemoData();
    CargaDemoFinanzas(cn);
    common::ConexionBD = db.shared();
    common::loginState().AnnoActual = "2026";
    const QByteArray clave(32, '\x0b');
    common::setClaveTarjetasParaPruebas(&clave);
    const QString rojas = QStringLiteral("10987654-2");
    {
        // Built inside an inner block so that the form is destroyed before the key and the
        // connection are withdrawn.
        form_PAT v;
        v.show();
        v.cb_agno->setCurrentText("2026");
        v.txt_rut_apo->setText("10987654");
        ASSERT_TRUE(QTest::qWaitFor([&] { return v.List1->count() > 0; }, 5000));
        ASSERT_EQ(v.List1->count(), 1);
        EXPECT_TRUE(v.List1->item(0)->text().startsWith(rojas));
        // Choosing accepts the whole list entry, which begins with the RUT, as well as the bare
        // RUT used further down.
        v.eligeApoderado(v.List1->item(0)->text());
        // The proposal comes from the demo plan, so it is kept and compared later instead of being
        // written here as a fixed number.
        const QString monto = v.txt_monto->text();
        EXPECT_FALSE(monto.isEmpty());
        v.txt_rut_pat->setText("10987654-2");
        v.txt_nro_tarjeta->setText("5500 0000 0000 0004");
        v.dtp_fec_inicio->setDate(QDate(2026, 3, 1));
        v.dtp_fec_termino->setDate(QDate(2026, 12, 1));
        test::GuardaCaptura(v, "pat_demo_agregar");
        {
            test::ScriptedDialogs d;
            d.expectMessageExact("Registro de P.A.T. fue grabado exitosamente");
            v.cmd_agregar_Click();
        }
        EXPECT_EQ(texto("SELECT CONCAT_WS(' ', rut_apo, rut_pat, monto, agno) FROM fnza_pat"),
                  rojas + " 10987654-2 " + monto + " 2026");
        EXPECT_FALSE(texto("SELECT nro_tarjeta FROM fnza_pat").contains("5500"));

        v.cb_agno->setCurrentText("2026");
        v.eligeApoderado(rojas);
        EXPECT_EQ(v.txt_nro_tarjeta->text(), "5500000000000004");
        v.txt_monto->setText("300.000");
        {
            test::ScriptedDialogs d;
            d.expectMessage("modificar", Answer::Yes).expectMessageExact("Registro de P.A.T fue modificado exitosamente");
            v.cmd_modificar_Click();
        }
        // Checked in the table, because the amount box will not show this figure when the mandate
        // is chosen again.
        EXPECT_EQ(numero("SELECT monto FROM fnza_pat WHERE rut_apo = ?", {rojas}), 300000);
        // The saved form was cleared: the mandate is chosen again (the amount box shows the plan's
        // proposal over the stored amount, as on every choice) and deleted.
        v.cb_agno->setCurrentText("2026");
        v.eligeApoderado(rojas);
        EXPECT_EQ(v.txt_rut_pat->text(), "10987654-2");
        EXPECT_EQ(v.txt_monto->text(), monto);
        test::GuardaCaptura(v, "pat_demo_modificado");
        {
            test::ScriptedDialogs d;
            d.expectMessage("eliminar", Answer::Yes).expectMessageExact("Registro de P.A.T. fue eliminado exitosamente");
            v.cmd_eliminar_Click();
        }
        EXPECT_EQ(filas("fnza_pat"), 0);
        // Filtered by guardian, so only this mandate's addition, change and deletion are counted.
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion LIKE '%P.A.T.' AND run_apo = ?", {rojas}), 3);
    }
    common::setClaveTarjetasParaPruebas(nullptr);
    common::ConexionBD.reset();
}

}  // namespace
