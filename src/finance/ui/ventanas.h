#pragma once

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::finance {

void registraVentanas(common::WindowOpener& ventanas);

}  // namespace kalmeo::finance
