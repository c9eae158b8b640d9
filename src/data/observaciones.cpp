/*
 * Adds, corrects and deletes student annotations, each with a single statement that takes effect
 * within whatever transaction the caller has open.
 */
#include "data/observaciones.h"

namespace kalmeo::data {

// The year comes from the caller and is not derived from the date, which is the server's own.
void InsertaObservacion(const QString& ciAlu, int agno, int codTipObs, const QString& observacion,
                        platform::Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO observaciones (ci_alu, fecha, agno, cod_tip_obs, observacion) "
                              "VALUES (?, NOW(), ?, ?, ?)"),
               {ciAlu, agno, codTipObs, observacion});
}

// The student, the year and the original date stay as first written.
qint64 ActualizaObservacion(qint64 correlativo, int codTipObs, const QString& observacion, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE observaciones SET cod_tip_obs = ?, observacion = ? WHERE correlativo = ?"),
                      {codTipObs, observacion, correlativo});
}

qint64 EliminaObservacion(qint64 correlativo, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM observaciones WHERE correlativo = ?"), {correlativo});
}

}  // namespace kalmeo::data
