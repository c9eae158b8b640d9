#pragma once
// The one write that reaches every table keyed by a student's RUN: the RUN correction's rewrite of
// one table's RUN column. Table and column come from the correction's fixed list, never from a user.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// Sets the column to the new RUN in every row that holds the current one, on the caller's
// connection (in its transaction); the rows matched. A failure throws platform::DbError.
qint64 CorrijeRut(const QString& tabla, const QString& campo, const QString& rutActual, const QString& rutNuevo,
                  platform::Connection& cn);

}  // namespace kalmeo::data
