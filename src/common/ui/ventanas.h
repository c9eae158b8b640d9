#pragma once
// The shared windows (the printer set-up), registered by name.

namespace kalmeo::common {

class WindowOpener;

void registraVentanas(WindowOpener& ventanas);

}  // namespace kalmeo::common
