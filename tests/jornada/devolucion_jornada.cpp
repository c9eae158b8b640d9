#include "jornada/devolucion_jornada.h"

#include "common/reloj.h"
#include "finance/cashdesk/devoluciones.h"
#include "finance/cashdesk/ntcr_ventana.h"
#include "finance/ledger/notas_credito.h"
#include "platform/ui/dialogs.h"

#include <stdexcept>

namespace kalmeo::test {

using platform::Connection;

DevolucionJornada::DevolucionJornada(quint32 semilla, bool trasNotaPendiente)
    : trasNotaPendiente_(trasNotaPendiente), azar_(semilla)
{
}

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

bool DevolucionJornada::tocaTrasNota()
{
    return (trasNotaPendiente_ && ++vueltas_ % 10 == 0) || azar_.bounded(200) == 0;
}

bool DevolucionJornada::operaTrasNota(const QString& colegio, Connection& cn)
{
    using namespace kalmeo::finance;
    const QDate hoy = common::Reloj::Hoy(cn);
    // One of the campus's latest receipts paid without cheques, those a note gave part of back first.
    const platform::RecordSet boleta = cn.query(
        QStringLiteral("SELECT b.folio_blta, b.folio_blta_fisico, b.run_apo FROM fnza_boletas b WHERE b.colegio = ? "
                       "AND b.estado_blta = ? AND b.monto_blta > 0 "
                       "AND EXISTS (SELECT 1 FROM fnza_dtll_mvto l WHERE l.folio_blta = b.folio_blta) "
                       "AND NOT EXISTS (SELECT 1 FROM fnza_dtll_mvto l JOIN fnza_movimientos_mensualidad m "
                       "ON m.folio_mvto = l.folio_mvto WHERE l.folio_blta = b.folio_blta AND m.tipo_pago = ?) "
                       "ORDER BY EXISTS (SELECT 1 FROM fnza_detalle_ntcr n WHERE n.blta_rel = b.folio_blta AND n.nulo = 'NO') "
                       "DESC, b.folio_blta DESC LIMIT 1 OFFSET ?"),
        {colegio, QStringLiteral("aprb"), QStringLiteral("chqe"), static_cast<int>(azar_.bounded(5))});
    if (boleta.isEmpty()) {
        platform::dialogs().message({QStringLiteral("Sin boleta que devolver"), {}, platform::Icon::Information,
                                     platform::Buttons::Ok, {}});
        return false;
    }
    const qint64 folioBlta = boleta.field(0).toLongLong();
    if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_detalle_ntcr WHERE blta_rel = ? AND nulo = 'NO'"), {folioBlta})
            .toLongLong() == 0) {
        // The credit-note window: a line of part of what one of its movements still has to give.
        const std::vector<MovimientoNota> movs = MovimientosNota(folioBlta, cn);
        const std::vector<common::Pesos> restos = RemanentesMovimientos(folioBlta, movs, cn);
        std::vector<size_t> conResto;
        for (size_t i = 0; i < movs.size(); ++i)
            if (restos[i] > common::Pesos(1))
                conResto.push_back(i);
        if (conResto.empty()) {
            platform::dialogs().message({QStringLiteral("Nada que devolver en nota"), {}, platform::Icon::Information,
                                         platform::Buttons::Ok, {}});
            return false;
        }
        const size_t i = conResto[azar_.bounded(static_cast<int>(conResto.size()))];
        const qint64 monto = 1 + azar_.bounded(static_cast<int>(restos[i].valor() - 1));
        const LineaValidada v = ValidaLineaNota({QString::number(folioBlta), QStringLiteral("PROTESTO DE CHEQUE"),
                                                 QStringLiteral("A1"), QString::number(monto), restos[i]});
        if (v.rechazo) {
            platform::dialogs().message(*v.rechazo);
            return false;
        }
        const Resultado<bool> nota =
            CreaNTCR(folioBlta, movs[i].folioMvto, v.monto, boleta.field(2).toString(), v.codGlosa, cn);
        for (const platform::MessageRequest& m : nota.avisos.mensajes)
            platform::dialogs().message(m);
        if (!nota.valor)
            return false;
    }
    // The refund window's search and refund.
    const BoletaDevolucion b = BuscaBoletaDevolucion(boleta.field(1).toLongLong(), colegio, cn);
    if (b.estado != EstadoDevolucion::Devolvible) {
        platform::dialogs().message({QStringLiteral("La boleta no se puede devolver: %1").arg(b.estadoTexto), {},
                                     platform::Icon::Information, platform::Buttons::Ok, {}});
        return false;
    }
    const ResultadoDevolucion r = Devolver({b.folioBlta, colegio, 1 + static_cast<int>(azar_.bounded(3)), hoy}, cn);
    for (const platform::MessageRequest& m : r.avisos.mensajes)
        platform::dialogs().message(m);
    if (!r.hecha)
        return false;
    devueltas_.push_back(b.folioBlta);
    trasNotaPendiente_ = false;
    // Once refunded, its notes can neither grow nor go: the refund handed back what they left.
    const platform::RecordSet despues = cn.query(
        QStringLiteral("SELECT d.monto, b.monto_blta - COALESCE((SELECT SUM(n.monto_pago) FROM fnza_detalle_ntcr n "
                       "WHERE n.blta_rel = b.folio_blta AND n.nulo = 'NO'), 0) FROM fnza_devoluciones d "
                       "JOIN fnza_boletas b ON b.folio_blta = d.folio_blta WHERE d.folio_blta = ?"),
        {b.folioBlta});
    if (despues.isEmpty() || despues.field(0).toLongLong() != despues.field(1).toLongLong())
        throw std::runtime_error("a refund after a credit note handed back other than what the notes left");
    return true;
}

}  // namespace kalmeo::test
