/*
 * Runs CreaNTCR against a database and checks the credit notes it leaves behind. Each test creates
 * a fee detail, pays it with receipts from boleta(), passes movements of those receipts to
 * CreaNTCR and reads the tables back. Two effects are followed: the line gathered into a note, and
 * the same amount taken off what the detail has been paid. The cases cover the first line, a full
 * note, separate campuses, rejected or failed lines, and two connections working at once.
 */
#include "finance/ledger/notas_credito.h"

#include "finance/cashdesk/boletas.h"
#include "finance/finanzas_fixture.h"

#include <QThread>

#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::FinanzasTest;

namespace {

const QString kApoNotas = QStringLiteral("12345678-5");

class NotasCreditoTest : public FinanzasTest {
protected:
    // A receipt of `n` movements of 1000 each on one detail.
    BoletaRegistrada boleta(qint64 folio, Folio folioDtll, int n, const QString& colegio = "QRA001")
    {
        // All n rows pay the same detail, so the receipt yields n separate movements to credit
        // while the detail gains 1000 * n. The total passed below has to follow the same product.
        std::vector<FilaBoleta> filasBoleta(n, FilaBoleta{folioDtll, Pesos(1000), 1});
        return crear_boleta(folio, colegio, kApoNotas, "22222222-2", QDate(2024, 3, 8), QDate(2024, 3, 8), Pesos(1000 * n),
                            "caja", "", filasBoleta, "ctdo", "chqe", cn);
    }
    QString notas()
    {
        // One entry per note in folio order: campus, state, amount and number of lines. The
        // subquery does not filter on nulo, so annulled lines are counted as well.
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', colegio, estado_ntcr, monto_ntcr, "
                     "(SELECT COUNT(*) FROM fnza_detalle_ntcr l WHERE l.folio_ntcr = n.folio_ntcr)) "
                     "ORDER BY folio_ntcr SEPARATOR ', ') FROM fnza_ntcr n");
    }
};

TEST_F(NotasCreditoTest, LaPrimeraLineaAbreLaNotaYRevierteElDetalle)
{
    const Folio d = detalle("22222222-2", kApoNotas, "esco", 3, 50000);
    const BoletaRegistrada b = boleta(10, d, 30);
    const Resultado<bool> r = CreaNTCR(b.folioBlta, b.movimientos[0], Pesos(700), kApoNotas, 1, cn);
    EXPECT_TRUE(r.valor);
    EXPECT_TRUE(r.avisos.vacio());
    // The entry timestamp depends on the clock, so only its presence is compared.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', usuario_ingreso, fecha_ntcr, run_apo, folio_fisico_ntcr, colegio, estado_ntcr, "
                    "monto_ntcr, fecha_ingreso IS NOT NULL) FROM fnza_ntcr"),
              "Cajera Muñoz|1111-11-11|12345678-5|0|QRA001|pend|700|1");
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', blta_rel, cod_glosa, monto_pago, folio_dtll_rel, nulo) FROM fnza_detalle_ntcr"),
              QString("%1|1|700|%2|NO").arg(b.folioBlta).arg(d));
    // The receipt paid 30 * 1000 = 30000; crediting 700 leaves 29300 paid of 50000.
    EXPECT_EQ(filaDetalle(d), "abon 29300 50000");
    EXPECT_EQ(filaMes(d), "abon 29300 50000");
}

TEST_F(NotasCreditoTest, LaLinea21AbreOtraNotaYLaLlenaQuedaPenf)
{
    const Folio d = detalle("22222222-2", kApoNotas, "esco", 3, 50000);
    const BoletaRegistrada b = boleta(10, d, 30);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(CreaNTCR(b.folioBlta, b.movimientos[i], Pesos(10), kApoNotas, 2, cn).valor);
    // Annulling three lines separates two ways of counting: if only live lines counted, the note
    // would hold 17 and the next line would still fit in it.
    cn.execute("UPDATE fnza_detalle_ntcr SET nulo = 'SI' LIMIT 3");
    EXPECT_EQ(notas(), "QRA001 pend 200 20") << "the 20th line still goes to the note";
    CreaNTCR(b.folioBlta, b.movimientos[20], Pesos(10), kApoNotas, 2, cn);
    EXPECT_EQ(notas(), "QRA001 penf 200 20, QRA001 pend 10 1") << "annulled lines count too";
    // 21 lines of 10 were reversed, 30000 - 210 = 29790; the direct annulment above touched only
    // the note lines, not the detail.
    EXPECT_EQ(filaDetalle(d), "abon 29790 50000");
}

TEST_F(NotasCreditoTest, CadaCampusTieneSuNota)
{
    const Folio d = detalle("22222222-2", kApoNotas, "esco", 3, 50000);
    const BoletaRegistrada a = boleta(10, d, 2, "QRB001");
    const BoletaRegistrada b = boleta(10, d, 2, "QRA001");
    // Moves the second receipt to the annex code; its note is still expected under QRA001, apart
    // from the QRB001 one.
    cn.execute("UPDATE fnza_boletas SET colegio = 'QRA001NQX' WHERE folio_blta = ?", {b.folioBlta});
    CreaNTCR(a.folioBlta, a.movimientos[0], Pesos(5), kApoNotas, 1, cn);
    CreaNTCR(b.folioBlta, b.movimientos[0], Pesos(7), kApoNotas, 1, cn);
    CreaNTCR(b.folioBlta, b.movimientos[1], Pesos(8), kApoNotas, 1, cn);
    // The second and third calls share a note: 7 + 8 = 15 over two lines.
    EXPECT_EQ(notas(), "QRB001 pend 5 1, QRA001 pend 15 2");
}

TEST_F(NotasCreditoTest, UnaBoletaNoVigenteOUnMovimientoAjenoSeRechazanSinEscribir)
{
    const Folio d = detalle("22222222-2", kApoNotas, "esco", 3, 50000);
    const BoletaRegistrada nula = boleta(1, d, 1);
    AnularBoleta(1, QDate(2024, 3, 9), cn, "dete", "QRA001");
    const BoletaRegistrada devo = boleta(2, d, 1);
    cn.execute("UPDATE fnza_boletas SET estado_blta = 'devo' WHERE folio_blta = ?", {devo.folioBlta});
    const BoletaRegistrada vigente = boleta(3, d, 1);
    // Taken after the receipts are annulled and marked, so later comparisons see only what
    // CreaNTCR changes.
    const QString antes = filaDetalle(d);

    // The expected text may hold %1 for the receipt and %2 for the movement. They are filled with
    // replace(), which leaves a text without those marks untouched.
    struct Caso {
        Folio boleta, movimiento;
        const char* texto;
        const char* titulo;
        platform::Icon icono = platform::Icon::Critical;
    };
    // A refunded receipt gave its money back once: told as a receipt no longer issued, as the refund
    // tells a receipt with a note.
    const Caso casos[] = {
        {nula.folioBlta, nula.movimientos[0], "El Folio [%1] no corresponde a una boleta válida.", "ALERTA DE ANOMALÍA"},
        {devo.folioBlta, devo.movimientos[0], "La boleta Nº 2 ya no está emitida (Devuelta): no se hizo la nota de crédito.",
         "Notas de Crédito", platform::Icon::Warning},
        {9999, vigente.movimientos[0], "El Folio [%1] no corresponde a una boleta válida.", "ALERTA DE ANOMALÍA"},
        {vigente.folioBlta, devo.movimientos[0], "El movimiento [%2] no corresponde a la Boleta [%1].",
         "ALERTA DE ANÓMALIA"},
        {vigente.folioBlta, 9999, "El movimiento [%2] no corresponde a la Boleta [%1].", "ALERTA DE ANÓMALIA"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        const Resultado<bool> r = CreaNTCR(k.boleta, k.movimiento, Pesos(100), kApoNotas, 1, cn);
        EXPECT_FALSE(r.valor);
        ASSERT_EQ(r.avisos.mensajes.size(), 1u);
        EXPECT_EQ(r.avisos.mensajes[0].text, QString(k.texto)
                                                 .replace("%1", QString::number(k.boleta))
                                                 .replace("%2", QString::number(k.movimiento)));
        EXPECT_EQ(r.avisos.mensajes[0].title, k.titulo);
        EXPECT_EQ(r.avisos.mensajes[0].icon, k.icono);
    }
    EXPECT_EQ(filas("fnza_ntcr"), 0);
    EXPECT_EQ(filaDetalle(d), antes);

    // A reversal that leaves the detail underivable fails the line whole (the movement made to
    // have paid that much, so its remaining amount lets the line through to the reversal).
    cn.execute("UPDATE fnza_movimientos_mensualidad SET monto_pago = 60000 WHERE folio_mvto = ?", {vigente.movimientos[0]});
    try {
        CreaNTCR(vigente.folioBlta, vigente.movimientos[0], Pesos(60000), kApoNotas, 1, cn);
        FAIL() << "no error";
    } catch (const ErrorFinanzas& e) {
        // The origin is matched by its ending, since the text before it names where the error came
        // from earlier.
        EXPECT_TRUE(e.es(errores::kComparacionDetalle));
        EXPECT_TRUE(e.origen().endsWith("\r\nMod_Funciones_Fnzas.CreaNTCR"));
    }
    // Neither the note nor its line may outlast the failed reversal, and the detail must keep its
    // earlier state.
    EXPECT_EQ(filas("fnza_ntcr"), 0);
    EXPECT_EQ(filas("fnza_detalle_ntcr"), 0);
    EXPECT_EQ(filaDetalle(d), antes);
}

TEST_F(NotasCreditoTest, DosPrimerasLineasALaVezVanAUnaNota)
{
    const Folio d = detalle("22222222-2", kApoNotas, "esco", 3, 50000);
    const BoletaRegistrada b = boleta(10, d, 2);
    // A transaction belongs to one connection, so the competing station needs its own.
    auto otra = db.openAnother();
    {
        // Holds the first line uncommitted while the second call starts, the moment when two notes
        // could be opened for one campus.
        platform::Transaction tx(cn);
        ASSERT_TRUE(CreaNTCR(b.folioBlta, b.movimientos[0], Pesos(100), kApoNotas, 1, cn).valor);
        bool segunda = false;
        std::thread estacion([&] { segunda = CreaNTCR(b.folioBlta, b.movimientos[1], Pesos(200), kApoNotas, 1, *otra).valor; });
        // Gives the other thread time to get into its call. The commit has to come before the
        // join: a second call waiting on this transaction's locks could not finish otherwise.
        QThread::msleep(300);
        tx.commit();
        estacion.join();
        // Read only after join(), which makes the thread's write to segunda visible here.
        EXPECT_TRUE(segunda);
    }
    EXPECT_EQ(notas(), "QRA001 pend 300 2");
    // Both reversals must count: 2000 - 100 - 200 = 1700. A lost update would leave 1900 or 1800.
    EXPECT_EQ(filaDetalle(d), "abon 1700 50000");
}

}  // namespace
