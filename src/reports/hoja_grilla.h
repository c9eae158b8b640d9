#pragma once
// A grade-report grid handed to the spreadsheet as the windows copied it: the headings of grid
// columns 1.. in bold 12 points on the first row, then the rows, each cell as typed input (a number
// when its text is one) and "Null" as an empty cell.

#include "platform/sheet_model.h"

#include <QStringList>

#include <vector>

namespace kalmeo::reports {

// `grilla` holds the grid's texts, row 0 the headings. Grid column c goes to sheet column
// c + desplazamiento (from 0); the rows' cells from grid column `primeraColumna` on.
platform::SheetModel HojaDeGrilla(const std::vector<QStringList>& grilla, int desplazamiento, int primeraColumna);

// The course overview's copy: column 0 (the student) in A, the subjects and "Prom." from B.
inline platform::SheetModel HojaPanorama(const std::vector<QStringList>& grilla)
{
    return HojaDeGrilla(grilla, 0, 0);
}
// The four-year averages' copy: "Nº" left out, the RUN in A, red borders on A1:N1 whatever the width.
platform::SheetModel HojaCuartos(const std::vector<QStringList>& grilla);

}  // namespace kalmeo::reports
