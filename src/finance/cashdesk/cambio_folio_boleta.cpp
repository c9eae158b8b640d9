/*
 * Moves one receipt to another physical folio, in the receipt table and, for receipts of the 2004
 * year, in that year's tables as well. The typed folio is checked first; then one transaction
 * locks the receipt, makes sure the new folio is free, writes the changes and the log entry, and
 * commits. The refusals inside it return before the commit, so no part of the change stays behind
 * alone. Database and finance errors are turned into messages, so the caller reads one result in
 * each of these cases.
 */
#include "finance/cashdesk/cambio_folio_boleta.h"

#include "data/bitacoras.h"
#include "data/boletas.h"
#include "data/legado2004.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/error_finanzas.h"
#include "platform/retry.h"

#include <QRegularExpression>

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

// The message for an invalid folio quotes this limit as plain text, so the two have to change
// together.
constexpr qint64 kCambioFolioMaximo = 2147483647LL;
// The 2004 year's tables keep the folio in eight characters.
constexpr qint64 kCambioFolioMaximoLegado = 99999999LL;

// A grid cell's whole number: its leading digits, 0 when it has none (a missing folio's empty
// "Folio Interno").
qint64 cambioFolioCelda(const QString& texto)
{
    // Text after the digits is ignored, so "123 x" gives 123. Ten digits at most are captured,
    // which a qint64 holds without overflow.
    static const QRegularExpression digitos(QStringLiteral("^\\s*(\\d{1,10})"));
    const QRegularExpressionMatch m = digitos.match(texto);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

MessageRequest cambioFolioRepetido()
{
    return {QStringLiteral("El Folio ingresado ya existe."), QStringLiteral("FOLIO REPETIDO"), Icon::Critical};
}

// The values of the locked row that later steps need: the state picks out the 2004 receipts,
// runApo finds their rows in that year's tables, and both runs go into the log.
struct CambioFolioBoletaLeida {
    QString estado, runApo, runAlu;
};

}  // namespace

std::optional<qint64> LeeFolioTecleado(const QString& texto)
{
    // Stricter than the reading of a grid cell: the whole text has to be the number. "+150" gives
    // 150 and "007" gives 7, while "1.500" and "15 0" are refused. 9999999999 has ten digits and
    // passes the pattern, so the range test below is still needed.
    static const QRegularExpression entero(QStringLiteral("^\\s*\\+?(\\d{1,10})\\s*$"));
    const QRegularExpressionMatch m = entero.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 n = m.captured(1).toLongLong();
    if (n < 1 || n > kCambioFolioMaximo)
        return std::nullopt;
    return n;
}

ResultadoCambioFolio CambiaFolioBoleta(const PedidoCambioFolio& p, Connection& cn)
{
    const std::optional<qint64> nuevo = LeeFolioTecleado(p.tecleado);
    if (!nuevo) {
        ResultadoCambioFolio r;
        // What was typed, quoted within reason: a long paste would make a box taller than the screen.
        const QString citado = p.tecleado.trimmed();
        r.mensaje = MessageRequest{QStringLiteral("El folio \"%1\" no es válido: escriba solo las cifras del folio, sin "
                                                  "puntos ni espacios, un número entero entre 1 y 2147483647.")
                                       .arg(citado.size() > 20 ? citado.left(20) + QStringLiteral("…") : citado),
                                   QStringLiteral("FOLIO NO VÁLIDO"), Icon::Warning};
        return r;
    }
    const qint64 viejo = cambioFolioCelda(p.folioFisico);
    const qint64 interno = cambioFolioCelda(p.folioInterno);
    // Nothing to change, or no receipt to change: the empty result has neither `cambiado` nor a
    // message, so the caller can tell it from a refusal.
    if (*nuevo == viejo || interno == 0)
        return {};

    try {
        return platform::retryTransaction(cn, [&] {
            // A fresh result for each attempt, so a repeated transaction carries nothing over from
            // the one before.
            ResultadoCambioFolio r;
            platform::Transaction tx(cn);
            // The receipt as it is now, locked: still under the folio the grid showed. One that
            // another workstation removed or moved since the query is named, not changed.
            const platform::RecordSet b = cn.query(
                QStringLiteral("SELECT TRIM(estado_blta), run_apo, run_alu, folio_blta_fisico FROM fnza_boletas "
                               "WHERE folio_blta = ? FOR UPDATE"),
                {interno});
            // The internal folio finds the row and the physical one proves that it has not moved.
            // If the grid showed 150 and the row now holds 180, the change stops here and the
            // message names 180. The test for an empty result comes first, as there is no field to
            // read without a row.
            if (b.isEmpty() || b.field(3).toLongLong() != viejo) {
                r.mensaje = MessageRequest{
                    b.isEmpty() ? QStringLiteral("La boleta de folio %1 (folio interno %2) ya no existe. Vuelva a "
                                                 "consultar.")
                                      .arg(viejo)
                                      .arg(interno)
                                : QStringLiteral("La boleta de folio %1 (folio interno %2) tiene ahora el folio %3: "
                                                 "se cambió después de la consulta. Vuelva a consultar.")
                                      .arg(viejo)
                                      .arg(interno)
                                      .arg(b.field(3).toLongLong()),
                    QStringLiteral("BOLETA CAMBIADA"), Icon::Warning};
                return r;
            }
            // The state was trimmed by the query, so padding in the column cannot spoil the
            // comparison with "2004" below.
            const CambioFolioBoletaLeida leida{b.field(0).toString(), b.field(1).toString(), b.field(2).toString()};
            // Locks the folio's place in the index as well, so a receipt that another desk books
            // with it meanwhile waits for this transaction and then finds it taken.
            if (!cn.query(QStringLiteral("SELECT folio_blta FROM fnza_boletas WHERE folio_blta_fisico = ? LIMIT 1 "
                                         "FOR UPDATE"),
                          {*nuevo})
                     .isEmpty()) {
                r.mensaje = cambioFolioRepetido();
                return r;
            }
            if (leida.estado == QLatin1String("2004")) {
                // Tested before the first write: 100000000 has nine digits and would not fit,
                // though it is a valid folio for other receipts.
                if (*nuevo > kCambioFolioMaximoLegado) {
                    r.mensaje = MessageRequest{QStringLiteral("El folio %1 no cabe en las boletas del año 2004, que "
                                                              "guardan folios de hasta 8 dígitos.")
                                                   .arg(*nuevo),
                                               QStringLiteral("FOLIO NO VÁLIDO"), Icon::Warning};
                    return r;
                }
                const QString base = BaseDatosLegado2004(cn);
                // The payments are changed before the receipts, and only the receipts' count
                // decides. When it is 0 the return skips the commit, so the payments do not keep
                // the new folio without their receipt.
                data::CambiaFolioPagosLegado(base, leida.runApo, viejo, *nuevo, cn);
                if (data::CambiaFolioBoletasLegado(base, leida.runApo, viejo, *nuevo, cn) == 0) {
                    r.mensaje = MessageRequest{QStringLiteral("No se logro actualizar la información del año 2004. "
                                                              "La operación ah sido cancelada"),
                                               QStringLiteral("FALLO DE ACTUALIZACION"), Icon::Critical};
                    return r;
                }
            }
            // Old folio and internal folio both go along to the update. A count of 0 also abandons
            // the 2004 changes made above, since they share this transaction.
            if (data::CambiaFolioFisicoBoleta(interno, viejo, *nuevo, cn) == 0) {
                r.mensaje = MessageRequest{QStringLiteral("Ocurrio una falla al actualizar folio de la boleta."),
                                           QStringLiteral("ALERTA DE ANOMALIA"), Icon::Critical};
                return r;
            }
            // Logged before the commit and on the same connection, so the entry and the change
            // stand or fall together.
            data::BitacoraFinanzas(leida.runAlu, leida.runApo, QStringLiteral("Consulta boletas cambio de folio físico"),
                                   QStringLiteral("La boleta con folio %1 a cambiado a %2").arg(viejo).arg(*nuevo), 0, 0,
                                   cn);
            tx.commit();
            r.cambiado = true;
            r.nuevo = *nuevo;
            return r;
        });
    } catch (const platform::DbError& e) {
        ResultadoCambioFolio r;
        // The campus's key of the physical folio, or the 2004 year's, backs the test above.
        if (e.isDuplicateKey())
            r.mensaje = cambioFolioRepetido();
        else
            r.mensaje = platform::toldWithKindOf(
                MessageRequest{QStringLiteral("No se cambió el folio de la boleta.\r\n\r\n%1\r\n%2")
                                   .arg(e.nativeCode())
                                   .arg(e.message()),
                               QStringLiteral("ALERTA DE ANOMALIA"), Icon::Critical},
                e);
        return r;
    } catch (const ErrorFinanzas& e) {
        ResultadoCambioFolio r;
        r.mensaje = MessageRequest{QStringLiteral("No se cambió el folio de la boleta.\r\n\r\n%1\r\n%2")
                                       .arg(e.numero())
                                       .arg(e.descripcion()),
                                   QStringLiteral("ALERTA DE ANOMALIA"), Icon::Critical};
        return r;
    }
}

}  // namespace kalmeo::finance
