#pragma once
// `fnza_log_anulacion_boletas`: one row per receipt annulled at the annulment window, with whether
// the cashier holds both paper copies. Rows are only ever added.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// The row, stamped with the database server's date and time.
void InsertaLogAnulacion(const QString& login, const QString& nombre, qint64 folioFisico, const QString& tieneCopia,
                         platform::Connection& cn);

}  // namespace kalmeo::data
