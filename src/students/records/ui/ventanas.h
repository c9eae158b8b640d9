#pragma once
// The final records' and the promotion's windows, registered by name: the final records window, the
// course validation and the promotion run.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::students {

void registraVentanasActas(common::WindowOpener& ventanas);

}  // namespace kalmeo::students
