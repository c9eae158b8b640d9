#include "finance/accounting/ui/ventanas_contabilidad.h"

#include "common/ui/window_opener.h"
#include "finance/accounting/ui/form_libro_de_ventas_softland.h"

namespace kalmeo::finance {

void registraVentanasContabilidad(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_libro_de_ventas_softland"),
                            common::guardedFactory([](const common::OpenContext&) -> QWidget* {
                                return new Form_libro_de_ventas_softland;
                            }));
}

}  // namespace kalmeo::finance
