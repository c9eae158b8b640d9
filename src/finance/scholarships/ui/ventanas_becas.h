#pragma once
// The scholarship windows the program opens by name.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::finance {

void registraVentanasBecas(common::WindowOpener& ventanas);

}  // namespace kalmeo::finance
