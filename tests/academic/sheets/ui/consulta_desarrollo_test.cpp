/*
 * Drives the search of personal-development sheets, the early grid and the social-risk load
 * through their own widgets and click handlers, against the fixture's database. The search narrows
 * from period to teaching type, grade and letter, and a choice can refill or empty the lists after
 * it, so the tests choose in that order. Grid row counts include the heading row: 3 rows mean two
 * sheets. Printed reports are captured as PDF files and read back as text.
 */
#include "academic/sheets/ui/desapersoc_consultasavanzadas.h"
#include "evaluaciones_ui_fixture.h"
#include "academic/sheets/ui/form_desarrollo_persoc.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_viewer.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

class ConsultaDesarrolloTest : public EvaluacionesUiTest {
protected:
    ConsultaDesarrolloTest() : EvaluacionesUiTest(QStringLiteral("ADMIN"), QStringLiteral("#ADM#"))
    {
    }
    static void elige(QComboBox* c, const QString& texto, DesaPerSoc_ConsutasAvanzadas& v)
    {
        // findText gives -1 for a text not in the list, which leaves no current entry and trips
        // the assertion below. That assertion returns from this helper only; the calling test goes
        // on.
        c->setCurrentIndex(c->findText(texto));
        ASSERT_GE(c->currentIndex(), 0) << texto.toStdString();
        v.IMC_Click(c);
    }
    test::ScriptedDialogs dialogos;
};

TEST_F(ConsultaDesarrolloTest, FiltersNarrowTheSheetsAndASheetFoundIsReprinted)
{
    QTemporaryDir dir;
    EvaluacionesAPdf pdf(dir.path(), QStringLiteral("consulta"));
    // Folio 6 gives one student a second sheet, in period 2. Folio 7 belongs to a student without
    // a record and must stay out: counted, it would make 5 rows for the year and 4 for period 1.
    db.connection().execute("INSERT INTO desaper_cab (folio_persoc, periodo, ci_alu, cod_ens, num_gra, let_cur, agno) "
                            "VALUES (6, 2, '23456781-0', '110', 1, 'A', 2026), (7, 1, 'SIN-FICHA', '110', 1, 'A', 2026)");
    DesaPerSoc_ConsutasAvanzadas v;
    EXPECT_EQ(v.IMCagno->currentText(), "2026");
    elige(v.IMCper, "*", v);
    EXPECT_EQ(v.MSFGaec->rows(), 4);  // every sheet of the year whose student has a record
    EXPECT_EQ(v.IMCcod->count(), 0);
    elige(v.IMCper, "1", v);
    EXPECT_EQ(v.MSFGaec->rows(), 3);
    elige(v.IMCcod, "110", v);
    elige(v.IMCgra, "1", v);
    elige(v.IMCletra, "A", v);
    EXPECT_EQ(v.MSFGaec->rows(), 3);
    // "Ir" takes the last listed student to the first tab with her sheets, the latest current.
    v.MSFGaec->setRow(1);
    v.Command3_Click();
    EXPECT_EQ(v.SSTab1->currentIndex(), 0);
    EXPECT_EQ(v.Text1->text(), "ARAYA MUÑOZ SOFÍA BELÉN");
    ASSERT_EQ(v.MSFGinf->rows(), 3);
    EXPECT_EQ(v.MSFGinf->row(), 2);
    EXPECT_EQ(v.MSFGinf->textMatrix(1, 8), "Basica");
    // Row 1 replaces the preselected latest sheet, so the report must carry folio 1 and not folio
    // 6.
    v.MSFGinf->setRow(1);
    v.Command1_Click();
    ASSERT_EQ(pdf.archivos.size(), 1);
    const QString texto = test::pdfText(pdf.archivos.front());
    EXPECT_TRUE(texto.contains("Folio: 1")) << texto.left(600).toStdString();
    EXPECT_FALSE(texto.contains("Folio: 6"));
    // The name search lists names that begin with the text typed, in capitals; Enter takes the first.
    v.Text1->clear();
    QTest::keyClicks(v.Text1, "brav");
    EXPECT_EQ(v.Text1->text(), "BRAV");
    ASSERT_EQ(v.List1->count(), 1);
    QTest::keyClick(v.Text1, Qt::Key_Return);
    EXPECT_EQ(v.Text1->text(), "BRAVO CÁCERES TOMÁS IGNACIO");
    v.List1_DblClick(0);
    EXPECT_EQ(v.Text2->text(), "23456782-9");
}

TEST_F(ConsultaDesarrolloTest, TheEarlyGridAndTheSocialRiskLoad)
{
    Form_Desarrollo_PerSoc grilla;
    ASSERT_EQ(grilla.Grd_Detalle_persoc->rows(), 4);
    EXPECT_EQ(grilla.Grd_Detalle_persoc->textMatrix(3, 1), "Autonomía");

    QTemporaryDir dir;
    QFile f(dir.filePath("ruts.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("12345678-9\r\n");
    // Closing flushes the buffered line to disk before the form reads the file.
    f.close();
    Form_RiesgoSocial carga;
    EXPECT_EQ(carga.txt_agno->text(), "2007");
    // The replies are queued before the click, in the order the load asks for them: the file, then
    // the closing message.
    dialogos.expectFile(dir.filePath("ruts.txt")).expectMessageExact("Listo");
    carga.Command1_Click();
    // The year comes from the form's box, and the exact match shows that the line ending is not
    // stored with the RUT.
    EXPECT_EQ(db.connection().scalar("SELECT CONCAT(rut_alu, ' ', agno) FROM riesgo_social").toString(), "12345678-9 2007");
}

// Typing into the period or teaching-type list reacts only when the text becomes "*".
TEST_F(ConsultaDesarrolloTest, TypingAStarIntoThePeriodOrTeachingTypeWidensTheSearch)
{
    db.connection().execute("INSERT INTO desaper_cab (folio_persoc, periodo, ci_alu, cod_ens, num_gra, let_cur, agno) "
                            "VALUES (6, 2, '23456781-0', '110', 1, 'A', 2026)");
    DesaPerSoc_ConsutasAvanzadas v;
    elige(v.IMCper, "1", v);
    elige(v.IMCcod, "110", v);
    elige(v.IMCgra, "1", v);
    ASSERT_EQ(v.IMCletra->count(), 2);
    const auto escribe = [](QComboBox* c, const char* texto) {
        // The assertion leaves only this lambda. Selecting everything first makes the typed keys
        // replace the old text instead of extending it.
        ASSERT_NE(c->lineEdit(), nullptr) << c->objectName().toStdString() << " does not take typing";
        c->lineEdit()->selectAll();
        QTest::keyClicks(c->lineEdit(), texto);
    };
    // Another text changes nothing.
    escribe(v.IMCcod, "31");
    EXPECT_EQ(v.IMCgra->count(), 2);
    EXPECT_EQ(v.IMCletra->count(), 2);
    // The grid already had 3 rows, so it is cut to its heading; finding 3 again proves that the
    // star ran the search.
    v.MSFGaec->setRows(1);
    escribe(v.IMCcod, "*");
    EXPECT_EQ(v.IMCgra->count(), 1);
    EXPECT_EQ(v.IMCgra->currentIndex(), -1);
    EXPECT_EQ(v.IMCletra->count(), 1);
    EXPECT_EQ(v.MSFGaec->rows(), 3);  // the year and period
    // Period 2 holds one sheet, so a search here would leave 2 rows; 3 shows that none ran.
    escribe(v.IMCper, "2");
    EXPECT_EQ(v.MSFGaec->rows(), 3);
    EXPECT_EQ(v.IMCcod->count(), 2);
    escribe(v.IMCper, "*");
    EXPECT_EQ(v.IMCcod->count(), 0);
    EXPECT_EQ(v.MSFGaec->rows(), 4);  // the whole year
}

}  // namespace
}  // namespace kalmeo::academic
