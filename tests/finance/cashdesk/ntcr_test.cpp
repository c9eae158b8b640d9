/*
 * Tests credit notes from the typed amount of a line to the printed or electronic document,
 * against a real database for whatever touches the book. A note grows line by line through
 * CreaNTCR while pending; a window reads it with LeeNotaPendiente, and IngresaNotaLibro issues it
 * only if it still matches what was read. The electronic path calls EnviaNotaElectronica before
 * that book entry. Many tests follow the fee detail's credit, which is what its movements paid
 * less its valid lines. Races between desks use a second connection, and the document texts are
 * compared with golden files.
 */
#include "finance/cashdesk/ntcr_emision.h"
#include "finance/cashdesk/ntcr_ventana.h"
#include "finance/cashdesk/ntcr_mantencion.h"

#include "common/base64.h"
#include "common/ini.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/mover_pago.h"
#include "finance/ledger/notas_credito.h"
#include "platform/cp1252.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/dorado.h"
#include "testkit/falla_sentencia.h"
#include "testkit/source_tree.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::FinanzasTest;

namespace {

const QString kApoNtcr = QStringLiteral("12345678-5");
const QString kAluNtcr = QStringLiteral("22222222-2");

// The golden file of the credit notes' folder.
QByteArray comparaGoldenNtcr(const QString& nombre, const QByteArray& obtenido)
{
    return kalmeo::test::dorado(QStringLiteral("nota_credito/") + nombre, obtenido);
}

// Puts every receipt made by boleta() on one shared fee detail, so the credit that filaDetalle
// shows is the sum over all the receipts of a test less the lines of its notes. filaDetalle reads
// as state, credit and fee, as in "abon 20000 90000".
class NtcrTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        // The tests pass these codes to CreaNTCR by number and expect their descriptions back, so
        // PROTESTO has to stay 1.
        cn.execute("INSERT INTO fnza_glosa (cod_glosa, descripcion, valido) VALUES (1, 'PROTESTO', 'SI'), "
                   "(2, 'RESCATE', 'SI'), (3, 'DEVOLUCION', 'SI'), (4, 'ANTIGUA', 'NO')");
    }
    // A receipt of one movement per amount, on one detail of 90000.
    BoletaRegistrada boleta(qint64 folio, std::vector<qint64> montos, const QString& colegio = "QRA001",
                            const QString& apo = kApoNtcr)
    {
        // The detail is created by the first receipt and reused by later ones, whatever guardian
        // or campus they pass. A test that needs another detail sets dtll_ to 0 first.
        if (!dtll_)
            dtll_ = detalle(kAluNtcr, apo, "esco", 3, 90000, colegio);
        std::vector<FilaBoleta> filas;
        // The receipt's total is summed from its rows, so the two agree whatever amounts a test
        // passes.
        qint64 total = 0;
        for (qint64 m : montos) {
            filas.push_back(FilaBoleta{dtll_, Pesos(m), 1});
            total += m;
        }
        return crear_boleta(folio, colegio, apo, kAluNtcr, QDate(2024, 3, 8), QDate(2024, 3, 8), Pesos(total), "caja", "",
                            filas, "ctdo", "chqe", cn);
    }
    // Builds what the window holds when the cashier issues. The note is read at this moment, so
    // call it after the lines are created; a line added or removed later makes the issue refuse
    // this copy as changed.
    EmisionNota emision(const QString& estado = "pend", const QString& folio = "77", const QString& colegio = "QRA001",
                        const QString& apo = kApoNtcr)
    {
        EmisionNota e;
        e.rutApo = apo;
        e.colegio = colegio;
        e.estado = estado;
        e.textoFolio = folio;
        e.fecha = QDate(2024, 4, 2);
        e.formaPago = 1;
        e.runAlu = kAluNtcr;
        e.nota = LeeNotaPendiente(apo, colegio, estado, cn);
        e.textoTotal = e.nota.total.texto();
        return e;
    }
    // Lists the notes in creation order as campus, state, physical folio and amount, for example
    // "QRA001 pend 0 2000" for a pending note, which has folio 0 until it is issued.
    QString notasGuardadas()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', colegio, estado_ntcr, folio_fisico_ntcr, monto_ntcr) "
                     "ORDER BY folio_ntcr SEPARATOR ', ') FROM fnza_ntcr");
    }
    // Fee detail shared by the receipts of the test; 0 until the first one is made.
    Folio dtll_ = 0;
};

TEST_F(NtcrTest, ElMontoTecleadoDeUnaLinea)
{
    struct Caso {
        const char* texto;
        const char* mensaje;  // empty: accepted
    };
    // A null message stands for a refusal whose wording belongs to the amount reader, so only the
    // field name is looked for. The dot in "20.000" separates thousands: it reads as 20000,
    // exactly what may be given back, and passes, while 20001 is one peso over.
    const Caso casos[] = {
        {"", "Debe ingresar el monto de «Valor Credito»."},
        {"0", "El valor del crédito debe ser mayor que cero."},
        {"-5", "El valor del crédito debe ser mayor que cero."},
        {"1,5", nullptr},
        {"20.000", ""},
        {"20001", "el monto de la nota de credito es superior al valor de la boleta"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        const LineaValidada v = ValidaLineaNota({"15", "PROTESTO", "A1", k.texto, Pesos(20000)});
        if (!k.mensaje) {
            ASSERT_TRUE(v.rechazo);  // a fraction of a peso: the reader's own refusal
            EXPECT_TRUE(v.rechazo->text.contains("Valor Credito"));
        } else if (QString(k.mensaje).isEmpty()) {
            EXPECT_FALSE(v.rechazo);
            EXPECT_EQ(v.monto, Pesos(20000));
            EXPECT_EQ(v.codGlosa, 1);
            EXPECT_EQ(v.folioBlta, 15);
        } else {
            ASSERT_TRUE(v.rechazo);
            EXPECT_EQ(v.rechazo->text, k.mensaje);
        }
    }
    // The window's own checks come first.
    EXPECT_EQ(ValidaLineaNota({"0", "PROTESTO", "A1", "5", Pesos(9)}).rechazo->text, "Hay error en la seleccion de boleta");
    // The amount here, 5 out of 9, would be accepted, so the missing glosa is the only cause of
    // the refusal.
    EXPECT_EQ(ValidaLineaNota({"15", "", "", "5", Pesos(9)}).rechazo->text, "Debe seleccionar la glosa de la nota de credito");
    EXPECT_EQ(ValidaLineaNota({"15", "Agregar Nueva Glosa...", "OTRO", "5", Pesos(9)}).rechazo->text, "Glosa no valida");
}

TEST_F(NtcrTest, ElRemanenteDelMovimientoSeReleeAlEscribirLaLinea)
{
    // One movement of 30000. After a line of 10000 the movement may still give back 20000, so
    // 20001 is refused, and so is a line of 0.
    const BoletaRegistrada b = boleta(10, {30000});
    const MovimientoNota m = MovimientosNota(b.folioBlta, cn).at(0);
    ASSERT_TRUE(CreaNTCR(b.folioBlta, m.folioMvto, Pesos(10000), kApoNtcr, 1, cn).valor);
    EXPECT_EQ(RemanenteMovimiento(b.folioBlta, m, cn), Pesos(20000));
    EXPECT_FALSE(CreaNTCR(b.folioBlta, m.folioMvto, Pesos(20001), kApoNtcr, 1, cn).valor);
    EXPECT_FALSE(CreaNTCR(b.folioBlta, m.folioMvto, Pesos(0), kApoNtcr, 1, cn).valor);

    // Two desks offered 20000 each: one line goes in, the other is refused under the lock.
    auto otra = db.openAnother();
    Resultado<bool> segunda;
    {
        // The first desk's line is written but not committed while the second desk tries. The
        // second waits on the lock, and once the commit frees it, it reads a remainder of 20000 -
        // 20000 = 0 and is refused.
        platform::Transaction tx(cn);
        ASSERT_TRUE(CreaNTCR(b.folioBlta, m.folioMvto, Pesos(20000), kApoNtcr, 1, cn).valor);
        std::thread estacion([&] { segunda = CreaNTCR(b.folioBlta, m.folioMvto, Pesos(20000), kApoNtcr, 2, *otra); });
        // Gives the other thread time to reach the lock. Without the pause the second call could
        // start after the commit: it would still be refused, but the wait would go untested.
        QThread::msleep(300);
        tx.commit();
        // The result is written by the other thread, so it may be read only after the join.
        estacion.join();
    }
    EXPECT_FALSE(segunda.valor);
    ASSERT_EQ(segunda.avisos.mensajes.size(), 1u);
    EXPECT_EQ(segunda.avisos.mensajes[0].text, "el monto de la nota de credito es superior al valor de la boleta");
    EXPECT_EQ(numero("SELECT SUM(monto_pago) FROM fnza_detalle_ntcr"), 30000);
    // The movement paid 30000 and the lines gave back 10000 and 20000, so the credit is 0 and the
    // detail goes back from "abon" to "impg".
    EXPECT_EQ(filaDetalle(dtll_), "impg 0 90000") << "never credited back more than the movement paid";

    // Taken out, the amount is offered again.
    const qint64 linea = numero("SELECT MAX(folio_dtll_ntcr) FROM fnza_detalle_ntcr");
    // The refused line was not written, so the highest folio is the line of 20000. Taking it out
    // puts 20000 back on the detail and leaves the note with its first 10000.
    ASSERT_TRUE(QuitaLineaNota(linea, cn).valor);
    EXPECT_EQ(RemanenteMovimiento(b.folioBlta, m, cn), Pesos(20000));
    EXPECT_EQ(filaDetalle(dtll_), "abon 20000 90000");
    EXPECT_EQ(numero("SELECT monto_ntcr FROM fnza_ntcr"), 10000);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Quitar Línea Nota de Crédito'"), 1)
        << "the money given back has its audit row";
}

// What every movement listed may still give back is read in one statement, for a receipt of one
// movement as for one of ten: each gives what it paid less the lines its detail already took there.
TEST_F(NtcrTest, LosRemanentesDeLosMovimientosListadosEnUnaSentencia)
{
    const struct {
        qint64 folio;
        int movimientos;
    } casos[] = {{31, 1}, {32, 10}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.movimientos);
        const BoletaRegistrada b = boleta(c.folio, std::vector<qint64>(static_cast<size_t>(c.movimientos), 5000));
        const std::vector<MovimientoNota> movs = MovimientosNota(b.folioBlta, cn);
        ASSERT_EQ(movs.size(), static_cast<size_t>(c.movimientos));
        ASSERT_TRUE(CreaNTCR(b.folioBlta, movs.front().folioMvto, Pesos(1000), kApoNtcr, 1, cn).valor);
        std::vector<Pesos> remanentes;
        // Created after the receipt and its line, so that it counts the statements of the one read
        // below and not those of the setup.
        test::CuentaSentencias cuenta(&cn);
        remanentes = RemanentesMovimientos(b.folioBlta, movs, cn);
        EXPECT_EQ(cuenta.cuantas(), 1) << cuenta.textos().join("\n").toStdString();
        // The line of 1000 was made on the first movement, yet all ten show 5000 - 1000 = 4000:
        // lines are matched by receipt and detail, which these movements share.
        EXPECT_EQ(remanentes, std::vector<Pesos>(movs.size(), Pesos(4000)));
    }
    // With no movements to look up, the result is an empty list.
    EXPECT_TRUE(RemanentesMovimientos(31, {}, cn).empty());
}

TEST_F(NtcrTest, QuitarUnaLineaEsUnaTransaccionYSeRechazaSiLaNotaCambio)
{
    // Lines of one receipt and detail share what the detail's movements paid: 1000 each.
    const BoletaRegistrada b = boleta(10, {5000, 5000, 5000});
    // Three movements paid 15000 and three lines give back 3000, leaving a credit of 12000 before
    // the first removal.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(CreaNTCR(b.folioBlta, b.movimientos[i], Pesos(1000), kApoNtcr, 1, cn).valor);
    const NotaPendienteVista v = LeeNotaPendiente(kApoNtcr, "QRA001", "pend", cn);
    ASSERT_EQ(v.lineas.size(), 3u);
    EXPECT_EQ(v.total, Pesos(3000));
    EXPECT_EQ(v.lineas[0].glosa, "PROTESTO");
    EXPECT_EQ(v.lineas[0].folioBoleta, "10");
    EXPECT_EQ(v.lineas[0].mes, "03 / 2024");

    ASSERT_TRUE(QuitaLineaNota(v.lineas[0].folioDtllNtcr, cn).valor);
    // Removal undoes the line in both places: the credit rises from 12000 to 13000 and the note
    // falls from 3000 to 2000.
    EXPECT_EQ(filaDetalle(dtll_), "abon 13000 90000");
    EXPECT_EQ(notasGuardadas(), "QRA001 pend 0 2000");

    struct Caso {
        const char* que;
        qint64 linea;
        const char* texto;
    };
    // Marks the line annulled straight in the table, which moves no money. That is why the credit
    // is still 13000 and the note still 2000 at the end of the test, where an annulment through
    // AnulaLineaNotaCredito would give the line's amount back to the detail.
    cn.execute("UPDATE fnza_detalle_ntcr SET nulo = 'SI' WHERE folio_dtll_ntcr = ?", {v.lineas[1].folioDtllNtcr});
    const Caso antes[] = {
        {"taken out twice", v.lineas[0].folioDtllNtcr, "La línea ya no está en la nota de crédito: otra estación la quitó."},
        {"annulled", v.lineas[1].folioDtllNtcr, "La línea está anulada y no se puede quitar."},
    };
    for (const Caso& k : antes) {
        SCOPED_TRACE(k.que);
        const Resultado<bool> r = QuitaLineaNota(k.linea, cn);
        EXPECT_FALSE(r.valor);
        ASSERT_EQ(r.avisos.mensajes.size(), 1u);
        EXPECT_EQ(r.avisos.mensajes[0].text, k.texto);
    }
    // Issued meanwhile: its lines stay.
    ASSERT_TRUE(IngresaNotaLibro(emision(), ClaseNota::Papel, true, cn).emitida);
    // This line could have been taken out a moment ago; what stops it now is the state of its
    // note.
    const Resultado<bool> r = QuitaLineaNota(v.lineas[2].folioDtllNtcr, cn);
    EXPECT_FALSE(r.valor);
    EXPECT_EQ(r.avisos.mensajes.at(0).text,
              "La nota de crédito ya fue emitida o anulada: sus líneas ya no se pueden quitar.");
    EXPECT_EQ(filaDetalle(dtll_), "abon 13000 90000");
    EXPECT_EQ(notasGuardadas(), "QRA001 aprb 77 2000");
}

// A line gave 30000 back and another desk then paid the fee in full again: giving the line back
// now (taken out, the line annulled, or its note annulled) would credit the fee above its price,
// so each is refused, naming the fee, and nothing changes. With the new payment annulled first,
// each goes through.
TEST_F(NtcrTest, UnaLineaNoDevuelveSuMontoAUnaCuotaPagadaDeNuevo)
{
    // The receipt pays the whole 90000 and the line gives back 30000, leaving 60000. The second
    // receipt pays 30000 and closes the fee at 90000 again, so returning the line's amount would
    // make 120000 on a fee of 90000.
    const BoletaRegistrada b = boleta(10, {90000});
    ASSERT_TRUE(CreaNTCR(b.folioBlta, b.movimientos.at(0), Pesos(30000), kApoNtcr, 3, cn).valor);
    const qint64 linea = numero("SELECT folio_dtll_ntcr FROM fnza_detalle_ntcr");
    const qint64 nota = numero("SELECT folio_ntcr FROM fnza_ntcr");
    auto otra = db.openAnother();
    crear_boleta(11, "QRA001", kApoNtcr, kAluNtcr, QDate(2024, 3, 9), QDate(2024, 3, 9), Pesos(30000), "caja", "",
                 {{dtll_, Pesos(30000), 1}}, "ctdo", "chqe", *otra);
    ASSERT_EQ(filaDetalle(dtll_), "clda 90000 90000");
    const QString rechazo = QStringLiteral("La cuota de folio interno nº%1 (vencimiento 10/03/2024) vale $90000 y ya tiene "
                                           "abonados $90000: se volvió a pagar después de esta línea. Devolverle $30000 "
                                           "la dejaría abonada sobre su valor; anule primero el pago nuevo. No se ha "
                                           "modificado.")
                                .arg(dtll_);
    // The text of lines and notes taken here is compared after each refusal, to show that neither
    // a line's annulled mark nor a note's state or amount was touched.
    const QString lineas = "SELECT GROUP_CONCAT(CONCAT_WS(' ', folio_dtll_ntcr, nulo, monto_pago)) FROM fnza_detalle_ntcr";
    const QString antes = texto(lineas) + notasGuardadas();
    // Brings the three ways of returning a line's amount to one shape: an empty result means it
    // went through, anything else is the refusal. QuitaLineaNota needs its own wrapper because it
    // reports through avisos and the other two through rechazo.
    const std::function<std::optional<platform::MessageRequest>()> devoluciones[] = {
        [&]() -> std::optional<platform::MessageRequest> {
            const Resultado<bool> r = QuitaLineaNota(linea, *otra);
            return r.valor ? std::nullopt : std::optional(r.avisos.mensajes.at(0));
        },
        [&] { return AnulaLineaNotaCredito(nota, linea, "30000", *otra).rechazo; },
        [&] { return AnulaNotaCredito(nota, "30000", *otra).rechazo; },
    };
    // The three share the same line and note, which works only because each is refused and leaves
    // them as they were for the next.
    for (const auto& devuelve : devoluciones) {
        const std::optional<platform::MessageRequest> r = devuelve();
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->text, rechazo);
        EXPECT_EQ(filaDetalle(dtll_), "clda 90000 90000");
        EXPECT_EQ(texto(lineas) + notasGuardadas(), antes);
    }
    // Annulling the new receipt brings the credit down to 60000. The line's 30000 then fits, and
    // the fee ends at exactly 90000.
    ASSERT_TRUE(AnularBoleta(11, QDate(2024, 3, 10), cn, "dete", "QRA001").valor);
    EXPECT_TRUE(AnulaLineaNotaCredito(nota, linea, "30000", *otra).hecha);
    EXPECT_EQ(filaDetalle(dtll_), "clda 90000 90000");
}

// The annulment of a note, of one of its lines, and the removal of a line lock the receipts the
// lines gave back part of with the book's other rows, in receipt order, before the note's row: never
// one by one in line order after it, which another workstation locking in the book's order would
// meet the other way round.
TEST_F(NtcrTest, LasBoletasDeLasLineasSeBloqueanAntesDeLaNotaEnElOrdenDelLibro)
{
    const BoletaRegistrada primera = boleta(10, {30000});
    const BoletaRegistrada segunda = boleta(11, {30000});
    // The lines in the other order than their receipts.
    ASSERT_TRUE(CreaNTCR(segunda.folioBlta, segunda.movimientos.at(0), Pesos(10000), kApoNtcr, 3, cn).valor);
    // The note's first line belongs to receipt 11 and its second to receipt 10. Locking in line
    // order would therefore take 11 before 10, the opposite of the book's order.
    ASSERT_TRUE(CreaNTCR(primera.folioBlta, primera.movimientos.at(0), Pesos(10000), kApoNtcr, 3, cn).valor);
    const qint64 nota = numero("SELECT folio_ntcr FROM fnza_ntcr");
    const qint64 linea = numero("SELECT MIN(folio_dtll_ntcr) FROM fnza_detalle_ntcr");
    auto otra = db.openAnother();
    // Where the first lock of fnza_boletas and of the note's row come in what `trabajo` sends.
    const auto orden = [&](const std::function<void()>& trabajo) {
        // Counts on the second connection only. The rows the test itself reads or writes through
        // cn, even inside the work passed in, do not appear in the list.
        test::CuentaSentencias cuenta(otra.get());
        trabajo();
        // -1 means that no such lock was seen. The two checks for 0 or more are needed because a
        // missing receipt lock, at -1, would otherwise pass as coming before the note's.
        int boletas = -1, notaBloqueada = -1;
        QString boletasSql;
        for (int i = 0; i < cuenta.cuantas(); ++i) {
            const QString& q = cuenta.textos().at(i);
            // Plain reads do not count: a receipt or a note may be read earlier without locking
            // it.
            if (!q.contains("FOR UPDATE"))
                continue;
            if (boletas < 0 && q.contains("fnza_boletas")) {
                boletas = i;
                boletasSql = q;
            }
            // With FROM in front, the search does not match the lines' table, fnza_detalle_ntcr,
            // whose lock may come at another point.
            if (notaBloqueada < 0 && q.contains("FROM fnza_ntcr"))
                notaBloqueada = i;
        }
        EXPECT_GE(boletas, 0);
        EXPECT_GE(notaBloqueada, 0);
        EXPECT_LT(boletas, notaBloqueada) << cuenta.textos().join("\n").toStdString();
        return boletasSql;
    };
    orden([&] { ASSERT_TRUE(QuitaLineaNota(linea, *otra).valor); });
    // The first line is gone by now, so the lowest folio is the line of receipt 10, whose 10000 is
    // the amount passed.
    orden([&] { EXPECT_TRUE(AnulaLineaNotaCredito(nota, numero("SELECT MIN(folio_dtll_ntcr) FROM fnza_detalle_ntcr"),
                                                  "10000", *otra).hecha); });
    ASSERT_TRUE(CreaNTCR(segunda.folioBlta, segunda.movimientos.at(0), Pesos(5000), kApoNtcr, 3, cn).valor);
    ASSERT_TRUE(CreaNTCR(primera.folioBlta, primera.movimientos.at(0), Pesos(5000), kApoNtcr, 3, cn).valor);
    // The highest folio is the note that took the two new lines; their 5000 + 5000 make the 10000
    // passed to the annulment.
    const qint64 otraNota = numero("SELECT MAX(folio_ntcr) FROM fnza_ntcr");
    orden([&] { EXPECT_TRUE(AnulaNotaCredito(otraNota, "10000", *otra).hecha); });
}

TEST_F(NtcrTest, LaReglaDelFolio)
{
    // An issued paper note (folio 77, QRA001), an annulled one (folio 80), an electronic one (90).
    cn.execute("INSERT INTO fnza_ntcr (run_apo, colegio, folio_fisico_ntcr, estado_ntcr, tipo_ntcr) VALUES "
               "('1-9', 'QRA001', 77, 'aprb', 0), ('1-9', 'QRA001', 80, 'nula', 0), ('1-9', 'QRA001', 90, 'aprb', 3)");
    // Gives the guardian the pending note that the cases below try to issue.
    const BoletaRegistrada b = boleta(10, {5000});
    ASSERT_TRUE(CreaNTCR(b.folioBlta, b.movimientos[0], Pesos(5000), kApoNtcr, 1, cn).valor);
    struct Caso {
        const char* folio;
        const char* colegio;
        ClaseNota clase;
        bool emite;
    };
    // The order matters: a refused case leaves the note pending for the next one, while the
    // accepted one issues it, so that one has to be last. Folio 77 is free for an electronic note
    // although a paper note of the same campus holds it.
    const Caso casos[] = {
        {"77", "QRA001", ClaseNota::Papel, false},       // issued in the campus
        {"80", "QRA001", ClaseNota::Papel, false},       // an annulled note keeps its folio
        {"0", "QRA001", ClaseNota::Papel, false},        // the pending note itself carries 0
        {"90", "QRA001", ClaseNota::Papel, false},       // paper: any note of the campus
        {"77", "QRA001", ClaseNota::Electronica, true},  // electronic: electronic notes only
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.folio) + (k.clase == ClaseNota::Papel ? " papel" : " electrónica"));
        // The fourth argument asks for the audit row: other tests here find one 'Notas de Credito'
        // row after passing true and none after passing false.
        const ResultadoNota r = IngresaNotaLibro(emision("pend", k.folio, k.colegio), k.clase, true, cn);
        EXPECT_EQ(r.emitida, k.emite);
        if (!k.emite) {
            ASSERT_TRUE(r.rechazo);
            EXPECT_EQ(r.rechazo->text, "Folio de Nota de Crédito ya se encuentra ingresado a la Base de Datos");
            EXPECT_EQ(r.rechazo->icon, platform::Icon::Critical);
        }
    }
    // The issue stamps the note with the class it was issued as, type 3 for electronic, and with
    // the date and form of payment that emision() filled in.
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', folio_fisico_ntcr, tipo_ntcr, estado_ntcr, tipo_pago, fecha_ntcr) FROM fnza_ntcr "
                    "WHERE run_apo = ?",
                    {kApoNtcr}),
              "77 3 aprb ctdo 2024-04-02");
    // Another campus takes the same folio; a stored repeat stays outside the key.
    cn.execute("INSERT INTO fnza_ntcr (run_apo, colegio, folio_fisico_ntcr, estado_ntcr) VALUES ('1-9', 'QRB001', 77, 'aprb')");
    // A row marked as a repeat has no value in the unique key's column, and a unique index accepts
    // many nulls, so it can stand beside the issued 77.
    cn.execute("INSERT INTO fnza_ntcr (run_apo, colegio, folio_fisico_ntcr, estado_ntcr, folio_repetido) "
               "VALUES ('1-9', 'QRA001', 77, 'aprb', 1)");
    // The same row without the repeat mark is refused by the database itself, even when no code
    // has looked for the folio first.
    EXPECT_THROW(cn.execute("INSERT INTO fnza_ntcr (run_apo, colegio, folio_fisico_ntcr, estado_ntcr) "
                            "VALUES ('1-9', 'QRA001', 77, 'aprb')"),
                 platform::DbError);
    // Texts that are no folio are refused before anything is read.
    for (const char* t : {"12a", "-3", "1.5"}) {
        // The guardian has no pending note left by now, yet the refusal is about the folio: its
        // text is checked before the note.
        const ResultadoNota r = IngresaNotaLibro(emision("pend", t), ClaseNota::Papel, true, cn);
        EXPECT_FALSE(r.emitida);
        EXPECT_TRUE(r.rechazo->text.startsWith("El folio"));
    }
}

TEST_F(NtcrTest, LaMigracionDejaFueraDeLaClaveLosFoliosRepetidosGuardados)
{
    // A book from before the key: the same folio issued twice in a campus, on paper and
    // electronically, and once more in another campus.
    cn.execute("ALTER TABLE fnza_ntcr DROP INDEX fnza_ntcr_folio_emitido");
    // Covers a repeat within paper, a repeat within electronic, the same folio in another campus,
    // and a pending note with folio 0.
    cn.execute("INSERT INTO fnza_ntcr (run_apo, colegio, folio_fisico_ntcr, estado_ntcr, tipo_ntcr) VALUES "
               "('1-9', 'QRA001', 77, 'aprb', 0), ('2-7', 'QRA001', 77, 'nula', 0), ('3-5', 'QRA001', 77, 'aprb', 3), "
               "('4-3', 'QRA001', 77, 'aprb', 3), ('5-1', 'QRB001', 77, 'aprb', 0), ('6-K', 'QRA001', 0, 'pend', 0)");
    QFile f(kalmeo::test::sourceDir() + "/db/migrations/3300_finance_notas_credito_emision.sql");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString sql = QString::fromUtf8(f.readAll());
    // Runs the migration's own UPDATE instead of a copy of it. The statement is cut from its first
    // words to the next semicolon, so a semicolon inside it, even in a text, would cut it short.
    const qsizetype desde = sql.indexOf("UPDATE fnza_ntcr n");
    ASSERT_GE(desde, 0);
    cn.execute(sql.mid(desde, sql.indexOf(';', desde) - desde));
    // The key can be created only if the UPDATE left no two rows with the same value, so this
    // statement is a check as well.
    cn.execute("ALTER TABLE fnza_ntcr ADD UNIQUE KEY fnza_ntcr_folio_emitido (folio_emitido)");
    // The earliest note of each campus, folio and class keeps the key, as in QRA001|77|P for paper
    // and QRA001|77|E for electronic. Later ones are marked 1 and have none, even when annulled.
    // The pending note has no key either, without being a repeat.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', run_apo, folio_repetido, COALESCE(folio_emitido, '-')) "
                    "ORDER BY folio_ntcr SEPARATOR ', ') FROM fnza_ntcr"),
              "1-9 0 QRA001|77|P, 2-7 1 -, 3-5 0 QRA001|77|E, 4-3 1 -, 5-1 0 QRB001|77|P, 6-K 0 -");
}

TEST_F(NtcrTest, LasBusquedasDeMantencion)
{
    cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, 'PEREZ', 'SOTO', 'JUAN')",
               {kApoNtcr});
    // Two notes belong to guardians absent from apoderados. They fall in the date range searched
    // below and must still be left out of the list.
    cn.execute("INSERT INTO fnza_ntcr (run_apo, colegio, folio_fisico_ntcr, estado_ntcr, fecha_ntcr) VALUES "
               "(?, 'QRA001', 0, 'pend', '1111-11-11'), (?, 'QRA001', 81, 'aprb', '2024-04-02'), "
               "(?, 'QRB001', 0, 'penf', '1111-11-11'), ('00000000-0', 'QRA001', 90, 'nula', '2024-04-03'), "
               "('77777777-7', 'QRA001', 91, 'aprb', '2024-04-02')",
               {kApoNtcr, kApoNtcr, kApoNtcr});
    auto folios = [&](const FiltroNotas& f) {
        QStringList r;
        for (const NotaMantencion& n : BuscaNotas(f, cn))
            r << QString("%1 %2").arg(n.colegio).arg(n.folioFisico);
        return r.join(", ");
    };
    struct Caso {
        const char* que;
        FiltroNotas filtro;
        const char* esperado;
    };
    // An empty folio is searched as 0 and so finds the pending note, and "0081" is read as the
    // number 81. The folio search stays within its campus, which leaves out the 0 of QRB001, while
    // the search for notes not issued covers both campuses.
    const Caso casos[] = {
        // A note not issued has no date: never found by dates; one whose guardian is not in
        // apoderados is never listed.
        {"fechas", {BusquedaNotas::Fecha, QDate(2024, 1, 1), QDate(2024, 12, 31)}, "QRA001 81"},
        {"apoderado", {BusquedaNotas::Apoderado, {}, {}, false, kApoNtcr}, "QRA001 0, QRA001 81, QRB001 0"},
        {"apoderado, emitidas", {BusquedaNotas::Apoderado, {}, {}, true, kApoNtcr}, "QRA001 81"},
        {"folio vacío", {BusquedaNotas::Folio, {}, {}, false, {}, "", "QRA001"}, "QRA001 0"},
        {"folio con ceros", {BusquedaNotas::Folio, {}, {}, false, {}, "0081", "QRA001"}, "QRA001 81"},
        {"no emitidas", {BusquedaNotas::NoEmitidas}, "QRA001 0, QRB001 0"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(folios(k.filtro), k.esperado) << k.que;
    // The null note shows once a guardian 00000000-0 exists.
    cn.execute("INSERT INTO apoderados (rut_apo) VALUES ('00000000-0')");
    // The range starts and ends on the note's own date, so both ends are included.
    EXPECT_EQ(folios({BusquedaNotas::Fecha, QDate(2024, 4, 3), QDate(2024, 4, 3)}), "QRA001 90");
}

TEST_F(NtcrTest, UnFolioDesdeDosCajasSeEmiteUnaVez)
{
    const QString otroApo = QStringLiteral("7654321-6");
    const BoletaRegistrada a = boleta(10, {5000});
    // Makes the next receipt create a detail of its own for the second guardian, instead of paying
    // the first one's.
    dtll_ = 0;
    const BoletaRegistrada b = boleta(11, {5000}, "QRA001", otroApo);
    ASSERT_TRUE(CreaNTCR(a.folioBlta, a.movimientos[0], Pesos(5000), kApoNtcr, 1, cn).valor);
    ASSERT_TRUE(CreaNTCR(b.folioBlta, b.movimientos[0], Pesos(5000), otroApo, 1, cn).valor);
    // Both desks read their notes before either issues, so both hold folio 500 believing it free.
    const EmisionNota ea = emision("pend", "500");
    const EmisionNota eb = emision("pend", "500", "QRA001", otroApo);
    auto otra = db.openAnother();
    ResultadoNota rb;
    {
        // The first issue stays uncommitted while the second tries the same folio. Only after the
        // commit can the second be decided, and it then finds 500 taken. The pause lets it arrive
        // while the first is still open.
        platform::Transaction tx(cn);
        ASSERT_TRUE(IngresaNotaLibro(ea, ClaseNota::Papel, true, cn).emitida);
        std::thread estacion([&] { rb = IngresaNotaLibro(eb, ClaseNota::Papel, true, *otra); });
        QThread::msleep(300);
        tx.commit();
        estacion.join();
    }
    EXPECT_FALSE(rb.emitida);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_ntcr WHERE folio_fisico_ntcr = 500"), 1);
    // The refused issue must leave no audit row either.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Notas de Credito'"), 1);
}

TEST_F(NtcrTest, LasNotasCerradasSeEmitenDeAUnaYSoloConLasLineasMostradas)
{
    // Lines on one receipt and detail lower what all its movements may give back, so the lines are
    // of 1 peso: after 42 of them each movement of 100 still has 58 to give.
    const BoletaRegistrada b = boleta(10, std::vector<qint64>(45, 100));
    for (int i = 0; i < 42; ++i)
        ASSERT_TRUE(CreaNTCR(b.folioBlta, b.movimientos[i], Pesos(1), kApoNtcr, 1, cn).valor);
    // A note takes 20 lines and is then closed as "penf", and the next line opens another: 42
    // lines make 20, 20 and 2.
    EXPECT_EQ(notasGuardadas(), "QRA001 penf 0 20, QRA001 penf 0 20, QRA001 pend 0 2");
    // With two closed notes waiting, the one read is the older, so they are issued one at a time
    // in the order they were filled.
    const EmisionNota cerrada = emision("penf", "301");
    EXPECT_EQ(cerrada.nota.lineas.size(), 20u);
    EXPECT_EQ(cerrada.nota.folioNtcr, numero("SELECT MIN(folio_ntcr) FROM fnza_ntcr"));

    // A line added to the shown note after it was shown refuses the book entry.
    EmisionNota abierta = emision("pend", "302");
    ASSERT_TRUE(CreaNTCR(b.folioBlta, b.movimientos[42], Pesos(1), kApoNtcr, 1, cn).valor);
    const ResultadoNota cambiada = IngresaNotaLibro(abierta, ClaseNota::Papel, false, cn);
    EXPECT_FALSE(cambiada.emitida);
    EXPECT_TRUE(cambiada.rechazo->text.startsWith("La nota de crédito cambió en otra estación"));

    // This copy was read before the refusal, but its note was full and has not changed, so it is
    // still good. Only that note is issued; the other closed one goes on waiting.
    ASSERT_TRUE(IngresaNotaLibro(cerrada, ClaseNota::Papel, false, cn).emitida);
    EXPECT_EQ(notasGuardadas(), "QRA001 aprb 301 20, QRA001 penf 0 20, QRA001 pend 0 3");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 0) << "the print's book entry writes no audit row";
}

TEST_F(NtcrTest, UnPagoMovidoSeLlevaLasLineasDeSusNotas)
{
    // March paid whole, 5000 of it given back, then paid again by a second receipt; the payment
    // then moved to April.
    const BoletaRegistrada b = boleta(10, {90000});
    const Folio marzo = dtll_;
    ASSERT_TRUE(CreaNTCR(b.folioBlta, b.movimientos[0], Pesos(5000), kApoNtcr, 1, cn).valor);
    // March was paid 90000 + 5000 and gave back 5000, so it stands at 90000 again when the payment
    // is moved.
    boleta(11, {5000});
    const Folio abril = detalle(kAluNtcr, kApoNtcr, "esco", 4, 90000);
    common::loginState().AccesoFinanzas = true;
    MovimientoPago m{marzo, abril, kAluNtcr, kApoNtcr, "Marzo", "Abril", "2024"};
    const ResultadoCorreccion r = MuevePago(m, cn);
    ASSERT_TRUE(r.hecho) << (r.rechazo ? r.rechazo->text.toStdString() : std::string());
    // March ends at 0 and April at 90000: both receipts' movements and the line moved together.
    // Had the line stayed behind, April would hold 95000 on a fee of 90000.
    EXPECT_EQ(filaDetalle(marzo), "impg 0 90000");
    EXPECT_EQ(filaDetalle(abril), "clda 90000 90000");
    // Each detail's credit is what its movements paid less what its lines gave back.
    for (Folio d : {marzo, abril})
        EXPECT_EQ(numero("SELECT d.monto_abono - (SELECT COALESCE(SUM(monto_pago), 0) FROM fnza_movimientos_mensualidad "
                         "WHERE folio_dtll = d.folio_dtll) + (SELECT COALESCE(SUM(monto_pago), 0) FROM fnza_detalle_ntcr "
                         "WHERE folio_dtll_rel = d.folio_dtll AND nulo = 'NO') FROM fnza_detalle_mensualidad d "
                         "WHERE folio_dtll = ?",
                         {d}),
                  0);
    // The line now gives back on April, where the payment is; April was paid whole again by the
    // second receipt, so taking the line out would credit it above its fee: refused, nothing moves.
    const Resultado<bool> quitada = QuitaLineaNota(numero("SELECT folio_dtll_ntcr FROM fnza_detalle_ntcr"), cn);
    EXPECT_FALSE(quitada.valor);
    ASSERT_EQ(quitada.avisos.mensajes.size(), 1u);
    // The refusal names April's folio, which shows that the line now points to the detail where
    // the money is.
    EXPECT_TRUE(quitada.avisos.mensajes[0].text.contains(QStringLiteral("folio interno nº%1").arg(abril)))
        << quitada.avisos.mensajes[0].text.toStdString();
    EXPECT_EQ(filaDetalle(marzo), "impg 0 90000");
    EXPECT_EQ(filaDetalle(abril), "clda 90000 90000");
}

// The electronic window's campus: its accounting database allowed, the cashier's import file and
// hand-off table ready.
class NtcrEnvioTest : public NtcrTest {
protected:
    void SetUp() override
    {
        NtcrTest::SetUp();
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRA001'), ('Bodega_CAJA', '1')");
        // The import file lies in the temporary directory, which is also the export folder written
        // to the ini file, so what is exported goes away with the fixture.
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, ruta_softland, numero_coordinador, certificado_digital) "
                   "VALUES ('CAJA1', ?, '2', 'CERT')",
                   {dir.filePath("import.txt")});
        kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", dir.path());
        ajustes.basesContables = {QStringLiteral("TOLVENA")};
    }
    // The guardian's next note, of `lineas` lines: one for each of the next movements of a receipt
    // of 40.
    EmisionNota notaDe(int lineas, const QString& folio)
    {
        // The receipt is made by the first call in a test and shared by the later ones; usados_
        // moves on, so each line takes a movement not used before.
        if (!recibo_.folioBlta)
            recibo_ = boleta(10, std::vector<qint64>(40, 100));
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. Asking
        // for more than 40 lines in one test makes at() throw.
        for (int i = 0; i < lineas; ++i)
            EXPECT_TRUE(CreaNTCR(recibo_.folioBlta, recibo_.movimientos.at(usados_++), Pesos(1), kApoNtcr, 1, cn).valor);
        return emision("pend", folio);
    }
    // The sending, then the book entry the window makes once the cashier says the issue went well.
    void envia(const EmisionNota& e)
    {
        // A failed ASSERT leaves only this helper, and the calling test goes on with its next
        // statement.
        const EnvioNota envio = EnviaNotaElectronica(e, ajustes, cn);
        ASSERT_FALSE(envio.rechazo) << envio.rechazo->text.toStdString();
        const ResultadoNota r = IngresaNotaLibro(e, ClaseNota::Electronica, false, cn);
        ASSERT_TRUE(r.emitida) << (r.rechazo ? r.rechazo->text.toStdString() : std::string());
    }
    QTemporaryDir dir;
    AjustesCaja ajustes;
    BoletaRegistrada recibo_;
    // Position in recibo_.movimientos of the next movement without a line.
    size_t usados_ = 0;
};

// The sending and the book entry each lock and read the note again, whatever its lines: the same
// statements for a note of one line as for one of twenty, the journal's posting of its lines one.
TEST_F(NtcrEnvioTest, EnviarYAsentarUnaNotaDeUnaODeVeinteLineasEnviaLasMismasSentencias)
{
    // The sending and the book entry together. Adding a statement to either path changes this
    // number; a count that differs between the two cases means that something runs once per line.
    constexpr int kSentencias = 8;
    const struct {
        int lineas;
        const char* folio;
    } casos[] = {{1, "3200"}, {20, "3201"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.lineas);
        // The lines are created before the counter starts, since making twenty of them naturally
        // takes more statements than making one.
        const EmisionNota e = notaDe(k.lineas, k.folio);
        test::CuentaSentencias cuenta(&cn);
        envia(e);
        EXPECT_EQ(cuenta.cuantas(), kSentencias) << cuenta.textos().join("\n").toStdString();
    }
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', folio_fisico_ntcr, estado_ntcr, tipo_ntcr) ORDER BY folio_ntcr) "
                    "FROM fnza_ntcr"),
              "3200 aprb 3,3201 aprb 3");
    // One reversal row for each line, 1 + 20, although each note's rows are written in one
    // statement.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_centralizacion_reversos WHERE documento = 'ntcr'"), 21);
}

// What another workstation did to the note after this one's window read it is seen by the sending
// under the note's lock: refused, nothing of this sending written.
TEST_F(NtcrEnvioTest, LoQueOtraEstacionHizoConLaNotaSeVeAlEnviarla)
{
    // Each case changes the note between its reading and its sending. An ASSERT inside these
    // functions ends only the function, not the test.
    const struct {
        const char* que;
        std::function<void(const EmisionNota&)> otra;
        const char* aviso;
    } casos[] = {
        {"una línea más",
         [&](const EmisionNota&) {
             ASSERT_TRUE(CreaNTCR(recibo_.folioBlta, recibo_.movimientos.at(usados_++), Pesos(1), kApoNtcr, 1, cn).valor);
         },
         "La nota de crédito cambió en otra estación"},
        {"una línea menos",
         [&](const EmisionNota& e) { ASSERT_TRUE(QuitaLineaNota(e.nota.lineas.back().folioDtllNtcr, cn).valor); },
         "La nota de crédito cambió en otra estación"},
        {"enviada con otro folio",
         [&](const EmisionNota& e) {
             // Sends the same note under another folio and stops before the book entry, so the
             // note is still pending and unchanged. Only the folio already claimed gives it away,
             // and the refusal names that folio.
             EmisionNota otra = e;
             otra.textoFolio = QStringLiteral("3300");
             ASSERT_FALSE(EnviaNotaElectronica(otra, ajustes, cn).rechazo);
         },
         "Esta Nota de Crédito ya fue enviada con el folio 3300"},
        {"enviada y asentada",
         [&](const EmisionNota& e) {
             // Here the book entry is made too. The note is no longer pending, and this is
             // reported as a change and not as an earlier sending.
             EmisionNota otra = e;
             otra.textoFolio = QStringLiteral("3400");
             envia(otra);
         },
         "La nota de crédito cambió en otra estación"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        const EmisionNota e = notaDe(2, "3500");
        k.otra(e);
        // Taken after the other desk has acted, because in two of the cases it claims a folio and
        // writes a hand-off of its own. What is compared is only what the refused sending adds.
        const qint64 reclamos = numero("SELECT COUNT(*) FROM fnza_folios_electronicos");
        const QString traspaso = texto("SELECT boleta FROM fnza_temp_boleta_electronica_2");
        const EnvioNota envio = EnviaNotaElectronica(e, ajustes, cn);
        ASSERT_TRUE(envio.rechazo);
        EXPECT_TRUE(envio.rechazo->text.startsWith(QString::fromUtf8(k.aviso))) << envio.rechazo->text.toStdString();
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_folios_electronicos"), reclamos);
        EXPECT_EQ(texto("SELECT boleta FROM fnza_temp_boleta_electronica_2"), traspaso);
        // The note put out of the way of the next case's.
        cn.execute("UPDATE fnza_ntcr SET estado_ntcr = 'nula' WHERE folio_ntcr = ?", {e.nota.folioNtcr});
    }
}

// A statement of the sending or of the book entry that fails leaves the sending whole or not at
// all (its folio claimed with the document handed off, or neither) and the note pending, and the
// failure reaches the window.
TEST_F(NtcrEnvioTest, UnaFallaAlEnviarOAsentarNoDejaNadaAMedias)
{
    const EmisionNota e = notaDe(3, "3200");
    bool avisada = false;
    const int sentencias = test::enCadaSentencia(
        cn,
        [&] {
            // Starts at true and is cleared only when both steps succeed, so a refusal and an
            // exception thrown halfway both leave it set.
            avisada = true;
            if (EnviaNotaElectronica(e, ajustes, cn).rechazo || !IngresaNotaLibro(e, ClaseNota::Electronica, false, cn).emitida)
                return;
            avisada = false;
        },
        [&](int cual) {
            SCOPED_TRACE(cual);
            EXPECT_TRUE(avisada) << "a failure told as an issued note";
            EXPECT_EQ(notasGuardadas(), "QRA001 pend 0 3");
            // Both counts are 0 when the sending failed, and both are 1 when it went through and
            // the book entry failed. A claimed folio without its document, or the reverse, makes
            // them differ.
            EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_folios_electronicos WHERE tipo_doc = 'N'"),
                      numero("SELECT COUNT(*) FROM fnza_temp_boleta_electronica_2 WHERE boleta IS NOT NULL"));
        },
        [&] {
            // When the book entry is what fails, the sending is already stored. Its folio and
            // document are cleared so that the next round starts from a note not yet sent.
            cn.execute("DELETE FROM fnza_folios_electronicos");
            cn.execute("UPDATE fnza_temp_boleta_electronica_2 SET boleta = NULL, boleta_64 = NULL");
        });
    // Guards against the test passing without having made enough statements fail.
    EXPECT_GE(sentencias, 7);
    // After the rounds with a failure the same work has gone through in full, so the note is now
    // issued with its three lines.
    EXPECT_FALSE(avisada);
    EXPECT_EQ(notasGuardadas(), "QRA001 aprb 3200 3");
}

// Builds a note to print with amounts that tell its lines apart: 1500, 1510, 1520 and so on, on
// receipts 1000, 1001, 1002. anuladaEn is the position of the annulled line, counted from 0, and
// -1 leaves all of them valid.
NotaImpresa notaImpresaDe(int lineas, int anuladaEn)
{
    NotaImpresa n;
    n.nombre = "MARÍA JOSÉ PÉREZ SOTO";
    n.direccion = "Av. Los Leones 1234, depto 5, Providencia";
    n.comuna = "PROVIDENCIA";
    n.fono = "+56222223333";
    n.rut = "12345678-5";
    n.fecha = QDate(2024, 4, 2);
    for (int i = 0; i < lineas; ++i)
        n.lineas.push_back({i % 2 ? "RESCATE" : "PROTESTO", i == anuladaEn, QString::number(1000 + i), Pesos(1500 + 10 * i)});
    return n;
}

TEST(NtcrPapel, ElDocumentoImpresoDeLaNota)
{
    struct Caso {
        const char* archivo;
        int lineas;
        int anulada;
        int lineaPalabras;
    };
    const Caso casos[] = {{"papel_3_lineas.prn", 3, 1, 48}, {"papel_20_lineas.prn", 20, -1, 48},
                          {"papel_24_lineas.prn", 24, 0, 49}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.archivo);
        const NotaImpresa n = notaImpresaDe(k.lineas, k.anulada);
        const QString doc = DocumentoNotaPapel(n);
        // The comparison is made on the Windows-1252 bytes, where each accented letter takes one
        // byte.
        const QByteArray bytes = platform::toCp1252(doc);
        EXPECT_EQ(bytes, comparaGoldenNtcr(k.archivo, bytes));
        const QStringList l = doc.split("\r\n");
        EXPECT_EQ(l.at(0), QString(QChar(15)));
        EXPECT_EQ(l.at(13).indexOf("MARÍA"), 15);
        EXPECT_EQ(l.at(13).indexOf("02/04/2024"), 100);
        EXPECT_EQ(l.at(15).indexOf("12345678-5"), 100);
        EXPECT_FALSE(l.at(15).contains(','));
        EXPECT_EQ(l.at(24).indexOf(n.lineas[0].monto.texto()), 106);
        const QString palabras = l.at(k.lineaPalabras - 1);
        EXPECT_TRUE(palabras.startsWith(QString(30, ' ')) && palabras.at(30) != ' ' && palabras.endsWith(" pesos"))
            << palabras.toStdString();
        // The split leaves an empty item after the last line break, hence the final + 1: 62 items
        // for 3 or 20 lines and 63 for 24.
        EXPECT_EQ(l.size(), 61 + std::max(0, k.lineas - 23) + 1) << "ends with the line break of its last line";
        EXPECT_EQ(l.at(52 + std::max(0, k.lineas - 23)).trimmed(), TotalNotaImpresa(n).texto());
    }
    const NotaImpresa tres = notaImpresaDe(3, 1);
    // The annulled middle line, of 1510, is printed with its mark but stays out of the total.
    EXPECT_EQ(TotalNotaImpresa(tres), Pesos(1500 + 1520));
    EXPECT_TRUE(DocumentoNotaPapel(tres).split("\r\n").at(25).startsWith(QString(13, ' ') + "(nulo)RESCATE     Boleta: 1001"));
}

TEST(NtcrElectronica, PisosPropuestasYCorreo)
{
    // After the name come the first folio to propose, the lowest one that may be issued, the
    // lowest one the book accepts (0 for no limit) and whether the refusal adds that the earlier
    // folios have expired.
    const CampusNotaElectronica qra{"TOLVENA", 1001, 3120, 1125, true};
    const CampusNotaElectronica qrk{"QUENAL", 281, 4864, 0, false};
    struct Caso {
        const CampusNotaElectronica* c;
        const char* folio;
        const char* emision;  // nullptr: accepted
        const char* libro;
    };
    // The messages name the folio before the limit: 3119 is refused and 3120 passes. The book's
    // limit is lower, so 1125 can be entered although it can no longer be issued. A text that is
    // not a number passes both checks.
    const Caso casos[] = {
        {&qra, "3119", "Folio debe ser mayor a 3119, porque estos estan vencidos", nullptr},
        {&qra, "3120", nullptr, nullptr},
        {&qra, "1124", "Folio debe ser mayor a 3119, porque estos estan vencidos", "Folio debe ser mayor a 1124"},
        {&qra, "1125", "Folio debe ser mayor a 3119, porque estos estan vencidos", nullptr},
        {&qrk, "4863", "Folio debe ser mayor a 4863", nullptr},
        {&qrk, "4864", nullptr, nullptr},
        {&qrk, "12", "Folio debe ser mayor a 4863", nullptr},
        {&qra, "", nullptr, nullptr},
        {&qra, "abc", nullptr, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.folio);
        const auto e = PisoEmisionNota(k.folio, *k.c);
        const auto l = PisoLibroNota(k.folio, *k.c);
        EXPECT_EQ(e ? e->text : QString(), k.emision ? QString(k.emision) : QString());
        EXPECT_EQ(l ? l->text : QString(), k.libro ? QString(k.libro) : QString());
    }
    struct Propuesta {
        std::optional<qint64> ultimo;
        qint64 primero, esperada;
    };
    // The proposal is the greater of the last folio plus one and the campus's first: 999 gives
    // 1001, 1001 gives 1002, and 4600 with a first of 4564 gives 4601. With no last folio it is
    // the first.
    for (const Propuesta& p : {Propuesta{999, 1001, 1001}, Propuesta{1000, 1001, 1001}, Propuesta{1001, 1001, 1002},
                               Propuesta{280, 281, 281}, Propuesta{281, 281, 282}, Propuesta{4563, 4564, 4564},
                               Propuesta{4600, 4564, 4601}, Propuesta{std::nullopt, 4564, 4564}})
        EXPECT_EQ(PropuestaDesde(p.ultimo, p.primero), p.esperada);
    const char* defecto = "sin@correo.cl";
    for (const auto& [correo, esperado] : std::vector<std::pair<QString, QString>>{
             {"a@b.cl", defecto}, {"ana@correo.cl", "ana@correo.cl"}, {"anacorreo.cl", defecto},
             {"ana@correocl", defecto}, {"  ana@correo.cl ", "ana@correo.cl"}, {"", defecto}})
        EXPECT_EQ(CorreoNota(correo, defecto), esperado) << correo.toStdString();
}

TEST(NtcrElectronica, ElTextoDeImportacion)
{
    NotaElectronica n;
    n.bodega = "4";
    n.folio = "4870";
    n.fecha = QDate(2024, 4, 2);
    n.observacion = "PÉREZ SOTO MARÍA     Curso: 3º A EB";
    n.rutApo = "12345678-5";
    // Holds the characters that would break the import line, quotes around a text and a semicolon
    // between fields; they must be gone from the result.
    n.nombreApo = "ANA \"LA NEGRA\"; PÉREZ";
    n.correo = "ana@correo.cl";
    n.direccion = "Los Leones 12, depto 5";
    n.agnoBoletas = "2024";
    n.comuna = "PROVIDENCIA";
    n.condicionPago = "101";
    // The valid lines add up to 1000 + 2000; the annulled 500 is not part of it.
    n.total = Pesos(3000);
    n.lineas = {{"1001", false, "PROTESTO", Pesos(1000)}, {"1002", true, "RESCATE", Pesos(500)},
                {"", false, "DEVOLUCION", Pesos(2000)}};
    const QStringList l = LineasNotaElectronica(n);
    // One line comes before the three of the note, so l.at(2) below is the annulled one and
    // l.at(3) the one without a receipt.
    ASSERT_EQ(l.size(), 4);
    // Every line has 153 fields, the first one included. A semicolon let through from the name
    // would raise the count and shift the fields after it.
    for (const QString& x : l)
        EXPECT_EQ(x.count(';'), 152);
    const QString texto = l.join("\r\n");
    EXPECT_EQ(platform::toCp1252(texto + "\r\n"), comparaGoldenNtcr("electronica_3_lineas.txt",
                                                                          platform::toCp1252(texto + "\r\n")));
    // The hand-off row's text: the same lines without the last line end, and its Base64 form.
    const QByteArray b64 = common::CodificaBase64(TextoTraspaso(l)).toLatin1();
    EXPECT_EQ(b64, comparaGoldenNtcr("electronica_3_lineas.b64", b64));
    const QStringList f = l.at(2).split(';');
    EXPECT_EQ(f[17], "\"ANA LA NEGRA PÉREZ\"");
    EXPECT_EQ(f[21], "\"Los Leones 12 depto 5\"");
    EXPECT_EQ(f[61], "\"(nulo)RESCATE          Boleta: 1002\"");
    EXPECT_EQ(f[58], "3000");
    // A line without a receipt leaves this field empty, and its text stops right after "Boleta: ".
    EXPECT_EQ(l.at(3).split(';')[14], "");
    EXPECT_TRUE(l.at(3).split(';')[61].endsWith("Boleta: \""));
}

}  // namespace
