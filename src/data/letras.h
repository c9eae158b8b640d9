#pragma once
// Bills of exchange (`fnza_letra_cab`): the writes made outside their own windows.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// Every bill of the guardian's year not yet annulled becomes annulled ("A"); the rows changed.
qint64 AnulaLetrasApoderado(const QString& runApo, int agno, platform::Connection& cn);

}  // namespace kalmeo::data
