/*
 * Runs the two folio-range report windows against a test database and reads the text of the PDFs
 * they produce. SetUp leaves receipts 100 and 101 with known amounts. A test attaches an
 * InformeEnPdf to the window's report control, types the range, scripts the dialogs and clicks;
 * the number of PDFs gathered then tells whether the run showed two reports, one or none. Refused
 * ranges, a missing campus name, an empty range and a missing table are covered, and the last test
 * checks who may open the windows.
 */
#include "finance/accounting/ui/form_planilla_de_recaudacion.h"
#include "finance/accounting/ui/form_rendicion.h"

#include "common/ui/window_opener.h"
#include "finance/accounting/rendiciones_fixture.h"
#include "finance/accounting/ui/ventanas_contabilidad.h"
#include "testkit/capturas.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/textos_cortados.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::ScriptedDialogs;

namespace {

// The longest names the columns hold.
const QString kRendicionesApoderadoLargo = QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
const QString kRendicionesAlumnoLargo = QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");

class FormRendicionesTest : public test::RendicionesTest {
protected:
    void SetUp() override
    {
        RendicionesTest::SetUp();
        // ULTIMO here and FINAL below end the longest names, so finding them in a PDF shows that
        // the tail of the name was printed.
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES ('G1', ?, ?, ?)",
                   {kRendicionesApoderadoLargo, kRendicionesApoderadoLargo, kRendicionesApoderadoLargo + " ULTIMO"});
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES ('A1', ?, ?, 'FINAL')",
                   {kRendicionesAlumnoLargo, kRendicionesAlumnoLargo});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro) "
                   "VALUES ('A1', 2026, '996', 1, 'SI', '2026-01-10', '1111-11-11')");
        curso("A1", "A", "996", 1);
        // Receipt 100 comes to 50,000: a movement of 30,000 and one of 20,000, the second covered
        // by cheques of 12,000 and 8,000. A report that repeated the receipt for each cheque would
        // count it twice.
        const qint64 b = boleta(100, "G1", "A1");
        pago(b, detalle("A1", 30000), 30000, "ctdo");
        const qint64 m = pago(b, detalle("A1", 20000, "esco", 4), 20000, "chqe");
        enlaza(cheque("G1", "111", 12000, QStringLiteral("TITULAR DE NOMBRE MUY LARGO QUE NO CABE EN SU CAJA FIN")), m,
               12000);
        enlaza(cheque("G1", "222", 8000), m, 8000);
        // The 7,000 stands on a receipt and payment form of its own, so the tests can tell which
        // report it reaches.
        pago(boleta(101, "G1", "A1"), detalle("A1", 7000, "esco", 5), 7000, "depo");
    }
    // A template because the two window classes are separate types that both hold their boxes in
    // cajas. It does not click, which leaves the test room to script dialogs first.
    template <typename Ventana>
    void rango(Ventana& w, const QString& desde, const QString& hasta)
    {
        w.cajas.txt_folio_inicial->setText(desde);
        w.cajas.txt_folio_final->setText(hasta);
    }
    QTemporaryDir carpeta;
};

TEST_F(FormRendicionesTest, TheCollectionSheetPrintsEachReceiptOnceWithItsCheques)
{
    Form_planilla_de_recaudacion w;
    EXPECT_EQ(w.windowTitle(), "Planilla de recaudación");
    EXPECT_EQ(w.Command1->text(), "Generar reporte");
    // Attached before the click because it gathers reports as the control shows them, one path in
    // archivos for each showing.
    test::InformeEnPdf pdf(w.CrystalReport1, carpeta.path(), QStringLiteral("planilla"));
    rango(w, "100", "199");
    {
        ScriptedDialogs d;
        w.Command1->click();
    }
    ASSERT_EQ(pdf.archivos.size(), 1);
    EXPECT_EQ(w.CrystalReport1.formula(1), "establo = 'Colegio Brisa'");
    EXPECT_EQ(w.CrystalReport1.windowState(), platform::report::ReportControl::Maximized);
    // Runs of spaces and line breaks in the PDF text become single spaces, so the expected strings
    // do not depend on the layout.
    const QString texto = test::pdfText(pdf.archivos[0]).simplified();
    EXPECT_TRUE(texto.contains("Colegio Brisa")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("1 A PreKinder"));
    EXPECT_TRUE(texto.contains("A--111--00123"));
    EXPECT_TRUE(texto.contains("A--222--00123"));
    EXPECT_TRUE(texto.contains("Boletas: 2"));
    // 50,000 and 7,000 once each, though the first has two cheque lines.
    EXPECT_TRUE(texto.contains("57.000"));
    EXPECT_TRUE(texto.contains("FINAL"));  // the long name printed whole, inside its box
    EXPECT_TRUE(test::TextosCortados(w).empty());
    test::GuardaCaptura(w, "planilla_de_recaudacion");
    // The PDF lies in the fixture's temporary folder and is deleted with it, so a copy is kept
    // when the variable names a folder.
    if (const QString c = qEnvironmentVariable("KALMEO_CAPTURAS"); !c.isEmpty())
        QFile::copy(pdf.archivos[0], QDir(c).filePath(QStringLiteral("planilla_de_recaudacion.pdf")));
}

TEST_F(FormRendicionesTest, TheCollectionSheetTotalsAChequeOfTwoReceiptsOnce)
{
    // Two siblings' receipts paid with one cheque of 10,000.
    alumno("B1", "Pérez", "Beto");
    alumno("C1", "Pérez", "Cata");
    // One cheque linked to two payments, 4,000 for one receipt and 6,000 for the other, which
    // together use up its 10,000.
    const qint64 c = cheque("G1", "333", 10000);
    enlaza(c, pago(boleta(102, "G1", "B1"), detalle("B1", 4000), 4000, "chqe"), 4000);
    enlaza(c, pago(boleta(103, "G1", "C1"), detalle("C1", 6000), 6000, "chqe"), 6000);
    Form_planilla_de_recaudacion w;
    test::InformeEnPdf pdf(w.CrystalReport1, carpeta.path(), QStringLiteral("un_cheque"));
    // Leaves out receipts 100 and 101 of SetUp, so the figures below belong to the two siblings
    // alone.
    rango(w, "102", "103");
    {
        ScriptedDialogs d;
        w.Command1->click();
    }
    ASSERT_EQ(pdf.archivos.size(), 1);
    const QString texto = test::pdfText(pdf.archivos[0]).simplified();
    // The cheque stands beside each receipt; the cheques' total holds it once.
    EXPECT_EQ(texto.count("A--333--00123"), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Boletas: 2 10.000 0 10.000 10.000")) << texto.toStdString();
    // This is what the cheque would come to if its 10,000 were added once for each receipt.
    EXPECT_FALSE(texto.contains("20.000"));
}

TEST_F(FormRendicionesTest, TheRenditionShowsBothReportsOneAfterTheOther)
{
    Form_rendicion w;
    EXPECT_EQ(w.windowTitle(), "Form1");
    EXPECT_EQ(w.Command1->text(), "Generar informe");
    test::InformeEnPdf pdf(w.CrystalReport1, carpeta.path(), QStringLiteral("rendicion"));
    rango(w, "100", "101");
    {
        ScriptedDialogs d;
        w.Command1->click();
    }
    ASSERT_EQ(pdf.archivos.size(), 2);
    // Both reports go through the same control, so after the run it holds the name of the second.
    EXPECT_TRUE(w.CrystalReport1.reportFileName().endsWith("rendicion_banco.rpt"));
    const QString rendicion = test::pdfText(pdf.archivos[0]).simplified();
    const QString banco = test::pdfText(pdf.archivos[1]).simplified();
    EXPECT_TRUE(rendicion.contains("Rendición de Dinero")) << rendicion.toStdString();
    EXPECT_TRUE(rendicion.contains("1 PK"));
    EXPECT_TRUE(rendicion.contains("30.000"));
    EXPECT_TRUE(rendicion.contains("20.000"));
    EXPECT_TRUE(rendicion.contains("00123 - A - 111"));
    EXPECT_TRUE(rendicion.contains("FINAL"));
    EXPECT_TRUE(rendicion.contains("ULTIMO"));
    // The search also matches inside "57.000", so it rules out both the 7,000 line and a total
    // that includes it.
    EXPECT_FALSE(rendicion.contains("7.000"));
    EXPECT_TRUE(banco.contains("Rendición de Cobranza y Depósitos")) << banco.toStdString();
    EXPECT_TRUE(banco.contains("7.000"));
    EXPECT_TRUE(test::TextosCortados(w).empty());
    test::GuardaCaptura(w, "rendicion");
    if (const QString c = qEnvironmentVariable("KALMEO_CAPTURAS"); !c.isEmpty()) {
        QFile::copy(pdf.archivos[0], QDir(c).filePath(QStringLiteral("rendicion.pdf")));
        QFile::copy(pdf.archivos[1], QDir(c).filePath(QStringLiteral("rendicion_banco.pdf")));
    }
}

TEST_F(FormRendicionesTest, ARefusedRangeIsNamedFocusedAndBuildsNothing)
{
    // A range that must be refused, with its message; primera tells which box gets the focus. "1O"
    // ends in a letter O, while 200 to 100 are good numbers in the wrong order, blamed on the
    // first box.
    struct Caso {
        const char* desde;
        const char* hasta;
        const char* mensaje;
        bool primera;
    } casos[] = {
        {"", "10", "\"Folio inicial\" debe ser un número de folio entero.", true},
        {"10", "1O", "\"Folio final\" debe ser un número de folio entero.", false},
        {"200", "100", "\"Folio inicial\" no puede ser mayor que \"Folio final\".", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        // A new window for each case, so focus left by the previous refusal cannot satisfy this
        // one.
        Form_rendicion w;
        w.show();
        test::InformeEnPdf pdf(w.CrystalReport1, carpeta.path(), QStringLiteral("no"));
        rango(w, QString::fromUtf8(c.desde), QString::fromUtf8(c.hasta));
        {
            ScriptedDialogs d;
            d.expectMessageExact(QString::fromUtf8(c.mensaje));
            w.Command1->click();
        }
        EXPECT_TRUE(pdf.archivos.isEmpty());
        // Asks the window which of its children holds its focus, which does not require the window
        // to be the active one on the desktop.
        EXPECT_EQ(w.focusWidget(), c.primera ? w.cajas.txt_folio_inicial : w.cajas.txt_folio_final);
        // The query throws because the work table does not exist, which shows that the refusal
        // came before any building.
        EXPECT_THROW(cn.query("SELECT 1 FROM temp_rendicion"), platform::DbError);
    }
}

TEST_F(FormRendicionesTest, WithoutTheCampusNameNothingIsShown)
{
    cn.execute("DELETE FROM hist_cod_colegio");
    Form_planilla_de_recaudacion w;
    test::InformeEnPdf pdf(w.CrystalReport1, carpeta.path(), QStringLiteral("no"));
    // The range is valid and covers both receipts, so only the missing campus name can stop the
    // report.
    rango(w, "1", "999");
    {
        ScriptedDialogs d;
        d.expectMessage("QRB001");
        w.Command1->click();
    }
    EXPECT_TRUE(pdf.archivos.isEmpty());
}

TEST_F(FormRendicionesTest, AnEmptyRangeShowsEmptyReportsAndAFailureNamesItsStage)
{
    Form_planilla_de_recaudacion planilla;
    test::InformeEnPdf pdfPlanilla(planilla.CrystalReport1, carpeta.path(), QStringLiteral("vacia"));
    rango(planilla, "5000", "6000");
    {
        ScriptedDialogs d;
        planilla.Command1->click();
    }
    ASSERT_EQ(pdfPlanilla.archivos.size(), 1);
    // A range without receipts is not refused: the sheet is still shown, with a count of zero.
    EXPECT_TRUE(test::pdfText(pdfPlanilla.archivos[0]).simplified().contains("Boletas: 0"));

    Form_rendicion w;
    test::InformeEnPdf pdf(w.CrystalReport1, carpeta.path(), QStringLiteral("falla"));
    rango(w, "100", "101");
    // Takes away a table the build reads, so the run fails in the database although its range is
    // valid.
    cn.execute("RENAME TABLE fnza_chq_mvto TO fnza_chq_mvto_aparte");
    {
        ScriptedDialogs d;
        d.expectMessage("fnza_chq_mvto");
        w.Command1->click();
        // The expectation above matches part of the text; the same message must also name the
        // stage that failed.
        EXPECT_TRUE(d.messages().at(0).text.contains("Rendición: construcción")) << d.messages().at(0).text.toStdString();
    }
    EXPECT_TRUE(pdf.archivos.isEmpty());
    // The window goes on: the next run, with the table back, shows both reports.
    cn.execute("RENAME TABLE fnza_chq_mvto_aparte TO fnza_chq_mvto");
    {
        ScriptedDialogs d;
        w.Command1->click();
    }
    // The failed run left no PDF in this collector, so both files come from the second click.
    EXPECT_EQ(pdf.archivos.size(), 2);
}

// Keeps the "Herramientas" entries too.
class RegistroConHerramientas : public test::RegistroVentanas {
public:
    // Keeps a copy of the entry, so it can still be read once registration has returned.
    void registerToolWindow(const common::ToolWindow& t) override { herramientas << t; }
    QList<common::ToolWindow> herramientas;
};

TEST_F(FormRendicionesTest, TheRenditionStandsInHerramientasAndAsksAgainAsItOpens)
{
    RegistroConHerramientas registro;
    registraVentanasContabilidad(registro);
    // The iterator points into the registry's own list, so nothing more may be registered while it
    // is in use.
    const auto it = std::find_if(registro.herramientas.begin(), registro.herramientas.end(),
                                 [](const common::ToolWindow& t) { return t.name == "Form_rendicion"; });
    ASSERT_NE(it, registro.herramientas.end());
    EXPECT_EQ(it->caption, "Form1");
    EXPECT_EQ(it->group, "Finanzas");

    // A reference to the shared login state, so each change below reaches the windows' access
    // checks without registering again.
    auto& s = common::loginState();
    s.CargoUsuario = QStringLiteral("#ADM#");
    EXPECT_NE(registro.crea("Form_rendicion"), nullptr);
    EXPECT_NE(registro.crea("Form_planilla_de_recaudacion"), nullptr);

    s.CargoUsuario = QStringLiteral("#CAJ#");
    s.AccesoFinanzas = false;
    s.PrivilegiosUsuario.clear();
    // Checked first because an empty callable could not be called on the next line.
    ASSERT_TRUE(it->privilegio);
    EXPECT_FALSE(it->privilegio());
    for (const char* nombre : {"Form_rendicion", "Form_planilla_de_recaudacion"}) {
        ScriptedDialogs d;
        d.expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
        EXPECT_EQ(registro.crea(QString::fromLatin1(nombre)), nullptr) << nombre;
    }
    s.AccesoFinanzas = true;
    // Compares the entry's answer with the opener's without fixing which it is: both may admit or
    // both refuse, but they must not differ.
    EXPECT_EQ(it->privilegio(), registro.crea("Form_rendicion") != nullptr);
}

}  // namespace
