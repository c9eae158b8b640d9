#include "finance/scholarships/ui/ventanas_becas.h"

#include "common/ui/window_opener.h"
#include "finance/scholarships/ui/form_informebecas.h"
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
    (void)ventanas;
    // The holders report asks again, as it opens, whether the user reaches its menu item.
    ventanas.registerWindow(QStringLiteral("Form_InformeBecas"), guardedFactory([](const OpenContext& c) -> QWidget* {
                                if (!menu::AlcanzaMenu(QStringLiteral("proc_27"))) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
                                    return nullptr;
                                }
                                return new Form_InformeBecas(c.mode);
                            }));
}

}  // namespace kalmeo::finance
