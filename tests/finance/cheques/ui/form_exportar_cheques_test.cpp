/*
 * Drives the window that lists cheques by intake date and user, and checks what comes out of it:
 * the grid, the workbook of that grid, the printed report and the factoring workbook. The fixture
 * seeds a database, and each test opens the window through abre(), sets the two dates where it
 * needs a range and clicks the buttons as a user would. The report prints what the last listing on
 * this workstation's connection left, so Command1 has to run before Command3 for any cheque to
 * appear. The factoring workbook needs no listing, since it takes its days straight from the date
 * boxes.
 */
#include "finance/cheques/ui/form_exportar_cheques.h"

#include "finance/cheques/exportar_cheques.h"

#include "finance/cheques/ui/cheques_ventanas.h"
#include "finance/cheques/ui/ventanas.h"
#include "platform/ui/grid.h"
#include "platform/workbook_reader.h"
#include "testkit/capturas.h"
#include "testkit/pdf_text.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/textos_cortados.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// These three texts are both the seeded data and the expected output: the same constants go into
// the database and are then looked for in the workbook or the PDF, so a new wording needs no
// second edit. A shorter one would weaken the check that the report's boxes hold long texts.
const QString kTitularLargoExportar = QStringLiteral("CONSTRUCTORA E INMOBILIARIA LOS ALERCES DEL SUR LIMITADA ASOCIADOS");
const QString kBancoLargoExportar = QStringLiteral("BANCO DE CREDITO E INVERSIONES SUCURSAL PUENTE ALTO");
const QString kUsuarioLargoExportar = QStringLiteral("MARIA JOSEFINA ECHEVERRIA");

// The demo's cheques taken in on 2018-11-05 and 2018-11-06 by CAJA1 and TESORERIA, and one of a
// third user with long names, taken in on 2018-11-06.
class FormExportarCheques : public ::testing::Test {
protected:
    FormExportarCheques()
    {
        // The demo data goes in first because the UPDATE below only touches a bank row that is
        // already there.
        db.loadDemoData({QStringLiteral("finanzas_exportar_cheques")});
        auto& cn = db.connection();
        cn.execute("INSERT INTO establecimientos (nom_est, dir_est) VALUES ('COLEGIO BRISA', 'Av. del Mar 100')");
        cn.execute("UPDATE fnza_cod_banco SET descripcion = ? WHERE banco = '016'", {kBancoLargoExportar});
        // Noon of 2018-11-06 puts this cheque inside the two days the tests list, and its own
        // date, 2018-12-15, brings it into the factoring workbook as well. With no verification
        // given, its column 11 reads "Null" in the grid.
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
                   "run_titular, nom_titular, monto_chq, fec_ingreso, usuario_ingreso) VALUES ('16161616-8', 2018, "
                   "'016', '0099', 'EX', '777', '2018-12-15', '07654321-6', ?, 99000, '2018-11-06 12:00:00', ?)",
                   {kTitularLargoExportar, kUsuarioLargoExportar});
    }
    // Pending events are processed after show() so that the visibility and layout checks see a
    // window that is really laid out. The caller owns the window, and two can be open at once.
    std::unique_ptr<Form_exportar_cheques> abre()
    {
        auto f = std::make_unique<Form_exportar_cheques>();
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Starts at row 1 because row 0 holds the headings; a grid with headings only gives an empty
    // list.
    static QStringList columna(const platform::FlexGrid& g, int col)
    {
        QStringList r;
        for (int i = 1; i < g.rows(); ++i)
            r << g.textMatrix(i, col);
        return r;
    }
    static void dias(Form_exportar_cheques& f, const QDate& desde, const QDate& hasta)
    {
        f.DTP_inicio->setDate(desde);
        f.DTP_hasta->setDate(hasta);
    }

    // The session is built from the database, so db must stay declared before it. Both exist
    // before the constructor's body runs, which means the demo data is loaded with the session
    // already open.
    test::TestDatabase db;
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogs;
    QTemporaryDir carpeta;
};

TEST_F(FormExportarCheques, AbreConHoyElUltimoEncargadoYLaPlanillaDeFactoringSoloParaAdministradores)
{
    auto f = abre();
    EXPECT_EQ(f->windowTitle(), "Exportar cheques por fecha de ingreso");
    EXPECT_EQ(f->DTP_inicio->date(), QDate::currentDate());
    EXPECT_EQ(f->DTP_hasta->date(), QDate::currentDate());
    // One blank entry, which stands for every user, plus the three users who took cheques in. The
    // window opens on the last of them, index 3, not on the blank.
    ASSERT_EQ(f->cb_encargado->count(), 4);
    EXPECT_EQ(f->cb_encargado->itemText(0), "");
    EXPECT_EQ(f->cb_encargado->currentText(), f->cb_encargado->itemText(3));
    EXPECT_FALSE(f->Frame2->isVisible());
    EXPECT_TRUE(f->Command4->isVisible());
    EXPECT_EQ(f->Command4->text(), "Planilla Factoring por Fecha de Ingreso");
    EXPECT_TRUE(test::TextosCortados(*f).empty());
    test::GuardaCaptura(*f, "Form_exportar_cheques_apertura");

    // The role is read when a window opens, so it is changed between the two: f keeps its
    // factoring button, while g, opened afterwards, does not show it.
    common::loginState().CargoUsuario = QStringLiteral("#CAJ#");
    auto g = abre();
    EXPECT_FALSE(g->Command4->isVisible());
    // The registry opens it for anyone the menu lets in.
    test::RegistroVentanas registro;
    registraVentanasCheques(registro);
    EXPECT_TRUE(registro.crea(QStringLiteral("Form_exportar_cheques")));
}

TEST_F(FormExportarCheques, ListaPorEncargadoOTodosYUnListadoVacioDejaElAnterior)
{
    auto f = abre();
    dias(*f, QDate(2018, 11, 5), QDate(2018, 11, 6));
    // At once after opening: only the user the box shows.
    const QString ultimo = f->cb_encargado->currentText();
    f->Command1->click();
    ASSERT_GE(f->MSFlexGrid1->rows(), 2);
    // removeDuplicates() returns how many entries it dropped. A grid of n rows has n - 1 cheques,
    // so dropping n - 2 leaves exactly one user: with two cheques there are 3 rows and 1 entry
    // dropped.
    EXPECT_EQ(columna(*f->MSFlexGrid1, 15).removeDuplicates(), f->MSFlexGrid1->rows() - 2);
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(1, 15), ultimo);

    f->cb_encargado->setCurrentText(QStringLiteral("CAJA1"));
    f->Command1->click();
    EXPECT_EQ(columna(*f->MSFlexGrid1, 9), (QStringList{"9101", "9102"}));
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(0, 0), "Nº");
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(0, 7), "CUENTA_CORRIENTE");
    EXPECT_FALSE(f->Frame2->isVisible());

    // The blank entry lifts the user filter. The five cheques follow in listing order, with the
    // fixture's 777 between 311 and 312, and the later checks by row number rely on that order.
    f->cb_encargado->setCurrentText(QString());
    f->Command1->click();
    EXPECT_EQ(columna(*f->MSFlexGrid1, 9), (QStringList{"9101", "9102", "311", "777", "312"}));
    EXPECT_EQ(columna(*f->MSFlexGrid1, 11), (QStringList{"V01", "V02", "Null", "Null", "Null"}));

    dialogs.expectMessageExact("No se han ingresado cheques en el rango seleccionado");
    dias(*f, QDate(2018, 11, 7), QDate(2018, 11, 7));
    f->Command1->click();
    dialogs.verify();
    // An empty range shows its message and changes nothing else: the grid still has its five rows,
    // and so has the table behind the listing.
    EXPECT_EQ(columna(*f->MSFlexGrid1, 9).size(), 5);
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM temp_cheques_reporte").toInt(), 5);

    // The workbook is the grid's: column G keeps the account's zeros, the amount is a number.
    f->Command2_Click(carpeta.filePath("listado.xlsx"));
    const auto hoja = platform::readSheet(carpeta.filePath("listado.xlsx"), QStringLiteral("Sheet1"));
    ASSERT_TRUE(hoja);
    // Sheet row r is grid row r - 1 counted from 1, so five cheques end at row 6. Row 4 is cheque
    // 311, whose "Null" in the grid becomes an empty cell, and row 5 is cheque 777 with the long
    // holder name.
    EXPECT_EQ(hoja->lastRow(), 6);
    EXPECT_EQ(hoja->cell(2, 7).text, "00123456");
    EXPECT_EQ(hoja->cell(2, 10).kind, platform::SheetCell::Kind::Number);
    EXPECT_EQ(hoja->cell(4, 11).kind, platform::SheetCell::Kind::Empty);
    EXPECT_EQ(hoja->cell(5, 4).text, kTitularLargoExportar);
    test::GuardaCaptura(*f, "Form_exportar_cheques_listado");
}

TEST_F(FormExportarCheques, ElReporteImprimeElListadoDeEstaEstacionConSusTextosLargosEnSuCaja)
{
    auto f = abre();
    QTemporaryDir pdfs;
    test::InformesAPdf informes(f->c_r, pdfs.path());
    dias(*f, QDate(2018, 11, 5), QDate(2018, 11, 6));
    f->cb_encargado->setCurrentText(QString());
    f->Command1->click();
    // Another workstation lists one user's cheques on its own connection meanwhile.
    auto otra = db.openAnother();
    // This listing holds only CAJA1's two cheques. If the two connections shared their rows, the
    // report printed below would show those two and not this window's five.
    ListarChequesIngreso({QDate(2018, 11, 5), QDate(2018, 11, 6), QStringLiteral("CAJA1")}, *otra);

    f->Command3->click();
    ASSERT_EQ(informes.archivos.size(), 1);
    const QString texto = test::pdfText(informes.archivos[0]);
    EXPECT_TRUE(texto.contains("COLEGIO BRISA"));
    EXPECT_TRUE(texto.contains("Reporte de Ingreso de Cheques"));
    for (const char* n : {"9101", "9102", "311", "312", "777"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(n))) << n;
    EXPECT_TRUE(texto.contains("Cheques: 5"));
    EXPECT_TRUE(texto.contains("Total: 890.000")) << qPrintable(texto);

    // Each long text whole, inside its own box (points from the page's left edge: the margin is 36).
    const auto palabras = test::pdfWords(informes.archivos[0]);
    struct Caja {
        QString texto;
        double desde, hasta;
    };
    // Box edges are in twentieths of a point, measured from the margin, which is 720 of them. The
    // holder's box thus runs from (720 + 4500) / 20 = 261 to (720 + 7140) / 20 = 393 points.
    const Caja cajas[] = {{kTitularLargoExportar, 4500, 7140}, {kBancoLargoExportar, 8100, 10240}, {kUsuarioLargoExportar, 17750, 18720}};
    for (const Caja& c : cajas) {
        for (const QString& palabra : c.texto.split(' ')) {
            int vistas = 0;
            for (const test::PdfWord& w : palabras) {
                // Short words such as "DE" can turn up in other columns, so a word counts only if
                // it starts inside this box, with one point of slack on the left. Each word is
                // looked up separately, which lets a long text break over several lines.
                if (w.text != palabra || w.x0 < (720 + c.desde) / 20 - 1 || w.x0 > (720 + c.hasta) / 20)
                    continue;
                ++vistas;
                EXPECT_LE(w.x1, (720 + c.hasta) / 20 + 0.5) << qPrintable(palabra);
            }
            EXPECT_GE(vistas, 1) << qPrintable(c.texto) << " sin " << qPrintable(palabra);
        }
    }
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        test::pdfPageImage(informes.archivos[0], 1, 110)
            .save(qEnvironmentVariable("KALMEO_CAPTURAS") + QStringLiteral("/rendicion_cheques.png"));
}

TEST_F(FormExportarCheques, LaPlanillaDeFactoringTomaLosDiasDeLaVentana)
{
    auto f = abre();
    dias(*f, QDate(2018, 11, 5), QDate(2018, 11, 6));
    f->Command4_Click(carpeta.filePath("factoring.xlsx"));
    const auto hoja = platform::readSheet(carpeta.filePath("factoring.xlsx"), QStringLiteral("Sheet1"));
    ASSERT_TRUE(hoja);
    // The cheques dated 2018-12-30 and 2018-12-15, never those of 2018-12-31.
    EXPECT_EQ(hoja->lastRow(), 5);
    EXPECT_EQ(hoja->cell(2, 5).text, "9101");
    EXPECT_EQ(hoja->cell(3, 5).text, "311");
    EXPECT_EQ(hoja->cell(4, 5).text, "777");
    // Row 5 closes the sheet below the three cheques, and its column 7 carries their count.
    EXPECT_EQ(hoja->cell(5, 7).text, "3");
    EXPECT_EQ(hoja->cell(5, 10).text, "494500");
}

}  // namespace

namespace {

// Before this workstation lists anything (or after its connection was opened again) the report
// prints no cheque rather than a database error; a listing then fills it as ever.
TEST_F(FormExportarCheques, ElReporteAntesDeListarSaleVacio)
{
    auto f = abre();
    QTemporaryDir pdfs;
    test::InformesAPdf informes(f->c_r, pdfs.path());
    f->Command3->click();
    dialogs.verify();
    ASSERT_EQ(informes.archivos.size(), 1);
    const QString vacio = test::pdfText(informes.archivos[0]);
    EXPECT_TRUE(vacio.contains("Reporte de Ingreso de Cheques"));
    EXPECT_TRUE(vacio.contains("Cheques: 0")) << qPrintable(vacio);

    dias(*f, QDate(2018, 11, 5), QDate(2018, 11, 6));
    f->cb_encargado->setCurrentText(QString());
    // The same window lists and prints again, so the second PDF is added to informes.archivos at
    // index 1 and the empty one stays at index 0.
    f->Command1->click();
    f->Command3->click();
    dialogs.verify();
    ASSERT_EQ(informes.archivos.size(), 2);
    EXPECT_TRUE(test::pdfText(informes.archivos[1]).contains("Cheques: 5"));
}

}  // namespace
