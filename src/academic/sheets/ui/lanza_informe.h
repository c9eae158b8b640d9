#pragma once
// Starts a report the area's core asked for on the program's report control, in its preview.

#include "academic/sheets/impresion_hoja.h"

namespace kalmeo::academic {

void LanzaInforme(const PedidoInforme& pedido);

}  // namespace kalmeo::academic
