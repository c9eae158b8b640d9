#pragma once
// Copying a grid into a table of the scratch report database (common/base_temporal.h).

#include "common/base_temporal.h"

#include <QString>

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::common {

// Inserts grid rows 1..filas (every column, an empty cell as NULL) into the table of the file
// RutaApp + rutaRelativa, in one transaction: either every row is there or none.
void CopiaGrillaTemporal(const platform::FlexGrid& grilla, qint32 filas, const QString& rutaRelativa,
                         const QString& tabla);
void CopiaGrillaTemporal2(const platform::FlexGrid& grilla, qint32 filas, const QString& rutaRelativa,
                          const QString& tabla);

}  // namespace kalmeo::common
