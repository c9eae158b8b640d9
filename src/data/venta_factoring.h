#pragma once
// The sale of received cheques to a factoring company: every write of it on
// `fnza_cheques_recibidos`. The caller holds the transaction, with the cheques locked.

#include "platform/database.h"

#include <vector>

namespace kalmeo::data {

// The follow-up state of a cheque sold.
inline constexpr int kEstadoVendidoFactoring = 5;

// The cheques named pass, in one statement, to the sold state with the company and the server's
// date and time; answers the rows matched. None, no statement.
qint64 VendeChequesAFactoring(const std::vector<qint64>& folios, int codFactoring, platform::Connection& cn);

}  // namespace kalmeo::data
