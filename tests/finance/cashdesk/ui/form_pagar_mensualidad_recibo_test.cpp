// The printed-receipt window's receipt on the private server, LPT1 on a file: "Imprimir Boleta"
// prints the paper form, writes its audit row and, asked, books it; a port that leads nowhere, a
// booked or mistyped folio and the contracted payment type's warnings; "Abono 50%" and "Cancelar".

#include "finance/cashdesk/ui/form_pagar_mensualidad.h"

#include "common/conexion.h"
#include "common/impresoras.h"
#include "common/ui/apertura_cheques.h"
#include "common/ui/window_opener.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/cashdesk/recibos_caja.h"
#include "finance/cashdesk/ui/caja_falsos.h"
#include "finance/cashdesk/ui/form_boleta_imprimir.h"
#include "finance/cheques/ui/form_ingreso_cheques.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/shared/contabilidad.h"
#include "jornada/revision_libros.h"
#include "platform/ui/grid.h"
#include "students/recorrido_demo.h"
#include "testkit/dorado.h"
#include "testkit/env_scope.h"
#include "testkit/scripted_dialogs.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;

namespace {

const QString kApoImpresa = QStringLiteral("14777888-0");
const QString kAluImpresa = QStringLiteral("23888999-5");
constexpr int kAgnoImpresa = 2026;
const QDate kFechaImpresa(2026, 4, 8);

// Answers the preview once it is on screen (true: "Imprimir"), keeping its total and words.
void respondePreviaImpresa(bool imprime, QStringList* vistos = nullptr)
{
    test::RespondePrevia(imprime ? 1 : 2, [vistos](Form_Boleta_Imprimir& d) {
        if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
            d.grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/previa_impresa.png");
        if (vistos)
            *vistos << d.Label2->text() << d.Text[5]->text() << d.Text[6]->text() << d.Text[9]->text();
    });
}


class ReciboImpresoTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // LPT1 is a setting of the workstation's INI file: this test's own, on a file.
        sistema = std::make_unique<test::EnvScope>("KALMEO_SYSTEM_DIR", dir.path());
        common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("lpt1.prn")));
        setAjustesCajaParaPruebas(&ajustes);
        common::ConexionBD = db.shared();
        previo = common::setWindowOpener(&abridor);
        cn.execute("INSERT INTO cfg (param, valor) VALUES (?, ?)", {"CODVQ", "QRG001"});
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, ?, ?, ?)",
                   {kApoImpresa, "VALDÉS", "ARAYA", "ROBERTO CARLOS"});
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES (?, ?)", {"QRG001", "COLEGIO ARDESSA GALVARINO"});
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, ?, ?)",
                   {kAluImpresa, "VALDÉS", "PIZARRO", "MATÍAS"});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_mat, confirmado) VALUES (?, ?, ?, ?, ?)",
                   {kAluImpresa, kAgnoImpresa, "SI", QDate(kAgnoImpresa, 3, 20), "SI"});
        for (int mes = 3; mes <= 6; ++mes)
            folios.push_back(detalle(kAluImpresa, kApoImpresa, "esco", mes, 30000, "QRG001", kAgnoImpresa));
    }
    void TearDown() override
    {
        common::setWindowOpener(previo);
        common::ConexionBD.reset();
        setAjustesCajaParaPruebas(nullptr);
        FinanzasTest::TearDown();
    }

    // The window with the guardian found, March and April marked and the receipt frame open on the
    // proposed folio, paid by `opcion` (0: none chosen), dated kFechaImpresa.
    std::unique_ptr<Form_Pagar_Mensualidad> emitiendo(int opcion = 1)
    {
        auto w = std::make_unique<Form_Pagar_Mensualidad>();
        w->abre(kAgnoImpresa);
        QTest::keyClicks(w->Text1, "VALD");
        w->buscador()->buscaAhora();
        EXPECT_EQ(w->List1->count(), 1);
        QTest::keyClick(w->Text1, Qt::Key_Return);
        EXPECT_EQ(w->Text2->text(), kApoImpresa);
        w->GrillaDtll_DblClick(2);
        EXPECT_EQ(w->Text3->text(), " 60000");
        w->Command2_Click();
        EXPECT_FALSE(w->Frame_Emision->isHidden());
        w->Dtp_Fec_emision->setDate(kFechaImpresa);
        if (opcion > 0)
            w->findChild<QRadioButton*>(QStringLiteral("Option%1").arg(opcion))->setChecked(true);
        return w;
    }

    QByteArray impreso()
    {
        QFile f(dir.filePath("lpt1.prn"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Receipts, movements, audit rows and what the details hold.
    QString libro()
    {
        return texto("SELECT CONCAT_WS(?, (SELECT COUNT(*) FROM fnza_boletas), "
                     "(SELECT COUNT(*) FROM fnza_movimientos_mensualidad), (SELECT COUNT(*) FROM fnza_historico_log), "
                     "(SELECT GROUP_CONCAT(CONCAT(estado_dtll, monto_abono) ORDER BY folio_dtll) "
                     "FROM fnza_detalle_mensualidad))",
                     {"/"});
    }
    QString bitacora()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(?, folio_inicial, folio_final, accion, ci_alu, run_apo, "
                     "accion_detalle) ORDER BY id SEPARATOR '\\n') FROM fnza_historico_log",
                     {" "});
    }

    QTemporaryDir dir;
    std::unique_ptr<test::EnvScope> sistema;
    AjustesCaja ajustes;
    test::AbridorFalso abridor;
    common::WindowOpener* previo = nullptr;
    std::vector<Folio> folios;
};

const QString kSinLibro = QStringLiteral("impg0,impg0,impg0,impg0");

// The whole receipt: the date question, the preview with the boxes as the window shows them, the
// paper on LPT1, its audit row, the book question, the questions of the booking; the receipt booked
// "caja" / "ctdo", the frame closed and the grids reloaded.
TEST_F(ReciboImpresoTest, ImprimeEnElPuertoYAgregaAlLibro)
{
    auto w = emitiendo();
    EXPECT_EQ(w->Text7->text(), "1");  // the campus has no receipt yet
    QStringList previa;
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("La FECHA de Emisión 08/04/2026\n\n¿Es Correcta?", Answer::Ok);
        respondePreviaImpresa(true, &previa);
        d.expectMessageExact("La boleta se envió a la impresora LPT1 (archivo " + dir.filePath("lpt1.prn") +
                             ").\n\n¿Desea Agregar la Boleta de folio nº1 al Libro?",
                             Answer::Ok);
        d.expectMessageExact("El Folio de Boleta Nº1\n\n ¿Es Correcto?", Answer::Ok);
        d.expectMessageExact("La forma de pago de la boleta es al Contado.\n\n ¿Es Correcto?", Answer::Ok);
        w->Command3->click();
        d.verify();
    }
    EXPECT_EQ(previa.join('|'), "1| 60000|Sesenta mil pesos| 60000");
    const QByteArray papel = impreso();
    EXPECT_EQ(papel, test::dorado("recibo_impreso/ventana_marzo_abril.prn", papel));
    EXPECT_TRUE(papel.contains(QByteArray(25, ' ') + " 60000" + QByteArray(10, ' ') + "Sesenta mil pesos\r\n"));
    EXPECT_EQ(bitacora(),
              "1 1 Crear Boleta 23888999-5 14777888-0 Se a impreso la boleta con folio 1, con monto 60000 para los meses "
              "de Marzo hasta Abril\n"
              "1 1 Crear Boleta 23888999-5 14777888-0 Se a AGREGADO AL LIBRO la boleta con folio 1, con monto 60000 para "
              "los meses de Marzo hasta Abril");
    EXPECT_EQ(texto("SELECT CONCAT_WS(?, folio_blta_fisico, colegio, monto_blta, fecha_blta) FROM fnza_boletas", {" "}),
              "1 QRG001 60000 2026-04-08");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT CONCAT(proc_pago, ?, tipo_pago)) FROM fnza_movimientos_mensualidad", {"/"}),
              "caja/ctdo");
    EXPECT_EQ(libro(), "1/2/2/clda30000,clda30000,impg0,impg0");
    EXPECT_TRUE(w->Frame_Emision->isHidden());
    EXPECT_FALSE(w->BoletaAgregada);
    EXPECT_EQ(w->GrillaDtll->textMatrix(1, 12), "clda");
    EXPECT_EQ(w->Text3->text(), " 0");
    EXPECT_EQ(w->Label7->text(), "1");
    EXPECT_TRUE(abridor.cheques.llamadas.isEmpty());
}

// Declined at the book question: the printed receipt's second audit row says so, with its folio, and
// the frame stays open.
TEST_F(ReciboImpresoTest, SinAgregarAlLibroQuedaSuFilaDeBitacora)
{
    auto w = emitiendo(3);
    test::ScriptedDialogs d;
    d.expectMessage("La FECHA de Emisión", Answer::Ok);
    respondePreviaImpresa(true);
    d.expectMessage("¿Desea Agregar la Boleta de folio nº1 al Libro?", Answer::Cancel);
    w->Command3_Click();
    d.verify();
    EXPECT_FALSE(impreso().isEmpty());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE folio_inicial = ? AND accion_detalle = ?",
                     {1, "El usuario NOOOO AGREGO al libro la boleta con folio 1, con monto 60000 para los meses de Marzo "
                         "hasta Abril"}),
              1);
    EXPECT_EQ(libro(), "0/0/2/" + kSinLibro);
    EXPECT_FALSE(w->Frame_Emision->isHidden());
}

// A folio no active desk range holds (the sales book would stop on it) is asked about before the date
// question and the paper, whether the desk proposed it or the cashier typed it: "No" leaves nothing
// printed or written and the folio box to correct, "Sí" prints as before. A folio a range holds, or a
// campus that keeps no active range, asks nothing.
TEST_F(ReciboImpresoTest, UnFolioFueraDeLasCajasSePreguntaAntesDeImprimir)
{
    cn.execute("INSERT INTO fnza_cajas (folio, caja) VALUES (1, 1), (2, 2)");
    cn.execute("INSERT INTO fnza_cajas_folios (folio, folio_inicial, folio_final, activo, correlativo_caja) "
               "VALUES (1, 500, 600, 'SI', 1), (2, 1, 100, 'NO', 1)");
    const auto pregunta = [](const char* folio) {
        return QStringLiteral("El folio %1 no se encuentra en el rango de las cajas definidas: el libro de ventas no "
                              "se emitirá mientras ninguna caja activa tenga este folio en su rango (Administración de "
                              "Datos > Cajas).\n\n¿Desea emitir la boleta con el folio %1 de todos modos?")
            .arg(QString::fromLatin1(folio));
    };
    struct Caso {
        const char* nombre;
        const char* folio;  // typed over the proposal; nullptr: the proposed 1, outside
        bool activas;       // the campus keeps its active range
        std::optional<Answer> respuesta;  // to the question; none: not asked
        bool imprime;
    } casos[] = {
        {"propuesto fuera, no", nullptr, true, Answer::No, false},
        {"tecleado fuera, no", "601", true, Answer::No, false},
        {"propuesto fuera, sí", nullptr, true, Answer::Yes, true},
        {"tecleado dentro", "550", true, std::nullopt, true},
        {"sin rangos activos", nullptr, false, std::nullopt, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        cn.execute("UPDATE fnza_cajas_folios SET activo = ? WHERE folio = 1", {c.activas ? "SI" : "NO"});
        QFile::remove(dir.filePath("lpt1.prn"));
        auto w = emitiendo(3);
        if (c.folio)
            w->Text7->setText(QString::fromLatin1(c.folio));
        test::ScriptedDialogs d;
        if (c.respuesta)
            d.expectMessageExact(pregunta(c.folio ? c.folio : "1"), *c.respuesta);
        if (c.imprime) {
            d.expectMessage("La FECHA de Emisión", Answer::Ok);
            respondePreviaImpresa(true);
            d.expectMessage("al Libro?", Answer::Cancel);
        }
        w->Command3_Click();
        d.verify();
        if (c.respuesta) {
            ASSERT_FALSE(d.messages().empty());
            EXPECT_EQ(d.messages().front().buttons, platform::Buttons::YesNo);
            EXPECT_EQ(d.messages().front().defaultAnswer, Answer::No);
        }
        EXPECT_EQ(impreso().isEmpty(), !c.imprime);
        EXPECT_FALSE(w->Frame_Emision->isHidden());
        if (!c.imprime)
            EXPECT_EQ(libro(), "0/0/0/" + kSinLibro) << "nothing printed, nothing written";
    }
}

// What stops "Imprimir Boleta" before the paper, each leaving nothing printed or written: no payment
// form, the date question or the preview cancelled, a folio that is not a positive whole number, one
// the campus booked, and a port that leads nowhere (which closes the receipt frame).
TEST_F(ReciboImpresoTest, NadaSeImprimeNiEscribeCuandoSeDetiene)
{
    // Folio 7 booked at the campus beforehand.
    cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, fecha_pago, "
               "monto_blta, estado_blta, cod_anulacion_blta, tipo_doc, tipo_blta) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {7, "QRG001", kApoImpresa, kAluImpresa, QDate(2026, 3, 1), QDate(2026, 3, 1), 1000, "aprb", "none", "blta",
                3});
    // Each press up to where it stops: the date question (Cancel when `fecha` is false), the preview
    // (printed when `previa` is 1, cancelled when 0, never shown when -1), then the message, if any.
    struct Caso {
        const char* nombre;
        int opcion;
        const char* folio;
        bool fecha;
        int previa;
        QString mensaje;
        bool sinPuerto = false;
        bool preguntaFecha = true;
    };
    const QString kNoEsFolio = QStringLiteral("no es un número de boleta válido: escríbalo solo con cifras, sin puntos.");
    const QString sinImpresora = QStringLiteral("Usted no puede imprimir boletas ya que su impresora matriz de puntos no "
                                                "está configurada. Comuníquese con soporte.");
    const Caso casos[] = {
        {"sin forma de pago", 0, nullptr, false, -1, "Primero debe seleccionar una forma de pago"},
        {"fecha", 1, nullptr, false, -1, {}},
        {"vista previa", 1, nullptr, true, 0, {}},
        // A folio that cannot be one is told before the date question and the preview.
        {"folio abc", 1, "abc", true, -1, "El folio \"abc\" " + kNoEsFolio, false, false},
        {"folio cero", 1, "0", true, -1, "El folio \"0\" " + kNoEsFolio, false, false},
        {"folio ingresado", 1, "7", true, 1, "La Boleta nº7 ya esta ingresada al sistema."},
        {"sin impresora", 1, nullptr, true, 1, sinImpresora, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto w = emitiendo(c.opcion);
        if (c.folio)
            w->Text7->setText(QString::fromLatin1(c.folio));
        if (c.sinPuerto)
            common::setLpt1Target(platform::RawTarget{});
        test::ScriptedDialogs d;
        if (c.opcion > 0 && c.preguntaFecha)
            d.expectMessage("La FECHA de Emisión", c.fecha ? Answer::Ok : Answer::Cancel);
        if (c.previa >= 0)
            respondePreviaImpresa(c.previa == 1);
        if (!c.mensaje.isEmpty())
            d.expectMessageExact(c.mensaje);
        w->Command3_Click();
        d.verify();
        EXPECT_TRUE(impreso().isEmpty());
        EXPECT_EQ(libro(), "1/0/0/" + kSinLibro);
        // The port's failure closes the receipt frame ("Cancelar"); every other stop leaves it open.
        EXPECT_EQ(w->Frame_Emision->isHidden(), c.sinPuerto);
    }
}

// The contracted payment type against the option, at "Agregar al Libro": W1 for cash when the
// student pays by cheque, W2 (naming CONTADO) for a cheque when he pays cash and for P.A.T. or a
// card when he pays either way; "No" ends it with nothing written. Without a warning, a cheque
// payment is booked "chqe" and the cheque window opens for the student.
TEST_F(ReciboImpresoTest, AdvertenciasDelTipoDePagoYVentanaDeCheques)
{
    const QString w1 = QStringLiteral("El alumno tiene tipo de pago CHEQUES para el año.\n\n¿Desea Continuar?");
    const QString w2 = QStringLiteral("El alumno tiene tipo de pago CONTADO para el año.\nNota: El pago con un solo cheque "
                                      "al día es considerado al contado.\n\n¿Desea Continuar?");
    struct Caso {
        const char* cheq;
        const char* cont;
        int opcion;
        QString advertencia;
    } const casos[] = {
        {"1", "0", 1, w1}, {"1", "0", 5, w2}, {"0", "1", 2, w2}, {"0", "1", 3, w2}, {"1", "0", 4, w2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opcion);
        cn.execute("UPDATE matriculas SET ind_cheq = ?, ind_cont = ?", {c.cheq, c.cont});
        auto w = emitiendo(c.opcion);
        test::ScriptedDialogs d;
        d.expectMessage("El Folio de Boleta Nº1", Answer::Ok);
        d.expectMessageExact(c.advertencia, Answer::No);
        w->Command4_Click();
        d.verify();
        EXPECT_EQ(libro(), "0/0/0/" + kSinLibro);
        EXPECT_FALSE(w->Frame_Emision->isHidden());
    }

    cn.execute("UPDATE matriculas SET ind_cheq = ?, ind_cont = ?", {"0", "0"});
    auto w = emitiendo(2);
    test::ScriptedDialogs d;
    d.expectMessage("El Folio de Boleta Nº1", Answer::Ok);
    d.expectMessageExact("La forma de pago de la boleta es con Cheque(s).\n\n ¿Es Correcto?", Answer::Ok);
    w->Command4_Click();
    d.verify();
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT CONCAT(proc_pago, ?, tipo_pago)) FROM fnza_movimientos_mensualidad", {"/"}),
              "caja/chqe");
    EXPECT_EQ(abridor.cheques.llamadas, QStringList{"VALDÉS PIZARRO MATÍAS|23888999-5|2026"});
    EXPECT_TRUE(impreso().isEmpty());  // booked without printing: nothing went to the port
}

// "Abono 50%" halves the total to pay in whole pesos, half up (an odd total and one far beyond
// 65,534), the boxes in plain digits as the receipt then prints them; "Cancelar" without a receipt
// gives back the selection's own totals.
TEST_F(ReciboImpresoTest, AbonoMitadYCancelar)
{
    detalle(kAluImpresa, kApoImpresa, "esco", 7, 30001, "QRG001", kAgnoImpresa);
    auto w = std::make_unique<Form_Pagar_Mensualidad>();
    w->abre(kAgnoImpresa);
    QTest::keyClicks(w->Text1, "VALD");
    w->buscador()->buscaAhora();
    QTest::keyClick(w->Text1, Qt::Key_Return);
    w->GrillaDtll_DblClick(5);
    ASSERT_EQ(w->Text3->text(), " 150001");
    w->Command1->click();
    EXPECT_FALSE(w->Frame_Emision->isHidden());
    EXPECT_EQ(QStringList({w->Text3->text(), w->Text4->text(), w->Text5->text(), w->Text6->text()}).join('/'),
              "75001/75000/150001/0");
    EXPECT_EQ(w->Text7->text(), "1");
    w->Command5->click();
    EXPECT_TRUE(w->Frame_Emision->isHidden());
    EXPECT_EQ(QStringList({w->Text3->text(), w->Text4->text(), w->Text5->text()}).join('/'), " 150001/ 0/ 150001");

    // Halved again and printed: the paper and the preview carry the box without its blank.
    w->Command1->click();
    w->findChild<QRadioButton*>(QStringLiteral("Option1"))->setChecked(true);
    QStringList previa;
    test::ScriptedDialogs d;
    d.expectMessage("La FECHA de Emisión", Answer::Ok);
    respondePreviaImpresa(true, &previa);
    d.expectMessage("¿Desea Agregar la Boleta de folio nº1 al Libro?", Answer::Cancel);
    w->Command3_Click();
    d.verify();
    EXPECT_EQ(previa.value(1), "75001");
    EXPECT_TRUE(impreso().contains(QByteArray(25, ' ') + "75001" + QByteArray(10, ' ') + previa.value(2).toLatin1() +
                                   "\r\n"))
        << impreso().toStdString();
}

}  // namespace

namespace {

// The preview of the printed-receipt window with its longest values: a 70-character guardian, the
// longest words of a 32-bit amount, a long course and campus name; every field shows its whole value
// inside its box, no smaller than legible, the campus name inside its band, the amounts as the boxes
// show them, and the form's "RUT." and the ")" closing the words are not covered.
TEST(VistaPreviaImpresa, LosValoresLargosCabenEnSusCampos)
{
    DatosBoletaPrevia d;
    d.folio = QStringLiteral("4521");
    d.colegio = QStringLiteral("COLEGIO SAN FRANCISCO DE ASÍS DE LA FLORIDA ANEXO PARVULARIO");
    d.nombreApo = QStringLiteral("FERNÁNDEZ-ÑÚÑEZ DE LA FUENTE PAZOS MARÍA JOSÉ DE LOS ÁNGELES SOTOMAYOR");
    d.rutApo = QStringLiteral("14777888-0");
    d.nombreAlu = QStringLiteral("VALDÉS PIZARRO MATÍAS IGNACIO DE JESÚS");
    d.meses = QStringLiteral(" Cuota  1/11 a Septiembre");
    d.curso = QStringLiteral("3º MEDIO TÉCNICO PROF. B");
    d.totales.cuotas = common::Pesos(1454474454);
    d.totales.becas = common::Pesos(20000);
    d.totales.exencion = common::Pesos(20000);
    d.totales.abonos = common::Pesos(5000);
    d.totales.aPagar = common::Pesos(1454449454);
    d.textoAPagar = QStringLiteral(" 1454449454");
    d.textoCuotas = QStringLiteral(" 1454474454");
    d.textoExencion = QStringLiteral(" 20000");
    d.textoAbonos = QStringLiteral(" 5000");
    d.agno = 2026;
    d.fecha = QDate(2026, 4, 8);
    const CamposBoleta c = LlenaBoletaImprimir(d);
    ASSERT_EQ(c.text[0].size(), 70);
    EXPECT_EQ(c.text[5], " 1454449454");
    EXPECT_EQ(c.text[9], " 1454474454-( 5000)Abono");
    EXPECT_EQ(c.text[10], " 20000");
    EXPECT_EQ(c.text[15], " 1454449454");

    Form_Boleta_Imprimir f;
    f.llena(c);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QApplication::processEvents();
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        f.grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/previa_impresa_larga.png");
    for (int i = 0; i < 17; ++i) {
        const CampoBoleta* t = f.Text[static_cast<size_t>(i)];
        EXPECT_EQ(t->text(), c.text[static_cast<size_t>(i)]) << "Text" << i + 1;
        EXPECT_EQ(t->lineas().join(QLatin1Char(' ')).simplified(), c.text[static_cast<size_t>(i)].simplified())
            << "Text" << i + 1;
        EXPECT_TRUE(QRectF(t->rect()).contains(t->areaTexto())) << "Text" << i + 1;
        EXPECT_LE(t->lineas().size(), 2) << "Text" << i + 1;
        // Only the words of an amount of hundreds of millions need smaller type than that.
        if (i != 6)
            EXPECT_GE(t->font().pointSizeF(), CampoBoleta::kPuntosMinimos) << "Text" << i + 1;
    }
    const int dpi = f.logicalDpiX();
    auto px = [dpi](int twips) { return platform::FlexGrid::twipsToPixels(twips, dpi); };
    // The captions the boxes stand over show their ink: "RUT." after the name, ")" after the words.
    const QImage imagen = f.grab().toImage();
    auto tinta = [&imagen](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += QColor(imagen.pixel(x, y)).lightness() < 200;
        return n;
    };
    EXPECT_GT(tinta(QRect(px(3420), px(1560), px(270), px(285))), 0) << "RUT.";
    EXPECT_GT(tinta(QRect(px(4770), px(2640), px(45), px(210))), 0) << ")";
    EXPECT_LT(f.Text[0]->areaTexto().right(), px(3420) - px(1080));
    EXPECT_LT(f.Text[6]->areaTexto().right(), px(4770) - px(2400));
    // The longest words of an amount a cash desk takes (millions) on two lines of legible type, the
    // one row and the band below it.
    for (const qint64 monto : {qint64(4444444), qint64(77777777)}) {
        DatosBoletaPrevia m = d;
        m.totales.aPagar = common::Pesos(monto);
        m.textoAPagar = QLatin1Char(' ') + QString::number(monto);
        const CamposBoleta cm = LlenaBoletaImprimir(m);
        f.llena(cm);
        const CampoBoleta* palabras = f.Text[6];
        EXPECT_EQ(palabras->lineas().join(QLatin1Char(' ')), cm.text[6]) << monto;
        EXPECT_EQ(palabras->lineas().size(), 2) << monto;
        EXPECT_GE(palabras->font().pointSizeF(), CampoBoleta::kPuntosMinimos) << monto << " " << cm.text[6].toStdString();
        EXPECT_TRUE(QRectF(palabras->rect()).contains(palabras->areaTexto())) << monto;
        if (monto == 4444444 && qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
            f.grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/previa_impresa_millones.png");
    }
    EXPECT_EQ(f.Label1->text(), d.colegio);
    EXPECT_LE(f.Label1->heightForWidth(f.Label1->width()), f.Label1->height());
    EXPECT_LE(f.Label1->fontMetrics().horizontalAdvance(d.colegio), 2 * f.Label1->width());
    f.close();
}

}  // namespace

namespace {

// The demo campus switched to QRG001 as scripts/run switches it, LPT1 on a file: from "Emisión
// Boletas  por Caja" a cashier prints Roberto Valdés's May and August for Matías and books them;
// the paper is on the file, the receipt in the book, which keeps its rules.
class ReciboImpresoDemo : public test::RecorridoDemo {
protected:
    ReciboImpresoDemo()
    {
        setAjustesCajaParaPruebas(&ajustes);
        common::loginState().AccesoFinanzas = true;
        common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("boletas-lpt1.prn")));
    }
    ~ReciboImpresoDemo() override
    {
        common::setLpt1Target(platform::RawTarget{});
        setAjustesCajaParaPruebas(nullptr);
    }
    Form_Pagar_Mensualidad* mayoYAgosto();
    AjustesCaja ajustes;
    QTemporaryDir dir;
};

// Roberto Valdés's May (partly paid) and August for Matías, marked at the QRG001 desk.
Form_Pagar_Mensualidad* ReciboImpresoDemo::mayoYAgosto()
{
    cn().execute("SET @campus = ?", {"QRG001"});
    test::runSqlFile(cn(), test::sourceDir() + QStringLiteral("/db/demo/campus/cambio.sql"));
    const QDir rows(test::sourceDir() + QStringLiteral("/db/demo/qrg001"));
    for (const QString& archivo : rows.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        test::runSqlFile(cn(), rows.filePath(archivo));
    auto* w = qobject_cast<Form_Pagar_Mensualidad*>(desdeMenu("Fnza_9", "Form_Pagar_Mensualidad"));
    if (!w)
        return nullptr;
    w->Combo1->setCurrentIndex(w->Combo1->findText(QStringLiteral("2026")));
    w->Combo1_Click();
    QTest::keyClicks(w->Text1, "vald");
    w->buscador()->buscaAhora();
    const QList<QListWidgetItem*> hallados = w->List1->findItems(QStringLiteral("VALDÉS ARAYA ROBERTO CARLOS"), Qt::MatchExactly);
    if (hallados.size() != 1)
        return nullptr;
    w->buscador()->eligeNombre(w->List1->row(hallados.front()));
    w->Grilla_Click(1);
    w->GrillaDtll_DblClick(7);
    return w;
}

TEST_F(ReciboImpresoDemo, EnLaVentanaBaseSeImprimeYSeAgregaUnaBoleta)
{
    Form_Pagar_Mensualidad* w = mayoYAgosto();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Text3->text(), " 192000");
    const qint64 boletas = cn().scalar("SELECT COUNT(*) FROM fnza_boletas").toLongLong();
    w->Command2_Click();
    const QString folio = w->Text7->text();
    EXPECT_EQ(folio.toLongLong(), w->Label7->text().toLongLong() + 1);
    w->findChild<QRadioButton*>(QStringLiteral("Option1"))->setChecked(true);
    {
        test::ScriptedDialogs d;
        d.expectMessage("La FECHA de Emisión", Answer::Ok);
        respondePreviaImpresa(true);
        d.expectMessageExact("La boleta se envió a la impresora LPT1 (archivo " + dir.filePath("boletas-lpt1.prn") +
                                 ").\n\n¿Desea Agregar la Boleta de folio nº" + folio + " al Libro?",
                             Answer::Ok);
        d.expectMessage("El Folio de Boleta Nº" + folio, Answer::Ok);
        d.expectMessage("La forma de pago de la boleta es al Contado.", Answer::Ok);
        w->Command3_Click();
    }
    QFile papel(dir.filePath("boletas-lpt1.prn"));
    ASSERT_TRUE(papel.open(QIODevice::ReadOnly));
    const QByteArray bytes = papel.readAll();
    EXPECT_TRUE(bytes.startsWith("\x0f\r\n"));
    EXPECT_TRUE(bytes.endsWith("\x1b@\r\n"));
    EXPECT_TRUE(bytes.contains("VALD\xc9S ARAYA ROBERTO CARLOS"));
    EXPECT_TRUE(bytes.contains(" 192000          Ciento noventa y dos mil pesos"));
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM fnza_boletas").toLongLong(), boletas + 1);
    EXPECT_EQ(cn().scalar("SELECT CONCAT_WS(?, monto_blta, colegio) FROM fnza_boletas WHERE folio_blta_fisico = ?",
                          {" ", folio})
                  .toString(),
              "192000 QRG001");
    EXPECT_TRUE(w->Frame_Emision->isHidden());
    // Its movements add up to it, its audit rows name it, and the campus holds its folio once.
    EXPECT_EQ(cn().scalar("SELECT CONCAT_WS(?, COUNT(*), SUM(m.monto_pago)) FROM fnza_boletas b "
                          "JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta "
                          "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
                          "WHERE b.folio_blta_fisico = ? AND b.colegio = ?",
                          {" ", folio, "QRG001"})
                  .toString(),
              "2 192000");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM fnza_historico_log WHERE folio_inicial = ? AND accion = ?",
                          {folio, "Crear Boleta"})
                  .toLongLong(),
              2);
    for (const test::Revision& r : {test::RevisaFoliosUnicos(cn())})
        EXPECT_TRUE(r.ok()) << r.nombre.toStdString() << ": " << r.fallas.join("; ").toStdString();
}

// The same months paid by one cheque: the receipt prints and goes into the book, the intake window
// opens with Matías and the receipt's two cheque movements, and the cashier enters the cheque and
// links it to both; the book then holds the cheque for the receipt's whole amount.
TEST_F(ReciboImpresoDemo, UnPagoConChequeSeIngresaYSeVinculaALaBoleta)
{
    Form_Pagar_Mensualidad* w = mayoYAgosto();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Text3->text(), " 192000");
    w->Command2_Click();
    const QString folio = w->Text7->text();
    w->findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);  // Cheques
    captura(w, QStringLiteral("pago_cheque_emision"));
    {
        test::ScriptedDialogs d;
        d.expectMessage("La FECHA de Emisión", Answer::Ok);
        respondePreviaImpresa(true);
        d.expectMessage("¿Desea Agregar la Boleta de folio nº" + folio + " al Libro?", Answer::Ok);
        d.expectMessage("El Folio de Boleta Nº" + folio, Answer::Ok);
        d.expectMessage("con Cheque(s)", Answer::Ok);
        w->Command3_Click();
        for (const auto& m : d.messages())
            EXPECT_FALSE(m.text.contains("tipo de pago CONTADO")) << m.text.toStdString();
    }
    EXPECT_EQ(cn().scalar("SELECT GROUP_CONCAT(CONCAT(m.tipo_pago, m.monto_pago) ORDER BY m.folio_mvto) FROM fnza_boletas b "
                          "JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta "
                          "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
                          "WHERE b.folio_blta_fisico = ? AND b.colegio = 'QRG001'",
                          {folio})
                  .toString()
                  .count(QStringLiteral("chqe")),
              2);

    auto* c = qobject_cast<Form_Ingreso_Cheques*>(ventana("Form_Ingreso_Cheques"));
    ASSERT_NE(c, nullptr) << "the cheque intake opens after a payment by cheque";
    procesa();
    EXPECT_EQ(c->Text2->text(), w->Grilla->textMatrix(1, 0)) << "with the student paid for";
    EXPECT_EQ(c->Text12->text(), "14777888-0");
    EXPECT_EQ(c->Cmb_Agno->currentText(), "2026");
    // The receipt's movements are today's (the demo's April cheque, never entered, waits too).
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const auto filaDeHoy = [&]() {
        for (int f = 1; f < c->Grid_Mvto_Solo->rows() && !c->Grid_Mvto_Solo->textMatrix(f, 0).isEmpty(); ++f)
            for (int k = 0; k < c->Grid_Mvto_Solo->cols(); ++k)
                if (c->Grid_Mvto_Solo->textMatrix(f, k) == hoy)
                    return f;
        return 0;
    };
    int monto = 0;
    for (int k = 0; k < c->Grid_Mvto_Solo->cols(); ++k)
        if (c->Grid_Mvto_Solo->textMatrix(0, k) == QLatin1String("Monto"))
            monto = k;
    QStringList deHoy;
    for (int f = 1; f < c->Grid_Mvto_Solo->rows() && !c->Grid_Mvto_Solo->textMatrix(f, 0).isEmpty(); ++f)
        for (int k = 0; k < c->Grid_Mvto_Solo->cols(); ++k)
            if (c->Grid_Mvto_Solo->textMatrix(f, k) == hoy)
                deHoy << c->Grid_Mvto_Solo->textMatrix(f, monto);
    EXPECT_EQ(deHoy, QStringList({"66000", "126000"})) << "the receipt's cheque movements wait for their cheque";
    captura(c, QStringLiteral("pago_cheque_ingreso"));

    c->Btn_Chq_New->click();
    c->Text3->setText("roberto valdes araya");
    c->Text4->setText("14777888-0");
    c->Text5->setText("225500");
    c->Text6->setText("192000");
    c->Text7->setText("7100345");
    c->Text8->setText("A");
    c->Text9->setText("4411");
    if (c->txt_verificacion) {
        c->txt_verificacion->setText("V1");
        c->txt_banco_plaza->setText("BCI SANTIAGO");
    }
    c->DTPicker1->setDate(QDate::currentDate());
    c->ICmb_Banco->setCurrentIndex(c->ICmb_Banco->findText("BCI"));
    ASSERT_GE(c->ICmb_Banco->currentIndex(), 0);
    {
        test::ScriptedDialogs d;
        d.expectMessage("colegiatura 2026", Answer::Ok);
        c->Btn_Grabar_Chq->click();
    }
    ASSERT_EQ(c->Grid_Chq_Solo->textMatrix(1, 7), "192000");
    // The cheque linked to each movement the receipt paid by cheque.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        const int fila = filaDeHoy();
        ASSERT_GT(fila, 0);
        c->Grid_Chq_Solo->setRow(1);
        c->Grid_Chq_Solo_Click();
        c->Grid_Mvto_Solo->setRow(fila);
        c->Grid_Mvto_Solo_Click();
        ASSERT_TRUE(c->Btn_Chq_Link->isEnabled());
        c->Btn_Chq_Link->click();
    }
    EXPECT_EQ(filaDeHoy(), 0) << "both movements have their cheque";
    EXPECT_EQ(c->Grid_Chq_Solo->textMatrix(1, 0), "") << "the cheque is used whole";
    captura(c, QStringLiteral("pago_cheque_vinculado"));
    EXPECT_EQ(cn().scalar("SELECT CONCAT(COUNT(*), ' ', SUM(v.monto)) FROM fnza_chq_mvto v "
                          "JOIN fnza_dtll_mvto l ON l.folio_mvto = v.folio_mvto "
                          "JOIN fnza_boletas b ON b.folio_blta = l.folio_blta "
                          "WHERE b.folio_blta_fisico = ? AND b.colegio = 'QRG001'",
                          {folio})
                  .toString(),
              "2 192000");
    for (const test::Revision& r : {test::RevisaChequesVinculados(cn()), test::RevisaFoliosUnicos(cn())})
        EXPECT_TRUE(r.ok()) << r.nombre.toStdString() << ": " << r.fallas.join("; ").toStdString();
}

}  // namespace
