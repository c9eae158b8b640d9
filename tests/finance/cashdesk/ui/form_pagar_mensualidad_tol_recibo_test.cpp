// QRA001's payment window issuing and booking its electronic receipt: the accounting system's folio,
// the working month, the preview, the import record at the user's path, the hand-off row of the
// user's coordinator, the booking with two payment forms, the coupon marks, the audit rows and the
// cheque window.
#include "finance/cashdesk/ui/form_pagar_mensualidad_tol.h"

#include "common/conexion.h"
#include "common/fechas.h"
#include "common/ini.h"
#include "common/ui/apertura_cheques.h"
#include "common/ui/window_opener.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/cashdesk/recibos_caja.h"
#include "finance/cashdesk/ui/caja_falsos.h"
#include "finance/cashdesk/ui/form_boleta_imprimir.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/shared/contabilidad.h"
#include "platform/cp1252.h"
#include "platform/ui/grid.h"
#include "students/recorrido_demo.h"
#include "testkit/capturas.h"
#include "testkit/dorado.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;

namespace {

const QString kApoReciboTol = QStringLiteral("12345678-5");
const QString kAluReciboTol = QStringLiteral("22222222-2");

// Answers the receipt preview once it is on screen with "Imprimir", keeping its fields.
void imprimePrevia(QStringList* campos = nullptr)
{
    test::RespondePrevia(1, [campos](Form_Boleta_Imprimir& d) {
        if (!campos)
            return;
        *campos << d.Label1->text() << d.Label2->text();
        for (int i = 0; i < 17; ++i)
            *campos << d.Text[i]->text();
    });
}


class ReciboTolTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        agno = QDate::currentDate().year();
        base = db.name() + QStringLiteral("_sw");
        cn.execute(QStringLiteral("CREATE DATABASE `%1`").arg(base));
        QFile f(test::sourceDir() + QStringLiteral("/db/contabilidad/softland_iw_gsaen.sql"));
        f.open(QIODevice::ReadOnly);
        QString sql = QString::fromUtf8(f.readAll());
        sql.replace(QStringLiteral("CREATE TABLE IF NOT EXISTS iw_gsaen"),
                    QStringLiteral("CREATE TABLE IF NOT EXISTS `%1`.iw_gsaen").arg(base));
        cn.execute(sql.mid(sql.indexOf(QStringLiteral("CREATE"))).section(QLatin1Char(';'), 0, 0));
        cn.execute("UPDATE fnza_temp_boleta_electronica SET sector = ?", {base});
        ajustes.basesContables = {base};
        ajustes.sustitutoMariaDB = true;
        ajustes.correoPorDefecto = "boletas@tolvena.cl";
        setAjustesCajaParaPruebas(&ajustes);
        common::ConexionBD = db.shared();
        previo = common::setWindowOpener(&abridor);

        cn.execute("INSERT INTO cfg (param, valor) VALUES (?, ?), (?, ?)",
                   {"mes_trabajo", QDate::currentDate().toString("yyyyMM"), "CODVQ", "QRA001"});
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, ruta_softland, numero_coordinador, certificado_digital) "
                   "VALUES (?, ?, ?, ?)",
                   {"CAJA1", dir.filePath("ventas.txt"), "1", "CERT-TOL"});
        kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", dir.path());
        cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES (?, ?)", {"13104", "CONCHALÍ"});
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, email, dir_apo, comuna_apo) VALUES "
                   "(?, ?, ?, ?, ?, ?, ?)",
                   {kApoReciboTol, "TOLEDO", "PARRA", "EVA", "eva@correo", "LOS AROMOS 12, DEPTO 3", "13104"});
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES (?, ?)", {"QRA001", "COLEGIO TOLVENA"});
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, ?, ?)",
                   {kAluReciboTol, "TOLEDO", "RIOS", "LEA"});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_mat) VALUES (?, ?, ?, ?)",
                   {kAluReciboTol, agno, "SI", QDate(agno, 1, 10)});
        cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES (?, ?)", {QDate::currentDate(), "39512.34"});
        // March and April, 100,000 each; an academy of 15,000 in January.
        marzo = cuota("esco", 3, 100000);
        abril = cuota("esco", 4, 100000);
        academia = cuota("aca0", 1, 15000);
        cn.execute("UPDATE fnza_detalle_mensualidad SET tipo_taller = ?, taller = ? WHERE folio_dtll = ?",
                   {"ACADEMIA", "FUTBOL", academia});
        // March's coupon is in collection at the bank, April's already paid there.
        cn.execute("INSERT INTO fnza_cuponeras (rut_apo, colegio, agno, esta_fin) VALUES (?, ?, ?, ?)",
                   {kApoReciboTol, "QRA001", agno, "PE"});
        const Folio cuponera = numero("SELECT LAST_INSERT_ID()");
        for (const auto& [folio, estado] : {std::pair{marzo, "GC"}, std::pair{abril, "PA"}})
            cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) "
                       "SELECT ?, mes, fech_venc, ?, ?, ? FROM fnza_detalle_mensualidad WHERE folio_dtll = ?",
                       {NumeroCupon("", QDate(agno, folio == marzo ? 3 : 4, 5)), 100000, QString::fromLatin1(estado),
                        cuponera, folio});
    }
    void TearDown() override
    {
        common::setWindowOpener(previo);
        common::ConexionBD.reset();
        setAjustesCajaParaPruebas(nullptr);
        cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base));
        FinanzasTest::TearDown();
    }

    Folio cuota(const char* concepto, int mes, qint64 monto)
    {
        const Folio f = detalle(kAluReciboTol, kApoReciboTol, QString::fromLatin1(concepto), mes, monto, "QRA001", agno);
        cn.execute("UPDATE fnza_detalle_mensualidad SET fech_venc = ? WHERE folio_dtll = ?",
                   {QDate(agno, mes, 5), f});
        return f;
    }
    void contable(qint64 folio)
    {
        cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gsaen (tipo, folio) VALUES (?, ?)").arg(base), {"B", folio});
    }
    void eligeAlumno(Form_Pagar_Mensualidad_tol& w)
    {
        QTest::keyClicks(w.Text1, "toledo");
        w.buscador()->buscaAhora();
        ASSERT_EQ(w.List1->count(), 1);
        QTest::keyClick(w.Text1, Qt::Key_Return);
        ASSERT_EQ(w.Text2->text(), kApoReciboTol);
        w.Grilla_Click(1);
    }
    // The grid row of a fee detail.
    int filaDe(const Form_Pagar_Mensualidad_tol& w, Folio folio)
    {
        for (size_t i = 0; i < w.detalles().size(); ++i)
            if (w.detalles()[i].folio == folio)
                return static_cast<int>(i) + 1;
        return 0;
    }
    QString foto()
    {
        return texto("SELECT CONCAT_WS(?, (SELECT COUNT(*) FROM fnza_boletas), "
                     "(SELECT COUNT(*) FROM fnza_movimientos_mensualidad), (SELECT COUNT(*) FROM fnza_historico_log), "
                     "(SELECT COUNT(*) FROM fnza_folios_electronicos), (SELECT COUNT(*) FROM fnza_elimina_cobranza), "
                     "(SELECT COUNT(boleta) FROM fnza_temp_boleta_electronica), "
                     "(SELECT GROUP_CONCAT(CONCAT(estado_dtll, monto_abono) ORDER BY folio_dtll) FROM fnza_detalle_mensualidad))",
                     {"/"});
    }

    int agno = 0;
    QString base;
    AjustesCaja ajustes;
    QTemporaryDir dir;
    test::AbridorFalso abridor;
    common::WindowOpener* previo = nullptr;
    Folio marzo = 0, abril = 0, academia = 0;
};

// "Emitir Boleta" proposes the accounting system's highest receipt + 1, never below the floor, the
// floor when it has none; an accounting server that cannot be reached leaves the window selecting.
TEST_F(ReciboTolTest, EmitirBoletaProponeElFolioContable)
{
    struct Caso {
        std::optional<qint64> mayor;
        const char* propuesto;
    };
    const Caso casos[] = {{12000, "17975"}, {17974, "17975"}, {17975, "17976"}, {std::nullopt, "17975"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.propuesto);
        cn.execute(QStringLiteral("DELETE FROM `%1`.iw_gsaen").arg(base));
        if (c.mayor)
            contable(*c.mayor);
        Form_Pagar_Mensualidad_tol w;
        w.abre();
        eligeAlumno(w);
        w.CboFormaPago1->setCurrentIndex(2);
        w.GrillaDtll_DblClick(filaDe(w, marzo));
        w.Command2_Click();
        EXPECT_EQ(w.Text7->text(), c.propuesto);
        EXPECT_EQ(w.CboFormaPago1->currentIndex(), -1);
        EXPECT_EQ(w.CboFormaPago2->currentIndex(), -1);
        EXPECT_FALSE(w.Frame_Emision->isHidden());
        EXPECT_FALSE(w.Frame_Apoderado->isEnabled());
        EXPECT_FALSE(w.Frame_UF->isEnabled());  // the plan stays as the receipt was priced
        EXPECT_FALSE(w.cmd_taller->isEnabled());
        w.Command5_Click();
        EXPECT_TRUE(w.Frame_UF->isEnabled());
        EXPECT_TRUE(w.cmd_gastos_cobranza->isEnabled());
    }

    ajustes.sustitutoMariaDB = false;
    ajustes.servidorContable = "127.0.0.1,1";
    setAjustesCajaParaPruebas(&ajustes);
    Form_Pagar_Mensualidad_tol w;
    w.abre();
    eligeAlumno(w);
    w.GrillaDtll_DblClick(filaDe(w, marzo));
    {
        test::ScriptedDialogs d;
        d.expectMessage("");
        w.Command2_Click();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].title, "ALERTA DE ANOMALÍA");
    }
    EXPECT_TRUE(w.Frame_Emision->isHidden());
    EXPECT_TRUE(w.Frame_Apoderado->isEnabled());
    EXPECT_TRUE(w.Command2->isEnabled());
}

// A receipt dated outside the working month is refused after the preview, and nothing is written:
// no import file, no hand-off row, no audit row, no claim.
TEST_F(ReciboTolTest, FueraDelMesDeTrabajoNoSeEmiteNada)
{
    contable(17980);
    Form_Pagar_Mensualidad_tol w;
    w.abre();
    eligeAlumno(w);
    w.GrillaDtll_DblClick(filaDe(w, marzo));
    w.Command2_Click();
    ASSERT_EQ(w.Text7->text(), "17981");
    w.CboFormaPago1->setCurrentIndex(0);
    w.Dtp_Fec_emision->setDate(QDate::currentDate().addMonths(-1));
    const QString antes = foto();
    {
        test::ScriptedDialogs d;
        imprimePrevia();
        d.expectMessageExact("Fecha invalida, debe ingresar una fecha perteneciente al mes de trabajo actual");
        w.Command3_Click();
    }
    EXPECT_EQ(foto(), antes);
    EXPECT_FALSE(QFile::exists(dir.filePath("ventas.txt")));
    EXPECT_FALSE(w.Frame_Emision->isHidden());  // the cashier corrects the date and goes on
}

// A cashier issues March, April and the academy, paid in cash and by debit card, and books it: the
// preview names the academy, the import record and the hand-off row carry the receipt, the book its
// movements split between the two forms, March's coupon in collection is dropped, April's is left,
// and the audit rows include the UF one; no cheque window.
TEST_F(ReciboTolTest, UnaCajeraEmiteYAgregaUnaBoletaPagadaDeDosFormas)
{
    contable(17990);
    auto w = std::make_unique<Form_Pagar_Mensualidad_tol>();
    w->abre();
    w->resize(1090, 706);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    eligeAlumno(*w);
    ASSERT_LT(filaDe(*w, academia), filaDe(*w, marzo));  // the academy in January, first
    w->GrillaDtll_DblClick(filaDe(*w, abril));
    ASSERT_EQ(w->Text3->text().trimmed(), "215000");
    w->cmd_taller->click();  // the academy frame the cashier left open
    QApplication::processEvents();
    EXPECT_EQ(w->size(), QSize(1090, 706)) << "taller";
    w->Command2_Click();
    ASSERT_EQ(w->Text7->text(), "17991");
    // The receipt frame in the months' place, whole in the window beside the academy frame.
    QApplication::processEvents();
    EXPECT_LE(w->minimumSizeHint().height(), 706);
    EXPECT_LE(w->minimumSizeHint().width(), 1090);
    EXPECT_EQ(w->size(), QSize(1090, 706));
    test::GuardaCapturaComoSeVe(*w, "pago_tol_emision");
    EXPECT_TRUE(w->Frame_Mensualidad->isHidden());
    for (QWidget* c : std::initializer_list<QWidget*>{w->CboFormaPago1, w->CboFormaPago2, w->TxtMonto1, w->TxtMonto2,
                                                       w->Text7, w->Dtp_Fec_emision, w->Command3, w->Command4,
                                                       w->Command5}) {
        EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
        EXPECT_TRUE(w->rect().contains(QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size())))
            << c->objectName().toStdString();
        EXPECT_GE(c->width(), c->minimumSizeHint().width()) << c->objectName().toStdString();
    }
    EXPECT_EQ(w->CboFormaPago1->count(), 6);
    EXPECT_EQ(w->CboFormaPago2->itemText(3), "T. Debito");
    w->CboFormaPago1->setCurrentIndex(0);
    w->CboFormaPago2->setCurrentIndex(3);
    w->TxtMonto1->setText("150000");
    w->TxtMonto2->setText("65000");

    QStringList previa;
    {
        test::ScriptedDialogs d;
        imprimePrevia(&previa);
        d.expectMessage("¿Desea Agregar la Boleta de folio nº17991 al Libro?", Answer::Ok);
        d.expectMessageExact("La forma de pago de la boleta es al Contado.\n\n ¿Es Correcto?", Answer::Ok);
        w->Command3_Click();
        for (const auto& m : d.messages())
            EXPECT_FALSE(m.text.contains("FECHA") || m.text.contains("El Folio de Boleta")) << m.text.toStdString();
    }
    ASSERT_EQ(previa.size(), 19);
    EXPECT_EQ(previa[1], "17991");
    EXPECT_EQ(previa[0], "COLEGIO TOLVENA");
    EXPECT_EQ(previa[2 + 3], "ACADEMIA - FUTBOL");  // Text4

    // The import file and the hand-off row.
    QFile f(dir.filePath("ventas.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QStringList lineas = platform::fromCp1252(bytes).split("\r\n");
    ASSERT_EQ(lineas.size(), 7);
    EXPECT_EQ(lineas.takeLast(), "");
    EXPECT_EQ(texto("SELECT boleta FROM fnza_temp_boleta_electronica"), lineas.join("\r\n"));
    EXPECT_EQ(texto("SELECT certificado_digital FROM fnza_temp_boleta_electronica"), "CERT-TOL");
    const QStringList b3 = lineas[3].split(';'), b4 = lineas[4].split(';');
    ASSERT_EQ(b3.size(), 153);
    EXPECT_EQ(QStringList({b3[4], b3[16], b3[17], b3[18], b3[19], b3[20], b3[21], b3[23], b3[34], b3[58], b3[65]}),
              QStringList({"17991", kApoReciboTol, "TOLEDO PARRA EVA", "123456785", "ACADEMIA - FUTBOL", "boletas@tolvena.cl",
                           "LOS AROMOS 12 DEPTO 3", "CONCHALÍ", "101", "215000", "200000"}));
    EXPECT_EQ(b4[65], "15000");
    EXPECT_EQ(b3[8], "TOLEDO RIOS LEA          Curso: ");

    // The book: one receipt, the movements split between the forms, March's coupon dropped.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = ? AND monto_blta = ?", {17991, 215000}), 1);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(folio_dtll = ?, ?, tipo_pago, monto_pago) ORDER BY folio_mvto) "
                    "FROM fnza_movimientos_mensualidad",
                    {marzo, ":"}),
              "0:ctdo15000,1:ctdo100000,0:ctdo35000,0:tdeb65000");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(cab_bol, ?, num_cup, ?, monto, ?, estado)) FROM fnza_elimina_cobranza",
                    {"/", "/", "/"}),
              QStringLiteral("%1/1/100000/eliminar").arg(NumeroCupon("", QDate(agno, 3, 5))));
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(estado_dtll ORDER BY folio_dtll) FROM fnza_detalle_mensualidad"),
              "clda,clda,clda");
    const QString uf = common::FormatoFecha(QDate::currentDate(), "D");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(accion_detalle ORDER BY id SEPARATOR '|') FROM fnza_historico_log"),
              QStringLiteral("Se a impreso la boleta con folio 17991, con monto 215000 para los meses de Enero hasta Abril|"
                             "Se a impreso la boleta con folio 17991, con fecha de UF %1, con valor de UF de 39512.34|"
                             "Se a AGREGADO AL LIBRO la boleta con folio 17991, con monto 215000 para los meses de Enero "
                             "hasta Abril")
                  .arg(uf));
    EXPECT_TRUE(w->Frame_Emision->isHidden());
    EXPECT_TRUE(abridor.cheques.llamadas.isEmpty());
}

// A cheque as the first form opens the cheque window with the student after the booking, which needs
// no printing first; the book's UF row is written when the first month is one of March to December
// (with the academy of January first it is not, above).
TEST_F(ReciboTolTest, UnChequeAbreLaVentanaDeCheques)
{
    contable(18000);
    // The academy paid already: March is the receipt's first month.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = monto_tot_cuota, estado_dtll = ? "
               "WHERE folio_dtll = ?",
               {"clda", academia});
    Form_Pagar_Mensualidad_tol w;
    w.abre();
    eligeAlumno(w);
    w.GrillaDtll_DblClick(filaDe(w, marzo));
    w.Command2_Click();
    w.CboFormaPago1->setCurrentIndex(1);
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("La forma de pago de la boleta es con Cheque(s).\n\n ¿Es Correcto?", Answer::Ok);
        w.Command4_Click();
    }
    EXPECT_EQ(abridor.cheques.llamadas, QStringList({QStringLiteral("TOLEDO RIOS LEA|%1|%2").arg(kAluReciboTol).arg(agno)}));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion_detalle LIKE ?",
                     {"Se a AGREGADO AL LIBRO la boleta con folio 18001, con fecha de UF %, con valor de UF 39512.34"}),
              1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_elimina_cobranza"), 1);
}

// The UF window corrects today's value while the cashier has the family on screen: "Agregar al Libro"
// says so and books nothing, the window shows the corrected value and prices the plan again, and
// the receipt taken again books at it.
TEST_F(ReciboTolTest, UnValorUFCorregidoMientrasSeCobraPideCargarDeNuevo)
{
    contable(18000);
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = monto_tot_cuota, estado_dtll = ? WHERE folio_dtll = ?",
               {"clda", academia});
    Form_Pagar_Mensualidad_tol w;
    w.abre();
    eligeAlumno(w);
    ASSERT_EQ(w.txt_uf->text(), "39512.34");
    const auto agrega = [&](const char* despues) {
        w.GrillaDtll_DblClick(filaDe(w, marzo));
        w.Command2_Click();
        w.CboFormaPago1->setCurrentIndex(0);
        test::ScriptedDialogs d;
        d.expectMessageExact("La forma de pago de la boleta es al Contado.\n\n ¿Es Correcto?", Answer::Ok);
        if (despues)
            d.expectMessage(despues);
        w.Command4_Click();
        d.verify();
    };
    auto otra = db.openAnother();
    otra->execute("UPDATE fnza_valor_uf SET valor = 39600.00 WHERE fecha = ?", {QDate::currentDate()});
    const QString antes = foto();
    agrega("cambió desde que se cargó el apoderado (39512.34 al cargarlo, 39600.00 ahora)");
    EXPECT_EQ(foto(), antes);
    EXPECT_EQ(w.txt_uf->text(), "39600.00");

    w.Grilla_Click(1);
    agrega(nullptr);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion_detalle LIKE ?",
                     {"Se a AGREGADO AL LIBRO la boleta con folio 18001, con fecha de UF %, con valor de UF 39600.00"}),
              1);
}

// The first payment form against the student's contracted payment type: text A for cash or a
// transfer of a cheque payer, text B for a cheque of a cash payer and for cards and Upago of any
// contracted type; "No" ends the booking with nothing written.
TEST_F(ReciboTolTest, AdvertenciasDelTipoDePagoContratado)
{
    const QString textoA = QStringLiteral("El alumno tiene tipo de pago CHEQUES para el año.\n\n¿Desea Continuar?");
    const QString textoB = QStringLiteral("El alumno tiene tipo de pago CONTADO para el año.\nNota: El pago con un solo "
                                          "cheque al día es considerado al contado.\n\n¿Desea Continuar?");
    struct Caso {
        const char* banderas;  // ind_cheq, ind_cont, ind_pac
        int forma;
        const QString* texto;
    };
    const Caso casos[] = {{"100", 0, &textoA}, {"010", 0, nullptr}, {"010", 1, &textoB}, {"100", 1, nullptr},
                          {"001", 2, &textoB}, {"100", 3, &textoB}, {"010", 4, &textoB}, {"000", 3, nullptr},
                          {"100", 5, &textoA}, {"001", 5, nullptr}};
    contable(17980);
    Form_Pagar_Mensualidad_tol w;
    w.abre();
    eligeAlumno(w);
    w.GrillaDtll_DblClick(filaDe(w, marzo));
    w.Command2_Click();
    const QString antes = foto();
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.banderas)).arg(c.forma).toStdString());
        cn.execute("UPDATE matriculas SET ind_cheq = ?, ind_cont = ?, ind_pac = ? WHERE ci_alu = ?",
                   {QString(QLatin1Char(c.banderas[0])), QString(QLatin1Char(c.banderas[1])),
                    QString(QLatin1Char(c.banderas[2])), kAluReciboTol});
        w.CboFormaPago1->setCurrentIndex(c.forma);
        test::ScriptedDialogs d;
        if (c.texto)
            d.expectMessageExact(*c.texto, Answer::No);
        else
            d.expectMessage("La forma de pago de la boleta es", Answer::Cancel);
        w.Command4_Click();
        if (c.texto) {
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.messages()[0].title, "ADVERTENCIA");
            EXPECT_EQ(d.messages()[0].buttons, platform::Buttons::YesNo);
        }
    }
    EXPECT_EQ(foto(), antes);
    EXPECT_FALSE(w.Frame_Emision->isHidden());
}

// The unidentified-payment guardian: the record names the transfer, whatever was selected, with the
// default e-mail of a guardian without one.
TEST_F(ReciboTolTest, PagoSinIdentificarEnElRegistro)
{
    cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, comuna_apo) VALUES "
               "(?, ?, ?, ?, ?, ?)",
               {"44444447-9", "TRANSFERENCIAS", "SIN", "IDENTIFICAR", "AV. CENTRAL 1", "13104"});
    cn.execute("UPDATE cfg SET valor = ? WHERE param = ?", {"202403", "mes_trabajo"});
    // The transfer's months are booked under the unidentified payer's own plan.
    cn.execute("UPDATE fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens "
               "SET m.run_apo = ? WHERE d.folio_dtll IN (?, ?)",
               {"44444447-9", marzo, abril});
    auto rs = cn.query(QStringLiteral("SELECT %1 FROM fnza_detalle_mensualidad WHERE folio_dtll IN (?, ?) ORDER BY folio_dtll")
                           .arg(kColumnasDetalleCaja),
                       {marzo, abril});
    EmisionBoleta e;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        e.filas.push_back(LeeFilaDetalleCaja(rs));
    e.seleccion = SeleccionCaja::De(e.filas);
    MarcaDetalles(e.seleccion, 1);
    e.textoFolio = "17976";
    e.fecha = QDate(2024, 3, 8);
    e.formaPago1 = 5;
    e.runApo = "44444447-9";
    e.nombreApo = "TRANSFERENCIAS SIN IDENTIFICAR";
    e.runAlu = kAluReciboTol;
    e.nombreAlu = "TOLEDO RIOS LEA";
    e.colegio = "QRA001";
    e.agno = 2024;
    e.totales = CalculaTotales(e.filas, e.seleccion);
    e.meses = CalculaMesesTol(e.filas, e.seleccion, 2, "QRA001", 2024);
    // The UF date's value, as the window priced the plan with it.
    cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES ('2024-03-01', 36789.12)");
    e.fechaUF = QDate(2024, 3, 1);
    e.valorUF = "36789.12";
    const ResultadoEmision r = EmiteBoleta(e, PerfilReciboTol(), ajustes, cn);
    ASSERT_TRUE(r.emitida) << (r.rechazo ? r.rechazo->text.toStdString() : std::string());
    QFile f(dir.filePath("ventas.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QStringList b3 = platform::fromCp1252(bytes).split("\r\n").at(3).split(';');
    EXPECT_EQ(QStringList({b3[8], b3[17], b3[19], b3[40], b3[20], b3[34]}),
              QStringList({"PAGO TRANSFERENCIA", "PAGO TRANSFERENCIA", "PAGO SIN IDENTIFICAR", "PAGO SIN IDENTIFICAR",
                           "boletas@tolvena.cl", "108"}));
    EXPECT_EQ(bytes, test::dorado("recibos_tol/sin_identificar.txt", bytes));
}

// The demo as scripts/run makes it with KALMEO_CAMPUS=QRA001: the switch, the campus's own rows, and
// the accounting system's receipts in a stand-in company of the test's own.
class ReciboTolDemo : public test::RecorridoDemo {
protected:
    ReciboTolDemo()
    {
        base = QStringLiteral("%1_sw").arg(cn().scalar("SELECT DATABASE()").toString());
        cn().execute(QStringLiteral("CREATE DATABASE `%1`").arg(base));
        cn().execute(QStringLiteral("USE `%1`").arg(base));
        test::runSqlFile(cn(), test::sourceDir() + QStringLiteral("/db/contabilidad/softland_iw_gsaen.sql"));
        test::runSqlFile(cn(), test::sourceDir() + QStringLiteral("/db/demo/qra001/contable/iw_gsaen.sql"));
        cn().execute(QStringLiteral("USE `%1`").arg(base.chopped(3)));
        ajustes.basesContables = {base};
        ajustes.sustitutoMariaDB = true;
        ajustes.correoPorDefecto = "boletas@ardessa.cl";
        setAjustesCajaParaPruebas(&ajustes);
        previo = common::setWindowOpener(&abridor);
    }
    ~ReciboTolDemo() override
    {
        common::setWindowOpener(previo);
        setAjustesCajaParaPruebas(nullptr);
        cn().execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base));
    }
    void aTolvena()
    {
        cn().execute("SET @campus = ?", {"QRA001"});
        test::runSqlFile(cn(), test::sourceDir() + QStringLiteral("/db/demo/campus/cambio.sql"));
        const QDir carpeta(test::sourceDir() + QStringLiteral("/db/demo/qra001"));
        for (const QString& archivo : carpeta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            test::runSqlFile(cn(), carpeta.filePath(archivo));
        // The stand-in company and the administrator's import file, as scripts/run sets them.
        cn().execute("UPDATE fnza_temp_boleta_electronica SET sector = ?", {base});
        cn().execute("UPDATE usuarios SET ruta_softland = ?, numero_coordinador = ? WHERE aut_nombre_usuario = ?",
                     {dir.filePath("ventas.txt"), "1", "ADMIN"});
        kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", dir.path());
        cn().execute("UPDATE cfg SET valor = DATE_FORMAT(CURDATE(), ?) WHERE param = ?", {"%Y%m", "mes_trabajo"});
    }
    QString base;
    AjustesCaja ajustes;
    QTemporaryDir dir;
    test::AbridorFalso abridor;
    common::WindowOpener* previo = nullptr;
};

// At the demo's QRA001 a cashier finds Paula Vergara and pays Martín's January (his academy and fine)
// and March in cash and by debit card: the folio follows the accounting system's 17990, the record
// names the academy with the fine, March's coupon in collection is dropped and April's is not, and
// the books agree.
TEST_F(ReciboTolDemo, UnaCajeraEmiteYAgregaUnaBoletaEnLaDemostracion)
{
    aTolvena();
    auto* w = qobject_cast<Form_Pagar_Mensualidad_tol*>(desdeMenu("Fnza_9", "Form_Pagar_Mensualidad_tol"));
    ASSERT_NE(w, nullptr);
    const int i = w->Combo1->findText("2026");
    ASSERT_GE(i, 0);
    w->Combo1->setCurrentIndex(i);
    QTest::keyClicks(w->Text1, "vergara");
    w->buscador()->buscaAhora();
    const QList<QListWidgetItem*> hallados = w->List1->findItems("VERGARA SOTO PAULA ANDREA", Qt::MatchExactly);
    ASSERT_EQ(hallados.size(), 1);
    w->buscador()->eligeNombre(w->List1->row(hallados.front()));
    int martin = 0;
    for (int f = 1; f + 1 < w->Grilla->rows(); ++f)
        if (w->Grilla->textMatrix(f, 0) == "24555666-7")
            martin = f;
    ASSERT_GT(martin, 0);
    w->Grilla_Click(martin);
    int marzo = 0;
    for (size_t f = 0; f < w->detalles().size(); ++f)
        if (w->detalles()[f].mes == 3 && w->detalles()[f].concepto == "esco")
            marzo = static_cast<int>(f) + 1;
    ASSERT_GT(marzo, 0);
    w->GrillaDtll_DblClick(marzo);
    ASSERT_EQ(w->Text3->text().trimmed(), "183000");  // 25,000 + 8,000 in January, 150,000 in March
    w->Command2_Click();
    ASSERT_EQ(w->Text7->text(), "17991");
    w->CboFormaPago1->setCurrentIndex(0);
    w->CboFormaPago2->setCurrentIndex(3);
    w->TxtMonto1->setText("100000");
    w->TxtMonto2->setText("83000");
    {
        test::ScriptedDialogs d;
        imprimePrevia();
        d.expectMessage("¿Desea Agregar la Boleta de folio nº17991 al Libro?", Answer::Ok);
        d.expectMessage("La forma de pago de la boleta es al Contado.", Answer::Ok);
        w->Command3_Click();
    }
    captura(w, "pago_tol_boleta_demo");
    QFile f(dir.filePath("ventas.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lineas = platform::fromCp1252(f.readAll()).split("\r\n");
    ASSERT_EQ(lineas.size(), 7);
    const QStringList b5 = lineas[5].split(';');
    ASSERT_EQ(b5.size(), 153);
    EXPECT_EQ(QStringList({b5[4], b5[17], b5[19], b5[58], b5[59], b5[65]}),
              QStringList({"17991", "VERGARA SOTO PAULA ANDREA", "ACADEMIA - FUTBOL más multa", "183000", "B5", "8000"}));
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = ? AND monto_blta = ?",
                          {17991, 183000})
                  .toLongLong(),
              1);
    EXPECT_EQ(cn().scalar("SELECT GROUP_CONCAT(CONCAT(m.tipo_pago, m.monto_pago) ORDER BY m.folio_mvto) FROM "
                          "fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto l ON l.folio_mvto = m.folio_mvto JOIN "
                          "fnza_boletas b ON b.folio_blta = l.folio_blta WHERE b.folio_blta_fisico = ?",
                          {17991})
                  .toString(),
              "ctdo25000,ctdo8000,ctdo67000,tdeb83000");
    EXPECT_EQ(cn().scalar("SELECT GROUP_CONCAT(cab_bol) FROM fnza_elimina_cobranza WHERE rut_apo = ?", {"15777888-9"})
                  .toString(),
              "202601");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM fnza_historico_log WHERE accion_detalle LIKE ?",
                          {"%folio 17991, con fecha de UF%"})
                  .toLongLong(),
              1);  // the issue's; the book's first month is January
    EXPECT_EQ(cn().scalar("SELECT COUNT(boleta) FROM fnza_temp_boleta_electronica").toLongLong(), 1);
    // The paid details and their month rows carry what the receipt's movements credited.
    EXPECT_EQ(cn().scalar("SELECT GROUP_CONCAT(CONCAT(concepto, estado_dtll, monto_abono) ORDER BY folio_dtll) FROM "
                          "fnza_detalle_mensualidad WHERE run_alu = ? AND mes IN (?, ?) AND agno = ?",
                          {"24555666-7", 1, 3, 2026})
                  .toString(),
              "escoclda150000,aca0clda25000,gco0clda8000");
    EXPECT_EQ(cn().scalar("SELECT GROUP_CONCAT(CONCAT(mes, estado_mens, abono_mens) ORDER BY mes) FROM fnza_mensualidad "
                          "WHERE run_apo = ? AND mes IN (?, ?) AND agno = ?",
                          {"15777888-9", 1, 3, 2026})
                  .toString(),
              "1clda33000,3abon150000");
    EXPECT_TRUE(w->Frame_Emision->isHidden());
}

}  // namespace

namespace {

// At the demo's QRA001 a cashier pays Carolina Salazar's UF fees (what February still owes and
// April) in cash: the pesos on the window, the receipt's preview, the accounting system's record and
// the book are each the UF amounts at the day's UF value, and the book's audit row names that value.
TEST_F(ReciboTolDemo, UnMesEnUFSeCobraEnPesosDelValorDelDia)
{
    aTolvena();
    auto* w = qobject_cast<Form_Pagar_Mensualidad_tol*>(desdeMenu("Fnza_9", "Form_Pagar_Mensualidad_tol"));
    ASSERT_NE(w, nullptr);
    w->resize(1090, 706);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QString hoy = cn().scalar("SELECT valor FROM fnza_valor_uf WHERE fecha = CURDATE()").toString();
    ASSERT_FALSE(hoy.isEmpty()) << "the demo has today's UF";
    EXPECT_EQ(w->txt_uf->text().remove(QLatin1Char('.')).remove(QLatin1Char(',')),
              QString(hoy).remove(QLatin1Char('.')).left(w->txt_uf->text().remove(QLatin1Char('.')).remove(QLatin1Char(',')).size()));
    w->Combo1->setCurrentIndex(w->Combo1->findText("2026"));
    QTest::keyClicks(w->Text1, "salazar m");
    w->buscador()->buscaAhora();
    const QList<QListWidgetItem*> hallados = w->List1->findItems("SALAZAR MUÑOZ CAROLINA ANDREA", Qt::MatchExactly);
    ASSERT_EQ(hallados.size(), 1);
    w->buscador()->eligeNombre(w->List1->row(hallados.front()));
    w->Grilla_Click(1);
    const QString alumno = w->Grilla->textMatrix(1, 0);
    // An unpaid fee in pesos at the day's UF; one partly paid keeps the pesos it was paid at.
    const auto pesosDelDia = [&](int mes) {
        return cn().scalar("SELECT ROUND(d.monto_tot_cuota_UF * u.valor) FROM fnza_detalle_mensualidad d "
                           "JOIN fnza_valor_uf u ON u.fecha = CURDATE() WHERE d.run_alu = ? AND d.agno = 2026 "
                           "AND d.mes = ? AND d.concepto = 'esco'",
                           {alumno, mes})
            .toLongLong();
    };
    const qint64 abril = pesosDelDia(4);
    ASSERT_GT(abril, 0);
    int fila = 0;
    for (size_t f = 0; f < w->detalles().size(); ++f)
        if (w->detalles()[f].mes == 4 && w->detalles()[f].concepto == "esco")
            fila = static_cast<int>(f) + 1;
    ASSERT_GT(fila, 0);
    EXPECT_EQ(w->GrillaDtll->textMatrix(fila, 11).remove(QLatin1Char('.')).trimmed().toLongLong(), abril);
    w->GrillaDtll_DblClick(fila);  // February's remainder comes with it
    const QStringList febreroAntes = cn().scalar("SELECT CONCAT(monto_tot_cuota, ' ', monto_abono) FROM "
                                                 "fnza_detalle_mensualidad WHERE run_alu = ? AND agno = 2026 AND mes = 2 "
                                                 "AND concepto = 'esco'",
                                                 {alumno})
                                         .toString()
                                         .split(' ');
    ASSERT_EQ(febreroAntes.size(), 2);
    const qint64 febrero = febreroAntes[0].toLongLong(), pagado = febreroAntes[1].toLongLong();
    ASSERT_GT(pagado, 0) << "February partly paid";
    const qint64 total = febrero - pagado + abril;
    ASSERT_EQ(w->Text3->text().trimmed().toLongLong(), total);
    w->Command2_Click();
    ASSERT_EQ(w->Text7->text(), "17991");
    captura(w, "pago_tol_uf_emision");
    w->CboFormaPago1->setCurrentIndex(0);
    w->TxtMonto1->setText(QString::number(total));
    QStringList previa;
    {
        test::ScriptedDialogs d;
        imprimePrevia(&previa);
        d.expectMessage("¿Desea Agregar la Boleta de folio nº17991 al Libro?", Answer::Ok);
        d.expectMessage("La forma de pago de la boleta es al Contado.", Answer::Ok);
        w->Command3_Click();
    }
    captura(w, "pago_tol_uf_agregada");
    // The preview's amounts, the record's total and the book's receipt, in the same pesos.
    ASSERT_EQ(previa.size(), 19);
    EXPECT_EQ(previa[7].trimmed(), QString::number(total)) << previa.join(" | ").toStdString();
    EXPECT_EQ(previa[17].trimmed(), QString::number(total)) << "the receipt's total";
    EXPECT_EQ(previa[11].trimmed(), QStringLiteral("%1-( %2)Abono").arg(febrero + abril).arg(pagado));
    QFile f(dir.filePath("ventas.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lineas = platform::fromCp1252(f.readAll()).split("\r\n");
    ASSERT_GE(lineas.size(), 4);
    EXPECT_EQ(lineas[3].split(';').value(58), QString::number(total));
    EXPECT_EQ(cn().scalar("SELECT CONCAT(monto_blta, ' ', estado_blta) FROM fnza_boletas WHERE folio_blta_fisico = 17991")
                  .toString(),
              QStringLiteral("%1 aprb").arg(total));
    EXPECT_EQ(cn().scalar("SELECT SUM(m.monto_pago) FROM fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto l "
                          "ON l.folio_mvto = m.folio_mvto JOIN fnza_boletas b ON b.folio_blta = l.folio_blta "
                          "WHERE b.folio_blta_fisico = 17991")
                  .toLongLong(),
              total);
    EXPECT_EQ(cn().scalar("SELECT GROUP_CONCAT(CONCAT(mes, estado_dtll, ' ', monto_tot_cuota, ' ', monto_abono) ORDER BY mes) "
                          "FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = 2026 AND mes IN (2, 4) "
                          "AND concepto = 'esco'",
                          {alumno})
                  .toString(),
              QStringLiteral("2clda %1 %1,4clda %2 %2").arg(febrero).arg(abril));
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM fnza_historico_log WHERE accion_detalle LIKE ?",
                          {QStringLiteral("%folio 17991, con fecha de UF%valor de UF%") + hoy + QLatin1Char('%')})
                  .toLongLong(),
              1) << "the issue's audit row names the day's UF (the book's names it from March on)";
    EXPECT_TRUE(w->Frame_Emision->isHidden());
}

}  // namespace
