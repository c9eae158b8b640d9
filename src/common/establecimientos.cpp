/*
 * Reads the establishment's header data with one query per call and keeps nothing between calls;
 * no row leaves the three texts empty.
 */
#include "common/establecimientos.h"

namespace kalmeo::common {

DatosEstablecimiento LeeDatosEstablecimiento(platform::Connection& conexion)
{
    // The condition skips rows whose rdb is empty, and NULL ones too, since comparing NULL is
    // never true. The field positions below follow the order of this column list.
    const auto rs = conexion.query(QStringLiteral(
        "SELECT nom_est, dir_est, localidad_est FROM establecimientos WHERE rdb <> '' LIMIT 1"));
    DatosEstablecimiento datos;
    if (rs.isEmpty())
        return datos;
    datos.nombre = rs.field(0).toString();
    datos.direccion = rs.field(1).toString();
    datos.localidad = rs.field(2).toString();
    return datos;
}

DatosEstablecimiento LeePrimerEstablecimiento(platform::Connection& conexion)
{
    const auto rs = conexion.query(QStringLiteral("SELECT nom_est, dir_est, localidad_est FROM establecimientos LIMIT 1"));
    DatosEstablecimiento datos;
    if (rs.isEmpty())
        return datos;
    datos.nombre = rs.at(0, 0).toString();
    datos.direccion = rs.at(0, 1).toString();
    datos.localidad = rs.at(0, 2).toString();
    return datos;
}

}  // namespace kalmeo::common
