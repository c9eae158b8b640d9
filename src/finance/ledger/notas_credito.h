#pragma once
// Credit-note lines: a line returns part of what a receipt's movement paid on a fee detail. It
// goes to the guardian's pending note of the receipt's campus (a new note when there is none or it
// holds 20 lines), raises the note's total and reverses the amount on the fee detail, all in one
// transaction (a savepoint inside the caller's).

#include "common/dinero.h"
#include "finance/shared/error_finanzas.h"
#include "platform/database.h"

#include <QString>

#include <optional>

namespace kalmeo::finance {

// Adds the line. False, with the program's message and nothing written, when the receipt is not a
// recorded one ('aprb': annulled, refunded or missing receipts are refused), the movement is not
// one of the receipt's, or the amount is not above 0 and within what the payment still holds
// (finance/ledger/pagos_devueltos.h, read again under the receipt's lock: two desks cannot credit
// more than it paid, nor a note give back what a protest or another note gave back already).
// `folioChq`: the cheque whose protest or rescue the line is. Failures (among them a detail that the
// reversal leaves underivable, 514) are raised with the source extended by a line break and
// "Mod_Funciones_Fnzas.CreaNTCR".
// The refusal of an amount above what the movement still has to give back.
extern const char* const kMontoSuperiorBoleta;

// Before a line's amount goes back to its fee detail (the line taken out or annulled): the detail's
// net and credit read under its lock, and the line's payment under its own. The refusal, naming the
// fee, when the receipt was annulled or refunded since (its payment is no longer on the fee), or when
// the detail was paid again since the line was written and the amount would leave it credited above
// its net; nullopt when it can take the amount back.
std::optional<QString> RevisaDevolucionLinea(qint64 folioBlta, qint64 folioDtll, common::Pesos monto,
                                             platform::Connection& cn);

Resultado<bool> CreaNTCR(qint64 folioBlta, qint64 folioMvto, common::Pesos monto, const QString& runApo, int codGlosa,
                         platform::Connection& cn, std::optional<qint64> folioChq = std::nullopt);

}  // namespace kalmeo::finance
