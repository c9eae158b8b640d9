/*
 * Checks the grid in which yes/no indicators are captured for a whole course: loading, saving only
 * what changed, and refusing when somebody else changed the same cell. The window uses the global
 * common::ConexionBD, set by the fixture to a connection separate from the one that seeds and
 * checks. A course must be loaded through the combos before the grid holds anything to save.
 * Indicators are stored as "1" for yes and "2" or "0" for no.
 */
#include "students/records/ui/form_captura.h"

#include "common/conexion.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// Course 3º A of basic education with three active students and one who changed course; 3º B with
// one more.
class FormCapturaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previa_ = common::ConexionBD;
        common::ConexionBD = db.openAnother();
        auto& cn = db.connection();
        // Student 4 is active but has a real date in fec_cam, which marks a change of course and
        // keeps him out of the grid. Student 2 carries the stored zeros that a save must not turn
        // into 2.
        for (const char* sql : {
                 "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES "
                 "('110', 'Enseñanza Básica', '8', 1), ('010', 'Kinder', '0', 0)",
                 "INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2026, '110', 3, 'A'), (2026, '110', 3, 'B')",
                 "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, indigena, ind_embarazo) VALUES "
                 "('1', 'ARAYA', 'SOTO', 'ANA', '1', '2'), ('2', 'BRAVO', 'LUNA', 'BETO', '0', '2'), "
                 "('3', 'CORTES', 'PAZ', 'CATA', '2', '1'), ('4', 'DIAZ', 'MORA', 'DINO', '2', '2'), "
                 "('5', 'ESPINOZA', 'RIOS', 'EVA', '2', '2')",
                 "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam, ind_ben_junaeb, ind_rep) VALUES "
                 "('1', 2026, '110', 3, 'A', 'SI', '1111-11-11', '1', '2'), ('2', 2026, '110', 3, 'A', 'SI', '1111-11-11', '0', '1'), "
                 "('3', 2026, '110', 3, 'A', 'SI', '1111-11-11', '2', '2'), ('4', 2026, '110', 3, 'A', 'SI', '2026-05-02', '2', '2'), "
                 "('5', 2026, '110', 3, 'B', 'SI', '1111-11-11', '2', '2')",
             })
            cn.execute(QString::fromUtf8(sql));
    }
    void TearDown() override { common::ConexionBD = previa_; }

    // The order matters: each handler fills the next combo, and setCurrentText on a non-editable
    // combo selects only an entry already there. The handlers are called by hand after each
    // choice.
    void eligeCurso(Form_Captura& w, const QString& letra)
    {
        w.Cmb_Cod_ens->setCurrentText("Enseñanza Básica");
        w.Cmb_Cod_ens_Click();
        w.Cmb_Grado->setCurrentText("3");
        w.Cmb_Grado_Click();
        w.Cmb_Let_Cur->setCurrentText(letra);
        w.Command1_Click();
    }
    // The seven digits follow the grid's columns 2 to 8, so column 5 is the fourth digit. Two come
    // from postulantes and the rest from alu_x_cur.
    QString indicadores(const char* ci)
    {
        return db.connection()
            .scalar("SELECT CONCAT(c.ind_ben_junaeb, c.ind_ben_chi_sol, c.ind_alu_int, c.ind_gru_dif, p.indigena, c.ind_rep, "
                    "p.ind_embarazo) FROM alu_x_cur c JOIN postulantes p ON p.ci_alu = c.ci_alu WHERE c.ci_alu = ?",
                    {QString::fromLatin1(ci)})
            .toString();
    }

    test::TestDatabase db;

private:
    common::ConnectionPtr previa_;
};

// The grid shows 3º A; the user then picks another grade, which empties the letters, ticks a cell
// and saves: the course shown is written, only the changed cell, and stored 0 and 2 stay as they are.
TEST_F(FormCapturaTest, SavesTheCourseTheGridShowsAndOnlyTheChangedCells)
{
    Form_Captura w;
    EXPECT_EQ(w.Cmb_Cod_ens->count(), 2);
    eligeCurso(w, "A");
    // The heading row plus three students.
    ASSERT_EQ(w.CoolFlex1->rows(), 4);
    EXPECT_EQ(w.lbl_Num_Alu->text(), "Alumnos en el curso :3");
    EXPECT_EQ(w.CoolFlex1->textMatrix(1, 1), "ARAYA , SOTO , ANA");
    EXPECT_TRUE(w.CoolFlex1->isChecked(1, 2));   // junaeb 1
    EXPECT_FALSE(w.CoolFlex1->isChecked(2, 2));  // junaeb 0
    EXPECT_TRUE(w.CoolFlex1->isChecked(2, 7));   // repeats
    EXPECT_TRUE(w.CoolFlex1->isChecked(3, 8));   // pregnant

    // No course exists in grade 4, so the letters empty while the grid keeps showing 3º A. The
    // save must go by the grid, not by the combos.
    w.Cmb_Grado->setCurrentText("4");
    w.Cmb_Grado_Click();
    EXPECT_EQ(w.Cmb_Let_Cur->count(), 0);
    w.CoolFlex1->setChecked(2, 5, true);   // BRAVO in a differential group
    w.CoolFlex1->setChecked(1, 6, false);  // ARAYA not indigenous
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Los datos han sido grabados satisfactoriamente");
        w.Btn_Gra_cap->click();
    }
    EXPECT_EQ(indicadores("1"), "1222222");
    // Only the fourth digit went to 1; the zeros in the first and fifth places are still zeros,
    // though their cells look just like those holding 2.
    EXPECT_EQ(indicadores("2"), "0221012");
    EXPECT_EQ(indicadores("3"), "2222221");
}

TEST_F(FormCapturaTest, ACellChangedElsewhereRefusesTheSaveAndAnEmptyGridWritesNothing)
{
    Form_Captura w;
    {
        test::ScriptedDialogs d;
        d.expectMessage("No hay alumnos en la grilla");
        w.Btn_Gra_cap->click();
    }
    eligeCurso(w, "A");
    // Changed after the grid was loaded, so the grid still remembers a 2 for this cell.
    db.connection().execute("UPDATE alu_x_cur SET ind_rep = '1' WHERE ci_alu = '3'");
    w.CoolFlex1->setChecked(1, 3, true);
    // The user ticks the very value now stored, and the save is still refused: what counts is that
    // the stored value is no longer the one loaded.
    w.CoolFlex1->setChecked(3, 7, true);
    {
        test::ScriptedDialogs d;
        d.expectMessage("\"Repitente\" de CORTES , PAZ , CATA (3)");
        w.Btn_Gra_cap->click();
    }
    // The refusal covers the whole save: the tick in column 3 of the first student would have made
    // the second digit 1, and it stays 2.
    EXPECT_EQ(indicadores("1"), "1222122");
    EXPECT_EQ(indicadores("3"), "2222211");
}

}  // namespace
}  // namespace kalmeo::students
