#pragma once
// The administration windows, registered by name: "Form_man_tab" (with the users and profiles page
// in the mode "usu"), the event history, the mail settings, the received-message window and the
// campus receipt printer's set-up.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::admin {

void registraVentanas(common::WindowOpener& ventanas);

}  // namespace kalmeo::admin
