/*
 * Runs the queries behind the credit-note windows, checks a typed line against what they returned,
 * and takes a line out of a pending note. The readings narrow step by step: a year picks receipts,
 * a receipt gives its movements, and a movement's remaining amount becomes the ceiling that
 * ValidaLineaNota enforces. No state is kept between calls, so the caller carries the folios from
 * one to the next. Only QuitaLineaNota writes, and it rereads the line under locks instead of
 * relying on what LeeNotaPendiente showed earlier.
 */
#include "finance/cashdesk/ntcr_ventana.h"

#include "common/lookups.h"
#include "data/bitacoras.h"
#include "data/notas_credito.h"
#include "finance/ledger/notas_credito.h"
#include "finance/ledger/pagos_devueltos.h"
#include "finance/ledger/mensualidades.h"
#include "finance/shared/bloqueo_libro.h"
#include "platform/retry.h"

#include <map>

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

// Refusals are ordinary results, not exceptions: the notice is filled and valor is left as
// constructed. QuitaLineaNota returns them before its first write and without reaching the commit.
Resultado<bool> rechazoQuitaLinea(const QString& texto)
{
    Resultado<bool> r;
    r.avisos.agrega(texto, Icon::Information);
    return r;
}

}  // namespace

std::vector<GlosaNota> GlosasValidas(Connection& cn)
{
    std::vector<GlosaNota> r;
    auto rs = cn.query(QStringLiteral("SELECT cod_glosa, descripcion, valido FROM fnza_glosa WHERE valido = 'SI' "
                                      "ORDER BY cod_glosa"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toInt(), rs.field(1).toString(), rs.field(2).toString()});
    return r;
}

std::vector<int> AnnosBoletasNota(const QString& rutApo, Connection& cn)
{
    std::vector<int> r;
    // The date test keeps zero dates out, for which YEAR gives 0 and the list would offer a year
    // 0.
    auto rs = cn.query(QStringLiteral("SELECT DISTINCT YEAR(fecha_blta) AS a FROM fnza_boletas WHERE run_apo = ? "
                                      "AND estado_blta NOT IN ('nula', 'devo') AND fecha_blta > '0000-00-00' ORDER BY a DESC"),
                       {rutApo.trimmed()});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r.push_back(rs.field(0).toInt());
    return r;
}

std::vector<std::pair<QString, QString>> ColegiosNota(const QString& rutApo, Connection& cn)
{
    std::vector<std::pair<QString, QString>> r;
    // The month rows are only tested with IN, so a campus with twelve of them is not repeated
    // twelve times.
    auto rs = cn.query(QStringLiteral("SELECT DISTINCT h.colegio, h.nombre FROM hist_cod_colegio h "
                                      "WHERE h.colegio IN (SELECT colegio FROM fnza_mensualidad WHERE run_apo = ?) "
                                      "ORDER BY h.colegio"),
                       {rutApo.trimmed()});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r.emplace_back(rs.field(0).toString(), rs.field(1).toString());
    return r;
}

std::vector<BoletaNota> BoletasNota(const QString& rutApo, const QString& runAlu, int agno, Connection& cn)
{
    std::vector<BoletaNota> r;
    // The year is a half-open range: 2024 asks for dates from 2024-01-01 up to but excluding
    // 2025-01-01, so a time of day on 31 December cannot drop a receipt.
    auto rs = cn.query(QStringLiteral("SELECT folio_blta_fisico, fecha_blta, monto_blta, folio_blta FROM fnza_boletas "
                                      "WHERE run_apo = ? AND run_alu = ? AND fecha_blta >= ? AND fecha_blta < ? "
                                      "AND estado_blta NOT IN ('nula', 'devo') ORDER BY folio_blta"),
                       {rutApo.trimmed(), runAlu, QDate(agno, 1, 1), QDate(agno + 1, 1, 1)});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toString(), rs.field(1).toDate(), Pesos::deCampo(rs.field(2)), rs.field(3).toLongLong()});
    return r;
}

std::vector<MovimientoNota> MovimientosNota(qint64 folioBlta, Connection& cn)
{
    std::vector<MovimientoNota> r;
    // One row per link between the receipt and a fee detail. The detail is joined with LEFT JOIN
    // so that a link without one is still listed; its concept is then NULL when AbonaSuDetalle
    // decides abonoCuota.
    auto rs = cn.query(QStringLiteral("SELECT m.monto_pago, m.fech_venc_cptos, m.folio_mvto, l.folio_dtll, m.cod_concepto, "
                                      "d.concepto FROM fnza_dtll_mvto l "
                                      "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
                                      "LEFT JOIN fnza_detalle_mensualidad d ON d.folio_dtll = l.folio_dtll "
                                      "WHERE l.folio_blta = ? ORDER BY m.folio_mvto"),
                       {folioBlta});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r.push_back({Pesos::deCampo(rs.field(0)), rs.field(1).toDate(), rs.field(2).toLongLong(), rs.field(3).toLongLong(),
                     AbonaSuDetalle(rs.field(4).toString(), rs.field(5).toString())});
    return r;
}

Pesos RemanenteMovimiento(qint64 folioBlta, const MovimientoNota& m, Connection& cn)
{
    return RemanentesMovimientos(folioBlta, {m}, cn).front();
}

std::vector<Pesos> RemanentesMovimientos(qint64 folioBlta, const std::vector<MovimientoNota>& movimientos, Connection& cn)
{
    // A movement gives back what it paid less what the receipt's notes on its detail and its
    // cheques' protests already took.
    DevueltoBoleta devuelto;
    if (!movimientos.empty())
        devuelto = LeeDevueltoBoleta(folioBlta, false, cn);
    std::vector<Pesos> r;
    r.reserve(movimientos.size());
    // A movement of 50000 with 20000 already given back leaves 30000. One that credited no fee
    // still gets an entry, of 0, which keeps the positions aligned and makes ValidaLineaNota
    // refuse any positive amount for it.
    for (const MovimientoNota& m : movimientos)
        r.push_back(m.abonoCuota ? m.monto - devuelto.de(m.folioMvto, m.folioDtll) : Pesos(0));
    return r;
}

NotaPendienteVista LeeNotaPendiente(const QString& rutApo, const QString& colegio, const QString& estado, Connection& cn)
{
    NotaPendienteVista v;
    // MIN over no rows is NULL, read here as 0, which ends the function with an empty view. A
    // printed folio of 0 marks a note not yet issued, the same test QuitaLineaNota applies.
    v.folioNtcr = cn.scalar(QStringLiteral("SELECT MIN(folio_ntcr) FROM fnza_ntcr WHERE run_apo = ? AND colegio = ? "
                                           "AND folio_fisico_ntcr = 0 AND estado_ntcr = ?"),
                            {rutApo.trimmed(), colegio, estado})
                      .toLongLong();
    if (v.folioNtcr == 0)
        return v;
    // A line whose gloss has no row drops out, as on the printed note.
    auto rs = cn.query(QStringLiteral("SELECT b.folio_blta_fisico, l.monto_pago, g.descripcion, l.folio_dtll_ntcr, "
                                      "l.folio_dtll_rel, l.nulo, DATE_FORMAT(d.fech_venc, '%m / %Y'), l.blta_rel "
                                      "FROM fnza_detalle_ntcr l JOIN fnza_glosa g ON g.cod_glosa = l.cod_glosa "
                                      "LEFT JOIN fnza_boletas b ON b.folio_blta = l.blta_rel "
                                      "LEFT JOIN fnza_detalle_mensualidad d ON d.folio_dtll = l.folio_dtll_rel "
                                      "WHERE l.folio_ntcr = ? ORDER BY l.folio_dtll_ntcr"),
                       {v.folioNtcr});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        LineaNota l;
        l.folioBoleta = rs.field(0).toString();
        l.monto = Pesos::deCampo(rs.field(1));
        l.glosa = rs.field(2).toString();
        l.folioDtllNtcr = rs.field(3).toLongLong();
        l.folioDtllRel = rs.field(4).toLongLong();
        l.nula = rs.field(5).toString() == QLatin1String("SI");
        l.mes = rs.field(6).toString();
        l.bltaRel = rs.field(7).toLongLong();
        // Annulled lines stay in the list but out of the total: 10000 valid and 5000 annulled show
        // 10000.
        if (!l.nula)
            v.total += l.monto;
        v.lineas.push_back(l);
    }
    return v;
}

// Stops at the first failed check, so the other fields of the result are complete only when
// rechazo is empty.
LineaValidada ValidaLineaNota(const EntradaLineaNota& e)
{
    LineaValidada r;
    bool ok = false;
    r.folioBlta = e.folioBoleta.trimmed().toLongLong(&ok);
    if (!ok || r.folioBlta == 0) {
        r.rechazo = MessageRequest{QStringLiteral("Hay error en la seleccion de boleta"), {}, Icon::None};
        return r;
    }
    if (e.textoGlosa.isEmpty()) {
        r.rechazo = MessageRequest{QStringLiteral("Debe seleccionar la glosa de la nota de credito"), {}, Icon::None};
        return r;
    }
    // The key is a letter and the code, so "A12" gives 12. "OTRO" becomes "TRO" and would fail the
    // conversion anyway; a key of one character or none fails it too.
    r.codGlosa = e.claveGlosa.mid(1).toInt(&ok);
    if (e.claveGlosa == QLatin1String(kClaveOtraGlosa) || !ok) {
        r.rechazo = MessageRequest{QStringLiteral("Glosa no valida"), {}, Icon::None};
        return r;
    }
    const common::MontoTecleado<Pesos> m = common::LeeMontoTecleado(e.textoMonto);
    if (!m.monto) {
        r.rechazo = MessageRequest{m.mensaje(QStringLiteral("Valor Credito")), {}, Icon::Information};
        return r;
    }
    if (*m.monto <= Pesos(0)) {
        r.rechazo = MessageRequest{QStringLiteral("El valor del crédito debe ser mayor que cero."), {}, Icon::Information};
        return r;
    }
    // The ceiling itself is allowed: with 30000 remaining, 30000 passes and 30001 is refused.
    if (*m.monto > e.remanente) {
        r.rechazo = MessageRequest{QString::fromUtf8(kMontoSuperiorBoleta), {}, Icon::Information};
        return r;
    }
    r.monto = *m.monto;
    return r;
}

Resultado<bool> QuitaLineaNota(qint64 folioDtllNtcr, Connection& cn)
{
    // The body may run again from the start, so the line is declared and read inside it and
    // nothing survives from a failed attempt.
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // The fee detail and the line's receipt first (the book's order), then the note and the line
        // under their locks.
        platform::RecordSet linea;
        // The callback reports which book rows the line depends on, and each call overwrites
        // linea, so the code below works from the last reading. A line with no receipt (blta_rel
        // 0) asks only for its fee detail, and a missing line asks for nothing.
        BloqueaHastaEstable(cn, [&](Lectura l) {
            linea = cn.query(QStringLiteral("SELECT l.folio_dtll_rel, l.monto_pago, l.nulo, l.folio_ntcr, l.blta_rel "
                                            "FROM fnza_detalle_ntcr l WHERE l.folio_dtll_ntcr = ?") +
                                 l.sufijo(),
                             {folioDtllNtcr});
            FilasLibro f;
            if (!linea.isEmpty()) {
                f.detalles.insert(linea.field(0).toLongLong());
                if (linea.field(4).toLongLong() > 0)
                    f.boletas.insert(linea.field(4).toLongLong());
            }
            return f;
        });
        if (linea.isEmpty())
            return rechazoQuitaLinea(QStringLiteral("La línea ya no está en la nota de crédito: otra estación la quitó."));
        const qint64 folioNtcr = linea.field(3).toLongLong();
        // FOR UPDATE holds the note until the transaction ends, so it cannot be issued or annulled
        // between this check and the change to its total.
        const auto nota = cn.query(QStringLiteral("SELECT estado_ntcr, folio_fisico_ntcr FROM fnza_ntcr WHERE folio_ntcr = ? "
                                                  "FOR UPDATE"),
                                   {folioNtcr});
        if (nota.isEmpty() || nota.field(1).toLongLong() != 0 ||
            (nota.field(0).toString() != QLatin1String("pend") && nota.field(0).toString() != QLatin1String("penf")))
            return rechazoQuitaLinea(
                QStringLiteral("La nota de crédito ya fue emitida o anulada: sus líneas ya no se pueden quitar."));
        // An annulled line has already returned its amount to the fee detail; removing it with a
        // second credit would return it twice.
        if (linea.field(2).toString() != QLatin1String("NO"))
            return rechazoQuitaLinea(QStringLiteral("La línea está anulada y no se puede quitar."));
        const Pesos monto = Pesos::deCampo(linea.field(1));
        const Folio folioDtll = linea.field(0).toLongLong();
        // The last check that can refuse with a notice. After the deletion and the lowered total,
        // a credit that fails has to leave by exception, before the commit, or the note would lose
        // the line without the fee getting its amount.
        if (const auto rechazo = RevisaDevolucionLinea(linea.field(4).toLongLong(), folioDtll, monto, cn))
            return rechazoQuitaLinea(*rechazo);
        data::EliminaLineaNota(folioDtllNtcr, cn);
        data::SumaMontoNota(folioNtcr, -monto, cn);
        Resultado<bool> r;
        const Resultado<bool> abono = abonar_detalle(folioDtll, monto, QDate::currentDate(), cn);
        if (!abono.valor)
            throw AbonoImposible(folioDtll, monto, cn);
        r.avisos.agrega(abono.avisos);
        // The audit row uses the same connection ahead of the commit, so it is kept or lost with
        // the removal it describes.
        data::BitacoraFinanzas(QString(), QString(), QStringLiteral("Quitar Línea Nota de Crédito"),
                               QStringLiteral("Línea %1 quitada de la nota %2: $%3 devueltos a la cuota %4")
                                   .arg(folioDtllNtcr)
                                   .arg(folioNtcr)
                                   .arg(monto.valor())
                                   .arg(folioDtll),
                               folioNtcr, folioNtcr, cn);
        tx.commit();
        r.valor = true;
        return r;
    });
}

}  // namespace kalmeo::finance
