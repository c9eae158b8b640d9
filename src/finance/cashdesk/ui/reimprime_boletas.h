#pragma once
// The reprint of the receipt query's grid, as its "Imprimir" button runs it after the answer No to
// "¿Desea Imprimir Reporte?": the question "¿Desea imprimir estas boletas?", the masked access
// code, the run to "LPT1" and its summary, every box through the dialogs seam.
//
//   if (platform::msgBox("¿Desea Imprimir Reporte?", ...) == Answer::No)
//       ReimprimeBoletasConsulta(*Grd_Cons);

#include "finance/cashdesk/reimpresion_boletas.h"

#include <vector>

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

// The grid's result rows (1 to rows − 2) in the reprint's terms.
std::vector<FilaReimpresion> FilasReimpresionDeGrilla(const platform::FlexGrid& grilla);

// Asks, checks the code and reprints on the main connection.
void ReimprimeBoletasConsulta(const platform::FlexGrid& grilla);

}  // namespace kalmeo::finance
