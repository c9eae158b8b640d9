#pragma once
// The education contract windows the program opens by name.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::finance {

void registraVentanasContratos(common::WindowOpener& ventanas);

}  // namespace kalmeo::finance
