/*
 * Lists the payment movements of a folio range in a grid, exports them to an xlsx workbook and
 * checks both. The fixture fills a test database, points the shared connection at it and sends the
 * export to a temporary folder. The lista helper types the bounds and clicks, then the tests read
 * the grid, and the saved workbook where they export. Each export follows a listing in the same
 * window. Refused bounds, an empty range, access rights and a run over the demo data are covered
 * too.
 */
#include "finance/accounting/ui/form_rendicion_excel.h"

#include "common/conexion.h"
#include "data/trabajo_rendicion_excel.h"
#include "finance/accounting/rendicion_excel_fixture.h"
#include "finance/accounting/ui/ventanas_contabilidad.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/xlsx_lectura.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::ScriptedDialogs;

namespace {

// The three movements, 50,000 and 1,250,000 on receipt 500 and 30,000 on 501, make the 1,330,000
// expected in the totals row. Members are built before SetUp runs, so the window is constructed
// before this fixture sets the shared connection.
class FormRendicionExcelTest : public test::RendicionExcelTest {
protected:
    void SetUp() override
    {
        RendicionExcelTest::SetUp();
        common::ConexionBD = db.shared();
        w.rutaExportacion = carpeta.filePath(QStringLiteral("rendicion.xlsx"));
        // A guardian whose name a spreadsheet would take for a formula.
        familia("11111111-1", "=HYPERLINK(\"http://x\",\"y\")", "30000001-1", "LUIS");
        familia("11111111-1", "PEÑA", "30000002-2", "EVA");
        const qint64 a = boleta(500, "2026-03-05", "11111111-1", "30000001-1");
        pago(a, detalle("30000001-1", "esco", 3), 50000, "ctdo");
        pago(a, detalle("30000002-2", "esco", 3), 1250000, "tran");
        const qint64 b = boleta(501, "2026-03-06", "11111111-1", "30000002-2");
        cheque(5, pago(b, detalle("30000002-2", "ct00", 2), 30000, "chqe"), "900005", 30000, 30000);
    }
    void TearDown() override
    {
        common::ConexionBD.reset();
        RendicionExcelTest::TearDown();
    }
    // The click runs the listing before it returns, so the grid can be read straight afterwards,
    // and a message the listing may raise has to be scripted before the call.
    void lista(const QString& desde, const QString& hasta)
    {
        w.txt_folio_inicial->setText(desde);
        w.txt_folio_final->setText(hasta);
        w.Command1->click();
    }

    QTemporaryDir carpeta;
    Form_rendicion_excel w;
};

TEST_F(FormRendicionExcelTest, TheWorkbookHoldsTheListedLinesAndTheirOwnTotalsBeneathThem)
{
    lista("500", "501");
    EXPECT_TRUE(w.Frame2->isHidden());
    ASSERT_EQ(w.MSFlexGrid1->rows(), 4);
    ASSERT_EQ(w.MSFlexGrid1->cols(), 25);
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(0, 0), "Nº");
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(0, 11), "T/C");
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(0, 24), "CTACTE");
    // "Null" is how the grid shows a missing cheque field; in the workbook the same field, row 2
    // column 17, has to be an empty cell.
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 17), "Null");
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(3, 19), "900005");
    test::GuardaCaptura(w, "form_rendicion_excel");

    // Another workstation lists, and a receipt of the range takes one more movement, before the
    // export: neither reaches the exported lines nor their totals.
    auto otra = db.openAnother();
    ListaRendicionExcel({500, 501}, *otra);
    // An export that read the receipts again would gain a fourth line and total 1,337,777 instead
    // of 1,330,000.
    pago(numero("SELECT folio_blta FROM fnza_boletas WHERE folio_blta_fisico = 500"), detalle("30000001-1", "esco", 4),
         7777, "ctdo");
    // A second window of this workstation lists on the same connection, replacing its work tables.
    {
        Form_rendicion_excel otraVentana;
        otraVentana.txt_folio_inicial->setText(QStringLiteral("501"));
        otraVentana.txt_folio_final->setText(QStringLiteral("501"));
        otraVentana.Command1->click();
        ASSERT_EQ(otraVentana.MSFlexGrid1->rows(), 2);
    }

    w.Command2->click();
    EXPECT_EQ(w.pgbar->value(), 3);
    const auto hoja = test::LeeHojaXlsx(w.rutaExportacion);
    // Sheet columns keep the grid's numbers because the grid's column 0 is not exported, while
    // rows move down by one: grid row 1 is sheet row 2.
    EXPECT_EQ(hoja.at({1, 1}).valor, "COLEGIO");
    EXPECT_TRUE(hoja.at({1, 1}).negrita);
    EXPECT_EQ(hoja.at({1, 1}).tamano, 12);
    EXPECT_EQ(hoja.at({1, 24}).valor, "CTACTE");
    EXPECT_EQ(hoja.count({1, 25}), 0u);
    EXPECT_EQ(hoja.at({2, 2}).valor, "05-marzo-2026");
    const test::CeldaXlsx& apoderado = hoja.at({2, 5});
    EXPECT_EQ(apoderado.valor, "=HYPERLINK(\"http://x\",\"y\") ROJAS ANA");
    // Stored as a formula, the name would be evaluated when the workbook opens instead of being
    // shown as text.
    EXPECT_FALSE(apoderado.formula);
    EXPECT_NE(apoderado.tipo, "n");
    // This line was paid in one form only, yet columns 9 to 16 all hold a formatted number, unlike
    // the cheque columns, which stay empty.
    for (int c : {4, 9, 10, 11, 12, 13, 14, 15, 16}) {
        EXPECT_EQ(hoja.at({2, c}).tipo, "n") << c;
        EXPECT_EQ(hoja.at({2, c}).formato, "#,##0") << c;
    }
    EXPECT_EQ(hoja.at({3, 15}).valor, "1250000");
    // A cash line's cheque columns are empty cells; the cheque line carries its cheque, dated.
    for (int c = 17; c <= 24; ++c)
        EXPECT_EQ(hoja.count({2, c}), 0u) << c;
    EXPECT_EQ(hoja.at({4, 17}).valor, "30000");
    EXPECT_EQ(hoja.at({4, 20}).valor, "BCI");
    EXPECT_EQ(hoja.at({4, 21}).formato, "dd/mm/yyyy");

    // The totals line right under the last line.
    EXPECT_EQ(hoja.at({5, 3}).valor, "Total boletas:");
    EXPECT_TRUE(hoja.at({5, 3}).negrita);
    EXPECT_EQ(hoja.at({5, 4}).valor, "1330000");
    EXPECT_EQ(hoja.at({5, 8}).valor, "Totales:");
    // Expected sums of columns 9 to 16 in order; together they give the 1,330,000 of column 4.
    const char* totales[] = {"50000", "0", "0", "0", "0", "0", "1250000", "30000"};
    for (int k = 0; k < 8; ++k) {
        const test::CeldaXlsx& t = hoja.at({5, 9 + k});
        EXPECT_EQ(t.valor, totales[k]) << 9 + k;
        EXPECT_EQ(t.formato, "#,##0") << 9 + k;
        EXPECT_TRUE(t.negrita) << 9 + k;
    }
    EXPECT_EQ(hoja.count({6, 3}), 0u);
}

// What the busy panel drew while a listing ran on a shown window.
class PintadoRendicionExcel : public QObject {
public:
    bool pintado = false;
    // Returning false lets the event go on to the panel, so watching does not alter the painting.
    // The cast holds because the filter is installed on a widget.
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && static_cast<QWidget*>(objeto)->isVisible())
            pintado = true;
        return false;
    }
};

TEST_F(FormRendicionExcelTest, TheBusyPanelIsDrawnWhileTheListingRuns)
{
    w.show();
    // The window's first paints are worked off before the filter goes in, so they cannot pass for
    // drawing during the listing.
    QApplication::processEvents();
    PintadoRendicionExcel pintura;
    w.Frame2->installEventFilter(&pintura);
    lista("500", "501");
    // No events are processed between the click and this check, so a recorded paint happened
    // inside the click itself.
    EXPECT_TRUE(pintura.pintado);
    EXPECT_TRUE(w.Frame2->isHidden());
    EXPECT_EQ(w.MSFlexGrid1->rows(), 4);
}

TEST_F(FormRendicionExcelTest, BoundsThatAreNoRangeAreRefusedNamingTheBoxAndListNothing)
{
    lista("500", "501");
    // A pair of bounds and the message it must raise. "5OO" is written with letters O, "501,5" has
    // a decimal comma, and 501 to 500 are two good numbers in the wrong order.
    struct Caso {
        const char* desde;
        const char* hasta;
        const char* mensaje;
        bool enFinal;
    };
    const Caso casos[] = {
        {"", "501", "\"Desde\" debe ser un número de folio entero.", false},
        {"5OO", "501", "\"Desde\" debe ser un número de folio entero.", false},
        {"500", "501,5", "\"Hasta\" debe ser un número de folio entero.", true},
        {"501", "500", "\"Desde\" no puede ser mayor que \"Hasta\".", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.desde);
        {
            ScriptedDialogs d;
            d.expectMessageExact(QString::fromUtf8(c.mensaje));
            lista(QString::fromUtf8(c.desde), QString::fromUtf8(c.hasta));
        }
        // The earlier three lines survive in the grid and in the work table, so bounds are checked
        // before either is replaced.
        EXPECT_EQ(w.MSFlexGrid1->rows(), 4);
        EXPECT_EQ(data::LeeListadoRendicionExcel(cn).recordCount(), 3);
    }
}

TEST_F(FormRendicionExcelTest, AnEmptyRangeListsNothingAndItsWorkbookHoldsZeroTotalsOnRowThree)
{
    lista("500", "501");
    // Runs over a filled grid, so the blank cell below shows that the old lines were cleared.
    lista("900", "950");
    EXPECT_EQ(w.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(w.MSFlexGrid1->cols(), 2);
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 1), "");
    w.Command2->click();
    const auto hoja = test::LeeHojaXlsx(w.rutaExportacion);
    EXPECT_EQ(hoja.count({2, 1}), 0u);
    // Totals stand one row past the grid's row count: 4 grid rows put them on row 5, and the blank
    // grid's 2 put them on row 3.
    EXPECT_EQ(hoja.at({3, 3}).valor, "Total boletas:");
    EXPECT_EQ(hoja.at({3, 4}).valor, "0");
    EXPECT_EQ(hoja.at({3, 16}).valor, "0");
}

TEST_F(FormRendicionExcelTest, TheWindowOpensForWhoReachesItsMenuItem)
{
    test::RegistroVentanas registro;
    registraVentanasContabilidad(registro);
    auto& s = common::loginState();
    s.CargoUsuario = QStringLiteral("#CAJ#");
    s.AccesoFinanzas = false;
    {
        ScriptedDialogs d;
        d.expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
        EXPECT_EQ(registro.crea("Form_rendicion_excel"), nullptr);
    }
    // The registration is not repeated, so the right is read each time the window is created.
    s.AccesoFinanzas = true;
    EXPECT_NE(qobject_cast<Form_rendicion_excel*>(registro.crea("Form_rendicion_excel").get()), nullptr);
}

}  // namespace

namespace {

// The demo campus as a cashier finds it: March's folio range in every payment form.
TEST(DemoRendicionExcelTest, TheDemoRangeListsEveryMovementAndTotalsEachPaymentForm)
{
    test::TestDatabase db;
    db.loadDemoData();
    // There is no fixture here, so the test sets and releases the shared connection itself; the
    // inner block destroys the window before the release.
    common::ConexionBD = db.shared();
    QTemporaryDir carpeta;
    {
        Form_rendicion_excel w;
        w.rutaExportacion = carpeta.filePath(QStringLiteral("demo.xlsx"));
        w.txt_folio_inicial->setText(QStringLiteral("9101"));
        w.txt_folio_final->setText(QStringLiteral("9108"));
        w.Command1->click();
        // Both children's fees of 9101, the two movements of 9103; the void 9108 is left out.
        ASSERT_EQ(w.MSFlexGrid1->rows(), 10);
        EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 7), "ALARCÓN BRAVO TOMÁS IGNACIO");
        EXPECT_EQ(w.MSFlexGrid1->textMatrix(2, 7), "ALARCÓN BRAVO SOFÍA BELÉN");
        // 9102's movement shows the first of its two cheques.
        EXPECT_EQ(w.MSFlexGrid1->textMatrix(3, 3), "9102");
        EXPECT_EQ(w.MSFlexGrid1->textMatrix(3, 19), "3301");
        test::GuardaCaptura(w, "form_rendicion_excel_demo");
        w.Command2->click();
        const auto hoja = test::LeeHojaXlsx(w.rutaExportacion);
        EXPECT_EQ(hoja.at({11, 3}).valor, "Total boletas:");
        EXPECT_EQ(hoja.at({11, 4}).valor, "1030000");
        // These add up to the 1,030,000 above. Nine lines and the header make ten grid rows, hence
        // totals on row 11.
        const char* totales[] = {"325000", "0", "150000", "110000", "95000", "0", "120000", "230000"};
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(hoja.at({11, 9 + k}).valor, totales[k]) << 9 + k;
    }
    common::ConexionBD.reset();
}

}  // namespace
