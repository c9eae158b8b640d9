#pragma once
// The shared windows (the workstation's default printer), registered by name.

namespace kalmeo::common {

class WindowOpener;

void registraVentanas(WindowOpener& ventanas);

}  // namespace kalmeo::common
