#include "finance/bills/ui/ventanas_letras.h"

#include "common/ui/window_opener.h"
#include "finance/bills/ui/form_letras_principal.h"

namespace kalmeo::finance {

using common::guardedFactory;
using common::OpenContext;

// Bills of exchange: the bills window (individual and mass), its list of bills and the annulment
// window.
void registraVentanasLetras(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_Letras_Principal"), guardedFactory([](const OpenContext& c) {
                                return new Form_Letras_Principal(c.mode);
                            }));
}

}  // namespace kalmeo::finance
