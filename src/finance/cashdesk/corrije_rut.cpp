/*
 * Replaces a guardian's RUT by passing a series of checks and then one transaction. The typed RUTs
 * are checked first, then the tables whose rows this routine does not move, and only then does a
 * retried transaction search for the new RUT and update the old one. A refusal comes back in the
 * result's message with a row count of zero, while a table that does not exist leaves as an
 * exception.
 */
#include "finance/cashdesk/corrije_rut.h"

#include "data/bitacoras.h"
#include "data/boletas_masivas.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/validaciones.h"
#include "platform/retry.h"

namespace kalmeo::finance {

using platform::Connection;
using platform::MessageRequest;

namespace {

MessageRequest rechazoRut(const QString& texto)
{
    return MessageRequest{texto, QStringLiteral("Corrección de RUT"), platform::Icon::Information,
                          platform::Buttons::Ok, {}};
}

// A statement on one of the tables; its absence is told by name.
template <typename F>
auto enTablaRut(const QString& tabla, F&& f)
{
    try {
        return f();
    } catch (const platform::DbError& e) {
        // 1146 is MySQL's error for a table that does not exist; other database errors go on
        // unchanged, so retryTransaction receives them as they were raised.
        if (e.nativeCode() != 1146)
            throw;
        throw ErrorFinanzas(kErrorArgumento,
                            QStringLiteral("Falta la tabla %1 en la base de datos: no se corrigió ningún RUT.").arg(tabla));
    }
}

}  // namespace

ResultadoCorrijeRut CorrijeRut(const QString& rutActual, const QString& rutNuevo, Connection& cn)
{
    ResultadoCorrijeRut r;
    QString actual = rutActual.trimmed(), nuevo = rutNuevo.trimmed();
    // The length tests come first, so ValidaRut is only called with texts of two characters or
    // more.
    if (actual.size() < 2 || nuevo.size() < 2 || !ValidaRut(actual) || !ValidaRut(nuevo)) {
        r.rechazo = rechazoRut(QStringLiteral("Los dos RUT deben ser válidos."));
        return r;
    }
    if (actual == nuevo) {
        r.rechazo = rechazoRut(QStringLiteral("El RUT nuevo es el mismo que el actual."));
        return r;
    }
    const struct {
        const char* tabla;
        const char* columna;
    } plan[] = {{"fnza_mensualidad", "run_apo"}, {"fnza_boletas", "run_apo"}, {"fnza_cuponeras", "rut_apo"}};
    for (const auto& p : plan) {
        if (cn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(QLatin1String(p.tabla), QLatin1String(p.columna)),
                      {actual})
                .isValid()) {
            r.rechazo = rechazoRut(QStringLiteral("El apoderado %1 tiene mensualidades, boletas o cuponeras (%2): use el "
                                                  "cambio de RUT de apoderado de la ficha, que también las traslada.")
                                       .arg(actual, QLatin1String(p.tabla)));
            return r;
        }
    }
    // Every row of the guardian moves in one run, run again whole when it lost to another session.
    return platform::retryTransaction(cn, [&] {
        // Built inside the run, so a repeated run counts its rows from zero again.
        ResultadoCorrijeRut hecho;
        platform::Transaction tx(cn);
        // This pass ends before the first update, so a refusal has no moved rows to undo.
        for (const QString& tabla : data::TablasRutApoderado()) {
            const bool enUso = enTablaRut(tabla, [&] {
                return cn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE rut_apo = ? LIMIT 1").arg(tabla), {nuevo}).isValid();
            });
            if (enUso) {
                tx.rollback();
                hecho.rechazo = rechazoRut(QStringLiteral("El RUT %1 ya está en uso (%2): no se corrigió nada.").arg(nuevo, tabla));
                return hecho;
            }
        }
        for (const QString& tabla : data::TablasRutApoderado())
            hecho.filas += enTablaRut(tabla, [&] { return data::CambiaRutApoderado(tabla, actual, nuevo, cn); });
        // Written before the commit and on the same connection, so the audit row is kept or
        // dropped together with the moves. The two-string arg fills %1 and %2, and the next arg
        // fills %3, the lowest marker left.
        data::BitacoraFinanzas(QString(), nuevo, QStringLiteral("Corrección de RUT"),
                               QStringLiteral("Se ha corregido el RUT de apoderado %1 por %2 (%3 filas)")
                                   .arg(actual, nuevo)
                                   .arg(hecho.filas),
                               0, 0, cn);
        tx.commit();
        return hecho;
    });
}

}  // namespace kalmeo::finance
