#pragma once
// The demo campus's bills of exchange, made through the ledger and the bills' data layer (run by
// kalmeo-demo after db/demo/finanzas_letras.sql): the coupon-book family's 2026 fee plan of months 1
// and 3 to 12, the grandmother registered as another acceptor, and the guardian's June bill stored
// twice, the first annulled. The bills stand on the campus the bills window works on (the first of
// its campus list), so that a generation there lists the live one. The same file holds the mass
// panel's families of 2027: accepted applicants with their fee base, and returning students of 2026
// enrolled again. LPT1 is pointed at a file by scripts/run, as for the receipts.

#include "platform/database.h"

namespace kalmeo::finance {

void CargaDemoLetras(platform::Connection& cn);

}  // namespace kalmeo::finance
