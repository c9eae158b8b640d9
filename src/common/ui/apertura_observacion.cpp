/*
 * Looks for the pre-fill interface on the opened widget at run time; a null window fails the cast
 * and is returned as null.
 */
#include "common/ui/apertura_observacion.h"

#include "common/ui/window_opener.h"

#include <QWidget>

namespace kalmeo::common {

QWidget* AbreObservacionRetiro(const AperturaObservacion& apertura)
{
    QWidget* w = openWindow(QStringLiteral("Form_observacion_retiro"));
    if (auto* receptor = dynamic_cast<RecibeAperturaObservacion*>(w))
        receptor->prellena(apertura);
    return w;
}

}  // namespace kalmeo::common
