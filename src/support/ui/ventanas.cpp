#include "support/ui/ventanas.h"

#include "common/ui/window_opener.h"

namespace kalmeo::support {

void registraVentanas(common::WindowOpener& ventanas)
{
    (void)ventanas;
}

}  // namespace kalmeo::support
