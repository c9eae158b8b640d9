#include "finance/scholarships/ui/ventanas_becas.h"

#include "common/ui/window_opener.h"
#include "finance/scholarships/ui/form_listafichabecas.h"
#include "menu/comandos_menus.h"
#include "menu/privilegios.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;

// Scholarships: the application form and the applications list, the holders report, the change of
// kind and the former holders' payments.
void registraVentanasBecas(common::WindowOpener& ventanas)
{
    // The applications list asks again, as it opens, whether the user reaches its menu item.
    ventanas.registerWindow(QStringLiteral("Form_listafichabecas"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!menu::AlcanzaMenu(QStringLiteral("List_Fich_post_bec"))) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
                                    return nullptr;
                                }
                                return new Form_listafichabecas;
                            }));
}

}  // namespace kalmeo::finance
