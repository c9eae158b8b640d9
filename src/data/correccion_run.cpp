/*
 * Rewrites an identifier in one column; table and column names are spliced in because placeholders
 * carry only values.
 */
#include "data/correccion_run.h"

namespace kalmeo::data {

qint64 CorrijeRut(const QString& tabla, const QString& campo, const QString& rutActual, const QString& rutNuevo,
                  platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE `%1` SET `%2` = ? WHERE `%2` = ?").arg(tabla, campo), {rutNuevo, rutActual});
}

}  // namespace kalmeo::data
