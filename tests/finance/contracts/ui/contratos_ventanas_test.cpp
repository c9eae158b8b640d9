// The contract windows driven offscreen on the fixture campus, and the contract as it prints.

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "finance/contracts/contrato_campus.h"
#include "finance/contracts/impresion_contrato.h"
#include "finance/contracts/ui/form_contratocrea.h"
#include "finance/contracts/ui/form_contratoform.h"
#include "finance/contracts/ui/form_imprimir_contrato_apoderado.h"
#include "finance/contracts/ui/informes_contrato.h"
#include "platform/ui/grid.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"

#include "finance/contracts/contratos_fixture.h"
#include "testkit/source_tree.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::kApo;

namespace {

// Drives the contract windows offscreen against the fixture campus and checks what they leave
// behind: stored rows, messages shown and PDFs read back as text. The presenter turns each launch
// of the shared report control into a numbered PDF and records its title and template at the same
// index of parallel lists, so tests address reports by launch order. The fixture opens the window
// session with that presenter, then seeds guardians, fee months and ordinal words that the tests
// count on. Dialog answers are scripted before the click that raises them.
class InformesEnPdf final : public platform::report::ReportControl::Presenter {
public:
    explicit InformesEnPdf(const QString& carpeta) : carpeta_(carpeta) {}
    void preview(std::unique_ptr<platform::report::ReportViewer>) override { guarda(); }
    void print(const platform::report::ReportDocument&, const QString&) override { guarda(); }
    QStringList archivos, titulos, plantillas;

private:
    // Reads the shared report control, not the viewer or document handed to the presenter, so it
    // must run while the control still holds the launch being recorded.
    void guarda()
    {
        const auto& cr = common::CrystalReport();
        // The number is taken before the path is appended: the first launch finds an empty list
        // and writes informe1.pdf, which then sits at index 0.
        const QString pdf = carpeta_ + QStringLiteral("/informe%1.pdf").arg(archivos.size() + 1);
        cr.exportPdf(pdf);
        archivos << pdf;
        titulos << cr.windowTitle();
        plantillas << cr.reportFileName();
    }
    QString carpeta_;
};

class ContratoVentanas : public kalmeo::test::ContratoTest {
protected:
    // The base fixture goes first because the session and the inserts below use its database. The
    // session keeps the presenter's address, so reports launched by any test here end in the
    // lists.
    void SetUp() override
    {
        ContratoTest::SetUp();
        kalmeo::test::AbreSesionVentanasContrato(db, &informes);
        cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES (?, 'QRB001', 3, 2026, 100000)",
                   {kApo});
        // Both surnames match a search for "perez s", but only Juan gets a fee month below. Luis
        // has none, so his absence from the results shows that the search asks for fee months.
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES ('9876543-2', 'JUAN', 'PÉREZ', 'SOTO'), "
                   "('5555555-5', 'LUIS', 'PÉREZ', 'SANHUEZA')");
        // A fee month in 2025 only: enough for Juan to be found by name, not enough for a 2026
        // contract.
        cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES ('9876543-2', 'QRB001', 3, 2025, 1)");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRB001', 'Colegio Brisa')");
        // The words stop at four on purpose: the editor test needs a fifth clause to have no
        // ordinal.
        cn.execute("INSERT INTO cardinales (orden, cardinal) VALUES (1, 'PRIMERO'), (2, 'SEGUNDO'), (3, 'TERCERO'), (4, 'CUARTO')");
    }
    // Reverse order of SetUp: the window session closes while the base fixture's database is still
    // there.
    void TearDown() override
    {
        kalmeo::test::CierraSesionVentanasContrato();
        ContratoTest::TearDown();
    }
    // Finds a child by its object name. A missing child is recorded as a failure but the null is
    // still returned, so the caller's next use of it would crash. The widget keeps ownership.
    template <typename T>
    static T* hijo(QWidget* w, const char* nombre)
    {
        T* h = w->findChild<T*>(QLatin1String(nombre));
        EXPECT_NE(h, nullptr) << nombre;
        return h;
    }

    // Must stay declared before the presenter, whose initializer takes this folder's path; members
    // are built in declaration order. The PDFs vanish with the folder when the test ends.
    QTemporaryDir carpeta;
    InformesEnPdf informes{carpeta.path()};
};

// The year list runs from next year down to its first year, newest first; before that year comes
// round, the first year alone.
TEST(AnnosContrato, DelProximoAnnoHastaElPrimero)
{
    // In the first case next year is 2027 and the list falls to 2024, four entries. With a first
    // year of 2006, a date in 2005 gives a next year equal to it, and one in 2004 a next year
    // below it; both must still yield 2006, never an empty list.
    struct Caso {
        QDate hoy;
        int primero;
        QStringList annos;
    } casos[] = {
            {QDate(2026, 12, 18), 2024, {"2027", "2026", "2025", "2024"}},
            {QDate(2005, 3, 1), 2006, {"2006"}},
            {QDate(2004, 3, 1), 2006, {"2006"}},
            {QDate(2006, 1, 1), 2006, {"2007", "2006"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LlenaAnnosContrato(c.hoy, c.primero), c.annos) << c.hoy.toString(Qt::ISODate).toStdString();
}

TEST_F(ContratoVentanas, LaListaDeAnnosEmpiezaEnElAnnoDelAjuste)
{
    // With no setting stored yet, the first year is 2006.
    EXPECT_EQ(PrimerAnnoContratos(cn), 2006);
    // Stored relative to today so the count below holds in any year: next year, this year and last
    // year make three entries. The window is built after this insert because it fills its list on
    // construction.
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('PrimerAnnoContratos', ?)",
               {QString::number(QDate::currentDate().year() - 1)});
    Form_Imprimir_Contrato_Apoderado w;
    auto* annos = hijo<QComboBox>(&w, "Combo1");
    ASSERT_EQ(annos->count(), 3);
    EXPECT_EQ(annos->itemText(2), QString::number(QDate::currentDate().year() - 1));
}

TEST_F(ContratoVentanas, BuscaEligeEImprimeElContratoConSusMensajes)
{
    Form_Imprimir_Contrato_Apoderado w;
    w.show();
    auto* nombre = hijo<QLineEdit>(&w, "Text1");
    auto* rut = hijo<QLineEdit>(&w, "Text2");
    auto* nombres = hijo<QListWidget>(&w, "List1");
    EXPECT_EQ(hijo<QComboBox>(&w, "ImageCombo1")->currentText(), QStringLiteral("Cuponera"));
    // The window opens on next year, so tests that want the fixture's 2026 data choose that year
    // explicitly.
    EXPECT_EQ(hijo<QComboBox>(&w, "Combo1")->currentText(), QString::number(QDate::currentDate().year() + 1));

    // Typed in lower case, shown in upper case; only guardians with fee months are found.
    QTest::keyClicks(nombre, QStringLiteral("perez s"));
    EXPECT_EQ(nombre->text(), QStringLiteral("PEREZ S"));
    // Waits for up to five seconds and ignores the outcome; a search that never ran shows up as a
    // wrong count on the next check.
    QTest::qWaitFor([&] { return nombres->count() >= 2; }, 5000);  // the search runs when the typing pauses
    // Ana and Juan. The unaccented text typed still matches the accented surnames.
    EXPECT_EQ(nombres->count(), 2);
    EXPECT_EQ(nombres->item(0)->text(), QStringLiteral("PÉREZ SOTO ANA MARÍA"));
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        w.grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/contrato_busqueda.png");
    // Return in the name box takes the first result: it fills the RUT and the full name, hides the
    // list and sets the campus.
    QTest::keyClick(nombre, Qt::Key_Return);
    EXPECT_EQ(rut->text(), kApo);
    EXPECT_EQ(nombre->text(), QStringLiteral("PÉREZ SOTO ANA MARÍA"));
    EXPECT_TRUE(nombres->isHidden());
    EXPECT_EQ(hijo<QComboBox>(&w, "ImageCombo2")->currentText(), QStringLiteral("Colegio Brisa"));
    // Enter straight after the last key searches at once and picks.
    rut->clear();
    // Both boxes are emptied so that the values checked next can only come from the second search.
    nombre->clear();
    QTest::keyClicks(nombre, QStringLiteral("perez so"));
    // No wait here, unlike above: the key itself has to run the pending search before it can pick.
    QTest::keyClick(nombre, Qt::Key_Return);
    EXPECT_EQ(rut->text(), kApo);
    EXPECT_TRUE(nombres->isHidden());

    hijo<QComboBox>(&w, "Combo1")->setCurrentText(QStringLiteral("2026"));
    // Gives the setting a known value before printing, so the check after the click would notice
    // if the window changed it.
    cn.execute("UPDATE cfg SET valor = 'SI' WHERE param = 'LETRAS'");
    {
        kalmeo::test::ScriptedDialogs cajas;
        // The first message names the unconfirmed student, the second says that only enrolled ones
        // count. The scripted input is the course text, which is looked for later in the PDF.
        cajas.expectMessageExact(QStringLiteral("El Alumno PÉREZ SOTO PEDRO con Rut. 2-7 no esta confirmado para matricula"))
            .expectMessageExact(QStringLiteral("En el contrato seran considerados solo los alumnos que esten matriculados"))
            .expectInput(QStringLiteral("3º A Básico"));
        QTest::mouseClick(hijo<QPushButton>(&w, "Command3"), Qt::LeftButton);
    }
    // The window no longer writes LETRAS; it asks for confirmed enrolments itself.
    EXPECT_EQ(texto("SELECT valor FROM cfg WHERE param = 'LETRAS'"), QStringLiteral("SI"));
    // One student line only: Pedro, just announced as unconfirmed, is not in the staged header.
    EXPECT_EQ(cabecera().count(QStringLiteral("Nombre: ")), 1);
    // Stops the test here if nothing was launched, since the lines below index the lists.
    ASSERT_EQ(informes.archivos.size(), 1);
    EXPECT_EQ(informes.titulos[0], QStringLiteral("Contrato de Pago"));
    const QString pdf = kalmeo::test::pdfText(informes.archivos[0]);
    EXPECT_TRUE(pdf.contains(QStringLiteral("Fundación Brisa"))) << qPrintable(pdf);
    EXPECT_TRUE(pdf.contains(QStringLiteral("ANA MARÍA PÉREZ SOTO"))) << qPrintable(pdf);
    EXPECT_TRUE(pdf.contains(QStringLiteral("3º A Básico"))) << qPrintable(pdf);
    EXPECT_TRUE(pdf.contains(QStringLiteral("TERCERO"))) << qPrintable(pdf);
    const QString png = QString::fromLocal8Bit(qgetenv("KALMEO_CONTRATO_PNG"));
    if (!png.isEmpty())
        kalmeo::test::pdfPageImage(informes.archivos[0], 1, 60).save(png);

    // A guardian with fee months, but none for the year: the campus in the message.
    hijo<QLineEdit>(&w, "Text2")->setText(QStringLiteral("9876543-2"));
    // Setting the text alone is not typing; Return in the RUT box makes the window take up the new
    // guardian.
    QTest::keyClick(rut, Qt::Key_Return);
    {
        kalmeo::test::ScriptedDialogs cajas;
        // Links Juan to a student for 2026. He has a student that year, then, and what he lacks is
        // a 2026 fee month, his only one being in 2025.
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('1-9', '9876543-2', 2026)");
        cajas.expectMessageExact(QStringLiteral("El apoderado PÉREZ SOTO JUAN, no tiene alumnos matriculados para el 2026 en Colegio Brisa"));
        QTest::mouseClick(hijo<QPushButton>(&w, "Command3"), Qt::LeftButton);
        // Guards the call to back(), which is undefined on an empty container.
        ASSERT_FALSE(cajas.messages().empty());
        EXPECT_EQ(cajas.messages().back().title, QStringLiteral("Sin Alumnos"));
    }
}

TEST_F(ContratoVentanas, ElPerfilDecideLaVentanaDeImpresion)
{
    // Flattens the payment combo to "code=label" strings, so one comparison covers codes, labels
    // and their order.
    const auto formas = [](Form_Imprimir_Contrato_Apoderado& w) {
        QStringList r;
        auto* combo = hijo<QComboBox>(&w, "ImageCombo1");
        for (int i = 0; i < combo->count(); ++i)
            r << combo->itemData(i).toString() + QLatin1Char('=') + combo->itemText(i);
        return r;
    };
    Form_Imprimir_Contrato_Apoderado general;
    EXPECT_EQ(general.objectName(), QStringLiteral("Form_Imprimir_Contrato_Apoderado"));
    EXPECT_EQ(general.windowTitle(), QStringLiteral("Imprimir Contrato Educacional y Compromiso de Pago"));
    EXPECT_EQ(formas(general), (QStringList{"C=Cheque", "B=Contado", "A=Cuponera"}));
    // The selected form is the last of the list, not the first, so the default does not follow
    // from the combo's own behaviour.
    EXPECT_EQ(hijo<QComboBox>(&general, "ImageCombo1")->currentData().toString(), QStringLiteral("A"));
    EXPECT_NE(general.findChild<QPushButton*>(QStringLiteral("cmd_pagare")), nullptr);
    EXPECT_NE(general.findChild<QPushButton*>(QStringLiteral("cmd_carta_aviso")), nullptr);

    // Another profile: its own name, payment forms by the year shown, no extra buttons, and
    // "Imprimir Contrato" through its own checks.
    PerfilImpresionContrato otro;
    otro.nombreVentana = QStringLiteral("Form_Otro");
    otro.conPagare = false;
    otro.conCartaAviso = false;
    // The second label is the year received as argument. Reading it back from the combo shows
    // which year the window passed.
    otro.formasPago = [](const QString& agno) {
        return std::vector<FormaPagoContrato>{{QStringLiteral("B"), QStringLiteral("Contado")}, {QStringLiteral("A"), agno}};
    };
    // Replaces the checks made on "Imprimir Contrato". It returns one notice that carries the
    // payment code of the request, so the message shown proves both that this function ran and
    // that code A was selected.
    otro.revisa = [](const PedidoContrato& p, platform::Connection&) {
        ResultadoImpresion r;
        r.avisos.push_back(platform::MessageRequest{QStringLiteral("revisado ") + p.tpago, QString(), platform::Icon::None,
                                                   platform::Buttons::Ok, std::nullopt});
        return r;
    };
    Form_Imprimir_Contrato_Apoderado w(otro);
    EXPECT_EQ(w.objectName(), QStringLiteral("Form_Otro"));
    const QString agno = QString::number(QDate::currentDate().year() + 1);
    EXPECT_EQ(formas(w), (QStringList{"B=Contado", "A=" + agno}));
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("cmd_pagare")), nullptr);
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("cmd_carta_aviso")), nullptr);
    kalmeo::test::ScriptedDialogs cajas;
    cajas.expectMessageExact(QStringLiteral("revisado A"));
    // No guardian has been entered, yet the profile's notice is what appears: the window hands the
    // request over without refusing it first.
    QTest::mouseClick(hijo<QPushButton>(&w, "Command3"), Qt::LeftButton);
}

TEST_F(ContratoVentanas, ElEditorNumeraLasLineasNuevasDesdeLaMayorGuardada)
{
    Form_ContratoForm w;
    w.show();
    auto* annos = hijo<QComboBox>(&w, "cmbiango");
    EXPECT_EQ(annos->count(), 2);
    annos->setCurrentIndex(1);
    // Changing the index from code does not emit textActivated, which Qt sends only for a user's
    // choice. It is emitted by hand so the editor loads the year; index 1 is 2026, as the label
    // below confirms.
    emit annos->textActivated(annos->currentText());
    auto* grilla = hijo<platform::FlexGrid>(&w, "msfglineas");
    // One heading row plus the three clauses of 2026.
    EXPECT_EQ(grilla->rows(), 4);
    EXPECT_EQ(grilla->textMatrix(3, 1), QStringLiteral("TERCERO"));
    EXPECT_EQ(hijo<QLabel>(&w, "Label3")->text(), QStringLiteral("Contrato Educacional Año 2026"));

    // Clause 2 is gone: the list shows 1 and 3; a new clause takes 4, never 3.
    cn.execute("DELETE FROM cont_formato_linea WHERE agno = 2026 AND orden = 2");
    w.actualizargrilla();
    EXPECT_EQ(grilla->rows(), 3);
    // The click returns with the clause dialog open as a child of the window, so the test can fill
    // it in directly.
    QTest::mouseClick(hijo<QPushButton>(&w, "cmd_nueva_linea"), Qt::LeftButton);
    auto* dialogo = w.findChild<Form_Contrato_linea*>();
    ASSERT_NE(dialogo, nullptr);
    // The highest stored number is 3, so the new clause is 4. Counting the two remaining clauses
    // would give 3 and collide with the one already stored.
    EXPECT_EQ(dialogo->lbl_linea->text(), QStringLiteral("CUARTO"));
    // A new clause starts as a single space, which is why the text saved further down is a space
    // followed by the label.
    EXPECT_EQ(dialogo->txt_linea->toPlainText(), QStringLiteral(" "));
    dialogo->imcbCab1->setCurrentIndex(0);
    // Emitted by hand for the same reason as the year: setting the index does not count as
    // choosing a label.
    emit dialogo->imcbCab1->activated(0);
    // Typed in the window behind the dialog and never saved on its own; accepting the clause has
    // to store the header as well, as checked below.
    hijo<QPlainTextEdit>(&w, "txt_cabecera")->setPlainText(QStringLiteral("Cabecera nueva"));
    dialogo->Aceptar_Click();
    QApplication::processEvents();
    EXPECT_EQ(texto("SELECT txt FROM cont_formato_linea WHERE agno = 2026 AND orden = 4"), QStringLiteral(" [CI_APO]"));
    // The old third clause keeps its text, so the new one was added beside it and did not replace
    // it.
    EXPECT_EQ(texto("SELECT txt FROM cont_formato_linea WHERE agno = 2026 AND orden = 3"), QStringLiteral("Anual UF [TOTALAGNO]"));
    EXPECT_EQ(texto("SELECT txt FROM cont_formato_cab WHERE agno = 2026"), QStringLiteral("Cabecera nueva"));

    // The next number has no ordinal word: a message, nothing stored.
    {
        kalmeo::test::ScriptedDialogs cajas;
        cajas.expectMessage(QStringLiteral("no tiene su ordinal"));
        QTest::mouseClick(hijo<QPushButton>(&w, "cmd_nueva_linea"), Qt::LeftButton);
    }
    // Clauses 1, 3 and 4. The refused fifth left no row.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM cont_formato_linea WHERE agno = 2026"), 3);
}

// Exports whichever report control it is given, for reports that do not go through the shared one.
// The control is held by reference and must outlive this object. The path is fixed, so a second
// launch writes to the same file.
class PdfDe final : public platform::report::ReportControl::Presenter {
public:
    PdfDe(platform::report::ReportControl& cr, QString ruta) : cr_(cr), ruta_(std::move(ruta)) {}
    void preview(std::unique_ptr<platform::report::ReportViewer>) override { cr_.exportPdf(ruta_); }
    void print(const platform::report::ReportDocument&, const QString&) override { cr_.exportPdf(ruta_); }

private:
    platform::report::ReportControl& cr_;
    QString ruta_;
};

TEST_F(ContratoVentanas, ElPagareYLaCartaSalenDeLaVentanaDeImpresion)
{
    // A small template holding the guardian, amount, company and instalment placeholders, so the
    // rendered note shows whether they were filled in.
    cn.execute("INSERT INTO fnza_pagare (cardinal, txt, txt_detalle, sostenedor, pie_detalle) VALUES "
               "('1.- Vencimiento:', 'Yo [apoderado], RUT [rut], pagaré UF [monto] a [sociedad]', "
               "'[cantidad_cuotas] cuotas:\\r[DETALLE_CUOTA]', 'S', 'Firma [apoderado]')");
    // Zero is stored, not left out: a row without a usable amount has to be refused just like a
    // missing value.
    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('MONTO_UF', '0', '2026')");
    // April to December add nine months to the March one from SetUp, ten in all; the note's last
    // instalment is therefore "Cuota N° 10".
    for (int mes = 4; mes <= 12; ++mes)
        cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES (?, 'QRB001', ?, 2026, 250000)",
                   {kApo, mes});
    cn.execute("INSERT INTO aviso_formato (orden, tipo, texto) VALUES (0, 'ENCAB', '[COLEGIO]'), (1, 'TEXTO', 'Sr(a). [NOMAPO]')");
    cn.execute("INSERT INTO aviso_labels (tabla, label, descripcion, campo) VALUES ('apoderados', '[NOMAPO]', 'a', 'x'), "
               "('establecimientos', '[COLEGIO]', 'f', 'x')");

    Form_Imprimir_Contrato_Apoderado w;
    w.show();
    hijo<QLineEdit>(&w, "Text2")->setText(kApo);
    hijo<QComboBox>(&w, "Combo1")->setCurrentText(QStringLiteral("2026"));
    const QString pdf = carpeta.filePath("pagare.pdf");
    PdfDe pagare(w.informePagare(), pdf);
    // Must be set before the first click, because the note's control does not use the session's
    // presenter.
    w.informePagare().setPresenter(&pagare);

    // Fee months from March on but no UF value for the year: said, and no folio taken.
    {
        kalmeo::test::ScriptedDialogs cajas;
        cajas.expectMessage(QStringLiteral("MONTO_UF"));
        QTest::mouseClick(hijo<QPushButton>(&w, "cmd_pagare"), Qt::LeftButton);
    }
    // The refusal comes before a folio is stored, so the next attempt can still be number 1.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_pagare_historial"), 0);
    EXPECT_FALSE(QFile::exists(pdf));

    cn.execute("UPDATE cfg SET valor = '36000' WHERE param = 'MONTO_UF'");
    {
        // No message is scripted: once the UF has a value, the note is expected to go straight to
        // the report.
        kalmeo::test::ScriptedDialogs cajas;
        QTest::mouseClick(hijo<QPushButton>(&w, "cmd_pagare"), Qt::LeftButton);
    }
    const QString t = kalmeo::test::pdfText(pdf);
    // Number 1, although this is the second click: the refused attempt used none.
    EXPECT_TRUE(t.contains(QStringLiteral("PAGARÉ N° 1"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("ANA MARÍA PÉREZ SOTO"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("Cuota N° 10"))) << qPrintable(t);
    EXPECT_TRUE(informes.archivos.isEmpty());  // the note has a report control of its own

    // "Carta Aviso" (administrators) stages the letter and prints it through the main report control.
    auto* carta = hijo<QPushButton>(&w, "cmd_carta_aviso");
    // Visibility also depends on the parent, so this check needs the window to have been shown.
    ASSERT_TRUE(carta->isVisible());
    {
        kalmeo::test::ScriptedDialogs cajas;
        QTest::mouseClick(carta, Qt::LeftButton);
    }
    ASSERT_EQ(informes.archivos.size(), 1);
    EXPECT_EQ(informes.titulos[0], QStringLiteral("Carta Aviso"));
    const QString c = kalmeo::test::pdfText(informes.archivos[0]);
    EXPECT_TRUE(c.contains(QStringLiteral("Sr(a). ANA MARÍA"))) << qPrintable(c);
    EXPECT_TRUE(c.contains(QStringLiteral("Colegio Brisa"))) << qPrintable(c);
}

TEST_F(ContratoVentanas, LaVistaPreviaDelEditorMuestraLaPlantillaDelAnno)
{
    Form_ContratoForm w;
    w.show();
    auto* annos = hijo<QComboBox>(&w, "cmbiango");
    // Index 1 is 2026; the signal on the next line loads it, as a user's choice would.
    annos->setCurrentIndex(1);
    emit annos->textActivated(annos->currentText());
    {
        kalmeo::test::ScriptedDialogs cajas;
        QTest::mouseClick(hijo<QPushButton>(&w, "cmd_vista_previa"), Qt::LeftButton);
    }
    ASSERT_EQ(informes.archivos.size(), 1);
    EXPECT_EQ(informes.titulos[0], QStringLiteral("Vista Previa"));
    EXPECT_TRUE(informes.plantillas[0].endsWith(QStringLiteral("contrato.rpt"))) << qPrintable(informes.plantillas[0]);
    const QString t = kalmeo::test::pdfText(informes.archivos[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("TERCERO"))) << qPrintable(t);
    // The placeholder is printed as written: the preview shows the template itself, with no
    // guardian's figures put in.
    EXPECT_TRUE(t.contains(QStringLiteral("Anual UF [TOTALAGNO]"))) << qPrintable(t);
    EXPECT_FALSE(t.contains(QStringLiteral("Viejo"))) << qPrintable(t);  // the 2025 header is another year's
}

TEST_F(ContratoVentanas, LaVentanaDelTrabajadorCorreCadaBotonAMano)
{
    Form_ContratoCreaVentana w;
    auto caja = [&](const char* nombre, const QString& texto) { hijo<QLineEdit>(&w, nombre)->setText(texto); };
    caja("run_apo", kApo);
    caja("agno", "2026");
    // C is the cheque form, which the cheque table printed at the end of this test relies on.
    caja("tpago", "C");
    caja("codnumlet", "1103A");
    caja("opm", "S");
    {
        kalmeo::test::ScriptedDialogs cajas;
        cajas.expectInput(QStringLiteral("3º A"));
        QTest::mouseClick(hijo<QPushButton>(&w, "Command1"), Qt::LeftButton);  // "Ver"
    }
    // The course typed in the dialog reaches the staged header with its year and line ending.
    EXPECT_TRUE(cabecera().contains(QStringLiteral(" Curso 2026 : 3º A\r\n")));
    ASSERT_EQ(informes.titulos.size(), 1);
    // "Aviso Honorarios" selects the course's headers; "Imprimir Uno" prints the contract and the
    // cheque table.
    QTest::mouseClick(hijo<QPushButton>(&w, "Command6"), Qt::LeftButton);
    ASSERT_EQ(informes.titulos.size(), 2);
    EXPECT_EQ(informes.titulos[1], QStringLiteral("Contrato de Pago Honorarios"));
    EXPECT_TRUE(kalmeo::test::pdfText(informes.archivos[1]).contains(QStringLiteral("ANA MARÍA")));
    // This button launches two reports, taking the count from two to four: the contract at index 2
    // and the cheque table at index 3.
    QTest::mouseClick(hijo<QPushButton>(&w, "Command2"), Qt::LeftButton);
    ASSERT_EQ(informes.titulos.size(), 4);
    EXPECT_EQ(informes.titulos[3], QStringLiteral("Tabla de Cheques"));
    // The 100000 of March from SetUp, printed with a thousands dot.
    EXPECT_TRUE(kalmeo::test::pdfText(informes.archivos[3]).contains(QStringLiteral("100.000")));
}

TEST_F(ContratoVentanas, LasImpresionesDeCursoTraenSoloElCursoYElAnno)
{
    cn.execute("INSERT INTO aviso_formato (orden, tipo, texto) VALUES (0, 'ENCAB', '[COLEGIO]'), (1, 'TEXTO', 'Sr(a). [NOMAPO]')");
    cn.execute("INSERT INTO aviso_labels (tabla, label, descripcion, campo) VALUES ('apoderados', '[NOMAPO]', 'a', 'x'), "
               "('establecimientos', '[COLEGIO]', 'f', 'x')");
    // Rows left by other runs: the same course another year, another course this year.
    cn.execute("INSERT INTO tmp_contratocab (CI_APO, TXT, CODNUMLET, AGNO) VALUES ('7-7', 'CONTRATO OTRO AÑO', '1103A', '2025'), "
               "('8-8', 'CONTRATO OTRO CURSO', '1104A', '2026')");
    // The same pair for letters, so the course letter print has to apply both filters too.
    cn.execute("INSERT INTO tmp_aviso (texto, ci_apo, tipo, orden, codnumlet, agno) VALUES "
               "('CARTA OTRO AÑO', '7-7', 'TEXTO', 1, '1103A', '2025'), ('CARTA OTRO CURSO', '8-8', 'TEXTO', 1, '1104A', '2026')");

    Form_ContratoCreaVentana w;
    auto caja = [&](const char* nombre, const QString& texto) { hijo<QLineEdit>(&w, nombre)->setText(texto); };
    caja("run_apo", kApo);
    caja("agno", "2026");
    caja("tpago", "A");
    caja("codnumlet", "1103A");
    caja("opm", "S");
    {
        kalmeo::test::ScriptedDialogs cajas;
        cajas.expectInput(QStringLiteral("3º A"));
        // This click and the next stage Ana's contract and letter, the rows that the course prints
        // must then pick out from the leftovers.
        QTest::mouseClick(hijo<QPushButton>(&w, "Command1"), Qt::LeftButton);  // "Ver"
        QTest::mouseClick(hijo<QPushButton>(&w, "Command3"), Qt::LeftButton);  // "Carta Aviso"
    }
    // The single prints above may already have added reports, so the course prints are counted and
    // indexed from here.
    const qsizetype antes = informes.archivos.size();
    QTest::mouseClick(hijo<QPushButton>(&w, "Command4"), Qt::LeftButton);  // "Imprimir CURSO"
    QTest::mouseClick(hijo<QPushButton>(&w, "Command5"), Qt::LeftButton);  // "Imprimir aviso curso"
    ASSERT_EQ(informes.archivos.size(), antes + 2);
    const QString contratos = kalmeo::test::pdfText(informes.archivos[antes]);
    EXPECT_TRUE(contratos.contains(QStringLiteral("ANA MARÍA PÉREZ SOTO"))) << qPrintable(contratos);
    // Both leftover contracts contain this word, so one check covers the wrong year and the wrong
    // course.
    EXPECT_FALSE(contratos.contains(QStringLiteral("OTRO"))) << qPrintable(contratos);
    EXPECT_EQ(informes.titulos[antes + 1], QStringLiteral("Carta Aviso"));
    const QString cartas = kalmeo::test::pdfText(informes.archivos[antes + 1]);
    EXPECT_TRUE(cartas.contains(QStringLiteral("Sr(a). ANA MARÍA"))) << qPrintable(cartas);
    EXPECT_FALSE(cartas.contains(QStringLiteral("OTRO"))) << qPrintable(cartas);
}

// QRA001's window: the campus profile's checks, the contract in UF and its three documents, each
// rendered from the rows this connection staged.
TEST_F(ContratoVentanas, ElContratoDeQRA001SaleConPagareMandatoYAnexo)
{
    // Registers the campus's contract variant for the whole process, not for one window; the last
    // line of the test clears it so later tests get the general behaviour.
    RegistraContratoCampus();
    cn.execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    cn.execute("UPDATE cont_formato_linea SET txt = 'Matrícula: y Mensualidades:' WHERE agno = 2026 AND orden = 3");
    // The contract is expected to show "UF 2,2", twice this amount, written with a decimal comma.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota_UF = 1.1 WHERE concepto = 'esco'");
    cn.execute("INSERT INTO meses (num_mes, mes) VALUES (3, 'Marzo'), (12, 'Diciembre') "
               "ON DUPLICATE KEY UPDATE mes = VALUES(mes)");
    // Folio 11 is taken by another guardian, so this contract gets 12, printed with four digits as
    // "0012 - 2026".
    cn.execute("INSERT INTO fnza_contrato (folio, rut_apo, agno) VALUES (11, '1-1', 2026)");
    Form_Imprimir_Contrato_Apoderado w(PerfilImpresionContratoCampus());
    w.show();
    EXPECT_EQ(hijo<QComboBox>(&w, "ImageCombo1")->currentText(), QStringLiteral("Cuponera"));
    // This profile has no separate note button; the note comes out with the contract, second of
    // the four reports.
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("cmd_pagare")), nullptr);
    hijo<QLineEdit>(&w, "Text2")->setText(kApo);
    hijo<QComboBox>(&w, "Combo1")->setCurrentText(QStringLiteral("2026"));
    {
        kalmeo::test::ScriptedDialogs cajas;
        cajas.expectMessageExact(QStringLiteral("El Alumno PÉREZ SOTO PEDRO con Rut. 2-7 no esta confirmado para matricula"))
            .expectMessageExact(QStringLiteral("En el contrato seran considerados solo los alumnos que esten matriculados"))
            .expectInput(QStringLiteral("3º  Básico"));
        w.Command3_Click();
        cajas.verify();
    }
    ASSERT_EQ(informes.archivos.size(), 4);
    EXPECT_EQ(informes.titulos, (QStringList{"Contrato de Pago", "Pagare", "Mandato Especial", "Anexo Contrato"}));
    EXPECT_TRUE(informes.plantillas[0].endsWith("contratofinal_tolvena_uf_2026.rpt")) << qPrintable(informes.plantillas[0]);
    const QString contrato = kalmeo::test::pdfText(informes.archivos[0]);
    EXPECT_TRUE(contrato.contains(QStringLiteral("0012 - 2026"))) << qPrintable(contrato);
    EXPECT_TRUE(contrato.contains(QStringLiteral("UF 2,2"))) << qPrintable(contrato);
    EXPECT_TRUE(contrato.contains(QStringLiteral("Colegiatura anual año 2026"))) << qPrintable(contrato);
    const QString pagare = kalmeo::test::pdfText(informes.archivos[1]);
    EXPECT_TRUE(pagare.contains(QStringLiteral("LUCÍA PÉREZ SOTO"))) << qPrintable(pagare);
    EXPECT_TRUE(pagare.contains(QStringLiteral("SANTIAGO"))) << qPrintable(pagare);
    EXPECT_TRUE(kalmeo::test::pdfText(informes.archivos[2]).contains(QStringLiteral("0012 - 2026.")));
    EXPECT_TRUE(kalmeo::test::pdfText(informes.archivos[3]).contains(QStringLiteral("ANEXO DE CONTRATO")));
    RegistraWorkerVarianteContrato({});
}

// Two guardians of one name: the pick carries its own RUT, so each gets his own contract.
TEST_F(ContratoVentanas, LosHomonimosSeEligenPorSuRut)
{
    // Same full name as the Juan of SetUp; only the RUT tells them apart. The fee month below
    // makes him findable.
    cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES ('7777777-7', 'JUAN', 'PÉREZ', 'SOTO')");
    cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES ('7777777-7', 'QRB001', 3, 2026, 1)");
    Form_Imprimir_Contrato_Apoderado w;
    w.show();
    auto* nombre = hijo<QLineEdit>(&w, "Text1");
    auto* nombres = hijo<QListWidget>(&w, "List1");
    // The "j" leaves Ana out, so the two results are the namesakes.
    QTest::keyClicks(nombre, QStringLiteral("perez soto j"));
    QTest::qWaitFor([&] { return nombres->count() >= 2; }, 5000);
    ASSERT_EQ(nombres->count(), 2);
    EXPECT_EQ(nombres->item(0)->text(), nombres->item(1)->text());
    // Picks the second and then the first, so the box must change each time. It ends on item 0,
    // 7777777-7, which comes before 9876543-2 in RUT order.
    for (int i : {1, 0}) {
        // The two rows read alike, so the RUT attached to the item is the only thing that
        // identifies the guardian.
        const QString rut = nombres->item(i)->data(Qt::UserRole).toString();
        emit nombres->itemDoubleClicked(nombres->item(i));
        EXPECT_EQ(hijo<QLineEdit>(&w, "Text2")->text(), rut);
    }
    EXPECT_EQ(hijo<QLineEdit>(&w, "Text2")->text(), QStringLiteral("7777777-7")) << "RUT order among namesakes";
}

}  // namespace
