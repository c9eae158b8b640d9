#include "finance/bills/ui/ventanas_letras.h"

#include "common/ui/window_opener.h"
#include "finance/bills/ui/form_letras_datos.h"
#include "finance/bills/ui/form_letras_estado.h"
#include "finance/bills/ui/form_letras_principal.h"
#include "menu/comandos_menus.h"
#include "menu/privilegios.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;

// Bills of exchange: the bills window (individual and mass), its list of bills and the annulment
// window.
void registraVentanasLetras(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_Letras_Principal"), guardedFactory([](const OpenContext& c) {
                                return new Form_Letras_Principal(c.mode);
                            }));
    // The bills list has no menu entry: the bills window opens it for a run and lists into it.
    ventanas.registerWindow(QStringLiteral("Form_Letras_Datos"),
                            guardedFactory([](const OpenContext&) { return new Form_Letras_Datos; }));
    // The annulment window asks again, as it opens, whether the user reaches its menu item.
    ventanas.registerWindow(QStringLiteral("Form_letras_estado"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!menu::AlcanzaMenu(QStringLiteral("fnza_mant_let"))) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
                                    return nullptr;
                                }
                                return new Form_letras_estado;
                            }));
}

}  // namespace kalmeo::finance
