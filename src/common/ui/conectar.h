#pragma once
// Connecting as the windows do: a failure is shown and the user may try again.

#include "common/conexion.h"

namespace kalmeo::common {

// Opens a MariaDB connection, asking whether to try again while it fails; on request re-points the
// report data source at it. False only after Cancel, with the variable holding a closed connection.
bool ConectarBD(ConnectionPtr& conexion, const QString& servidor, const QString& baseDatos,
                const QString& usuario, const QString& clave, bool configurarDsn);

}  // namespace kalmeo::common
