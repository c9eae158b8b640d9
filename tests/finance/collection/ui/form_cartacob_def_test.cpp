/*
 * Exercises the collection letters window: defining letter formats, proposing and deleting codes,
 * generating and printing letters, and the debt statistics window. Printing goes through the
 * shared CrystalReport object, whose output InformeEnPdf turns into files listed in pdf->archivos,
 * and the tests search the text of those PDFs. The window shares the global connection, login
 * state and report data source, which SetUp fills before abre() creates it. Some handlers, such as
 * IMClabel_Click and mgcur_Click, are called directly instead of through a mouse event.
 */
#include "finance/collection/ui/form_cartacob_def.h"
#include "finance/collection/ui/form_est_deuda.h"

#include "common/conexion.h"
#include "common/reloj.h"
#include "common/ui/informes.h"
#include "finance/collection/cartas_cobranza_fixture.h"
#include "platform/ui/grid.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::CartasCobranzaTest;
using kalmeo::test::ScriptedDialogs;

namespace {

// Adds to the letters fixture what a real window and its reports need: the global connection, a
// report data source and a PDF capture. Each test calls abre() itself, so it can first insert the
// rows the window should find.
class VentanaCartasCobranza : public CartasCobranzaTest {
protected:
    void SetUp() override
    {
        CartasCobranzaTest::SetUp();
        auto& s = common::loginState();
        s.RutaApp = test::sourceDir() + QLatin1Char('/');
        s.ServidorBD = db.account().server;
        s.BaseDatosConectada = db.name();
        common::ConexionBD = db.shared();
        // The reports reach the database by this data source name and not through ConexionBD, so
        // both must point to the same test database.
        common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), db.account().server.toUpper(), db.name(),
                             db.account().user, QString());
        pdf = std::make_unique<test::InformeEnPdf>(common::CrystalReport(), carpeta.path(), QStringLiteral("carta"));
    }
    // The window goes first, while its connection still exists. The report object is shared by the
    // tests, so its selection formula and data sources are cleared, or they would carry over into
    // the next one.
    void TearDown() override
    {
        ventana.reset();
        pdf.reset();
        common::CrystalReport().setSelectionFormula(QString());
        common::clearReportDataSources();
        common::ConexionBD.reset();
        CartasCobranzaTest::TearDown();
    }
    void abre()
    {
        ventana = std::make_unique<Form_cartacob_def>();
        ventana->show();
        // Lets the events queued by show() run, so that visibility and contents can be checked
        // straight away.
        QApplication::processEvents();
    }

    QTemporaryDir carpeta;
    std::unique_ptr<test::InformeEnPdf> pdf;
    std::unique_ptr<Form_cartacob_def> ventana;
};

TEST_F(VentanaCartasCobranza, DefineUnFormatoYLoGrabaDosVeces)
{
    abre();
    EXPECT_EQ(ventana->MSFGcartas->rows(), 2);
    EXPECT_EQ(ventana->MSFGcartas->textMatrix(1, 3), "2");
    EXPECT_EQ(ventana->IMCcuotas->count(), 24);
    EXPECT_EQ(ventana->IMClabel[2]->count(), 4);
    ventana->CmbNuevo->click();
    EXPECT_TRUE(ventana->FrameCarta->isVisible());
    // The fixture's format has code 1, so the new one is proposed as 2.
    EXPECT_EQ(ventana->Text2->text(), "2");
    // The title holds no more than its column: a longer paste is refused, naming the field, and the
    // box keeps what it had.
    ventana->Text3->setText("Primer");
    // 60 characters fit by themselves, but pasted after the 6 of "Primer" they make 66, over the
    // limit of 60.
    QGuiApplication::clipboard()->setText(QString(60, 'x'));
    {
        ScriptedDialogs d;
        d.expectMessage("admite hasta 60 caracteres");
        QTest::keyClick(ventana->Text3, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(ventana->Text3->text(), "Primer");
    ventana->Text3->setText("Primer aviso");
    ventana->Text4->setText("Un mes atrasado");
    ventana->IMCcuotas->setCurrentIndex(0);
    ventana->TxDes[0]->setPlainText("Señor(a) ");
    ventana->IMClabel[0]->setCurrentIndex(1);
    // Each call appends the chosen label to the text, so two calls give [nombre] twice. Choosing
    // the index alone adds nothing, or there would be three.
    ventana->IMClabel_Click(0);
    ventana->IMClabel_Click(0);
    EXPECT_EQ(ventana->TxDes[0]->toPlainText(), "Señor(a) [nombre][nombre]");
    // Saving twice, from the first part and then from the last, must leave five rows for the
    // format and not ten, with the text of the second save in the FIN row.
    ventana->Command2[0]->click();
    ventana->TxDes[4]->setPlainText("P.D.");
    ventana->Command2[4]->click();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM cob_cartacabdeta WHERE nformato = 2"), 5);
    EXPECT_EQ(texto("SELECT texto FROM cob_cartacabdeta WHERE nformato = 2 AND tpar = 'FIN'"), "P.D.");
    ventana->Command1[3]->click();
    EXPECT_TRUE(ventana->FrameLista->isVisible());
    EXPECT_EQ(ventana->MSFGcartas->rows(), 3);

    // The format's report.
    ventana->MSFGcartas->setRow(2);
    ventana->cmbImpForm->click();
    ASSERT_EQ(pdf->archivos.size(), 1);
    const QString t = test::pdfText(pdf->archivos[0]);
    EXPECT_TRUE(t.contains("Primer aviso")) << t.toStdString();
    EXPECT_TRUE(t.contains("[nombre][nombre]")) << t.toStdString();
}

TEST_F(VentanaCartasCobranza, ProponeElMayorCodigoMasUno)
{
    // Formats 1, 2 and 5: "Nuevo" proposes 6; once 5 is deleted the greatest is 2, so 3 (a deleted
    // code comes back only when nothing lies between it and the greatest left).
    formato(2, 1, "b");
    formato(5, 1, "c");
    abre();
    ventana->CmbNuevo->click();
    EXPECT_EQ(ventana->Text2->text(), "6");
    ventana->Command1[0]->click();
    // Deleting acts on the selected row, so the test stops here unless format 5 is the one
    // selected after leaving the new format.
    ASSERT_EQ(ventana->MSFGcartas->textMatrix(ventana->MSFGcartas->row(), 0), "5");
    {
        ScriptedDialogs d;
        d.expectMessageExact(QStringLiteral("¿ Desea Realmente Eliminar el Formato Nº5 de la Carta de Cobranza ?"));
        d.expectMessageExact("El formato de carta 5 se ha borrado");
        ventana->CmbBorrar->click();
    }
    // The headings plus formats 1 and 2 remain.
    EXPECT_EQ(ventana->MSFGcartas->rows(), 3);
    ventana->CmbNuevo->click();
    EXPECT_EQ(ventana->Text2->text(), "3");
}

TEST_F(VentanaCartasCobranza, GeneraAdministraEImprime)
{
    common::RelojFijo dia(QDate(2026, 5, 11));  // reference month 6
    const QString largo = QStringLiteral("MARIA DE LOS ANGELES DEL CARMEN ESPERANZA");
    alumno("11111111-1", "AAAAAAAA-1", "110", 3, "A");
    // The name and address are long, and the address holds an apostrophe, which is why they are
    // passed as parameters instead of being written into the SQL.
    cn.execute("UPDATE apoderados SET noms_apo = ?, dir_apo = ? WHERE rut_apo = 'AAAAAAAA-1'",
               {largo, QStringLiteral("Pasaje Libertador General Bernardo O'Higgins 12345, Villa Los Aromos")});
    cuota("AAAAAAAA-1", "11111111-1", 4, 100000);
    cuota("AAAAAAAA-1", "11111111-1", 5, 100000);
    // A label in brackets is replaced by the column that cob_labels names for it. Finding the
    // address in the printed letter proves that [dir] went through this table to
    // apoderados.DIR_APO.
    cn.execute("UPDATE cob_cartacabdeta SET texto = CONCAT(texto, ?) WHERE nformato = 1 AND tpar = 'CAB'", {QStringLiteral(" [dir]")});
    cn.execute("INSERT INTO cob_labels (label, campo, tabla) VALUES ('dir', 'DIR_APO', 'apoderados')");
    abre();
    {
        ScriptedDialogs d;
        d.expectMessage("Se generó 1 carta, folio 1.");
        ventana->cmb_generar->click();
    }
    {
        ScriptedDialogs d;
        // Even after answering Yes the second generation is refused, so the letter of folio 1 is
        // not generated again.
        d.expectMessage("Existen Carta ya creadas", platform::Answer::Yes);
        d.expectMessageExact("No esta permitida tal accion");
        ventana->cmb_generar->click();
    }
    ventana->cmb_administrar->click();
    EXPECT_TRUE(ventana->FrameFilro->isVisible());
    // The list behind is disabled while the letters are being managed, so the two panels can't be
    // used together.
    EXPECT_FALSE(ventana->FrameLista->isEnabled());
    ASSERT_EQ(ventana->mgcur->rows(), 2);
    EXPECT_EQ(ventana->mgcur->textMatrix(1, 1), "Basica");
    EXPECT_EQ(ventana->msfgcobra->rows(), 1);  // no course chosen yet
    {
        ScriptedDialogs d;  // an empty list prints nothing, and says so
        d.expectMessageExact("No hay cartas en la lista: elija un curso en la lista de cursos.");
        ventana->Command3[1]->click();
    }
    EXPECT_TRUE(pdf->archivos.isEmpty());
    // Choosing the course fills the letter list: the headings plus the one letter generated above.
    ventana->mgcur_Click(1);
    ASSERT_EQ(ventana->msfgcobra->rows(), 2);
    EXPECT_EQ(ventana->imcmes->currentText(), "5");
    ventana->msfgcobra_DblClick(1);
    // The empty list printed nothing, so the double click's letter is the first file.
    ASSERT_EQ(pdf->archivos.size(), 1);
    const QString t = test::pdfText(pdf->archivos[0]);
    // The words are looked for one by one because a long name may be broken across lines in the
    // PDF, where the whole string would not be found.
    for (const QString& palabra : largo.split(' '))
        EXPECT_TRUE(t.contains(palabra)) << palabra.toStdString() << "\n" << t.toStdString();
    EXPECT_TRUE(t.contains("O'Higgins")) << t.toStdString();
    EXPECT_TRUE(t.contains("Aromos")) << t.toStdString();
    EXPECT_TRUE(t.contains("TOTAL DEUDA")) << t.toStdString();
}

TEST_F(VentanaCartasCobranza, RecalculaYMuestraLasEstadisticas)
{
    // Two distinct months, 4 and 7, give the two entries of the month box. Month 4 has the years
    // 2025 and 2026, month 7 just 2026, so the year box must be refilled whenever the month
    // changes.
    cn.execute("INSERT INTO hist_deudaxcur (codenl, mes, agno, deuda, atraso) VALUES ('1103A', 4, 2026, 5000, 2), "
               "('1103A', 4, 2025, 100, 2), ('3101B', 7, 2026, 9, 3)");
    cn.execute("INSERT INTO hist_deudaxcurxmes (codenl, mes, agno, mesata, deuda) VALUES ('1103A', 4, 2025, 3, 777)");
    abre();
    {
        ScriptedDialogs d;
        d.expectMessage("Recalcular Afectará", platform::Answer::No);
        ventana->Command4->click();
    }
    // Answering No must leave the table as it was, with the row inserted above; the 777 report
    // below depends on it.
    EXPECT_EQ(filas("hist_deudaxcurxmes"), 1);
    Form_Est_deuda est;
    EXPECT_EQ(est.windowTitle(), "Form2");
    EXPECT_EQ(est.cbimes->count(), 2);
    EXPECT_EQ(est.cbiagno->count(), 2);  // 2025 and 2026 for month 4
    est.cbimes->setCurrentIndex(1);
    EXPECT_EQ(est.cbiagno->count(), 1);
    est.cbimes->setCurrentIndex(0);
    // The years are in ascending order: index 1 is 2026, whose debt of 5000 prints as "5.000", and
    // index 0 is 2025.
    est.cbiagno->setCurrentIndex(1);
    est.Command2->click();
    est.cbiagno->setCurrentIndex(0);
    // Command1 reports from hist_deudaxcurxmes, where 2025 has 777, while Command2 reports from
    // hist_deudaxcur, where that year has 100. The number printed shows which table was used.
    est.Command1->click();
    ASSERT_EQ(pdf->archivos.size(), 2);
    EXPECT_TRUE(test::pdfText(pdf->archivos[0]).contains("5.000"));
    EXPECT_TRUE(test::pdfText(pdf->archivos[1]).contains("777"));
}

}  // namespace
