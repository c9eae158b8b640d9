/*
 * Drives the window that prints and books receipts for fees wholly covered by a scholarship,
 * calling its handlers directly against a test database. A query fills the grid and numbers the
 * rows, clicks on the grid choose a folio range or change a due date, and printing leads on to
 * booking in fnza_boletas. Message boxes are scripted in the order they must appear, and the
 * printer port is a file in a temporary folder. The connection, login state, printer target and
 * log file are shared by the process, so the fixture sets them before each test and puts them back
 * or clears them afterwards.
 */
#include "finance/cashdesk/ui/form_boletas_becas100.h"

#include "common/conexion.h"
#include "common/impresoras.h"
#include "common/ui/archivo_log.h"
#include "finance/cashdesk/becas100_fixture.h"
#include "finance/cashdesk/ui/ventanas.h"
#include "platform/raw_port.h"
#include "platform/ui/grid.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;

namespace {

class VentanaBecas100Test : public test::Becas100Test {
protected:
    void SetUp() override
    {
        // The base fixture goes first because db, alumno and cuotaBeca, used below, come from it.
        Becas100Test::SetUp();
        common::ConexionBD = db.shared();
        common::LoginState& s = common::loginState();
        s.AnnoActual = "2026";
        s.CargoUsuario = "#ADM#";
        QString log = QStringLiteral("Kalmeo-Info.log");
        common::Log_SetArchivo(log, dir.path());
        // Three pupils share one guardian, each with a 185000 fee covered in full. The tests count
        // on this: from folio 1500 the rows carry 1500, 1501 and 1502, and the total is 3 x 185000
        // = 555000.
        for (int i = 1; i <= 3; ++i) {
            const QString ci = QStringLiteral("2000000%1-0").arg(i);
            alumno(ci, "12345678-5");
            cuotaBeca(ci, "12345678-5", 185000, 185000);
        }
        // The old target has to be read before it is replaced, since TearDown restores it from
        // here. A test may therefore change the target again and leave it so.
        anterior = common::lpt1Target();
        common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("lpt1.prn")));
    }
    void TearDown() override
    {
        common::setLpt1Target(anterior);
        common::ConexionBD.reset();
        common::resetLogFile();
        Becas100Test::TearDown();
    }
    // Runs the query with all it needs. Index 2 is the third entry of the month list, and folio is
    // the number given to the first row, the next rows counting up from it.
    void consulta(Form_BoletasMasivoBecas100& v, const QString& folio = QStringLiteral("1500"))
    {
        v.cb_agno->setCurrentText("2026");
        v.Cmb_Mes->setCurrentIndex(2);
        v.Txt_Folio_Disp->setText(folio);
        v.Btn_Consultar_Click();
    }
    // Picks a range as a user does: a click on a row opens the folio frame, then button 0 copies
    // that row's folio to the start box and button 1 to the end box. The two clicks use different
    // columns, 0 and 3, as either opens the frame. After a query from 1500, rows 1 to 3 give 1500
    // and 1502.
    void eligeRango(Form_BoletasMasivoBecas100& v, int desde, int hasta)
    {
        v.MSFlexGrid1_Click(desde, 0);
        v.Btn_Folio_Sel_Click(0);
        v.MSFlexGrid1_Click(hasta, 3);
        v.Btn_Folio_Sel_Click(1);
    }
    // Reads back what was sent to the file port. A file that cannot be opened gives an empty
    // array, so a test sees a missing job as one with no content.
    QByteArray impreso()
    {
        QFile f(dir.filePath("lpt1.prn"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    platform::RawTarget anterior;
};

// Offered under "Herramientas", and asking again who opens it.
TEST_F(VentanaBecas100Test, TheWindowIsAToolForAdministratorsAndOpensEmpty)
{
    // Notes the names offered as tool windows while the inherited registry still keeps the
    // factories, which crea uses below.
    struct Registro : test::RegistroVentanas {
        void registerToolWindow(const common::ToolWindow& t) override { herramientas << t.name; }
        QStringList herramientas;
    } registro;
    registraVentanasCaja(registro);
    EXPECT_TRUE(registro.herramientas.contains("Form_BoletasMasivoBecas100"));
    const auto abre = [&] { return registro.crea("Form_BoletasMasivoBecas100"); };
    // The privilege is checked when the window is built, not when it is registered: the same
    // registry refuses with a null pointer here and yields the window once the role changes.
    common::loginState().CargoUsuario = "CAJERA";
    {
        test::ScriptedDialogs d;
        d.expectMessage("privilegios");
        EXPECT_EQ(abre(), nullptr);
    }
    common::loginState().CargoUsuario = "#ADM#";
    const std::unique_ptr<QWidget> w = abre();
    auto* v = dynamic_cast<Form_BoletasMasivoBecas100*>(w.get());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8("IMPRESIÓN DE BOLETAS X BECAS 100% AÑO ESCOLAR 2026"));
    // The years run from 2010 to the 2026 set in AnnoActual, both included: 2026 - 2010 + 1 = 17.
    EXPECT_EQ(v->cb_agno->count(), 17);
    EXPECT_EQ(v->cb_agno->itemText(0), "2010");
    EXPECT_EQ(v->cb_agno->itemText(16), "2026");
    EXPECT_EQ(v->cb_agno->currentIndex(), -1);
    EXPECT_EQ(v->Cmb_Mes->currentIndex(), -1);
    EXPECT_EQ(v->DTP_Fec_Emision->date(), QDate::currentDate());
    EXPECT_TRUE(v->Frame_Tipo_Folio->isHidden());
    EXPECT_TRUE(v->Frame_Camb_Fecha->isHidden());
    EXPECT_EQ(v->MSFlexGrid1->cols(), 12);
    // The one row is the header. Data starts at grid row 1, so grid row n matches filas()[n - 1].
    EXPECT_EQ(v->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(v->MSFlexGrid1->textMatrix(0, 11), "folio_dtll");
}

TEST_F(VentanaBecas100Test, AQueryWithoutAMonthIsNotRunAndANewQueryClearsTheRange)
{
    Form_BoletasMasivoBecas100 v;
    v.cb_agno->setCurrentText("2026");
    {
        test::ScriptedDialogs d;
        d.expectMessage("Mes de Pago");
        v.Btn_Consultar_Click();
    }
    EXPECT_TRUE(v.filas().empty());
    consulta(v);
    ASSERT_EQ(v.filas().size(), 3u);
    // Row 3 holds the third folio, 1500 + 2.
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(3, 6), "1502");
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(1, 8), "3 A  EB");
    EXPECT_EQ(v.txt_tot_boletas->text(), "3");
    EXPECT_EQ(v.Txt_Monto_Detalle->text(), "555000");
    EXPECT_EQ(v.txt_tot_pesos->text(), "555000");
    eligeRango(v, 1, 3);
    EXPECT_EQ(v.Txt_Folio_1->text(), "1502");
    // The range pointed into the grid the new query replaces.
    consulta(v, "2000");
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(1, 6), "2000");
    EXPECT_TRUE(v.Txt_Folio_0->text().isEmpty());
    // Row 0 is the header, so FilaInicial at 0 means that no starting row is chosen.
    EXPECT_EQ(v.FilaInicial, 0);
    test::ScriptedDialogs d;
    d.expectMessageExact("Error en los Folios Seleccionados");
    v.Btn_Agregar_Click();
}

// A frame left open over the old grid would act on the new one's row with the old row's folio or
// due date: the range boxes would name folios the rows booked do not carry.
TEST_F(VentanaBecas100Test, ANewQueryClosesTheFramesOpenedOnTheOldGrid)
{
    Form_BoletasMasivoBecas100 v;
    consulta(v);
    // Column 7 opens the due date frame and column 0 the folio frame, so both have pending work
    // when the second query arrives.
    v.MSFlexGrid1_Click(2, 7);
    v.DT_Camb_Fecha->setDate(QDate(2026, 3, 25));
    v.MSFlexGrid1_Click(2, 0);
    ASSERT_FALSE(v.Frame_Tipo_Folio->isHidden());
    consulta(v, "2000");
    EXPECT_TRUE(v.Frame_Tipo_Folio->isHidden());
    EXPECT_TRUE(v.Frame_Camb_Fecha->isHidden());
    EXPECT_TRUE(v.MSFlexGrid1->isEnabled());
    // Both handlers are called although their frames are closed. They must do nothing: no folio
    // may reach the range box, and the 25 March date may not reach row 2.
    v.Btn_Folio_Sel_Click(0);
    v.btn_camb_fecha_Click();
    EXPECT_TRUE(v.Txt_Folio_0->text().isEmpty());
    // Grid and row data are compared with each other as well, since booking a date other than the
    // one displayed would go unnoticed on screen.
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(2, 7), v.filas()[1].vencimiento.toString("dd/MM/yyyy"));
    EXPECT_NE(v.filas()[1].vencimiento, QDate(2026, 3, 25));
}

TEST_F(VentanaBecas100Test, PrintTheRangeToTheFilePortAndBookItWithAChangedDueDate)
{
    Form_BoletasMasivoBecas100 v;
    consulta(v);
    eligeRango(v, 1, 3);
    // The due date of row 2 changes after the range is chosen. That row carries folio 1501, which
    // is the receipt looked up in the table further down.
    v.MSFlexGrid1_Click(2, 7);
    EXPECT_FALSE(v.Frame_Camb_Fecha->isHidden());
    v.DT_Camb_Fecha->setDate(QDate(2026, 3, 25));
    v.btn_camb_fecha_Click();
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(2, 7), "25/03/2026");
    v.DTP_Fec_Emision->setDate(QDate(2026, 3, 20));
    {
        // One press of the print button goes through three questions: the issue date before
        // printing, the offer to book after it, and whether the receipts came out well.
        test::ScriptedDialogs d;
        d.expectMessage("Fecha de emisión es correcta", Answer::Yes)
            .expectMessage("Desea Agregar al libro", Answer::Yes)
            .expectMessage("Se encuentran impresas", Answer::Yes);
        v.Btn_Imprimir_Click();
    }
    const QByteArray job = impreso();
    // Three receipts of 50 line ends and one more for the job make 151. A change in the layout's
    // height shows up here, and on continuous paper it would shift the receipts that follow.
    EXPECT_EQ(job.count("\r\n"), 3 * 50 + 1);
    EXPECT_TRUE(job.contains("25/03/2026"));
    EXPECT_EQ(filas("fnza_boletas"), 3);
    EXPECT_EQ(texto("SELECT fecha_pago FROM fnza_boletas WHERE folio_blta_fisico = 1501"), "2026-03-25");
    EXPECT_EQ(v.Lbl_Ult_Fola->text(), "1502");
    // The bar goes back to 0 when the run ends, but its maximum keeps the 3 rows of that run.
    EXPECT_EQ(v.ProgBar_Boletas->value(), 0);
    EXPECT_EQ(v.ProgBar_Boletas->maximum(), 3);
    EXPECT_TRUE(v.Btn_Agregar->isEnabled());
    QFile log(dir.filePath("Kalmeo-Info.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count("Boleta creada con el folio detalle"), 3);

    // Booked again: each row refused between rows, with the window's actions off while the run
    // goes on, nothing written twice.
    {
        test::ScriptedDialogs d;
        d.expectMessage("Se encuentran impresas", Answer::Yes)
            .expectMessage("1500", Answer::Ok)
            .expectMessage("1501", Answer::Ok)
            .expectMessage("1502", Answer::Ok);
        // Stands in front of the scripted dialogs and notes, at each message, whether any of the
        // three action buttons is enabled, then passes the request on. The state during a run can
        // be seen only from inside a message, because the click handler does not return until the
        // run is over.
        struct NotaAcciones : platform::Dialogs {
            platform::Dialogs* guion = nullptr;
            Form_BoletasMasivoBecas100* v = nullptr;
            QList<bool> activas;
            platform::Answer message(const platform::MessageRequest& r) override
            {
                activas << (v->Btn_Agregar->isEnabled() || v->Btn_Imprimir->isEnabled() || v->Btn_Consultar->isEnabled());
                return guion->message(r);
            }
            std::optional<QString> input(const platform::InputRequest& r) override { return guion->input(r); }
            std::optional<QString> file(const platform::FileRequest& r) override { return guion->file(r); }
        } nota;
        nota.v = &v;
        // setDialogs returns the handler it replaces, here the script d, which becomes the one to
        // forward to. It is put back straight after the click, before nota goes out of scope.
        nota.guion = platform::setDialogs(&nota);
        v.Btn_Agregar_Click();
        platform::setDialogs(nota.guion);
        EXPECT_EQ(d.messages().at(1).title, QString::fromUtf8("ALERTA DE VALIDACIÓN"));
        // The first value is true because the opening question comes before the buttons are turned
        // off. The other three belong to the refusals of 1500, 1501 and 1502.
        EXPECT_EQ(nota.activas, (QList<bool>{true, false, false, false}));
    }
    EXPECT_TRUE(v.Btn_Agregar->isEnabled());
    EXPECT_EQ(filas("fnza_boletas"), 3);
}

// Answering that the receipts are not printed brings a second question. No there abandons the
// booking without a trace; Yes books the range and leaves one row in fnza_log_boletas_no_impresas
// for the whole range, not one per receipt.
TEST_F(VentanaBecas100Test, NoThenNoWritesNothingNoThenYesOneNoPrintRow)
{
    Form_BoletasMasivoBecas100 v;
    consulta(v);
    eligeRango(v, 1, 2);
    {
        test::ScriptedDialogs d;
        d.expectMessage("Se encuentran impresas", Answer::No).expectMessage("de todas formas", Answer::No);
        v.Btn_Agregar_Click();
    }
    EXPECT_EQ(filas("fnza_log_boletas_no_impresas"), 0);
    EXPECT_EQ(filas("fnza_boletas"), 0);
    {
        test::ScriptedDialogs d;
        d.expectMessage("Se encuentran impresas", Answer::No).expectMessage("de todas formas", Answer::Yes);
        v.Btn_Agregar_Click();
    }
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', USUARIO_LOGIN, FOLIO_INICIAL, FOLIO_FINAL, IMPRESO) "
                    "FROM fnza_log_boletas_no_impresas"),
              "CAJA1 1500 1501 NO");
    EXPECT_EQ(filas("fnza_boletas"), 2);
}

// Neither a port that leads nowhere nor one that fails offers the booking.
TEST_F(VentanaBecas100Test, APrinterNotSetUpOrFailingIsToldAndOffersNoBooking)
{
    Form_BoletasMasivoBecas100 v;
    consulta(v);
    eligeRango(v, 1, 1);
    // An empty target stands for a printer that was never set up. The user is told after
    // confirming the date.
    common::setLpt1Target({});
    {
        test::ScriptedDialogs d;
        d.expectMessage("Fecha de emisión es correcta", Answer::Yes).expectMessage("no está configurada");
        v.Btn_Imprimir_Click();
    }
    // On Linux /dev/full can be opened but refuses writes for lack of space, so this reaches a
    // failure in the middle of printing and not at opening.
    common::setLpt1Target(*platform::RawTarget::parse("device:/dev/full"));
    {
        test::ScriptedDialogs d;
        d.expectMessage("Fecha de emisión es correcta", Answer::Yes).expectMessage("75");
        v.Btn_Imprimir_Click();
        EXPECT_EQ(d.messages().at(1).title, QString::fromUtf8("ALERTA DE ANOMALÍA"));
    }
    {
        // The port still fails at this point, yet No to the issue date ends the action with no
        // second message, so printing is not attempted.
        test::ScriptedDialogs d;
        d.expectMessage("Fecha de emisión es correcta", Answer::No);
        v.Btn_Imprimir_Click();
    }
    EXPECT_EQ(filas("fnza_boletas"), 0);
}

TEST_F(VentanaBecas100Test, APasteLongerThanTheYearOrFolioBoxIsRefusedNamingTheField)
{
    Form_BoletasMasivoBecas100 v;
    const struct {
        QLineEdit* caja;
        const char* campo;
        const char* pegado;
    } casos[] = {{v.cb_agno->lineEdit(), "Agno", "20260"}, {v.Txt_Folio_Disp, "Folio Inicial", "12345678901"}};
    for (const auto& c : casos) {
        // A short known text shows that the paste is refused whole. A box that merely cut it to
        // length would end up with the start of the pasted digits.
        c.caja->setText("15");
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pegado));
        test::ScriptedDialogs d;
        d.expectMessage(QString::fromLatin1(c.campo));
        // The paste arrives as a real Ctrl+V key press, since setText would bypass the widget's
        // handling of keys.
        QTest::keyClick(c.caja, Qt::Key_V, Qt::ControlModifier);
        d.verify();
        EXPECT_EQ(c.caja->text(), "15") << c.campo;
    }
}

}  // namespace
