/*
 * Runs the booking of one listed row as a transaction and turns its outcome into a result the
 * window can show. The caller's function does the writing and may add the audit row inside that
 * same transaction; the descriptions of skipped rows can then be gathered into one closing report.
 */
#include "finance/cashdesk/libro_fila.h"

#include "data/bitacoras.h"
#include "finance/shared/error_finanzas.h"
#include "platform/retry.h"

namespace kalmeo::finance {

ResultadoLineaLibro AgregaFilaEnTransaccion(const FilaLibro& fila, platform::Connection& cn,
                                            const std::function<std::optional<ResultadoLineaLibro>()>& escribe)
{
    // Lives outside the lambda because it is read once the transaction has ended; each attempt
    // overwrites it, so a rerun leaves no earlier refusal behind.
    std::optional<ResultadoLineaLibro> rechazo;
    try {
        platform::retryTransaction(cn, [&] {
            // A new transaction for each attempt, rolled back when it goes out of scope
            // uncommitted. `escribe` may run several times, so anything it captures and changes
            // must bear repeating.
            platform::Transaction tx(cn);
            rechazo = escribe();
            if (!rechazo)
                tx.commit();
            return 0;
        });
    } catch (const ErrorFinanzas& e) {
        const bool yaIngresada = e.es(errores::kFolioIngresado);
        const bool cuotaEliminada = e.es(errores::kMovimientoNoRegistrado);
        // Only these three errors become a row's result; by now the transaction is already closed.
        if (!yaIngresada && !cuotaEliminada && !e.es(errores::kAbonoSobreCuota))
            throw;
        ResultadoLineaLibro r;
        r.folio = fila.folio;
        r.origen = e.origen();
        r.cuotaEliminada = cuotaEliminada;
        // The number fills %1 first; the two texts then go in together, so a "%" mark inside one
        // is not taken for a placeholder.
        r.logTexto = QStringLiteral("\r\n   (Error)%1 : %2 : %3\r\n").arg(e.numero()).arg(e.descripcion(), e.origen());
        if (yaIngresada) {
            r.estado = EstadoLineaLibro::YaIngresada;
            r.descripcion = e.descripcion();
        } else {
            // The fee owes less than the row pays (another desk or booking paid it since it was
            // listed), or another workstation deleted it: skipped, and the run goes on.
            r.estado = EstadoLineaLibro::YaNoCalifica;
            // The folio goes in front because these descriptions end up listed together, away from
            // their rows.
            r.descripcion = QStringLiteral("Boleta nº%1: %2").arg(fila.folio).arg(e.descripcion());
        }
        return r;
    }
    if (rechazo) {
        // Set here, so a refusal from `escribe` need not carry the folio.
        rechazo->folio = fila.folio;
        return *rechazo;
    }
    ResultadoLineaLibro r;
    r.folio = fila.folio;
    r.estado = EstadoLineaLibro::Agregada;
    r.logTexto = QStringLiteral("Boleta creada con el folio detalle %1 para el alumno %2 , apoderado %3 por $%4")
                     .arg(fila.folioDtll)
                     .arg(fila.rutAlu, fila.rutApo, fila.monto.texto());
    return r;
}

std::optional<platform::MessageRequest> InformeNoAgregadas(const QStringList& noAgregadas, const QString& porque)
{
    if (noAgregadas.isEmpty())
        return std::nullopt;
    // `porque` lands right before the colon, so it brings its own comma and space. The rows are
    // joined after the substitution, which leaves their text untouched.
    return platform::MessageRequest{QStringLiteral("Estas boletas no se agregaron al libro%1:\n").arg(porque) +
                                        noAgregadas.join(QLatin1Char('\n')),
                                    QStringLiteral("Agregar al libro"), platform::Icon::Information};
}

void BitacoraBoletaMasiva(const QString& rutAlu, const QString& rutApo, qint64 folio, const QString& monto, int anno,
                          platform::Connection& cn)
{
    // Written on the caller's connection: called inside `escribe`, it is rolled back with the row.
    data::BitacoraFinanzas(rutAlu, rutApo, QStringLiteral("Boletas masivo"),
                           QStringLiteral("Se a generado la boleta con folio %1 con monto %2 para el año %3")
                               .arg(folio)
                               .arg(monto)
                               .arg(anno),
                           0, 0, cn);
}

}  // namespace kalmeo::finance
