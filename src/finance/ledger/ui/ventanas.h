#pragma once
// The windows of the fee plans the program opens by name: corrections, payment types, agreements and payment lists.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::finance {

void registraVentanasCuotas(common::WindowOpener& ventanas);

}  // namespace kalmeo::finance
