#include "finance/cashdesk/demo_ntcr.h"

#include "common/login_state.h"
#include "data/bitacoras.h"
#include "finance/cashdesk/boletas.h"
#include "finance/ledger/notas_credito.h"
#include "finance/cashdesk/ntcr_emision.h"
#include "finance/cashdesk/ntcr_mantencion.h"
#include "finance/cashdesk/ntcr_ventana.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/plan_demo.h"

#include <stdexcept>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::Transaction;

using namespace demo;

namespace {

const QString kApoderadoNotas = QStringLiteral("10987654-2");
const AlumnoDemo kTomasNotas{QStringLiteral("22334455-0"), Pesos(185000), Pesos()};

// A line of `monto` on the movement of the receipt that paid the detail.
void lineaDemo(Folio folioBlta, Folio folioDtll, qint64 monto, int glosa, Connection& cn)
{
    const Folio mvto =
        cn.scalar(QStringLiteral("SELECT folio_mvto FROM fnza_dtll_mvto WHERE folio_blta = ? AND folio_dtll = ? LIMIT 1"),
                  {folioBlta, folioDtll})
            .toLongLong();
    if (!CreaNTCR(folioBlta, mvto, Pesos(monto), kApoderadoNotas, glosa, cn).valor)
        throw std::runtime_error("demo: una línea de nota de crédito fue rechazada");
}

void emiteDemo(const QString& estado, qint64 folio, Connection& cn)
{
    EmisionNota e;
    e.rutApo = kApoderadoNotas;
    e.colegio = kColegio;
    e.estado = estado;
    e.textoFolio = QString::number(folio);
    e.fecha = QDate(2026, 4, 15);
    e.formaPago = 1;
    e.runAlu = kTomasNotas.run;
    e.nota = LeeNotaPendiente(kApoderadoNotas, kColegio, estado, cn);
    e.textoTotal = e.nota.total.texto();
    if (!IngresaNotaLibro(e, ClaseNota::Electronica, true, cn).emitida)
        throw std::runtime_error("demo: la nota de crédito no se emitió");
}

}  // namespace

void CargaDemoNotasCredito(Connection& cn)
{
    common::LoginState& sesion = common::loginState();
    if (sesion.NombreUsuario.isEmpty())
        sesion.NombreUsuario = QStringLiteral("DEMOSTRACIÓN");

    // A receipt of the year before: November 2025's fee of Tomás.
    Folio blta2025 = 0;
    Folio dtll2025 = 0;
    {
        Transaction tx(cn);
        dtll2025 = crear_folio_dtll(kTomasNotas.run, kApoderadoNotas, QStringLiteral("esco"), kColegio, 11, 2025, cn);
        MontosDetalle m;
        m.total = Pesos(178000);
        m.netoDecimal = common::UF::DesdeDiezmilesimas(178000 * common::UF::kEscala);
        fijar_montos_detalle(cn, dtll2025, m);
        blta2025 = crear_boleta(905, kColegio, kApoderadoNotas, kTomasNotas.run, QDate(2025, 11, 10), QDate(2025, 11, 10),
                                Pesos(178000), QStringLiteral("caja"), QStringLiteral("ctdo"), {{dtll2025, Pesos(178000)}},
                                QString(), QString(), cn)
                       .folioBlta;
        data::BitacoraFinanzas(kTomasNotas.run, kApoderadoNotas, QStringLiteral("Emisión Boleta"),
                               QStringLiteral("Noviembre 2025"), 905, 905, cn);
        tx.commit();
    }
    const Folio blta1002 = num_folio_blta(1002, kColegio, cn);
    const Folio marzoTomas = FolioDetallePlan(kTomasNotas, QStringLiteral("esco"), 3, cn);

    // The electronic folios booked here are the ones the demo's accounting stand-in holds
    // (db/contabilidad/demo/iw_gsaen_notas.sql).
    // The open note the finance demo left (12000 of Sofía's March) gets two lines more and goes out
    // electronically; then one of its lines is annulled.
    lineaDemo(blta2025, dtll2025, 20000, 1, cn);
    lineaDemo(blta1002, marzoTomas, 15000, 2, cn);
    emiteDemo(QStringLiteral("pend"), 4872, cn);
    const qint64 emitida = cn.scalar(QStringLiteral("SELECT folio_ntcr FROM fnza_ntcr WHERE folio_fisico_ntcr = 4872")).toLongLong();
    const qint64 lineaAnulada =
        cn.scalar(QStringLiteral("SELECT MAX(folio_dtll_ntcr) FROM fnza_detalle_ntcr WHERE folio_ntcr = ?"), {emitida})
            .toLongLong();
    AnulaLineaNotaCredito(emitida, lineaAnulada, QStringLiteral("47000"), cn);

    // A note issued and then annulled whole.
    lineaDemo(blta2025, dtll2025, 5000, 3, cn);
    emiteDemo(QStringLiteral("pend"), 4873, cn);
    AnulaNotaCredito(cn.scalar(QStringLiteral("SELECT folio_ntcr FROM fnza_ntcr WHERE folio_fisico_ntcr = 4873")).toLongLong(),
                     QStringLiteral("5000"), cn);

    // Twenty-one small lines: the first twenty close their note, the last opens another.
    for (int i = 0; i < 21; ++i)
        lineaDemo(blta1002, marzoTomas, 500, 1 + i % 3, cn);

    // A spoiled electronic form.
    RegistraNotaNula({QStringLiteral("4869"), QDate(2026, 3, 18), kColegio}, cn);
}

}  // namespace kalmeo::finance
