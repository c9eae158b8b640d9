#pragma once
// The coupon-book windows the program opens by name.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::finance {

void registraVentanasCuponeras(common::WindowOpener& ventanas);

}  // namespace kalmeo::finance
