#include "finance/accounting/ui/ventanas_contabilidad.h"

#include "common/lookups.h"
#include "common/reloj.h"
#include "common/ui/window_opener.h"
#include "finance/accounting/ui/form_libro_de_ventas.h"
#include "finance/shared/ui/acceso.h"
#include "menu/comandos_menus.h"
#include "menu/privilegios.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;

void registraVentanasContabilidad(common::WindowOpener& ventanas)
{
    // The sales book asks again, as it opens, whether the user reaches its menu item or is an
    // administrator (its "Herramientas" entry).
    ventanas.registerWindow(QStringLiteral("Form_libro_de_ventas"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!AdmiteHerramientas() && !menu::AlcanzaMenu(QStringLiteral("fnza_37"))) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios),
                                                     platform::Icon::Information);
                                    return nullptr;
                                }
                                auto* v = new Form_libro_de_ventas;
                                v->Carga(common::Reloj::Hoy(common::mainConnection()));
                                return v;
                            }));
}

}  // namespace kalmeo::finance
