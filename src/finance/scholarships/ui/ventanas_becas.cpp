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
    ventanas.registerWindow(QStringLiteral("Form_listafichabecas"),
                            guardedFactory([](const OpenContext&) { return new Form_listafichabecas; }));
}

}  // namespace kalmeo::finance
