#include "jornada/devolucion_jornada.h"

#include "common/reloj.h"
#include "finance/cashdesk/devoluciones.h"
#include "platform/ui/dialogs.h"

#include <stdexcept>

namespace kalmeo::test {

using platform::Connection;

DevolucionJornada::DevolucionJornada(quint32 semilla) : azar_(semilla) {}

bool DevolucionJornada::toca()
{
    return azar_.bounded(100) < 2;
}

bool DevolucionJornada::opera(const QString& colegio, Connection& cn)
{
    const QDate hoy = common::Reloj::Hoy(cn);
    // Once in four, a receipt refunded before: refused, nothing written.
    if (!devueltas_.empty() && azar_.bounded(4) == 0) {
        const qint64 folio = devueltas_[azar_.bounded(static_cast<int>(devueltas_.size()))];
        const qint64 antes = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_devoluciones")).toLongLong();
        const finance::ResultadoDevolucion r = finance::Devolver({folio, colegio, 1, hoy}, cn);
        if (r.hecha || cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_devoluciones")).toLongLong() < antes)
            throw std::runtime_error("a refunded receipt was refunded again");
        // What the officer reads is what the run checks.
        for (const platform::MessageRequest& m : r.avisos.mensajes)
            platform::dialogs().message(m);
        return false;
    }
    // The search as the officer makes it: a printed number of the campus, one of its latest twenty
    // (of fewer, early in a day), found as the window finds it.
    // Receipts paid by cheque are not refunded here: their cheques are still the cheque desks', which
    // protest them later, and a protest on a refunded receipt is the anomaly the desk is warned of.
    const platform::RecordSet ultimas = cn.query(
        QStringLiteral("SELECT b.folio_blta_fisico FROM fnza_boletas b WHERE b.colegio = ? AND b.estado_blta = ? "
                       "AND EXISTS (SELECT 1 FROM fnza_dtll_mvto l WHERE l.folio_blta = b.folio_blta) "
                       "AND NOT EXISTS (SELECT 1 FROM fnza_dtll_mvto l JOIN fnza_movimientos_mensualidad m "
                       "ON m.folio_mvto = l.folio_mvto WHERE l.folio_blta = b.folio_blta AND m.tipo_pago = ?) "
                       "ORDER BY b.folio_blta DESC LIMIT 20"),
        {colegio, QStringLiteral("aprb"), QStringLiteral("chqe")});
    const quint32 sorteo = azar_.bounded(20u);
    if (ultimas.isEmpty()) {
        platform::dialogs().message({QStringLiteral("Sin boleta que devolver"), {}, platform::Icon::Information,
                                     platform::Buttons::Ok, {}});
        return false;
    }
    // The window shows the state and leaves "Realizar Devolución" off: the state is the reason.
    const qint64 fisico = ultimas.at(static_cast<qsizetype>(sorteo % static_cast<quint32>(ultimas.recordCount())), 0).toLongLong();
    const finance::BoletaDevolucion b = finance::BuscaBoletaDevolucion(fisico, colegio, cn);
    if (b.estado != finance::EstadoDevolucion::Devolvible) {
        platform::dialogs().message({QStringLiteral("La boleta no se puede devolver: %1").arg(b.estadoTexto), {},
                                     platform::Icon::Information, platform::Buttons::Ok, {}});
        return false;
    }
    const finance::ResultadoDevolucion r =
        finance::Devolver({b.folioBlta, colegio, 1 + static_cast<int>(azar_.bounded(3)), hoy}, cn);
    for (const platform::MessageRequest& m : r.avisos.mensajes)
        platform::dialogs().message(m);
    if (r.hecha)
        devueltas_.push_back(b.folioBlta);
    return r.hecha;
}

}  // namespace kalmeo::test
