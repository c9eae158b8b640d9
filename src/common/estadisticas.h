#pragma once
// The server's statistics of the tables a run filled in bulk (the migrations, the year's opening, a
// mass run, an import). The server refreshes them on its own only some time after a table changed
// much, and until then it may choose its plans from counts of the table as it was (empty, or a tenth
// of what it holds): each such run refreshes the statistics of what it filled once it is done.

#include "platform/database.h"

#include <QString>
#include <QStringList>

namespace kalmeo::common {

// The table a statement writes rows of (INSERT, REPLACE, UPDATE or DELETE; the first one an UPDATE
// names); empty for any other statement.
QString TablaQueEscribe(const QString& sentencia);

// ANALYZE TABLE of `tablas`, each once, in one statement; nothing for none. The server commits on
// it: never inside an open transaction.
void RefrescaEstadisticas(platform::Connection& cn, const QStringList& tablas);

}  // namespace kalmeo::common
