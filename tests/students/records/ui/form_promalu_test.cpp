/*
 * Drives the window that reviews a course and proposes for each student a situation, an
 * observation and a criterion. A review fills the grid, the picker changes single cells, and only
 * the save writes them to matriculas, where finalDe reads them back. The fixture shows the window
 * on its own connection, so that a test can change a student through a second one between review
 * and save.
 */
#include "students/records/ui/form_promalu.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/ui/grid.h"
#include "students/records/promocion_fixture.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace kalmeo::students {
namespace {

class FormPromAluTest : public test::PromocionFixture {
protected:
    void SetUp() override
    {
        PromocionFixture::SetUp();
        auto& s = common::loginState();
        s = common::LoginState{};
        s.AnnoActual = "2026";
        common::ConexionBD = db.openAnother();
        ventana = std::make_unique<Form_PromALu>();
        ventana->show();
    }
    void TearDown() override
    {
        dialogs.verify();
        ventana.reset();
        common::ConexionBD.reset();
    }
    // Basic education, grade 3, reviewed.
    void revisa()
    {
        ventana->cmb_cod_ens->setCurrentIndex(0);
        ventana->cmb_cod_ens_Click();
        ASSERT_EQ(ventana->lst_niveles->count(), 1);
        ventana->lst_niveles->item(0)->setSelected(true);
        ventana->lst_niveles_Click();
        ASSERT_TRUE(ventana->BtnVerMod_Prom->isEnabled());
        // The comparison is exact, including the message's spelling and its uneven line ends.
        // Course 3 B is left out of the review, so only the students of 3 A reach the grid.
        dialogs.expectMessageExact("Los siguiente cursos no se promoveran por no estar validados \r\n\n3 B EB\r\n");
        ventana->BtnVerMod_Prom->click();
    }
    QString celda(int r, int c) { return ventana->MSFlexGrid1->textMatrix(r, c); }
    void elige(int r, int c, const QString& valor)
    {
        // The handler reads the current cell, so row and column come first. The value must be the
        // entry's full text, which differs from what the cell shows afterwards.
        ventana->MSFlexGrid1->setRow(r);
        ventana->MSFlexGrid1->setCol(c);
        ventana->MSFlexGrid1_Click();
        ASSERT_TRUE(ventana->PicValoresCrit->isVisible());
        ventana->CmdValoresCrit->setCurrentIndex(ventana->CmdValoresCrit->findText(valor));
        ventana->BtnAceValoresCrit->click();
    }
    QString finalDe(const QString& run)
    {
        // CONCAT_WS skips NULL but keeps empty strings: "P||001" means an empty observation, where
        // a NULL would give "P|001".
        return valor("SELECT CONCAT_WS('|', cod_sit, cod_obs_fin, cod_crit) FROM matriculas "
                     "WHERE ci_alu = ? AND activo_alu = 'SI'",
                     {run});
    }

    test::ScriptedDialogs dialogs;
    std::unique_ptr<Form_PromALu> ventana;
};

TEST_F(FormPromAluTest, ReviewShowsTheProposalsInTheirColoursAndTheStoredValues)
{
    revisa();
    platform::FlexGrid* g = ventana->MSFlexGrid1;
    // The heading and four students.
    ASSERT_EQ(g->rows(), 5);
    EXPECT_EQ(g->textMatrix(0, 0), "Id     ");
    const QStringList ana{"1", "3A-EB", "11111111-1", "ALVAREZ NUÑEZ ANA", "P", "01-PROMOVIDO POR RENDIMIENTO", "0", "001"};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(celda(1, c), ana[c]) << c;
    // Blue marks a promotion and a count of no failing subjects; row 4 shows red for "R" and for a
    // count of 3.
    EXPECT_EQ(g->cellForeColor(1, 4), QColor(0, 0, 255));
    EXPECT_EQ(g->cellForeColor(1, 6), QColor(0, 0, 255));
    // CARLA is undecided: her stored situation shows; EMA repeats with three failing subjects.
    EXPECT_EQ(celda(3, 4), "R");
    EXPECT_EQ(celda(4, 4), "R");
    EXPECT_EQ(g->cellForeColor(4, 4), QColor(255, 0, 0));
    EXPECT_EQ(celda(4, 6), "3");
    EXPECT_EQ(g->cellForeColor(4, 6), QColor(255, 0, 0));
    EXPECT_TRUE(ventana->BtnGraProm->isEnabled());
    EXPECT_TRUE(ventana->BtnCritProm->isEnabled());

    // The student's figures and the failing subjects, for looking only.
    g->setRow(4);
    g->setCol(6);
    // Column 6 opens the same picker as the editable cells, so accepting must leave the count at
    // "3" and merely close it.
    ventana->MSFlexGrid1_Click();
    EXPECT_EQ(ventana->LblAsis_P->text(), "100");
    EXPECT_EQ(ventana->LblPG->text(), "3,00");
    EXPECT_EQ(ventana->LblAlu->text(), "ESPINOZA PAZ EMA");
    EXPECT_EQ(ventana->FrmValoresCrit->title(), "Subsectores deficientes");
    EXPECT_EQ(ventana->CmdValoresCrit->count(), 2);
    ventana->BtnAceValoresCrit->click();
    EXPECT_EQ(celda(4, 6), "3");
    EXPECT_FALSE(ventana->PicValoresCrit->isVisible());
}

TEST_F(FormPromAluTest, PickedValuesAreSavedAndAPickedSituationSurvivesAnotherReview)
{
    revisa();
    // Only the code before the dash reaches the cell. For the observation it is the other way
    // round: the entry has no code and the cell gets "03-" in front.
    elige(3, 4, "P - PROMOVIDO");
    elige(3, 5, "REPROBADO POR RENDIMIENTO");
    EXPECT_EQ(celda(3, 5), "03-REPROBADO POR RENDIMIENTO");
    elige(1, 5, "BORRAR ITEM");
    EXPECT_EQ(celda(1, 5), "");

    // Reviewed again: the undecided CARLA keeps the situation picked; ANA's stored observation is back.
    dialogs.expectMessage("Los siguiente cursos");
    ventana->BtnVerMod_Prom->click();
    EXPECT_EQ(celda(3, 4), "P");
    EXPECT_EQ(celda(1, 5), "01-PROMOVIDO POR RENDIMIENTO");
    // Nothing had been saved, so the second review read the stored observation again and the
    // deletion has to be repeated before the save.
    elige(1, 5, "BORRAR ITEM");

    ventana->BtnGraProm->click();
    EXPECT_EQ(finalDe("11111111-1"), "P||001");
    EXPECT_EQ(finalDe("22222222-2"), "P||001");
    // The picked situation and observation are stored, with an empty criterion.
    EXPECT_EQ(finalDe("33333333-3"), "P|03|");
    EXPECT_EQ(finalDe("55555555-5"), "R||");

    // Saved a second time: what was saved is no change made elsewhere.
    ventana->BtnGraProm->click();
    EXPECT_EQ(finalDe("33333333-3"), "P|03|");
}

TEST_F(FormPromAluTest, AStudentChangedElsewhereRefusesTheSaveAfterTheRollback)
{
    revisa();
    auto otro = db.openAnother();
    // Made after the review, so the window still holds her former observation when it saves.
    otro->execute("UPDATE matriculas SET cod_obs_fin = '04' WHERE ci_alu = '55555555-5'");
    dialogs.expectMessage("ESPINOZA PAZ EMA");
    ventana->BtnGraProm->click();
    // ANA's saved row would end in 001. Its empty criterion shows that nothing of the refused save
    // stayed, not even for students other than EMA.
    EXPECT_EQ(finalDe("11111111-1"), "P|01|");
    // The value written by the other connection survives.
    EXPECT_EQ(finalDe("55555555-5"), "|04|");
    EXPECT_TRUE(ventana->BtnGraProm->isEnabled());
}

}  // namespace
}  // namespace kalmeo::students
