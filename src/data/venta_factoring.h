#pragma once
// The sale of received cheques to a factoring company: every write of it on
// `fnza_cheques_recibidos`. The caller holds the transaction, with the cheques locked.

#include "platform/database.h"

#include <vector>

namespace kalmeo::data {

// The follow-up state of a cheque sold.
inline constexpr int kEstadoVendidoFactoring = 5;

// The cheques named pass, in one statement, to the sold state `codEstado` with the company, the
// server's date and time as the sale's date, and no return reason: the columns every sale writes,
// the factoring window's export and a change of the follow-up state to "Factoring" alike. Answers
// the rows matched. None, no statement.
qint64 VendeChequesAFactoring(const std::vector<qint64>& folios, int codFactoring, platform::Connection& cn,
                              int codEstado = kEstadoVendidoFactoring);
// A cheque already sold to the company stays sold as it was, on its sale's date: only its
// follow-up state is set again (`codEstado`, no return reason). Answers the rows matched.
qint64 ConfirmaVentaFactoring(qint64 folio, int codEstado, platform::Connection& cn);

}  // namespace kalmeo::data
