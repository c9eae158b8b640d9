/*
 * Drives the credit note window and the windows that maintain notes and glosas against a test
 * database, calling their handlers directly and then checking both the grids and the rows written.
 * The base fixture seeds a guardian, a student and two receipts, and a derived one adds an
 * accounting database for the electronic variant. A note is built line by line: pick the guardian,
 * select a receipt, open the panel on a movement, accept an amount. Each accepted line is stored
 * at once in the guardian's pending note, and printing or a book entry later gives that note its
 * folio. Dialogs are scripted before the call that raises them.
 */
#include "finance/cashdesk/ui/form_ntcr.h"

#include "common/base64.h"
#include "common/conexion.h"
#include "common/impresoras.h"
#include "common/ini.h"
#include "common/ui/window_opener.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/ui/form_mant_glosa.h"
#include "finance/cashdesk/ui/form_mant_ntcr.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/notas_credito.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/shared/contabilidad.h"
#include "platform/cp1252.h"
#include "platform/raw_port.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/ventana_principal.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;

namespace {

const QString kApoVentanaNtcr = QStringLiteral("12345678-5");
const QString kAluVentanaNtcr = QStringLiteral("22222222-2");

// Shared ground for the paper tests: one guardian with one student, a 2024 receipt of 60000 over
// two movements and a 2023 receipt of 80000. The global connection, the window opener and an
// environment variable are replaced here, so TearDown has to put them back for the tests that
// follow in the same process.
class VentanaNtcrTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        common::ConexionBD = db.shared();
        // The opener is process-wide; the previous one is kept so that TearDown can reinstall it.
        previo = common::setWindowOpener(nullptr);
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRG001'), ('CODPK', 'QRG002'), ('Bodega_CAJA', '4')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRG001', 'COLEGIO VOREN'), "
                   "('QRG002', 'VOREN PREKINDER')");
        // Three valid glosas and one invalid. The window's combo lists the valid ones at indexes 0
        // to 2 and its "Agregar Nueva Glosa..." entry at index 3, which is why the tests pass
        // glosa positions and not codes: index 1 is RESCATE, code 2.
        cn.execute("INSERT INTO fnza_glosa (cod_glosa, descripcion, valido) VALUES (1, 'PROTESTO', 'SI'), "
                   "(2, 'RESCATE', 'SI'), (3, 'DEVOLUCION', 'SI'), (4, 'ANTIGUA', 'NO')");
        // The comma in the address matters: the printed note is expected to show "LOS AROMOS 1
        // CASA 2" without it.
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, fon_c_apo, email) VALUES "
                   "(?, 'PEREZ', 'SOTO', 'JUAN', 'LOS AROMOS 1, CASA 2', '22223333', 'juan@correo.cl')",
                   {kApoVentanaNtcr});
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'PEREZ', 'ROJAS', 'ANA')",
                   {kAluVentanaNtcr});
        // The teaching code may already be in the table, so the insert tolerates a duplicate and
        // the update then sets the short name in either case. "EB" is the last part of the "3º A
        // EB" expected in the student grid.
        cn.execute("INSERT IGNORE INTO codigos_ensenanza (cod_ens) VALUES ('110')");
        cn.execute("UPDATE codigos_ensenanza SET cod_des = 'EB' WHERE cod_ens = '110'");
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro) "
                   "VALUES (?, 2024, '110', 3, 'SI', '2024-02-01', '1111-11-11')",
                   {kAluVentanaNtcr});
        // A course row entered in the year and never changed, no longer active: the credit notes
        // still name its letter (the payment window would not).
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                   "VALUES (?, 2024, '110', 3, 'A', '2024-02-01', '1111-11-11', 'NO')",
                   {kAluVentanaNtcr});
        // Two fees of 90000, for March and April. The receipt below pays 30000 of each, so
        // filaDetalle starts at "abon 30000 90000" for both, and what a credit note takes off
        // shows in the first figure.
        marzo = detalle(kAluVentanaNtcr, kApoVentanaNtcr, "esco", 3, 90000, "QRG001", 2024);
        abril = detalle(kAluVentanaNtcr, kApoVentanaNtcr, "esco", 4, 90000, "QRG001", 2024);
        b2024 = crear_boleta(1001, "QRG001", kApoVentanaNtcr, kAluVentanaNtcr, QDate(2024, 3, 8), QDate(2024, 3, 8), Pesos(60000),
                             "caja", "", {{marzo, Pesos(30000), 1}, {abril, Pesos(30000), 1}}, "ctdo", "chqe", cn);
        // A receipt of another year gives the year combo a second entry; its movement stays out of
        // the grids while 2024 is selected.
        const Folio viejo = detalle(kAluVentanaNtcr, kApoVentanaNtcr, "esco", 5, 80000, "QRG001", 2023);
        crear_boleta(901, "QRG001", kApoVentanaNtcr, kAluVentanaNtcr, QDate(2023, 5, 8), QDate(2023, 5, 8), Pesos(80000), "caja", "",
                     {{viejo, Pesos(80000), 1}}, "ctdo", "chqe", cn);
        // LPT1 is a setting of the workstation's INI file: this test's own, so tests that run at the
        // same time do not point it elsewhere.
        sistemaPrevio = qgetenv("KALMEO_SYSTEM_DIR");
        // The directory has to be redirected before the LPT1 target is set, or the setting would
        // be written to the INI file of the previous directory.
        qputenv("KALMEO_SYSTEM_DIR", dir.path().toLocal8Bit());
        common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("lpt1.prn")));
    }
    void TearDown() override
    {
        // The variable belongs to the process and not to the fixture, so the next test would
        // otherwise look in a temporary directory that is gone.
        qputenv("KALMEO_SYSTEM_DIR", sistemaPrevio);
        common::setWindowOpener(previo);
        common::ConexionBD.reset();
        FinanzasTest::TearDown();
    }
    // The window with the guardian picked by typing and Enter.
    std::unique_ptr<Form_NTCR> abre(VarianteNota v = VarianteNota::Papel)
    {
        // Follows the cashier's path: the window loads, the surname is typed and Enter picks the
        // guardian. The search is run explicitly before Enter so that there is a result to pick
        // from. Any message caused by the choice appears inside this call, so a test that expects
        // one scripts it first.
        auto w = std::make_unique<Form_NTCR>(v);
        w->abre();
        QTest::keyClicks(w->Text1, "perez");
        w->buscador()->buscaAhora();
        QTest::keyClick(w->Text1, Qt::Key_Return);
        return w;
    }
    // A line of `monto` from the receipt's movement `fila`, through the panel.
    void agregaLinea(Form_NTCR& w, int fila, const QString& monto, int glosa = 0)
    {
        // The order is that of the screen: selecting receipt row 1 fills the movement grid, a
        // double click there opens the panel, and Command3 accepts it. Row 0 is the heading, so
        // `fila` starts at 1. The assertion in the middle needs a function returning void, and on
        // failure it leaves this helper, not the calling test.
        w.GrdNtcr_Click(1);
        w.grilladeta_DblClick(fila);
        ASSERT_TRUE(w.Frame_Asociar->isVisibleTo(&w));
        w.cmb_glosa->setCurrentIndex(glosa);
        w.txt_credito->setText(monto);
        w.Command3_Click();
    }
    // One text for the whole note table, in order of creation. CONCAT_WS skips a NULL together
    // with its separator but keeps an empty text, so the two blanks in "pend 0 10000  0" mean that
    // the payment type is empty, not NULL.
    QString notas()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', estado_ntcr, folio_fisico_ntcr, monto_ntcr, tipo_pago, tipo_ntcr) "
                     "ORDER BY folio_ntcr SEPARATOR ', ') FROM fnza_ntcr");
    }

    // Holds what the workstation would own: the INI file, the printer output and, in the
    // electronic tests, the exported text.
    QTemporaryDir dir;
    QByteArray sistemaPrevio;
    Folio marzo = 0, abril = 0;
    // Kept because a test needs the receipt's internal folio and its first movement to credit it
    // from a second connection, without the window.
    BoletaRegistrada b2024;
    common::WindowOpener* previo = nullptr;
};

// Follows one movement of 30000 through partial credits. 10000 leaves 20000, another desk's 15000
// leaves 5000, and removing that line brings it back to 20000. The limit is checked against the
// database when the line is written, not only against the figure the panel offered.
TEST_F(VentanaNtcrTest, LineasDeUnaNotaDesdeLaVentana)
{
    auto w = abre();
    EXPECT_EQ(w->Text2->text(), kApoVentanaNtcr);
    EXPECT_EQ(w->Combo1->count(), 2);
    EXPECT_EQ(w->Combo1->currentText(), "2024");
    EXPECT_EQ(w->ImageCombo2->currentData().toString(), "QRG001");
    EXPECT_FALSE(w->ImageCombo2->isEnabled()) << "one campus";
    ASSERT_EQ(w->Grilla->rows(), 3);
    EXPECT_EQ(w->Grilla->textMatrix(1, 2), "3º A EB");
    EXPECT_EQ(w->cmb_glosa->count(), 4);
    EXPECT_EQ(w->cmb_glosa->itemText(3), "Agregar Nueva Glosa...");
    ASSERT_EQ(w->GrdNtcr->rows(), 3);
    EXPECT_EQ(w->GrdNtcr->textMatrix(1, 0), "1001");
    EXPECT_FALSE(w->Command8->isEnabled());

    // The dot is a thousands separator: "10.000" is stored as 10000. A grid with no entries has
    // two rows, so rows() is the number of entries plus two here and in the checks below.
    agregaLinea(*w, 1, "10.000");
    EXPECT_EQ(w->GrillaDetaNtcr->rows(), 3);
    EXPECT_EQ(w->Text_tot_ntcr->text(), "10000");
    EXPECT_EQ(w->GrillaDetaNtcr->textMatrix(1, 6), "03 / 2024");
    EXPECT_TRUE(w->Command8->isEnabled());
    EXPECT_FALSE(w->Frame_Asociar->isVisibleTo(w.get()));

    // The panel offers what is left; one peso more is refused and the panel stays.
    w->grilladeta_DblClick(1);
    EXPECT_EQ(w->lb_credito->text(), "20000");
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("el monto de la nota de credito es superior al valor de la boleta");
        w->txt_credito->setText("20001");
        w->Command3_Click();
    }
    EXPECT_TRUE(w->Frame_Asociar->isVisibleTo(w.get()));
    // Another desk credits 15000 of it meanwhile: the 20000 offered is refused when written.
    auto otra = db.openAnother();
    // The second connection adds to the same pending note, which is why its line later appears in
    // this window's grid and can be removed from here.
    ASSERT_TRUE(CreaNTCR(b2024.folioBlta, b2024.movimientos[0], Pesos(15000), kApoVentanaNtcr, 2, *otra).valor);
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("el monto de la nota de credito es superior al valor de la boleta");
        w->txt_credito->setText("20000");
        w->Command3_Click();
    }
    // 10000 from this window plus 15000 from the other desk; neither refused attempt left a line
    // behind. The fee keeps 30000 - 25000 = 5000 as paid.
    EXPECT_EQ(numero("SELECT SUM(monto_pago) FROM fnza_detalle_ntcr"), 25000);
    EXPECT_EQ(w->GrillaDetaNtcr->rows(), 4) << "the other desk's line shows after the reload";
    EXPECT_EQ(filaDetalle(marzo), "abon 5000 90000");

    // Taking the other desk's line out gives its 15000 back.
    w->GrillaDetaNtcr_DblClick(2);
    // The double click only opens the confirmation panel; the line goes when Command4 accepts it.
    ASSERT_TRUE(w->Frame_Anular->isVisibleTo(w.get()));
    w->Command4_Click();
    EXPECT_EQ(w->GrillaDetaNtcr->rows(), 3);
    EXPECT_EQ(filaDetalle(marzo), "abon 20000 90000");
    EXPECT_EQ(notas(), "pend 0 10000  0");

    // In the closed view a double click on a movement does nothing.
    w->Option2->setChecked(true);
    w->Option_Click();
    w->grilladeta_DblClick(1);
    EXPECT_FALSE(w->Frame_Asociar->isVisibleTo(w.get()));
}

TEST_F(VentanaNtcrTest, UnApoderadoSinBoletasVigentes)
{
    // Puts both receipts out of use, one as returned and one as annulled, so that either state is
    // shown to leave the guardian with no year and no campus to choose.
    cn.execute("UPDATE fnza_boletas SET estado_blta = IF(folio_blta_fisico = 901, 'devo', 'nula')");
    test::ScriptedDialogs d;
    d.expectMessage("El apoderado seleccionado no tiene boletas asociadas.");
    auto w = abre();
    EXPECT_EQ(w->Combo1->count(), 0);
    EXPECT_EQ(w->ImageCombo2->count(), 0);
    EXPECT_EQ(w->Grilla->rows(), 2);
    EXPECT_EQ(w->GrdNtcr->rows(), 2);
    EXPECT_FALSE(w->Command8->isEnabled());
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].title, "Kalmeo");
}

// A note takes twenty lines. The limit is checked when the panel would open, so the twenty-first
// attempt is answered before any amount can be typed.
TEST_F(VentanaNtcrTest, LaVeinteavaLineaYLaNotaLlena)
{
    auto w = abre();
    // Alternates between the two movements, ten lines of 100 on each. That credits 1000 of the
    // 30000 available per movement, so the refusal can come only from the number of lines. Twenty
    // lines make 22 rows.
    for (int i = 0; i < 20; ++i)
        agregaLinea(*w, 1 + i % 2, "100");
    EXPECT_EQ(w->GrillaDetaNtcr->rows(), 22);
    test::ScriptedDialogs d;
    d.expectMessageExact("Esta Nota de Crédito esta llena, debe imprimirla antes de continuar.");
    w->grilladeta_DblClick(1);
    EXPECT_FALSE(w->Frame_Asociar->isVisibleTo(w.get()));
}

// Covers the two ways a paper note gets its folio: printed and confirmed, or entered in the book
// without printing. Both approve the pending note, but the book entry is the one that writes an
// audit row.
TEST_F(VentanaNtcrTest, ImprimirEnPapelYAgregarAlLibro)
{
    auto w = abre();
    agregaLinea(*w, 1, "1000");
    agregaLinea(*w, 2, "2500", 1);
    w->Text8->setText("501");
    w->Option4->setChecked(true);
    {
        // Printed, then answered No: nothing written.
        test::ScriptedDialogs d;
        // The paper comes out before the question is asked. Answering No keeps the note pending
        // with folio 0, so the same note can be printed again under the folio already typed.
        d.expectMessage("¿Salio bien la impresión?", Answer::No);
        w->Command8_Click();
    }
    EXPECT_EQ(notas(), "pend 0 3500  0");
    QFile f(dir.filePath("lpt1.prn"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The printer receives single-byte Windows-1252 text, so it is converted before comparing. The
    // amount in words is that of both lines: 1000 + 2500 = 3500.
    const QString impreso = platform::fromCp1252(f.readAll());
    f.close();
    EXPECT_TRUE(impreso.startsWith(QChar(15)));
    EXPECT_TRUE(impreso.contains("JUAN PEREZ SOTO"));
    EXPECT_TRUE(impreso.contains("LOS AROMOS 1 CASA 2"));
    EXPECT_TRUE(impreso.contains("RESCATE     Boleta: 1001"));
    EXPECT_TRUE(impreso.contains("Tres mil quinientos pesos"));
    {
        test::ScriptedDialogs d;
        d.expectMessage("¿Salio bien la impresión?", Answer::Yes);
        w->Command8_Click();
    }
    // Yes gives the note folio 501 and its payment type. The window then goes back to an empty
    // pending view, with two rows in the grid.
    EXPECT_EQ(notas(), QString("aprb 501 3500 ctdo 0"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 0) << "printing writes no audit row";
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_EQ(w->GrillaDetaNtcr->rows(), 2);

    // The book entry: folio 0 warns, asks, and is refused as the pending note's; a used folio too.
    agregaLinea(*w, 1, "500");
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("");
        d.expectMessage("Estan todos los datos correctos", Answer::Yes);
        d.expectMessageExact("Folio de Nota de Crédito ya se encuentra ingresado a la Base de Datos");
        w->Text8->setText("0");
        w->Command6_Click();
    }
    {
        test::ScriptedDialogs d;
        d.expectMessage("Estan todos los datos correctos", Answer::Yes);
        d.expectMessageExact("Folio de Nota de Crédito ya se encuentra ingresado a la Base de Datos");
        w->Text8->setText("501");
        w->Command6_Click();
    }
    {
        test::ScriptedDialogs d;
        d.expectMessage("Estan todos los datos correctos", Answer::Yes);
        w->Text8->setText("502");
        w->Command6_Click();
    }
    EXPECT_EQ(notas(), QString("aprb 501 3500 ctdo 0, aprb 502 500 ctdo 0"));
    // The one audit row comes from folio 502: printing 501 wrote none, and neither did the two
    // refused entries.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', run_apo, accion, accion_detalle) FROM fnza_historico_log"),
              QString("%1|Notas de Credito|Se ha generado la nota de credito con folio físico 502 con monto 500 y con "
                      "fecha %2")
                  .arg(kApoVentanaNtcr, QDate::currentDate().toString("yyyy-MM-dd")));
}

// Adds what the electronic variant needs: an accounting database beside the test's own, a campus
// that issues electronic notes, a cashier with a coordinator number and certificate, and cash desk
// settings that name that database.
class VentanaNtcrElecTest : public VentanaNtcrTest {
protected:
    void SetUp() override
    {
        // The base goes first: the statements below update rows it inserted, and the paths use the
        // directory it prepared.
        VentanaNtcrTest::SetUp();
        // Built from the test database's own name, so that tests running side by side do not share
        // an accounting database.
        base = db.name() + QStringLiteral("_nc");
        cn.execute(QStringLiteral("CREATE DATABASE `%1`").arg(base));
        cn.execute(QStringLiteral("CREATE TABLE `%1`.iw_gsaen (tipo VARCHAR(1) NOT NULL, folio BIGINT NOT NULL, "
                                  "codbode VARCHAR(10) NULL, fecha DATE NULL, PRIMARY KEY (tipo, folio))")
                       .arg(base));
        // The last note is 4900 and the last receipt 9000. Folios are counted by type, so the
        // window proposes 4901 and not 9001.
        cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gsaen (tipo, folio) VALUES ('N', 4900), ('B', 9000)").arg(base));
        cn.execute("UPDATE cfg SET valor = 'QRB001' WHERE param = 'CODVQ'");
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('NtcrBaseContable', ?)", {base});
        // The receipts are put under another campus than their fees on purpose: opening the
        // electronic window has to move them to QRB001, and the first test counts them there.
        cn.execute("UPDATE fnza_boletas SET colegio = 'QRM001'");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRB001', 'COLEGIO BRISA')");
        cn.execute("UPDATE fnza_mensualidad SET colegio = 'QRB001'");
        cn.execute("UPDATE fnza_detalle_mensualidad SET colegio = 'QRB001'");
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, ruta_softland, numero_coordinador, certificado_digital) "
                   "VALUES ('CAJA1', ?, '2', 'CERT-2')",
                   {dir.filePath("import.txt")});
        kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", dir.path());
        ajustes.basesContables = {base};
        ajustes.sustitutoMariaDB = true;
        ajustes.correoPorDefecto = "notas@colegio.cl";
        // The settings are handed over by pointer, so `ajustes` must outlive their use and
        // TearDown must clear the pointer before the fixture is destroyed.
        setAjustesCajaParaPruebas(&ajustes);
    }
    void TearDown() override
    {
        setAjustesCajaParaPruebas(nullptr);
        // Dropped while the connection is still up, before the base TearDown. IF EXISTS covers a
        // SetUp that stopped before creating it.
        cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base));
        VentanaNtcrTest::TearDown();
    }
    QString base;
    AjustesCaja ajustes;
};

// Once a note has been sent under a folio it is tied to that folio, whatever the answer about the
// printing. Sending again under the same number is accepted and leaves a single claim; another
// number is refused.
TEST_F(VentanaNtcrElecTest, UnNoYUnSegundoEnvioNoEmitenDosDocumentos)
{
    auto w = abre(VarianteNota::Electronica);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE colegio = 'QRB001'"), 2) << "moved at opening";
    EXPECT_EQ(w->Text8->text(), "4901");
    agregaLinea(*w, 1, "1000");
    agregaLinea(*w, 2, "2000", 2);
    // Below the floor, then a coordinator out of range: the coordinator is refused first.
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Folio debe ser mayor a 4863");
        w->Text8->setText("4800");
        w->Command8_Click();
    }
    // Changed after the window was opened, so the coordinator is read when the button is pressed.
    // The folio box still holds 4800, yet the message is the coordinator's, which shows the order
    // of the two checks.
    cn.execute("UPDATE usuarios SET numero_coordinador = '7'");
    {
        test::ScriptedDialogs d;
        d.expectMessage("número de coordinador entre 1 y 5");
        w->Command8_Click();
    }
    cn.execute("UPDATE usuarios SET numero_coordinador = '2'");
    w->Text8->setText("4901");
    {
        test::ScriptedDialogs d;
        d.expectMessage("¿Salio bien la impresión?", Answer::No);
        w->Command8_Click();
    }
    // The No leaves the note pending, as on paper, but the document has already gone out: the
    // transfer row and the exported file are both there.
    EXPECT_EQ(notas(), "pend 0 3000  0");
    const QString boleta = texto("SELECT boleta FROM fnza_temp_boleta_electronica_2");
    // Two note lines give three pieces separated by CRLF; the one at index 2 belongs to the second
    // line added, with glosa DEVOLUCION. The same text is stored plain, stored in Base64 and
    // written to the file, where it also ends in CRLF.
    EXPECT_EQ(boleta.split("\r\n").size(), 3);
    EXPECT_EQ(texto("SELECT boleta_64 FROM fnza_temp_boleta_electronica_2"), common::CodificaBase64(boleta));
    EXPECT_EQ(texto("SELECT certificado_digital FROM fnza_temp_boleta_electronica_2"), "CERT-2");
    QFile f(dir.filePath("import.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(platform::fromCp1252(f.readAll()), boleta + "\r\n");
    EXPECT_TRUE(boleta.contains(";\"(nulo)") == false);
    EXPECT_TRUE(boleta.split("\r\n").at(2).contains("\"DEVOLUCION          Boleta: 1001\""));

    // Pressed again under another folio: refused, the note goes out only under 4901.
    {
        test::ScriptedDialogs d;
        // The refusal names the folio of the first sending, so the user can type it back and
        // finish the note.
        d.expectMessage("ya fue enviada con el folio 4901");
        w->Text8->setText("4902");
        w->Command8_Click();
    }
    {
        test::ScriptedDialogs d;
        d.expectMessage("¿Salio bien la impresión?", Answer::Yes);
        w->Text8->setText("4901");
        w->Command8_Click();
    }
    // An electronic note is stored with type 3 and payment type "otro", while the paper notes
    // above carry type 0. There is one claim although the document was sent twice.
    EXPECT_EQ(notas(), "aprb 4901 3000 otro 3");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_folios_electronicos WHERE tipo_doc = 'N'"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 0);
}

// The accounting system's last note is 4900, but the campus already holds 4901 and 4902 and a
// sending claimed 4903: the proposal is the first folio free for an electronic note, and it prints.
// A paper note of the campus, a receipt's claim and another campus's electronic note hold nothing.
TEST_F(VentanaNtcrElecTest, LaPropuestaSaltaLosFoliosQueElColegioYaTiene)
{
    // 4901 is approved and 4902 annulled, and both are taken: annulling a note does not free its
    // number. The two rows with 4904 differ in one point each, the paper type and the other
    // campus, so neither blocks it.
    cn.execute("INSERT INTO fnza_ntcr (run_apo, colegio, folio_fisico_ntcr, estado_ntcr, tipo_ntcr, monto_ntcr, fecha_ntcr) "
               "VALUES ('1-9', 'QRB001', 4901, 'aprb', 3, 1000, '2024-04-01'), "
               "('1-9', 'QRB001', 4902, 'nula', 3, 500, '2024-04-02'), "
               "('1-9', 'QRB001', 4904, 'aprb', 0, 700, '2024-04-03'), "
               "('1-9', 'QRG001', 4904, 'aprb', 3, 800, '2024-04-03')");
    // The claim on 4903 blocks it although no stored note carries that number yet. The claim on
    // 4904 is of type B, for receipts, so the search from 4901 stops at 4904.
    cn.execute("INSERT INTO fnza_folios_electronicos (base_contable, tipo_doc, folio, folio_ntcr, colegio, fecha) "
               "VALUES (?, 'N', 4903, 99, 'QRB001', NOW()), (?, 'B', 4904, 0, 'QRB001', NOW())",
               {base, base});
    auto w = abre(VarianteNota::Electronica);
    EXPECT_EQ(w->Text8->text(), "4904");
    agregaLinea(*w, 1, "1000");
    {
        test::ScriptedDialogs d;
        d.expectMessage("¿Salio bien la impresión?", Answer::Yes);
        w->Command8_Click();
    }
    // Filtered by guardian because the notes seeded above share the table.
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', estado_ntcr, folio_fisico_ntcr, tipo_ntcr) FROM fnza_ntcr WHERE run_apo = ?",
                    {kApoVentanaNtcr}),
              "aprb 4904 3");

    // The demo's stand-in connector files the handed-off note as a credit note, not as a receipt.
    cn.execute("UPDATE fnza_temp_boleta_electronica SET sector = ?", {base});
    EXPECT_EQ(ArchivaTraspasosEnSustituto(ajustes, cn), QList<qint64>{4904});
    EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(tipo, folio) ORDER BY tipo, folio) FROM `%1`.iw_gsaen").arg(base)),
              "B9000,N4900,N4904");
}

namespace {

// The window opened as the main window opens it, in the work area of the cashier's screen.
Form_NTCR* abreEnPantalla(QMdiArea& area)
{
    // Opening the window inside the area places it in an MDI subwindow, so it is destroyed with
    // the area and callers must not delete it. The load is passed as a function for the helper to
    // run at its point in the opening sequence.
    auto* w = new Form_NTCR(VarianteNota::Papel);
    test::AbreComoLaVentanaPrincipal(area, w, [w] { w->abre(); });
    return w;
}

}  // namespace

// On the cashier's 1366 by 768 screen the window lives in the main window's work area (1366 by 706
// below its menus and toolbars). The guardian list opening under the search boxes takes its room
// from the grids, but the note's lines still show several rows and the list shows its names.
TEST_F(VentanaNtcrTest, LaListaDeApoderadosNoAplastaLaGrillaDeLaNota)
{
    // A second guardian with the same surname, so that the search gives a list of two names and
    // takes up room in the window.
    cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES ('7654321-6', 'PEREZ', 'ARAYA', 'ROSA')");
    detalle(kAluVentanaNtcr, "7654321-6", "esco", 3, 90000, "QRG001", 2024);
    QMdiArea area;
    auto* w = abreEnPantalla(area);
    auto* ventana = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QTest::keyClicks(w->Text1, "perez");
    w->buscador()->buscaAhora();
    // Lets the pending layout work finish; the heights measured below would otherwise be those
    // from before the list opened.
    QCoreApplication::processEvents();
    ASSERT_EQ(w->List1->count(), 2);
    test::GuardaCaptura(area, "Form_NTCR_List1");

    const auto* lista = w->findChild<QListWidget*>("List1");
    const auto* grilla = w->findChild<platform::FlexGrid*>("GrillaDetaNtcr");
    ASSERT_TRUE(lista && grilla);
    EXPECT_TRUE(area.viewport()->rect().contains(ventana->geometry()));
    EXPECT_GE(w->height(), w->minimumSizeHint().height()) << "the frames are squeezed below what they hold";
    EXPECT_TRUE(lista->isVisible());
    EXPECT_GE(lista->height(), 2 * lista->sizeHintForRow(0) + 2) << "both names show";
    const int fila = grilla->verticalHeader()->defaultSectionSize();
    // Measured on the viewport, which leaves out the heading and the frame: at least three lines
    // of the note must fit. The other three grids are asked for one line each.
    EXPECT_GE(grilla->viewport()->height(), 3 * fila) << "the note's grid shows " << grilla->viewport()->height()
                                                       << " pixels of lines";
    for (const char* nombre : {"Grilla", "GrdNtcr", "grilladeta"})
        EXPECT_GE(w->findChild<platform::FlexGrid*>(nombre)->viewport()->height(), fila) << nombre;
    for (const char* nombre : {"Command8", "Command6", "Command1"}) {
        const auto* b = w->findChild<QPushButton*>(nombre);
        // The buttons sit inside frames, so their corner is translated to window coordinates
        // before checking that the whole button lies within the window.
        EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w, QPoint()), b->size()))) << nombre;
    }
}

// The glosa window is reached through the combo's last entry, and closing it must reload that
// combo with the changes, the first entry selected.
TEST_F(VentanaNtcrTest, GlosasDesdeLaVentanaDeNotas)
{
    auto w = abre();
    w->cmb_glosa->setCurrentIndex(3);
    w->cmb_glosa_Click();
    auto* g = qobject_cast<Form_mant_glosa*>(QApplication::topLevelWidgets().last());
    // Qt gives no useful order for the top-level widgets, so the list is searched by type instead
    // of relying on the last one.
    for (QWidget* x : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<Form_mant_glosa*>(x))
            g = c;
    ASSERT_NE(g, nullptr);
    // Code 1 is not listed; the invalid one is painted and opens no edit panel.
    ASSERT_EQ(g->grilla->rows(), 5);
    // With code 1 left out, rows 1 to 3 are RESCATE, DEVOLUCION and the invalid ANTIGUA; three
    // entries make five rows.
    EXPECT_EQ(g->grilla->textMatrix(1, 1), "RESCATE");
    EXPECT_EQ(g->grilla->cellBackColor(3, 1), QColor(255, 192, 192));
    g->grilla_DblClick(3);
    EXPECT_FALSE(g->Frame_Editar->isVisibleTo(g));

    // A text of blanks adds nothing: the count goes from 4 to 5 with the second attempt alone.
    // That one is stored exactly as typed, outer blanks and apostrophe included.
    g->Text1->setText("   ");
    g->Command1_Click();
    g->Text1->setText("  CAMBIO D'ALUMNO ");
    g->Command1_Click();
    EXPECT_EQ(texto("SELECT descripcion FROM fnza_glosa WHERE cod_glosa = 5"), "  CAMBIO D'ALUMNO ");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_glosa"), 5);

    g->grilla_DblClick(1);
    ASSERT_TRUE(g->Frame_Editar->isVisibleTo(g));
    EXPECT_EQ(g->Label3->text(), "Glosa Actual : RESCATE");
    // While a glosa is being edited the exit frame is disabled, so the window cannot be left
    // through it halfway through a change.
    EXPECT_FALSE(g->Frame_Salir->isEnabled());
    g->Text2->setText("RESCATE DE CHEQUE");
    {
        test::ScriptedDialogs d;
        d.expectMessage("Esta seguro que desea editar la glosa", Answer::Yes);
        g->Command4_Click();
    }
    EXPECT_FALSE(g->Frame_Editar->isVisibleTo(g));
    EXPECT_EQ(texto("SELECT descripcion FROM fnza_glosa WHERE cod_glosa = 2"), "RESCATE DE CHEQUE");

    g->Command3_Click();
    // Four valid glosas plus the "Agregar" entry. PROTESTO, hidden in the maintenance grid, is
    // still offered here at index 0.
    ASSERT_EQ(w->cmb_glosa->count(), 5);
    EXPECT_EQ(w->cmb_glosa->itemText(1), "RESCATE DE CHEQUE");
    EXPECT_EQ(w->cmb_glosa->itemText(3), "  CAMBIO D'ALUMNO ");
    EXPECT_EQ(w->cmb_glosa->currentIndex(), 0);
}

// Annulling works at two levels, a single line or the whole note, and each line gives its amount
// back to the fee exactly once. March starts at 30000, drops to 26000 with the lines of 1000 and
// 3000, and returns to 27000 and then 30000.
TEST_F(VentanaNtcrTest, MantencionAnulaLineasNotasYRegistraNulas)
{
    // Two notes: one pending of two lines, one issued of one line.
    auto w = abre();
    agregaLinea(*w, 1, "1000");
    agregaLinea(*w, 2, "2000");
    // Lines join the guardian's note in state "pend". Moving the first note out of that state
    // makes the next line start a second note, and the update after it issues the second one
    // alone.
    cn.execute("UPDATE fnza_ntcr SET estado_ntcr = 'penf'");
    agregaLinea(*w, 1, "3000");
    cn.execute("UPDATE fnza_ntcr SET folio_fisico_ntcr = 700, estado_ntcr = 'aprb' WHERE estado_ntcr = 'pend'");
    const qint64 n1 = numero("SELECT MIN(folio_ntcr) FROM fnza_ntcr");
    w.reset();

    Form_mant_ntcr m;
    m.abre();
    EXPECT_EQ(m.ImageCombo1->currentData().toString(), "QRG001");
    m.Option1_Click(1);
    m.Text2->setText(kApoVentanaNtcr);
    m.Command3_Click();
    ASSERT_EQ(m.grillantcr->rows(), 4);
    m.grillantcr_Click(1);
    ASSERT_EQ(m.GrillaDetaNtcr->rows(), 4);

    // The panel opened on the first note's line annuls that line, whatever is clicked before
    // "Aceptar".
    m.GrillaDetaNtcr_Click(1);
    m.grillantcr_Click(2);
    m.Command4_Click();
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(nulo ORDER BY folio_dtll_ntcr) FROM fnza_detalle_ntcr"), "SI,NO,NO");
    EXPECT_EQ(filaDetalle(marzo), "abon 27000 90000") << "1000 back, 3000 still on the second note";

    // The last line of the first note: the note is annulled too, two audit rows.
    m.grillantcr_Click(1);
    m.GrillaDetaNtcr_Click(2);
    m.Command4_Click();
    // The annulled note keeps its 3000 although none of its lines counts any more. The audit text
    // reports the same total.
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', estado_ntcr, monto_ntcr) FROM fnza_ntcr WHERE folio_ntcr = ?", {n1}), "nula 3000");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(accion_detalle ORDER BY id SEPARATOR '|') FROM fnza_historico_log"),
              QString("Se ha anulado el detalle de la nota de credito con folio_ntcr %1 y monto 1000|"
                      "Se ha anulado el detalle de la nota de credito con folio_ntcr %1 y monto 2000|"
                      "Se ha anulado la nota de credito con folio_ntcr %1 y monto 3000")
                  .arg(n1));
    // Annulled twice from a stale grid: refused, nothing given back again.
    {
        // The panel still points to the line just annulled. The state is checked in the database,
        // so April stays at 30000 instead of rising to 32000.
        test::ScriptedDialogs d;
        d.expectMessage("ya fue anulada");
        m.Command4_Click();
    }
    EXPECT_EQ(filaDetalle(abril), "abon 30000 90000");

    // The issued note, whole.
    m.Command3_Click();
    m.grillantcr_Click(2);
    // Command10 asks for the whole note and Command8 confirms; the note's 3000 takes March from
    // 27000 back to 30000.
    m.Command10_Click();
    m.Command8_Click();
    EXPECT_EQ(filaDetalle(marzo), "abon 30000 90000");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_ntcr WHERE estado_ntcr = 'nula'"), 2);
    EXPECT_EQ(m.grillantcr->rows(), 2);

    // Null notes: an existing folio is refused; leading zeros are kept in the texts only.
    m.Command11_Click();
    // "0700" is compared as the number 700, which the note annulled just above still holds. The
    // question is asked first and the refusal comes after it.
    m.Text3->setText("0700");
    {
        test::ScriptedDialogs d;
        d.expectMessage(" , del folio 0700 es correcta?", Answer::Yes);
        d.expectMessageExact("La Nota de Crédito ya existe en el sistema.");
        m.Command12_Click();
    }
    m.Text3->setText("00123");
    {
        test::ScriptedDialogs d;
        d.expectMessage("del folio 00123", Answer::Yes);
        d.expectMessageExact("La Nota de Crédito fue anulada exitosamente.");
        m.Command12_Click();
    }
    EXPECT_FALSE(m.Frame_Nula->isVisibleTo(&m));
    // A null note has no guardian, so it is stored under a placeholder identifier with amount 0.
    // The folio column is numeric and keeps 123, while the question and the audit text show 00123.
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', run_apo, folio_fisico_ntcr, colegio, estado_ntcr, monto_ntcr, tipo_pago) "
                    "FROM fnza_ntcr WHERE folio_fisico_ntcr = 123"),
              "00000000-0 123 QRG001 nula 0 otro");
    EXPECT_EQ(texto("SELECT accion_detalle FROM fnza_historico_log WHERE accion = 'Ingresar Nota de Credito nula'"),
              "La boleta con folio fisico 00123 y monto 0 fue anulada exitosamente");
    m.Text3->setText("abc");
    {
        // Text that is not a number is refused before the confirmation question, so a single
        // dialog is expected.
        test::ScriptedDialogs d;
        d.expectMessageExact("Folio Invalido.");
        m.Command12_Click();
    }
}

}  // namespace

// At 1366 by 768 every shown column of the note's grids holds its heading, and the date columns a
// whole dd/mm/yyyy date.
TEST_F(VentanaNtcrTest, LasColumnasMuestranSuTituloYLaFechaEntera)
{
    QMdiArea area;
    auto* w = abreEnPantalla(area);
    QCoreApplication::processEvents();
    test::GuardaCaptura(area, "Form_NTCR_columnas");

    // Pairs each grid with its date column, so that one loop can check the headings of the three
    // grids and the dates of the two that have one.
    struct Caso {
        const char* grilla;
        int columnaFecha;  // -1: none
    };
    const Caso casos[] = {{"GrdNtcr", 1}, {"grilladeta", 1}, {"GrillaDetaNtcr", -1}};
    const QString fecha = QStringLiteral("12/01/2024");
    for (const Caso& c : casos) {
        auto* g = w->findChild<platform::FlexGrid*>(c.grilla);
        ASSERT_TRUE(g) << c.grilla;
        const QHeaderView* cabecera = g->horizontalHeader();
        // Room the style leaves on both sides of a heading. The cell margin below is the focus
        // frame margin plus one pixel, also doubled, as Qt's item views lay out their text.
        const int margenTitulo = 2 * g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
        const int margenCelda = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
        for (int col = 0; col < g->cols(); ++col) {
            // Hidden and zero-width columns show nothing to the user, so their headings are not
            // measured.
            if (g->isColumnHidden(col) || cabecera->sectionSize(col) == 0)
                continue;
            const QString titulo = g->textMatrix(0, col);
            EXPECT_GE(cabecera->sectionSize(col), cabecera->fontMetrics().horizontalAdvance(titulo) + margenTitulo)
                << c.grilla << " \"" << titulo.toStdString() << "\"";
        }
        if (c.columnaFecha >= 0)
            EXPECT_GE(cabecera->sectionSize(c.columnaFecha), g->fontMetrics().horizontalAdvance(fecha) + margenCelda)
                << c.grilla << " date";
    }
}
