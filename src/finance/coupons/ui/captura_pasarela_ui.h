#pragma once
// What the gateway's capture windows share: the workbook picked in the open-file dialog ("Debe
// Seleccionar un Archivo" when none is), then the capture run under the progress window with the
// window disabled, a failure told as the program tells one.

#include "finance/coupons/captura_academias.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace kalmeo::finance {

// `captura` runs with the chosen file and the progress to tell; false when no file was chosen or
// the capture failed (already told; `origen` names the window's handler in the message).
bool CapturaPasarelaEnVentana(QWidget* ventana, const QString& origen,
                              const std::function<void(const QString& ruta, const AvanceCaptura& avance)>& captura);

}  // namespace kalmeo::finance
