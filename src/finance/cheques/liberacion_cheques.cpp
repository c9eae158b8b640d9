/*
 * Counts and removes a guardian's amended, rescued or protested cheque records, and builds the
 * messages shown around that step. CuentaLiberacion yields the number that PreguntaLiberacion puts
 * to the user, and Libera then does the removal, with LiberacionHecha wording the outcome. Amended
 * and rescued records live only behind the connection passed in, while protests are held there and
 * in a shared database, opened for the length of one call through the global
 * common::ConexionCentral. For protests the number the user was asked about travels back into
 * Libera, which refuses to act if it has changed.
 */
#include "finance/cheques/liberacion_cheques.h"

#include "common/conexion.h"
#include "data/lista_negra.h"
#include "data/registros_cheques.h"
#include "data/bloqueos.h"
#include "finance/shared/ajustes_finanzas.h"
#include "platform/retry.h"

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

// Gives the masculine singular, to which callers add the "s" of the plural. Protestos leaves the
// switch by break, so its word is the final return.
const char* palabraLiberacion(Liberacion que)
{
    switch (que) {
    case Liberacion::Enmendados:
        return "enmendado";
    case Liberacion::Rescatados:
        return "rescatado";
    case Liberacion::Protestos:
        break;
    }
    return "protestado";
}

// The shared database for one release, closed whatever happens.
struct ComunesLiberacion {
    // Opens the global connection, so two of these must not overlap: the first destructor would
    // close it under the other. Check abierta before dereferencing ConexionCentral; nombre is
    // filled in even on failure, because the error message needs it.
    ComunesLiberacion()
    {
        const AjustesComunes destino = ajustesComunes();
        const common::ConnectionSettings& cuentas = common::connectionSettings();
        abierta = common::ConectarBDSinAviso(common::ConexionCentral, destino.servidor, destino.baseDatos,
                                             cuentas.mariadb.user, cuentas.mariadb.password);
        nombre = QStringLiteral("%1 en %2").arg(destino.baseDatos, destino.servidor);
    }
    ~ComunesLiberacion() { common::ConexionCentral.reset(); }
    bool abierta = false;
    QString nombre;
};

// Its text promises that nothing changed, so use it only for failures before a commit has taken
// effect.
MessageRequest noLiberado(const platform::DbError& e)
{
    return platform::toldWithKindOf(
        {QStringLiteral("No se pudo liberar al apoderado: %1\n\nNo se cambió nada.").arg(e.message()), {}, Icon::Critical}, e);
}

MessageRequest sinComunes(const QString& nombre)
{
    return {QStringLiteral("No se pudo conectar con la base de datos compartida %1. No se liberó nada.").arg(nombre), {},
            Icon::Critical};
}

}  // namespace

platform::InputRequest PreguntaRutLiberacion()
{
    return {QStringLiteral("Ingrese el numero de Rut."), QStringLiteral("Ingreso de Rut.")};
}

// A failed shared connection comes back in falla, so read that before trusting n.
ConteoLiberacion CuentaLiberacion(Liberacion que, const QString& rut, Connection& cn)
{
    ConteoLiberacion r;
    switch (que) {
    case Liberacion::Enmendados:
        r.n = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_enmendados WHERE rut = ?"), {rut}).toLongLong();
        return r;
    case Liberacion::Rescatados:
        r.n = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_cheques_rescatados WHERE rut_apo = ?"), {rut}).toLongLong();
        return r;
    case Liberacion::Protestos:
        break;
    }
    // The two lists can differ, so the larger count is taken: 2 at the school and 3 in the shared
    // database give 3. LiberaProtestos compares against the same maximum, so both must change
    // together.
    const qint64 campus = data::CuentaActivosListaNegra(rut, cn, false);
    ComunesLiberacion comunes;
    if (!comunes.abierta) {
        r.falla = sinComunes(comunes.nombre);
        return r;
    }
    r.n = std::max(campus, data::CuentaActivosListaNegra(rut, *common::ConexionCentral, false));
    return r;
}

MessageRequest SinDocumentos(Liberacion que)
{
    return {QStringLiteral("Apoderado no registra cheques %1s").arg(QLatin1String(palabraLiberacion(que))), {},
            Icon::Information};
}

// Zero would take the plural wording; SinDocumentos has the text for that case.
MessageRequest PreguntaLiberacion(Liberacion que, qint64 n)
{
    const QLatin1String p(palabraLiberacion(que));
    const QString texto = n == 1 ? QStringLiteral("¿Desea eliminar el documento %1 de este apoderado?").arg(p)
                                 : QStringLiteral("¿Desea eliminar los %1 documentos %2s de este apoderado?").arg(n).arg(p);
    return {texto, {}, Icon::Question, platform::Buttons::YesNo};
}

// With n = 3 the text reads "los 3 documento enmendado" but "los 3 documento rescatados".
MessageRequest LiberacionHecha(Liberacion que, qint64 n)
{
    const QLatin1String p(palabraLiberacion(que));
    if (n == 1)
        return {QStringLiteral("Se ha eliminado el documento %1 de este apoderado").arg(p), {}, Icon::Information};
    // The program's own plural: "documento" stays singular; only "enmendado" does too.
    const QString adjetivo = que == Liberacion::Enmendados ? QString(p) : QString(p) + QLatin1Char('s');
    return {QStringLiteral("Se han eliminado los %1 documento %2 de este apoderado").arg(n).arg(adjetivo), {},
            Icon::Information};
}

// preguntados matters only for protests; the other two kinds are deleted by RUT without a recount.
ResultadoLiberacion Libera(Liberacion que, const QString& rut, qint64 preguntados, Connection& cn)
{
    ResultadoLiberacion r;
    try {
        if (que == Liberacion::Enmendados) {
            data::BorraEnmendadosDe(rut, cn);
            r.liberado = true;
            return r;
        }
        if (que == Liberacion::Rescatados) {
            data::BorraRescatadosDe(rut, cn);
            r.liberado = true;
            return r;
        }
    } catch (const platform::DbError& e) {
        r.aviso = noLiberado(e);
        return r;
    }
    // Must outlive the LiberaProtestos call below, which works on a reference to the connection
    // this object closes.
    ComunesLiberacion comunes;
    if (!comunes.abierta) {
        r.aviso = sinComunes(comunes.nombre);
        return r;
    }
    return LiberaProtestos(rut, preguntados, cn, *common::ConexionCentral);
}

// Releases in both databases under one lock, taken in the shared one. The result is built inside
// the lambda, so a retried attempt starts clean.
ResultadoLiberacion LiberaProtestos(const QString& rut, qint64 preguntados, Connection& cn, Connection& comunes)
{
    try {
        return platform::retryTransaction(comunes, [&] {
            ResultadoLiberacion r;
            platform::Transaction enComunes(comunes);
            platform::Transaction enCampus(cn);
            // The lock comes before the recount, so that another release taking the same lock
            // cannot slip in between counting and releasing.
            data::TomaBloqueoEnTransaccion(data::BloqueoListaNegra(rut), comunes);
            const qint64 ahora =
                std::max(data::CuentaActivosListaNegra(rut, comunes), data::CuentaActivosListaNegra(rut, cn));
            // If the user was asked about 3 and there are now 4, nothing is released and the
            // message reports 4. Returning here leaves both transactions uncommitted.
            if (ahora != preguntados) {
                r.aviso = MessageRequest{
                    ahora == 0 ? QStringLiteral("Otro usuario liberó los protestos de este apoderado desde la pregunta: no "
                                                "queda nada que liberar.")
                               : QStringLiteral("Los protestos de este apoderado cambiaron desde la pregunta (ahora son %1; "
                                                "otro usuario los cambió): no se liberó nada. Vuelva a liberarlos para ver "
                                                "los de ahora.")
                                     .arg(ahora),
                    {}, Icon::Information};
                return r;
            }
            data::LiberaListaNegra(rut, comunes);
            data::LiberaListaNegra(rut, cn);
            // The shared database commits first: if this throws, the school's transaction is still
            // uncommitted and neither list changes.
            enComunes.commit();
            r.liberado = true;
            // Caught here because the shared release is already permanent. Letting the error out
            // would reach the retry or the outer handler, whose message says nothing changed. The
            // result therefore keeps liberado true together with a warning, so callers must show
            // aviso even on success.
            try {
                enCampus.commit();
            } catch (const platform::DbError& e) {
                r.aviso = MessageRequest{QStringLiteral("Los protestos del apoderado quedaron liberados en la base de datos "
                                                        "compartida, pero no en la del colegio: %1\n\nLa lista del colegio "
                                                        "ya no coincide con la compartida para este apoderado.")
                                             .arg(e.message()),
                                         {}, Icon::Warning};
            }
            return r;
        });
    } catch (const platform::DbError& e) {
        ResultadoLiberacion r;
        r.aviso = noLiberado(e);
        return r;
    }
}

}  // namespace kalmeo::finance
