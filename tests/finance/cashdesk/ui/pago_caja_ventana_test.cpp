// The payment window's reads as a cashier meets them, offscreen on the private MariaDB: picking a
// guardian among namesakes, what the search boxes take, the month information of the current fee
// detail, the discount rows and the statements a student pick sends.

#include "finance/cashdesk/ui/form_pagar_mensualidad_elec.h"

#include "finance/cashdesk/ui/form_pagar_mensualidad.h"

#include "common/conexion.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/shared/contabilidad.h"
#include "platform/ui/grid.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/scripted_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace kalmeo::finance {
namespace {

using platform::FlexGrid;

const QString kColegioVent = QStringLiteral("QRB001");

// The tests write guardians, students, receipts and cheques straight into the tables through the
// helpers, and only then open the window and drive it with keys and clicks. The helpers build on
// one another: alumno gives the fee detail numbers that boleta needs, and boleta gives the
// movement number that cheque needs.
class LecturasVentanaTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        // Everything is dated in the running year, because the working month in cfg is today's,
        // written as yyyyMM.
        agno = QDate::currentDate().year();
        // Only a pointer is handed over, to a member of this fixture. TearDown sets it back to
        // null before the object goes away.
        setAjustesCajaParaPruebas(&ajustes);
        common::ConexionBD = db.shared();
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('mes_trabajo', ?), ('CODVQ', 'QRB001')",
                   {QDate::currentDate().toString("yyyyMM")});
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRB001', 'COLEGIO BRISA')");
        cn.execute("INSERT INTO convenios (cod_conv, des_conv) VALUES (4, 'CONVENIO EMPRESA')");
    }
    void TearDown() override
    {
        common::ConexionBD.reset();
        setAjustesCajaParaPruebas(nullptr);
        FinanzasTest::TearDown();
    }
    // The second surname is fixed, so a guardian made with PEREZ and JUAN is listed as "PEREZ SOTO
    // JUAN". Only the discount test passes an agreement code.
    void apoderado(const QString& rut, const QString& ape1, const QString& noms, const QString& conv = QStringLiteral("N"))
    {
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cod_conv) VALUES (?, ?, 'SOTO', ?, ?)",
                   {rut, ape1, noms, conv});
    }
    // A student of the guardian with `meses` fee details of the year from March on.
    std::vector<Folio> alumno(const QString& alu, const QString& apo, const QString& nombre, int meses = 1)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, 'ROJAS', 'ANA')",
                   {alu, nombre});
        std::vector<Folio> r;
        // Months run from 3 to 2 + meses: two give March and April, ten reach December, and more
        // would leave the calendar. The result keeps that order, so entry 0 is March.
        for (int mes = 3; mes < 3 + meses; ++mes)
            r.push_back(detalle(alu, apo, "esco", mes, 30000, kColegioVent, agno));
        return r;
    }
    // Books one receipt with a single payment of 10000 on the given fee detail. It returns the
    // payment movement's number, not the receipt's, because that is what a cheque is linked to.
    qint64 boleta(Folio dtll, qint64 fisico, const QString& apo, const QString& tipoPago,
                  const QString& estado = QStringLiteral("aprb"))
    {
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, fecha_pago, estado_blta, tipo_doc) "
                   "VALUES (?, ?, ?, ?, ?, 'blta')",
                   {fisico, kColegioVent, apo, QDate(agno, 3, 5), estado});
        // LAST_INSERT_ID() must be read before the next INSERT replaces it; the link row below
        // needs both this number and the movement's.
        const qint64 b = numero("SELECT LAST_INSERT_ID()");
        // The movement is approved whatever `estado` says, so a void or returned receipt here
        // differs from a live one only in its own state.
        cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, tipo_pago, monto_pago, estado_pago) "
                   "VALUES (?, ?, ?, 10000, 'aprb')",
                   {dtll, QDate(agno, 3, 5), tipoPago});
        const qint64 m = numero("SELECT LAST_INSERT_ID()");
        cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (?, ?, ?)", {b, dtll, m});
        return m;
    }
    void cheque(qint64 mvto, const QString& estado)
    {
        cn.execute("INSERT INTO fnza_cheques_recibidos (estado_chq) VALUES (?)", {estado});
        // Inside this INSERT, LAST_INSERT_ID() still gives the number of the cheque inserted just
        // before, so nothing may be inserted between the two statements.
        cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto) VALUES (LAST_INSERT_ID(), ?)", {mvto});
    }
    template <typename Ventana = Form_Pagar_Mensualidad_elec>
    std::unique_ptr<Ventana> abre()
    {
        auto w = std::make_unique<Ventana>();
        w->abre(agno);
        w->show();
        // EXPECT rather than ASSERT, because a function that returns a value cannot use gtest's
        // ASSERT. The wait matters since the keys and clicks that follow need a window on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
    // Types into the name box and waits for its list.
    static void teclea(VentanaPago& w, QLineEdit* caja, const QString& texto)
    {
        QTest::keyClicks(caja, texto);
        // Runs the search at once, so callers can read the list on their next line.
        w.buscador()->buscaAhora();
    }
    // Emits the list's own signal instead of aiming a mouse. item() is null for a row that is not
    // there, so callers check the count first.
    static void dobleClic(QListWidget* lista, int fila) { emit lista->itemDoubleClicked(lista->item(fila)); }
    // Reads the grid as text from row 1 on, one string per row with cells joined by "|". An empty
    // last column leaves a trailing bar. Blank rows are dropped, so a position in the result
    // matches a grid row only if no blank row comes before it.
    static QStringList filasDe(const FlexGrid* g, int columnas)
    {
        QStringList r;
        for (int i = 1; i < g->rows(); ++i) {
            QStringList celdas;
            for (int c = 0; c < columnas; ++c)
                celdas << g->textMatrix(i, c);
            if (!celdas.join(QString()).isEmpty())
                r << celdas.join(QLatin1Char('|'));
        }
        return r;
    }

    int agno = 0;
    AjustesCaja ajustes;
};

TEST_F(LecturasVentanaTest, NamesakesWithAPlanLoadEachTheirOwnGuardianAndOneWithoutIsNeverLoaded)
{
    // The namesake without a plan has the lowest RUT: the first guardian of that name.
    apoderado("10000000-1", "PEREZ", "JUAN");
    apoderado("20000000-2", "PEREZ", "JUAN");
    apoderado("30000000-3", "PEREZ", "JUAN");
    // The surname holds a literal percent sign, which is also the wildcard of SQL's LIKE.
    apoderado("40000000-4", "PE%EZ", "LUIS");
    // Only these three guardians get a student. 10000000-1 has none and must never be offered.
    alumno("A2", "20000000-2", "DOS");
    alumno("A3", "30000000-3", "TRES");
    alumno("A4", "40000000-4", "CUATRO");
    auto w = abre();

    struct Caso {
        int entrada;
        bool conEnter;
        QString rut;
        QString alumnoListado;
    };
    // Enter takes the first entry, so `entrada` is 0 there. The double clicks take each entry in
    // turn, and the last case fails if the guardian is looked up by the shown name, which is the
    // same for both.
    const Caso casos[] = {{0, true, "20000000-2", "A2"}, {0, false, "20000000-2", "A2"}, {1, false, "30000000-3", "A3"}};
    for (const Caso& c : casos) {
        w->Text1->clear();
        teclea(*w, w->Text1, "perez s");
        // Three guardians match the text, but the one without a plan is left out. The typed "s"
        // reaches into the second surname, and lower case finds upper case.
        ASSERT_EQ(w->List1->count(), 2);
        EXPECT_EQ(w->List1->item(0)->text(), "PEREZ SOTO JUAN");
        EXPECT_EQ(w->List1->item(1)->text(), "PEREZ SOTO JUAN");
        if (c.conEnter)
            QTest::keyClick(w->Text1, Qt::Key_Return);
        else
            dobleClic(w->List1, c.entrada);
        EXPECT_EQ(w->Text2->text(), c.rut) << c.entrada;
        EXPECT_EQ(w->Text1->text(), "PEREZ SOTO JUAN");
        EXPECT_EQ(w->Grilla->textMatrix(1, 0), c.alumnoListado) << c.entrada;
    }

    // "%" typed is a percent sign, not "anything".
    w->Text1->clear();
    teclea(*w, w->Text1, "pe%");
    // Taken as a wildcard, "pe%" would also bring the two PEREZ entries.
    ASSERT_EQ(w->List1->count(), 1);
    EXPECT_EQ(w->List1->item(0)->text(), "PE%EZ SOTO LUIS");
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(w->Text2->text(), "40000000-4");

    // By RUT: the guardian without a plan is not offered.
    w->Text2->clear();
    teclea(*w, w->Text2, "1");
    // 10000000-1 is the only RUT with a 1 in it, so the list stays empty, and Enter then leaves
    // the typed text alone.
    EXPECT_EQ(w->List2->count(), 0);
    QTest::keyClick(w->Text2, Qt::Key_Return);
    EXPECT_EQ(w->Text2->text(), "1");
    w->Text2->clear();
    teclea(*w, w->Text2, "3");
    ASSERT_EQ(w->List2->count(), 1);
    dobleClic(w->List2, 0);
    EXPECT_EQ(w->Text1->text(), "PEREZ SOTO JUAN");
    EXPECT_EQ(w->Grilla->textMatrix(1, 0), "A3");
}

TEST_F(LecturasVentanaTest, TheSearchBoxesTakeAWholeNameAndRutAndRefuseALongerPasteNamingTheField)
{
    auto w = abre();
    // Exactly the RUT box's limit, so this first paste must go in whole. It also leaves the box
    // full for the second case below.
    const QString rutLargo(15, QLatin1Char('1'));
    QGuiApplication::clipboard()->setText(rutLargo);
    QTest::keyClick(w->Text2, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->Text2->text(), rutLargo);

    struct Caso {
        QLineEdit* caja;
        int largo;
        const char* campo;
    };
    for (const Caso& c : {Caso{w->Text1, 162, "\"Nombre\""}, Caso{w->Text2, 15, "\"Run\""}}) {
        const QString antes = c.caja->text();
        test::ScriptedDialogs d;
        d.expectMessage(QString::fromLatin1(c.campo));
        // Puts the cursor at the end with nothing selected, so the paste adds to the text instead
        // of replacing it.
        c.caja->end(false);
        // Sized to go one character over the limit: the empty name box gets 163 characters, and
        // the RUT box, already holding 15, gets 15 + 1 - 15 = 1.
        QGuiApplication::clipboard()->setText(QString(c.largo + 1 - antes.size(), QLatin1Char('2')));
        QTest::keyClick(c.caja, Qt::Key_V, Qt::ControlModifier);
        // Lets queued events run before the checks, so a refusal raised from the event loop is
        // counted too.
        QCoreApplication::processEvents();
        EXPECT_EQ(c.caja->text(), antes) << c.campo;
        d.verify();
    }
}

TEST_F(LecturasVentanaTest, TheMonthInformationListsTheCurrentDetailsLiveDocuments)
{
    apoderado("12345678-5", "PEREZ", "JUAN");
    const std::vector<Folio> f = alumno("22222222-2", "12345678-5", "PEREZ", 2);
    boleta(f[0], 123, "12345678-5", "ctdo");
    // A cheque payment with its cheque on record, in state "prto". Receipt 125 below is also paid
    // by cheque but has none, which is what "Sin Reg." reports.
    cheque(boleta(f[0], 124, "12345678-5", "chqe"), "prto");
    boleta(f[0], 125, "12345678-5", "chqe");
    // This void receipt and the returned one after it must not appear in the list.
    boleta(f[0], 126, "12345678-5", "ctdo", "nula");
    boleta(f[0], 127, "12345678-5", "ctdo", "devo");
    // A payment linked to a cheque that is not among the received ones: no state, and not "Sin Reg.".
    cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto) VALUES (999999, ?)",
               {boleta(f[0], 128, "12345678-5", "chqe")});
    cn.execute("INSERT INTO fnza_ntcr (fecha_ntcr, run_apo, folio_fisico_ntcr, tipo_pago, colegio, estado_ntcr) "
               "VALUES (?, '12345678-5', 9, 'ctdo', 'QRB001', 'aprb')",
               {QDate(agno, 3, 20)});
    const qint64 nota = numero("SELECT LAST_INSERT_ID()");
    // boleta gives back the movement, so the receipt's own number is queried: the lowest is that
    // of 123, booked first.
    const qint64 primera = numero("SELECT MIN(folio_blta) FROM fnza_boletas");
    // One credit note with two lines on the same receipt, the second annulled. The grid must show
    // 2.000, not 5.000.
    cn.execute("INSERT INTO fnza_detalle_ntcr (folio_ntcr, blta_rel, monto_pago, folio_dtll_rel, nulo) "
               "VALUES (?, ?, 2000, ?, 'NO'), (?, ?, 3000, ?, 'SI')",
               {nota, primera, f[0], nota, primera, f[0]});
    boleta(f[1], 12345678, "99999999-9", "ctdo");

    auto w = abre();
    teclea(*w, w->Text1, "perez");
    QTest::keyClick(w->Text1, Qt::Key_Return);
    w->Grilla_Click(1);
    const QString dia = QDate(agno, 3, 5).toString("dd/MM/yyyy");
    // The credit note comes right after receipt 123, to which it refers, although it is dated
    // later than the receipts below it. Folios are padded to seven digits.
    EXPECT_EQ(filasDe(w->GrillaBlta, 8),
              (QStringList{"Boleta|0000123|" + dia + "|10.000|Contado|Aprobado|12345678-5|",
                           "N. Crédito|0000009|" + QDate(agno, 3, 20).toString("dd/MM/yyyy") +
                               "|2.000|Contado|Aprobado|12345678-5|",
                           "Boleta|0000124|" + dia + "|10.000|Cheques|Aprobado|12345678-5|Protestado",
                           "Boleta|0000125|" + dia + "|10.000|Cheques|Aprobado|12345678-5|Sin Reg.",
                           "Boleta|0000128|" + dia + "|10.000|Cheques|Aprobado|12345678-5|"}));
    // Grid rows count the heading and the credit note, so 3, 4 and 5 are receipts 124, 125 and
    // 128: red for the protested cheque, magenta for the unregistered one, black for no state.
    EXPECT_EQ(w->GrillaBlta->cellForeColor(3, 7), QColor(255, 0, 0));
    EXPECT_EQ(w->GrillaBlta->cellForeColor(4, 7), QColor(255, 0, 255));
    EXPECT_EQ(w->GrillaBlta->cellForeColor(5, 7), QColor(0, 0, 0));
    EXPECT_EQ(w->Label10->text(), QString());

    // April's documents: another guardian's receipt, its folio longer than seven digits.
    const QModelIndex abril = w->GrillaDtll->model()->index(2 - w->GrillaDtll->fixedRows(), 1);
    QTest::mouseClick(w->GrillaDtll->viewport(), Qt::LeftButton, {}, w->GrillaDtll->visualRect(abril).center());
    ASSERT_EQ(w->GrillaDtll->row(), 2);
    EXPECT_EQ(filasDe(w->GrillaBlta, 8),
              QStringList{"Boleta|12345678|" + dia + "|10.000|Contado|Aprobado|99999999-9|"});
    // The notice compares the receipt's guardian with the student's. It was empty for March, where
    // both are the same.
    EXPECT_EQ(w->Label10->text(), "El alumno tiene otro apoderado en la(s) boleta(s) de este mes.");
}

TEST_F(LecturasVentanaTest, ThePrintedReceiptWindowShowsTheStudentsDiscountRows)
{
    // A sibling share of 23.5 % and a payment-type one on April under agreement "04", both
    // scholarship flags with March at 100 %, the kindergarten agreement with an enrolment-fee
    // agreement share, and a surcharge adjustment (the opening moves positive ones away).
    apoderado("12345678-5", "PEREZ", "JUAN", "04");
    const std::vector<Folio> f = alumno("22222222-2", "12345678-5", "PEREZ", 2);
    const Folio ct00 = detalle("22222222-2", "12345678-5", "ct00", 2, 30000, kColegioVent, agno);
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, ind_beca, ind_mbeca, activo_alu, fec_mat) "
               "VALUES ('22222222-2', ?, '1', '1', 'SI', ?)",
               {agno, QDate(agno, 1, 10)});
    cn.execute("INSERT INTO fnza_convenio_jardin (run_alu, agno, jardin) VALUES ('22222222-2', ?, 'JARDIN LOS PECES')",
               {agno});
    // 30000 of a 30000 fee is the scholarship at 100 %. The negative amount is the surcharge,
    // listed as "AJUSTE" with its reason and no percentage.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_bca = 30000, monto_exen_desc = -500, "
               "motivo_ajuste = 'RECARGO' WHERE folio_dtll = ?",
               {f[0]});
    // The percentages shown are not plain ratios of the 30000 fee: 7050 is 23.5 % but reads 25%,
    // and 900 is 3 % but reads 20%.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_hno = 7050, monto_exen_tipo_pago = 900 "
               "WHERE folio_dtll = ?",
               {f[1]});
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_conv = 100 WHERE folio_dtll = ?", {ct00});

    auto w = abre<Form_Pagar_Mensualidad>();
    teclea(*w, w->Text1, "perez");
    QTest::keyClick(w->Text1, Qt::Key_Return);
    w->Grilla_Click(1);
    // filasDe skips row 0, so the headings are checked on their own.
    EXPECT_EQ(QStringList({w->GrillaDescuentos->textMatrix(0, 0), w->GrillaDescuentos->textMatrix(0, 1),
                           w->GrillaDescuentos->textMatrix(0, 2)}),
              QStringList({"Descuento", "Porcentaje", "Observación"}));
    // One pick lists the discounts of March, April and the enrolment fee together, not just those
    // of the month shown.
    EXPECT_EQ(filasDe(w->GrillaDescuentos, 3),
              (QStringList{"BECA|100%|", "BECA|50%|", "HERMANO|25%|", "CONVENIO EMPRESA|20%|",
                           "CONVENIO JARDIN|100%|En cuota cero", "AJUSTE||RECARGO"}));
}

// Guards against a query per row: the second student has ten times the fee details and eight times
// the receipts of the first, and picking either must cost the same number of statements.
TEST_F(LecturasVentanaTest, AStudentPickSendsTheSameFewStatementsForFewAndManyDetailsAndDocuments)
{
    apoderado("12345678-5", "PEREZ", "JUAN");
    const std::vector<Folio> corto = alumno("11111111-1", "12345678-5", "ALFA", 1);
    const std::vector<Folio> largo = alumno("22222222-2", "12345678-5", "BETA", 10);
    boleta(corto[0], 1, "12345678-5", "ctdo");
    for (int i = 0; i < 8; ++i) {
        // Even turns are paid with "tcre" and odd ones by cheque, so four of the eight receipts
        // also bring a cheque's state to look up.
        const qint64 m = boleta(largo[0], 10 + i, "12345678-5", i % 2 ? "chqe" : "tcre");
        if (i % 2)
            cheque(m, "acla");
    }
    auto w = abre();
    teclea(*w, w->Text1, "perez");
    QTest::keyClick(w->Text1, Qt::Key_Return);
    // Makes sure grid row 2 is the student with many rows, since the counts below are told apart
    // by row alone.
    ASSERT_EQ(w->Grilla->textMatrix(2, 0), "22222222-2");
    int sentencias[2] = {};
    for (int fila : {1, 2}) {
        // Created anew on each turn, so it counts the statements of one pick and not those of the
        // search before it.
        test::CuentaSentencias cuenta;
        w->Grilla_Click(fila);
        sentencias[fila - 1] = cuenta.cuantas();
    }
    // Ten details from row 1 on, the heading at row 0 and one further row. With the eight receipts
    // below, it shows that the large student was really loaded, so equal counts mean something.
    EXPECT_EQ(w->GrillaDtll->rows(), 12);
    EXPECT_EQ(filasDe(w->GrillaBlta, 1).size(), 8);
    EXPECT_EQ(sentencias[0], sentencias[1]);
    // Equality alone would pass if both picks grew alike, so the number is also capped.
    EXPECT_LE(sentencias[1], 10);
}

}  // namespace
}  // namespace kalmeo::finance
