#include "finance/collection/ui/ventanas_cobranza.h"

#include "common/ui/window_opener.h"
#include "finance/collection/ui/form_deuda_anual.h"
#include "finance/collection/ui/form_deuda_bloqueos.h"
#include "finance/collection/ui/form_fnza_lista_negra.h"
#include "menu/comandos_menus.h"
#include "menu/privilegios.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;

void registraVentanasCobranza(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_deuda_anual"),
                            guardedFactory([](const OpenContext&) { return new Form_deuda_anual; }));
    ventanas.registerWindow(QStringLiteral("Form_deuda_bloqueos"),
                            guardedFactory([](const OpenContext&) { return new Form_deuda_bloqueos; }));
    // The blacklist asks again, as it opens, whether the user reaches its menu item (the menu's
    // access code stays the menu's), and opens only on a reachable shared server.
    ventanas.registerWindow(QStringLiteral("form_fnza_lista_negra"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!menu::AlcanzaMenu(QStringLiteral("fnza_list_bloqueo"))) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
                                    return nullptr;
                                }
                                return Form_fnza_lista_negra::Abre();
                            }));
}

}  // namespace kalmeo::finance
