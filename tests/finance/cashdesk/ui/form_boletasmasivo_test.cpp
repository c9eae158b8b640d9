/*
 * Drives the window that turns guardians' payments into receipts in bulk, in its printed and
 * electronic variants. A query downloads the payments from a second database, matches them with
 * coupons and fees, and gives each resulting line a folio; a range picked on the grid is then
 * printed or exported, and booked if the user agrees. The fixture builds both databases with one
 * payment that matches and one from an unknown guardian. Dialog answers are scripted in the order
 * the window asks for them, and settings, logs and output files go to a temporary folder.
 */
#include "finance/cashdesk/ui/form_boletasmasivo.h"

#include "common/conexion.h"
#include "common/impresoras.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "common/ui/archivo_log.h"
#include "common/ui/informes.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/masivas_fixture.h"
#include "finance/shared/contabilidad.h"
#include "platform/raw_port.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_control.h"
#include "platform/ui/report/report_viewer.h"
#include "testkit/scripted_dialogs.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;
using kalmeo::test::MasivasTest;

namespace {

// Takes the place of the report display: previews are kept in vistas, which owns them, so a test
// can count them without a window opening, and printing does nothing.
class PresentadorMasivo : public platform::report::ReportControl::Presenter {
public:
    void preview(std::unique_ptr<platform::report::ReportViewer> v) override { vistas.push_back(std::move(v)); }
    void print(const platform::report::ReportDocument&, const QString&) override {}
    std::vector<std::unique_ptr<platform::report::ReportViewer>> vistas;
};

// The guardian of both children and holder of the coupon. The other payer in the download,
// 99999999-9, is not entered in apoderados by this fixture, which is what raises the anomaly.
const QString kApoVentana = QStringLiteral("12345678-5");

class VentanaMasivoTest : public MasivasTest {
protected:
    void SetUp() override
    {
        MasivasTest::SetUp();
        // The environment belongs to the whole process, so the old value is kept for TearDown.
        // With the variable pointing at the temporary folder, the account settings saved by a
        // download do not touch those of the machine.
        sistemaPrevio = qEnvironmentVariable("KALMEO_SYSTEM_DIR");
        qputenv("KALMEO_SYSTEM_DIR", dir.filePath("sys").toUtf8());
        // QTemporaryDir creates just its own root, so the subfolder must be made before anything
        // can be saved in it.
        QDir().mkpath(dir.filePath("sys"));
        QString log = QStringLiteral("Kalmeo-Info.log");
        common::Log_SetArchivo(log, dir.path());
        externa = db.name() + QStringLiteral("_ext");
        cargaEsquema(externa, QStringLiteral("/db/externo/pagos_externos.sql"));
        common::ConexionBD = db.shared();
        common::LoginState& s = common::loginState();
        s.AnnoActual = "2024";
        s.CodColegio = "QRB001";
        s.CodPK = "QRB001PK";
        s.AccesoFinanzas = true;
        // Each campus has its own agreement and cod_pac: 600 and 77 for QRB001, 601 and 78 for
        // QRB001PK. Choosing the first campus must bring up 600 and 77.
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_pac) VALUES ('QRB001', 'Colegio Brisa', '77'), "
                   "('QRB001PK', 'Jardín Brisa', '78')");
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CodConvBCIVQ', '600', '', ''), "
                   "('CodConvBCIPK', '601', '', ''), ('CODVQ', 'QRB001', '', '')");
        cn.execute("INSERT IGNORE INTO fnza_cod_banco (banco, descripcion) VALUES ('16', 'BCI')");
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES (?, 'JUAN', 'PEREZ', 'SOTO')",
                   {kApoVentana});
        cn.execute("INSERT IGNORE INTO codigos_ensenanza (cod_ens, cod_des, ord_ens) VALUES ('110', 'EB', 2)");
        // Two children of the same guardian, each with a March fee of 100000. The order matters:
        // detalles[0] belongs to 22222222-2 and detalles[1] to 33333333-3, and the tests refer to
        // them by index.
        for (const char* alu : {"22222222-2", "33333333-3"}) {
            cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES (?, 'ANA', 'PEREZ', 'ROJAS')",
                       {QString::fromLatin1(alu)});
            cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam) "
                       "VALUES (?, 2024, '110', 3, 'A', '1111-11-11')",
                       {QString::fromLatin1(alu)});
            detalles.push_back(detalle(QString::fromLatin1(alu), kApoVentana, "esco", 3, 100000, "QRB001"));
        }
        cn.execute("UPDATE fnza_mensualidad SET fech_venc = '2024-03-10'");
        // One coupon covers both fees, 2 x 100000 = 200000, and starts in state PE. Its amount,
        // month and guardian agree with the first payment inserted below.
        cupon(kApoVentana, 3, 200000, "PE", 2024, "QRB001");
        auto ext = std::make_shared<platform::Connection>();
        ext->open(test::mariadbConnectionString(db.account(), externa));
        // The first payment pays the coupon above. The second has a payer without a coupon, so it
        // counts as downloaded but yields no receipt line.
        ext->execute("INSERT INTO pagos_bci (rut_cli, cab_bol, num_cup, convenio, fech_rec, fech_ven, monto, monto_tot, "
                     "origen) VALUES (?, '6002024', '01', 600, '2024-03-08', '2024-03-10', 200000, 200000, 'BCI'), "
                     "('99999999-9', '6002024', '01', 600, '2024-03-09', '2024-03-10', 50000, 50000, 'BCI')",
                     {kApoVentana});
    }
    void TearDown() override
    {
        common::ConexionBD.reset();
        common::resetLogFile();
        qputenv("KALMEO_SYSTEM_DIR", sistemaPrevio.toUtf8());
        MasivasTest::TearDown();
    }
    // Campus, company, year, month and days as the user picks them.
    void eligeCriterios(Form_BoletasMasivo& v)
    {
        // Qt sends activated for a user's choice but not for setCurrentIndex, so the signal is
        // emitted by hand; otherwise the campus handler would not run.
        v.Cmb_Colegio_Cup->setCurrentIndex(0);
        emit v.Cmb_Colegio_Cup->activated(0);
        // The company comes after the campus because choosing a campus clears it. In the opposite
        // order the query would be refused for missing parameters.
        v.Option1->click();
        v.Cmb_anho->setCurrentText("2024");
        v.Cmb_Mes->setCurrentIndex(2);
        // Indexes 0 and 30 are the first and thirty-first entries of the day lists, a span that
        // takes in both payments, of 8 and 9 March.
        v.Cmb_del_dia->setCurrentIndex(0);
        v.Cmb_al_dia->setCurrentIndex(30);
    }
    // Scripts the four prompts of a first connection: server, user, password and database name.
    // The order is fixed, and one test reads the prompt at index 2 as the password.
    void conexionExterna(test::ScriptedDialogs& d)
    {
        d.expectInput(db.account().server).expectInput(db.account().user).expectInput(db.account().password)
            .expectInput(externa);
    }
    QTemporaryDir dir;
    QString externa, sistemaPrevio;
    std::vector<Folio> detalles;
};

// Follows one session from start to end on a single window: download, anomaly report, two reports,
// range, printing and booking. Each stage relies on what the one before left behind.
TEST_F(VentanaMasivoTest, DownloadMatchAndBookARangeThePrintedVariantPrintingToAFile)
{
    Form_BoletasMasivo v(VarianteMasivo::Impresa);
    eligeCriterios(v);
    EXPECT_EQ(v.Txt_CodConvBci->text(), "600");
    EXPECT_EQ(v.Txt_Cod_Pac->text(), "77");
    EXPECT_TRUE(v.Option2->isEnabled());
    {
        test::ScriptedDialogs d;
        conexionExterna(d);
        // The prompt after the connection asks for the first folio, so the two lines get 1500 and
        // 1501.
        d.expectInput(QStringLiteral("1500"));
        v.Btn_Consultar_Click();
        // The password was asked masked.
        EXPECT_TRUE(d.inputs().at(2).masked);
    }
    // The task list counts both payments received, including the one that matched nobody. The two
    // lines checked next have another origin: the single matched payment, split between two
    // children.
    EXPECT_EQ(v.lst_Tareas->item(1)->text(), "2 Pagos informados");
    ASSERT_EQ(v.lineas().size(), 2u);
    EXPECT_EQ(v.Grd_pagos_bci->textMatrix(1, 6), "00001500");
    EXPECT_EQ(v.Grd_pagos_bci->textMatrix(2, 6), "00001501");
    // The column repeats the whole payment of 200000 on the line of a child whose fee is 100000.
    EXPECT_EQ(v.Grd_pagos_bci->textMatrix(2, 5), "200000");
    EXPECT_EQ(v.txt_tot_boletas->text(), "2");
    // The unknown guardian opened the anomaly window by itself.
    ASSERT_TRUE(v.dialogo());
    EXPECT_TRUE(v.dialogo()->Txt_Sucesos->toPlainText().contains("99999999-9"));
    // Hiding the anomaly window brings out the button that leads back to it, so the messages stay
    // within reach.
    v.dialogo()->Btn_Ocultar->click();
    EXPECT_FALSE(v.Btn_VerSucesos->isHidden());
    // The settings were kept, enciphered: the next download asks nothing.
    QFile cuentas(dir.filePath("sys/KALMEO-CUENTAS.INI"));
    ASSERT_TRUE(cuentas.open(QIODevice::ReadOnly));
    EXPECT_FALSE(cuentas.readAll().contains(db.account().password.toUtf8()));

    // The bank-payments report reads this workstation's download.
    {
        common::LoginState& s = common::loginState();
        s.RutaApp = kalmeo::test::sourceDir() + "/";
        s.ServidorBD = db.account().server;
        s.NombreBD = s.BaseDatosConectada = db.name();
        common::ConfiguraDSN("kalmeo", s.ServidorBD, db.name(), db.account().user, {});
        PresentadorMasivo presentador;
        // The report control is shared and holds a plain pointer to a presenter that lives in this
        // block. It must be cleared before the block ends, or a later report would use a destroyed
        // object.
        common::CrystalReport().setPresenter(&presentador);
        EXPECT_TRUE(v.Btn_Informe_pagos_banco->isEnabled());
        v.Btn_Informe_pagos_banco_Click();
        common::CrystalReport().setPresenter(nullptr);
        common::clearReportDataSources();
        ASSERT_EQ(presentador.vistas.size(), 1u);
    }
    // The month's book, staged in the scratch file of the program folder.
    {
        // Moving RutaApp to the temporary folder makes KalTemp.mdb appear there, to be removed
        // along with it.
        common::loginState().RutaApp = dir.path() + "/";
        PresentadorMasivo presentador;
        common::CrystalReport().setPresenter(&presentador);
        test::ScriptedDialogs d;
        v.Btn_Ver_Libro_Click();
        common::CrystalReport().setPresenter(nullptr);
        EXPECT_EQ(presentador.vistas.size(), 1u);
        EXPECT_TRUE(QFile::exists(dir.filePath("KalTemp.mdb")));
    }

    // The range, picked on the grid.
    v.Grd_pagos_bci_DblClick(1, 6);
    // The double click names the row and the button decides which end of the range it becomes: 0
    // the first folio, 1 the last.
    v.Btn_Folio_Sel_Click(0);
    v.Grd_pagos_bci_DblClick(2, 6);
    v.Btn_Folio_Sel_Click(1);
    EXPECT_EQ(v.Txt_Folio1->text(), "00001501");

    // This fixture's TearDown does not touch the printer target, so the test saves it here and
    // restores it right after printing.
    const platform::RawTarget anterior = common::lpt1Target();
    common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("lpt1.prn")));
    {
        test::ScriptedDialogs d;
        d.expectMessage("Fecha de emisión es correcta", Answer::Yes)
            .expectMessage("Desea Agregar al libro", Answer::Yes)
            .expectMessage("Se encuentran impresas", Answer::Yes);
        v.Btn_Imprimir_Click();
    }
    common::setLpt1Target(anterior);
    QFile impreso(dir.filePath("lpt1.prn"));
    ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
    // Two receipts of 51 line ends and one more for the job, 103 in all.
    EXPECT_EQ(impreso.readAll().count("\r\n"), 2 * 51 + 1);
    EXPECT_EQ(filas("fnza_boletas"), 2);
    // The coupon goes from PE to PA once the receipts for both children are booked.
    EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones"), "PA");
    EXPECT_EQ(v.Lbl_Ult_Fola->text(), "1501");
    EXPECT_EQ(filaDetalle(detalles[0]), "clda 100000 100000");

    // Booked again: each line is refused by the book, between lines.
    {
        // The range is still chosen, so the same lines are tried a second time. Each brings its
        // own refusal after the opening question, and the table stays at two receipts.
        test::ScriptedDialogs d;
        d.expectMessage("Se encuentran impresas", Answer::Yes)
            .expectMessage("1500", Answer::Ok)
            .expectMessage("1501", Answer::Ok);
        v.Btn_Agregar_Click();
        EXPECT_EQ(d.messages().at(1).title, QString::fromUtf8("ALERTA DE VALIDACIÓN"));
    }
    EXPECT_EQ(filas("fnza_boletas"), 2);
}

// The file is matched; another workstation's desk takes the first child's March; then "Agregar al
// libro": that line is skipped, the run books the other, and one report, once the run has ended,
// names the skipped receipt, its fee and the desk's receipt. No box between lines.
TEST_F(VentanaMasivoTest, ALineWhoseFeeADeskPaidSinceTheMatchIsSkippedAndNamedWhenTheRunEnds)
{
    Form_BoletasMasivo v(VarianteMasivo::Impresa);
    eligeCriterios(v);
    {
        test::ScriptedDialogs d;
        conexionExterna(d);
        d.expectInput(QStringLiteral("1500"));
        v.Btn_Consultar_Click();
    }
    ASSERT_EQ(v.lineas().size(), 2u);
    // The unknown payer may have opened the anomaly window, which is hidden before going on.
    if (v.dialogo())
        v.dialogo()->Btn_Ocultar->click();
    // A second connection plays the other desk. Its receipt 900 pays the first child's 100000
    // after the match, so the window still holds a line for a fee that is already settled.
    auto caja = db.openAnother();
    crear_boleta(900, "QRB001", kApoVentana, "22222222-2", QDate(2024, 3, 9), QDate(2024, 3, 9), common::Pesos(100000),
                 "caja", "ctdo", {{detalles[0], common::Pesos(100000)}}, {}, {}, *caja);

    v.Grd_pagos_bci_DblClick(1, 6);
    v.Btn_Folio_Sel_Click(0);
    v.Grd_pagos_bci_DblClick(2, 6);
    v.Btn_Folio_Sel_Click(1);
    {
        // Two boxes are expected in all, the question and the closing report. A box shown for the
        // skipped line during the run would break this sequence.
        test::ScriptedDialogs d;
        d.expectMessage("Se encuentran impresas", Answer::Yes)
            .expectMessage(QString::fromUtf8("Estas boletas no se agregaron al libro"), Answer::Ok);
        v.Btn_Agregar_Click();
        d.verify();
        const QString informe = d.messages().at(1).text;
        EXPECT_TRUE(informe.contains(QString::fromUtf8("Boleta nº1500: La cuota de Marzo 2024 (Mensualidad) del alumno "
                                                       "22222222-2")))
            << informe.toStdString();
        EXPECT_TRUE(informe.contains(QString::fromUtf8("pagados con la boleta nº900"))) << informe.toStdString();
        EXPECT_FALSE(informe.contains("1501"));
    }
    // Folio 1500 stays unused and the second line keeps 1501. Numbers do not move up to fill the
    // gap, because the receipts may already be printed with them.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = 1500"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = 1501"), 1);
    // Both fees end in the same state by different routes: the first through the desk's receipt
    // 900, the second through this run.
    EXPECT_EQ(filaDetalle(detalles[0]), "clda 100000 100000");
    EXPECT_EQ(filaDetalle(detalles[1]), "clda 100000 100000");
    EXPECT_EQ(v.Lbl_Ult_Fola->text(), "1501");
}

TEST_F(VentanaMasivoTest, CancelAtTheFolioConfirmationEndsTheRunAndAReversedRangeIsRefused)
{
    Form_BoletasMasivo v(VarianteMasivo::Impresa);
    eligeCriterios(v);
    {
        test::ScriptedDialogs d;
        conexionExterna(d);
        // A folio of 0 is not accepted and the question comes again; the empty optional then
        // stands for Cancel, which leaves the window without lines.
        d.expectInput(QStringLiteral("0")).expectInput(std::nullopt);
        v.Btn_Consultar_Click();
    }
    EXPECT_TRUE(v.lineas().empty());
    // A campus picked anew leaves no company chosen.
    emit v.Cmb_Colegio_Cup->activated(0);
    EXPECT_TRUE(v.NomEmpresa.isEmpty());
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Faltan parámetros por seleccionar Revise Empresa, Mes y Tipo de Pago");
        v.Btn_Consultar_Click();
    }
    // The boxes are filled directly, since there is no grid to pick from. A first folio above the
    // last is refused before any question about printing.
    v.Txt_Folio0->setText("1501");
    v.Txt_Folio1->setText("1500");
    test::ScriptedDialogs d;
    d.expectMessageExact("Error en los Folios Seleccionados");
    v.Btn_Agregar_Click();
}

TEST_F(VentanaMasivoTest, LettersTypedOrPastedAnywhereInTheWindowGoInUpperCase)
{
    Form_BoletasMasivo v(VarianteMasivo::Impresa);
    v.Txt_CodConvBci->clear();
    QTest::keyClicks(v.Txt_CodConvBci, QStringLiteral("a1"));
    // The ñ is sent as a key event with its own lower case text, to show that letters outside
    // ASCII are raised too.
    QTest::sendKeyEvent(QTest::Click, v.Txt_CodConvBci, Qt::Key_Ntilde, QStringLiteral("ñ"), Qt::NoModifier);
    EXPECT_EQ(v.Txt_CodConvBci->text(), QStringLiteral("A1Ñ"));
    v.Txt_Folio0->clear();
    QTest::keyClicks(v.Txt_Folio0, QStringLiteral("12b"));
    // Typing x after the first character of 12B must give 1X2B with the cursor at 2. Rewriting the
    // whole text to change its case would throw the cursor to the end, and the next letter would
    // land in the wrong place.
    v.Txt_Folio0->setCursorPosition(1);
    QTest::keyClicks(v.Txt_Folio0, QStringLiteral("x"));
    EXPECT_EQ(v.Txt_Folio0->text(), QStringLiteral("1X2B"));
    EXPECT_EQ(v.Txt_Folio0->cursorPosition(), 2);
    v.Txt_Cod_Pac->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("pegado"));
    v.Txt_Cod_Pac->paste();
    EXPECT_EQ(v.Txt_Cod_Pac->text(), QStringLiteral("PEGADO"));
    // What the program writes stays as written.
    v.Txt_Folio_Disp->setText(QStringLiteral("libre"));
    EXPECT_EQ(v.Txt_Folio_Disp->text(), QStringLiteral("libre"));
}

TEST_F(VentanaMasivoTest, TheElectronicVariantProposesTheFolioAfterAccountingsAndWritesTheImportFile)
{
    // The accounting stand-in holds receipts up to 7000; the campus claimed 7002 at a desk.
    const QString contable = db.name() + "_sw";
    cargaEsquema(contable, QStringLiteral("/db/contabilidad/softland_iw_gsaen.sql"));
    // The proposal has to look at both sources: accounting ends at 7000, but 7002 is already
    // claimed, so the next free number is 7002 + 1 = 7003. Going by accounting alone would give
    // 7001.
    cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gsaen (tipo, folio) VALUES ('B', 7000)").arg(contable));
    cn.execute("UPDATE fnza_temp_boleta_electronica SET sector = ?", {contable});
    cn.execute("INSERT INTO fnza_folios_electronicos (base_contable, folio, usuario, fecha) VALUES (?, 7002, 'CAJA2', NOW())",
               {contable});
    AjustesCaja ajustes;
    ajustes.basesContables = {contable};
    ajustes.sustitutoMariaDB = true;
    ajustes.correoPorDefecto = "boletas@brisa.cl";
    // The settings are passed as a pointer to a local object, so they are withdrawn with nullptr
    // further down, before it goes out of scope.
    setAjustesCajaParaPruebas(&ajustes);
    cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CodConvUPAGOVQ', '600', '', ''), "
               "('Bodega_UPAGO', '13', '', ''), ('mes_trabajo', ?, '', '')",
               {QDate::currentDate().toString("yyyyMM")});
    // The import file's path belongs to the logged-in user's row, and that is where the file is
    // read back from at the end.
    cn.execute("INSERT INTO usuarios (aut_nombre_usuario, ruta_softland) VALUES ('CAJA1', ?)", {dir.filePath("ventas.txt")});
    kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", dir.path());
    auto ext = std::make_shared<platform::Connection>();
    ext->open(test::mariadbConnectionString(db.account(), externa));
    // Just the known guardian's payment is marked as coming through the gateway. The other stays
    // BCI and must be left out when Option5 is chosen.
    ext->execute("UPDATE pagos_bci SET origen = 'UPAGO' WHERE rut_cli = ?", {kApoVentana});
    // Test mode makes QStandardPaths answer with separate test folders, so the export does not
    // write in the user's own.
    QStandardPaths::setTestModeEnabled(true);

    Form_BoletasMasivo v(VarianteMasivo::Electronica);
    ASSERT_NE(v.Option5, nullptr);
    eligeCriterios(v);
    // Clicked after eligeCriterios, which chooses Option1 and would otherwise undo this choice.
    v.Option5->click();
    EXPECT_EQ(v.Txt_CodConvBci->text(), "600");
    {
        test::ScriptedDialogs d;
        conexionExterna(d);
        d.expectInput(QStringLiteral("7003"));
        v.Btn_Consultar_Click();
        // Only the gateway's payment: the unknown guardian's came from the bank.
        EXPECT_EQ(d.inputs().back().preset, "7003");
    }
    ASSERT_EQ(v.lineas().size(), 2u);
    EXPECT_EQ(v.Grd_pagos_bci->textMatrix(1, 6), "00007003");
    v.Grd_pagos_bci_DblClick(1, 6);
    v.Btn_Folio_Sel_Click(0);
    v.Grd_pagos_bci_DblClick(2, 6);
    v.Btn_Folio_Sel_Click(1);
    {
        test::ScriptedDialogs d;
        // Answering No to the booking separates the two effects: the import file is written and
        // the folios are claimed, while fnza_boletas stays empty.
        d.expectMessage("Fecha de emisión es correcta", Answer::Yes).expectMessage("Desea Agregar al libro", Answer::No);
        v.Btn_Imprimir_Click();
    }
    QStandardPaths::setTestModeEnabled(false);
    setAjustesCajaParaPruebas(nullptr);
    QFile ventas(dir.filePath("ventas.txt"));
    ASSERT_TRUE(ventas.open(QIODevice::ReadOnly));
    EXPECT_EQ(ventas.readAll().count("\r\n"), 5);
    // Both numbers stay claimed although nothing was booked, since the import file already carries
    // them and they must not be given out again.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_folios_electronicos WHERE folio IN (7003, 7004)"), 2);
    EXPECT_EQ(texto("SELECT accion_detalle FROM fnza_historico_log ORDER BY id DESC LIMIT 1"),
              "El usuario NOOOOO AGREGO las boletas al libro con folios: -00007003-00007004 para el año 2024");
    EXPECT_EQ(filas("fnza_boletas"), 0);
    // This database was created by the test and not by the fixture, so the test drops it.
    cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(contable));
}

}  // namespace
