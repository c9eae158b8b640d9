#include "finance/ledger/pagos_devueltos.h"

#include "finance/ledger/mensualidades.h"

#include <algorithm>
#include <set>
#include <vector>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;

Pesos DevueltoBoleta::de(Folio folioMvto, Folio folioDtll) const
{
    Pesos r;
    if (const auto n = notasPorDetalle.find(folioDtll); n != notasPorDetalle.end())
        r += n->second;
    if (const auto c = chequesPorMovimiento.find(folioMvto); c != chequesPorMovimiento.end())
        r += c->second;
    return r;
}

Pesos DevueltoBoleta::parteDe(Folio folioMvto, Folio folioDtll) const
{
    const auto m = notasPorMovimiento.find(folioMvto);
    if (m == notasPorMovimiento.end())
        return de(folioMvto, folioDtll);
    const auto c = chequesPorMovimiento.find(folioMvto);
    return m->second + (c == chequesPorMovimiento.end() ? Pesos() : c->second);
}

DevueltoBoleta LeeDevueltoBoleta(Folio folioBlta, bool bloquea, Connection& cn)
{
    // One statement, each part with its own locking clause: the notes by detail, the cheques'
    // protests by movement, the receipt's movements, whose payments share a detail's notes, the
    // notes that name a cheque by detail and cheque, and the cheques' links to the movements.
    const QString sufijo = bloquea ? QStringLiteral(" FOR UPDATE") : QString();
    const platform::RecordSet rs = cn.query(
        QStringLiteral("(SELECT 0, folio_dtll_rel, SUM(monto_pago), 0, '' FROM fnza_detalle_ntcr WHERE blta_rel = ? "
                       "AND nulo = 'NO' GROUP BY folio_dtll_rel%1) UNION ALL (SELECT 1, v.folio_mvto, SUM(v.monto_devuelto), "
                       "0, '' FROM fnza_dtll_mvto l JOIN fnza_chq_mvto v ON v.folio_mvto = l.folio_mvto WHERE l.folio_blta = ? "
                       "GROUP BY v.folio_mvto%1) UNION ALL (SELECT 2, l.folio_mvto, m.monto_pago, l.folio_dtll, m.estado_pago "
                       "FROM fnza_dtll_mvto l JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
                       "WHERE l.folio_blta = ?%1) UNION ALL (SELECT 3, folio_dtll_rel, SUM(monto_pago), folio_chq, '' "
                       "FROM fnza_detalle_ntcr WHERE blta_rel = ? AND nulo = 'NO' AND folio_chq IS NOT NULL "
                       "GROUP BY folio_dtll_rel, folio_chq%1) UNION ALL (SELECT 4, v.folio_mvto, 0, v.folio_chq, '' "
                       "FROM fnza_dtll_mvto l JOIN fnza_chq_mvto v ON v.folio_mvto = l.folio_mvto WHERE l.folio_blta = ?%1)")
            .arg(sufijo),
        {folioBlta, folioBlta, folioBlta, folioBlta, folioBlta});
    DevueltoBoleta r;
    struct Pago {
        Folio mvto = 0;
        Pesos monto;
        bool vigente = false;
    };
    std::map<Folio, std::vector<Pago>> pagosPorDetalle;
    std::map<Folio, std::map<qint64, Pesos>> notasDeChequePorDetalle;  // detail -> cheque -> its lines
    std::map<qint64, std::set<Folio>> movimientosDeCheque;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const int parte = rs.at(i, 0).toInt();
        const Pesos monto = Pesos::deCampoONulo(rs.at(i, 2)).value_or(Pesos());
        if (parte == 2) {
            const QString estado = rs.at(i, 4).toString();
            pagosPorDetalle[rs.at(i, 3).toLongLong()].push_back(
                {rs.at(i, 1).toLongLong(), monto, estado != QLatin1String("nula") && estado != QLatin1String("prto")});
        } else if (parte == 3) {
            notasDeChequePorDetalle[rs.at(i, 1).toLongLong()][rs.at(i, 3).toLongLong()] = monto;
        } else if (parte == 4) {
            movimientosDeCheque[rs.at(i, 3).toLongLong()].insert(rs.at(i, 1).toLongLong());
        } else {
            (parte == 0 ? r.notasPorDetalle : r.chequesPorMovimiento)[rs.at(i, 1).toLongLong()] = monto;
        }
    }
    // A note line names the receipt and the fee, not one of the fee's payments (a fee paid in two
    // payment forms has two): a line that names a cheque is taken first from the payments that
    // cheque paid; the rest of the fee's notes from its standing payments in key order, each up to
    // what it holds after its cheques' protests, once in all.
    for (auto& [dtll, pagos] : pagosPorDetalle) {
        std::sort(pagos.begin(), pagos.end(), [](const Pago& a, const Pago& b) { return a.mvto < b.mvto; });
        const auto n = r.notasPorDetalle.find(dtll);
        Pesos queda = n == r.notasPorDetalle.end() ? Pesos() : n->second;
        std::map<Folio, Pesos> cabe;
        Pago* ultimo = nullptr;
        for (Pago& p : pagos) {
            r.notasPorMovimiento[p.mvto] = Pesos();
            if (!p.vigente)
                continue;
            ultimo = &p;
            const auto c = r.chequesPorMovimiento.find(p.mvto);
            cabe[p.mvto] = std::max(Pesos(), p.monto - (c == r.chequesPorMovimiento.end() ? Pesos() : c->second));
        }
        const auto toma = [&](Folio mvto, Pesos& pendiente) {
            const auto c = cabe.find(mvto);
            if (c == cabe.end())
                return;
            const Pesos nota = std::min(pendiente, c->second);
            r.notasPorMovimiento[mvto] += nota;
            c->second -= nota;
            pendiente -= nota;
            queda -= nota;
        };
        if (const auto nc = notasDeChequePorDetalle.find(dtll); nc != notasDeChequePorDetalle.end())
            for (const auto& [cheque, monto] : nc->second) {
                Pesos pendiente = std::min(monto, queda);
                for (const Pago& p : pagos)
                    if (movimientosDeCheque[cheque].count(p.mvto))
                        toma(p.mvto, pendiente);
            }
        for (const Pago& p : pagos) {
            Pesos pendiente = queda;
            toma(p.mvto, pendiente);
        }
        // Notes above what the payments held stay on the last, which then holds nothing.
        if (ultimo && queda > Pesos())
            r.notasPorMovimiento[ultimo->mvto] += queda;
    }
    return r;
}

Pesos RemanentePago(const MovimientoBloqueado& m, bool abonaSuDetalle, Pesos devuelto)
{
    if (!abonaSuDetalle || m.estado == QLatin1String("nula") || m.estado == QLatin1String("prto"))
        return Pesos();
    return m.monto - devuelto;
}

Pesos RemanentePagoBloqueado(Folio folioBlta, Folio folioMvto, Folio folioDtll, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT m.monto_pago, m.estado_pago, m.cod_concepto, d.concepto FROM fnza_movimientos_mensualidad m "
                       "LEFT JOIN fnza_detalle_mensualidad d ON d.folio_dtll = ? WHERE m.folio_mvto = ? FOR UPDATE"),
        {folioDtll, folioMvto});
    if (rs.isEmpty())
        return Pesos();
    const MovimientoBloqueado m{Pesos::deCampoONulo(rs.field(0)).value_or(Pesos()), rs.field(1).toString(),
                                rs.field(2).toString()};
    // The payment's own share of its fee's notes: a fee paid in two payments (one cheque for both,
    // or two payment forms) gave each note once, so the second payment's reversal is not charged
    // the note the first one's already took.
    return RemanentePago(m, AbonaSuDetalle(m.concepto, rs.field(3).toString()),
                         LeeDevueltoBoleta(folioBlta, true, cn).parteDe(folioMvto, folioDtll));
}

ErrorFinanzas DevolucionSobrePago(Folio folioBlta, Folio folioDtll, Pesos pedido, Pesos remanente,
                                  const QString& documento, Connection& cn)
{
    const qint64 fisico =
        cn.scalar(QStringLiteral("SELECT folio_blta_fisico FROM fnza_boletas WHERE folio_blta = ?"), {folioBlta}).toLongLong();
    const std::optional<CuotaAbonada> cuota = LeeCuotaAbonada(folioDtll, false, cn);
    return ErrorFinanzas(
        numeroError(errores::kDevolucionSobrePago),
        QStringLiteral("La boleta nº%1 conserva solo $%2 de lo que pagó en la cuota de folio interno nº%3%4: lo demás ya "
                       "se devolvió (notas de crédito, protestos de cheques, devolución o anulación). %5 no puede "
                       "devolverle $%6. No se ha modificado nada.")
            .arg(fisico)
            .arg(std::max(Pesos(), remanente).texto())
            .arg(folioDtll)
            .arg(cuota ? QStringLiteral(" (vencimiento %1)").arg(cuota->textoVencimiento()) : QString(), documento,
                 pedido.texto()));
}

Resultado<bool> DevuelvePago(Folio folioBlta, Folio folioMvto, Folio folioDtll, Pesos monto, const QDate& fecha,
                             const QString& documento, Connection& cn)
{
    const Pesos queda = RemanentePagoBloqueado(folioBlta, folioMvto, folioDtll, cn);
    if (monto > queda)
        throw DevolucionSobrePago(folioBlta, folioDtll, monto, queda, documento, cn);
    const Resultado<bool> r = abonar_detalle(folioDtll, -monto, fecha, cn);
    if (!r.valor)
        throw AbonoImposible(folioDtll, -monto, cn);
    return r;
}

QString ParteChequeSql(const QString& v, const QString& m, const QString& c)
{
    return QStringLiteral("IF(%1.monto > 0, %1.monto, IF((SELECT COUNT(*) FROM fnza_chq_mvto o WHERE o.folio_mvto = "
                          "%1.folio_mvto) = 1, %2.monto_pago, LEAST(COALESCE(%3.monto_chq, 0), %2.monto_pago)))")
        .arg(v, m, c);
}

}  // namespace kalmeo::finance
