/*
 * Drives the window that changes a guardian's RUT, from the search to a merge with a guardian who
 * already has the new RUT. The window works through the global common::ConexionBD, which the
 * fixture points at its own connection to the test database, while seeding and checks use another.
 * The checks therefore see what the window really stored. The single test is one continuous
 * session in which each step relies on the state left by the one before.
 */
#include "students/records/ui/form_cambio_rut_apo.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

class FormCambioRutApoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previo_ = common::ConexionBD;
        common::ConexionBD = db.openAnother();
        db.connection().execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES "
                                "('11222333-9', 'PEREZ', 'SOTO', 'ANA'), ('12345678-5', 'ROJAS', 'LUNA', 'CARLOS')");
        db.connection().execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('20111222-1', '11222333-9', 2026)");
    }
    // Restored before the fixture's database goes away, so the global is not left on this test's
    // connection.
    void TearDown() override { common::ConexionBD = previo_; }

    // Gives guardians, a bar, then the RUTs in the student links. There is no filter, so the
    // expected strings count on the seeded rows being the only ones. If either table were empty,
    // CONCAT would yield NULL and the text would be empty.
    QString rutsGuardados()
    {
        return db.connection()
            .scalar("SELECT CONCAT((SELECT GROUP_CONCAT(rut_apo ORDER BY rut_apo) FROM apoderados), '|', "
                    "(SELECT GROUP_CONCAT(rut_apo) FROM apo_x_alu))")
            .toString();
    }

    test::TestDatabase db;

private:
    common::ConnectionPtr previo_;
};

// Found by RUT, the guardian's RUT fills the change boxes cut to nine characters, which the check
// refuses as typed; a merge the user declines writes nothing, and one accepted resets the window.
TEST_F(FormCambioRutApoTest, ChoosesByRutAsksBeforeMergingAndResetsAfterTheChange)
{
    Form_cambio_rut_apo w;
    EXPECT_TRUE(w.txt_rut_cambio->isReadOnly());
    w.txt_RutBusqueda->setText("1122");
    ASSERT_EQ(w.lst_Rut->count(), 1);
    EXPECT_FALSE(w.lst_Rut->isHidden());
    w.lst_Rut->setCurrentRow(0);
    // The handler is called directly and works on the current row, so the row has to be selected
    // first.
    w.lst_Rut_Click();
    EXPECT_EQ(w.txt_NombreCompleto->text(), "PEREZ SOTO ANA");
    EXPECT_TRUE(w.txt_RutBusqueda->isReadOnly());
    EXPECT_FALSE(w.txt_rut_cambio->isReadOnly());
    EXPECT_EQ(w.txt_rut_cambio->text(), "11222333-");
    EXPECT_TRUE(w.lst_Rut->isHidden());
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Rut erroneo, debe ingresar un rut correcto");
        w.Command3->click();
    }
    w.txt_rut_cambio->setText("12345678");
    w.txt_digito_cambio->setText("5");
    {
        test::ScriptedDialogs d;
        // The new RUT belongs to the other seeded guardian, so the window asks before joining the
        // two.
        d.expectMessage("ya pertenece al apoderado ROJAS LUNA CARLOS", platform::Answer::No);
        w.Command3->click();
    }
    EXPECT_EQ(rutsGuardados(), "11222333-9,12345678-5|11222333-9");
    EXPECT_EQ(w.txt_NombreCompleto->text(), "PEREZ SOTO ANA");
    {
        test::ScriptedDialogs d;
        d.expectMessage("ya pertenece al apoderado", platform::Answer::Yes);
        d.expectMessageExact("El cambio de Rut fue realizado exitosamente");
        // The same boxes are sent again without retyping, since declining left the choice and the
        // new RUT in place.
        w.Command3->click();
    }
    // After the merge one guardian remains and the student's link has moved to 12345678-5.
    EXPECT_EQ(rutsGuardados(), "12345678-5|12345678-5");
    EXPECT_TRUE(w.txt_RutBusqueda->text().isEmpty());
    EXPECT_FALSE(w.txt_RutBusqueda->isReadOnly());
    EXPECT_TRUE(w.txt_rut_cambio->isReadOnly());
    EXPECT_EQ(w.txt_digito_cambio->text(), "5");
}

}  // namespace
}  // namespace kalmeo::students
