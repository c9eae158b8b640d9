#pragma once
// The finance windows that only "Herramientas" offers ask again who opens them, whatever way they
// were reached: administrators only; anyone else is told so.

#include "common/login_state.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::finance {

// Whether the user is one of them, without telling anyone (a window that shows a way to one).
inline bool AdmiteHerramientas()
{
    return common::loginState().CargoUsuario == QLatin1String("#ADM#");
}

inline bool AdministradorHerramientas()
{
    if (AdmiteHerramientas())
        return true;
    platform::msgBox(QStringLiteral("Usted no posee los privilegios necesarios para esta opción"),
                     platform::Icon::Critical, QStringLiteral("Acceso Denegado"));
    return false;
}

}  // namespace kalmeo::finance
