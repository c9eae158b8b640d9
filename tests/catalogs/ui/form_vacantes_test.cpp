/*
 * Checks the vacancies window for one teaching type with sixteen levels: who may save, what can be
 * typed, and what a save leaves in the tables. The window takes its connection and its user from
 * shared program state, so the fixture sets both and puts them back. The user is set before each
 * window is built.
 */
#include "catalogs/ui/form_vacantes.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kalmeo::catalogs {
namespace {

class FormVacantesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The login state is shared by the whole program; a copy is kept so that TearDown can
        // restore it for later tests.
        previo_ = common::loginState();
        common::ConexionBD = db.shared();
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, des_ens_abrev, ord_ens) VALUES ('110', 'Básica', 'EB', 1)");
        // Sixteen levels of 30 vacancies make the total of 480 that the test starts from.
        for (int g = 1; g <= 16; ++g) {
            c.execute("INSERT INTO grados (cod_ens, num_gra) VALUES ('110', ?)", {g});
            c.execute("INSERT INTO vacantes (cod_ens, num_gra, agno, vacantes) VALUES ('110', ?, ?, 30)", {g, anno});
        }
        c.execute("INSERT INTO usuarios (aut_nombre_usuario, permisos_vacantes) VALUES ('SECRE', '1'), ('VISITA', '0')");
    }
    void TearDown() override
    {
        common::ConexionBD.reset();
        common::loginState() = previo_;
    }
    QString guardadas() { return c.scalar("SELECT SUM(vacantes) FROM vacantes").toString(); }

    const int anno = QDate::currentDate().year();
    test::TestDatabase db;
    // A reference into db, so db must stay declared above it.
    platform::Connection& c = db.connection();
    test::ScriptedDialogs dialogs;

private:
    common::LoginState previo_;
};

TEST_F(FormVacantesTest, EveryLevelIsShownAndOnlyAPermittedUserSaves)
{
    common::loginState().UsuarioActual = "VISITA";
    Form_Vacantes w;
    EXPECT_EQ(w.Combo1->currentText(), QString::number(anno));
    EXPECT_EQ(w.Combo1->itemText(0), "2014");
    EXPECT_EQ(w.Combo1->itemText(w.Combo1->count() - 1), QString::number(anno + 1));
    ASSERT_EQ(w.txt_lista.size(), 16u) << "over fifteen levels the rows scroll";
    EXPECT_EQ(w.lbl_lista[15]->text(), QString::fromUtf8("16° EB"));
    w.txt_lista[0]->clear();
    // The letter and the minus are dropped, leaving 32 and not a negative number.
    QTest::keyClicks(w.txt_lista[0], "3a-2");
    EXPECT_EQ(w.txt_lista[0]->text(), "32") << "only digits can be typed";
    dialogs.expectMessageExact(QString::fromUtf8("Usted no Tiene Permisos para Ejecutar ésta Acción"));
    w.btnGuardar->click();
    dialogs.verify();
    // The box already showed 32, so an unchanged total proves the refusal came before any write.
    EXPECT_EQ(guardadas(), "480");

    common::loginState().UsuarioActual = "SECRE";
    Form_Vacantes otra;
    otra.txt_lista[0]->setText("32");
    dialogs.expectMessageExact("Vacantes Editadas Satisfactoriamente");
    otra.btnGuardar->click();
    dialogs.verify();
    // One level went from 30 to 32, and the other fifteen kept their 30.
    EXPECT_EQ(guardadas(), "482");
    // One history row in all: the permitted save adds a single one for sixteen levels, and the
    // refused one added none.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM hist_vitacora_alumno").toInt(), 1);
}

}  // namespace
}  // namespace kalmeo::catalogs
