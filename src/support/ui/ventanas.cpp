#include "support/ui/ventanas.h"

#include "common/ui/window_opener.h"
#include "menu/comandos_menus.h"
#include "menu/privilegios.h"
#include "platform/ui/dialogs.h"
#include "support/ui/form_consultaapoderados.h"
#include "support/ui/form_consultagral.h"
#include "support/ui/form_consultamadrepadre.h"

namespace kalmeo::support {

namespace {

// A window opened by a menu item asks again, as it opens, whether the user reaches that item.
template <class Ventana>
common::WindowFactory consultaTrasSuMenu(const char* item)
{
    return common::guardedFactory([item](const common::OpenContext&) -> QWidget* {
        if (!menu::AlcanzaMenu(QString::fromLatin1(item))) {
            platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
            return nullptr;
        }
        return new Ventana;
    });
}

}  // namespace

void registraVentanas(common::WindowOpener& ventanas)
{
    // The enquiry windows: "Consultas" > "Alumnos", "Apoderado" and "Madre - Padre", and each other's
    // entries with a chosen person.
    ventanas.registerWindow(QStringLiteral("Form_ConsultaGral"), consultaTrasSuMenu<Form_ConsultaGral>("Hrm_1"));
    ventanas.registerWindow(QStringLiteral("Form_ConsultaApoderados"),
                            consultaTrasSuMenu<Form_ConsultaApoderados>("Hrm_12"));
    ventanas.registerWindow(QStringLiteral("Form_ConsultaMadrePadre"),
                            consultaTrasSuMenu<Form_ConsultaMadrePadre>("MnuConsultaMadrePadre"));
}

}  // namespace kalmeo::support
