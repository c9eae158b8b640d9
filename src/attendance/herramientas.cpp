/*
 * Compares the session's role code with "#ADM#" and builds, without showing it, the warning a
 * window hands to the message layer on refusal.
 */
#include "attendance/herramientas.h"

#include "common/login_state.h"

namespace kalmeo::attendance {

bool AccesoHerramientas()
{
    return common::loginState().CargoUsuario == QLatin1String("#ADM#");
}

platform::MessageRequest AvisoSinAcceso()
{
    platform::MessageRequest r;
    r.text = QStringLiteral("Esta ventana es solo para administradores.");
    r.title = QStringLiteral("Acceso restringido");
    r.icon = platform::Icon::Warning;
    return r;
}

}  // namespace kalmeo::attendance
