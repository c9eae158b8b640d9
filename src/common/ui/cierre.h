#pragma once
// Closing the window a widget stands in. Inside the main window's work area a window is the frame
// around its content, and QWidget::window() is the main window itself: a "Salir" that closed
// window() would close the program. This closes the frame (which asks its content first, so a
// window's own questions on closing still come), or the widget's own window when it stands alone.

class QWidget;

namespace kalmeo::common {

void CierraVentana(QWidget* widget);

}  // namespace kalmeo::common
