/*
 * Works the annotations window in its two modes. By default it lists a course's students with a
 * count per annotation type and adds new ones; in the modify mode it lists the annotations
 * themselves and takes the keys M to open and B to delete. In both, the year is given on opening,
 * the list is loaded, a row is selected and the entry frame is opened before anything can be
 * saved. The tests then move the year, the selection or the data under the open frame to show that
 * saving keeps to what was opened.
 */
#include "attendance/registro_fixture.h"
#include "attendance/ui/form_observaciones.h"
#include "common/ui/selector_curso_ui.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/xlsx_lectura.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo::attendance;
using kalmeo::platform::Answer;
using kalmeo::test::LeeHojaXlsx;
using kalmeo::test::ScriptedDialogs;

namespace {

// Gives BRAVO two annotations of type 1 in 2026 and ALBA a single one in 2025, with ALBA enrolled
// in both years. Counts or lists that ignore the year would therefore show up at once.
class ObservacionesVentanaTest : public kalmeo::test::RegistroTest {
protected:
    ObservacionesVentanaTest()
    {
        alumno({.run = "1-9", .apePat = "ALBA", .numMat = 1});
        alumno({.run = "2-7", .apePat = "BRAVO", .numMat = 2});
        alumno({.run = "1-9", .apePat = "ALBA", .numGra = 2, .agno = 2025});
        c.execute("INSERT INTO observaciones (ci_alu, fecha, agno, cod_tip_obs, observacion) VALUES "
                  "('2-7', NOW(), 2026, 1, 'tarde'), ('2-7', NOW(), 2026, 1, 'otra vez'), "
                  "('1-9', NOW(), 2025, 0, 'del año pasado')");
    }

    // Finds a student's row by the RUN in column 2, starting below the heading. It returns -1 when
    // the student is not listed, so row order need not be assumed.
    int filaDe(const Form_observaciones& w, const QString& run)
    {
        for (int f = 1; f < w.MSFlexGrid1->rows(); ++f)
            if (w.MSFlexGrid1->textMatrix(f, 2) == run)
                return f;
        return -1;
    }

    // One line per annotation in the order they were inserted, for example "2-7 2026 1 tarde". The
    // order stays the same after an edit, which lets a test compare by position.
    QStringList guardadas()
    {
        QStringList v;
        for (auto rs = c.query("SELECT CONCAT_WS(' ', ci_alu, agno, cod_tip_obs, observacion) FROM observaciones "
                               "ORDER BY correlativo");
             !rs.eof(); rs.moveNext())
            v << rs.field(0).toString();
        return v;
    }
};

TEST_F(ObservacionesVentanaTest, AnAnnotationTakesTheYearOfTheListedCourseAndCountsShowNullOrZero)
{
    ScriptedDialogs dialogos;
    Form_observaciones w;
    w.abre(2026);
    w.cmdEdSectores->click();  // nothing listed yet: nothing to open
    EXPECT_TRUE(w.Frame_agregar->isHidden());

    w.Command1_Click();
    ASSERT_EQ(w.MSFlexGrid1->rows(), 3);
    ASSERT_EQ(w.MSFlexGrid1->cols(), 9);
    const int alba = filaDe(w, "1-9"), bravo = filaDe(w, "2-7");
    // "Null" means the student has no annotation at all that year, while "0" means there are some
    // but none of this type. Types start in column 3, so BRAVO's two of type 1 are counted in
    // column 4.
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(alba, 3), "Null") << "only another year's annotation";
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(bravo, 3), "0");
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(bravo, 4), "2");

    // The year list moves on after "Ver": the annotation still belongs to the listed course's year.
    w.Frame1->IC_Agno->setCurrentIndex(w.Frame1->IC_Agno->findText("2025"));
    // Changing the index from code does not count as a user's choice, so the handler is called by
    // hand.
    w.Frame1->IC_Agno_Click(w.Frame1->IC_Agno->currentIndex());
    w.MSFlexGrid1->setRow(alba);
    w.abreEntrada();
    EXPECT_EQ(w.txt_rut->text(), "1-9");
    w.cb_observacion->setEditText("x");
    w.txt_observacion->setPlainText("sin tipo");
    dialogos.expectMessageExact(kTipoObservacionInvalido);
    w.cmd_grabar_Click();
    // The refusal keeps the frame and its text, which is why the second attempt only corrects the
    // type and still saves "sin tipo".
    EXPECT_FALSE(w.Frame_agregar->isHidden());
    w.cb_observacion->setEditText("3 - Condicionalidad");
    w.cmd_grabar_Click();
    EXPECT_TRUE(w.Frame_agregar->isHidden());
    EXPECT_EQ(w.cb_observacion->currentText(), kTipoObservacionInicial);
    EXPECT_EQ(guardadas().last(), "1-9 2026 3 sin tipo");
    // Type 3 is counted in column 3 + 3 = 6.
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(filaDe(w, "1-9"), 6), "1") << "the list is shown again";
    dialogos.verify();
}

TEST_F(ObservacionesVentanaTest, TheExportKeepsNullAsTextAndFramesAOneToQOneInRed)
{
    ScriptedDialogs dialogos;
    Form_observaciones w;
    w.abre(2026);
    w.Command1_Click();
    QTemporaryDir dir;
    const QString ruta = dir.filePath("anotaciones.xlsx");
    w.exporta(ruta);
    const auto hoja = LeeHojaXlsx(ruta);
    EXPECT_EQ(hoja.at({1, 1}).valor, "ALUMNO");
    EXPECT_TRUE(hoja.at({1, 3}).negrita);
    EXPECT_EQ(hoja.at({1, 3}).tamano, 12);
    // The grid's last column is 8, but the red frame runs on to Q, column 17, over heading cells
    // without data. Column 18 must not exist.
    for (int col : {1, 8, 9, 17})
        EXPECT_EQ(hoja.at({1, col}).borde.toUpper(), "FF0000") << col;
    EXPECT_FALSE(hoja.count({1, 18}));
    const int alba = filaDe(w, "1-9") + 1;
    // Here "Null" is written as text, while the counts beside it are stored as numbers. Sheet rows
    // are one more than grid rows because the heading takes row 1.
    EXPECT_EQ(hoja.at({alba, 3}).valor, "Null");
    EXPECT_EQ(hoja.at({alba, 2}).valor, "1-9");
    EXPECT_EQ(hoja.at({filaDe(w, "2-7") + 1, 4}).tipo, "n");
    dialogos.verify();
}

TEST_F(ObservacionesVentanaTest, MOpensTheRowItWasPressedOnAndBDeletesWithTheFrameOpen)
{
    ScriptedDialogs dialogos;
    Form_observaciones w(ModoObservaciones::Modificar);
    w.abre(2026);
    w.teclaGrilla(u'M');  // nothing listed
    EXPECT_TRUE(w.Frame_agregar->isHidden());
    w.Command1_Click();
    ASSERT_EQ(w.MSFlexGrid1->rows(), 3) << "two annotations of the year; the other year's is not listed";
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 5), "Anotaciones Negativas");

    w.MSFlexGrid1->setRow(1);
    w.teclaGrilla(u'm');
    EXPECT_EQ(w.cb_observacion->currentText(), "1 - Anotaciones Negativas");
    EXPECT_EQ(w.txt_observacion->toPlainText(), w.MSFlexGrid1->textMatrix(1, 4));
    // Both annotations were inserted in one statement with the same time, so either may be listed
    // first. The text is kept to know which one was opened.
    const QString abierta = w.MSFlexGrid1->textMatrix(1, 4);
    w.MSFlexGrid1->setRow(2);  // moving the row changes nothing of what was opened
    w.txt_observacion->setPlainText("corregida");
    w.cb_observacion->setEditText("2 - Compromiso Disciplinario");
    dialogos.expectMessageExact("¿Esta seguro que desea modificar la observación?", Answer::Yes);
    w.cmd_grabar_Click();
    EXPECT_TRUE(w.Frame_agregar->isHidden());
    QStringList esperadas{"2-7 2026 1 tarde", "2-7 2026 1 otra vez", "1-9 2025 0 del año pasado"};
    // Positions 0 and 1 follow the insertion order of BRAVO's annotations. Only the opened one
    // changes, although row 2 was selected when saving.
    esperadas[abierta == "tarde" ? 0 : 1] = "2-7 2026 2 corregida";
    EXPECT_EQ(guardadas(), esperadas);

    // "B" on the row open in the frame: a later save says the row is gone.
    w.MSFlexGrid1->setRow(1);
    w.teclaGrilla(u'M');
    // Answering no must leave the three annotations as they are. The lower-case key is accepted
    // like the capital one.
    dialogos.expectMessageExact("¿Esta seguro que desea eliminar la observación?", Answer::No);
    w.teclaGrilla(u'b');
    EXPECT_EQ(guardadas().size(), 3);
    dialogos.expectMessageExact("¿Esta seguro que desea eliminar la observación?", Answer::Yes);
    w.teclaGrilla(u'B');
    EXPECT_FALSE(w.Frame_agregar->isHidden());
    EXPECT_EQ(guardadas().size(), 2);
    // The save asks for confirmation first and only then finds that the row has gone. It must not
    // insert the annotation again, so the count stays at two.
    dialogos.expectMessageExact("¿Esta seguro que desea modificar la observación?", Answer::Yes)
        .expectMessageExact(kObservacionYaNoExiste);
    w.cmd_grabar_Click();
    EXPECT_EQ(guardadas().size(), 2);
    dialogos.verify();
}

}  // namespace
