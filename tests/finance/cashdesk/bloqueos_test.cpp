// Cash desks meeting on one family's book, each on its own connection: money operations lock the
// book in one order (details, month rows, receipts, movements, cheques), run again when they still
// lose to another workstation, and say plainly what another workstation changed meanwhile.
#include "finance/cashdesk/anulacion.h"
#include "finance/cashdesk/boletas.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/correcciones_plan.h"
#include "finance/ledger/edicion_mensualidad.h"
#include "finance/ledger/mover_pago.h"
#include "finance/ledger/notas_credito.h"
#include "finance/ledger/recalcula_cuota.h"
#include "testkit/estaciones.h"

#include <QThread>

#include <functional>
#include <set>
#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using platform::Connection;

namespace {

const QDate kDiaBloqueos(2026, 4, 8);

// Family G1's plan of 2026, built by the rebuild: A1 and A2, an enrolment fee and ten monthly fees
// each, details numbered month by month.
class BloqueosTest : public test::PlanFamiliaTest {
protected:
    void SetUp() override
    {
        PlanFamiliaTest::SetUp();
        common::loginState().AccesoFinanzas = true;
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, borrar_mensualidades) "
                   "VALUES ('CAJA1', 'Cajera Muñoz', '1')");
        ASSERT_TRUE(RecalculaCuota_Apo("G1", 2026, cn).valor);
        marzo = cuota("A2", 3);
        abril = cuota("A2", 4);
        ASSERT_LT(marzo, abril);
    }
    Folio cuota(const QString& ci, int mes)
    {
        return numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = ? AND mes = ? AND agno = 2026",
                      {ci, mes});
    }
    BoletaRegistrada paga(qint64 folio, const std::vector<FilaBoleta>& filas, Connection& c)
    {
        Pesos total;
        for (const FilaBoleta& f : filas)
            total += f.monto;
        return crear_boleta(folio, campus, "G1", "A2", kDiaBloqueos, kDiaBloqueos, total, "caja", "ctdo", filas, {}, {}, c);
    }
    QString abonos()
    {
        return texto("SELECT CONCAT_WS(' ', (SELECT monto_abono FROM fnza_detalle_mensualidad WHERE folio_dtll = ?), "
                     "(SELECT monto_abono FROM fnza_detalle_mensualidad WHERE folio_dtll = ?))",
                     {marzo, abril});
    }

    Folio marzo = 0, abril = 0;
};

// Another workstation holds the first detail an operation needs. The operation waits for it holding
// nothing else, so that workstation can go on to lock everything after that detail in the book's
// order without meeting it; once it commits the operation ends as if alone. An operation that had
// locked a month row, a receipt or a later detail first would deadlock here.
TEST_F(BloqueosTest, CadaOperacionEsperaSuPrimeraCuotaSinTenerNadaTomado)
{
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        std::function<std::set<Folio>()> cuotas;  // the details it touches
        std::function<bool(Connection&)> opera;
    };
    Folio boleta = 0;
    Folio movimientoAbril = 0;
    const Folio abrilA1 = cuota("A1", 4), diciembreA1 = cuota("A1", 12), diciembreA2 = cuota("A2", 12);
    const Caso casos[] = {
        {"boleta que paga abril y luego marzo", [] {}, [&] { return std::set<Folio>{marzo, abril}; },
         [&](Connection& c) { return paga(700, {{abril, Pesos(1000)}, {marzo, Pesos(1000)}}, c).folioBlta != 0; }},
        {"anulación de una boleta que pagó marzo y luego abril",
         [&] { paga(701, {{marzo, Pesos(1000)}, {abril, Pesos(1000)}}, cn); },
         [&] { return std::set<Folio>{marzo, abril}; },
         [&](Connection& c) { return AnularBoleta(701, kDiaBloqueos, c, "dete", campus).valor; }},
        {"pago movido de abril a marzo",
         [&] {
             // March unpaid, so the whole April payment fits in it.
             AnularBoleta(700, kDiaBloqueos, cn, "dete", campus);
             paga(702, {{abril, Pesos(85000)}}, cn);
         },
         [&] { return std::set<Folio>{marzo, abril}; },
         [&](Connection& c) {
             return MuevePago({abril, marzo, "A2", "G1", "Abril", "Marzo", "2026"}, c).hecho;
         }},
        {"nota de crédito de abril",
         [&] {
             // March is paid in full by now: May and April.
             const BoletaRegistrada b = paga(703, {{cuota("A2", 5), Pesos(1000)}, {abril, Pesos(1000)}}, cn);
             boleta = b.folioBlta;
             movimientoAbril = b.movimientos.at(1);
         },
         [&] { return std::set<Folio>{abril}; },
         [&](Connection& c) { return CreaNTCR(boleta, movimientoAbril, Pesos(500), "G1", 1, c).valor; }},
        {"edición de la cuota de abril", [] {}, [&] { return std::set<Folio>{abrilA1, abril}; },
         [&](Connection& c) {
             EdicionDetalle e;
             for (const FilaEdicion& f : DetallesEdicion("A2", 2026, campus, c))
                 if (f.folio == abril)
                     e.original = f;
             e.valor = "100000";
             e.hermano = "15000";
             e.beca = e.convenio = e.tipoPago = "0";
             e.ajuste = "2000";
             e.runAlu = "A2";
             e.rutApo = "G1";
             return GuardaEdicion(e, c).hecho;
         }},
        {"cuota de diciembre eliminada", [] {}, [&] { return std::set<Folio>{diciembreA1, diciembreA2}; },
         [&](Connection& c) { return EliminaMensualidad(diciembreA2, "G1", c).hecho; }},
        {"plan del apoderado recalculado", [] {},
         [&] {
             std::set<Folio> r;
             const auto rs = cn.query("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu IN ('A1', 'A2')");
             for (qsizetype i = 0; i < rs.recordCount(); ++i)
                 r.insert(rs.at(i, 0).toLongLong());
             return r;
         },
         [&](Connection& c) { return RecalculaCuota_Apo("G1", 2026, c).valor; }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        caso.prepara();
        const Folio primera = *caso.cuotas().begin();
        auto estacion = db.openAnother();
        auto otra = db.openAnother();

        platform::Transaction tx(*otra);
        otra->query("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE folio_dtll = ? FOR UPDATE", {primera});
        std::atomic<bool> hecha = false;
        std::string error;
        std::thread operacion([&] {
            try {
                hecha = caso.opera(*estacion);
            } catch (const std::exception& e) {
                error = e.what();
            }
        });
        QThread::msleep(400);
        try {
            otra->query("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE folio_dtll > ? ORDER BY folio_dtll "
                        "FOR UPDATE",
                        {primera});
            otra->query("SELECT folio_mens FROM fnza_mensualidad ORDER BY folio_mens FOR UPDATE");
            otra->query("SELECT folio_blta FROM fnza_boletas ORDER BY folio_blta FOR UPDATE");
            otra->query("SELECT folio_mvto FROM fnza_movimientos_mensualidad ORDER BY folio_mvto FOR UPDATE");
            tx.commit();
        } catch (const platform::DbError& e) {
            ADD_FAILURE() << "the operation held a row while it waited for its first detail: " << e.what();
        }
        operacion.join();
        EXPECT_TRUE(hecha) << error;
    }
}

// Receipts paying April then March while other desks annul receipts that paid March then April,
// all at once: every one of them goes through.
TEST_F(BloqueosTest, BoletasYAnulacionesCruzadasALaVezPasanTodas)
{
    constexpr int kPares = 10;
    for (int i = 0; i < kPares; ++i)
        paga(800 + i, {{marzo, Pesos(1000)}, {abril, Pesos(1000)}}, cn);
    std::vector<std::shared_ptr<Connection>> estaciones;
    for (int i = 0; i < 2 * kPares; ++i)
        estaciones.push_back(db.openAnother());

    std::vector<std::function<void()>> tareas;
    for (int i = 0; i < kPares; ++i) {
        tareas.push_back([&, i] { paga(900 + i, {{abril, Pesos(2000)}, {marzo, Pesos(2000)}}, *estaciones[2 * i]); });
        tareas.push_back([&, i] { AnularBoleta(800 + i, kDiaBloqueos, *estaciones[2 * i + 1], "dete", campus); });
    }
    const QStringList errores = test::aLaVez(tareas);
    EXPECT_TRUE(errores.isEmpty()) << errores.join("\n").toStdString();
    EXPECT_EQ(abonos(), "20000 20000");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE estado_blta = 'nula'"), kPares);
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', SUM(abono_mens), SUM(monto_mens)) FROM fnza_mensualidad m "
                    "JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens WHERE d.folio_dtll IN (?, ?)",
                    {marzo, abril}),
              "40000 370000");
}

// Rebuilds of one guardian's plan from several desks at once, the plan new or already there, all
// end as if one after the other.
TEST_F(BloqueosTest, RecalculosDelMismoPlanALaVezTerminanTodos)
{
    const auto plan = [&] {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', run_alu, concepto, mes, monto_tot_cuota, estado_dtll) "
                     "ORDER BY run_alu, concepto, mes) FROM fnza_detalle_mensualidad");
    };
    const QString antes = plan();
    std::vector<std::shared_ptr<Connection>> estaciones;
    for (int i = 0; i < 4; ++i)
        estaciones.push_back(db.openAnother());
    for (const bool nuevo : {true, false, true, false}) {
        SCOPED_TRACE(nuevo ? "plan nuevo" : "plan ya hecho");
        if (nuevo) {
            cn.execute("DELETE FROM fnza_detalle_mensualidad");
            cn.execute("DELETE FROM fnza_mensualidad");
        }
        std::vector<std::function<void()>> tareas;
        for (const auto& c : estaciones) {
            tareas.push_back([&, c] {
                if (!RecalculaCuota_Apo("G1", 2026, *c).valor)
                    throw std::runtime_error("the rebuild stopped");
            });
        }
        const QStringList errores = test::aLaVez(tareas);
        EXPECT_TRUE(errores.isEmpty()) << errores.join("\n").toStdString();
        EXPECT_EQ(plan(), antes);
    }
}

// What another desk did while this one waited, told as such: a detail deleted under a receipt, a
// payment moved under an annulment (which then takes it back from where it went), a receipt
// annulled under a move.
TEST_F(BloqueosTest, LoQueOtraCajaCambioMientrasSeEsperabaSeDiceOSeSigue)
{
    auto otra = db.openAnother();
    const auto mientras = [&](const std::function<void()>& primero, const std::function<void()>& segundo) {
        platform::Transaction tx(cn);
        primero();
        std::thread espera([&] {
            try {
                segundo();
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        });
        QThread::msleep(400);
        tx.commit();
        espera.join();
    };

    // A deleted detail: the receipt says so, and nothing of it is written.
    const Folio diciembre = cuota("A2", 12);
    std::optional<ErrorFinanzas> error;
    mientras([&] { ASSERT_TRUE(EliminaMensualidad(diciembre, "G1", cn).hecho); },
             [&] {
                 try {
                     paga(710, {{diciembre, Pesos(1000)}}, *otra);
                 } catch (const ErrorFinanzas& e) {
                     error = e;
                 }
             });
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->es(errores::kMovimientoNoRegistrado));
    EXPECT_TRUE(error->descripcion().contains("ya no existe: otra estación la eliminó"))
        << error->descripcion().toStdString();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = 710"), 0);

    // A payment moved from April to March: the annulment that waited takes it back from March.
    paga(711, {{abril, Pesos(85000)}}, cn);
    Resultado<bool> anulada;
    mientras([&] { ASSERT_TRUE(MuevePago({abril, marzo, "A2", "G1", "Abril", "Marzo", "2026"}, cn).hecho); },
             [&] { anulada = AnularBoleta(711, kDiaBloqueos, *otra, "dete", campus); });
    EXPECT_TRUE(anulada.valor);
    EXPECT_EQ(abonos(), "0 0");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT estado_pago) FROM fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto l "
                    "ON l.folio_mvto = m.folio_mvto JOIN fnza_boletas b ON b.folio_blta = l.folio_blta "
                    "WHERE b.folio_blta_fisico = 711"),
              "nula");

    // A receipt annulled under a move: the move finds nothing left to move.
    paga(712, {{abril, Pesos(85000)}}, cn);
    ResultadoCorreccion movida;
    mientras([&] { ASSERT_TRUE(AnularBoleta(712, kDiaBloqueos, cn, "dete", campus).valor); },
             [&] { movida = MuevePago({abril, marzo, "A2", "G1", "Abril", "Marzo", "2026"}, *otra); });
    EXPECT_FALSE(movida.hecho);
    ASSERT_TRUE(movida.rechazo.has_value());
    EXPECT_TRUE(movida.rechazo->text.contains("otra estación lo cambió")) << movida.rechazo->text.toStdString();
    EXPECT_EQ(abonos(), "0 0");
}


// A desk annuls a receipt while another writes a credit-note line on it (a protested cheque's, or a
// refund) and commits: the annulment, which waited for the receipt, sees the line and takes back only
// what the line left, instead of giving back again what the line gave back. The fee was paid by two
// receipts, so a second give-back would not even leave its credit below zero.
TEST_F(BloqueosTest, UnaBoletaAnuladaNoDevuelveLaNotaQueOtraCajaLeEscribioMientrasEsperaba)
{
    const BoletaRegistrada primera = paga(740, {{marzo, Pesos(40000)}}, cn);
    paga(741, {{marzo, Pesos(45000)}}, cn);
    auto otra = db.openAnother();
    ResultadoFolio anulada;
    {
        platform::Transaction tx(cn);
        ASSERT_TRUE(CreaNTCR(primera.folioBlta, primera.movimientos.at(0), Pesos(500), "G1", 1, cn).valor);
        std::thread espera([&] { anulada = AnulaFolio({740, campus, "dete", kDiaBloqueos, "SI"}, *otra); });
        QThread::msleep(400);
        tx.commit();
        espera.join();
    }
    EXPECT_TRUE(anulada.escrito);
    EXPECT_EQ(texto("SELECT estado_blta FROM fnza_boletas WHERE folio_blta = ?", {primera.folioBlta}), "nula");
    EXPECT_EQ(numero("SELECT monto_abono FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {marzo}), 45000)
        << "the note's 500 and the annulment's 39500, once each";
}


// A fee credited above its net (its balance negative, as a plan loaded then shows it) is never
// "paid" with a negative line: the receipt is refused whole and nothing of it is written.
TEST_F(BloqueosTest, UnaBoletaNoCobraUnSaldoNegativo)
{
    paga(750, {{marzo, Pesos(85000)}}, cn);
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota = 80000, estado_dtll = 'cred' WHERE folio_dtll = ?",
               {marzo});
    try {
        paga(751, {{abril, Pesos(85000)}, {marzo, Pesos(-5000)}}, cn);
        ADD_FAILURE() << "a negative line was booked";
    } catch (const ErrorFinanzas& e) {
        EXPECT_TRUE(e.descripcion().contains("tiene abonado más que su valor")) << e.descripcion().toStdString();
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = 751"), 0);
    EXPECT_EQ(abonos(), "85000 0");
}

}  // namespace

namespace {

// The move window lists the student's details, its user marks a paid source and an unpaid target;
// meanwhile another desk books a receipt on that target. The move then refuses, naming the target:
// moving the source's credit onto it would leave it credited above its fee.
TEST_F(BloqueosTest, UnPagoNoSeMueveAUnDestinoQueOtraCajaAbonoMientrasTanto)
{
    struct Caso {
        const char* que;
        qint64 pagoDeLaOtraCaja;
        bool conAbonoCargado;  // the window hands the target's credit as it loaded it
    };
    const Caso casos[] = {
        {"paid in full meanwhile", 85000, true},
        {"paid in part meanwhile", 1000, true},
        {"paid in full meanwhile, from a caller without the loaded credit", 85000, false},
    };
    qint64 folio = 720;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        auto ventana = db.openAnother();
        auto otra = db.openAnother();
        paga(folio++, {{abril, Pesos(85000)}}, cn);
        FilaMover destino;
        for (const FilaMover& f : DetallesMover("A2", 2026, campus, *ventana))
            if (f.folio == marzo)
                destino = f;
        ASSERT_EQ(destino.folio, marzo);
        ASSERT_FALSE(DetallePagadoMover(destino.estado));
        paga(folio++, {{marzo, Pesos(c.pagoDeLaOtraCaja)}}, *otra);

        MovimientoPago m{abril, marzo, "A2", "G1", "Abril", "Marzo", "2026"};
        if (c.conAbonoCargado)
            m.abonoDestino = destino.abonado;
        const ResultadoCorreccion r = MuevePago(m, *ventana);
        EXPECT_FALSE(r.hecho);
        ASSERT_TRUE(r.rechazo.has_value());
        EXPECT_TRUE(r.rechazo->text.contains("destino")) << r.rechazo->text.toStdString();
        EXPECT_EQ(abonos(), QStringLiteral("%1 85000").arg(c.pagoDeLaOtraCaja));
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE monto_abono > monto_tot_cuota"), 0);
        // Both receipts annulled: the next case starts from the same book.
        platform::Transaction tx(cn);
        AnularBoleta(folio - 2, kDiaBloqueos, cn, "dete", campus);
        AnularBoleta(folio - 1, kDiaBloqueos, cn, "dete", campus);
        tx.commit();
    }
}

// A payment booked against the wrong month moves whole: onto a month whose fee an adjustment lowered
// below it, it is refused instead of leaving that month credited above its fee.
TEST_F(BloqueosTest, UnPagoQueNoCabeEnElDestinoNoSeMueve)
{
    paga(740, {{abril, Pesos(85000)}}, cn);
    EdicionDetalle e;
    for (const FilaEdicion& f : DetallesEdicion("A2", 2026, campus, cn))
        if (f.folio == marzo)
            e.original = f;
    e.valor = "100000";
    e.hermano = "15000";
    e.beca = e.convenio = e.tipoPago = "0";
    e.ajuste = "3000";
    e.runAlu = "A2";
    e.rutApo = "G1";
    ASSERT_TRUE(GuardaEdicion(e, cn).hecho);

    const ResultadoCorreccion r = MuevePago({abril, marzo, "A2", "G1", "Abril", "Marzo", "2026", Pesos()}, cn);
    EXPECT_FALSE(r.hecho);
    ASSERT_TRUE(r.rechazo.has_value());
    EXPECT_EQ(r.rechazo->text, "El pago de 85000 no cabe en el detalle de destino, que adeuda 82000: no se ha modificado nada.");
    EXPECT_EQ(abonos(), "0 85000");
}

}  // namespace
