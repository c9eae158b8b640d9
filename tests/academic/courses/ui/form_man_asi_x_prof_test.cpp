// The assignment window offscreen: a teacher found and picked, a course chosen, a subject assigned,
// refused when another teacher holds it, and taken back.

#include "academic/courses/ui/form_man_asi_x_prof.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kalmeo::academic {
namespace {

// Drives the assignment window through its widgets, found by object name, and checks the lists it
// shows and the rows it leaves in the database. The fixture seeds the tables, then sets the
// process-wide login state and connection, and builds the window last. The helpers pick entries as
// a user would and read lists back in order. The first test runs one long sequence in which each
// step starts from the rows and choices left by the step before; the second looks at the name
// field alone.
class FormManAsiXProfTest : public ::testing::Test {
protected:
    FormManAsiXProfTest()
    {
        platform::Connection& s = db.connection();
        // 999 has no grades and no course, so choosing it must leave the grade list empty.
        s.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, num_gra_max, cod_des) VALUES "
                  "('110', 'Educación General Básica', 1, 8, 'EB'), ('999', 'Sin Grados', 2, 0, '')");
        s.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2026, '110', 3, 'A'), (2026, '110', 3, 'B'), "
                  "(2025, '110', 3, 'A')");
        s.execute("INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, ape2_prof) VALUES "
                  "('11111111-1', 'ANA', 'ROJAS', 'PAZ'), ('22222222-2', 'LUIS', 'SOTO', 'DIAZ')");
        // Two subjects share the name TALLER and differ in their codes, so a mix-up by name would
        // show.
        s.execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) VALUES "
                  "('110', 3, '01', 1, 'LENGUAJE', 1), ('110', 3, '07', 7, 'TALLER', 2), ('110', 3, '08', 8, 'TALLER', 3)");
        // LUIS holds LENGUAJE in 3º B alone; in 3º A it is still free.
        s.execute("INSERT INTO asi_x_cur_prof (cod_sec, cod_asi, rut_prof, cod_ens, num_gra, let_cur, agno) VALUES "
                  "('01', 1, '22222222-2', '110', 3, 'B', 2026)");
        // Copied before the first change, because the destructor puts this state back for the
        // tests that follow.
        anterior_ = common::loginState();
        common::loginState().UsuarioActual = QStringLiteral("UTP");
        common::ConexionBD = db.shared();
        ventana = std::make_unique<Form_man_asi_x_prof>();
    }
    ~FormManAsiXProfTest() override
    {
        // This body runs before the members go, so the window is destroyed with the global
        // connection already empty, and before db, which is declared ahead of it.
        common::ConexionBD.reset();
        common::loginState() = anterior_;
    }
    template <typename T>
    T* w(const char* nombre)
    {
        return ventana->findChild<T*>(QString::fromLatin1(nombre));
    }
    void elige(const char* combo, const QString& texto)
    {
        auto* c = w<QComboBox>(combo);
        const int i = c->findText(texto);
        // ASSERT needs a void function and leaves just this helper: the failure is recorded and
        // the test goes on.
        ASSERT_GE(i, 0) << combo << " " << texto.toStdString();
        c->setCurrentIndex(i);
        // Qt emits activated for a user's choice, not for setCurrentIndex, so it is sent by hand.
        emit c->activated(i);
    }
    void eligeItem(const char* lista, const QString& texto)
    {
        auto* l = w<QListWidget>(lista);
        const auto items = l->findItems(texto, Qt::MatchExactly);
        // The full text, code included, must match a single item.
        ASSERT_EQ(items.size(), 1) << texto.toStdString();
        l->setCurrentItem(items.front());
    }
    QStringList textos(const char* lista)
    {
        QStringList r;
        auto* l = w<QListWidget>(lista);
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }

    test::TestDatabase db;
    common::LoginState anterior_;
    std::unique_ptr<Form_man_asi_x_prof> ventana;
};

TEST_F(FormManAsiXProfTest, AsignaRechazaConElNombreDelTitularYQuitaLaAsignatura)
{
    test::ScriptedDialogs d;
    // The leading % lets the rest match inside the surname: "%OJ" finds ROJAS and not SOTO.
    QTest::keyClicks(w<QLineEdit>("txt_nom_asi_prof"), "%OJ");
    ASSERT_EQ(textos("lst_nom_asi_prof"), QStringList{"ROJAS PAZ ANA"});
    w<QListWidget>("lst_nom_asi_prof")->setCurrentRow(0);
    QTest::keyClick(w<QListWidget>("lst_nom_asi_prof"), Qt::Key_Return);
    // The RUT 11111111-1 is split into its body and its check digit.
    EXPECT_EQ(w<QLineEdit>("txt_rut_asi_prof")->text(), "11111111");
    EXPECT_EQ(w<QLineEdit>("txt_dig_asi_prof")->text(), "1");
    EXPECT_TRUE(w<QComboBox>("cmb_mod_asi_prof")->isEnabled());

    elige("Cmb_Agno", "2026");
    elige("cmb_mod_asi_prof", "Sin Grados");
    EXPECT_EQ(w<QComboBox>("cmb_numgra_asi_prof")->count(), 0);
    elige("cmb_mod_asi_prof", "Educación General Básica");
    elige("cmb_numgra_asi_prof", "3");
    EXPECT_EQ(textos("lst_asi_existentes"), (QStringList{"(1) LENGUAJE", "(7) TALLER", "(8) TALLER"}));
    elige("cmb_let_cur_asi_prof", "A");

    // The second workshop of the same name goes with its own codes.
    eligeItem("lst_asi_existentes", "(8) TALLER");
    w<QPushButton>("Btn_asigna_asi")->click();
    EXPECT_EQ(textos("lst_asi_asignadas"), QStringList{"(8) TALLER"});
    EXPECT_EQ(textos("lst_asi_existentes"), (QStringList{"(1) LENGUAJE", "(7) TALLER"}));
    // cod_sec '08' followed by cod_asi 8 reads "088"; the other workshop would give "077".
    EXPECT_EQ(db.connection().scalar("SELECT CONCAT(cod_sec, cod_asi) FROM asi_x_cur_prof WHERE rut_prof = '11111111-1'")
                  .toString(),
              "088");

    // 3º B's language belongs to another teacher.
    elige("cmb_let_cur_asi_prof", "B");
    // A subject held by another teacher still stands in the list; the refusal comes with the
    // button.
    eligeItem("lst_asi_existentes", "(1) LENGUAJE");
    d.expectMessageExact("La asignatura ya es impartida por LUIS SOTO DIAZ\r\nen este curso");
    w<QPushButton>("Btn_asigna_asi")->click();
    d.verify();

    // Nothing chosen (the empty list keeps its button off): told so.
    EXPECT_FALSE(w<QPushButton>("btn_quita_asi")->isEnabled());
    d.expectMessageExact("Debe seleccionar asignatura");
    // Called directly because click() does nothing on a disabled button.
    ventana->btn_quita_asi_Click();
    d.verify();

    elige("cmb_let_cur_asi_prof", "A");
    eligeItem("lst_asi_asignadas", "(8) TALLER");
    w<QPushButton>("btn_quita_asi")->click();
    EXPECT_TRUE(textos("lst_asi_asignadas").isEmpty());
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM sitprof_x_asi").toInt(), 0);
    // Two history rows for one assignment and one withdrawal; the refused attempts add none.
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM hist_vitacora_profesores").toInt(), 2);
}

TEST_F(FormManAsiXProfTest, ElNombreSoloTomaLetrasDigitosYUnPorcentajeInicialYEscLoVacia)
{
    auto* nombre = w<QLineEdit>("txt_nom_asi_prof");
    // Of "%RO%J_Ñ-" the first % and the letters R, O, J stay; the second %, the underscore, the Ñ
    // and the hyphen are dropped.
    QTest::keyClicks(nombre, "%RO%J_Ñ-");
    EXPECT_EQ(nombre->text(), "%ROJ");
    QTest::keyClick(nombre, Qt::Key_Escape);
    EXPECT_EQ(nombre->text(), "");
    EXPECT_FALSE(w<QListWidget>("lst_nom_asi_prof")->isVisible());
}

}  // namespace
}  // namespace kalmeo::academic
