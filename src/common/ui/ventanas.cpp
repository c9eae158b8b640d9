/*
 * Registers the printer form under its class name, wrapped in guardedFactory so that a constructor
 * that throws gives a message and nullptr.
 */
#include "common/ui/ventanas.h"

#include "common/ui/form_impresoras.h"
#include "common/ui/window_opener.h"

namespace kalmeo::common {

void registraVentanas(WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_cambiar_impresora_predeterminada"),
                            guardedFactory([](const OpenContext&) { return new Form_cambiar_impresora_predeterminada; }));
}

}  // namespace kalmeo::common
