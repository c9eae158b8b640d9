/*
 * Climbs from the widget through its parents and closes the first subwindow or top-level window
 * met; a null widget does nothing.
 */
#include "common/ui/cierre.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace kalmeo::common {

void CierraVentana(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* marco = qobject_cast<QMdiSubWindow*>(w)) {
            marco->close();
            return;
        }
        if (w->isWindow()) {
            w->close();
            return;
        }
    }
}

}  // namespace kalmeo::common
