#pragma once
// The release of a guardian's cheque blocks ("Liberar enmendados"): the guardian's rows of the
// amended or the rescued register deleted, or the guardian's active blacklist entries released in
// both copies. Each is counted first (the user is asked with the count), then changed; the RUT is
// used exactly as typed.
//
// The protests' release writes the two copies as the blacklist window does: one transaction on each
// database under the guardian's lock row of the shared one, the shared copy first, then the campus
// copy, committed in that order. A block entered at the same moment is then entered before or after
// the release in both copies, never released in one and standing in the other. Under the lock the
// entries are counted again: when they are no longer those the user was asked about (another user
// blocked or released the guardian meanwhile) nothing is released, and the user is told.

#include "platform/database.h"
#include "platform/messages.h"

#include <optional>

namespace kalmeo::finance {

enum class Liberacion { Enmendados, Rescatados, Protestos };

platform::InputRequest PreguntaRutLiberacion();

struct ConteoLiberacion {
    qint64 n = 0;  // protests: the larger of the campus's and the shared database's counts
    std::optional<platform::MessageRequest> falla;  // the shared database unreachable: nothing changes
};
ConteoLiberacion CuentaLiberacion(Liberacion que, const QString& rut, platform::Connection& cn);

// The texts: none (n = 0), the question and the done text for n.
platform::MessageRequest SinDocumentos(Liberacion que);
platform::MessageRequest PreguntaLiberacion(Liberacion que, qint64 n);
platform::MessageRequest LiberacionHecha(Liberacion que, qint64 n);

struct ResultadoLiberacion {
    bool liberado = false;  // the change was stored (the done text follows)
    std::optional<platform::MessageRequest> aviso;  // to show first: a refusal, a failure, or a campus
                                                    // copy that missed the change
};

// The change; `preguntados` is the count the user was asked about (the protests are released only
// while they are still that many).
ResultadoLiberacion Libera(Liberacion que, const QString& rut, qint64 preguntados, platform::Connection& cn);
// The protests' release on the campus's and the shared database's connections.
ResultadoLiberacion LiberaProtestos(const QString& rut, qint64 preguntados, platform::Connection& cn,
                                    platform::Connection& comunes);

}  // namespace kalmeo::finance
