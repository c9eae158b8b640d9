#pragma once
// The main window's small windows centre themselves when they first appear; inside the main
// window it is the frame around them that moves.

#include <QSize>

class QMdiSubWindow;
class QWidget;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::common {

// Places a window a little left of and above the middle of the work area of the main window's
// screen (the primary screen when there is no main window), keeping its size. Minimised,
// maximised and full-screen windows stay as they are. A widget that is not a window of its own is
// centred inside its parent.
void CentraFormulario(QWidget* ventana);

// Centres the window (CentraFormulario) the first time it is shown, and only then; with a size in
// twips, gives it that size first.
void centraAlAbrir(QWidget* ventana, QSize twips = {});

// A window that shows a panel or a list grows by what its contents now ask (sizeHint), within the
// work area it lives in (the main window's, or the screen's) and no further, moving back inside it
// as it grows. Returns the growth given, which a window may take back when the panel hides again.
QSize CreceDentroDelArea(QWidget* ventana);
// The same, towards the size the window itself asks for (a grid's listing shown whole).
QSize CreceDentroDelArea(QWidget* ventana, QSize quiere);
// A window showing a grid's listing grows, within its work area, until the whole listing is in
// sight (as far as the area allows).
void CreceHastaVerLaGrilla(QWidget* ventana, const platform::FlexGrid* grilla);
// The pixels of the frame's title that its title bar cannot show at the frame's width (0 when it
// shows whole), the title in bold as on the active window.
int TituloSinSitio(const QMdiSubWindow* marco);
// The same, each time the window's contents ask for more room (a panel or a list shown).
void CreceConSuContenido(QWidget* ventana);

}  // namespace kalmeo::common
