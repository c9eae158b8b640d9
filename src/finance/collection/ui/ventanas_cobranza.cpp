#include "finance/collection/ui/ventanas_cobranza.h"

#include "common/ui/window_opener.h"
#include "finance/collection/ui/form_deuda_bloqueos.h"

namespace kalmeo::finance {

void registraVentanasCobranza(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_deuda_bloqueos"),
                            common::guardedFactory([](const common::OpenContext&) { return new Form_deuda_bloqueos; }));
}

}  // namespace kalmeo::finance
