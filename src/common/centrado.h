#pragma once
// The main window's small windows centre themselves when they first appear; inside the main
// window it is the frame around them that moves.

#include <QSize>

class QWidget;

namespace kalmeo::common {

// Centres the window (CentraFormulario) the first time it is shown, and only then; with a size in
// twips, gives it that size first.
void centraAlAbrir(QWidget* ventana, QSize twips = {});

}  // namespace kalmeo::common
