#pragma once
// How a window reports a failure it caught: the description and where it happened on two lines,
// the critical icon, the error number as the title. What the user typed stays in the window.

#include "platform/database.h"

#include <QString>

namespace kalmeo::common {

void AvisaError(const QString& descripcion, const QString& origen, const QString& numero);
void AvisaErrorBD(const platform::DbError& error, const QString& origen);

}  // namespace kalmeo::common
