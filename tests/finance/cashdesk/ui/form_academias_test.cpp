/*
 * Runs the bulk academy receipts, the workshop report and the sports workshop receipt window
 * through their buttons, against a seeded accounting database whose name is held in `base`.
 * Receipts move in two stages: a run produces a file and fills the grid, and booking is accepted
 * only once the accounting side holds the folio. The fixture lends the windows its connection and
 * cash settings, and replaces the function that opens documents with one that records the path.
 * Some tests swap in settings of their own to choose which company a window reads.
 */
#include "finance/cashdesk/ui/form_academias_masivo.h"
#include "finance/cashdesk/ui/form_boletas_talleres.h"
#include "finance/cashdesk/ui/form_informe_talleres.h"

#include "common/conexion.h"
#include "common/ui/documentos.h"
#include "finance/cashdesk/academias_fixture.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::ScriptedDialogs;

namespace {

// Puts the shared connection, the settings and the document opener in place for each test. Paths
// that a window asks to open collect in a list, so no outside program starts.
class VentanasAcademiasTest : public kalmeo::test::AcademiasTest {
protected:
    void SetUp() override
    {
        AcademiasTest::SetUp();
        common::ConexionBD = db.shared();
        setAjustesCajaParaPruebas(&caja);
        // The call hands back the opener it replaces, which is kept for TearDown. The new one
        // captures this fixture, so it must not stay installed after the test; returning true
        // tells the window that the document opened.
        previoAbre_ = common::setAbreDocumento([this](const QString& r) {
            abiertos << r;
            return true;
        });
    }
    void TearDown() override
    {
        common::setAbreDocumento(previoAbre_);
        setAjustesCajaParaPruebas(nullptr);
        common::ConexionBD.reset();
        AcademiasTest::TearDown();
    }
    QStringList abiertos;

private:
    common::AbreDocumentoFn previoAbre_;
};

// Follows one payment of 25000 through a cancelled run, a completed run, a refused booking and an
// accepted one.
TEST_F(VentanasAcademiasTest, ARunItsGridAndItsBookingThroughTheWindow)
{
    familia("12345678-5", "22333444-5");
    inscripcion(20, "22333444-5", 1);
    pago("12345678-5", "22333444 - BÁSQUETBOL", 25000, "2026-04-02");
    cn.execute("INSERT INTO fnza_detalle_mensualidad (agno, mes, run_alu, concepto) VALUES (2026, 3, '22333444-5', "
               "'esco')");
    contable(17000, "2026-01-01", 1, "1-9");

    Form_academias_masivo w;
    w.dtp_desde->setDate(QDate(2026, 4, 1));
    w.dtp_hasta->setDate(QDate(2026, 4, 30));
    w.dtp_impresion->setDate(QDate(2026, 4, 15));
    {
        // Cancel ends the run before anything is written.
        ScriptedDialogs d;
        // An empty optional stands for pressing Cancel in the folio prompt.
        d.expectInput(std::nullopt);
        w.Command1->click();
        EXPECT_EQ(d.inputs().at(0).prompt, "Ingrese folio para masivo, ultimo generado fue 17975");
        EXPECT_EQ(d.inputs().at(0).title, "Folio de inicio de boletas");
    }
    EXPECT_EQ(filas("temp_boletas_academia"), 0);
    EXPECT_EQ(filas("fnza_folios_electronicos"), 0);
    {
        ScriptedDialogs d;
        // The amount in the message is the family's single payment, 25000, and the folio given
        // here is the one the grid then shows in its first row.
        d.expectInput(QStringLiteral("17975")).expectMessage("Se ha generado archivo para masivo por 25000 en, ");
        w.Command1->click();
    }
    EXPECT_EQ(w.grid_academias->textMatrix(0, 0), "Nº");
    EXPECT_EQ(w.grid_academias->textMatrix(0, 1), "folio(*)");
    EXPECT_EQ(w.grid_academias->textMatrix(1, 1), "17975");
    {
        ScriptedDialogs d;
        // Only folio 17000 is in the accounting data so far, so booking 17975 is refused; the row
        // added next is what lets the second attempt through.
        d.expectMessage("No se puede agregar boletas a Kalmeo si antes no estan en Softland");
        w.Command2->click();
    }
    contable(17975, "2026-04-15", 4, "12345678-5");
    // Changing the picker after the run does not move the booking's date.
    w.dtp_impresion->setDate(QDate(2026, 4, 20));
    {
        ScriptedDialogs d;
        d.expectMessageExact("Se han agregado los folio al sistema");
        w.Command2->click();
    }
    // The receipt carries the date of the run, the 15th, and not the 20th that the picker shows
    // when it is booked.
    EXPECT_EQ(texto("SELECT fecha_blta FROM fnza_boletas"), "2026-04-15");
}

TEST_F(VentanasAcademiasTest, TheWorkshopReportOpensItsWorkbook)
{
    cn.execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    // The database name is spliced into the text because a table's qualifier cannot be a bound
    // value. This header row and the line added next share nroint 1, which ties them together.
    cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gsaen (tipo, folio, codbode, fecha, nroint, codaux, solicitadopor, "
                              "glosa, total, CondPago) VALUES ('B', 5, '4', '2026-04-02', 1, '1-9', 'TENIS', "
                              "'ANA          Curso: EB ', 1000, '109')")
                   .arg(base));
    cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gmovi (nroint, tipo, codprod, preUniMB) VALUES (1, 'B', 'B4', 1000)")
                   .arg(base));
    Form_informe_talleres w;
    w.dtp_inicio->setDate(QDate(2026, 4, 1));
    w.dtp_fin->setDate(QDate(2026, 4, 30));
    // Nothing is expected, so both presses of the report button have to finish without a message.
    ScriptedDialogs d;
    w.Command1->click();
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_TRUE(QFile::exists(abiertos[0]));
    // The report writes a real workbook, so the test deletes it once it has been seen.
    QFile::remove(abiertos[0]);
    // No rows: no workbook and no message.
    w.dtp_inicio->setDate(QDate(2026, 5, 1));
    w.Command1->click();
    // The count still stands at the one from April, which shows that the empty May range opened
    // nothing.
    EXPECT_EQ(abiertos.size(), 1);
    EXPECT_FALSE(w.pgbar->isVisible());
}

TEST_F(VentanasAcademiasTest, TheSportsWorkshopWindowProposesChecksAndClears)
{
    contable(17000, "2026-01-01", 1, "1-9");
    cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES ('11222333-4', 'PEREZ', "
               "'SOTO', 'ANA')");
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, confirmado, fec_mat_r) VALUES ('11222333-4', 2019, 'SI', "
               "'2019-03-01')");
    Form_boletas_talleres w;
    ASSERT_TRUE(w.abre());
    EXPECT_EQ(w.txt_folio->text(), "17975");
    // Setting the text is enough to fill the list; three letters of the surname leave the one
    // seeded student.
    w.txt_NombreCompleto->setText("PER");
    ASSERT_EQ(w.lst_Alumnos->count(), 1);
    w.lst_Alumnos->setCurrentRow(0);
    // The signal is raised directly, so the choice does not depend on mouse positions or on the
    // window being shown. Choosing fills in the student's number and locks the name box until the
    // form is cleared.
    emit w.lst_Alumnos->itemDoubleClicked(w.lst_Alumnos->item(0));
    EXPECT_EQ(w.txt_RutBusqueda->text(), "11222333-4");
    EXPECT_TRUE(w.txt_NombreCompleto->isReadOnly());
    {
        ScriptedDialogs d;
        w.txt_folio->setText("17000");
        d.expectMessageExact("Folio ingresado ya existe, aumente el folio en uno");
        w.cmd_generar_boleta->click();
    }
    {
        ScriptedDialogs d;  // a free folio: no message at all
        w.txt_folio->setText("17975");
        w.cmd_generar_boleta->click();
    }
    w.cmd_limpiar->click();
    // Clearing proposes 17001, one above the 17000 in the accounting data, and not the 17975
    // offered on opening.
    EXPECT_EQ(w.txt_folio->text(), "17001");
    EXPECT_FALSE(w.txt_NombreCompleto->isReadOnly());
    EXPECT_TRUE(w.txt_NombreCompleto->text().isEmpty());
}

// The campus's company is the one its settings name for it: an installation names only its own.
TEST_F(VentanasAcademiasTest, TheSportsWorkshopWindowReadsTheCompanyOfItsCampus)
{
    contable(17000, "2026-01-01", 1, "1-9");
    struct Caso {
        const char* campus;
        QString tolvena, corporacion;
    };
    // Each case puts the seeded database under the setting its campus should use and another name
    // under the other one. Seeing folio 17000 reported as taken therefore shows that the right
    // setting was read.
    for (const Caso& c : {Caso{"QRB001", "TOLVENA", base}, Caso{"QRA001", base, "CORPORACIONVQ"}}) {
        SCOPED_TRACE(c.campus);
        cn.execute("UPDATE cfg SET valor = ? WHERE param = 'CODVQ'", {c.campus});
        // A copy, so the fixture's own settings stay as they were. It is declared before the
        // window and so outlives it, which matters because the program keeps only a pointer to it.
        AjustesCaja ajustes = caja;
        ajustes.baseContableTolvena = c.tolvena;
        ajustes.baseContableCorporacion = c.corporacion;
        setAjustesCajaParaPruebas(&ajustes);
        ScriptedDialogs d;  // opening says nothing
        Form_boletas_talleres w;
        ASSERT_TRUE(w.abre());
        EXPECT_EQ(w.txt_folio->text(), "17975");
        w.txt_folio->setText("17000");
        d.expectMessageExact("Folio ingresado ya existe, aumente el folio en uno");
        w.cmd_generar_boleta->click();
    }
}

// A company missing from the authorised list is told as the setting that lacks it, in the
// program's words: no procedure's name.
TEST_F(VentanasAcademiasTest, TheSportsWorkshopWindowTellsWhichSettingLacksTheCompany)
{
    AjustesCaja ajustes = caja;
    // The list now holds only another name, so the company the window needs is no longer
    // authorised and opening must fail.
    ajustes.basesContables = {QStringLiteral("OTRA")};
    setAjustesCajaParaPruebas(&ajustes);
    ScriptedDialogs d;
    d.expectMessage(QStringLiteral("BasesContables"));
    Form_boletas_talleres w;
    EXPECT_FALSE(w.abre());
    // Confirms that the expected message did appear before the last one is taken from the list.
    d.verify();
    const platform::MessageRequest m = d.messages().back();
    EXPECT_TRUE(m.text.contains(base)) << m.text.toStdString();
    // Neither the text nor the title may show these internal names; the company's name, checked
    // above, must be there.
    for (const QString& interno : {QStringLiteral("Form_"), QStringLiteral(".BaseContable"), QStringLiteral("Form_Load")})
        EXPECT_FALSE(m.text.contains(interno) || m.title.contains(interno)) << m.text.toStdString();
}

}  // namespace
