#include "finance/coupons/ui/ventanas.h"

#include "common/ui/window_opener.h"
#include "finance/coupons/ui/form_carga_convenios.h"
#include "finance/coupons/ui/form_gestioncuponeras.h"
#include "finance/coupons/ui/herramientas_cuponeras.h"

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;

void registraVentanasCuponeras(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_GestionCuponeras"),
                            guardedFactory([](const OpenContext&) { return new Form_GestionCuponeras; }));
    ventanas.registerWindow(QStringLiteral("Form_Carga_Convenios"),
                            guardedFactory([](const OpenContext&) { return new Form_Carga_Convenios; }));
    registraHerramientasCuponeras(ventanas);
}

}  // namespace kalmeo::finance
