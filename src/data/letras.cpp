#include "data/letras.h"

namespace kalmeo::data {

qint64 AnulaLetrasApoderado(const QString& runApo, int agno, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_letra_cab SET estado_letra = 'A' WHERE run_apo = ? AND agno = ? "
                                     "AND estado_letra <> 'A'"),
                      {runApo, agno});
}

}  // namespace kalmeo::data
