#include "finance/scholarships/ui/ventanas_becas.h"

#include "common/ui/window_opener.h"
#include "finance/scholarships/ui/form_fichabeca.h"
#include "finance/scholarships/ui/form_ingreso_de_becas.h"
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
    ventanas.registerWindow(QStringLiteral("Form_fichabeca"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!menu::AlcanzaMenu(QStringLiteral("Fich_post_Bec"))) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
                                    return nullptr;
                                }
                                return new Form_fichabeca;
                            }));
    ventanas.registerWindow(QStringLiteral("Form_listafichabecas"),
                            guardedFactory([](const OpenContext&) { return new Form_listafichabecas; }));
    ventanas.registerWindow(QStringLiteral("Form_Ingreso_de_becas"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (!menu::AlcanzaMenu(QStringLiteral("mnu_ingreso_becados"))) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
                                    return nullptr;
                                }
                                return new Form_Ingreso_de_becas;
                            }));
}

}  // namespace kalmeo::finance
