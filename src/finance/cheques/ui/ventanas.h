#pragma once
// The cheque windows the program opens by name.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::finance {

void registraVentanasCheques(common::WindowOpener& ventanas);

}  // namespace kalmeo::finance
