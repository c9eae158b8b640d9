#pragma once
// Connecting as the windows do: a failure is shown and the user may try again.

#include "common/conexion.h"

namespace kalmeo::common {

// Opens a MariaDB connection, asking whether to try again while it fails; on request re-points the
// report data source at it. False only after Cancel, with the variable holding a closed connection.
bool ConectarBD(ConnectionPtr& conexion, const QString& servidor, const QString& baseDatos,
                const QString& usuario, const QString& clave, bool configurarDsn);

// Writes the server asked for into KALMEO.INI ("IP", and "Kalmeo" as "Base de Datos"); a file that
// can't be written is told, and the address serves this session.
void GuardaServidorIni(const QString& servidor);

// ConexionAnnoAnterior, opened afresh on the previous school year's database: the server of
// KALMEO.INI's "IP" (asked for when empty) and its "Base de Datos" followed by the working year minus
// one. The login's server and database stay as they are. False, after saying why, when the server or
// the name can't be used or no connection was made.
bool ConectaAnnoAnterior();

}  // namespace kalmeo::common
