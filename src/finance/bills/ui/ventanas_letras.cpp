#include "finance/bills/ui/ventanas_letras.h"

#include "common/ui/window_opener.h"

namespace kalmeo::finance {

// Bills of exchange: the bills window (individual and mass), its list of bills and the annulment
// window.
void registraVentanasLetras(common::WindowOpener& ventanas)
{
    (void)ventanas;
}

}  // namespace kalmeo::finance
