#pragma once
// The school-structure windows, registered by name. "Form_man_tab" is registered by the
// administration area, which adds its users page to the window in the mode "usu".

#include "common/login_state.h"
#include "common/ui/window_opener.h"
#include "menu/comandos_menus.h"
#include "menu/privilegios.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::catalogs {

void registraVentanas(common::WindowOpener& ventanas);

// The factory of a window that a menu item opens: when it opens, whatever opened it, the window
// asks again whether its user reaches that item, and says so when he does not.
template <typename W>
common::WindowFactory VentanaDeItemMenu(const char* item)
{
    return common::guardedFactory([item](const common::OpenContext&) -> QWidget* {
        const common::LoginState& s = common::loginState();
        if (!menu::alcanzaItemMenu(QString::fromLatin1(item), s.PrivilegiosUsuario, s.AccesoFinanzas)) {
            platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
            return nullptr;
        }
        return new W;
    });
}

}  // namespace kalmeo::catalogs
