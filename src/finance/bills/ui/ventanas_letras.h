#pragma once
// The bills-of-exchange windows the program opens by name.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::finance {

void registraVentanasLetras(common::WindowOpener& ventanas);

}  // namespace kalmeo::finance
