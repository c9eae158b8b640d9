/*
 * Drives the student evaluation sheet window through its handlers and buttons on the demo
 * database, and checks the widgets against the desaper_ tables. Each test builds the window once
 * the fixture has logged the user in, and picks course and student before it touches the sheet
 * list. From there a value goes from ICRes into a grid cell with Command4_Click and into the
 * database with Command6_Click, while the remark has its own save, Command9_Click. Message boxes
 * are queued in the scripted dialogs before the call that raises them. Prints end as PDF files
 * whose text is searched.
 */
#include "academic/sheets/ui/form_desapersoc_eval.h"
#include "evaluaciones_ui_fixture.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_viewer.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace kalmeo::academic {
namespace {

class FormDesaPerSocEvalTest : public EvaluacionesUiTest {
protected:
    FormDesaPerSocEvalTest() : EvaluacionesUiTest(QStringLiteral("JPSOTO"), QStringLiteral("#PRO#"))
    {
        // Has to follow the base constructor, which loads the demo data. The row ties the login
        // name to the RUT 13456789-9, the same one the sheets inserted by the tests carry in
        // rut_prof.
        db.connection().execute("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, cargo_usu, rut_usu) "
                                "VALUES ('JPSOTO', 'JUAN PABLO SOTO', 'DOCENTE-#PRO#', '13456789-9')");
    }
    // Sofía Araya of basic 1º A, his second course in the list.
    static void vaASofia(Form_DesaPerSoc_Eval& v)
    {
        // Three rows are the heading and two courses. A failed ASSERT returns from this helper
        // alone, so the calling test would still go on.
        ASSERT_EQ(v.MSFlexGrid1->rows(), 3);
        ASSERT_EQ(v.MSFlexGrid1->textMatrix(2, 1), "110");
        v.MSFlexGrid1_Click(2);
        // Command2_Click takes no row: the student has to be the grid's current row before the
        // call.
        v.MSFlexGrid2->setRow(1);
        v.Command2_Click();
        ASSERT_EQ(v.Text1[1]->text(), "23456781-0");
    }
    test::ScriptedDialogs dialogos;
};

// The student starts with one open sheet, folio 1 of period 1. The test adds folio 3 for period 2,
// then goes back to folio 1 to have its approval refused, accepted and, once closed, its
// modification refused.
TEST_F(FormDesaPerSocEvalTest, AStudentSheetIsStartedForTheFreePeriodValuedSavedWithItsRemarkAndApproved)
{
    Form_DesaPerSoc_Eval v;
    vaASofia(v);
    ASSERT_EQ(v.MSFlexGrid3->rows(), 2);
    EXPECT_EQ(v.MSFlexGrid3->textMatrix(1, 2), "Abierto");
    ASSERT_EQ(v.periodoSiguiente(), 2);
    // The index tells the Command3 buttons apart: 0 starts a new sheet, and further down 1
    // modifies the marked one and 4 approves it.
    v.Command3_Click(0);
    ASSERT_TRUE(v.hoja());
    EXPECT_EQ(v.SSTab1->tabText(2), "Relacion Persona y Entorno");
    EXPECT_EQ(v.msflexpre[0]->rows(), 4);  // FE 1 to 3
    // An item without a value holds one space in this column, not an empty text.
    EXPECT_EQ(v.msflexpre[0]->textMatrix(1, 5), " ");
    // Grid 0, row 1 is item FE 1. The double-click comes first, so that the choice made in ICRes
    // is written to this item by Command4_Click.
    v.msflexpre_DblClick(0, 1);
    v.ICRes->setCurrentIndex(v.ICRes->findText("Via de Logro"));
    v.Command4_Click();
    EXPECT_EQ(v.msflexpre[0]->textMatrix(1, 4), "Via de Logro");
    v.Command6_Click();
    const int folio = v.Label_NFolio->text().toInt();
    EXPECT_EQ(folio, 3);
    platform::Connection& cn = db.connection();
    // Three columns in one text: period 2, state A (open) and the remark "O", which a new sheet
    // holds until one is written.
    EXPECT_EQ(cn.scalar("SELECT CONCAT(periodo, estado, observaciones) FROM desaper_cab WHERE folio_persoc = 3").toString(),
              "2AO");
    // The grid shows the value's full name and the table keeps its code: "Via de Logro" is stored
    // as "V/L".
    EXPECT_EQ(cn.scalar("SELECT valor FROM desaper_item_deta WHERE folio_persoc = 3 AND t_item = 'FE' AND n_item = 1")
                  .toString(),
              "V/L");
    v.text_Obs->setPlainText("Buen segundo semestre.");
    v.Command9_Click();
    EXPECT_EQ(cn.scalar("SELECT observaciones FROM desaper_cab WHERE folio_persoc = 3").toString(), "Buen segundo semestre.");
    ASSERT_EQ(v.MSFlexGrid3->rows(), 3);
    EXPECT_FALSE(v.Command3[0]->isEnabled());  // both periods have a sheet

    // Approval counts an empty value and a blank alike.
    v.MSFlexGrid3->setRow(1);
    // Each approval raises two boxes in this order: the question, matched by part of its text and
    // answered Ok, and the outcome, matched whole.
    dialogos.expectMessage("La aprobación final", platform::Answer::Ok)
        .expectMessageExact("Quedan elementos que evaluar en el informe, por favor complete los datos");
    v.Command3_Click(4);
    // Fills the items of folio 1 behind the window's back. The next approval, asked of the same
    // window, passes, so the check reads the table at that moment.
    cn.execute("UPDATE desaper_item_deta SET valor = 'L' WHERE folio_persoc = 1");
    dialogos.expectMessage("La aprobación final", platform::Answer::Ok)
        .expectMessageExact("El informe ha sido verificado y aprobado");
    v.Command3_Click(4);
    EXPECT_EQ(cn.scalar("SELECT estado FROM desaper_cab WHERE folio_persoc = 1").toString(), "C");
    EXPECT_EQ(v.MSFlexGrid3->textMatrix(1, 2), "Cerrado");
    // The approval has refreshed the list, so the row is marked again before index 1 tries to
    // modify the closed sheet.
    v.MSFlexGrid3->setRow(1);
    dialogos.expectMessageExact("Informe Cerrado, imposible de modificar");
    v.Command3_Click(1);
}

TEST_F(FormDesaPerSocEvalTest, ASheetClosedMeanwhileIsNotWrittenAndTheModifiedRemarkStays)
{
    Form_DesaPerSoc_Eval v;
    vaASofia(v);
    v.MSFlexGrid3->setRow(1);
    v.Command3_Click(1);
    ASSERT_TRUE(v.hoja());
    v.msflexpre[0]->setRow(1);
    v.msflexpre_DblClick(0, 1);
    v.ICRes->setCurrentIndex(v.ICRes->findText("No Logrado"));
    v.Command4_Click();
    // A second connection plays another workstation that closes the sheet after this window loaded
    // it. The window still has it as open, so the refusal depends on the state being read again
    // when saving.
    db.openAnother()->execute("UPDATE desaper_cab SET estado = 'C' WHERE folio_persoc = 1");
    dialogos.expectMessageExact("Informe Cerrado, imposible de modificar");
    v.Command6_Click();
    EXPECT_EQ(db.connection().scalar("SELECT valor FROM desaper_item_deta WHERE folio_persoc = 1 AND t_item = 'FE' "
                                     "AND n_item = 1").toString(),
              "L");
    // With the sheet open again the same window saves without reloading. A modified sheet keeps
    // its stored remark, where a new one would get "O".
    db.connection().execute("UPDATE desaper_cab SET estado = 'A' WHERE folio_persoc = 1");
    v.Command6_Click();
    EXPECT_EQ(db.connection().scalar("SELECT CONCAT(estado, '|', observaciones) FROM desaper_cab WHERE folio_persoc = 1")
                  .toString(),
              "A|Sofía participa con entusiasmo en las actividades del curso.");
    EXPECT_EQ(v.text_Obs->toPlainText(), "Sofía participa con entusiasmo en las actividades del curso.");
}

// The limit of 1000 characters is checked at two points, on pasting into the box and on saving,
// and each is tried on its own.
TEST_F(FormDesaPerSocEvalTest, ARemarkPastItsColumnIsRefusedNamingTheFieldAndNothingIsStored)
{
    Form_DesaPerSoc_Eval v;
    vaASofia(v);
    v.MSFlexGrid3->setRow(1);
    v.Command3_Click(1);
    ASSERT_TRUE(v.hoja());
    // After this save the box holds the stored remark, the text the rest of the test starts from.
    v.Command6_Click();
    const QString guardada = QStringLiteral("Sofía participa con entusiasmo en las actividades del curso.");
    ASSERT_EQ(v.text_Obs->toPlainText(), guardada);
    // Asks the database on each call, so the same check serves before and after a save.
    const auto almacenada = [this] {
        return db.connection().scalar("SELECT observaciones FROM desaper_cab WHERE folio_persoc = 1").toString();
    };

    // Pasted past the column's 1000 characters: refused whole, the box keeps the remark.
    v.text_Obs->moveCursor(QTextCursor::End);
    // One character too many: the remark has 60, so 1000 - 60 + 1 = 941 are pasted and the total
    // would be 1001.
    QGuiApplication::clipboard()->setText(QString(1000 - guardada.size() + 1, u'x'));
    dialogos.expectMessage("\"Observaciones Para el Alumno\" admite hasta 1000 caracteres");
    QTest::keyClick(v.text_Obs, Qt::Key_V, Qt::ControlModifier);
    // Both refusals have the same text. Verifying here ties the first box to the paste, before an
    // equal one is queued for the save.
    dialogos.verify();
    EXPECT_EQ(v.text_Obs->toPlainText(), guardada);

    // One that reached the box anyway is refused by "&Aceptar", and nothing is stored.
    v.text_Obs->setPlainText(QString(1001, u'x'));
    dialogos.expectMessage("\"Observaciones Para el Alumno\" admite hasta 1000 caracteres");
    v.Command9_Click();
    dialogos.verify();
    EXPECT_EQ(almacenada(), guardada);
    EXPECT_TRUE(v.Frame_Obs->isVisibleTo(&v)) << "the remark stays to be shortened";

    // The limit is inclusive: exactly 1000 characters are stored.
    v.text_Obs->setPlainText(QString(1000, u'x'));
    v.Command9_Click();
    EXPECT_EQ(almacenada(), QString(1000, u'x'));
}

TEST_F(FormDesaPerSocEvalTest, TheJointPrintPutsBothSemestersSideBySide)
{
    QTemporaryDir dir;
    EvaluacionesAPdf pdf(dir.path(), QStringLiteral("alumno"));
    // Folio 5 gives the student a second semester beside folio 1. The print puts both in one row
    // of the work table and joins the remarks with a blank, which gives "... del curso. Segundo."
    db.connection().execute("INSERT INTO desaper_cab (folio_persoc, periodo, estado, ci_alu, rut_prof, cod_ens, num_gra, "
                            "let_cur, agno, observaciones) VALUES (5, 2, 'A', '23456781-0', '13456789-9', '110', 1, 'A', "
                            "2026, 'Segundo.')");
    db.connection().execute("INSERT INTO desaper_item_deta (folio_persoc, t_item, n_item, valor) VALUES (5, 'FE', 1, 'N/L')");
    Form_DesaPerSoc_Eval v;
    vaASofia(v);
    v.comimpre2_Click();
    ASSERT_EQ(pdf.archivos.size(), 1);
    const QString texto = test::pdfText(pdf.archivos.front());
    EXPECT_TRUE(texto.contains("PRELIMINAR")) << texto.left(800).toStdString();
    EXPECT_TRUE(texto.contains("Sofía participa con entusiasmo en las actividades del curso. Segundo."));
    // The work table is this session's own: another workstation's print can't touch it.
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM tmp_desapersoc").toInt(), 1);
    // For another connection the table does not exist, so the query throws instead of counting 0.
    EXPECT_THROW(db.openAnother()->scalar("SELECT COUNT(*) FROM tmp_desapersoc"), platform::DbError);
}

// "&Cancelar Todo" from any tab empties the tabs and drops what was entered, but lists nothing again.
TEST_F(FormDesaPerSocEvalTest, CancellingEverythingEmptiesTheTabsAndDropsTheValuesEntered)
{
    // Each tab has its own cancel button. The window is new on each turn but the database is the
    // same, so a turn has to undo what it inserts.
    for (int tab = 0; tab < 4; ++tab) {
        SCOPED_TRACE(tab);
        Form_DesaPerSoc_Eval v;
        vaASofia(v);
        v.MSFlexGrid3->setRow(1);
        v.Command3_Click(1);  // "&Modificar"
        ASSERT_TRUE(v.hoja());
        const QString guardado = v.msflexpre[0]->textMatrix(1, 4);
        v.msflexpre_DblClick(0, 1);
        v.ICRes->setCurrentIndex(v.ICRes->findText("No Logrado"));
        v.Command4_Click();
        ASSERT_EQ(v.msflexpre[0]->textMatrix(1, 4), "No Logrado");
        // Counted before folio 9 is inserted from the other connection: if cancelling read the
        // list again, it would show one row more than this.
        const int filasLista = v.MSFlexGrid3->rows();
        db.openAnother()->execute("INSERT INTO desaper_cab (folio_persoc, periodo, estado, ci_alu, rut_prof, cod_ens, "
                                  "num_gra, let_cur, agno) VALUES (9, 2, 'A', '23456781-0', '13456789-9', '110', 1, "
                                  "'A', 2026)");

        // Found by object name, Command7_0 to Command7_3, and clicked as a button, so the wiring
        // to the handler is tested too.
        auto* cancelar = v.findChild<QPushButton*>(QStringLiteral("Command7_%1").arg(tab));
        ASSERT_NE(cancelar, nullptr);
        cancelar->click();
        // The window is never shown, so isVisible() would be false for both frames; isHidden()
        // tells which one was hidden on purpose.
        EXPECT_TRUE(v.Frame4->isHidden());
        EXPECT_FALSE(v.Frame3->isHidden());
        for (platform::FlexGrid* g : v.msflexpre)
            EXPECT_EQ(g->rows(), 1);
        EXPECT_EQ(v.ICRes->count(), 0);
        EXPECT_FALSE(v.hoja());
        EXPECT_EQ(v.MSFlexGrid3->rows(), filasLista);  // the sheet list is not read again
        EXPECT_EQ(db.connection().scalar("SELECT valor FROM desaper_item_deta WHERE folio_persoc = 1 AND t_item = 'FE' "
                                         "AND n_item = 1").toString(),
                  "L");
        // Row 1 is still marked after cancelling. Opening the sheet again has to bring the stored
        // value, not the "No Logrado" that was dropped.
        v.Command3_Click(1);
        EXPECT_EQ(v.msflexpre[0]->textMatrix(1, 4), guardado);
        // The next turn needs a list without folio 9 again.
        db.connection().execute("DELETE FROM desaper_cab WHERE folio_persoc = 9");
    }
}

// "Vista Preliminar" shows the course's sheets of the working year, of the period chosen or of both;
// a course no template serves shows nothing.
TEST_F(FormDesaPerSocEvalTest, TheCoursePreviewShowsTheSheetsOfThePeriodChosenOrOfBoth)
{
    QTemporaryDir dir;
    EvaluacionesAPdf pdf(dir.path(), QStringLiteral("alumno"));
    // Folio 5 belongs to the working year's second period. Folio 8 is of 2025 and must not appear
    // in any of the previews.
    db.connection().execute("INSERT INTO desaper_cab (folio_persoc, periodo, estado, ci_alu, rut_prof, cod_ens, num_gra, "
                            "let_cur, agno) VALUES (5, 2, 'A', '23456781-0', '13456789-9', '110', 1, 'A', 2026), "
                            "(8, 1, 'A', '23456781-0', '13456789-9', '110', 1, 'A', 2025)");
    db.connection().execute("INSERT INTO desaper_item_deta (folio_persoc, t_item, n_item, valor) VALUES "
                            "(5, 'FE', 1, 'N/L'), (8, 'FE', 1, 'L')");
    Form_DesaPerSoc_Eval v;
    vaASofia(v);
    auto* imprimirCurso = v.findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(imprimirCurso, nullptr);
    imprimirCurso->click();
    EXPECT_FALSE(v.frmpregunta->isHidden());

    struct Caso {
        int periodo;  // Combo1's entry, -1 none
        std::vector<int> folios;
    };
    // Combo1's entry is the period less one: entry 0 gives folios 1 and 2, entry 1 gives folio 5,
    // and no entry gives the three of them.
    const Caso casos[] = {{-1, {1, 2, 5}}, {0, {1, 2}}, {1, {5}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.periodo);
        v.Combo1->setCurrentIndex(c.periodo);
        const qsizetype antes = pdf.archivos.size();
        v.Command11_Click();
        ASSERT_EQ(pdf.archivos.size(), antes + 1);
        const QString texto = test::pdfText(pdf.archivos.back());
        EXPECT_TRUE(texto.contains("ARAYA")) << texto.left(800).toStdString();
        for (int folio : {1, 2, 5, 8}) {
            const bool esperado = std::find(c.folios.begin(), c.folios.end(), folio) != c.folios.end();
            // The word boundary keeps "Folio: 1" from matching a longer number that starts with 1.
            EXPECT_EQ(texto.contains(QRegularExpression(QStringLiteral("Folio: %1\\b").arg(folio))), esperado)
                << folio;
        }
    }
    EXPECT_FALSE(v.frmpregunta->isHidden());  // the frame stays open for another period

    // The kinder course: no template, nothing shown.
    v.MSFlexGrid1_Click(1);
    // Makes sure the first row is a course of another education code; with 110 the check below
    // would prove nothing.
    ASSERT_NE(v.MSFlexGrid1->textMatrix(1, 1), "110");
    const qsizetype antes = pdf.archivos.size();
    v.Command11_Click();
    EXPECT_EQ(pdf.archivos.size(), antes);
}

}  // namespace
}  // namespace kalmeo::academic
