#pragma once
// `becas`, the year's scholarship holders, as the holders report rebuilds it from the year's
// enrolments. The payment-type window's own writes of the table are in data/tipos_pago.h.
//
// Every writer runs on the caller's connection, inside the caller's transaction.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// The lock row of a year's rebuild: two workstations rebuilding one year take turns, each
// rebuild whole (the scholarship third included) before the other reads the enrolments.
void TomaBloqueoBecados(int agno, platform::Connection& cn);

// Deletes the year's rows and inserts one per confirmed enrolment of the year with a full or half
// scholarship or a third mark ('SI' or 'VU'): 100 for a full one, else 50 for a half one, else the
// third's percentage for 'SI', else 0; "Retirado el día dd-mm-yyyy." for a withdrawn student.
// Returns the rows inserted.
qint64 ReconstruyeBecas(int agno, platform::Connection& cn);

}  // namespace kalmeo::data
