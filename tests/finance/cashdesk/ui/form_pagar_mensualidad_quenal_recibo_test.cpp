// QRK001's receipt at its payment window: "Imprimir Boleta" writes the comma lines to the cashier's
// import file and the campus's one hand-off row with its audit row, then "Agregar al Libro" books it
// as the printed-receipt window does; the warnings against the contracted payment type; a declined
// book question; a hand-off table without its row.

#include "finance/cashdesk/ui/form_pagar_mensualidad_quenal.h"

#include "common/base64.h"
#include "common/conexion.h"
#include "common/ini.h"
#include "common/ui/apertura_cheques.h"
#include "common/ui/window_opener.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/cashdesk/ui/caja_falsos.h"
#include "finance/cashdesk/ui/form_boleta_imprimir.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/shared/contabilidad.h"
#include "jornada/revision_libros.h"
#include "platform/cp1252.h"
#include "platform/ui/grid.h"
#include "students/recorrido_demo.h"
#include "testkit/dorado.h"
#include "testkit/scripted_dialogs.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;

namespace {

const QString kApo = QStringLiteral("12345678-5");
const QString kAlu = QStringLiteral("22222222-2");
constexpr int kAgno = 2024;



class ReciboQuenal : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        ajustes.basesContables = {QStringLiteral("softland_quenal")};
        ajustes.sustitutoMariaDB = true;
        ajustes.correoPorDefecto = QStringLiteral("boletas@colegio.cl");
        setAjustesCajaParaPruebas(&ajustes);
        common::ConexionBD = db.shared();
        previo = common::setWindowOpener(&abridor);
        ruta = dir.filePath(QStringLiteral("ventas.txt"));

        cn.execute("UPDATE fnza_temp_boleta_electronica SET sector = ?", {"softland_quenal"});
        cn.execute("INSERT INTO cfg (param, valor) VALUES (?, ?)", {"CODVQ", "QRK001"});
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, ruta_softland, numero_coordinador, certificado_digital) "
                   "VALUES (?, ?, ?, ?)",
                   {"CAJA1", ruta, "3", "CERT-Q"});
        kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", QFileInfo(ruta).absolutePath());
        cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES (?, ?)", {"13120", "ÑUÑOA"});
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, email, dir_apo, comuna_apo) VALUES "
                   "(?, ?, ?, ?, ?, ?, ?)",
                   {kApo, "PÉREZ", "GONZÁLEZ", "JUAN", "juan@correo.cl", "LOS AROMOS 123", "13120"});
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES (?, ?)", {"QRK001", "COLEGIO QUENAL"});
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, cod_des, ord_ens) VALUES (?, ?, ?)", {"110", "EB", 2});
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, ?, ?)",
                   {kAlu, "PÉREZ", "SOTO", "ANA"});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, ind_cheq, ind_cont, "
                   "ind_pac) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {kAlu, kAgno, "110", 3, "SI", QDate(2024, 1, 8), "0", "0", "0"});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) VALUES "
                   "(?, ?, ?, ?, ?, ?, ?, ?)",
                   {kAlu, kAgno, "110", 3, "A", QDate(2024, 1, 8), QDate(1111, 11, 11), "SI"});
        // The worked example: incorporation 100000, enrolment 150000, March to May 120000 gross with
        // 20000 of sibling exemption each.
        folios.push_back(cuota("inco", 1, 100000, 0));
        folios.push_back(cuota("ct00", 2, 150000, 0));
        for (int mes = 3; mes <= 5; ++mes)
            folios.push_back(cuota("esco", mes, 120000, 20000));
        // March's coupon is in collection at the bank: paying it at the desk drops it.
        cn.execute("INSERT INTO fnza_cuponeras (rut_apo, colegio, agno, esta_fin) VALUES (?, ?, ?, ?)",
                   {kApo, "QRK001", kAgno, "PE"});
        cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) "
                   "SELECT ?, mes, fech_venc, ?, ?, LAST_INSERT_ID() FROM fnza_detalle_mensualidad "
                   "WHERE folio_dtll = ?",
                   {NumeroCupon("", QDate(kAgno, 3, 10)), 100000, "GC", folios[2]});
    }
    void TearDown() override
    {
        common::setWindowOpener(previo);
        common::ConexionBD.reset();
        setAjustesCajaParaPruebas(nullptr);
        FinanzasTest::TearDown();
    }

    Folio cuota(const char* concepto, int mes, qint64 bruto, qint64 hermano)
    {
        const Folio f = finance::crear_folio_dtll(kAlu, kApo, QString::fromLatin1(concepto), "QRK001", mes, kAgno, cn);
        finance::MontosDetalle m;
        m.total = common::Pesos(bruto);
        m.exencionHermano = common::Pesos(hermano);
        m.netoDecimal = common::UF::DesdeDiezmilesimas((bruto - hermano) * common::UF::kEscala);
        EXPECT_TRUE(finance::fijar_montos_detalle(cn, f, m).valor);
        return f;
    }

    // The window issuing the incorporation fee to April, folio 48213 of 5 March 2024, `opcion` chosen.
    std::unique_ptr<Form_Pagar_Mensualidad_quenal> emitiendo(const char* opcion = "Option1")
    {
        auto w = std::make_unique<Form_Pagar_Mensualidad_quenal>();
        w->abre(kAgno);
        QTest::keyClicks(w->Text1, QStringLiteral("PÉREZ G"));
        w->buscador()->buscaAhora();
        EXPECT_EQ(w->List1->count(), 1);
        QTest::keyClick(w->Text1, Qt::Key_Return);
        EXPECT_EQ(w->Text2->text(), kApo);
        w->Grilla_Click(1);
        w->GrillaDtll_DblClick(4);  // April, and every fee above it
        EXPECT_EQ(w->Text3->text().trimmed(), "450000");
        w->Command2_Click();
        EXPECT_FALSE(w->Frame_Emision->isHidden());
        EXPECT_EQ(w->Text7->text(), QString::number(w->Label7->text().trimmed().toLongLong() + 1));
        w->Text7->setText(QStringLiteral("48213"));
        w->Dtp_Fec_emision->setDate(QDate(kAgno, 3, 5));
        if (opcion)
            w->findChild<QRadioButton*>(QString::fromLatin1(opcion))->setChecked(true);
        return w;
    }

    QByteArray archivo() const
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Receipts, movements, links, audit rows, claims, coupon marks; and each detail's state and credit.
    QString foto()
    {
        return texto("SELECT CONCAT_WS(?, (SELECT COUNT(*) FROM fnza_boletas), "
                     "(SELECT COUNT(*) FROM fnza_movimientos_mensualidad), (SELECT COUNT(*) FROM fnza_dtll_mvto), "
                     "(SELECT COUNT(*) FROM fnza_historico_log), (SELECT COUNT(*) FROM fnza_folios_electronicos), "
                     "(SELECT COUNT(*) FROM fnza_elimina_cobranza), "
                     "(SELECT GROUP_CONCAT(CONCAT(estado_dtll, monto_abono) ORDER BY folio_dtll) FROM fnza_detalle_mensualidad))",
                     {"/"});
    }
    QStringList auditoria()
    {
        const auto rs = cn.query("SELECT CONCAT(accion_detalle, ?, folio_inicial, ?, folio_final, ?) "
                                 "FROM fnza_historico_log ORDER BY id",
                                 {" [", "-", "]"});
        QStringList r;
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            r << rs.at(i, 0).toString();
        return r;
    }

    AjustesCaja ajustes;
    QTemporaryDir dir;
    QString ruta;
    test::AbridorFalso abridor;
    common::WindowOpener* previo = nullptr;
    std::vector<Folio> folios;
};

const QString kSinMarcar = QStringLiteral("impg0,impg0,impg0,impg0,impg0");

// The whole road: the import file with the five lines, the hand-off row, the audit rows, and the
// receipt in the book with its movements, credits and the coupon mark.
TEST_F(ReciboQuenal, EmiteLasLineasDeComasYAgregaLaBoletaAlLibro)
{
    auto w = emitiendo();
    {
        test::ScriptedDialogs d;
        d.expectMessage("La FECHA de Emisión 05/03/2024", Answer::Ok);
        test::RespondePrevia(1);
        d.expectMessageExact("La boleta se dejó en el archivo de importación " + ruta +
                             ".\n\n¿Desea Agregar la Boleta de folio nº48213 al Libro?",
                             Answer::Ok);
        d.expectMessageExact("El Folio de Boleta Nº48213\n\n ¿Es Correcto?", Answer::Ok);
        d.expectMessageExact("La forma de pago de la boleta es al Contado.\n\n ¿Es Correcto?", Answer::Ok);
        w->Command3_Click();
    }
    // The file: the worked example's five lines, whatever coordinator the cashier has.
    const QByteArray bytes = archivo();
    EXPECT_EQ(bytes, test::dorado("recibos_quenal/ejemplo.txt", bytes));
    EXPECT_EQ(bytes.count("\r\n"), 5);
    // The first hand-off table's row: the lines joined by CR LF, their Base64 and the certificate.
    const auto traspaso = cn.query("SELECT boleta, boleta_64, certificado_digital FROM fnza_temp_boleta_electronica");
    ASSERT_EQ(traspaso.recordCount(), 1);
    EXPECT_EQ(platform::toCp1252(traspaso.field(0).toString()) + "\r\n", bytes);
    const QByteArray b64 = traspaso.field(1).toString().toLatin1();
    EXPECT_EQ(b64, test::dorado("recibos_quenal/ejemplo.b64", b64));
    EXPECT_EQ(traspaso.field(2).toString(), "CERT-Q");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_temp_boleta_electronica_3 WHERE boleta IS NOT NULL"), 0);

    EXPECT_EQ(auditoria(),
              QStringList({"Se a impreso la boleta con folio 48213, con monto 450000 para los meses de Enero hasta Abril "
                           "[48213-48213]",
                           "Se a AGREGADO AL LIBRO la boleta con folio 48213, con monto 450000 para los meses de Enero "
                           "hasta Abril [48213-48213]"}));
    // Booked: one receipt of the campus under its folio, a movement per fee, each credited its due.
    EXPECT_EQ(foto(), "1/4/4/2/1/1/clda100000,clda150000,clda100000,clda100000,impg0");
    EXPECT_EQ(texto("SELECT CONCAT_WS(?, folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, monto_blta) "
                    "FROM fnza_boletas",
                    {"|"}),
              "48213|QRK001|12345678-5|22222222-2|2024-03-05|450000");
    EXPECT_EQ(numero("SELECT SUM(monto_pago) FROM fnza_movimientos_mensualidad"), 450000);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT CONCAT(tipo_pago, ?, proc_pago)) FROM fnza_movimientos_mensualidad", {"/"}),
              "ctdo/caja");
    // The window went back to choosing, its grids refilled from the book.
    EXPECT_TRUE(w->Frame_Emision->isHidden());
    EXPECT_EQ(w->Text3->text().trimmed(), "0");
    EXPECT_EQ(w->GrillaDtll->textMatrix(3, 12), "clda");
    EXPECT_TRUE(abridor.cheques.llamadas.isEmpty());
}

// A declined book question leaves the document handed over and says so with folios 0; the receipt
// is booked later by the button, and a cheque payment opens the cheque window.
TEST_F(ReciboQuenal, SinAgregarAlLibroLaFilaDiceNoooAgregoConFolios0)
{
    auto w = emitiendo("Option2");
    {
        test::ScriptedDialogs d;
        d.expectMessage("La FECHA de Emisión", Answer::Ok);
        test::RespondePrevia(1);
        d.expectMessage("¿Desea Agregar la Boleta de folio nº48213 al Libro?", Answer::Cancel);
        w->Command3_Click();
    }
    EXPECT_EQ(archivo().count("\r\n"), 5);
    EXPECT_EQ(archivo().split(',')[28], "102");  // "Cheque(s)"
    EXPECT_EQ(auditoria().value(1), "El usuario NOOOO AGREGO al libro la boleta con folio 48213, con monto 450000 para "
                                    "los meses de Enero hasta Abril [0-0]");
    EXPECT_EQ(foto(), "0/0/0/2/1/0/" + kSinMarcar);
    EXPECT_FALSE(w->Frame_Emision->isHidden());

    {
        test::ScriptedDialogs d;
        d.expectMessage("El Folio de Boleta Nº48213", Answer::Ok);
        d.expectMessage("La forma de pago de la boleta es con Cheque(s).", Answer::Ok);
        w->Command4_Click();
    }
    EXPECT_EQ(foto(), "1/4/4/3/1/1/clda100000,clda150000,clda100000,clda100000,impg0");
    EXPECT_EQ(abridor.cheques.llamadas, QStringList({"PÉREZ SOTO ANA|22222222-2|2024"}));
}

// Steps before the file: no payment form, the date question or the preview cancelled; and a
// hand-off table without its row (the accounting company is named there): nothing written, the
// receipt frame open for a new try.
TEST_F(ReciboQuenal, NadaSeEscribeAntesDeLaVistaPreviaNiSinFilaDeTraspaso)
{
    auto w = emitiendo(nullptr);
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Primero debe seleccionar una forma de pago", Answer::Ok);
        w->Command3_Click();
    }
    w->findChild<QRadioButton*>("Option4")->setChecked(true);
    {
        test::ScriptedDialogs d;
        d.expectMessage("La FECHA de Emisión", Answer::Cancel);
        w->Command3_Click();
    }
    {
        test::ScriptedDialogs d;
        d.expectMessage("La FECHA de Emisión", Answer::Ok);
        test::RespondePrevia(2);
        w->Command3_Click();
    }
    EXPECT_EQ(foto(), "0/0/0/0/0/0/" + kSinMarcar);
    EXPECT_FALSE(QFile::exists(ruta));

    cn.execute("DELETE FROM fnza_temp_boleta_electronica");
    {
        test::ScriptedDialogs d;
        d.expectMessage("La FECHA de Emisión", Answer::Ok);
        test::RespondePrevia(1);
        d.expectMessage("empresa contable", Answer::Ok);
        w->Command3_Click();
    }
    EXPECT_EQ(foto(), "0/0/0/0/0/0/" + kSinMarcar);
    EXPECT_FALSE(QFile::exists(ruta));
    EXPECT_FALSE(w->Frame_Emision->isHidden());
}

// A student who pays by automatic payment only: "P.A.T." passes, "Contado" draws the warning
// without the note, "Cheque(s)" and "T / C" the one with it; No at a warning writes nothing.
TEST_F(ReciboQuenal, AdvertenciasContraElPagoAutomatico)
{
    cn.execute("UPDATE matriculas SET ind_pac = ? WHERE ci_alu = ?", {"1", kAlu});
    const QString otro = QStringLiteral("El alumno tiene otro tipo de pago para el año.\n\n¿Desea Continuar?");
    const QString otroNota = QStringLiteral("El alumno tiene otro tipo de pago para el año.\nNota: El pago con un solo "
                                            "cheque al día es considerado al contado.\n\n¿Desea Continuar?");
    const struct {
        const char* opcion;
        QString advertencia;  // empty: none, the payment-form question comes next
        const char* forma;
    } casos[] = {{"Option1", otro, "al Contado"},
                 {"Option2", otroNota, "con Cheque(s)"},
                 {"Option3", {}, "con PAT"},
                 {"Option4", otroNota, "con Tarjeta de Credito"}};
    for (const auto& c : casos) {
        auto w = emitiendo(c.opcion);
        test::ScriptedDialogs d;
        d.expectMessage("El Folio de Boleta Nº48213", Answer::Ok);
        if (!c.advertencia.isEmpty()) {
            d.expectMessageExact(c.advertencia, Answer::No);
        } else {
            d.expectMessageExact(QStringLiteral("La forma de pago de la boleta es %1.\n\n ¿Es Correcto?").arg(c.forma),
                                 Answer::Cancel);
        }
        w->Command4_Click();
        d.verify();
        for (const auto& m : d.messages())
            if (m.text.startsWith(QStringLiteral("El alumno")))
                EXPECT_EQ(m.title, "ADVERTENCIA") << c.opcion;
        EXPECT_EQ(foto(), "0/0/0/0/0/0/" + kSinMarcar) << c.opcion;
        EXPECT_FALSE(w->Frame_Emision->isHidden()) << c.opcion;
    }
    // Yes at the warning goes on to the payment-form question and books.
    auto w = emitiendo("Option1");
    {
        test::ScriptedDialogs d;
        d.expectMessage("El Folio de Boleta Nº48213", Answer::Ok);
        d.expectMessageExact(otro, Answer::Yes);
        d.expectMessage("La forma de pago de la boleta es al Contado.", Answer::Ok);
        w->Command4_Click();
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = ?", {48213}), 1);
}

// A connector that cannot start: the document is handed over and its audit row written, the
// cashier is told the printer message and the receipt frame closes without the book question.
TEST_F(ReciboQuenal, ConectorQueNoArrancaDejaElDocumentoYCancela)
{
    ajustes.conector = dir.filePath(QStringLiteral("no-existe"));
    setAjustesCajaParaPruebas(&ajustes);
    auto w = emitiendo();
    {
        test::ScriptedDialogs d;
        d.expectMessage("La FECHA de Emisión", Answer::Ok);
        test::RespondePrevia(1);
        d.expectMessageExact("Usted no puede imprimir boletas ya que su impresora matriz de puntos no está configurada. "
                             "Comuníquese con soporte.",
                             Answer::Ok);
        w->Command3_Click();
    }
    EXPECT_EQ(archivo().count("\r\n"), 5);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_temp_boleta_electronica WHERE boleta LIKE ?", {"B,S,V,1,48213,%"}), 1);
    EXPECT_EQ(foto(), "0/0/0/1/1/0/" + kSinMarcar);
    EXPECT_TRUE(w->Frame_Emision->isHidden());
    EXPECT_TRUE(w->Command2->isEnabled());
}

// The e-mail the document names: the guardian's when longer than 9 bytes with "@" and "."; else the
// default address setting. The commune comes from the guardian's code, empty when it has no row.
TEST_F(ReciboQuenal, ElCorreoDelDocumentoYSuComuna)
{
    const struct {
        QVariant correo;
        const char* comuna;
        const char* esperado;
    } casos[] = {
        {QStringLiteral("a@b.cl"), "13120", "boletas@colegio.cl"},          // 6 bytes
        {QStringLiteral("ab@cd.efg"), "13120", "boletas@colegio.cl"},       // 9 bytes
        {QStringLiteral("ñu@cd.efg"), "13120", "ñu@cd.efg"},                // 9 characters, 10 bytes
        {QStringLiteral("juan.correo.cl"), "13120", "boletas@colegio.cl"},  // no "@"
        {QStringLiteral("juan@correocl"), "13120", "boletas@colegio.cl"},   // no "."
        {QString(), "13120", "boletas@colegio.cl"},  // none
    };
    for (const auto& c : casos) {
        cn.execute("UPDATE apoderados SET email = ?, comuna_apo = ? WHERE rut_apo = ?",
                   {c.correo, QString::fromLatin1(c.comuna), kApo});
        auto w = emitiendo();
        test::ScriptedDialogs d;
        d.expectMessage("La FECHA de Emisión", Answer::Ok);
        test::RespondePrevia(1);
        d.expectMessage("¿Desea Agregar la Boleta", Answer::Cancel);
        w->Command3_Click();
        d.verify();
        const QList<QByteArray> campos = archivo().split('\r').value(0).split(',');
        ASSERT_EQ(campos.size(), 102);
        EXPECT_EQ(QString::fromLatin1(campos[20]), QString::fromUtf8(c.esperado)) << c.esperado;
        EXPECT_EQ(QString::fromLatin1(campos[23]), QString::fromUtf8("ÑUÑOA"));
    }
    // A commune without its row stops the receipt after the preview, with nothing written.
    cn.execute("UPDATE apoderados SET comuna_apo = ? WHERE rut_apo = ?", {QStringLiteral("99999"), kApo});
    const QByteArray antes = archivo();
    auto w = emitiendo();
    test::ScriptedDialogs d;
    d.expectMessage("La FECHA de Emisión", Answer::Ok);
    test::RespondePrevia(1);
    d.expectMessage("no tiene una comuna registrada");
    w->Command3_Click();
    d.verify();
    EXPECT_EQ(archivo(), antes);
}

// The demo as scripts/run makes it, switched to QRK001: its administrator's import file (the path
// the set-up gives him) and the hand-off row of the demo's accounting company. Paula Fuenzalida pays
// Ignacio's June in cash from the menu's window: the receipt is issued and booked under the next folio.
class ReciboQuenalDemo : public test::RecorridoDemo {
protected:
    ReciboQuenalDemo()
    {
        ajustes.basesContables = {QStringLiteral("softland_brisa")};
        setAjustesCajaParaPruebas(&ajustes);
        common::loginState().AccesoFinanzas = true;
        ruta = home.filePath(QStringLiteral("softland/ventas.txt"));
        QDir(home.path()).mkdir(QStringLiteral("softland"));
        cn().execute("UPDATE usuarios SET ruta_softland = ?, numero_coordinador = ? WHERE aut_nombre_usuario = ?",
                     {ruta, "1", "ADMIN"});
        kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", QFileInfo(ruta).absolutePath());
        cn().execute("SET @campus = ?", {"QRK001"});
        test::runSqlFile(cn(), test::sourceDir() + QStringLiteral("/db/demo/campus/cambio.sql"));
        const QDir dir(test::sourceDir() + QStringLiteral("/db/demo/qrk001"));
        for (const QString& archivo : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            test::runSqlFile(cn(), dir.filePath(archivo));
    }
    ~ReciboQuenalDemo() override { setAjustesCajaParaPruebas(nullptr); }
    QString uno(const QString& sql, const platform::Params& valores) { return cn().scalar(sql, valores).toString(); }

    AjustesCaja ajustes;
    QTemporaryDir home;
    QString ruta;
};

TEST_F(ReciboQuenalDemo, EnQuenalUnaBoletaSeEmiteYSeAgregaAlLibro)
{
    auto* w = qobject_cast<Form_Pagar_Mensualidad_quenal*>(desdeMenu("Fnza_9", "Form_Pagar_Mensualidad_quenal"));
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->Text1, QStringLiteral("fuenz"));
    w->buscador()->buscaAhora();
    const QList<QListWidgetItem*> hallados = w->List1->findItems("FUENZALIDA ORTIZ PAULA ANDREA", Qt::MatchExactly);
    ASSERT_EQ(hallados.size(), 1);
    w->buscador()->eligeNombre(w->List1->row(hallados.front()));
    ASSERT_EQ(w->Text2->text(), "15222333-1");
    w->Grilla_Click(1);
    ASSERT_EQ(w->GrillaDtll->textMatrix(6, 1), "Junio");
    w->GrillaDtll_DblClick(6);
    ASSERT_EQ(w->Text3->text().trimmed(), "75000");
    w->Command2_Click();
    const QString folio = QString::number(w->Label7->text().trimmed().toLongLong() + 1);
    ASSERT_EQ(w->Text7->text(), folio);
    w->findChild<QRadioButton*>("Option1")->setChecked(true);
    {
        test::ScriptedDialogs d;
        d.expectMessage("La FECHA de Emisión", Answer::Ok);
        test::RespondePrevia(1);
        d.expectMessage("¿Desea Agregar la Boleta de folio nº" + folio + " al Libro?", Answer::Ok);
        d.expectMessage("El Folio de Boleta Nº" + folio, Answer::Ok);
        d.expectMessage("La forma de pago de la boleta es al Contado.", Answer::Ok);
        w->Command3_Click();
    }
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lineas = f.readAll().split('\n');
    ASSERT_EQ(lineas.size(), 6);  // five lines and nothing after the last line end
    for (int i = 0; i < 5; ++i) {
        const QList<QByteArray> campos = lineas[i].chopped(1).split(',');
        ASSERT_EQ(campos.size(), 102);
        EXPECT_EQ(campos[4], folio.toLatin1());
        EXPECT_EQ(campos[16], "15222333-1");
    }
    EXPECT_EQ(lineas[2].split(',')[53], "B3");
    EXPECT_EQ(lineas[2].split(',')[58].toLongLong() - lineas[2].split(',')[64].toLongLong(), 75000);
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_temp_boleta_electronica WHERE boleta LIKE ?", {"B,S,V,1," + folio + ",%"}),
              "1");
    EXPECT_EQ(uno("SELECT CONCAT_WS(?, colegio, run_apo, monto_blta) FROM fnza_boletas WHERE folio_blta_fisico = ? "
                    "AND tipo_doc = ?",
                    {"|", folio, "blta"}),
              "QRK001|15222333-1|75000");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_historico_log WHERE folio_inicial = ? AND accion_detalle LIKE ?",
                    {folio, "Se a AGREGADO AL LIBRO la boleta con folio " + folio + "%"}),
              "1");
    EXPECT_EQ(w->Label7->text().trimmed().toLongLong(), folio.toLongLong());
    // June paid in full by the receipt's one movement, its month row following.
    EXPECT_EQ(uno("SELECT CONCAT_WS(?, COUNT(*), SUM(m.monto_pago), MIN(m.tipo_pago), MIN(d.estado_dtll), "
                  "MIN(d.monto_abono = d.monto_tot_cuota)) FROM fnza_boletas b "
                  "JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta "
                  "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
                  "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = l.folio_dtll "
                  "WHERE b.folio_blta_fisico = ? AND b.tipo_doc = ?",
                  {"|", folio, "blta"}),
              "1|75000|ctdo|clda|1");
    EXPECT_EQ(w->GrillaDtll->textMatrix(6, 12), "clda");
    using namespace test;
    for (const Revision& r : {RevisaFoliosUnicos(cn())})
        EXPECT_TRUE(r.ok()) << r.nombre.toStdString() << ": " << r.fallas.join("; ").toStdString();
}

}  // namespace
