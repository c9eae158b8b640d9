#include "data/observaciones.h"

namespace kalmeo::data {

void InsertaObservacion(const QString& ciAlu, int agno, int codTipObs, const QString& observacion,
                        platform::Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO observaciones (ci_alu, fecha, agno, cod_tip_obs, observacion) "
                              "VALUES (?, NOW(), ?, ?, ?)"),
               {ciAlu, agno, codTipObs, observacion});
}

}  // namespace kalmeo::data
