/*
 * Checks how receipt folios are annulled and released against a live database that holds both the
 * current book and the legacy 2004 book. Each test books receipts through the production
 * functions, runs AnulaFolio, LiberaFolios or one of the two windows, and then compares the stored
 * rows and the messages shown. Tests of a refused or failed action take a text snapshot of the
 * books beforehand and require the same text afterwards. The window tests queue their dialog
 * answers before pressing the button, because the whole run takes place inside that click.
 */
#include "finance/cashdesk/anulacion.h"

#include "common/conexion.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/caja_2004.h"
#include "finance/cashdesk/masivas_fixture.h"
#include "finance/cashdesk/ui/form_boletas_anular.h"
#include "finance/cashdesk/ui/form_liberar_folios.h"
#include "testkit/falla_sentencia.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QThread>

#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using platform::Answer;
using kalmeo::test::MasivasTest;

namespace {

// Guardian and student identifiers have the same type, so a swap would compile: detalle takes the
// student first, while crear_boleta and CrearBoleta2004 take the guardian first.
const QString kApoAnula = QStringLiteral("12345678-5");
const QString kAluAnula = QStringLiteral("22222222-2");

class AnulacionTest : public MasivasTest {
protected:
    void SetUp() override
    {
        MasivasTest::SetUp();
        // The windows are built without a connection argument, unlike AnulaFolio and LiberaFolios,
        // so the shared handle is set here before a test can open one.
        common::ConexionBD = db.shared();
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        // QRB001 and its annex QRB001PK share a code prefix and name, while QRC001 belongs to
        // another establishment. Codes 600, 601 and 700 reappear as COD_CONV_BCI in the legacy
        // rows, where they tell apart receipts that carry the same folio.
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd, cod_conv_bci) VALUES "
                   "('QRB001', 'Colegio Brisa', '1111-1', '600'), ('QRB001PK', 'Jardín Brisa', '', '601'), "
                   "('QRC001', 'Otro Colegio', '2222-2', '700')");
        cn.execute("INSERT INTO fnza_cod_anulacion (cod_anul, txt_anul) VALUES ('01', 'Mal emitida'), ('02', 'Duplicada')");
        // CAJA1 starts with both rights, so a test that needs a refusal has to change this row
        // itself.
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, liberacion_folios, edicion_boletas) VALUES ('CAJA1', '1', '1')");
    }
    void TearDown() override
    {
        // The global lets go of the connection before the base fixture takes down the database it
        // belongs to.
        common::ConexionBD.reset();
        MasivasTest::TearDown();
    }
    // A booked receipt of one March fee.
    Folio boleta(qint64 folio, const QString& colegio = QStringLiteral("QRB001"), int mes = 3)
    {
        // The month picks the fee. A second receipt for the same student needs another month,
        // which is why callers pass 4, 5 or 6.
        const Folio d = detalle(kAluAnula, kApoAnula, "esco", mes, 100000, colegio);
        // What comes back is the internal key folio_blta, not the printed number passed in. The
        // printed number is stored as folio_blta_fisico and can repeat across schools.
        return crear_boleta(folio, colegio, kApoAnula, kAluAnula, QDate(2024, 3, 8), QDate(2024, 3, 8), Pesos(100000),
                            "caja", "ctdo", {{d, Pesos(100000)}}, {}, {}, cn)
            .folioBlta;
    }
    // Books a 2004 receipt in the current book and finds its key as the highest folio_blta, so it
    // must be read before anything else is booked. No row is added to the legacy bol_apo_x_alu;
    // tests that need the legacy side insert it themselves.
    Folio espejo(qint64 folio)
    {
        EXPECT_TRUE(CrearBoleta2004(folio, "QRB001", db.name(), QDate(2004, 4, 2), QDate(2004, 4, 2), Pesos(30000),
                                    kApoAnula, kAluAnula, cn));
        return numero("SELECT MAX(folio_blta) FROM fnza_boletas");
    }
    // The guardian's April instalment of the 2004 book, with what it has been paid.
    void abril2004(qint64 pagado)
    {
        // The schema name goes in through arg because an identifier cannot be a bound parameter.
        // Instalment 2 is the one the tests' pagos rows point to through ID_CUOTA.
        cn.execute(QStringLiteral("INSERT INTO `%1`.anualidad_x_apo (rut_apo, id_cuota, fecha_venc, pagado) VALUES "
                                  "(?, 2, '2004-04-10', ?)")
                       .arg(legado),
                   {kApoAnula, pagado});
    }
    // The request's values resurface in the checks: reason 02 and 2 May 2024 in the annulled
    // legacy row, and "SI" as tiene_copia in the annulment log.
    PedidoAnulacion pedido(qint64 folio)
    {
        return {folio, "QRB001", "02", QDate(2024, 5, 2), "SI"};
    }
    // Lists the states of every receipt with that number at that school, oldest first. A result of
    // plain "nula" therefore also proves there is one receipt; a second would give "nula,nula".
    QString estado(qint64 fisico, const QString& colegio = QStringLiteral("QRB001"))
    {
        return texto("SELECT GROUP_CONCAT(estado_blta ORDER BY folio_blta) FROM fnza_boletas WHERE folio_blta_fisico = ? "
                     "AND colegio = ?",
                     {fisico, colegio});
    }
    // Flattens receipts, movements, amounts paid on fees, both log counts and the legacy receipts
    // and payments into one string, so an equality check shows that nothing among them changed.
    // GROUP_CONCAT gives NULL for an empty table and CONCAT_WS skips it, so an empty table
    // shortens the text instead of turning it all into NULL.
    QString libro()
    {
        return texto("SELECT CONCAT_WS('/', (SELECT GROUP_CONCAT(CONCAT(folio_blta_fisico, estado_blta) ORDER BY folio_blta) "
                     "FROM fnza_boletas), (SELECT GROUP_CONCAT(estado_pago ORDER BY folio_mvto) FROM "
                     "fnza_movimientos_mensualidad), (SELECT GROUP_CONCAT(monto_abono ORDER BY folio_dtll) FROM "
                     "fnza_detalle_mensualidad), (SELECT COUNT(*) FROM fnza_historico_log), (SELECT COUNT(*) FROM "
                     "fnza_log_anulacion_boletas))") +
               texto(QStringLiteral("SELECT CONCAT_WS('/', (SELECT GROUP_CONCAT(CONCAT(FOLIO, NULA) ORDER BY id) FROM "
                                    "`%1`.bol_apo_x_alu), (SELECT COUNT(*) FROM `%1`.pagos))")
                         .arg(legado));
    }
};

// The range 100 to 103 meets one case per folio: 100 is valid and gets annulled, 101 does not
// exist and is created as null, 102 is already null, and 103 has a return and is refused. The last
// two raise a message and the run still goes on to its end.
TEST_F(AnulacionTest, UnRangoAnulaLaBoletaCreaLaNulaYDejaLaNulaLaDevueltaYLaDeOtroColegio)
{
    boleta(100);
    boleta(100, "QRC001", 6);  // a fee of its own: a fee is paid once
    boleta(102, "QRB001", 4);
    // Annulled ahead of the run so that the range meets a null receipt. It also leaves the "102SI"
    // row that heads the log check below.
    AnulaFolio(pedido(102), cn);
    const Folio devuelta = boleta(103, "QRB001", 5);
    // Selected by the internal key, which boleta returned, not by the printed number 103.
    cn.execute("UPDATE fnza_boletas SET estado_blta = 'devo' WHERE folio_blta = ?", {devuelta});

    test::ScriptedDialogs dialogos;
    Form_Boletas_Anular w;
    ASSERT_TRUE(w.carga());
    EXPECT_EQ(w.Combo_Colegio->count(), 2);  // the school and its annex, not the other campus
    EXPECT_EQ(w.Lbl_Ult_Fola->text(), "102");
    // Switches the window to range mode, so the two range boxes are read instead of the single
    // folio box.
    w.Opt_AnulBol1->click();
    w.Txt_FolioINI_anu->setText("100");
    w.Txt_FolioFIN_anu->setText("103");
    dialogos.expectMessageExact("El Rango de Anulación de las boletas es:\r\n\r\nde la nº100 a la nº103\r\n\r\n¿Es esto correcto?",
                                Answer::Yes);
    // Answering No is what makes the run's log row read "100NO".
    dialogos.expectMessage("ORIGINAL y la COPIA", Answer::No);
    dialogos.expectMessageExact("La boleta ya está NULA.");
    dialogos.expectMessageExact("La Boleta Folio 103 tiene una devolución asociada. Por lo tanto, no puede ser anulada.");
    dialogos.expectMessageExact("La anulación de boletas ha finalizado");
    // The bar: 0 of the range's four, each folio's end, then back to 0 once the run is told ended.
    QStringList barra;
    // Connected after carga, so only the run's own changes are recorded. The signal fires only
    // when the value really changes, and the maximum is read at that moment: 103 - 100 + 1 gives
    // 4. Refused folios advance the bar like annulled ones.
    QObject::connect(w.Progreso, &QProgressBar::valueChanged,
                     [&](int v) { barra << QStringLiteral("%1/%2").arg(v).arg(w.Progreso->maximum()); });
    w.Btn_Anular_Click();
    dialogos.verify();
    EXPECT_EQ(barra, QStringList({"0/4", "1/4", "2/4", "3/4", "4/4", "0/4"}));
    EXPECT_EQ(estado(100), "nula");
    // The other school's receipt with the same number 100 stays valid, so the school has to be
    // part of the lookup.
    EXPECT_EQ(estado(100, "QRC001"), "aprb");
    EXPECT_EQ(estado(101), "nula");
    EXPECT_EQ(estado(103), "devo");
    // Just the annulment of a booked receipt is logged here: 102 from the setup, then 100. The
    // null receipt created for 101 adds no row, nor do the refusals of 102 and 103.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(folio_bol_fisico, tiene_copia) ORDER BY folio_reg) FROM "
                    "fnza_log_anulacion_boletas"),
              "102SI,100NO");
    // Folio 101 was handled after 100, yet the newest annulment entry is still the one for 100,
    // because creating a null receipt writes no such entry.
    EXPECT_EQ(texto("SELECT accion_detalle FROM fnza_historico_log WHERE accion = 'Anulación de Boleta' ORDER BY id DESC "
                    "LIMIT 1"),
              "La boleta con folio 100 ha sido anulada, en el año 2024");
    EXPECT_EQ(w.Lbl_Ult_Fola->text(), "102");
    EXPECT_TRUE(w.Txt_FolioINI_anu->text().isEmpty());
}

TEST_F(AnulacionTest, ElFolioTecleado)
{
    boleta(13);
    struct Caso {
        const char* texto;
        QStringList mensajes;  // in order; "*" answers Yes
    } casos[] = {
        {"12.6", {"*Está seguro de que desea anular la boleta Nº 13?", "*ORIGINAL", "La anulación de boletas ha finalizado"}},
        {"abc", {"Falta especificar folio de boleta"}},
        {"", {"Falta especificar folio de boleta"}},
    };
    // A new window and a new script per case keep one case's leftover text or answers out of the
    // next.
    for (const Caso& c : casos) {
        test::ScriptedDialogs dialogos;
        Form_Boletas_Anular w;
        ASSERT_TRUE(w.carga());
        w.Txt_AnulBol->setText(c.texto);
        for (QString m : c.mensajes) {
            // The asterisk is the table's own marker for a Yes answer and is removed before the
            // text is compared.
            const bool si = m.startsWith('*');
            dialogos.expectMessage(si ? m.mid(1) : m, si ? Answer::Yes : Answer::Ok);
        }
        w.Btn_Anular_Click();
        dialogos.verify();
    }
    EXPECT_EQ(estado(13), "nula");
    // If "abc" or an empty box were read as folio 0, the annulment would create a null receipt
    // numbered 0, just as it does for any number not yet booked.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = 0"), 0);

    // A range upside down asks, says so, ends, and writes nothing.
    const QString antes = libro();
    test::ScriptedDialogs dialogos;
    Form_Boletas_Anular w;
    ASSERT_TRUE(w.carga());
    w.Opt_AnulBol1->click();
    w.Txt_FolioINI_anu->setText("20");
    w.Txt_FolioFIN_anu->setText("10");
    dialogos.expectMessage("de la nº20 a la nº10", Answer::Yes);
    dialogos.expectMessageExact("El número de Boleta Inicial es menor que el número de Boleta Final.");
    dialogos.expectMessageExact("La anulación de boletas ha finalizado");
    w.Btn_Anular_Click();
    EXPECT_EQ(libro(), antes);
}

// A 2004 mirror is annulled in the legacy book in its receipt's own series (the receipt of its
// folio with its guardian, student and amount), its payments deleted and taken off the instalments'
// paid amounts; the other series' receipt of the same number stays. A mirror whose receipt is in
// neither series is annulled in the current book alone, writing nothing into the legacy one.
TEST_F(AnulacionTest, UnEspejo2004SeAnulaEnLaSerieDeSuBoleta)
{
    const Folio f57 = espejo(57);
    espejo(58);
    // Both legacy receipts share guardian, folio and amount and differ in student, so the student
    // alone shows that the mirror of 57 belongs to series 600.
    cn.execute(QStringLiteral("INSERT INTO `%1`.bol_apo_x_alu (RUT_APO, CI_ALU, FOLIO, COD_CONV_BCI, MONTO_TOTAL, NULA) "
                              "VALUES (?, ?, '00000057', '600', 30000, '0'), (?, '33333333-3', '00000057', '601', 30000, '0')")
                   .arg(legado),
               {kApoAnula, kAluAnula, kApoAnula});
    // The 45000 is the sum of the two payments inserted next, 30000 in series 600 and 15000 in
    // 601. Annulling the first must leave 15000.
    abril2004(45000);
    cn.execute(QStringLiteral("INSERT INTO `%1`.pagos (RUT_APO, ID_CUOTA, FOLIO, COD_CONV_BCI, MONTO) VALUES "
                              "(?, 2, '00000057', '600', 30000), (?, 2, '00000057', '601', 15000)")
                   .arg(legado),
               {kApoAnula, kApoAnula});
    // Folio 58 has no legacy receipt at all, so it takes the path that annuls in the current book
    // alone.
    for (const qint64 f : {57, 58})
        EXPECT_TRUE(AnulaFolio(pedido(f), cn).escrito) << f;
    // The 601 row must stay as inserted. Its double space comes from CONCAT_WS, which skips NULL
    // columns but keeps empty ones.
    EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', FOLIO, COD_CONV_BCI, NULA, FEC_NULA, CODIGO_ANULACION, "
                                   "CI_ALU) ORDER BY id) FROM `%1`.bol_apo_x_alu")
                        .arg(legado)),
              "00000057 600 1 2024-05-02 02 22222222-2,00000057 601 0  33333333-3");
    EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(COD_CONV_BCI) FROM `%1`.pagos").arg(legado)), "601");
    EXPECT_EQ(numero(QStringLiteral("SELECT pagado FROM `%1`.anualidad_x_apo").arg(legado)), 15000);
    // State and reason change, while the payment date and the mirror flag stay as they were
    // booked.
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', estado_blta, cod_anulacion_blta, fecha_pago, espejo_2004) FROM fnza_boletas "
                    "WHERE folio_blta = ?",
                    {f57}),
              "nula 02 2004-04-02 1");
    EXPECT_EQ(estado(58), "nula");
    // The year in the entry is the receipt's own, 2004, although the request is dated 2024.
    EXPECT_EQ(texto("SELECT accion_detalle FROM fnza_historico_log ORDER BY id DESC LIMIT 1"),
              "La boleta con folio 58 a sido anulada, en el año 2004");
    const ResultadoFolio otra = AnulaFolio(pedido(57), cn);
    EXPECT_EQ(otra.mensajes.at(0).text, "La boleta ya está NULA.");
}

// Receipt 555 of the "Particular" series (agreement 700), the only mirror of its number: its
// annulment voids it and its April payment there, and writes no null receipt into the campus's
// "Subvencionado" series (600), which may still book its own 555.
TEST_F(AnulacionTest, UnaBoletaParticular2004SeAnulaSoloEnSuSerie)
{
    const Folio f555 = espejo(555);
    // FEC_NULA starts with a date of its own, so the later check proves that the annulment
    // overwrites it with the request's date.
    cn.execute(QStringLiteral("INSERT INTO `%1`.bol_apo_x_alu (RUT_APO, CI_ALU, FOLIO, COD_CONV_BCI, MONTO_TOTAL, NULA, "
                              "FEC_NULA) VALUES (?, ?, '00000555', '700', 30000, '0', '1111-11-11')")
                   .arg(legado),
               {kApoAnula, kAluAnula});
    abril2004(30000);
    cn.execute(QStringLiteral("INSERT INTO `%1`.pagos (RUT_APO, ID_CUOTA, FOLIO, COD_CONV_BCI, CI_ALU, MONTO) VALUES "
                              "(?, 2, '00000555', '700', ?, 30000)")
                   .arg(legado),
               {kApoAnula, kAluAnula});
    const ResultadoFolio r = AnulaFolio(pedido(555), cn);
    EXPECT_TRUE(r.escrito);
    // The streamed text is evaluated only when the expectation fails, that is, when the list has
    // an element, so at(0) does not throw on the empty list.
    EXPECT_TRUE(r.mensajes.empty()) << r.mensajes.at(0).text.toStdString();
    EXPECT_EQ(estado(555), "nula");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta = ?", {f555}), 1);
    // The query has no filter on the series, so a single "700" entry also proves that no row was
    // added under 600.
    EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', COD_CONV_BCI, NULA, FEC_NULA) ORDER BY id) "
                                   "FROM `%1`.bol_apo_x_alu WHERE FOLIO = '00000555'")
                        .arg(legado)),
              "700 1 2024-05-02");
    // April owes again in the 2004 book: no payment left, the instalment's paid amount back to 0.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM `%1`.pagos").arg(legado)), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT pagado FROM `%1`.anualidad_x_apo").arg(legado)), 0);
    // Months 4 to 4 ask for April alone, through the function that reads payments of the 2004
    // book.
    EXPECT_EQ(PagadoMeses2004(kApoAnula, kAluAnula, 4, 4, cn), 0);
}

// Both series booked folio 70: the annulment reaches the campus series' legacy receipt, so it annuls
// that receipt's mirror, whichever was booked first; when the mirrors cannot be told apart it
// refuses and writes nothing.
TEST_F(AnulacionTest, UnFolioDeLasDosSeries2004AnulaElEspejoDeLaSerieDelColegio)
{
    const QString otroAlu = QStringLiteral("33333333-3");
    // In the first pass the two mirrors differ by student. In the second, guardian, student and
    // amount all match, so nothing links either mirror to one series.
    for (const bool distinguibles : {true, false}) {
        SCOPED_TRACE(distinguibles);
        const qint64 folio = distinguibles ? 70 : 71;
        // The legacy folio is eight digits padded with zeros. Six fixed zeros suffice because both
        // folios used here have two digits.
        const QString folioLegado = QStringLiteral("000000%1").arg(folio);
        const QString aluParticular = distinguibles ? otroAlu : kAluAnula;
        EXPECT_TRUE(CrearBoleta2004(folio, "QRB001", db.name(), QDate(2004, 4, 2), QDate(2004, 4, 2), Pesos(30000),
                                    kApoAnula, aluParticular, cn));
        // Each key is read straight after its own booking, while it is still the highest. The
        // mirror of the other series is booked first, so simply taking the oldest one would annul
        // the wrong receipt.
        const Folio particular = numero("SELECT MAX(folio_blta) FROM fnza_boletas");
        EXPECT_TRUE(CrearBoleta2004(folio, "QRB001", db.name(), QDate(2004, 4, 2), QDate(2004, 4, 2), Pesos(30000),
                                    kApoAnula, kAluAnula, cn));
        const Folio campus = numero("SELECT MAX(folio_blta) FROM fnza_boletas");
        cn.execute(QStringLiteral("INSERT INTO `%1`.bol_apo_x_alu (RUT_APO, CI_ALU, FOLIO, COD_CONV_BCI, MONTO_TOTAL, NULA) "
                                  "VALUES (?, ?, ?, '601', 30000, '0'), (?, ?, ?, '600', 30000, '0')")
                       .arg(legado),
                   {kApoAnula, aluParticular, folioLegado, kApoAnula, kAluAnula, folioLegado});
        // These payments carry no guardian or instalment, so only folio and agreement tie them to
        // a receipt.
        cn.execute(QStringLiteral("INSERT INTO `%1`.pagos (FOLIO, COD_CONV_BCI, MONTO) VALUES (?, '600', 30000), "
                                  "(?, '601', 30000)")
                       .arg(legado),
                   {folioLegado, folioLegado});
        const QString antes = libro();

        const ResultadoFolio r = AnulaFolio(pedido(folio), cn);

        const QString espejos = texto("SELECT GROUP_CONCAT(estado_blta ORDER BY folio_blta) FROM fnza_boletas "
                                      "WHERE folio_blta IN (?, ?)",
                                      {particular, campus});
        const QString legados = texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(COD_CONV_BCI, NULA) ORDER BY COD_CONV_BCI) "
                                                     "FROM `%1`.bol_apo_x_alu WHERE FOLIO = ?")
                                          .arg(legado),
                                      {folioLegado});
        const QString pagos = texto(QStringLiteral("SELECT GROUP_CONCAT(COD_CONV_BCI) FROM `%1`.pagos WHERE FOLIO = ?")
                                        .arg(legado),
                                    {folioLegado});
        if (distinguibles) {
            EXPECT_TRUE(r.escrito);
            // A mirror that has not been annulled has the state "2004". Here the first one keeps
            // it and the campus's own becomes null.
            EXPECT_EQ(espejos, "2004,nula");
            // Each entry is the agreement followed by its NULA flag: 600 with 1 is annulled, 601
            // with 0 is untouched.
            EXPECT_EQ(legados, "6001,6010");
            EXPECT_EQ(pagos, "601");
        } else {
            EXPECT_FALSE(r.escrito);
            ASSERT_EQ(r.mensajes.size(), 1u);
            EXPECT_TRUE(r.mensajes[0].text.contains("las dos series")) << r.mensajes[0].text.toStdString();
            EXPECT_EQ(libro(), antes);
        }
    }
}

// A failure at any statement of a folio leaves that folio as it was and ends the run.
TEST_F(AnulacionTest, UnaFallaEnCualquierSentenciaDejaElFolioComoEstaba)
{
    boleta(100);
    espejo(57);
    cn.execute(QStringLiteral("INSERT INTO `%1`.bol_apo_x_alu (RUT_APO, CI_ALU, FOLIO, COD_CONV_BCI, MONTO_TOTAL) "
                              "VALUES (?, ?, '00000057', '600', 30000)")
                   .arg(legado),
               {kApoAnula, kAluAnula});
    abril2004(30000);
    cn.execute(QStringLiteral("INSERT INTO `%1`.pagos (RUT_APO, ID_CUOTA, FOLIO, COD_CONV_BCI, MONTO) VALUES "
                              "(?, 2, '00000057', '600', 30000)")
                   .arg(legado),
               {kApoAnula});
    // Each case names a folio and one statement its annulment must send. Folio 100 covers a
    // current receipt, 57 a mirror with its legacy rows, and 101, never booked, the insert of a
    // null receipt.
    struct Caso {
        qint64 folio;
        QString tabla;
        const char* evento;
    } casos[] = {
        {100, "fnza_movimientos_mensualidad", "UPDATE"}, {100, "fnza_detalle_mensualidad", "UPDATE"},
        {100, "fnza_boletas", "UPDATE"},                 {100, "fnza_historico_log", "INSERT"},
        {100, "fnza_log_anulacion_boletas", "INSERT"},   {57, QString("`%1`.bol_apo_x_alu").arg(legado), "UPDATE"},
        {57, QString("`%1`.anualidad_x_apo").arg(legado), "UPDATE"},
        {57, QString("`%1`.pagos").arg(legado), "DELETE"}, {57, "fnza_boletas", "UPDATE"},
        {57, "fnza_log_anulacion_boletas", "INSERT"},    {101, "fnza_boletas", "INSERT"},
    };
    const QString antes = libro();
    for (const Caso& c : casos) {
        // A trigger has to live in the schema of its table. The backquoted names are the legacy
        // tables, and the same schema is needed again to drop it.
        const QString esquema = c.tabla.startsWith('`') ? legado : db.name();
        // The trigger fires per row, so a statement that touches no row would not fail. That is
        // why the setup gives each listed table a row that the annulment changes or deletes.
        cn.execute(QStringLiteral("CREATE TRIGGER `%1`.falla_anulacion BEFORE %2 ON %3 FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'")
                       .arg(esquema, QLatin1String(c.evento), c.tabla));
        const ResultadoFolio r = AnulaFolio(pedido(c.folio), cn);
        // detener tells a run over a range to stop, unlike the refusal of a folio that is already
        // null or returned, after which the run goes on.
        EXPECT_TRUE(r.detener) << c.tabla.toStdString();
        EXPECT_FALSE(r.escrito);
        ASSERT_FALSE(r.mensajes.empty());
        EXPECT_EQ(r.mensajes.back().title, "ALERTA DE ANOMALÍA");
        EXPECT_TRUE(r.mensajes.back().text.contains("falla de prueba")) << r.mensajes.back().text.toStdString();
        EXPECT_EQ(libro(), antes) << c.tabla.toStdString();
        // The trigger's name is fixed, so it must go before the next case creates its own; left in
        // place, it would also make that case fail at the wrong table.
        cn.execute(QStringLiteral("DROP TRIGGER `%1`.falla_anulacion").arg(esquema));
    }
}

// The same for each statement in turn of a receipt of many lines: ten over two students and five
// months, two on one detail, two movements paid by cheque. Whichever fails, the folio keeps its
// receipt, movements, cheque links, credits and month rows, no audit row stays, and the desk is told.
TEST_F(AnulacionTest, UnaFallaEnCadaSentenciaDeUnaBoletaDeMuchasFilasNoDejaNadaYSeInforma)
{
    std::vector<FilaBoleta> lineas;
    // Nine fees: i % 2 alternates two students and 3 + i / 2 runs from month 3 to month 7. Each is
    // worth 50000 and pays 30000, which makes 270000.
    for (int i = 0; i < 9; ++i)
        lineas.push_back({detalle(QString("2222222%1-2").arg(i % 2), kApoAnula, "esco", 3 + i / 2, 50000, "QRB001"),
                          Pesos(30000)});
    // The tenth line pays the remaining 20000 of the first fee, so one detail has two movements
    // and the receipt adds up to 290000.
    lineas.push_back({lineas.front().folioDtll, Pesos(20000)});
    const BoletaRegistrada b = crear_boleta(300, "QRB001", kApoAnula, kAluAnula, QDate(2024, 3, 8), QDate(2024, 3, 8),
                                            Pesos(290000), "caja", "ctdo", lineas, {}, {}, cn);
    for (Folio m : {b.movimientos.at(1), b.movimientos.at(2)})
        cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, monto) VALUES (7, ?, 30000)", {m});
    // Adds to libro what a receipt of many lines also touches: states and payment dates, the month
    // rows, the cheque links and the count of reversals.
    const auto todo = [&] {
        return libro() + texto("SELECT CONCAT_WS('/', (SELECT GROUP_CONCAT(CONCAT(estado_dtll, fech_pago) ORDER BY folio_dtll) "
                               "FROM fnza_detalle_mensualidad), (SELECT GROUP_CONCAT(CONCAT(estado_mens, abono_mens, "
                               "fech_pago) ORDER BY folio_mens) FROM fnza_mensualidad), (SELECT GROUP_CONCAT(CONCAT("
                               "folio_mvto, fech_pago) ORDER BY folio_mvto) FROM fnza_movimientos_mensualidad), "
                               "(SELECT GROUP_CONCAT(folio_mvto ORDER BY folio_mvto) FROM fnza_chq_mvto), "
                               "(SELECT COUNT(*) FROM fnza_centralizacion_reversos))");
    };
    const QString antes = todo();
    // The result is dropped. The call comes before enCadaSentencia, so any statement it sends
    // stays out of the count.
    cn.maxPacketBytes();

    ResultadoFolio r;
    // Repeats the annulment with a different statement failing each time, and checks after each
    // failure. The lambda writes to the outer r, so once the last run goes through unhindered r
    // holds its success. Retrying works only because each failure leaves the receipt valid.
    const int enviadas = test::enCadaSentencia(
        cn, [&] { r = AnulaFolio(pedido(300), cn); },
        [&](int cual) {
            SCOPED_TRACE(cual);
            EXPECT_FALSE(r.escrito) << "a failed annulment reported as done";
            EXPECT_TRUE(r.detener);
            ASSERT_FALSE(r.mensajes.empty());
            EXPECT_EQ(r.mensajes.back().title, "ALERTA DE ANOMALÍA");
            EXPECT_EQ(todo(), antes);
        });
    // The total is 21. A statement added to or taken from the annulment changes it, and both the
    // sum and its explanation must then be updated.
    EXPECT_EQ(enviadas, 2 + 2 + 15 + 2)
        << "the folio's two reads, the annulment's savepoint and its fifteen (its cheques locked too, the journal's "
           "posting, the academy inscriptions it paid), the audit and log rows";
    // Once nothing fails it annuls, every line given back.
    EXPECT_TRUE(r.escrito);
    EXPECT_EQ(estado(300), "nula");
    EXPECT_EQ(numero("SELECT SUM(monto_abono) FROM fnza_detalle_mensualidad"), 0);
    EXPECT_EQ(filas("fnza_chq_mvto"), 0);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT estado_pago) FROM fnza_movimientos_mensualidad"), "nula");
    // The reversal covers the full receipt: 9 x 30000 + 20000 = 290000.
    EXPECT_EQ(numero("SELECT SUM(monto) FROM fnza_centralizacion_reversos WHERE documento = 'nula'"), 290000);
}

// With no annulment reasons stored, carga returns false after telling the user, and the message
// carries the error number, as text, in its title.
TEST_F(AnulacionTest, SinColegiosOSinMotivosLaVentanaNoAbre)
{
    cn.execute("DELETE FROM fnza_cod_anulacion");
    test::ScriptedDialogs dialogos;
    dialogos.expectMessage("No se encontraron Codigos de Anulación.");
    Form_Boletas_Anular w;
    EXPECT_FALSE(w.carga());
    EXPECT_EQ(dialogos.messages().at(0).title, "-2147220804");
}

// --- Rights and folio release ------------------------------------------------------------------------

TEST_F(AnulacionTest, ElDerechoSeLeeEnCadaAccionYUnaLecturaFallidaNoSeTomaPorFaltaDeDerecho)
{
    // Any number other than zero grants the right, so "2" counts. Zero, empty text, letters and a
    // user without a row all deny it.
    struct Caso {
        const char* valor;  // nullptr: no row
        bool concede;
    } casos[] = {{"1", true}, {"2", true}, {"0", false}, {"", false}, {"abc", false}, {nullptr, false}};
    for (const Caso& c : casos) {
        // Emptying the table leaves at most one row per case, and none for the nullptr case.
        cn.execute("DELETE FROM usuarios");
        if (c.valor)
            cn.execute("INSERT INTO usuarios (aut_nombre_usuario, liberacion_folios) VALUES ('CAJA1', ?)",
                       {QString::fromLatin1(c.valor)});
        EXPECT_EQ(TieneDerechoBoletas(DerechoBoletas::LiberacionFolios, cn), c.concede) << (c.valor ? c.valor : "sin fila");
    }
    cn.execute("UPDATE usuarios SET liberacion_folios = '1'");
    // A closed connection makes the read itself fail. The function must throw then, since
    // returning false would look like a user without the right.
    auto cerrada = db.openAnother();
    cerrada->close();
    EXPECT_THROW(TieneDerechoBoletas(DerechoBoletas::LiberacionFolios, *cerrada), platform::DbError);
}

TEST_F(AnulacionTest, LiberarFolios)
{
    for (qint64 f = 100; f <= 121; ++f)
        CrearBoletaNula(f, "QRB001", "01", cn, QDate(2024, 3, 1));
    // The range 300 to 305 will hold only these two null receipts, from two schools. Releasing it
    // shows that gaps are accepted and that the range is not limited to one school.
    CrearBoletaNula(301, "QRB001", "01", cn, QDate(2024, 3, 1));
    CrearBoletaNula(304, "QRC001", "01", cn, QDate(2024, 3, 1));
    boleta(400);
    AnulaFolio(pedido(400), cn);
    boleta(401, "QRB001", 4);
    AnulaFolio(pedido(401), cn);
    boleta(402, "QRB001", 5);
    // Puts the movement of the annulled 401 back to valid, giving a null receipt whose movement is
    // not null.
    cn.execute("UPDATE fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto l ON l.folio_mvto = m.folio_mvto "
               "JOIN fnza_boletas b ON b.folio_blta = l.folio_blta SET m.estado_pago = 'aprb' "
               "WHERE b.folio_blta_fisico = 401");
    const QString noNulas = "Los folios NO se pueden liberar si las boletas no se encuentran nulas";
    struct Caso {
        const char* ini;
        const char* fin;
        QString mensaje;
    } casos[] = {
        {"100", "121", "Ud. no puede eliminar un rango de mas de 20 folios"},
        {"100", "120", "Los folios fueron liberados satisfactoriamente"},
        {"121", "100", "No existe ese rango de folios"},
        {"400", "402", noNulas},  // a receipt still valid
        {"401", "401", noNulas},  // null, but a movement of it is not
        {"x1", "5", "Los folios deben ser números enteros."},
        {"300", "305", "Los folios fueron liberados satisfactoriamente"},
        {"400", "400", "Los folios fueron liberados satisfactoriamente"},
    };
    // The cases run in order on the same data. One valid receipt blocks the whole of 400 to 402,
    // which leaves 400 in place for the last case to release alone.
    for (const Caso& c : casos)
        EXPECT_EQ(LiberaFolios(c.ini, c.fin, cn).mensaje.text, c.mensaje) << c.ini;
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(folio_blta_fisico ORDER BY folio_blta) FROM fnza_boletas"), "121,401,402");
    // OFFSET 1 picks the second release that succeeded, since refusals write no entry. It records
    // the folios actually found, 301 to 304, not the 300 to 305 that was asked for.
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', accion_detalle, folio_inicial, folio_final) FROM fnza_historico_log "
                    "WHERE accion = 'Liberación de folios' ORDER BY id LIMIT 1 OFFSET 1"),
              "Se han liberado los folios desde el 301 hasta el 304 301 304");
    // The annulled receipt's movement and link went with it; the valid receipt's stayed.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_dtll_mvto"), 2);
    // The two left are those of 401 and 402.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_movimientos_mensualidad"), 2);

    cn.execute("UPDATE usuarios SET liberacion_folios = '0'");
    EXPECT_EQ(LiberaFolios("121", "121", cn).mensaje.text, "Ud. no tiene privilegios para realizar cambios en este modulo");
}

// A receipt booked into the range by another workstation while the release runs is never deleted.
TEST_F(AnulacionTest, UnaBoletaQueOtroPuestoRegistraEnElRangoNoSeBorra)
{
    for (qint64 f = 100; f <= 104; ++f)
        CrearBoletaNula(f, "QRB001", "01", cn, QDate(2024, 3, 1));
    const Folio d = detalle(kAluAnula, kApoAnula, "esco", 3, 100000, "QRB001");
    auto otro = db.openAnother();
    // The booking of 105 stays uncommitted while the release starts, so it is pending inside the
    // range 100 to 110.
    platform::Transaction tx(*otro);
    crear_boleta(105, "QRB001", kApoAnula, kAluAnula, QDate(2024, 3, 8), QDate(2024, 3, 8), Pesos(100000), "caja", "ctdo",
                 {{d, Pesos(100000)}}, {}, {}, *otro);
    ResultadoLiberacionFolios r;
    std::thread liberacion([&] {
        // The thread opens its own connection, because the release has to run as a separate
        // session alongside the open transaction.
        auto propia = db.openAnother();
        r = LiberaFolios("100", "110", *propia);
    });
    // Gives the release time to reach the pending row before the commit. Had it looked only at
    // committed data, it would have found five null receipts and released them.
    QThread::msleep(500);
    tx.commit();
    // r is written by the thread, so it may be read only after the join.
    liberacion.join();
    EXPECT_EQ(r.mensaje.text, "Los folios NO se pueden liberar si las boletas no se encuentran nulas");
    // Five null receipts plus 105: the refusal covers the whole range, so not even the null ones
    // are deleted.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas"), 6);
}

TEST_F(AnulacionTest, LaVentanaDeLiberacionVaciaLasCajas)
{
    CrearBoletaNula(100, "QRB001", "01", cn, QDate(2024, 3, 1));
    test::ScriptedDialogs dialogos;
    Form_liberar_folios w;
    w.txt_inicial->setText("100");
    // Filling in the first box copies its value to the second, so a single folio needs typing
    // once.
    EXPECT_EQ(w.txt_final->text(), "100");
    dialogos.expectMessageExact("Los folios fueron liberados satisfactoriamente");
    w.cmd_eliminar_Click();
    EXPECT_TRUE(w.txt_inicial->text().isEmpty());
    cn.execute("UPDATE usuarios SET liberacion_folios = ''");
    w.txt_inicial->setText("100");
    dialogos.expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
    w.cmd_eliminar_Click();
    // After a refusal the typed folio stays in the box; only a successful release empties it.
    EXPECT_EQ(w.txt_inicial->text(), "100");
}

}  // namespace
