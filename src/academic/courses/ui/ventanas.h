#pragma once
// The academic windows, registered by name: grade entry ("Form_Notas") and the grade query
// ("Form_Consulta_Notas"). Each checks the user's access again as it opens.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::academic {

void registraVentanas(common::WindowOpener& ventanas);

}  // namespace kalmeo::academic
