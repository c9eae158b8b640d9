/*
 * Drives the annual certificate window through its own widgets and handlers, then checks its
 * labels, its grid and the text of the PDFs it produces. The fixture resets the login state,
 * connects to the test database and shows the window. A presenter on the shared report control
 * turns each preview into a PDF file, so a test presses the report button and then reads the list
 * of files. The presenter, the connection and the window opener are process-wide and are installed
 * before the action that needs them and taken out afterwards.
 */
#include "students/records/ui/form_cert_anual.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "common/ui/window_opener.h"
#include "platform/ui/grid.h"
#include "students/records/actas_fixture.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace kalmeo::students {
namespace {

// Each certificate the program's report control starts goes to a PDF of the folder.
class CertificadosAPdf final : public platform::report::ReportControl::Presenter {
public:
    // The shared report control is handed a plain pointer to this object, so the destructor must
    // withdraw it before the object is gone.
    explicit CertificadosAPdf(QString carpeta) : carpeta_(std::move(carpeta)) { common::CrystalReport().setPresenter(this); }
    ~CertificadosAPdf() override { common::CrystalReport().setPresenter(nullptr); }
    void preview(std::unique_ptr<platform::report::ReportViewer>) override
    {
        // The size is read before the new name is appended: an empty list gives certificado1.pdf,
        // the next preview certificado2.pdf, so a course run does not overwrite its own files.
        archivos << carpeta_ + QStringLiteral("/certificado%1.pdf").arg(archivos.size() + 1);
        // The export goes through the control, not through the viewer passed in, which is
        // destroyed unused when this method returns.
        common::CrystalReport().exportPdf(archivos.back());
    }
    void print(const platform::report::ReportDocument&, const QString&) override {}
    QStringList archivos;

private:
    QString carpeta_;
};

// Records the windows asked for by name.
class AbreVentanasCertificado final : public common::WindowOpener {
public:
    // The opener in force before is kept and put back by the destructor, so the replacement lasts
    // only as long as this object's scope.
    AbreVentanasCertificado() : anterior_(common::setWindowOpener(this)) {}
    ~AbreVentanasCertificado() override { common::setWindowOpener(anterior_); }
    void registerWindow(const QString&, common::WindowFactory) override {}
    QWidget* openWindow(const QString& name, const common::OpenOptions&) override
    {
        abiertas << name;
        return nullptr;
    }
    QWidget* findWindow(const QString&) const override { return nullptr; }
    void registerToolWindow(const common::ToolWindow&) override {}
    QStringList abiertas;

private:
    common::WindowOpener* anterior_;
};

class FormCertAnualTest : public test::ActasTest {
protected:
    void SetUp() override
    {
        ActasTest::SetUp();
        // There is no WHERE: every row's pg takes its nf, and this must happen before the window
        // reads the table.
        cn().execute("UPDATE promedios SET pg = nf");
        auto& s = common::loginState();
        // Assigning a fresh state first drops whatever an earlier test in the same process left in
        // the fields not set here.
        s = common::LoginState{};
        s.AnnoActual = "2026";
        s.RutaApp = kalmeo::test::sourceDir() + "/";
        common::ConexionBD = db.openAnother();
        ASSERT_TRUE(carpeta.isValid());
        pdf = std::make_unique<CertificadosAPdf>(carpeta.path());
        ventana = std::make_unique<FormCertAnual>();
        ventana->show();
    }
    void TearDown() override
    {
        // The dialog script is checked first; then the window goes before the presenter and the
        // connection, which it may still use.
        dialogs.verify();
        ventana.reset();
        pdf.reset();
        common::ConexionBD.reset();
    }
    void elige(const QString& apellido)
    {
        // Setting the text alone must bring up the list. The first entry is then taken, so the
        // text has to put the wanted student on top.
        ventana->txt_nom_alu->setText(apellido);
        ASSERT_TRUE(ventana->lst_nom_alu->isVisible());
        ventana->lst_nom_alu_Click(0);
    }

    test::ScriptedDialogs dialogs;
    QTemporaryDir carpeta;
    std::unique_ptr<CertificadosAPdf> pdf;
    std::unique_ptr<FormCertAnual> ventana;
};

TEST_F(FormCertAnualTest, OneStudentThenAnotherEachWithHisOwnValues)
{
    EXPECT_TRUE(ventana->FrmAlumno->isVisible());
    EXPECT_FALSE(ventana->FrmCurso->isVisible());
    EXPECT_TRUE(ventana->OptInd->isChecked());
    EXPECT_TRUE(ventana->OptDesPan->isChecked());
    EXPECT_EQ(ventana->Lblasistencia->text(), "__");
    elige("BRAVO");
    EXPECT_EQ(ventana->txt_nom_alu->text(), "BRAVO  D'AMICO  BENJAMIN");
    EXPECT_EQ(ventana->txt_cur_alu->text(), "3A - EB");
    EXPECT_FALSE(ventana->lst_nom_alu->isVisible());
    EXPECT_FALSE(ventana->txt_nom_alu->isEnabled());
    EXPECT_EQ(ventana->MSFlexGrid1->rows(), 3);
    // Rows count from 0, so this is the last of the three. "EX" here appears as "EXIMIDO(A)" on
    // the certificate.
    EXPECT_EQ(ventana->MSFlexGrid1->textMatrix(2, 2), "EX");
    EXPECT_EQ(ventana->LblPGrel->text(), "5,9");
    EXPECT_EQ(ventana->LblReligion->text(), "B");
    EXPECT_EQ(ventana->LblSitFin->text(), "REPROBADO");
    EXPECT_EQ(ventana->LblCurso->text(), "Tercer Año de ");
    ASSERT_TRUE(ventana->BtnGenRep->isEnabled());
    ventana->BtnGenRep->click();
    ASSERT_EQ(pdf->archivos.size(), 1);
    const QString texto = test::pdfText(pdf->archivos[0]);
    EXPECT_NE(texto.indexOf("D'AMICO"), -1) << texto.toStdString();
    EXPECT_NE(texto.indexOf("EXIMIDO(A)"), -1) << texto.toStdString();
    EXPECT_NE(texto.indexOf("LENGUAJE"), -1) << texto.toStdString();

    ventana->btn_otro_alu->click();
    // The labels must be blank again before the next student: the "B" in religion and the "EX" in
    // cell (2, 2) would otherwise pass for his. They become "MB" and "6,3" below.
    EXPECT_EQ(ventana->Lblasistencia->text(), "__");
    EXPECT_TRUE(ventana->LblReligion->text().isEmpty());
    EXPECT_TRUE(ventana->txt_nom_alu->isEnabled());
    elige("AL");
    EXPECT_EQ(ventana->txt_rut_alu->text(), "11111111-1");
    EXPECT_EQ(ventana->LblReligion->text(), "MB");
    EXPECT_EQ(ventana->MSFlexGrid1->textMatrix(2, 2), "6,3");

    // A student listed for an inactive course row has no certificate: nothing is shown for him.
    ventana->btn_otro_alu->click();
    dialogs.expectMessage("no está activo en ningún curso");
    elige("FU");
    EXPECT_TRUE(ventana->txt_rut_alu->text().isEmpty());
    EXPECT_EQ(ventana->Lblasistencia->text(), "__");
    EXPECT_FALSE(ventana->BtnGenRep->isEnabled());
}

TEST_F(FormCertAnualTest, ThePrinterButtonOpensTheSharedDefaultPrinterWindow)
{
    AbreVentanasCertificado abridor;
    ventana->BtnConfImp->click();
    EXPECT_EQ(abridor.abiertas, QStringList{"Form_cambiar_impresora_predeterminada"});
}

TEST_F(FormCertAnualTest, ACourseRunPrintsEachStudentsOwnMatrix)
{
    ventana->OptOptCur->setChecked(true);
    EXPECT_TRUE(ventana->FrmCurso->isVisible());
    ventana->CmbModalidad->setCurrentIndex(0);
    // Qt does not send "activated" for an index set from code, so the handler is called by hand,
    // here and for the grade.
    ventana->CmbModalidad_Click();
    ASSERT_EQ(ventana->Cmb_Grado->count(), 8);
    ventana->Cmb_Grado->setCurrentIndex(2);
    ventana->Cmb_Grado_Click();
    ASSERT_EQ(ventana->Cmb_Let_Cur->count(), 1);
    ventana->Cmb_Let_Cur->setCurrentIndex(0);
    ventana->BtnGenRep_Click();
    // One file for each certificate, in the order of the run: ALVAREZ is in the first and ESPINOZA
    // in the last.
    ASSERT_EQ(pdf->archivos.size(), 4);
    EXPECT_NE(test::pdfText(pdf->archivos[0]).indexOf("ALVAREZ"), -1);
    // EMA has no matrix rows: her certificate shows none of the student's before her.
    const QString ema = test::pdfText(pdf->archivos[3]);
    // Her name is checked too, because a PDF with no text at all would also lack MATEMATICA.
    EXPECT_NE(ema.indexOf("ESPINOZA"), -1) << ema.toStdString();
    EXPECT_EQ(ema.indexOf("MATEMATICA"), -1) << ema.toStdString();
    EXPECT_TRUE(ventana->FrmCurso->isVisible());
    EXPECT_EQ(ventana->Lblasistencia->text(), "__");
}

}  // namespace
}  // namespace kalmeo::students
