/*
 * Turns a window's activation, alone or within an MDI frame, into one call to alActivarse.
 */
#include "finance/scholarships/ui/activacion_becas.h"

#include <QEvent>
#include <QMdiSubWindow>

namespace kalmeo::finance {

void SigueActivacion(QWidget* ventana, QEvent* evento, QMdiSubWindow*& marco, const std::function<void()>& alActivarse)
{
    if (evento->type() == QEvent::ActivationChange && ventana->isActiveWindow())
        alActivarse();
    if (evento->type() == QEvent::ParentChange) {
        // marco remembers the frame already followed, so a second parent change to it adds no
        // duplicate connection.
        if (auto* nuevo = qobject_cast<QMdiSubWindow*>(ventana->parentWidget()); nuevo && nuevo != marco) {
            marco = nuevo;
            QObject::connect(nuevo, &QMdiSubWindow::aboutToActivate, ventana, alActivarse);
        }
    }
}

}  // namespace kalmeo::finance
