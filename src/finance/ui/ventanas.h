#pragma once
// The finance windows the program opens by name.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::finance {

void registraVentanas(common::WindowOpener& ventanas);
void registraVentanasContratos(common::WindowOpener& ventanas);  // ventanas_contratos.cpp

}  // namespace kalmeo::finance
