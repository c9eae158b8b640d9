/*
 * Runs the accounting system's sales book window over seeded databases and checks the workbook,
 * message and progress bar that each view leaves. Command1 builds the book for the selected radio
 * button and the date range. The fixture swaps the document opener for a recorder, so a finished
 * workbook leaves its path in abiertos instead of being opened; the list grows by one per success
 * and stays as it was after an empty range or a failure. Settings come from cfg rows read at the
 * click, which lets the tests change them between runs.
 */
#include "finance/accounting/ui/form_libro_de_ventas_softland.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/documentos.h"
#include "finance/accounting/libro_softland_fixture.h"
#include "testkit/capturas.h"
#include "testkit/scripted_dialogs.h"

#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::ScriptedDialogs;

namespace {

class FormLibroSoftlandTest : public kalmeo::test::LibroSoftlandTest {
protected:
    void SetUp() override
    {
        LibroSoftlandTest::SetUp();
        common::ConexionBD = db.shared();
        // Hands over a pointer to a fixture member, so TearDown has to withdraw it before the
        // fixture is gone.
        setAjustesCajaParaPruebas(&caja);
        // The recorder captures this fixture. The previous opener is kept so that TearDown can put
        // it back; otherwise later calls would reach a destroyed object.
        previoAbre_ = common::setAbreDocumento([this](const QString& r) {
            abiertos << r;
            return true;
        });
        // The central server is the login's, the list the campus's setting.
        common::loginState().ServidorBD = ajustes.servidor;
        // The campus databases are stored as one comma-separated value; the failure test rewrites
        // it to include a name that does not exist.
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('LibroSoftlandBases', ?, '', '')",
                   {centrales.join(u',')});
        // A B document of 10000 and an N document of 500 on the same day: the totals expected
        // below are 10000 + 500 = 10500.
        documento(tolvena, "B", 100, "2026-03-02", "1", {{"B3", 10000}});
        documento(tolvena, "N", 7, "2026-03-02", "1", {{"B3", 500}});
        localidad(centrales[1], QStringLiteral("MARQUEL"));
        // Only folio 100 gets a counterpart in a campus database, the second of the list. Folio 7
        // has none, so the accounting view shows it without campus name or payment form.
        boletaCentral(centrales[1], 100, "2026-03-02", "ctdo");
    }
    void TearDown() override
    {
        // The workbooks are real files that the recorder only noted, so they are deleted here.
        for (const QString& r : abiertos)
            QFile::remove(r);
        common::setAbreDocumento(previoAbre_);
        setAjustesCajaParaPruebas(nullptr);
        common::ConexionBD.reset();
        LibroSoftlandTest::TearDown();
    }
    // The window opens on the current date, so a test that needs the seeded documents sets this
    // range before its click.
    void marzo(Form_libro_de_ventas_softland& w)
    {
        w.dtp_inicio->setDate(QDate(2026, 3, 1));
        w.dtp_fin->setDate(QDate(2026, 3, 31));
    }
    QStringList abiertos;

private:
    common::AbreDocumentoFn previoAbre_;
};

TEST_F(FormLibroSoftlandTest, TheWindowOpensOnTheRangeViewAndHandsEachViewsWorkbook)
{
    Form_libro_de_ventas_softland w;
    EXPECT_EQ(w.windowTitle(), "Libro de ventas Sofland");
    EXPECT_TRUE(w.Option1->isChecked());
    EXPECT_EQ(w.Option3->text(), "Visualización Contablilidad");
    EXPECT_EQ(w.Label1->text(), "Fecha inicial");
    EXPECT_EQ(w.dtp_inicio->date(), QDate::currentDate());
    EXPECT_EQ(w.dtp_fin->date(), QDate::currentDate());
    EXPECT_EQ(w.Command1->text(), "Generar reporte");
    EXPECT_TRUE(w.pgbar->isHidden());
    // isVisible is false for any child of a window that is not shown, so without this the checks
    // on the bar would say nothing about the bar itself.
    w.show();
    marzo(w);

    ScriptedDialogs d;  // each run says where its workbook went
    d.expectMessage("La planilla (2 filas) quedó en:");
    w.Command1->click();
    d.verify();
    ASSERT_EQ(abiertos.size(), 1);
    // The path told to the user must be the very one handed to the opener.
    EXPECT_TRUE(d.messages().back().text.endsWith(abiertos[0])) << d.messages().back().text.toStdString();
    EXPECT_TRUE(abiertos[0].contains(QStringLiteral("Libro de ventas Sofland por rango")));
    // Row 0 is the heading and rows 1 and 2 the documents, so the totals are row 3. On a shorter
    // sheet value gives an empty string and the comparison fails without an out-of-range access.
    EXPECT_EQ(filasHoja(abiertos[0], 13).value(3), "Totales|||||||2|0|10500|10000|0|0");
    EXPECT_FALSE(w.pgbar->isVisible());
    EXPECT_EQ(common::loginState().CodColegio, "QRA001");

    w.Option2->setChecked(true);
    EXPECT_FALSE(w.Option1->isChecked());
    d.expectMessage("quedó en:");
    w.Command1->click();
    ASSERT_EQ(abiertos.size(), 2);
    EXPECT_EQ(filasHoja(abiertos[1], 13).value(1), "B|2026|MARZO|2|1|100|100|1|0|10000|10000|0|0");

    // The accounting view reads the listed campus databases through the central connection and
    // leaves the bar at its end.
    w.Option3->setChecked(true);
    d.expectMessage("quedó en:");
    w.Command1->click();
    ASSERT_EQ(abiertos.size(), 3);
    // mid(1) drops the heading. Folio 100 was found in a campus database and carries 10000 in both
    // amount columns; folio 7 was not, and shows 500 against 0.
    EXPECT_EQ(filasHoja(abiertos[2], 10).mid(1),
              QStringList({"MARQUEL|2026-03-02|100|10111222-3||10000|10000|0|0|FORMA CTDO",
                           "|2026-03-02|7|10111222-3||500|0|0|0|", "Totales|||||10500|10000|0|0|"}));
    EXPECT_TRUE(w.pgbar->isVisible());
    test::GuardaCaptura(w, "libro_ventas_softland");
    EXPECT_EQ(w.pgbar->value(), w.pgbar->maximum());
    EXPECT_EQ(w.pgbar->maximum(), 2);
    // The connection serves the run only: the global is empty again once the book is done.
    EXPECT_FALSE(common::ConexionCentral);

    // Nothing in the range: no workbook, and a word saying so.
    w.dtp_inicio->setDate(QDate(2026, 5, 1));
    w.dtp_fin->setDate(QDate(2026, 5, 2));
    d.expectMessageExact("Softland no tiene documentos del 01/05/2026 al 02/05/2026: no se generó el libro.");
    w.Command1->click();
    d.verify();
    EXPECT_EQ(abiertos.size(), 3);
}

TEST_F(FormLibroSoftlandTest, AFailureIsToldByItsStageAndNothingIsOffered)
{
    Form_libro_de_ventas_softland w;
    w.show();
    marzo(w);
    // The campus is taken from this row at the click, after the window was built: both the message
    // and the login state then name QRZ001.
    cn.execute("UPDATE cfg SET valor = 'QRZ001' WHERE param = 'CODVQ'");
    {
        ScriptedDialogs d;
        d.expectMessageExact("El colegio QRZ001 no tiene base contable conocida. No se generó el libro de ventas.");
        w.Command1->click();
        EXPECT_EQ(d.messages().at(0).title, "Libro de ventas Sofland");
    }
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_FALSE(w.pgbar->isVisible());
    EXPECT_EQ(common::loginState().CodColegio, "QRZ001");

    // Restored so that the next failure can come only from the list of databases.
    cn.execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    // The first database of the list is good and the second cannot be opened. One failure gives up
    // the whole book, so no workbook appears that lacks a campus.
    cn.execute("UPDATE cfg SET valor = ? WHERE param = 'LibroSoftlandBases'", {centrales[0] + QStringLiteral(",kt_no_existe")});
    w.Option3->setChecked(true);
    {
        ScriptedDialogs d;
        d.expectMessage("No se pudo abrir la base de datos del colegio kt_no_existe");
        w.Command1->click();
    }
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_FALSE(w.pgbar->isVisible());
}

// An amount of the accounting system that is no number of pesos is told like every other failure:
// under the window's caption, by the stage that read it, and no workbook is offered.
TEST_F(FormLibroSoftlandTest, AnAmountThatIsNoNumberOfPesosIsToldByItsStage)
{
    // The receipt and its line are joined by nroint 77 and type B; the line's 100.5 is what cannot
    // be a whole number of pesos.
    cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gsaen (tipo, folio, codbode, fecha, nroint, estado) VALUES "
                              "('B', 321, '1', '2026-03-03', 77, 'V')")
                   .arg(tolvena));
    cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gmovi (nroint, tipo, codprod, TotLinea) VALUES (77, 'B', 'B3', 100.5)")
                   .arg(tolvena));
    Form_libro_de_ventas_softland w;
    w.show();
    marzo(w);
    // Each view gets a script of its own, so the single message counted below belongs to that run
    // alone.
    for (QRadioButton* vista : {w.Option1, w.Option3}) {
        vista->setChecked(true);
        ScriptedDialogs d;
        // The expected text stops after 100.5 with its quote still open, so any further decimals
        // the database delivers do not matter.
        d.expectMessage(QStringLiteral("No se pudieron leer las boletas de la base contable %1: La base contable "
                                       "entregó un monto que no es un número en pesos (\"100.5").arg(tolvena));
        w.Command1->click();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages().at(0).title, "Libro de ventas Sofland");
        EXPECT_TRUE(d.messages().at(0).text.endsWith(QStringLiteral("No se generó el libro de ventas.")))
            << d.messages().at(0).text.toStdString();
        EXPECT_TRUE(abiertos.isEmpty());
        EXPECT_FALSE(w.pgbar->isVisible());
    }
}

}  // namespace
