#include "finance/collection/ui/ventanas_cobranza.h"

#include "common/ui/window_opener.h"

namespace kalmeo::finance {

void registraVentanasCobranza(common::WindowOpener& ventanas)
{
    (void)ventanas;
}

}  // namespace kalmeo::finance
