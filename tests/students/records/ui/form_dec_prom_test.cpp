/*
 * Drives the window that edits promotion criteria and reads the saved tables back. MSFlexGrid1
 * holds one row for each criterion and MSFlexGrid2 the exceptions of the selected one; a single
 * picker serves both, so the cell clicked last decides where an accepted value lands. Choosing
 * levels, codes and exceptions switches the save button on or off for the selected criterion,
 * while the save itself looks at all of them. Expected dialogs are scripted just before the action
 * that raises them.
 */
#include "students/records/ui/form_dec_prom.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/ui/grid.h"
#include "students/records/actas_fixture.h"
#include "testkit/scripted_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

namespace kalmeo::students {
namespace {

using platform::Answer;

// SetUp leaves the window unopened, so that a test can empty or fill the tables first; abre then
// builds the window from what is stored.
class FormDecPromTest : public test::ActasTest {
protected:
    void SetUp() override
    {
        ActasTest::SetUp();
        common::loginState() = common::LoginState{};
        common::ConexionBD = db.openAnother();
    }
    void TearDown() override
    {
        // The script is checked before anything is torn down, and the window goes before the
        // connection it works on.
        dialogs.verify();
        ventana.reset();
        common::ConexionBD.reset();
    }
    void abre()
    {
        ventana = std::make_unique<FormDecProm>();
        ventana->show();
    }
    // Picks a value for the current cell of the grid the picker serves.
    void acepta(const QString& valor)
    {
        ASSERT_TRUE(ventana->PicValoresCrit->isVisible());
        // findText compares the whole text, so valor needs every blank of the entry, such as the
        // leading one in " 3-EB  MATEMATICA". A missing entry gives -1 and stops here, before the
        // selection could be cleared by it.
        const int i = ventana->CmdValoresCrit->findText(valor);
        ASSERT_GE(i, 0) << valor.toStdString();
        ventana->CmdValoresCrit->setCurrentIndex(i);
        ventana->BtnAceValoresCrit->click();
    }
    // Fills the selected criterion's five cells through the picker, which moves on by itself.
    void llenaCeldas(const QStringList& valores)
    {
        // Column 0 holds the criterion's number, so the values start at 1. The row is left alone:
        // the current one is filled.
        ventana->MSFlexGrid1->setCol(1);
        ventana->MSFlexGrid1_Click();
        // Each accepted value moves the picker one column on, so five values land in columns 1 to
        // 5. After the fifth the column stays at 5.
        for (const QString& v : valores)
            acepta(v);
    }
    void eligeNivel(int i)
    {
        // This flips the level, so a second call on the same level tries to deselect it. The flip
        // comes first because the handler looks at the new state.
        ventana->lst_niveles->item(i)->setSelected(!ventana->lst_niveles->item(i)->isSelected());
        ventana->lst_niveles_Click(i);
    }
    void eligeCodigo(int i)
    {
        ventana->lst_DecProm->item(i)->setSelected(true);
        ventana->lst_DecProm_Click();
    }
    QString celda(int r, int c) { return ventana->MSFlexGrid1->textMatrix(r, c); }

    test::ScriptedDialogs dialogs;
    std::unique_ptr<FormDecProm> ventana;
};

TEST_F(FormDecPromTest, ANewCampusDefinesACriterionSavesItAndSavesItAgainAfterReopening)
{
    // With both tables empty the window has to offer criterion 001 by itself, with no code
    // selected.
    cn().execute("DELETE FROM criterios");
    cn().execute("DELETE FROM decretos_crit");
    abre();
    EXPECT_EQ(celda(1, 0), "001");
    EXPECT_EQ(ventana->cmb_cod_ens->currentText(), "Enseñanza Media H-C");
    EXPECT_EQ(ventana->lst_niveles->count(), 1);
    EXPECT_EQ(ventana->lst_DecProm->count(), 3);
    EXPECT_TRUE(ventana->lst_DecProm->selectedItems().isEmpty());
    EXPECT_FALSE(ventana->BtnGraCri->isEnabled());

    // Basic education, grade 3, with one subject as exception.
    llenaCeldas({"01", "4,0", "5,0", "NO", "85 %"});
    EXPECT_EQ(ventana->MSFlexGrid1->col(), 5);
    EXPECT_EQ(ventana->FrmCriterio->title(), "Criterio - 001");
    ventana->cmb_cod_ens->setCurrentIndex(0);
    ventana->cmb_cod_ens_Click();
    eligeNivel(0);
    // The click handler works on the current cell, so row and column are set before it is called.
    // Column 0 makes the picker offer subjects, column 1 the grade.
    ventana->MSFlexGrid2->setRow(1);
    ventana->MSFlexGrid2->setCol(0);
    ventana->MSFlexGrid2_Click();
    EXPECT_EQ(ventana->FrmValoresCrit->title(), "Subsectores");
    acepta(" 3-EB  MATEMATICA");
    EXPECT_EQ(ventana->MSFlexGrid2->col(), 1);
    acepta("4,0");
    EXPECT_FALSE(ventana->BtnGraCri->isEnabled()) << "no code chosen yet";
    eligeCodigo(1);
    EXPECT_TRUE(ventana->BtnGraCri->isEnabled());

    // The same subject twice is refused.
    ventana->Command1->click();
    ventana->MSFlexGrid2->setCol(0);
    ventana->MSFlexGrid2_Click();
    // The two blanks after "subsector" are the message's own and the one that begins the subject's
    // text.
    dialogs.expectMessageExact("Ya existe un subsector  3-EB  MATEMATICA");
    acepta(" 3-EB  MATEMATICA");
    // A level with exceptions cannot be left.
    dialogs.expectMessage("No es posible desseleccionar este nivel");
    eligeNivel(0);
    EXPECT_TRUE(ventana->lst_niveles->item(0)->isSelected());
    // The blank second line goes again.
    dialogs.expectMessage("Se dispone a eliminar la Excepción .", Answer::Yes);
    ventana->Command2->click();

    dialogs.expectMessage("¿Desea guardar los cambios?", Answer::Yes);
    ventana->BtnGraCri->click();
    // The five picked cells come back in order: 01, 4,0, 5,0, NO and 85 %. The closing 1 belongs
    // to a criterion with exceptions; the next test stores 0 for one without.
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', COD_CRIT, NUM_NOTAS_DEF, NOTA_RAMO_DEF, PROM_FIN, PROM_AUTO, ASIS_CRIT, "
                    "NIVELES_CRIT, EXC_CRIT) FROM criterios"),
              "001|01|4,0|5,0|NO|85 %|11031|1");
    // NOM_EXC holds both cells of the line run together, subject first and grade "4,0" directly
    // after it.
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(COD_EXC, NOM_EXC)) FROM excepciones_crit"), "01 3-EB  MATEMATICA4,0");
    const QString codigos = valor("SELECT GROUP_CONCAT(COD_DEC ORDER BY COD_DEC) FROM decretos_crit");
    // All three codes are stored, each carrying its mark in COD_DEC itself: SI for the one chosen,
    // NO for the two others.
    EXPECT_EQ(codigos.count("SI"), 1);
    EXPECT_EQ(codigos.count("NO"), 2);

    // Reopened: "85%" shown, saved back so; a second save of the same window is no conflict.
    ventana.reset();
    abre();
    EXPECT_EQ(celda(1, 5), "85%");
    EXPECT_EQ(ventana->MSFlexGrid2->textMatrix(1, 0), " 3-EB  MATEMATICA");
    EXPECT_TRUE(ventana->BtnGraCri->isEnabled());
    for (int i = 0; i < 2; ++i) {
        dialogs.expectMessage("¿Desea guardar los cambios?", Answer::Yes);
        ventana->BtnGraCri->click();
    }
    EXPECT_EQ(valor("SELECT ASIS_CRIT FROM criterios"), "85%");
    // Three saves in all leave one row, so a save replaces the exceptions instead of adding to
    // them.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM excepciones_crit"), "1");
}

TEST_F(FormDecPromTest, ABlankExceptionLineInAnotherCriterionIsRefusedByName)
{
    // Both stored criteria get their "none" line, which makes them complete; the refusal below can
    // then only concern the third.
    cn().execute("INSERT INTO excepciones_crit (COD_CRIT, COD_EXC, NOM_EXC) VALUES ('001', '01', ' --- NINGUNO --- --'), "
                 "('002', '01', ' --- NINGUNO --- --')");
    abre();
    ASSERT_EQ(ventana->MSFlexGrid1->rows(), 3);
    EXPECT_TRUE(ventana->chkNingunaExc->isChecked());
    EXPECT_TRUE(ventana->BtnGraCri->isEnabled());

    // A third criterion, complete but for its exceptions.
    ventana->BtnAddGrid1->click();
    EXPECT_EQ(celda(3, 0), "003");
    llenaCeldas({"02", "4,0", "4,0", "NO", "80 %"});
    ventana->cmb_cod_ens->setCurrentIndex(0);
    ventana->cmb_cod_ens_Click();
    eligeNivel(0);
    ventana->CargaDecProm->click();
    eligeCodigo(0);
    // A level and a code are chosen, so the blank exception line alone keeps the button off.
    EXPECT_FALSE(ventana->BtnGraCri->isEnabled());

    // From the first criterion "Grabar" is on; the save names the third and writes nothing.
    ventana->MSFlexGrid1->setRow(1);
    ventana->MSFlexGrid1_Click();
    // The button follows the selected criterion only. It is on here although 003 is incomplete, so
    // the save has to check every criterion again.
    EXPECT_TRUE(ventana->BtnGraCri->isEnabled());
    // The question comes before the check, so the refusal is the second dialog even after a Yes.
    dialogs.expectMessage("¿Desea guardar los cambios?", Answer::Yes);
    dialogs.expectMessageExact("El criterio 003 tiene una excepción en blanco.");
    ventana->BtnGraCri->click();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM criterios"), "2");

    // "Ninguno" answered No stays unticked; answered Yes gives the "none" line, and the save goes.
    ventana->MSFlexGrid1->setRow(3);
    ventana->MSFlexGrid1_Click();
    // The box is ticked before the handler runs, as a click would do it. On No the handler has to
    // take the tick back, or the box would claim "none" over a blank line.
    ventana->chkNingunaExc->setChecked(true);
    dialogs.expectMessage("Esta acción quitará", Answer::No);
    ventana->chkNingunaExc_Click();
    EXPECT_FALSE(ventana->chkNingunaExc->isChecked());
    ventana->chkNingunaExc->setChecked(true);
    dialogs.expectMessage("Esta acción quitará", Answer::Yes);
    ventana->chkNingunaExc_Click();
    // The rows inserted above carry a further " --" after this text, since NOM_EXC stores both
    // cells of the line.
    EXPECT_EQ(ventana->MSFlexGrid2->textMatrix(1, 0), " --- NINGUNO ---");
    dialogs.expectMessage("¿Desea guardar los cambios?", Answer::Yes);
    ventana->BtnGraCri->click();
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', COD_CRIT, NIVELES_CRIT, EXC_CRIT) FROM criterios WHERE COD_CRIT = '003'"),
              "003|11031|0");

    // "--" removes the last criterion, whichever is selected.
    ventana->MSFlexGrid1->setRow(1);
    ventana->MSFlexGrid1_Click();
    dialogs.expectMessage("¿Desea Borrar?", Answer::Yes);
    ventana->BtnSubGrid1->click();
    // Four rows become three, heading included, and 002 is now the last: row 3 went although row 1
    // was selected.
    EXPECT_EQ(ventana->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(celda(2, 0), "002");
}

TEST_F(FormDecPromTest, TheAllBoxesSelectEveryLevelAndCodeAndRemovingTheOnlyCriterionBlanksIt)
{
    cn().execute("DELETE FROM criterios");
    cn().execute("DELETE FROM decretos_crit");
    abre();
    llenaCeldas({"01", "4,0", "5,0", "NO", "85 %"});
    ventana->cmb_cod_ens->setCurrentIndex(0);
    ventana->cmb_cod_ens_Click();
    // An empty list would let the comparison of selected and total levels pass as 0 against 0.
    ASSERT_GT(ventana->lst_niveles->count(), 0);
    ventana->chk_todos_niveles->setChecked(true);
    ventana->chk_todos_niveles_Click();
    EXPECT_EQ(ventana->lst_niveles->selectedItems().size(), ventana->lst_niveles->count());
    ventana->chkNingunaExc->setChecked(true);
    dialogs.expectMessage("Esta acción quitará", Answer::Yes);
    ventana->chkNingunaExc_Click();

    ventana->chk_Todos_cod->setChecked(true);
    ventana->chk_Todos_cod_Click();
    EXPECT_EQ(ventana->lst_DecProm->selectedItems().size(), ventana->lst_DecProm->count());
    EXPECT_TRUE(ventana->BtnGraCri->isEnabled());
    ventana->chk_Todos_cod->setChecked(false);
    ventana->chk_Todos_cod_Click();
    EXPECT_TRUE(ventana->lst_DecProm->selectedItems().isEmpty());
    // Levels, cells and the "none" line are still in place, so a missing code is enough to switch
    // the save off.
    EXPECT_FALSE(ventana->BtnGraCri->isEnabled()) << "no code chosen";

    ventana->chk_todos_niveles->setChecked(false);
    ventana->chk_todos_niveles_Click();
    EXPECT_TRUE(ventana->lst_niveles->selectedItems().isEmpty());
    EXPECT_EQ(ventana->lst_niveles->currentRow(), 0);

    // "--" with the only criterion blanks it back to 001.
    eligeNivel(0);
    eligeCodigo(0);
    dialogs.expectMessage("¿Desea Borrar?", Answer::Yes);
    ventana->BtnSubGrid1->click();
    // The heading and one criterion remain: the grid keeps a row to work on, with its number and
    // five empty cells.
    EXPECT_EQ(ventana->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(celda(1, 0), "001");
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(celda(1, c), "") << c;
    EXPECT_FALSE(ventana->BtnGraCri->isEnabled());
}

}  // namespace
}  // namespace kalmeo::students
