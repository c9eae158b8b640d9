/*
 * Drives the cashier's payment window and its receipt preview through their own handlers, against
 * a real database, and checks both what the widgets show and which rows are left behind. The
 * fixture seeds a guardian with three instalments, builds a second schema that plays the
 * accounting system, and hands the window its connection, settings and window opener through
 * globals that TearDown puts back. The window tests follow the cashier's path: guardian, student,
 * instalments, then Command2_Click to propose a folio, Command3_Click to print and Command4_Click
 * to record. Dialog answers are scripted before the press that raises them. The accounting folio
 * table steers both ends: its last folio decides the proposal, and recording needs the proposed
 * folio to be in it. The final tests exercise the preview alone, without the fixture.
 */
#include "finance/cashdesk/ui/form_pagar_mensualidad_elec.h"

#include "common/conexion.h"
#include "common/fechas.h"
#include "common/ini.h"
#include "common/ui/apertura_cheques.h"
#include "common/ui/window_opener.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/cashdesk/ui/caja_falsos.h"
#include "finance/cashdesk/ui/form_boleta_imprimir.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/shared/contabilidad.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;
using platform::FlexGrid;

namespace {

// Guardian and student seeded by SetUp. Their rows are the ones the selection helpers expect, so
// changing a value here changes what eligeApoderado() compares with Text2.
const QString kApoPago = QStringLiteral("12345678-5");
const QString kAluPago = QStringLiteral("22222222-2");

// Answers the receipt preview (1 "Imprimir", 2 "Cancelar", 0 its close box), keeping its folio, total and words.
void respondePrevia(int boton, QString* folioMostrado = nullptr)
{
    // This only registers the answer; the lambda runs later, while Command3_Click has the preview
    // open. The pointer is captured by value, so the string behind it must outlive that press.
    test::RespondePrevia(boton, [folioMostrado](Form_Boleta_Imprimir& d) {
        if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
            d.grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/previa.png");
        // The three values are joined with bars so one comparison covers them, as in
        // "1501|90000|Noventa mil pesos".
        if (folioMostrado)
            *folioMostrado = d.Label2->text() + QLatin1Char('|') + d.Text[5]->text() + QLatin1Char('|') + d.Text[6]->text();
    });
}


class VentanaCajaTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        // The base class goes first: the name of the second schema is built from db, and the
        // statements below run on cn.
        FinanzasTest::SetUp();
        agno = QDate::currentDate().year();
        base = db.name() + QStringLiteral("_sw");
        // The accounting schema is named after the test's own database plus "_sw", so two runs on
        // different databases do not share it.
        cn.execute(QStringLiteral("CREATE DATABASE `%1`").arg(base));
        QFile f(kalmeo::test::sourceDir() + QStringLiteral("/db/contabilidad/softland_iw_gsaen.sql"));
        f.open(QIODevice::ReadOnly);
        QString sql = QString::fromUtf8(f.readAll());
        // Qualifying the table name creates it in the second schema while the connection keeps its
        // default one.
        sql.replace(QStringLiteral("CREATE TABLE IF NOT EXISTS iw_gsaen"),
                    QStringLiteral("CREATE TABLE IF NOT EXISTS `%1`.iw_gsaen").arg(base));
        // Keeps a single statement of the script: the text from the first CREATE up to the next
        // semicolon. Anything before the CREATE or after that semicolon is dropped, so the table
        // definition must not contain a semicolon itself.
        sql = sql.mid(sql.indexOf(QStringLiteral("CREATE"))).section(QLatin1Char(';'), 0, 0);
        cn.execute(sql);
        // The sector stored here and the list in basesContables must name the same schema. A
        // sector that is not on the list is refused before a folio is proposed, which
        // ServidorContableCaidoDejaLaVentanaSeleccionando relies on.
        cn.execute("UPDATE fnza_temp_boleta_electronica SET sector = ?", {base});
        ajustes.basesContables = {base};
        ajustes.sustitutoMariaDB = true;
        ajustes.correoPorDefecto = "boletas@colegio.cl";
        setAjustesCajaParaPruebas(&ajustes);
        // The window is built without arguments, so its connection has to be in this global before
        // any test constructs one.
        common::ConexionBD = db.shared();
        // The previous opener is kept for TearDown. From here a request for the cheque window
        // lands in abridor, where it can be counted.
        previo = common::setWindowOpener(&abridor);

        // The working month is the current one as year and month, for example 202607 in July 2026.
        // Issuing with the date picker's current date is accepted for that reason, and a date one
        // month back is refused.
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('mes_trabajo', ?), ('Bodega_CAJA', '01'), ('CODVQ', 'QRB001')",
                   {QDate::currentDate().toString("yyyyMM")});
        // The export path points into the temporary folder, so a test can tell from the absence of
        // import.txt that a refused issue exported nothing.
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, ruta_softland, numero_coordinador, certificado_digital) "
                   "VALUES ('CAJA1', ?, '1', 'CERT-1')",
                   {dir.filePath("import.txt")});
        kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", dir.path());
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, email, dir_apo) VALUES "
                   "(?, 'PEREZ', 'SOTO', 'JUAN', 'juan@correo.cl', 'LOS AROMOS 1')",
                   {kApoPago});
        // The surnames are chosen for the search tests. "PERE" fits PEREZ and PEREIRA, "PEREZ S"
        // fits one guardian, and PE_A holds a character that is a wildcard in SQL LIKE: taken as
        // such, "PE_" would match all three.
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES "
                   "('9999999-9', 'PEREIRA', 'LUNA', 'ROSA'), ('7777777-7', 'PE_A', 'X', 'Y')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRB001', 'COLEGIO BRISA')");
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'PEREZ', 'ROJAS', 'ANA')",
                   {kAluPago});
        // March, April and May at 30000 each. The totals in the tests follow from this: one month
        // is 30000, two are 60000 and three are 90000.
        for (int mes = 3; mes <= 5; ++mes)
            folios.push_back(detalle(kAluPago, kApoPago, "esco", mes, 30000, "QRB001", agno));
        // March's coupon is in collection at the bank: paying it at the desk drops it.
        cn.execute("INSERT INTO fnza_cuponeras (rut_apo, colegio, agno, esta_fin) VALUES (?, 'QRB001', ?, 'PE')",
                   {kApoPago, agno});
        // LAST_INSERT_ID() ties the coupon to the fnza_cuponeras row inserted just before. Another
        // insert with an automatic key between the two statements, on this connection, would
        // attach the coupon to the wrong parent.
        cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) "
                   "SELECT ?, mes, fech_venc, 30000, 'GC', LAST_INSERT_ID() FROM fnza_detalle_mensualidad "
                   "WHERE folio_dtll = ?",
                   {NumeroCupon("", QDate(agno, 3, 10)), folios[0]});
        // One more guardian whose only row is another year: never offered that year, but listed.
        detalle("33333333-3", "9999999-9", "esco", 3, 10000, "QRB001", agno - 3);
        detalle("44444444-4", "7777777-7", "esco", 3, 10000, "QRB001", agno - 3);
    }
    void TearDown() override
    {
        // The global must stop pointing at abridor, a member that dies with the fixture. The
        // shared connection is likewise released before the base class takes its database down.
        common::setWindowOpener(previo);
        common::ConexionBD.reset();
        setAjustesCajaParaPruebas(nullptr);
        // The second schema is created by this fixture and so is dropped here, while cn can still
        // be used. IF EXISTS keeps the teardown working when SetUp stopped before creating it.
        cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base));
        FinanzasTest::TearDown();
    }

    std::unique_ptr<Form_Pagar_Mensualidad_elec> abre()
    {
        // The window is loaded but not shown. Tests therefore ask isHidden(), which tells a
        // frame's own state, since isVisible() is false for any child of a window that is not on
        // screen.
        auto w = std::make_unique<Form_Pagar_Mensualidad_elec>();
        w->abre();
        return w;
    }
    // Finds the guardian by typing and picks it with Enter.
    void eligeApoderado(Form_Pagar_Mensualidad_elec& w, int alumnos = 1)
    {
        QTest::keyClicks(w.Text1, "perez s");
        EXPECT_EQ(w.Text1->text(), "PEREZ S");
        // The search is run explicitly after the typing, so the list is filled by the time the
        // next line counts it.
        w.buscador()->buscaAhora();
        ASSERT_EQ(w.List1->count(), 1);
        QTest::keyClick(w.Text1, Qt::Key_Return);
        ASSERT_EQ(w.Text2->text(), kApoPago);
        // The grid holds a heading row, the students and one empty row at the end, so one student
        // makes 3 rows. A failed ASSERT leaves this helper but not the calling test, which would
        // go on with nothing selected.
        ASSERT_EQ(w.Grilla->rows(), alumnos + 2);
    }
    // ... and clicks the student.
    void eligeAlumno(Form_Pagar_Mensualidad_elec& w)
    {
        eligeApoderado(w);
        w.Grilla_Click(1);
    }
    // The window on screen at the cashiers' screen size.
    std::unique_ptr<Form_Pagar_Mensualidad_elec> abreEnPantalla()
    {
        auto w = abre();
        w->resize(1366, 768);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
    // The window issuing March alone, cash, with folio 1501 proposed.
    std::unique_ptr<Form_Pagar_Mensualidad_elec> emitiendoMarzo()
    {
        // This has to come before Command2_Click, which reads the last accounting folio and
        // proposes the next: 1500 gives 1501.
        contable(1500);
        auto w = abre();
        eligeAlumno(*w);
        w->GrillaDtll_DblClick(1);
        w->Command2_Click();
        w->CboFormaPago1->setCurrentIndex(0);
        return w;
    }
    // Prints the receipt of emitiendoMarzo() and adds it to the book, the accounting system holding it.
    void imprimeYAgrega(Form_Pagar_Mensualidad_elec& w)
    {
        // Added only now, with 1501 already proposed. Put in before the window went to issuing, it
        // would have moved the proposal to 1502; left out, the recording would be refused because
        // the accounting system does not hold the receipt.
        contable(1501);
        test::ScriptedDialogs d;
        d.expectMessage("La FECHA de Emisión", Answer::Ok);
        respondePrevia(1);
        d.expectMessage("¿Desea Agregar la Boleta de folio nº1501 al Libro?", Answer::Ok);
        d.expectMessage("El Folio de Boleta Nº1501", Answer::Ok);
        d.expectMessage("La forma de pago de la boleta es al Contado.", Answer::Ok);
        w.Command3_Click();
    }
    void contable(qint64 folio)
    {
        // A schema name cannot be a bound parameter, so it goes into the text, while the folio is
        // bound.
        cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gsaen (tipo, folio) VALUES ('B', ?)").arg(base), {folio});
    }
    QString foto()
    {
        // Fingerprint of what a payment can touch: six row counts, then state and paid amount for
        // each monthly row and each instalment. Equal strings before and after a press mean that
        // no row was added to those tables and no balance moved. Claimed folios are counted too,
        // so even a reserved number shows. An edit to an existing receipt, or to a discount, does
        // not.
        return texto("SELECT CONCAT_WS('/', (SELECT COUNT(*) FROM fnza_boletas), "
                     "(SELECT COUNT(*) FROM fnza_movimientos_mensualidad), (SELECT COUNT(*) FROM fnza_historico_log), "
                     "(SELECT COUNT(*) FROM fnza_folios_electronicos), (SELECT COUNT(*) FROM fnza_elimina_cobranza), "
                     "(SELECT COUNT(*) FROM fnza_dtll_mvto), "
                     "(SELECT GROUP_CONCAT(CONCAT(estado_mens, abono_mens) ORDER BY folio_mens) FROM fnza_mensualidad), "
                     "(SELECT GROUP_CONCAT(CONCAT(estado_dtll, monto_abono) ORDER BY folio_dtll) FROM fnza_detalle_mensualidad))");
    }

    int agno = 0;
    QString base;
    // Tests that need other settings change this member and pass it to setAjustesCajaParaPruebas()
    // again before they open the window.
    AjustesCaja ajustes;
    QTemporaryDir dir;
    test::AbridorFalso abridor;
    common::WindowOpener* previo = nullptr;
    // Filled in month order, so folios[0] is March, folios[1] April and folios[2] May. The rows of
    // the other guardians are not kept here.
    std::vector<Folio> folios;
};

TEST_F(VentanaCajaTest, BuscaApoderadoYSeleccionaCuotasEnOrden)
{
    auto w = abre();
    EXPECT_EQ(w->Combo1->currentText(), QString::number(agno));
    EXPECT_EQ(w->Combo1->itemText(0), QString::number(agno + 1));
    EXPECT_TRUE(w->Frame_Emision->isHidden());
    EXPECT_FALSE(w->Frame_Alumnos->isEnabled());

    // "_" matches itself: only the guardian whose surname holds one.
    QTest::keyClicks(w->Text1, "PE_");
    w->buscador()->buscaAhora();
    ASSERT_EQ(w->List1->count(), 1);
    EXPECT_EQ(w->List1->item(0)->text(), "PE_A X Y");
    w->Text1->clear();

    // A guardian with a monthly row of any year is listed.
    QTest::keyClicks(w->Text1, "PERE");
    w->buscador()->buscaAhora();
    // PEREZ and PEREIRA. The second is listed although her one row is three years old, because the
    // guardian search does not filter by the year chosen in Combo1.
    EXPECT_EQ(w->List1->count(), 2);
    w->Text1->clear();

    eligeAlumno(*w);
    EXPECT_EQ(w->ImageCombo2->currentData().toString(), "QRB001");
    EXPECT_FALSE(w->ImageCombo2->isEnabled());  // one campus
    EXPECT_EQ(w->Grilla->textMatrix(1, 1), "PEREZ ROJAS ANA");
    // Five rows are the heading, three months and the empty last row, which is why row 4 is the
    // one that does nothing further down.
    EXPECT_EQ(w->GrillaMens->rows(), 5);
    ASSERT_EQ(w->GrillaDtll->rows(), 5);
    EXPECT_EQ(w->GrillaDtll->textMatrix(1, 1), common::NombreMes(3));
    EXPECT_TRUE(w->Frame_Detalle->isEnabled());

    // Choosing April takes March with it, because earlier unpaid instalments are included: 2 x
    // 30000 = 60000. The colours below confirm it, with row 1 marked and row 3 still white.
    w->GrillaDtll_DblClick(2);
    EXPECT_EQ(w->Text3->text(), "60000");
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        w->grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/pago.png");
    EXPECT_EQ(w->TxtMonto1->text(), "60000");
    EXPECT_EQ(w->GrillaDtll->cellBackColor(1, 3), QColor(255, 224, 192));
    EXPECT_EQ(w->GrillaDtll->cellBackColor(3, 3), QColor(255, 255, 255));
    w->GrillaDtll_DblClick(1);  // unselecting March unselects April too
    EXPECT_EQ(w->Text3->text(), "0");
    w->GrillaDtll_DblClick(4);  // the empty row: nothing
    EXPECT_EQ(w->Text3->text(), "0");

    // A year without rows: the campus list says so and the grids stay empty.
    w->Combo1->setCurrentIndex(0);
    // The handler is called by hand after moving to index 0, which is next year, where the
    // guardian has no rows. The grid then shrinks to its heading and the empty row.
    w->Combo1_Click();
    EXPECT_EQ(w->ImageCombo2->currentText(), QStringLiteral("Sin Alumnos para el año %1").arg(agno + 1));
    EXPECT_FALSE(w->ImageCombo2->isEnabled());
    EXPECT_EQ(w->Grilla->rows(), 2);
}

TEST_F(VentanaCajaTest, EmiteVistaPreviaYAgregaAlLibro)
{
    contable(1500);
    auto w = abre();
    eligeAlumno(*w);
    // The third row selects March to May, 90000 in total, the figure the preview must show in
    // digits and in words.
    w->GrillaDtll_DblClick(3);
    w->Command2_Click();
    EXPECT_EQ(w->Text7->text(), "1501");
    EXPECT_FALSE(w->Frame_Emision->isHidden());
    EXPECT_FALSE(w->Frame_Apoderado->isEnabled());
    w->CboFormaPago1->setCurrentIndex(0);

    QString previa;
    {
        test::ScriptedDialogs d;
        d.expectMessage("La FECHA de Emisión", Answer::Ok);
        respondePrevia(1, &previa);
        // The connector would file the receipt in the accounting system before the cashier answers.
        d.expectMessage("¿Desea Agregar la Boleta de folio nº1501 al Libro?", Answer::Cancel);
        w->Command3_Click();
    }
    EXPECT_EQ(previa, "1501|90000|Noventa mil pesos");
    // Declining the book question still leaves a trace in the log, but no receipt. The window
    // keeps folio 1501 pending, so Command4_Click below can record it without printing again.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion_detalle LIKE 'El usuario NOOOO AGREGO%'"), 1);
    EXPECT_EQ(filas("fnza_boletas"), 0);

    contable(1501);
    {
        test::ScriptedDialogs d;
        d.expectMessage("El Folio de Boleta Nº1501", Answer::Ok);
        d.expectMessage("La forma de pago de la boleta es al Contado.", Answer::Ok);
        w->Command4_Click();
    }
    EXPECT_EQ(filas("fnza_boletas"), 1);
    // One row for three paid months: March is the one with a coupon in collection.
    EXPECT_EQ(filas("fnza_elimina_cobranza"), 1);
    EXPECT_TRUE(w->Frame_Emision->isHidden());
    EXPECT_EQ(w->GrillaDtll->textMatrix(1, 12), "clda");
    EXPECT_EQ(w->GrillaDtll->textMatrix(3, 12), "clda");
    EXPECT_EQ(w->Text3->text(), "0");
    EXPECT_EQ(abridor.aperturas, 0);
    EXPECT_EQ(w->GrillaMens->textMatrix(1, 2), "clda");
}

// The student the window makes current shows his months at once, the first one after a guardian
// is chosen as any other reached with the keyboard.
TEST_F(VentanaCajaTest, ElAlumnoElegidoMuestraSusCuotasSinClic)
{
    const QString hermano = QStringLiteral("23456789-6");
    cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'PEREZ', 'ROJAS', 'LUIS')",
               {hermano});
    detalle(hermano, kApoPago, "esco", 8, 25000, "QRB001", agno);
    auto w = abreEnPantalla();
    test::GuardaCaptura(*w, "caja_apoderado_antes");
    eligeApoderado(*w, 2);
    test::GuardaCaptura(*w, "caja_apoderado_elegido");
    ASSERT_EQ(w->Grilla->row(), 1);
    // Both siblings share their surnames, so the test reads which of them came first instead of
    // assuming an order. If it is ANA the grid must show 3 months starting in March, otherwise 1
    // month, August.
    const QString primero = w->Grilla->textMatrix(1, 0);
    const int meses = primero == kAluPago ? 3 : 1;
    ASSERT_EQ(w->GrillaDtll->rows(), meses + 2);
    EXPECT_EQ(w->GrillaDtll->textMatrix(1, 1), common::NombreMes(primero == kAluPago ? 3 : 8));
    EXPECT_EQ(w->Frame_Detalle->title(), "Detalle de la Mensualidad del Alumno " + w->Grilla->textMatrix(1, 1));
    EXPECT_TRUE(w->Frame_Detalle->isEnabled());
    EXPECT_EQ(w->detalles().size(), static_cast<size_t>(meses));

    w->Grilla->setFocus();
    // The arrow key alone moves the current row, with no call to Grilla_Click, so this checks that
    // a change of row loads the months. The expected count is the other sibling's: 1 if ANA was
    // first, 3 if she was not.
    QTest::keyClick(w->Grilla, Qt::Key_Down);
    ASSERT_EQ(w->Grilla->row(), 2);
    EXPECT_EQ(w->GrillaDtll->rows(), (primero == kAluPago ? 1 : 3) + 2);
    EXPECT_EQ(w->Frame_Detalle->title(), "Detalle de la Mensualidad del Alumno " + w->Grilla->textMatrix(2, 1));
}

// "Último Folio de Boleta Emitido" is the last folio of the series the desk issues from, shown again
// as soon as a receipt is issued: another campus's receipts and the 2004 book's mirror rows are other
// series.
TEST_F(VentanaCajaTest, ElUltimoFolioEsElDeLaSerieDeLaCajaYSeRenuevaAlEmitir)
{
    // Just one of the three rows counts for the label. 1201 belongs to another campus and 1350 is
    // a mirror row, though both are higher than the 1005 that must be shown.
    cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, tipo_doc, tipo_blta, estado_blta, espejo_2004) VALUES "
               "(1201, 'QRA001', 'blta', 3, 'aprb', 0), (1350, 'QRB001', 'blta', 3, '2004', 1), "
               "(1005, 'QRB001', 'blta', 3, 'aprb', 0)");
    contable(1007);
    auto w = abreEnPantalla();
    eligeAlumno(*w);
    EXPECT_EQ(w->Label8->text(), "COLEGIO BRISA");
    EXPECT_EQ(w->Label7->text(), "1005");  // no folio claimed yet: the campus's book
    w->GrillaDtll_DblClick(1);
    w->Command2_Click();
    // The proposal follows the accounting system's 1007 and not the campus book's 1005, which
    // would have given 1006.
    ASSERT_EQ(w->Text7->text(), "1008");
    w->CboFormaPago1->setCurrentIndex(0);
    {
        test::ScriptedDialogs d;
        d.expectMessage("La FECHA de Emisión", Answer::Ok);
        respondePrevia(1);
        d.expectMessage("¿Desea Agregar la Boleta de folio nº1008 al Libro?", Answer::Cancel);
        w->Command3_Click();
    }
    // The cashier declined to book the receipt, yet the label already moves on: the folio counts
    // as issued once it is claimed for printing.
    EXPECT_EQ(w->Label7->text(), "1008");
    test::GuardaCaptura(*w, "caja_folio_emitido");

    contable(1008);
    {
        test::ScriptedDialogs d;
        d.expectMessage("El Folio de Boleta Nº1008", Answer::Ok);
        d.expectMessage("La forma de pago de la boleta es al Contado.", Answer::Ok);
        w->Command4_Click();
    }
    ASSERT_EQ(filas("fnza_boletas"), 4);
    EXPECT_EQ(w->Label7->text(), "1008");
}

TEST_F(VentanaCajaTest, UnaCuotaRebajadaEnOtraEstacionNoSeEmiteYLaGrillaSeRecarga)
{
    auto w = emitiendoMarzo();
    // A discount on another workstation while the cashier is issuing.
    auto otra = db.openAnother();
    otra->execute("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = 10000, monto_tot_cuota = 20000 "
                  "WHERE folio_dtll = ?",
                  {folios[0]});
    // Taken after the discount, so the comparison measures the refused press and not the other
    // workstation's change.
    const QString antes = foto();
    {
        test::ScriptedDialogs d;
        d.expectMessage("La FECHA de Emisión", Answer::Ok);
        respondePrevia(1);
        d.expectMessage(QStringLiteral("La cuota de %1 cambió en otra estación").arg(common::NombreMes(3)));
        w->Command3_Click();
    }
    // The fingerprint includes claimed folios, so the refusal must leave folio 1501 unclaimed as
    // well as record no payment.
    EXPECT_EQ(foto(), antes);
    EXPECT_FALSE(QFile::exists(dir.filePath("import.txt")));
    // Back to selecting, with the grid as it stands now.
    EXPECT_TRUE(w->Frame_Emision->isHidden());
    // The reloaded grid shows the reduced instalment, 30000 - 10000 = 20000, and the selection
    // made with the old amount is gone.
    EXPECT_EQ(w->GrillaDtll->textMatrix(1, 11), "20000");
    EXPECT_EQ(w->Text3->text(), "0");
}

TEST_F(VentanaCajaTest, DosFormasDePagoAbrenChequesPrecargado)
{
    contable(800);
    auto w = abre();
    eligeAlumno(*w);
    w->GrillaDtll_DblClick(3);
    w->Command2_Click();
    ASSERT_EQ(w->Text7->text(), "801");
    contable(801);
    w->CboFormaPago1->setCurrentIndex(0);
    w->CboFormaPago2->setCurrentIndex(1);
    w->TxtMonto1->setText("45000");
    {
        test::ScriptedDialogs d;
        w->TxtMonto2->setText("30000");
        d.expectMessage("Montos de pago no coinciden con Valor Total, Favor revisar");
        // 45000 + 30000 = 75000 does not reach the 90000 selected. The handler is called directly
        // because the window is not on screen to lose focus by itself.
        w->TxtMonto2_LostFocus();
    }
    w->TxtMonto2->setText("45000");
    {
        test::ScriptedDialogs d;
        d.expectMessage("El Folio de Boleta Nº801", Answer::Ok);
        d.expectMessage("La forma de pago de la boleta es al Contado.", Answer::Ok);
        w->Command4_Click();
    }
    // Each form of payment brings 45000, which is one instalment of 30000 and half of another. The
    // shared month is split between cash and cheque, so each form leaves two movement rows.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_movimientos_mensualidad WHERE tipo_pago = 'chqe'"), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_movimientos_mensualidad WHERE tipo_pago = 'ctdo'"), 2);
    ASSERT_EQ(abridor.aperturas, 1);
    EXPECT_EQ(abridor.cheques.llamadas, QStringList{QStringLiteral("PEREZ ROJAS ANA|%1|%2").arg(kAluPago).arg(agno)});
}

TEST_F(VentanaCajaTest, RechazosNoEscribenNada)
{
    auto w = emitiendoMarzo();
    const QString antes = foto();

    // The preview's close box and its "Cancelar" stop the issue.
    for (int boton : {0, 2}) {
        // Each pass scripts its own dialogs, and the issue ends at the preview. The comparison
        // after the loop shows that looking at the preview and leaving it claims no folio.
        test::ScriptedDialogs d;
        d.expectMessage("La FECHA de Emisión", Answer::Ok);
        respondePrevia(boton);
        w->Command3_Click();
    }
    EXPECT_EQ(foto(), antes);

    // A date outside the working month.
    w->Dtp_Fec_emision->setDate(QDate::currentDate().addMonths(-1));
    {
        test::ScriptedDialogs d;
        d.expectMessage("La FECHA de Emisión", Answer::Ok);
        respondePrevia(1);
        // The date is checked after the preview is accepted, so the preview has to be answered
        // before this message. The date is then set back, since the later steps use the same
        // window.
        d.expectMessage("Fecha invalida, debe ingresar una fecha perteneciente al mes de trabajo actual");
        w->Command3_Click();
    }
    EXPECT_EQ(foto(), antes);
    w->Dtp_Fec_emision->setDate(QDate::currentDate());

    // A folio another desk claimed: told, and offered the next.
    cn.execute("INSERT INTO fnza_folios_electronicos (base_contable, folio, usuario, run_apo, colegio, fecha) "
               "VALUES (?, 1501, 'CAJA2', '9999999-9', 'QRB001', NOW())",
               {base});
    {
        test::ScriptedDialogs d;
        d.expectMessage("La FECHA de Emisión", Answer::Ok);
        respondePrevia(1);
        d.expectMessage("La Boleta nº1501 ya fue emitida en otra caja");
        w->Command3_Click();
    }
    // The window replaces the taken folio by itself and stays in the issuing state, so the next
    // steps go on with 1502.
    EXPECT_EQ(w->Text7->text(), "1502");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 0);

    // The accounting system does not hold the receipt: nothing recorded, no coupon mark.
    {
        test::ScriptedDialogs d;
        d.expectMessage("El Folio de Boleta Nº1502", Answer::Ok);
        d.expectMessage("La forma de pago de la boleta es al Contado.", Answer::Ok);
        d.expectMessage("La boleta NO se encuentra ingresada en Softland");
        w->Command4_Click();
    }
    EXPECT_EQ(filas("fnza_boletas"), 0);
    EXPECT_EQ(filas("fnza_elimina_cobranza"), 0);
    EXPECT_FALSE(w->Frame_Emision->isHidden());

    // A receipt already booked: the anomaly alert.
    contable(1502);
    cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, tipo_doc, tipo_blta, estado_blta) "
               "VALUES (1502, 'QRB001', 'blta', 3, 'aprb')");
    {
        test::ScriptedDialogs d;
        d.expectMessage("El Folio de Boleta Nº1502", Answer::Ok);
        d.expectMessage("La forma de pago de la boleta es al Contado.", Answer::Ok);
        d.expectMessage("La Boleta nº1502 ya esta ingresada al sistema.");
        w->Command4_Click();
    }
    // The one row is the receipt inserted by the test; the refused press added neither a receipt
    // nor movements.
    EXPECT_EQ(filas("fnza_boletas"), 1);
    EXPECT_EQ(filas("fnza_movimientos_mensualidad"), 0);
}

TEST_F(VentanaCajaTest, UnaFallaEnCualquierPasoDelLibroNoDejaNada)
{
    contable(1500);
    auto w = abre();
    eligeAlumno(*w);
    w->GrillaDtll_DblClick(3);
    w->Command2_Click();
    ASSERT_EQ(w->Text7->text(), "1501");
    contable(1501);
    w->CboFormaPago1->setCurrentIndex(1);  // a cheque: the cheque window would follow a recording
    const QString antes = foto();

    // The recording's statements in the order it sends them; each fails in turn after the earlier
    // ones have run.
    const struct {
        const char* evento;
        const char* tabla;
    } pasos[] = {{"INSERT", "fnza_elimina_cobranza"},        {"INSERT", "fnza_boletas"},
                 {"INSERT", "fnza_movimientos_mensualidad"}, {"INSERT", "fnza_dtll_mvto"},
                 {"UPDATE", "fnza_detalle_mensualidad"},     {"UPDATE", "fnza_mensualidad"},
                 {"INSERT", "fnza_historico_log"}};
    for (const auto& p : pasos) {
        // The trigger lets the row be written and then raises an error, which makes the statement
        // fail. The name is reused on each pass, so it must be dropped before the next one, and
        // also before the press that has to succeed.
        cn.execute(QStringLiteral("CREATE TRIGGER falla_libro AFTER %1 ON %2 FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla simulada'")
                       .arg(QLatin1String(p.evento), QLatin1String(p.tabla)));
        {
            test::ScriptedDialogs d;
            d.expectMessage("El Folio de Boleta Nº1501", Answer::Ok);
            d.expectMessage("La forma de pago de la boleta es con Cheque(s).", Answer::Ok);
            d.expectMessage("Alerta: ");
            w->Command4_Click();
        }
        cn.execute("DROP TRIGGER falla_libro");
        // Equal fingerprints show the earlier statements were undone together with the failing
        // one. When the seventh step, the log, fails, the six before it have already run and none
        // may remain.
        EXPECT_EQ(foto(), antes) << p.tabla;
        EXPECT_FALSE(w->Frame_Emision->isHidden()) << p.tabla;
    }
    EXPECT_EQ(abridor.aperturas, 0);

    // The same press without the fault records the receipt and opens the cheque window.
    {
        test::ScriptedDialogs d;
        d.expectMessage("El Folio de Boleta Nº1501", Answer::Ok);
        d.expectMessage("La forma de pago de la boleta es con Cheque(s).", Answer::Ok);
        w->Command4_Click();
    }
    // A single receipt after seven failed presses and a good one: the failures left the window
    // able to retry with the same folio and selection.
    EXPECT_EQ(filas("fnza_boletas"), 1);
    EXPECT_EQ(filas("fnza_elimina_cobranza"), 1);
    EXPECT_EQ(abridor.aperturas, 1);
}

TEST_F(VentanaCajaTest, ElConectorArrancaUnaVezPorEmisionSinShell)
{
    // A stand-in connector that notes each start and the argument it received.
    const QString notas = dir.filePath("arranques.txt");
    const QString programa = dir.filePath("conector.sh");
    {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script appends its first argument as one line to the notes file. Only %1 is filled
        // in by arg(); the %s stays for the shell's printf. The file is closed at the end of the
        // block, so its text is on disk before it is started.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(notas).toUtf8());
    }
    // A newly written file has no execute permission, and without it the connector could not be
    // started.
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ajustes.conector = programa;
    // One argument with a space and a semicolon. Were it passed through a shell, it would be split
    // and the note would read otherwise.
    ajustes.argumentosConector = {QStringLiteral("caja 1; rm -rf x")};
    setAjustesCajaParaPruebas(&ajustes);

    auto w = emitiendoMarzo();
    imprimeYAgrega(*w);
    EXPECT_EQ(filas("fnza_boletas"), 1);
    QFile f(notas);
    // The connector is a separate process, so its file may appear after the press has returned;
    // the check polls for up to five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(f.exists(), 5000);
    QTest::qWait(300);  // a second start, were there one, would have written by now
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The exact content proves two things at once: a second start would add a second line, and a
    // split argument would shorten the first.
    EXPECT_EQ(f.readAll(), QByteArray("caja 1; rm -rf x\n"));
}

TEST_F(VentanaCajaTest, ConectorQueNoArrancaAvisaYCancela)
{
    ajustes.conector = dir.filePath("no-existe");
    setAjustesCajaParaPruebas(&ajustes);
    auto w = abre();
    eligeAlumno(*w);
    w->GrillaDtll_DblClick(1);
    w->Command2_Click();
    w->CboFormaPago1->setCurrentIndex(0);
    {
        test::ScriptedDialogs d;
        d.expectMessage("La FECHA de Emisión", Answer::Ok);
        respondePrevia(1);
        // The start of the connector is tried once the preview is accepted and before the book
        // question. A failure there cancels the issue, and the window returns to selecting.
        d.expectMessage("Usted no puede imprimir boletas ya que su impresora matriz de puntos no está configurada.");
        w->Command3_Click();  // no book question
    }
    EXPECT_TRUE(w->Frame_Emision->isHidden());
    EXPECT_TRUE(w->Command2->isEnabled());
    EXPECT_EQ(filas("fnza_boletas"), 0);
}

TEST_F(VentanaCajaTest, ServidorContableCaidoDejaLaVentanaSeleccionando)
{
    ajustes.basesContables = {QStringLiteral("OTRA")};  // sector off the list: refused before connecting
    setAjustesCajaParaPruebas(&ajustes);
    auto w = abre();
    eligeAlumno(*w);
    w->GrillaDtll_DblClick(1);
    {
        test::ScriptedDialogs d;
        // Said by its text alone, as the one who mends the settings needs it.
        d.expectMessage("no está en la lista de bases contables autorizadas");
        w->Command2_Click();
    }
    EXPECT_TRUE(w->Frame_Emision->isHidden());
    EXPECT_TRUE(w->Frame_Apoderado->isEnabled());

    // "Abono 50%" that cannot reach the folio leaves the totals of the selection.
    {
        test::ScriptedDialogs d;
        d.expectMessage("no está en la lista de bases contables autorizadas");
        w->Command1_Click();
    }
    // The amount must still be the whole 30000 and not the halved 15000, because the folio could
    // not be obtained and the window never entered issuing.
    EXPECT_EQ(w->Text3->text(), "30000");
    EXPECT_TRUE(w->Frame_Emision->isHidden());
}

TEST_F(VentanaCajaTest, AbonoMitadSeDeshaceAlCancelar)
{
    auto w = abre();
    eligeAlumno(*w);
    w->GrillaDtll_DblClick(1);
    w->Command1_Click();
    // Half of March's 30000 is charged and the other 15000 stays as the balance in Text4. Halving
    // an already halved amount would show 7500 on the second press below.
    EXPECT_EQ(w->Text3->text(), "15000");
    EXPECT_EQ(w->Text4->text(), "15000");
    EXPECT_FALSE(w->Frame_Emision->isHidden());
    w->Command5_Click();
    EXPECT_EQ(w->Text3->text(), "30000");
    w->Command1_Click();  // half of the selection again, not a quarter
    EXPECT_EQ(w->Text3->text(), "15000");
}

// On the cashier's 1366 by 768 screen, maximised in the main window's work area (1366 by 706 below
// its menus and toolbars), the window's grids take the room it has: the months show eight rows at
// least. The documents of the month ("Información Adicional") show their headings and values whole.
TEST_F(VentanaCajaTest, MaximizadaLasGrillasUsanLaPantallaYLosDocumentosSeLeenEnteros)
{
    // March paid with a receipt, whose row the documents then show.
    imprimeYAgrega(*emitiendoMarzo());
    QMdiArea area;
    area.resize(1366, 706);
    area.show();
    // Created with a plain new because addSubWindow() hands it over to the subwindow, which is
    // destroyed with the area.
    auto* w = new Form_Pagar_Mensualidad_elec;
    QMdiSubWindow* ventana = area.addSubWindow(w);
    w->abre();
    ventana->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    eligeAlumno(*w);
    QCoreApplication::processEvents();
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        area.grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + QStringLiteral("/pago_maximizada.png"));

    EXPECT_TRUE(area.viewport()->rect().contains(ventana->geometry()));
    EXPECT_GE(w->height(), w->minimumSizeHint().height()) << "the frames are squeezed below what they hold";
    const int fila = w->GrillaMens->verticalHeader()->sectionSize(1);
    // Eight times the height of one row must fit in the visible part of the grid, without counting
    // its heading.
    EXPECT_LE(8 * fila, w->GrillaMens->viewport()->height())
        << "the months show " << w->GrillaMens->viewport()->height() << " pixels of rows " << fila << " high";

    FlexGrid* docs = w->GrillaBlta;
    // The heading, the receipt and the empty last row.
    ASSERT_EQ(docs->rows(), 3) << "the receipt of March";
    // The margin applies on both sides of a text, so it is doubled. Taking it from the style keeps
    // the width check valid under a style with other margins.
    const int margen = 2 * docs->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, docs->horizontalHeader());
    const QFontMetrics encabezado(docs->horizontalHeader()->font());
    for (int c = 0; c < docs->cols(); ++c) {
        SCOPED_TRACE(docs->textMatrix(0, c).toStdString());
        const int ancho = docs->columnWidth(c);
        EXPECT_LE(encabezado.horizontalAdvance(docs->textMatrix(0, c)) + margen, ancho);
        EXPECT_LE(docs->fontMetrics().horizontalAdvance(docs->textMatrix(1, c)) + margen, ancho)
            << docs->textMatrix(1, c).toStdString();
    }
}

// Every field of the receipt shows its whole value inside its box on the form: the amount in
// words of receipt 1008 (195.500) and of the largest nine-digit amount, a 60-character name with
// accents, a long course and months text.
TEST(VistaPreviaBoleta, LosValoresLargosCabenEnteros)
{
    const QString nombre = QStringLiteral("FERNÁNDEZ-ÑÚÑEZ DE LA FUENTE PAZOS MARÍA JOSÉ DE LOS ÁNGELES");
    ASSERT_EQ(nombre.size(), 60);
    // The first amount has a known wording and needs one line; the second is there for its length.
    for (const qint64 monto : {qint64(195500), qint64(999999999)}) {
        DatosBoletaPrevia d;
        d.folio = QStringLiteral("1008");
        d.colegio = QStringLiteral("COLEGIO SAN FRANCISCO DE ASÍS DE LA FLORIDA");
        d.nombreApo = nombre;
        d.rutApo = QStringLiteral("12345678-5");
        d.nombreAlu = nombre;
        d.meses = QStringLiteral("Marzo, Abril, Mayo, Junio, Julio y Agosto 2026");
        d.curso = QStringLiteral("4º B");
        d.totales.aPagar = common::Pesos(monto);
        d.totales.cuotas = common::Pesos(monto);
        d.agno = 2026;
        d.fecha = QDate(2026, 12, 19);
        const CamposBoleta c = LlenaBoletaImprimir(d);
        if (monto == 195500)
            ASSERT_EQ(c.text[6], "Ciento noventa y cinco mil quinientos pesos");
        Form_Boleta_Imprimir f;
        f.llena(c);
        for (int i = 0; i < 17; ++i) {
            const CampoBoleta* t = f.Text[static_cast<size_t>(i)];
            // Joining the lines with spaces must give back the value, which shows that wrapping
            // neither drops nor cuts a word.
            EXPECT_EQ(t->lineas().join(QLatin1Char(' ')), c.text[static_cast<size_t>(i)]) << "Text" << i + 1;
            // The area the text takes, measured in fractions of a pixel, must lie wholly inside
            // the widget.
            EXPECT_TRUE(QRectF(t->rect()).contains(t->areaTexto()))
                    << "Text" << i + 1 << " " << monto << ": " << t->areaTexto().width() << " x "
                    << t->areaTexto().height() << " in " << t->width() << " x " << t->height();
        }
        // The amount in words is set no smaller than it needs: nine digits take more than one line.
        EXPECT_EQ(f.Text[6]->lineas().size(), monto == 195500 ? 1 : 2) << f.Text[6]->lineas().join('|').toStdString();
    }
}

TEST(VistaPreviaBoleta, CamposEnSusPosiciones)
{
    Form_Boleta_Imprimir f;
    const int dpi = f.logicalDpiX();
    // Positions are stated in twips, 1440 to the inch, and converted with the form's own
    // resolution. At 96 dots per inch a pixel is 15 twips, so (1080, 1560) becomes (72, 104).
    auto px = [dpi](int twips) { return platform::FlexGrid::twipsToPixels(twips, dpi); };
    EXPECT_EQ(f.Text[0]->geometry().topLeft(), QPoint(px(1080), px(1560)));
    EXPECT_EQ(f.Text[16]->geometry().topLeft(), QPoint(px(600), px(6405)));
    EXPECT_EQ(f.Label2->geometry().topLeft(), QPoint(px(3720), px(50)));
    EXPECT_EQ(f.windowTitle(), "Boleta");
    EXPECT_EQ(Form_Boleta_Imprimir::imagenFormulario().size(), QSize(329, 461));
    // A RUT in its narrow box and a long name show whole, in smaller type (down to six points).
    CamposBoleta c;
    c.text[0] = QStringLiteral("ZÚÑIGA MONTENEGRO MARÍA JOSEFINA ANA");
    c.text[1] = QStringLiteral("12345678-5");
    f.llena(c);
    for (int i : {0, 1})
        EXPECT_LE(QFontMetrics(f.Text[i]->font()).horizontalAdvance(f.Text[i]->text()), f.Text[i]->width()) << i;
    // At nine points the RUT does not fit its box, so a smaller size here shows that the type was
    // reduced for it.
    EXPECT_LT(f.Text[1]->font().pointSizeF(), 9.0);
    for (int boton : {1, 2, 0}) {
        Form_Boleta_Imprimir g;
        // muestra() does not return until the preview is answered, so the answer is queued
        // beforehand and runs once its event loop starts. Capturing g by reference works because g
        // outlives that loop.
        QTimer::singleShot(0, [&g, boton] {
            if (boton == 1)
                g.Command1->click();
            else if (boton == 2)
                g.Command2->click();
            else
                g.close();
        });
        // Only "Imprimir" gives true; closing the window counts the same as "Cancelar".
        EXPECT_EQ(g.muestra(), boton == 1) << boton;
    }
}

}  // namespace

