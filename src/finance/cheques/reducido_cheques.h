#pragma once
// The reduced flow and the regroups of the cheque work tables: each regroup leaves its table with
// one row per group, the counts and sums carried over from the surviving row (data/reagrupa_cheques.h).
// Only "Reporte Reducido" runs one (PreparaReducido); the others are there for whoever needs them.

#include "platform/database.h"

namespace kalmeo::finance {

// crea_tabla_reducido: this connection's fnza_reducido_temp, empty.
void crea_tabla_reducido(platform::Connection& cn);
// llenar_reducido: the flow table, one row per account and cheque text.
void llenar_reducido(platform::Connection& cn);
// agrupa_tabla_flujo: the flow table, one row per day, bank, account and cheque text.
void agrupa_tabla_flujo(platform::Connection& cn);
// agrupa_tabla_reducido (agrupa_tabla_reducido2 is the same): the reduced table, one row per day and
// bank.
void agrupa_tabla_reducido(platform::Connection& cn);
// agrupa_tabla_informe: the cheque report table, one row per course, student, cheque date and
// movement.
void agrupa_tabla_informe(platform::Connection& cn);

// What "Reporte Reducido" prints from: the reduced table made anew, the flow table copied into it
// and regrouped by day and bank.
void PreparaReducido(platform::Connection& cn);

}  // namespace kalmeo::finance
