/*
 * Sets the vacancies of one level and year; 0 means no such row, since none is inserted.
 */
#include "data/vacantes.h"

namespace kalmeo::data {

qint64 FijaVacantes(const QString& codEns, int numGra, int agno, int vacantes, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE vacantes SET vacantes = ? WHERE cod_ens = ? AND num_gra = ? AND agno = ?"),
                      {vacantes, codEns, numGra, agno});
}

}  // namespace kalmeo::data
