#pragma once
// The establishment's own data as the printed headers and reports show it.

#include "platform/database.h"

#include <QString>

namespace kalmeo::common {

struct DatosEstablecimiento {
    QString nombre;     // nom_est
    QString direccion;  // dir_est
    QString localidad;  // localidad_est
};

// Name, address and locality of the first establishment with an RBD number; empty texts when there
// is none. Throws DbError when the lookup fails.
DatosEstablecimiento LeeDatosEstablecimiento(platform::Connection& conexion);
// Name, address and locality of the first establishment row, whatever its RBD; empty texts when
// the table is empty.
DatosEstablecimiento LeePrimerEstablecimiento(platform::Connection& conexion);

}  // namespace kalmeo::common
