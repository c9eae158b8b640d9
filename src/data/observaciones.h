#pragma once
// `observaciones`: the annotations of students, one row each. Every write of the table is here.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// An annotation of the student for the year, of type 0 to 5, stamped with the server's moment.
void InsertaObservacion(const QString& ciAlu, int agno, int codTipObs, const QString& observacion,
                        platform::Connection& cn);

// The type and comment of one annotation; the rows matched (0: it is gone).
qint64 ActualizaObservacion(qint64 correlativo, int codTipObs, const QString& observacion, platform::Connection& cn);
// Deletes one annotation; the rows deleted.
qint64 EliminaObservacion(qint64 correlativo, platform::Connection& cn);

}  // namespace kalmeo::data
