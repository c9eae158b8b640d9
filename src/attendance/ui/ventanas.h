#pragma once
// The attendance windows, registered by name: the lateness register "Form_asistencia2" (a new one
// at each use; in the mode "calendario" the course calendar editor), the annual totals
// "Form_asistencia" and the attendance overview "Form_asist_sub". The last three are offered in
// "Herramientas" and check their access when they open.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::attendance {

inline constexpr const char* kModoCalendario = "calendario";

void registraVentanas(common::WindowOpener& ventanas);

}  // namespace kalmeo::attendance
