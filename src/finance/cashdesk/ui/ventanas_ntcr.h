#pragma once
// The credit-note windows the program opens by name.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::finance {

void registraVentanasNotasCredito(common::WindowOpener& ventanas);

}  // namespace kalmeo::finance
