#pragma once
// The cash-desk windows the program opens by name.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::finance {

void registraVentanasCaja(common::WindowOpener& ventanas);

}  // namespace kalmeo::finance
