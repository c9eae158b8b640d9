#pragma once
// The database server's date: what decides the year a window may still change, whatever the
// workstation's clock says.

#include "platform/database.h"

#include <QDate>

namespace kalmeo::common {

QDate FechaServidor(platform::Connection& cn);

}  // namespace kalmeo::common
