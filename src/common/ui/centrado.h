#pragma once
// The main window's small windows centre themselves when they first appear; inside the main
// window it is the frame around them that moves.

#include <QSize>

class QWidget;

namespace kalmeo::common {

// Places a window a little left of and above the middle of the work area of the main window's
// screen (the primary screen when there is no main window), keeping its size. Minimised,
// maximised and full-screen windows stay as they are. A widget that is not a window of its own is
// centred inside its parent.
void CentraFormulario(QWidget* ventana);

// Centres the window (CentraFormulario) the first time it is shown, and only then; with a size in
// twips, gives it that size first.
void centraAlAbrir(QWidget* ventana, QSize twips = {});

}  // namespace kalmeo::common
