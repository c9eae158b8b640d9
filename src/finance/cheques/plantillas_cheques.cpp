/*
 * Builds the formula entries for cheque reports and reads the school's name and address for them,
 * giving two empty texts when establecimientos has no row.
 */
#include "finance/cheques/plantillas_cheques.h"

namespace kalmeo::finance {

QString FormulaPlantilla(const QString& nombre, const QString& valor)
{
    return nombre + QStringLiteral(" = '") + valor + QLatin1Char('\'');
}

DatosEstablecimientoCheques LeeEstablecimientoCheques(platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT nom_est, dir_est FROM establecimientos LIMIT 1"));
    if (rs.isEmpty())
        return {};
    return {rs.at(0, 0).toString(), rs.at(0, 1).toString()};
}

}  // namespace kalmeo::finance
