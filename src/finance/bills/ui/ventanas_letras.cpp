#include "finance/bills/ui/ventanas_letras.h"

#include "common/ui/window_opener.h"
#include "finance/bills/ui/form_letras_datos.h"

namespace kalmeo::finance {

// Bills of exchange: the bills window (individual and mass), its list of bills and the annulment
// window.
void registraVentanasLetras(common::WindowOpener& ventanas)
{
    // The bills list has no menu entry: the bills window opens it for a run and lists into it.
    ventanas.registerWindow(QStringLiteral("Form_Letras_Datos"),
                            common::guardedFactory([](const common::OpenContext&) { return new Form_Letras_Datos; }));
}

}  // namespace kalmeo::finance
