/*
 * Opens the window by name and fills it only through RecibeAperturaCheques; a window without that
 * interface is returned unfilled.
 */
#include "common/ui/apertura_cheques.h"

#include "common/ui/window_opener.h"

#include <QWidget>

namespace kalmeo::common {

QWidget* AbreIngresoCheques(const AperturaCheques& apertura, const QString& ventana)
{
    QWidget* w = openWindow(ventana);
    if (auto* receptor = dynamic_cast<RecibeAperturaCheques*>(w))
        receptor->prellena(apertura);
    return w;
}

}  // namespace kalmeo::common
