/*
 * Tests the format editor on the current tables, once for the desaper_ sheets and once for a
 * preschool area. The fixture needs no login, just the program's global connection pointed at the
 * test database. Both tests load a level with `nivel`; one then switches items off, saves and
 * closes, and the other adds items through the dialog. What the grids show is checked against the
 * tables after each step.
 */
#include "academic/sheets/ui/form_formato_evaluacion.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

class FormFormatoEvaluacionTest : public ::testing::Test {
protected:
    FormFormatoEvaluacionTest()
    {
        db.loadDemoData({"common", "catalogs", "academic", "evaluaciones"});
        common::ConexionBD = db.shared();
    }
    // The global connection shares the test database's own, so it is let go before the member `db`
    // is destroyed.
    ~FormFormatoEvaluacionTest() override { common::ConexionBD.reset(); }

    // The education is found by its shown name and its handler runs before the grade is chosen.
    // The handler for the year comes last, when the level is complete, and fills the grids.
    static void nivel(Form_FormatoEvaluacion& v, const QString& ensenanza, const QString& grado)
    {
        v.IC_CodEns[0]->setCurrentIndex(v.IC_CodEns[0]->findText(ensenanza));
        v.IC_CodEns_Click(0);
        v.IC_CodEns[1]->setCurrentText(grado);
        v.IC_CodEns[2]->setCurrentText("2026");
        v.IC_CodEns_Click(2);
    }
    qint64 cuenta(const QString& sql) { return db.connection().scalar(sql).toLongLong(); }

    test::TestDatabase db;
    test::ScriptedDialogs dialogos;
};

TEST_F(FormFormatoEvaluacionTest, AnItemSwitchedOffLeavesTheFormatAndItsValuesOnSave)
{
    std::unique_ptr<Form_FormatoEvaluacion> v(NuevoFormatoDesarrollo());
    nivel(*v, "ENSEÑANZA BÁSICA", "1");
    platform::FlexGrid* fe = v->MSFlexGrid1[0];
    ASSERT_EQ(fe->rows(), 4);
    EXPECT_EQ(fe->textMatrix(2, 5), "OK");
    EXPECT_EQ(v->MSFlexGrid1[2]->textMatrix(1, 5), "NO");  // DP is not in 1st grade's format
    v->MSFlexGrid1_Click(0, 2);
    // The click changes column 5, the state chosen, while column 6 keeps the stored one until
    // Command1_Click.
    EXPECT_EQ(fe->textMatrix(2, 5), "NO");
    EXPECT_EQ(fe->textMatrix(2, 6), "OK");
    v->Command1_Click();
    EXPECT_EQ(fe->textMatrix(2, 6), "NO");
    EXPECT_EQ(v->SSTab1->currentIndex(), 4);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM desaper_formato_inf_agno WHERE cod_ens = '110' AND num_gra = 1 AND t_item = 'FE' "
                     "AND n_item = 2"),
              0);
    // Saving also deletes the values already given to the item taken out; those of FE 1, in two
    // sheets, stay.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM desaper_item_deta WHERE t_item = 'FE' AND n_item = 2"), 0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM desaper_item_deta WHERE t_item = 'FE' AND n_item = 1"), 2);

    // Closing with No and then Yes writes nothing.
    v->MSFlexGrid1_Click(0, 1);
    // FE 1 is switched off but not saved, so closing asks twice: No to saving, then Yes to losing
    // the change. The format row counted below is still there.
    dialogos.expectMessageExact("¿Desea guardar antes de salir?", platform::Answer::No)
        .expectMessageExact("¿Esta seguro que no desea guardar los cambios efectuados?", platform::Answer::Yes);
    v->close();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM desaper_formato_inf_agno WHERE cod_ens = '110' AND num_gra = 1 AND t_item = 'FE' "
                     "AND n_item = 1"),
              1);
}

TEST_F(FormFormatoEvaluacionTest, TheItemDialogAddsItemsInARowAndABlankTextCloseIt)
{
    std::unique_ptr<Form_FormatoEvaluacion> v(
        NuevoFormatoAmbito(AmbitosPreescolar()[1], QStringLiteral("QRB001")));
    nivel(*v, "KINDER", "1");
    v->SSTab1->setCurrentIndex(1);  // LA
    Form_AgregaItemEvaluacion* d = v->Command2_Click();
    EXPECT_FALSE(v->isEnabled());
    EXPECT_EQ(d->nuevoitem0->text(), "LENGUAJES ARTISTICOS");
    // The type has one item so far, so the next number is 2. After an item is added the dialog
    // stays open and offers 3.
    EXPECT_EQ(d->nuevoitem1->text(), "2");
    d->nuevoitem2->setPlainText("  Canta canciones infantiles  ");
    dialogos.expectMessageExact("Registro a sido agregado a la base de datos");
    d->Command1_Click();
    EXPECT_EQ(d->nuevoitem1->text(), "3");
    EXPECT_EQ(db.connection()
                  .scalar("SELECT descripcion FROM preeval_item_des WHERE cod_ens = '010' AND t_item = 'LA' AND n_item = 2")
                  .toString(),
              "Canta canciones infantiles");
    // The box holds no more than its column: a paste past it is refused, naming the field.
    d->nuevoitem2->setPlainText(QString(150, 'x'));
    d->nuevoitem2->moveCursor(QTextCursor::End);
    // 150 characters in the box and 110 pasted would make 260, over the limit of 200. Nothing is
    // cut to fit: the box keeps its 150.
    QGuiApplication::clipboard()->setText(QString(110, 'x'));
    dialogos.expectMessage("\"Item\" admite hasta 200 caracteres");
    QTest::keyClick(d->nuevoitem2, Qt::Key_V, Qt::ControlModifier);
    dialogos.verify();
    EXPECT_EQ(d->nuevoitem2->toPlainText().size(), 150);
    // A full box still hands Enter to the dialog, which moves on to Aceptar.
    d->show();
    // hasFocus() is true only in the active window, so the focus check below has to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    d->nuevoitem2->setPlainText(QString(200, 'x'));
    d->nuevoitem2->moveCursor(QTextCursor::End);
    d->nuevoitem2->setFocus();
    // At exactly 200 characters Return must neither add a line break nor count as text past the
    // limit; it moves the focus to the button.
    QTest::keyClick(d->nuevoitem2, Qt::Key_Return);
    EXPECT_EQ(d->nuevoitem2->toPlainText(), QString(200, 'x'));
    EXPECT_TRUE(d->Command1->hasFocus());
    // Blanks alone count as no text: the dialog gives up the entry and hands control back to the
    // editor.
    d->nuevoitem2->setPlainText("   ");
    dialogos.expectMessageExact("No ha ingresado datos, por lo tanto se cancelará el ingreso");
    d->Command1_Click();
    EXPECT_TRUE(v->isEnabled());
    // The heading, the item that was there and the one added; the blank entry left no row.
    EXPECT_EQ(v->MSFlexGrid1[1]->rows(), 3);
}

}  // namespace
}  // namespace kalmeo::academic
