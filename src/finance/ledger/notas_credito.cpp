/*
 * Writes credit-note lines and checks whether a line's amount may return to its fee. Creating a
 * line locks the detail, receipt and movement, validates the state, the link and the remaining
 * amount in that order, picks a note with room, and then writes the line, the note's total and the
 * reversal on the fee. Business refusals return a false result with a notice before anything is
 * written; a failed reversal is thrown, because by then the line exists.
 */
#include "finance/ledger/notas_credito.h"

#include "common/login_state.h"
#include "data/campus.h"
#include "data/notas_credito.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/pagos_devueltos.h"
#include "finance/shared/bloqueo_libro.h"
#include "finance/shared/codigos.h"
#include "platform/retry.h"

#include <QDate>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::Transaction;

namespace {

// A note with 19 lines still takes one more; one with 20 is closed and the line goes to another.
constexpr qint64 kLineasPorNota = 20;

// valor is not touched, so the result stays false and only the notice explains why.
Resultado<bool> rechazoNota(const QString& texto, const QString& titulo)
{
    Resultado<bool> r;
    r.avisos.agrega(texto, platform::Icon::Critical, titulo);
    return r;
}

}  // namespace

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// would otherwise be private to its source file.
const char* const kMontoSuperiorBoleta = "el monto de la nota de credito es superior al valor de la boleta";

// Both reads take row locks that last until the transaction ends, so the answer holds only if the
// caller gives the amount back within the same transaction.
std::optional<QString> RevisaDevolucionLinea(qint64 folioBlta, qint64 folioDtll, Pesos monto, Connection& cn)
{
    const std::optional<CuotaAbonada> d = LeeCuotaAbonada(folioDtll, true, cn);
    // The line gave back part of a payment; once the receipt is annulled or refunded that payment
    // is off the fee whole, and the line's amount would credit it with money nobody paid.
    const platform::RecordSet boleta =
        cn.query(QStringLiteral("SELECT folio_blta_fisico, estado_blta FROM fnza_boletas WHERE folio_blta = ? FOR UPDATE"),
                 {folioBlta});
    if (!boleta.isEmpty() &&
        (boleta.field(1).toString() == QLatin1String("nula") || boleta.field(1).toString() == QLatin1String("devo")))
        return QStringLiteral("La boleta nº%1 fue anulada o devuelta después de esta línea: su pago ya no está en la cuota "
                              "de folio interno nº%2, y devolverle $%3 la abonaría con dinero que nadie pagó. No se ha "
                              "modificado.")
            .arg(boleta.field(0).toLongLong())
            .arg(folioDtll)
            .arg(monto.texto());
    // With net 50000 and credit 30000, a line of 20000 fits exactly and one of 20001 is refused. A
    // detail that is not found raises no objection.
    if (!d || d->abono + monto <= d->neto)
        return std::nullopt;
    return QStringLiteral("La cuota de folio interno nº%1 (vencimiento %2) vale $%3 y ya tiene abonados $%4: se volvió a "
                          "pagar después de esta línea. Devolverle $%5 la dejaría abonada sobre su valor; anule primero "
                          "el pago nuevo. No se ha modificado.")
        .arg(folioDtll)
        .arg(d->textoVencimiento(), d->neto.texto(), d->abono.texto(), monto.texto());
}

Resultado<bool> CreaNTCR(qint64 folioBlta, qint64 folioMvto, Pesos monto, const QString& runApo, int codGlosa,
                         Connection& cn, std::optional<qint64> folioChq)
{
    try {
        // Done before the transaction opens, so an ErrorFinanzas raised here leaves no locks or
        // rows behind, yet still gets the source name added in the catch.
        en32Bits(monto);
        return platform::retryTransaction(cn, [&] {
            Transaction tx(cn);
            // The movement's detail and month row, the receipt and the movement, in the book's order,
            // then the link read again under the lock: an annulment or a move cannot pass in between.
            platform::RecordSet enlace;
            // enlace is assigned on each pass, so the checks below see the link as last read. A
            // movement without a link adds no detail to lock and is refused later.
            BloqueaHastaEstable(cn, [&](Lectura l) {
                enlace = cn.query(
                    QStringLiteral("SELECT folio_blta, folio_dtll FROM fnza_dtll_mvto WHERE folio_mvto = ?") + l.sufijo(),
                    {folioMvto});
                FilasLibro f;
                f.boletas.insert(folioBlta);
                f.movimientos.insert(folioMvto);
                if (!enlace.isEmpty())
                    f.detalles.insert(enlace.field(1).toLongLong());
                return f;
            });
            const platform::RecordSet boleta = cn.query(
                QStringLiteral("SELECT estado_blta, colegio, folio_blta_fisico FROM fnza_boletas WHERE folio_blta = ? FOR UPDATE"),
                {folioBlta});
            // A missing receipt gets an empty state and shares the message of an annulled one;
            // other states than 'aprb' get their own notice below.
            const QString estado = boleta.isEmpty() ? QString() : boleta.field(0).toString();
            if (boleta.isEmpty() || estado == QLatin1String("nula"))
                return rechazoNota(QStringLiteral("El Folio [%1] no corresponde a una boleta válida.").arg(folioBlta),
                               QStringLiteral("ALERTA DE ANOMALÍA"));
            // Refunded (by another desk, maybe, since the receipt was chosen), its money went back once.
            if (estado != QLatin1String("aprb")) {
                Resultado<bool> r;
                r.avisos.agrega(BoletaYaNoEmitida(boleta.field(2).toLongLong(), estado, QStringLiteral("la nota de crédito"), cn),
                                platform::Icon::Warning, QStringLiteral("Notas de Crédito"));
                return r;
            }

            if (enlace.isEmpty() || enlace.field(0).toLongLong() != folioBlta)
                return rechazoNota(QStringLiteral("El movimiento [%1] no corresponde a la Boleta [%2].").arg(folioMvto).arg(folioBlta),
                               QStringLiteral("ALERTA DE ANÓMALIA"));
            // The detail comes from the movement's link, not from the caller, so the line and the
            // reversal fall on the fee that was paid. If a payment of 30000 has already given back
            // 10000, 20000 passes below and 20001 does not.
            const qint64 folioDtll = enlace.field(1).toLongLong();
            // The window's remaining amount is a proposal: another desk may have credited the same
            // movement, or protested one of its cheques, since. Read again here, under the receipt's
            // lock, it decides.
            if (monto <= Pesos(0) || monto > RemanentePagoBloqueado(folioBlta, folioMvto, folioDtll, cn)) {
                Resultado<bool> r;
                r.avisos.agrega(QString::fromUtf8(kMontoSuperiorBoleta), platform::Icon::Information);
                return r;
            }

            // The campus is that of the receipt's school, and together with guardian and user it
            // selects the pending note.
            const QString campus = data::CodigoCampus(boleta.field(1).toString());
            const QString usuario = common::loginState().NombreUsuario;
            qint64 folioNtcr = data::NotaPendiente(runApo, campus, usuario, cn);
            const qint64 lineas =
                cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_detalle_ntcr WHERE folio_ntcr = ?"), {folioNtcr})
                    .toLongLong();
            // The full note must be closed before asking again, or the second call could return
            // the same one.
            if (lineas >= kLineasPorNota) {
                data::CierraNotaLlena(folioNtcr, cn);
                folioNtcr = data::NotaPendiente(runApo, campus, usuario, cn);
            }

            data::InsertaLineaNota(folioNtcr, folioBlta, codGlosa, monto, folioDtll, cn, folioChq);
            data::SumaMontoNota(folioNtcr, monto, cn);
            Resultado<bool> r;
            // The amount is passed as negative to take credit off the fee. On failure the throw
            // skips the commit, so the line and the raised total do not stay without their
            // reversal.
            const Resultado<bool> reverso = abonar_detalle(folioDtll, -monto, QDate::currentDate(), cn);
            if (!reverso.valor)
                throw AbonoImposible(folioDtll, -monto, cn);
            r.avisos.agrega(reverso.avisos);
            tx.commit();
            r.valor = true;
            return r;
        });
    } catch (ErrorFinanzas& e) {
        // The exception is caught by reference, so the plain throw passes on this same object with
        // the extended source.
        e.setOrigen(e.origen() + QStringLiteral("\r\nMod_Funciones_Fnzas.CreaNTCR"));
        throw;
    }
}

}  // namespace kalmeo::finance
