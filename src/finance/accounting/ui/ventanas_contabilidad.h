#pragma once
// The accounting windows the program opens by name: the sales books, the accounting system's book
// and the files handed to the accounting system.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::finance {

void registraVentanasContabilidad(common::WindowOpener& ventanas);

}  // namespace kalmeo::finance
