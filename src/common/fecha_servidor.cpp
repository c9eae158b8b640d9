/*
 * Runs SELECT CURRENT_DATE on `cn` at each call, keeping no copy.
 */
#include "common/fecha_servidor.h"

namespace kalmeo::common {

QDate FechaServidor(platform::Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT CURRENT_DATE")).toDate();
}

}  // namespace kalmeo::common
