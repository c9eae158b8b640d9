/*
 * Takes the educational unit window through its whole cycle: look-up by school and teaching type,
 * the three pages, the checks on acceptance, and saving or deleting in UNID_EDUC. A unit is known
 * by its RDB and teaching code together, and choosing the teaching type looks that pair up. A pair
 * without a unit stays open for a new one, while a stored unit fills the pages and locks the pair.
 * After a save the window starts empty, so a test must choose the pair again to go on with the
 * same unit. The last tests cover odd stored data and statements that fail.
 */
#include "catalogs/ui/form_unieduc.h"
#include "institucion_fixture.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>

using namespace kalmeo;
using catalogs::Form_Unieduc;
using platform::Answer;
using test::ScriptedDialogs;

namespace {

// The ten counts of indigenous pupils, of which none may be left empty when the unit is accepted.
// Tests loop over them to type "0" everywhere and then change the few that matter.
const char* const kCuentasVentana[] = {"txt_hom_indigena_dif",  "txt_hom_indigena_int",  "txt_muj_indigena_dif",
                                "txt_muj_indigena_int",  "txt_hom_indigena_prac", "txt_hom_indigena_egre",
                                "txt_hom_indigena_tit",  "txt_muj_indigena_prac", "txt_muj_indigena_egre",
                                "txt_muj_indigena_tit"};

}  // namespace

class FormUnieducTest : public test::InstitucionTest {
protected:
    void SetUp() override
    {
        InstitucionTest::SetUp();
        auto& c = db.connection();
        c.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('24917-3', 'COLEGIO ARDESSA BRISAL'), "
                  "('14233-6', 'COLEGIO ARDESSA CELDRA')");
        // ord_ens runs against the order of insertion, so PRE-KINDER, inserted last with 1, must
        // come first in the list.
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'ENSEÑANZA BÁSICA', 3), "
                  "('010', 'KINDER', 2), ('996', 'PRE-KINDER', 1)");
    }

    QTabWidget* tab() { return w<QTabWidget>("SSTab1"); }
    void escribe(const char* caja, const QString& texto)
    {
        // Unlike a plain setText, typing passes through the box's limits on characters and length.
        // The box is cleared first, so an empty text leaves it empty.
        auto* c = w<QLineEdit>(caja);
        c->clear();
        QTest::keyClicks(c, texto);
    }
    // Fills what the first page demands. The closing resolution is left out because a unit is
    // accepted without it.
    void llenaPrincipal()
    {
        elige("cmb_func_unieduc", "Cerrado");
        elige("cmb_cenpad_unieduc", "SI");
        elige("cmb_perjur_unieduc", "NO");
        escribe("txt_resautor_unieduc", "1832");
        w<QDateEdit>("dtp_fec_resautor")->setDate(QDate(1998, 3, 16));
        escribe("txt_gruposdif_unieduc", "2");
    }
    void pulsa(const char* boton) { w<QPushButton>(boton)->click(); }
};

TEST_F(FormUnieducTest, OpensOnThePrincipalPageWithTheSchoolsAndTeachingTypes)
{
    abre<Form_Unieduc>();
    EXPECT_EQ(window->windowTitle(), "Datos de las Unidades Educativas");
    // Only the first page shows at the start; the others appear one by one as the "next" buttons
    // are pressed.
    EXPECT_FALSE(tab()->isTabVisible(1));
    EXPECT_FALSE(tab()->isTabVisible(2));
    EXPECT_FALSE(w("btn_eli_unieduc")->isEnabled());
    auto* mod = w<QComboBox>("cmb_mod_unieduc");
    ASSERT_EQ(mod->count(), 3);
    EXPECT_EQ(mod->itemText(0), "PRE-KINDER") << "by ord_ens";
    EXPECT_EQ(mod->currentIndex(), -1);
    EXPECT_EQ(w<QDateEdit>("dtp_fec_rescierre")->maximumDate(), QDate::currentDate());

    // The n-th name belongs to the n-th RDB.
    elige("cmb_rbd_unieduc", "14233-6");
    EXPECT_EQ(w<QComboBox>("cmb_nom_est")->currentText(), "COLEGIO ARDESSA CELDRA");

    // Lists take no typing; number boxes take digits and blanks only.
    QTest::keyClicks(w("cmb_func_unieduc"), "C");
    EXPECT_EQ(w<QComboBox>("cmb_func_unieduc")->currentIndex(), -1);
    // The "a" is dropped, "1" and the blank fill the two places, and the digits after them no
    // longer fit.
    escribe("txt_gruposdif_unieduc", "a1 2x9");
    EXPECT_EQ(w<QLineEdit>("txt_gruposdif_unieduc")->text(), "1 ") << "at most two characters";
}

TEST_F(FormUnieducTest, NewUnitIsCheckedThenInsertedAndTheWindowStartsAfresh)
{
    abre<Form_Unieduc>();
    elige("cmb_rbd_unieduc", "24917-3");
    elige("cmb_mod_unieduc", "ENSEÑANZA BÁSICA");
    // With no stored unit for the pair, the dates and times take fixed starting values.
    EXPECT_EQ(w<QDateEdit>("dtp_fec_resautor")->date(), QDate(2000, 1, 1));
    EXPECT_EQ(w<QTimeEdit>("dtp_hor_manini")->time(), QTime(0, 0));
    EXPECT_TRUE(w("cmb_rbd_unieduc")->isEnabled()) << "no stored unit: the pair stays open";
    llenaPrincipal();
    pulsa("Btn_sgte_0");
    EXPECT_TRUE(tab()->isTabVisible(1));
    EXPECT_FALSE(tab()->isTabVisible(2));
    w<QTimeEdit>("dtp_hor_manini")->setTime(QTime(8, 0));
    // One minute before the start at 08:00, so the morning shift ends too early.
    w<QTimeEdit>("dtp_hor_manter")->setTime(QTime(7, 59));
    pulsa("btn_sgte_1");
    EXPECT_EQ(tab()->currentIndex(), 2);
    // Moving between pages checks nothing here: the bad shift got past btn_sgte_1 and is caught
    // only on acceptance.
    for (const char* c : kCuentasVentana)
        escribe(c, "0");
    escribe("txt_hom_indigena_int", " 3");
    // This leaves the last of the ten counts empty as a second mistake, to be met once the shift
    // is right.
    escribe("txt_muj_indigena_tit", "");

    // The shifts are checked before the counts.
    {
        ScriptedDialogs d;
        d.expectMessageExact("Hora de término jornada Mañana no puede ser menor o igual a\n"
                             "hora de inicio de dicha jornada");
        pulsa("btn_ace_opc");
    }
    // A refusal opens the page with the faulty box and puts the focus on it, so the user need not
    // look for it.
    EXPECT_EQ(tab()->currentIndex(), 1);
    EXPECT_EQ(window->focusWidget(), w("dtp_hor_manter"));
    // Only the morning shift is set. The other shifts stay at their starting times and do not hold
    // up the save.
    w<QTimeEdit>("dtp_hor_manter")->setTime(QTime(13, 0));
    {
        ScriptedDialogs d;
        d.expectMessageExact("Ingrese cantidad de alumnas mujeres Origen Indígena, tituladas");
        pulsa("btn_ace_opc");
    }
    EXPECT_EQ(tab()->currentIndex(), 2);
    EXPECT_EQ(window->focusWidget(), w("txt_muj_indigena_tit"));
    escribe("txt_muj_indigena_tit", "1");

    {
        // No leaves the table empty and the pages filled, so the same button can ask again at
        // once.
        ScriptedDialogs d;
        d.expectMessageExact("El registro no existe. ¿Desea crearlo?", Answer::No);
        pulsa("btn_ace_opc");
    }
    EXPECT_EQ(uno("SELECT COUNT(*) FROM UNID_EDUC"), "0");
    {
        ScriptedDialogs d;
        d.expectMessageExact("El registro no existe. ¿Desea crearlo?", Answer::Yes);
        pulsa("btn_ace_opc");
        EXPECT_EQ(d.messages().size(), 1u) << "no word of success for a new unit";
    }
    auto rs = db.connection().query("SELECT * FROM UNID_EDUC");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs["RDB"].toString(), "24917-3");
    // The list shows descriptions, but the row keeps the code: ENSEÑANZA BÁSICA is 110.
    EXPECT_EQ(rs["COD_ENS"].toString(), "110");
    // The state is stored as a code too, "Cerrado" being 3.
    EXPECT_EQ(rs["ESTADO_FUNC"].toString(), "3");
    EXPECT_EQ(rs["IND_CEN_PAD"].toString(), "SI");
    EXPECT_EQ(rs["IND_PER_JUR"].toString(), "NO");
    EXPECT_EQ(rs["NUM_RES_AUT"].toString(), "1832");
    EXPECT_EQ(rs["FEC_RES_AUT"].toString(), "1998-03-16");
    EXPECT_EQ(rs["NUM_RES_CIERRE"].toString(), "") << "the closing resolution may be empty";
    EXPECT_EQ(rs["NUM_GRU_DIF"].toString(), "2");
    // Times set as hours and minutes come back with seconds.
    EXPECT_EQ(rs["HOR_INI_JOR_MAN"].toString(), "08:00:00");
    EXPECT_EQ(rs["HOR_FIN_JOR_MAN"].toString(), "13:00:00");
    EXPECT_EQ(rs["NUM_ALU_HOM_IND_INT"].toString(), "3") << "blanks trimmed";
    EXPECT_EQ(rs["NUM_ALU_MUJ_IND_TIT"].toString(), "1");

    // Afresh: nothing chosen, one page, no deletion.
    EXPECT_EQ(w<QComboBox>("cmb_rbd_unieduc")->currentIndex(), -1);
    EXPECT_EQ(w<QComboBox>("cmb_mod_unieduc")->currentIndex(), -1);
    EXPECT_EQ(w<QComboBox>("cmb_func_unieduc")->currentIndex(), -1);
    EXPECT_EQ(w<QLineEdit>("txt_hom_indigena_int")->text(), "");
    EXPECT_FALSE(tab()->isTabVisible(1));
    EXPECT_EQ(tab()->currentIndex(), 0);
    EXPECT_FALSE(w("btn_eli_unieduc")->isEnabled());
}

TEST_F(FormUnieducTest, StoredUnitLoadsLockedIsUpdatedAndDeleted)
{
    // The afternoon start and five of the ten counts are left out of this row, so loading has to
    // cope with missing values.
    db.connection().execute(
        "INSERT INTO UNID_EDUC (RDB, COD_ENS, ESTADO_FUNC, IND_CEN_PAD, IND_PER_JUR, NUM_RES_AUT, FEC_RES_AUT, "
        "NUM_RES_CIERRE, FEC_RES_CIERRE, NUM_GRU_DIF, HOR_INI_JOR_MAN, HOR_FIN_JOR_MAN, NUM_ALU_HOM_IND_DIF, "
        "NUM_ALU_HOM_IND_INT, NUM_ALU_MUJ_IND_DIF, NUM_ALU_MUJ_IND_INT, NUM_ALU_HOM_IND_PRAC) VALUES "
        "('24917-3', '010', '4', 'NO', 'SI', '77', '2004-05-06', '12', '2010-01-02', '1', '08:30', '12:45', "
        "'1', '2', '3', '4', '5')");
    abre<Form_Unieduc>();
    elige("cmb_rbd_unieduc", "24917-3");
    // The teaching type completes the pair, and the stored unit is loaded at this point.
    elige("cmb_mod_unieduc", "KINDER");
    EXPECT_TRUE(tab()->isTabVisible(1));
    EXPECT_TRUE(tab()->isTabVisible(2));
    EXPECT_EQ(tab()->currentIndex(), 0);
    // The pair is the unit's key. While it is locked, a save goes to the unit that was loaded.
    EXPECT_FALSE(w("cmb_rbd_unieduc")->isEnabled());
    EXPECT_FALSE(w("cmb_mod_unieduc")->isEnabled());
    EXPECT_TRUE(w("btn_eli_unieduc")->isEnabled());
    EXPECT_EQ(w<QComboBox>("cmb_func_unieduc")->currentText(), "Autorizado sin Matrícula");
    EXPECT_EQ(w<QComboBox>("cmb_cenpad_unieduc")->currentText(), "NO");
    EXPECT_EQ(w<QLineEdit>("txt_resautor_unieduc")->text(), "77");
    EXPECT_EQ(w<QLineEdit>("txt_rescierre_unieduc")->text(), "12");
    EXPECT_EQ(w<QDateEdit>("dtp_fec_rescierre")->date(), QDate(2010, 1, 2));
    EXPECT_EQ(w<QTimeEdit>("dtp_hor_manter")->time(), QTime(12, 45));
    EXPECT_EQ(w<QTimeEdit>("dtp_hor_tarini")->time(), QTime(0, 0)) << "a missing time shows 00:00";
    EXPECT_EQ(w<QLineEdit>("txt_muj_indigena_int")->text(), "4");
    EXPECT_EQ(w<QLineEdit>("txt_hom_indigena_prac")->text(), "5") << "the further counts are kept too";
    EXPECT_EQ(w<QLineEdit>("txt_hom_indigena_egre")->text(), "") << "a missing count shows empty";

    pulsa("Btn_sgte_0");
    pulsa("btn_sgte_1");
    // The five counts missing from the row were loaded as empty boxes, and acceptance refuses an
    // empty count, so each gets a zero before the save.
    for (const char* c : {"txt_hom_indigena_egre", "txt_hom_indigena_tit", "txt_muj_indigena_prac",
                          "txt_muj_indigena_egre", "txt_muj_indigena_tit"})
        escribe(c, "0");
    escribe("txt_muj_indigena_int", "9");
    {
        ScriptedDialogs d;
        // A stored unit is updated without a question and success is told, the reverse of what a
        // new unit does.
        d.expectMessageExact("Unidad Educativa modificada con éxito");
        pulsa("btn_ace_opc");
    }
    EXPECT_EQ(uno("SELECT NUM_ALU_MUJ_IND_INT FROM UNID_EDUC WHERE RDB = '24917-3' AND COD_ENS = '010'"), "9");
    // The state went from code 4 to its text and back to 4 unchanged.
    EXPECT_EQ(uno("SELECT ESTADO_FUNC FROM UNID_EDUC"), "4");
    EXPECT_EQ(uno("SELECT HOR_FIN_JOR_MAN FROM UNID_EDUC"), "12:45:00");
    // Still one row: the save changed the unit and did not add a second.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM UNID_EDUC"), "1");
    EXPECT_FALSE(w("btn_eli_unieduc")->isEnabled()) << "started afresh";

    // Deleting needs a loaded unit, so the pair is chosen again after the fresh start.
    elige("cmb_rbd_unieduc", "24917-3");
    elige("cmb_mod_unieduc", "KINDER");
    {
        ScriptedDialogs d;
        d.expectMessageExact("El registro y TODOS los datos asociados en otras tablas serán eliminados. "
                             "¿Desea continuar?",
                             Answer::No);
        pulsa("btn_eli_unieduc");
    }
    EXPECT_EQ(uno("SELECT COUNT(*) FROM UNID_EDUC"), "1");
    {
        // Both messages are scripted in the order they come: the question, then the notice that
        // follows a Yes.
        ScriptedDialogs d;
        d.expectMessageExact("El registro y TODOS los datos asociados en otras tablas serán eliminados. "
                             "¿Desea continuar?",
                             Answer::Yes);
        d.expectMessageExact("Unidad Educativa eliminada");
        pulsa("btn_eli_unieduc");
    }
    EXPECT_EQ(uno("SELECT COUNT(*) FROM UNID_EDUC"), "0");
    EXPECT_EQ(w<QComboBox>("cmb_mod_unieduc")->currentIndex(), -1);
}

TEST_F(FormUnieducTest, UnitWithAnUnknownStateAndNoClosingDateAsksForTheState)
{
    // State 2 matches no entry of the list, and the closing date is missing. The row still loads,
    // with no state chosen and a fixed date shown.
    db.connection().execute("INSERT INTO UNID_EDUC (RDB, COD_ENS, ESTADO_FUNC, IND_CEN_PAD, IND_PER_JUR, NUM_RES_AUT, "
                            "NUM_GRU_DIF) VALUES ('24917-3', '110', '2', 'SI', 'SI', '5', '0')");
    abre<Form_Unieduc>();
    elige("cmb_rbd_unieduc", "24917-3");
    elige("cmb_mod_unieduc", "ENSEÑANZA BÁSICA");
    EXPECT_EQ(w<QComboBox>("cmb_func_unieduc")->currentIndex(), -1);
    EXPECT_EQ(w<QDateEdit>("dtp_fec_rescierre")->date(), QDate(1976, 1, 1));
    // Acceptance is pressed from the last page, to show that it goes back to the first. The counts
    // are empty as well, but the state is asked for before them.
    tab()->setCurrentIndex(2);
    ScriptedDialogs d;
    d.expectMessageExact("Ingrese estado de funcionamiento");
    pulsa("btn_ace_opc");
    EXPECT_EQ(tab()->currentIndex(), 0);
}

TEST_F(FormUnieducTest, AnRdbChangedAfterTheLookUpDoesNotOverwriteAStoredUnit)
{
    db.connection().execute("INSERT INTO UNID_EDUC (RDB, COD_ENS, NUM_RES_AUT) VALUES ('24917-3', '110', '5')");
    abre<Form_Unieduc>();
    elige("cmb_rbd_unieduc", "14233-6");
    elige("cmb_mod_unieduc", "ENSEÑANZA BÁSICA");  // no unit for this pair
    // Only the teaching type starts a look-up. The window therefore still takes the pair for a new
    // one, though 24917-3 with 110 is already stored.
    elige("cmb_rbd_unieduc", "24917-3");            // loads nothing
    // All that acceptance checks is filled in, so the save gets as far as the insert.
    llenaPrincipal();
    for (const char* c : kCuentasVentana)
        escribe(c, "0");
    ScriptedDialogs d;
    // The window asks as for a new unit; the clash with the stored pair shows only after the Yes,
    // as a second message.
    d.expectMessageExact("El registro no existe. ¿Desea crearlo?", Answer::Yes);
    d.expectMessage("ya existe");
    pulsa("btn_ace_opc");
    // The window held 1832 as resolution number, so a 5 here means the stored unit was left alone.
    EXPECT_EQ(uno("SELECT NUM_RES_AUT FROM UNID_EDUC WHERE RDB = '24917-3'"), "5");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM UNID_EDUC"), "1");
}

TEST_F(FormUnieducTest, AStatementThatFailsUnderAButtonIsToldAndTheWindowStays)
{
    abre<Form_Unieduc>();
    // The window opens while the table still exists; dropping it afterwards makes only the
    // button's own read fail.
    ScriptedDialogs dialogs;
    // "Otra Unidad" reads the schools again; here that read fails.
    db.connection().execute("DROP TABLE establecimientos");
    dialogs.expectMessage("establecimientos");
    pulsa("btn_otra_unidad");
    // Checked here, before the assertions that look at the message and the window.
    dialogs.verify();
    EXPECT_EQ(dialogs.messages().back().icon, platform::Icon::Critical);
    EXPECT_TRUE(window->isVisible()) << "the program and the window go on";
}
