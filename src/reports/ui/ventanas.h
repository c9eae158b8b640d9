#pragma once
// The windows of the reports area, registered by name.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::reports {

void registraVentanas(common::WindowOpener& ventanas);

}  // namespace kalmeo::reports
