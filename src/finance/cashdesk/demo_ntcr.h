#pragma once
// The demo campus's credit notes, made through the finance core (run by kalmeo-demo after the
// finance and cash-desk demos): the first family's guardian, with receipts of two years, holds a
// note in each state: an electronic note issued with one line annulled, a note annulled whole, a
// closed-pending note of 20 lines and the open one; and a null note stands for a spoiled folio.

#include "platform/database.h"

namespace kalmeo::finance {

void CargaDemoNotasCredito(platform::Connection& cn);

}  // namespace kalmeo::finance
