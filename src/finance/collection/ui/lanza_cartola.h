#pragma once
// Starts a current-account statement on the program's report control: the request's formulas,
// template, filters and data file hold for this launch only and are cleared after it, whether it
// ran or failed.

#include "finance/collection/cuenta_corriente_impresion.h"

namespace kalmeo::finance {

// The scratch file the summary stages its movements in: the program folder's "\rpt\kaltemp.mdb".
QString RutaTemporalCartola();
void LanzaCartola(const PedidoCartola& pedido, bool pantalla);

}  // namespace kalmeo::finance
