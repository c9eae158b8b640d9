#pragma once
// The side panel's shortcut buttons (Picture1) and the buttons of Toolbar2 to Toolbar5. Every
// button goes through the main window's runCommand under its control name (the panel) or under the
// command its key names (the toolbars); the checks of each shortcut button are here.

#include "menu/comandos_barras.h"

#include <QString>
#include <QStringList>

namespace kalmeo::menu {
class FuenteComandos;
}

namespace kalmeo::shell {

class Form_main;

// Builds the side panel and the toolbar buttons and installs the shortcut buttons' commands. They
// read the user's row, the refusal lists and the campus code through the menus' source (the main
// connection and the protected settings unless another is given; it must outlive the window).
void instalaBarras(Form_main& main, menu::FuenteComandos* fuente = nullptr);

}  // namespace kalmeo::shell
