#pragma once
// The release of a guardian's cheque blocks ("Liberar enmendados"): the guardian's rows of the
// amended or the rescued register deleted, or the guardian's active blacklist entries released in
// the campus and then in the shared database. Each is counted first (the user is asked with the
// count), then changed; the RUT is used exactly as typed.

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

// The change; a failure comes back as the message to show (for the protests, a shared update that
// failed after the campus's was stored says so).
std::optional<platform::MessageRequest> Libera(Liberacion que, const QString& rut, platform::Connection& cn);

}  // namespace kalmeo::finance
