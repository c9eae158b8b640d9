// Receipt refunds: the search's states, the refund as one transaction that takes back only what is
// still approved (once, whatever another workstation does), and the window with its voucher.
#include "finance/cashdesk/devoluciones.h"
#include "finance/cashdesk/libro_boletas.h"

#include "common/conexion.h"
#include "common/reloj.h"
#include "data/folios_faltantes.h"
#include "finance/cashdesk/anulacion.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/consulta_boletas.h"
#include "finance/cashdesk/ui/form_fnza_devoluciones.h"
#include "finance/cashdesk/masivas_fixture.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/notas_credito.h"
#include "platform/ui/grid.h"
#include "testkit/falla_sentencia.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace kalmeo::finance {
namespace {

using common::Pesos;
using platform::Answer;

const QString kApoDevo = QStringLiteral("12345678-5");
const QString kAluDevo = QStringLiteral("22222222-2");

// Gives the tests two campuses, one guardian, one student and the code tables a refund reads, with
// today fixed at 10 April 2024. The tests issue receipts with boleta(), refund them through
// pedido(), and compare libro() before and after to see what was written.
class DevolucionesTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        // The window is opened without a connection argument, so the shared global has to point at
        // the test database before Abre() is called.
        common::ConexionBD = db.shared();
        // Without this post the window refuses to open, as SinPrivilegiosNoAbre checks by clearing
        // it.
        common::loginState().CargoUsuario = QStringLiteral("#ADM#");
        // These two campus codes are the ones the receipts below carry. The names inserted next
        // under the same codes are what a search shows as the campus name.
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRA001', '', ''), "
                   "('CODPK', 'QRP001', '', '')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRA001', 'Colegio del Valle'), "
                   "('QRP001', 'Jardín del Valle')");
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES (?, 'MARCELA', 'SOTO', 'FUENTES')",
                   {kApoDevo});
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES (?, 'CONSTANZA', 'VERA', "
                   "'SOTO')",
                   {kAluDevo});
        // The codes may already be in the table, so the insert overwrites their descriptions. The
        // texts the search test expects, such as CANCELADA for 'aprb', are these descriptions in
        // capitals.
        cn.execute("INSERT INTO fnza_cod_estado_blta (estado_blta, descripcion) VALUES ('aprb', 'Cancelada'), "
                   "('devo', 'Devuelta'), ('nula', 'Anulada') ON DUPLICATE KEY UPDATE descripcion = VALUES(descripcion)");
        cn.execute("INSERT INTO fnza_cod_concepto_dtll (concepto, descripcion) VALUES ('esco', 'Escolaridad') "
                   "ON DUPLICATE KEY UPDATE descripcion = VALUES(descripcion)");
        // The third reason is not valid, which is why the window's list offers two.
        cn.execute("INSERT INTO fnza_glosa_devo (cod_glosa, descripcion, valido) VALUES (1, 'Pago duplicado', 'SI'), "
                   "(2, 'Retiro del alumno', 'SI'), (3, 'Antigua', 'NO')");
    }
    void TearDown() override
    {
        // The global lets go of the connection before the base fixture tears down, so that it
        // holds no handle from one test into the next.
        common::ConexionBD.reset();
        FinanzasTest::TearDown();
    }
    // A receipt paying one fee of each month given, every one in full.
    Folio boleta(qint64 fisico, std::initializer_list<int> meses, const QString& colegio = QStringLiteral("QRA001"))
    {
        std::vector<FilaBoleta> filas;
        qint64 total = 0;
        for (const int mes : meses) {
            filas.push_back({detalle(kAluDevo, kApoDevo, "esco", mes, 10000 * mes, colegio), Pesos(10000 * mes)});
            total += 10000 * mes;
        }
        return crear_boleta(fisico, colegio, kApoDevo, kAluDevo, QDate(2024, 3, 8), QDate(2024, 3, 8), Pesos(total),
                            "caja", "ctdo", filas, {}, {}, cn)
            .folioBlta;
    }
    // Receipts, movements, details with their month rows, refunds and audit rows, as they stand.
    QString libro()
    {
        return texto("SELECT CONCAT_WS(' / ', (SELECT GROUP_CONCAT(CONCAT(folio_blta_fisico, estado_blta) ORDER BY folio_blta) "
                     "FROM fnza_boletas), (SELECT GROUP_CONCAT(estado_pago ORDER BY folio_mvto) FROM "
                     "fnza_movimientos_mensualidad), (SELECT GROUP_CONCAT(CONCAT(estado_dtll, monto_abono, ' ', fech_pago) "
                     "ORDER BY folio_dtll) FROM fnza_detalle_mensualidad), (SELECT GROUP_CONCAT(CONCAT(estado_mens, abono_mens) "
                     "ORDER BY folio_mens) FROM fnza_mensualidad), (SELECT GROUP_CONCAT(CONCAT_WS(' ', monto, run_apo, glosa, "
                     "run_alu, colegio, usuario, usuario_nombre, fecha)) FROM fnza_devoluciones), (SELECT COUNT(*) FROM "
                     "fnza_historico_log WHERE accion = 'Devolución de boleta'))");
    }
    // Asks for a refund with reason 2 on the first campus. The default date lies before the fixed
    // today, because a later one is refused.
    PedidoDevolucion pedido(Folio folio, const QDate& fecha = QDate(2024, 4, 2))
    {
        return {folio, QStringLiteral("QRA001"), 2, fecha};
    }
    // Today for the whole test: a refund dated 11 April 2024 is already in the future.
    common::RelojFijo reloj{QDate(2024, 4, 10)};
};

TEST(NumeroBoletaDevolucion, LosDigitosDelComienzoMayoresQueCero)
{
    // Leading blanks are skipped and reading stops at the first character that is not a digit, so
    // "123 or 1=1" gives 123. The largest number accepted here is 2147483647; a longer one gives
    // nothing rather than a shortened number. Leading zeros do not count towards the length, so
    // the long run of zeros ending in 42 is still 42.
    const struct {
        const char* texto;
        qint64 numero;  // 0: nothing happens
    } casos[] = {{"", 0}, {"0", 0}, {"-5", 0}, {"abc", 0}, {"12abc", 12}, {" 15 ", 15}, {"123 or 1=1", 123},
                 {"99999999999", 0}, {"12345678901", 0}, {"21474836479", 0}, {"2147483647", 2147483647},
                 {"000000000000000000000042", 42}, {"123456789012345678901234567890", 0}};
    for (const auto& c : casos)
        EXPECT_EQ(NumeroBoletaDevolucion(QString::fromLatin1(c.texto)).value_or(0), c.numero) << c.texto;
}

// The state depends on the receipt and on what its valid credit notes gave back. A note for the
// whole amount blocks the refund, while a note for part of it leaves the receipt refundable and
// shows in the text alone.
TEST_F(DevolucionesTest, LaBusquedaDiceQuePuedeHacerseConCadaBoleta)
{
    boleta(100, {3});
    // Notes that gave back all the receipt paid, part of it, or were annulled.
    const Folio conNota = boleta(101, {4});
    const Folio notaNula = boleta(102, {5});
    const Folio notaParcial = boleta(106, {9});
    // The SELECT takes the fee from the receipt's own movement line, so the note points at a real
    // detail. The receipt has one fee, of 10000 * 4, and the note's 40000 gives all of it back.
    cn.execute("INSERT INTO fnza_detalle_ntcr (folio_ntcr, blta_rel, nulo, monto_pago, folio_dtll_rel) SELECT 1, ?, 'NO', "
               "40000, folio_dtll FROM fnza_dtll_mvto WHERE folio_blta = ?",
               {conNota, conNota});
    // This note covers the full 50000 but is annulled, so receipt 102 must look as if it had none.
    cn.execute("INSERT INTO fnza_detalle_ntcr (folio_ntcr, blta_rel, nulo, monto_pago, folio_dtll_rel) SELECT 2, ?, 'SI', "
               "50000, folio_dtll FROM fnza_dtll_mvto WHERE folio_blta = ?",
               {notaNula, notaNula});
    // Here 1000 of 90000 was given back, which leaves 89000 to refund.
    cn.execute("INSERT INTO fnza_detalle_ntcr (folio_ntcr, blta_rel, nulo, monto_pago, folio_dtll_rel) SELECT 3, ?, 'NO', "
               "1000, folio_dtll FROM fnza_dtll_mvto WHERE folio_blta = ?",
               {notaParcial, notaParcial});
    const Folio devuelta = boleta(103, {6});
    cn.execute("UPDATE fnza_boletas SET estado_blta = 'devo' WHERE folio_blta = ?", {devuelta});
    const Folio nula = boleta(104, {7});
    cn.execute("UPDATE fnza_boletas SET estado_blta = 'nula' WHERE folio_blta = ?", {nula});
    // A printed number identifies a receipt only together with its campus, so both rows numbered
    // 100 must be found separately.
    boleta(100, {8}, QStringLiteral("QRP001"));  // the same number for the pre-kinder unit

    const struct {
        qint64 fisico;
        const char* colegio;
        EstadoDevolucion estado;
        const char* texto;
    } casos[] = {
        {100, "QRA001", EstadoDevolucion::Devolvible, "CANCELADA"},
        {101, "QRA001", EstadoDevolucion::ConNotaCredito, "CANCELADA (N. de C. asociada)"},
        {102, "QRA001", EstadoDevolucion::Devolvible, "CANCELADA"},
        {103, "QRA001", EstadoDevolucion::Devuelta, "DEVUELTA"},
        {104, "QRA001", EstadoDevolucion::Otro, "ANULADA"},
        {105, "QRA001", EstadoDevolucion::NoEncontrada, ""},
        {106, "QRA001", EstadoDevolucion::Devolvible, "CANCELADA (N. de C. asociada)"},
        {100, "QRP001", EstadoDevolucion::Devolvible, "CANCELADA"},
    };
    for (const auto& c : casos) {
        const BoletaDevolucion b = BuscaBoletaDevolucion(c.fisico, QString::fromLatin1(c.colegio), cn);
        EXPECT_EQ(b.estado, c.estado) << c.fisico << c.colegio;
        EXPECT_EQ(b.estadoTexto, QString::fromUtf8(c.texto)) << c.fisico << c.colegio;
    }
    // The 80000 can come only from the month 8 receipt, which proves that the campus took part in
    // the search: its namesake paid 30000.
    const BoletaDevolucion pk = BuscaBoletaDevolucion(100, QStringLiteral("QRP001"), cn);
    EXPECT_EQ(pk.nombreColegio, "JARDÍN DEL VALLE");
    EXPECT_EQ(pk.apoderado, "MARCELA SOTO FUENTES");
    EXPECT_EQ(pk.alumno, "CONSTANZA VERA SOTO");
    EXPECT_EQ(pk.monto, "80000");
    ASSERT_EQ(pk.lineas.size(), 1u);
    EXPECT_EQ(pk.lineas[0].concepto, "Escolaridad");
    EXPECT_EQ(pk.lineas[0].monto, "80000");
}

TEST_F(DevolucionesTest, DevuelveSoloLoAprobadoYDejaLaDevolucionConSuBitacora)
{
    const Folio folio = boleta(200, {3, 4, 5});
    // The third movement was voided before, its credit given back then.
    const Folio detalle5 = numero("SELECT MAX(folio_dtll) FROM fnza_detalle_mensualidad");
    cn.execute("UPDATE fnza_movimientos_mensualidad SET estado_pago = 'nula' WHERE folio_dtll = ?", {detalle5});
    // Takes back the 50000 by hand, as the earlier voiding would have done. If the refund took it
    // back again, the fee would end below zero or the refund would be refused.
    ASSERT_TRUE(abonar_detalle(detalle5, Pesos(-50000), QDate(2024, 3, 20), cn).valor);

    const ResultadoDevolucion r = Devolver(pedido(folio), cn);
    EXPECT_TRUE(r.hecha);
    EXPECT_TRUE(r.avisos.mensajes.empty());
    // The first two fees carry the refund's date, 2 April, while the third keeps 20 March, which
    // shows that the refund left it alone. The final 1 is the audit row.
    EXPECT_EQ(libro(), "200devo / nula,nula,nula / impg0 2024-04-02,impg0 2024-04-02,impg0 2024-03-20 / "
                       "impg0,impg0,impg0 / 120000 12345678-5 2 22222222-2 QRA001 CAJA1 Cajera Muñoz 2024-04-02 / 1");

    // Done once: again, from any workstation, refuses and writes nothing.
    const QString despues = libro();
    // A separate connection shares no session state with the first, so the refusal has to come
    // from the receipt's state as stored in the database.
    const ResultadoDevolucion otra = Devolver(pedido(folio), *db.openAnother());
    EXPECT_FALSE(otra.hecha);
    ASSERT_EQ(otra.avisos.mensajes.size(), 1u);
    EXPECT_TRUE(otra.avisos.mensajes[0].text.contains("ya no está emitida"));
    EXPECT_EQ(libro(), despues);
}

TEST_F(DevolucionesTest, LoQueImpideDevolverNoDejaNadaEscrito)
{
    const Folio sinMovimientos = boleta(300, {3});
    // The update has no WHERE, so it must run while 300 is the one receipt created here. Moved
    // below the next lines, it would void the movements of the others too.
    cn.execute("UPDATE fnza_movimientos_mensualidad SET estado_pago = 'nula'");
    const Folio conNota = boleta(301, {4});
    const Folio abonoImposible = boleta(302, {5});
    // The receipt paid 50000 but its fee is left with a credit of 1000. Taking back the payment
    // would bring the credit to -49000, so the refund has to be given up.
    cn.execute("UPDATE fnza_detalle_mensualidad d JOIN fnza_dtll_mvto l ON l.folio_dtll = d.folio_dtll SET "
               "d.monto_abono = 1000 WHERE l.folio_blta = ?",
               {abonoImposible});
    // Taken after the receipts are prepared and before the first attempt. libro() does not read
    // the credit notes, so the one inserted next does not disturb the comparison.
    const QString antes = libro();
    // A credit note issued on the receipt after the search found it, for all the receipt paid.
    cn.execute("INSERT INTO fnza_detalle_ntcr (folio_ntcr, blta_rel, nulo, monto_pago, folio_dtll_rel) SELECT 1, ?, 'NO', "
               "40000, folio_dtll FROM fnza_dtll_mvto WHERE folio_blta = ?",
               {conNota, conNota});

    // The last case repeats the receipt with the credit note but dates the refund one day after
    // today. It must be answered with the date message, not with the one about the note.
    const struct {
        Folio folio;
        QDate fecha;
        const char* mensaje;
    } casos[] = {
        {sinMovimientos, QDate(2024, 4, 2), "No se encuentran los movimientos asociados a esta boleta."},
        {conNota, QDate(2024, 4, 2), "no queda nada que devolver"},
        {abonoImposible, QDate(2024, 4, 2), "no se hizo la devolución"},
        {conNota, QDate(2024, 4, 11), "posterior a hoy"},
    };
    for (const auto& c : casos) {
        const ResultadoDevolucion r = Devolver(pedido(c.folio, c.fecha), cn);
        EXPECT_FALSE(r.hecha);
        ASSERT_FALSE(r.avisos.mensajes.empty()) << c.mensaje;
        // Looks at the last message, since other notices may come before the one that explains the
        // refusal.
        EXPECT_TRUE(r.avisos.mensajes.back().text.contains(QString::fromUtf8(c.mensaje)))
            << r.avisos.mensajes.back().text.toStdString();
    }
    cn.execute("DELETE FROM fnza_detalle_ntcr");
    EXPECT_EQ(libro(), antes);
}

TEST_F(DevolucionesTest, UnaFallaEnCualquierSentenciaNoDejaNada)
{
    const Folio folio = boleta(400, {3, 4});
    const QString antes = libro();
    // The refund is run again with a failure at one statement after another, and after each
    // failure the book must read as it did before. This holds only if all the writes share one
    // transaction.
    const int sentencias = test::enCadaSentencia(
        cn, [&] { Devolver(pedido(folio), cn); }, [&](int cual) { EXPECT_EQ(libro(), antes) << "falla en " << cual; });
    // Makes sure that failures were really tried at several statements; with none, the comparison
    // above would pass without testing anything.
    EXPECT_GT(sentencias, 5);
    EXPECT_NE(libro(), antes);  // the run without a failure refunded it
}

// Each thread has its own connection, as two workstations would, because transactions and row
// locks belong to a connection. Whichever gets the receipt second must see it already refunded.
TEST_F(DevolucionesTest, DosPuestosALaVezDevuelvenUnaVez)
{
    const Folio folio = boleta(500, {3, 4});
    ResultadoDevolucion a, b;
    std::thread t1([&] { a = Devolver(pedido(folio), *db.openAnother()); });
    std::thread t2([&] { b = Devolver(pedido(folio), *db.openAnother()); });
    t1.join();
    t2.join();
    // Two booleans that differ mean that exactly one refund was done, whichever thread won.
    EXPECT_NE(a.hecha, b.hecha);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_devoluciones"), 1);
    // Both fees are back at zero credit. A second refund would have tried to take the same amounts
    // off again.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(monto_abono) FROM fnza_detalle_mensualidad"), "0,0");
}

// A refunded receipt still carries its folio: the receipt query lists it as refunded, in the walk
// of a folio range and under the state "Devuelta", and the missing-folios report counts its folio
// used, as it counts every receipt's.
TEST_F(DevolucionesTest, LaBoletaDevueltaSeVeDevueltaEnLaConsultaYSuFolioNoFalta)
{
    boleta(600, {3});
    const Folio devuelta = boleta(601, {4, 5});
    boleta(602, {6});
    ASSERT_TRUE(Devolver(pedido(devuelta), cn).hecha);

    CriteriosConsulta c;
    c.porFolio = true;
    c.folioDesde = 600;
    c.folioHasta = 602;
    const ResultadoConsulta r = ConsultaBoletas(c, cn);
    ASSERT_TRUE(UsaRecorrido(c));
    QStringList estados;
    // A negative row index marks a folio in the range with no receipt, so it has to be tested
    // before r.filas is indexed.
    for (const PasoRecorrido& p : RecorreFolios(600, 602, r.filas))
        estados << QStringLiteral("%1 %2").arg(p.folio).arg(p.fila < 0 ? QString::fromLatin1(kTextoNoEmitida)
                                                                       : r.filas[size_t(p.fila)].celdas[2]);
    EXPECT_EQ(estados, (QStringList{"600 Cancelada", "601 Devuelta", "602 Cancelada"}));
    // The refunded row as the grid shows it: its amount and due dates are its movements'.
    const auto fila = std::find_if(r.filas.begin(), r.filas.end(), [](const FilaConsulta& f) { return f.folioFisico == 601; });
    ASSERT_NE(fila, r.filas.end());
    // The receipt's fees of months 4 and 5 add up to 40000 + 50000 = 90000, an amount the refund
    // must not turn into zero in the listing.
    EXPECT_EQ(fila->celdas[8], "90000");
    EXPECT_EQ(fila->celdas[11], QString::number(devuelta));

    // The folio range stays set, so the state narrows the same three receipts down to one.
    c.estado = QStringLiteral("devo");
    const ResultadoConsulta devueltas = ConsultaBoletas(c, cn);
    ASSERT_EQ(devueltas.filas.size(), 1u);
    EXPECT_EQ(devueltas.filas[0].folioFisico, 601);

    // No gap is reported, although the refunded 601 stands between two receipts in force.
    EXPECT_EQ(data::ArmaFoliosFaltantes(QStringLiteral("QRA001"), cn).tramos, 0);
}

// The refund window and the annulment window on the same receipt, each on its own workstation, the
// refund first in the queue for the receipt's lock: the receipt ends refunded once, and the
// annulment, which lost, says that it was refunded.
TEST_F(DevolucionesTest, UnaAnulacionQuePierdeConUnaDevolucionDiceQueFueDevuelta)
{
    cn.execute("INSERT IGNORE INTO fnza_cod_anulacion (cod_anul, txt_anul) VALUES ('dete', 'Deterioro')");
    const Folio folio = boleta(700, {3, 4});
    auto tercero = db.openAnother();
    platform::Transaction retiene(*tercero);
    // FOR UPDATE holds the receipt's row until this transaction ends, so both operations have to
    // wait there and their order can be arranged.
    tercero->query("SELECT folio_blta FROM fnza_boletas WHERE folio_blta = ? FOR UPDATE", {folio});
    // Both connections are opened before the threads start, so that connecting uses up none of the
    // pauses below.
    auto puestoDevolucion = db.openAnother();
    auto puestoAnulacion = db.openAnother();
    ResultadoDevolucion devolucion;
    ResultadoFolio anulacion;
    std::thread devuelve([&] { devolucion = Devolver(pedido(folio), *puestoDevolucion); });
    // Gives the refund time to reach the lock and queue first. The order rests on this pause: if
    // the annulment got there earlier, it would win and the expectations below would fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    std::thread anula([&] {
        anulacion = AnulaFolio({700, QStringLiteral("QRA001"), QStringLiteral("dete"), QDate(2024, 4, 2),
                                QStringLiteral("SI")},
                               *puestoAnulacion);
    });
    // The annulment must also be waiting before the lock is released, so that it has to deal with
    // a receipt refunded in the meantime.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // Frees the row without having changed anything, and the refund goes on first.
    retiene.rollback();
    devuelve.join();
    anula.join();
    EXPECT_TRUE(devolucion.hecha);
    EXPECT_FALSE(anulacion.escrito);
    EXPECT_EQ(texto("SELECT estado_blta FROM fnza_boletas WHERE folio_blta = ?", {folio}), "devo");
    ASSERT_EQ(anulacion.mensajes.size(), 1u);
    EXPECT_EQ(anulacion.mensajes[0].text,
              "La Boleta Folio 700 tiene una devolución asociada. Por lo tanto, no puede ser anulada.");
}

// A fee paid in two payment forms is two movements of one receipt on one detail. A credit-note line
// on the fee took back part of what the two paid together, once: the refund or the annulment of the
// receipt takes back the rest, and the fee is left with no credit.
TEST_F(DevolucionesTest, TrasUnaNotaSobreUnaCuotaPagadaEnDosFormasSeDevuelveElResto)
{
    cn.execute("INSERT IGNORE INTO fnza_cod_anulacion (cod_anul, txt_anul) VALUES ('dete', 'Deterioro')");
    // Each turn uses another printed number and another month, so the second one starts from a fee
    // that the first has not touched.
    for (const bool anula : {false, true}) {
        SCOPED_TRACE(anula ? "anulación" : "devolución");
        const qint64 fisico = anula ? 311 : 310;
        const Folio cuota = detalle(kAluDevo, kApoDevo, "esco", anula ? 6 : 5, 50000);
        // The same fee appears in two lines, 30000 + 20000 = 50000, which makes the two movements
        // checked below.
        const BoletaRegistrada b =
            crear_boleta(fisico, QStringLiteral("QRA001"), kApoDevo, kAluDevo, QDate(2024, 3, 8), QDate(2024, 3, 8),
                         Pesos(50000), "caja", "ctdo", {{cuota, Pesos(30000), 1}, {cuota, Pesos(20000), 2}}, "ctdo", "tdeb",
                         cn);
        ASSERT_EQ(b.movimientos.size(), 2u);
        // The note is issued on the second movement and lowers the fee's credit from 50000 to
        // 45000.
        ASSERT_TRUE(CreaNTCR(b.folioBlta, b.movimientos[1], Pesos(5000), kApoDevo, 1, cn).valor);
        const auto abono = [&] {
            return numero("SELECT monto_abono FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {cuota});
        };
        ASSERT_EQ(abono(), 45000);
        if (anula) {
            const ResultadoFolio r = AnulaFolio({fisico, QStringLiteral("QRA001"), QStringLiteral("dete"), QDate(2024, 4, 2),
                                                 QStringLiteral("SI")},
                                                cn);
            ASSERT_TRUE(r.escrito) << (r.mensajes.empty() ? std::string() : r.mensajes.back().text.toStdString());
        } else {
            const ResultadoDevolucion r = Devolver(pedido(b.folioBlta), cn);
            ASSERT_TRUE(r.hecha);
            // The 5000 of the note is deducted once for the whole fee. Deducted from each
            // movement, the refund would be 25000 + 15000 = 40000 and would leave a credit of
            // 5000.
            EXPECT_EQ(numero("SELECT monto FROM fnza_devoluciones WHERE folio_blta = ?", {b.folioBlta}), 45000);
        }
        EXPECT_EQ(abono(), 0);
    }
}

// Adds what the window needs to print: a temporary folder as the application path, and a report
// control that reads from the test database and whose output is collected as PDF files.
class VentanaDevolucionesTest : public DevolucionesTest {
protected:
    void SetUp() override
    {
        DevolucionesTest::SetUp();
        common::loginState().RutaApp = dir.path() + QLatin1Char('/');
        cr.setConnectionSource([this] { return db.shared(); });
    }
    QTemporaryDir dir;
    platform::report::ReportControl cr;
    // Declared after dir and cr because it is built from both; members are built in order of
    // declaration and destroyed in reverse.
    test::InformeEnPdf pdf{cr, dir.path(), QStringLiteral("devo")};
};

// Follows one refund through the window: search, question about the copy, choice of reason,
// refund, voucher and clearing. The steps depend on one another, since the buttons and frames are
// enabled by the step before.
TEST_F(VentanaDevolucionesTest, BuscaDevuelveEImprimeElComprobante)
{
    boleta(123, {3});
    boleta(124, {4});
    test::ScriptedDialogs dialogos;
    std::unique_ptr<Form_fnza_devoluciones> w(Form_fnza_devoluciones::Abre());
    ASSERT_TRUE(w);
    w->usaInforme(&cr);
    EXPECT_EQ(w->Combo1->count(), 2);
    // The date picker stops at the fixed today, the same limit that Devolver applies.
    EXPECT_EQ(w->DTPicker1->maximumDate(), QDate(2024, 4, 10));
    EXPECT_FALSE(w->Frame2->isEnabled());

    // Text without a number starts no search, so the search frame stays open for another try.
    w->Text_Boleta->setText("abc");
    w->Btn_Buscar_Click();
    EXPECT_TRUE(w->Frame1->isEnabled());

    // Typed text past the number never reaches the search or the voucher.
    w->Text_Boleta->setText("123 or 1=1");
    w->Btn_Buscar_Click();
    // Once a receipt is found the search frame is locked, so the number cannot change while its
    // refund is in progress.
    EXPECT_FALSE(w->Frame1->isEnabled());
    EXPECT_TRUE(w->Frame2->isEnabled());
    EXPECT_EQ(w->Text2->text(), "MARCELA SOTO FUENTES");
    EXPECT_EQ(w->Text6->text(), "CANCELADA");
    EXPECT_EQ(w->grilla_dtll_blta->textMatrix(1, 0), "Marzo");
    EXPECT_TRUE(w->Command2->isEnabled());
    // The voucher button waits for a refund to have been made.
    EXPECT_FALSE(w->Command6->isEnabled());

    // Expected messages are queued before the click that raises them. Answering No stops here and
    // leaves the refund frame hidden.
    dialogos.expectMessageExact("¿Posee en su poder la copia de boleta a hacer devolución?", Answer::No);
    w->Command2_Click();
    EXPECT_TRUE(w->Frame3->isHidden());
    dialogos.expectMessage("¿Posee en su poder", Answer::Yes).expectMessage(" - FIRMA DE RECEPCIÓN CONFORME.");
    w->Command2_Click();
    EXPECT_FALSE(w->Frame3->isHidden());

    // No reason chosen: the user is told to choose one, and the refund frame stays open.
    dialogos.expectMessage("\"Glosa\" el motivo de la devolución");
    w->Command4_Click();
    dialogos.verify();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_devoluciones"), 0);
    EXPECT_FALSE(w->Frame3->isHidden());
    // Index 1 is the second reason in the list. The stored row must hold that reason's code, 2,
    // and not its position.
    w->Combo1->setCurrentIndex(1);
    w->DTPicker1->setDate(QDate(2024, 4, 9));
    w->Command4_Click();
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', glosa, fecha) FROM fnza_devoluciones"), "2 2024-04-09");
    // After its own refund the window shows this word, while a search for a refunded receipt gives
    // "DEVUELTA".
    EXPECT_EQ(w->Text6->text(), "DEVOLUCIÓN");
    EXPECT_TRUE(w->Frame3->isHidden());
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_TRUE(w->Command6->isEnabled());
    EXPECT_EQ(w->grilla_dtll_blta->textMatrix(1, 2), "30000");  // not reloaded

    dialogos.expectMessageExact("Adjunte el comprobante a la boleta (original y copia)");
    w->Command6_Click();
    ASSERT_EQ(pdf.archivos.size(), 1);
    // Text taken from a PDF can break at any point of the layout, so runs of white space are
    // reduced to single blanks before looking for phrases.
    const QString comprobante = test::pdfText(pdf.archivos.back()).simplified();
    EXPECT_TRUE(comprobante.contains("Comprobante de Devolución")) << comprobante.toStdString();
    EXPECT_TRUE(comprobante.contains("MARCELA SOTO FUENTES"));
    EXPECT_TRUE(comprobante.contains("Retiro del alumno"));
    EXPECT_TRUE(comprobante.contains("30.000"));
    // The title appears once, so the voucher holds a single copy.
    EXPECT_EQ(comprobante.count("Comprobante de Devolución"), 1);

    // Clearing also disables the voucher button, so the next receipt cannot be printed with the
    // refund of this one.
    w->Command1_Click();
    EXPECT_TRUE(w->Frame1->isEnabled());
    EXPECT_FALSE(w->Command6->isEnabled());
    EXPECT_TRUE(w->Text_Boleta->text().isEmpty());
}

// A pasted number longer than a printed folio is refused whole: cut to the box, it would search a
// number nobody typed.
TEST_F(VentanaDevolucionesTest, UnNumeroPegadoDemasiadoLargoSeRechaza)
{
    boleta(1234567890, {3});
    test::ScriptedDialogs dialogos;
    std::unique_ptr<Form_fnza_devoluciones> w(Form_fnza_devoluciones::Abre());
    ASSERT_TRUE(w);
    w->Text_Boleta->setText("12");
    // Leaves the cursor after "12" with nothing selected, so the paste would append: 2 + 12 = 14
    // characters, over the 11 allowed.
    w->Text_Boleta->end(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("345678901234"));
    dialogos.expectMessage("\"Boleta Nº\" admite hasta 11 caracteres");
    // Pastes through the keyboard, since setText would not go through the box's handling of a
    // paste.
    QTest::keyClick(w->Text_Boleta, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->Text_Boleta->text(), "12");
    EXPECT_EQ(dialogos.messages().size(), 1u);
    // Typed in full, eleven digits are no folio either: the search does nothing.
    w->Text_Boleta->setText("12345678901");
    w->Btn_Buscar_Click();
    EXPECT_TRUE(w->Frame1->isEnabled());
    EXPECT_TRUE(w->Text2->text().isEmpty());
}

// Abre() gives a null pointer after the message, so callers have to test the result before using
// the window.
TEST_F(VentanaDevolucionesTest, SinPrivilegiosNoAbre)
{
    common::loginState().CargoUsuario.clear();
    test::ScriptedDialogs dialogos;
    dialogos.expectMessage("privilegios");
    EXPECT_EQ(Form_fnza_devoluciones::Abre(), nullptr);
}

}  // namespace
}  // namespace kalmeo::finance

namespace kalmeo::finance {
namespace {

// On the demo campus the refundable receipt is refunded once, and the month's receipt book shows it.
class DemoDevolucionesTest : public test::MasivasTest {
protected:
    void SetUp() override
    {
        // Calls the set-up of FinanzasTest directly and so skips the one of MasivasTest: the data
        // and the legacy schema are loaded here instead.
        FinanzasTest::SetUp();
        db.loadDemoData({"common", "catalogs", "finanzas", "finanzas_devoluciones"});
        // The legacy schema's name is built from the test database's own name, so databases with
        // different names get different legacy schemas.
        legado = db.name() + QStringLiteral("_2004");
        cargaEsquema(legado, QStringLiteral("/db/legado2004/legado2004.sql"));
        // Points the legacy settings at the schemas of this run. The demo data may already hold
        // these parameters, so existing values are replaced.
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('BDLegado2004', ?, '', ''), "
                   "('BDBoletas2004', ?, '', '') ON DUPLICATE KEY UPDATE valor = VALUES(valor)",
                   {legado, db.name()});
    }
};

TEST_F(DemoDevolucionesTest, LaBoletaDeLaDemostracionSeDevuelveYElLibroLaMuestra)
{
    // The refund below is dated 2 December, one day before this today, so it is accepted and falls
    // in December's book.
    common::RelojFijo reloj(QDate(2026, 12, 3));
    const QString colegio = CodigoCampusDevolucion(EmpresaDevolucion::Colegio, cn);
    ASSERT_EQ(colegio, "QRB001");
    EXPECT_EQ(GlosasDevolucion(cn).size(), 4u);
    EXPECT_EQ(BuscaBoletaDevolucion(87002, colegio, cn).estado, EstadoDevolucion::Devuelta);
    EXPECT_EQ(BuscaBoletaDevolucion(873, colegio, cn).estado, EstadoDevolucion::Otro);
    const BoletaDevolucion b = BuscaBoletaDevolucion(87001, colegio, cn);
    ASSERT_EQ(b.estado, EstadoDevolucion::Devolvible);
    EXPECT_EQ(b.lineas.size(), 2u);
    EXPECT_TRUE(Devolver({b.folioBlta, colegio, 1, QDate(2026, 12, 2)}, cn).hecha);
    // The November fee is owed again with no credit, as after a refund on the small fixture.
    EXPECT_EQ(cn.scalar("SELECT CONCAT_WS(' ', monto_abono, estado_dtll) FROM fnza_detalle_mensualidad WHERE "
                        "run_alu = '25870044-9' AND mes = 11").toString(),
              "0 impg");

    // Libro_boletas writes the month's book into a table, so it has to run before the query. The
    // refund is entered with negative amounts, -120000 and a scholarship of -30000, which offset
    // the receipt's.
    ASSERT_TRUE(Libro_boletas(12, 2026, colegio, cn));
    EXPECT_EQ(cn.scalar("SELECT CONCAT_WS(' ', tipo_doc, folio_afec, salida, beca) FROM fnza_libro_de_boletas WHERE "
                        "folio_doc = 87001").toString(),
              "devo 87001 -120000 -30000");
    // Receipt 87002 was issued and refunded within October, so that month's book has both entries:
    // the refund is added beside the receipt and does not replace it.
    ASSERT_TRUE(Libro_boletas(10, 2026, colegio, cn));
    EXPECT_EQ(cn.scalar("SELECT GROUP_CONCAT(tipo_doc ORDER BY tipo_doc) FROM fnza_libro_de_boletas WHERE "
                        "folio_doc = 87002").toString(),
              "blta,devo");
}

}  // namespace
}  // namespace kalmeo::finance
