#pragma once
// A window opened in a work area as the main window opens it (shell/ui/window_registry.cpp): in a
// frame of its own, shown, then fitted to the area, shrinking to it without going below what the
// window needs and moving back inside it.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSize>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace kalmeo::test {

// The main window's work area on the cashier's 1366 by 768 screen, below its menus and toolbars.
inline constexpr QSize kAreaDeTrabajo{1366, 706};

// Shows `area` at kAreaDeTrabajo and opens `contenido` in it; `prepara` runs once the window is in its
// frame and before the frame is shown (where the main window loads it). Answers the frame.
inline QMdiSubWindow* AbreComoLaVentanaPrincipal(QMdiArea& area, QWidget* contenido,
                                                  const std::function<void()>& prepara = {})
{
    area.resize(kAreaDeTrabajo);
    area.show();
    QMdiSubWindow* ventana = area.addSubWindow(contenido);
    if (prepara)
        prepara();
    ventana->show();
    const QWidget* viewport = area.viewport();
    const QSize sitio = viewport->size();
    if (sitio.isEmpty() || ventana->isMaximized() || viewport->rect().contains(ventana->geometry()))
        return ventana;
    const QSize tamano = ventana->size().boundedTo(sitio).expandedTo(ventana->minimumSizeHint());
    ventana->resize(tamano);
    const QPoint en = ventana->pos();
    ventana->move(std::clamp(en.x(), 0, std::max(0, sitio.width() - tamano.width())),
                  std::clamp(en.y(), 0, std::max(0, sitio.height() - tamano.height())));
    return ventana;
}

}  // namespace kalmeo::test
