#pragma once
// How the school set-up windows report a statement the database refused: the error's description
// and where it happened on two lines, a critical icon, the error number as the title. The user's
// input stays in the window.

#include "platform/database.h"

#include <QString>

namespace kalmeo::catalogs {

void AvisaErrorBD(const platform::DbError& error, const QString& origen);

}  // namespace kalmeo::catalogs
