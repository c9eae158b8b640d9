// The receipt book's frame work: the pickers' fill with its two refusals, and the launch of the annex
// and the book over this session's table, to the screen or the printer, with its errors' sources.
#include "finance/cashdesk/ui/libro_boletas_reporte.h"

#include "common/conexion.h"
#include "common/reloj.h"
#include "finance/cashdesk/libro_boletas.h"
#include "finance/cashdesk/masivas_fixture.h"
#include "platform/ui/report/report_control.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::finance {
namespace {

// The printed reports' titles, in the order they went to the printer.
class ImpresoraLibro final : public platform::report::ReportControl::Presenter {
public:
    // The viewer arrives by unique_ptr and is destroyed when this returns, so no window opens. The
    // fixed word it leaves tells a preview from a printed title in the same list.
    void preview(std::unique_ptr<platform::report::ReportViewer>) override { titulos << QStringLiteral("pantalla"); }
    void print(const platform::report::ReportDocument&, const QString& titulo) override { titulos << titulo; }
    QStringList titulos;
};

// Every test starts from the same March 2024 book: one approved receipt of 45000 and one void of
// 12000, under a school code tied to its establishment through cod_rbd 12345. The window functions
// read some of this through process-wide state, so SetUp sets that state and TearDown lets go of
// the connection.
class LibroBoletasReporteTest : public test::MasivasTest {
protected:
    void SetUp() override
    {
        // The base goes first because db and cn are used by the lines after it.
        MasivasTest::SetUp();
        common::ConexionBD = db.shared();
        // QTemporaryDir::path() has no trailing slash, so one is added to make the folder a usable
        // prefix.
        common::loginState().RutaApp = dir.path() + QLatin1Char('/');
        // The source is a callback that asks for the connection when a report needs it. It
        // captures the fixture, which is sound because cr is a member and dies with it.
        cr.setConnectionSource([this] { return db.shared(); });
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('12345', 'COLEGIO DEL VALLE')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd) VALUES ('QRA001', 'Colegio del Valle', '12345')");
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRA001', '', '')");
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, fecha_blta, monto_blta, estado_blta) VALUES "
                   "(7001, 'QRA001', '2024-03-04', 45000, 'aprb'), (7002, 'QRA001', '2024-03-05', 12000, 'nula')");
    }
    void TearDown() override
    {
        // The global pointer is released before the base teardown, so it does not keep this test's
        // connection alive into the next one.
        common::ConexionBD.reset();
        MasivasTest::TearDown();
    }
    QTemporaryDir dir;
    platform::report::ReportControl cr;
};

TEST_F(LibroBoletasReporteTest, ElAnexoYElLibroEnPantalla)
{
    test::InformeEnPdf pdf{cr, dir.path(), QStringLiteral("libro")};
    test::ScriptedDialogs dialogos;  // no box follows the reports on screen
    EXPECT_TRUE(Libro_boletas_reporte(3, 2024, QStringLiteral("QRA001"), cn, cr, DestinoLibroBoletas::Pantalla));
    // An ASSERT, since both entries are indexed below: the annex comes first, then the book.
    ASSERT_EQ(pdf.archivos.size(), 2);
    // Only when the variable is set are the PDFs also kept, in the folder it names. QFile::copy
    // does not overwrite, so a file of the same name already there stays as it was.
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS_LIBRO"))
        for (const QString& a : pdf.archivos)
            QFile::copy(a, qEnvironmentVariable("KALMEO_CAPTURAS_LIBRO") + "/" + QFileInfo(a).fileName());
    // simplified() turns every run of blanks and line breaks into one space, which lets a whole
    // totals row be matched as a single string.
    const QString anexo = test::pdfText(pdf.archivos[0]).simplified();
    const QString libro = test::pdfText(pdf.archivos[1]).simplified();
    EXPECT_TRUE(anexo.contains("Anexo a Libro de Boletas")) << anexo.toStdString();
    EXPECT_TRUE(anexo.contains("MARZO de 2024"));
    EXPECT_TRUE(anexo.contains("7002"));
    // The annex carries the void receipt and leaves the approved one out; the book shows both.
    EXPECT_FALSE(anexo.contains("7001"));
    EXPECT_TRUE(libro.contains("MARZO de 2024")) << libro.toStdString();
    EXPECT_TRUE(libro.contains("7001"));
    EXPECT_TRUE(libro.contains("45.000"));
    EXPECT_TRUE(libro.contains("-12.000"));
    // The void that carried an amount counts as income and as outflow in the month's sums.
    EXPECT_TRUE(libro.contains("Total del mes (3 documentos) 57.000 -12.000 0")) << libro.toStdString();
    // The annex has only the outflow side, so its total is -12000, while the book's income is
    // 45000 + 12000 = 57000.
    EXPECT_TRUE(anexo.contains("Total del anexo -12.000 0")) << anexo.toStdString();
    EXPECT_EQ(cr.formula(1), "tit_mes_agno='MARZO de 2024'");
    EXPECT_TRUE(cr.selectionFormula().isEmpty());
}

TEST_F(LibroBoletasReporteTest, ALaImpresoraConSuAviso)
{
    ImpresoraLibro impresora;
    cr.setPresenter(&impresora);
    test::ScriptedDialogs dialogos;
    // Queued before the launch because the box appears while the call is still running.
    dialogos.expectMessageExact("Impresion OK");
    EXPECT_TRUE(Libro_boletas_reporte(3, 2024, QStringLiteral("QRA001"), cn, cr, DestinoLibroBoletas::Impresora));
    EXPECT_EQ(impresora.titulos, (QStringList{"Anexo a Libro de Boletas", "Libro de Boletas"}));
    ASSERT_EQ(dialogos.messages().size(), 1u);
    EXPECT_EQ(dialogos.messages()[0].title, "OK");
    // cr outlives the local presenter, so it is detached before that object goes out of scope.
    cr.setPresenter(nullptr);
}

TEST_F(LibroBoletasReporteTest, UnErrorLlegaConLaCadenaDeOrigenes)
{
    // A database name that does not exist makes the launch fail while it reads the school's
    // configuration. The UPDATE relies on the base fixture having this cfg row.
    cn.execute("UPDATE cfg SET valor = 'no_existe_2004' WHERE param = 'BDLegado2004'");
    ImpresoraLibro impresora;
    cr.setPresenter(&impresora);
    try {
        Libro_boletas_reporte(3, 2024, QStringLiteral("QRA001"), cn, cr, DestinoLibroBoletas::Pantalla);
        FAIL() << "sin error";
    } catch (const ErrorFinanzas& e) {
        // The innermost source stands first and each caller adds its own name after a CRLF.
        EXPECT_EQ(e.origen(), "Configuración del colegio\r\nLibro_boletas\r\nLibro_boletas_reporte");
        const platform::MessageRequest m = AnomaliaLibroBoletas(e);
        EXPECT_EQ(m.title, "ANOMALIA");
        EXPECT_EQ(m.text, e.descripcion() + "\r\nConfiguración del colegio\r\nLibro_boletas\r\nLibro_boletas_reporte\r\n" +
                              QString::number(e.numero()));
    }
    // Neither preview nor print was reached, so the failure comes before the first report goes
    // out.
    EXPECT_TRUE(impresora.titulos.isEmpty());
    cr.setPresenter(nullptr);
}

TEST_F(LibroBoletasReporteTest, LosSelectoresYSusRechazos)
{
    QComboBox IC1, IC2, IC3;
    {
        // The fixed clock lasts until the closing brace, so the later cases can set dates of their
        // own.
        common::RelojFijo enero(QDate(2025, 1, 15));
        Load_Combos_Libro_boletas(IC1, IC2, IC3, cn);
        // With one entry per year, 21 entries ending in 2025 start at 2005.
        EXPECT_EQ(IC1.count(), 21);
        EXPECT_EQ(IC1.currentText(), "2025");
        EXPECT_EQ(IC1.currentIndex(), IC1.count() - 1);
        EXPECT_EQ(IC2.currentText(), "Enero");
        // Item data is counted from zero, so index 8 is the ninth month.
        EXPECT_EQ(IC2.itemData(8).toString(), "sep");
        EXPECT_EQ(IC3.currentData().toString(), "QRA001");
    }
    test::ScriptedDialogs dialogos;
    cn.execute("DELETE FROM establecimientos");
    dialogos.expectMessageExact("No se encontro la informacion del establecimiento.");
    try {
        common::RelojFijo dia(QDate(2024, 6, 3));
        Load_Combos_Libro_boletas(IC1, IC2, IC3, cn);
        FAIL() << "sin error";
    } catch (const ErrorFinanzas& e) {
        EXPECT_EQ(e.numero(), -2147220503);
        EXPECT_EQ(e.origen(), "Load_Combos_Libro_boletas");
    }
    // Year and month were refilled before the refusal, so they show June 2024 although the call
    // threw; the school list is left empty.
    EXPECT_EQ(IC1.currentText(), "2024");
    EXPECT_EQ(IC2.currentText(), "Junio");
    EXPECT_EQ(IC3.count(), 0);

    dialogos.expectMessageExact("Fecha de Sistema Errónea.");
    // establecimientos is still empty here, yet the message expected is the date's: the date is
    // checked before the establishment is looked up.
    common::RelojFijo antes(QDate(2004, 3, 1));
    EXPECT_THROW(Load_Combos_Libro_boletas(IC1, IC2, IC3, cn), ErrorFinanzas);
}

}  // namespace
}  // namespace kalmeo::finance
