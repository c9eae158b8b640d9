#pragma once
// The program's icon (src/shell/ui/icono/, built into the program), on the main window, on every
// child window and, set as the application's icon, on every box and preview.

#include <QIcon>

namespace kalmeo::shell {

QIcon iconoPrograma();

}  // namespace kalmeo::shell
