#pragma once
// The demo campus's full scholarships of April 2026 (run by kalmeo-demo after db/demo/*.sql): the
// April fees of db/demo/finanzas_becas100.sql's students priced by the ledger, three covered whole
// by their scholarship and one by half, and Benjamín's already receipted by the full-scholarship
// receipts' booking, so the window lists Isidora (twice, once under each guardian) and Agustín.

#include "platform/database.h"

namespace kalmeo::finance {

void CargaDemoBecas100(platform::Connection& cn);

}  // namespace kalmeo::finance
