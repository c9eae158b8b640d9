#pragma once
// The school-structure windows, registered by name. "Form_man_tab" is registered by the
// administration area, which adds its users page to the window in the mode "usu".

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::catalogs {

void registraVentanas(common::WindowOpener& ventanas);

}  // namespace kalmeo::catalogs
