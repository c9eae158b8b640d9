#pragma once
// The coupon-book state operations that no button of the program starts, offered to
// administrators under "Herramientas".

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::finance {

void registraHerramientasCuponeras(common::WindowOpener& ventanas);

}  // namespace kalmeo::finance
