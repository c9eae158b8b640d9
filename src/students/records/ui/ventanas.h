#pragma once
// The final records' windows, registered by name: the final records window and the course
// validation.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::students {

void registraVentanasActas(common::WindowOpener& ventanas);

}  // namespace kalmeo::students
