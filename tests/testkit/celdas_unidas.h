#pragma once
// A grid row's merged cells as the user sees them: for each column, from the left, the columns its
// cell shows over ("3 0 0" is one cell over three columns, "1" a cell alone).

#include "platform/ui/grid.h"

#include <QString>
#include <QStringList>

namespace kalmeo::test {

inline QString CeldasUnidas(const platform::FlexGrid& grilla, int fila)
{
    QStringList anchos;
    for (int c = 0; c < grilla.cols(); ++c)
        anchos << QString::number(grilla.mergedCols(fila, c));
    return anchos.join(QLatin1Char(' '));
}

}  // namespace kalmeo::test
