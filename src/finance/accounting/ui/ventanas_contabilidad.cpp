#include "finance/accounting/ui/ventanas_contabilidad.h"

#include "common/ui/window_opener.h"

namespace kalmeo::finance {

void registraVentanasContabilidad(common::WindowOpener& ventanas)
{
    (void)ventanas;
}

}  // namespace kalmeo::finance
