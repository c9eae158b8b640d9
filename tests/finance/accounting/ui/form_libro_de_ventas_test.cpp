/*
 * Checks what one click on the sales book window produces: two control checks first, then the
 * printed book. The cheque check and the comparison with the accounting system each hand over a
 * workbook only when they find something, and the fixture's replaced opener collects those paths
 * in abiertos. The report is diverted to a PDF whose text is read back, so the tests see what
 * would be printed. A check that cannot run, or a folio outside the cash desks, ends the run with
 * a message and no book.
 */
#include "finance/accounting/ui/form_libro_de_ventas.h"

#include "common/conexion.h"
#include "common/reloj.h"
#include "finance/accounting/ui/ventanas_contabilidad.h"
#include "common/ui/documentos.h"
#include "finance/accounting/libro_ventas_fixture.h"
#include "testkit/capturas.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/textos_cortados.h"
#include "testkit/xlsx_lectura.h"

#include <QDateEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::ScriptedDialogs;

namespace {

class FormLibroVentasTest : public kalmeo::test::LibroVentasTest {
protected:
    void SetUp() override
    {
        LibroVentasTest::SetUp();
        common::ConexionBD = db.shared();
        // The pointer refers to a fixture member and stays in force until TearDown clears it.
        setAjustesCajaParaPruebas(&caja);
        // Records the path instead of opening the workbook. It captures this fixture, which is why
        // TearDown must reinstate the previous opener.
        previoAbre_ = common::setAbreDocumento([this](const QString& r) {
            abiertos << r;
            return true;
        });
    }
    void TearDown() override
    {
        // The workbooks are not written to carpeta, whose contents go with the fixture, so they
        // are removed one by one.
        for (const QString& r : abiertos)
            QFile::remove(r);
        common::setAbreDocumento(previoAbre_);
        setAjustesCajaParaPruebas(nullptr);
        common::ConexionBD.reset();
        LibroVentasTest::TearDown();
    }
    // Covers the whole month in which the tests date their receipts and credit notes; the window
    // itself opens on a single day.
    void marzo(Form_libro_de_ventas& w)
    {
        w.dtp_inicio->setDate(QDate(2026, 3, 1));
        w.dtp_fin->setDate(QDate(2026, 3, 31));
    }
    QStringList abiertos;
    QTemporaryDir carpeta;

private:
    common::AbreDocumentoFn previoAbre_;
};

TEST_F(FormLibroVentasTest, TheChecksTheirWorkbooksAndThePrintedBook)
{
    // The longest name the column holds.
    const QString largo = QStringLiteral("CORPORACIÓN EDUCACIONAL MMMMMMM PONIENTE");
    cn.execute("UPDATE establecimientos SET nom_est = ?", {largo});
    // A cheque payment without its cheque, a receipt missing in the accounting system, one with
    // another amount there, and a credit note.
    pago(boleta(100, "2026-03-03"), cuota(30000, 30000, 30000), 30000, "chqe");
    pago(boleta(101, "2026-03-04"), cuota(20000, 16000, 16000), 16000);
    // Folio 100 is held at 25000 against the 30000 paid, and folio 101 gets no entry at all: these
    // are the two mismatches the message must count.
    contable(baseCorporacion, 100, "2026-03-03", "25000");
    cn.execute("INSERT INTO fnza_ntcr (fecha_ntcr, run_apo, folio_fisico_ntcr, monto_ntcr, estado_ntcr, colegio) VALUES "
               "('2026-03-05', 'A', 7, 1500, 'aprb', 'QRB001')");

    Form_libro_de_ventas w;
    // Carga takes the day as an argument, so the opening dates can be checked here without fixing
    // the clock.
    w.Carga(QDate(2026, 4, 2));
    EXPECT_EQ(w.dtp_inicio->date(), QDate(2026, 4, 2));
    EXPECT_EQ(w.dtp_fin->date(), QDate(2026, 4, 2));
    marzo(w);
    // Attached to the report before the click, since the book is produced during it.
    test::InformeEnPdf pdf(w.CrystalReport1, carpeta.path(), QStringLiteral("libro"));
    {
        ScriptedDialogs d;  // where the two workbooks went, and how many rows each
        d.expectMessage("Las planillas de control quedaron en la carpeta de documentos.");
        w.Command1->click();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_TRUE(d.messages()[0].text.contains("Pagos con cheque sin su cheque ingresado (1):"));
        EXPECT_TRUE(d.messages()[0].text.contains("Boletas que no coinciden con Softland (2):"));
    }
    // The order is that of the checks: the cheque workbook first, the comparison second.
    ASSERT_EQ(abiertos.size(), 2);
    EXPECT_TRUE(abiertos[0].contains("Cheques no vinculados"));
    EXPECT_EQ(test::LeeHojaXlsx(abiertos[0]).at({2, 5}).valor, "100");
    const auto compara = test::LeeHojaXlsx(abiertos[1]);
    // Keys are row, then column. The missing folio 101 comes ahead of folio 100 with its differing
    // amount, so the rows are not in folio order.
    EXPECT_EQ(compara.at({2, 6}).valor, "Boleta esta en Kalmeo y NO esta en Softland");
    EXPECT_EQ(compara.at({3, 6}).valor, "No coincide monto Kalmeo con Softland,Kalmeo: 30000 Softland: 25000");
    EXPECT_EQ(w.pgbar->maximum(), 2);

    ASSERT_EQ(pdf.archivos.size(), 1);
    const QString texto = test::pdfText(pdf.archivos[0]);
    EXPECT_TRUE(texto.contains("Libro de Ventas de Marzo"));
    EXPECT_TRUE(texto.contains("30.000"));
    EXPECT_TRUE(texto.contains("16.000"));
    EXPECT_TRUE(texto.contains("1.500"));
    // The long name is printed whole, within its box.
    EXPECT_TRUE(texto.simplified().contains("PONIENTE")) << texto.toStdString();
    // The title is derived from the range: 1 to 31 March gives the month's name.
    EXPECT_EQ(w.CrystalReport1.formula(3), "titulo = 'Libro de Ventas de Marzo'");
    EXPECT_EQ(w.CrystalReport1.formula(10), QStringLiteral("establecimiento = '%1'").arg(largo));
    EXPECT_TRUE(test::TextosCortados(w).empty());
    test::GuardaCaptura(w, "libro_de_ventas");
    // The PDF is copied out only when the variable names a folder; an ordinary run leaves nothing
    // behind.
    if (const QString carpetaCapturas = qEnvironmentVariable("KALMEO_CAPTURAS"); !carpetaCapturas.isEmpty())
        QFile::copy(pdf.archivos[0], QDir(carpetaCapturas).filePath(QStringLiteral("libro_de_ventas.pdf")));
}

TEST_F(FormLibroVentasTest, ADeskNineLineIsToldAndNoBookIsShown)
{
    // Folio 100 lies within a cash desk's range, while 500 and 800 lie in none, so the message
    // must name those two and leave 100 out.
    pago(boleta(100, "2026-03-03"), cuota(10, 10, 10), 10);
    pago(boleta(500, "2026-03-03"), cuota(10, 10, 10), 10);
    pago(boleta(800, "2026-03-04"), cuota(10, 10, 10), 10);
    // All three folios agree with the accounting system, 10 against 10, so the comparison has
    // nothing to report and only the desk ranges can stop the book.
    contable(baseCorporacion, 100, "2026-03-03", "10");
    contable(baseCorporacion, 500, "2026-03-03", "10");
    contable(baseCorporacion, 800, "2026-03-04", "10");
    Form_libro_de_ventas w;
    marzo(w);
    test::InformeEnPdf pdf(w.CrystalReport1, carpeta.path(), QStringLiteral("libro"));
    {
        ScriptedDialogs d;  // one report of both lines, with what to do
        d.expectMessage("2 grupos de folios están fuera de las cajas: el libro de ventas no se emite");
        w.Command1->click();
        ASSERT_EQ(d.messages().size(), 1u);
        // Both folios have to appear in one message, on consecutive lines and in ascending order;
        // a run that stopped at the first would miss 800.
        EXPECT_TRUE(d.messages()[0].text.contains("El folio 500 no se encuentra en el rango de las cajas definidas\n"
                                                  "El folio 800 no se encuentra en el rango de las cajas definidas"))
            << d.messages()[0].text.toStdString();
    }
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_TRUE(pdf.archivos.isEmpty());
}

TEST_F(FormLibroVentasTest, AFailedCheckIsNamedAndNothingAfterItRuns)
{
    pago(boleta(100, "2026-03-03"), cuota(10, 10, 10), 10);
    // The comparison depends on this setting, so removing the row makes the check itself fail,
    // which is different from a check that finds mismatches: those are reported and the book is
    // still printed.
    cn.execute("DELETE FROM cfg WHERE param = 'Bodega_UPAGO'");
    Form_libro_de_ventas w;
    marzo(w);
    test::InformeEnPdf pdf(w.CrystalReport1, carpeta.path(), QStringLiteral("libro"));
    {
        ScriptedDialogs d;
        d.expectMessage("Bodega_UPAGO");
        w.Command1->click();
        // The message names the stage as well as the missing setting, so the user knows which
        // check broke off.
        EXPECT_TRUE(d.messages().at(0).text.contains("comparación de boletas con Softland"))
            << d.messages().at(0).text.toStdString();
    }
    EXPECT_TRUE(pdf.archivos.isEmpty());
}

TEST_F(FormLibroVentasTest, TheWindowOpensOnTodayForWhoReachesItsMenuItem)
{
    // Fixed before the window is created, because opening through the registry takes the day from
    // the clock, unlike the direct call to Carga.
    common::RelojFijo hoy(QDate(2026, 8, 14));
    test::RegistroVentanas registro;
    registraVentanasContabilidad(registro);
    auto& s = common::loginState();
    s.CargoUsuario = QStringLiteral("#ADM#");
    auto abierta = registro.crea("Form_libro_de_ventas");
    auto* w = qobject_cast<Form_libro_de_ventas*>(abierta.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dtp_inicio->date(), QDate(2026, 8, 14));
    EXPECT_EQ(w->dtp_fin->date(), QDate(2026, 8, 14));

    // The same role is tried twice, refused with AccesoFinanzas false and admitted with it true,
    // so that flag alone decides here. The login state is consulted anew at each creation.
    s.CargoUsuario = QStringLiteral("#CAJ#");
    s.AccesoFinanzas = false;
    {
        ScriptedDialogs d;
        d.expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
        EXPECT_EQ(registro.crea("Form_libro_de_ventas"), nullptr);
    }
    s.AccesoFinanzas = true;
    EXPECT_NE(registro.crea("Form_libro_de_ventas"), nullptr);
}

TEST_F(FormLibroVentasTest, TotalsPastThirtyTwoBitsAreComparedAndPrintedWhole)
{
    // Two receipts of 2,000,000,000 and 1,500,000,000 pesos, the first paid in two movements;
    // the accounting system holds the same amounts. Each total passes 32 bits.
    const qint64 a = boleta(100, "2026-03-03");
    // Each single amount stays below 2147483647, the signed 32-bit limit, and it is the sums that
    // pass it: 2000000000 + 1500000000 = 3500000000 for the receipts and 2000000000 + 2000000000 =
    // 4000000000 for the credit notes.
    pago(a, cuota(1000000000, 1000000000, 1000000000), 1000000000);
    pago(a, cuota(1000000000, 1000000000, 1000000000), 1000000000);
    pago(boleta(101, "2026-03-03"), cuota(2000000000, 1500000000, 1500000000), 1500000000);
    // One amount is given with four zero decimals and the other with none. Both must equal the
    // payments, so the comparison has to go by value and not by text.
    contable(baseCorporacion, 100, "2026-03-03", "2000000000.0000");
    contable(baseCorporacion, 101, "2026-03-03", "1500000000");
    cn.execute("INSERT INTO fnza_ntcr (fecha_ntcr, run_apo, folio_fisico_ntcr, monto_ntcr, estado_ntcr, colegio) VALUES "
               "('2026-03-05', 'A', 7, 2000000000, 'aprb', 'QRB001'), ('2026-03-06', 'B', 8, 2000000000, 'aprb', "
               "'QRB001')");
    Form_libro_de_ventas w;
    marzo(w);
    test::InformeEnPdf pdf(w.CrystalReport1, carpeta.path(), QStringLiteral("libro"));
    {
        ScriptedDialogs d;
        w.Command1->click();
    }
    // Nothing differs and no cheque was paid: no workbook.
    EXPECT_TRUE(abiertos.isEmpty());
    ASSERT_EQ(pdf.archivos.size(), 1);
    const QString texto = test::pdfText(pdf.archivos[0]).simplified();
    EXPECT_TRUE(texto.contains("3.500.000.000")) << texto.toStdString();  // the day's and the period's total
    EXPECT_TRUE(texto.contains("2.000.000.000"));
    EXPECT_TRUE(texto.contains("4.000.000.000"));  // the credit notes
    // The formula carries bare digits; the thousands dots seen in the printed text are added by
    // the report.
    EXPECT_EQ(w.CrystalReport1.formula(6), "monto_ntcr = '4000000000'");
}

}  // namespace
