#include "finance/collection/ui/ventanas_cobranza.h"

#include "common/ui/window_opener.h"
#include "finance/collection/ui/form_bloqueo_deuda_cupon.h"
#include "finance/collection/ui/form_carga_upago.h"
#include "finance/collection/ui/form_deuda_bloqueos.h"
#include "finance/collection/ui/form_fnza_lista_negra.h"
#include "finance/shared/ui/acceso.h"
#include "menu/comandos_menus.h"
#include "menu/privilegios.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;

void registraVentanasCobranza(common::WindowOpener& ventanas)
{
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
    ventanas.registerWindow(QStringLiteral("Form_carga_upago"),
                            guardedFactory([](const OpenContext&) { return new Form_carga_upago; }));
    // The block reasons of the current students: no menu item opens them; "Herramientas" does, for
    // whoever still reaches it as the window opens.
    ventanas.registerWindow(QStringLiteral("Form_bloqueo_deuda_cupon"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!AdministradorHerramientas())
                                    return nullptr;
                                return new Form_bloqueo_deuda_cupon;
                            }));
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Motivos de Bloqueo por Deuda"),
                                 QStringLiteral("Form_bloqueo_deuda_cupon"), QString()});
}

}  // namespace kalmeo::finance
