#pragma once
// The finance windows the program opens by name.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::finance {

void registraVentanas(common::WindowOpener& ventanas);

}  // namespace kalmeo::finance
