#pragma once
// Credit-note lines: a line returns part of what a receipt's movement paid on a fee detail. It
// goes to the guardian's pending note of the receipt's campus (a new note when there is none or it
// holds 20 lines), raises the note's total and reverses the amount on the fee detail, all in one
// transaction (a savepoint inside the caller's).

#include "common/dinero.h"
#include "finance/shared/error_finanzas.h"
#include "platform/database.h"

#include <QString>

namespace kalmeo::finance {

// Adds the line. False, with the program's message and nothing written, when the receipt is not a
// recorded one ('aprb': annulled, refunded or missing receipts are refused) or the movement is not
// one of the receipt's. Failures (among them a detail that the reversal leaves underivable, 514)
// are raised with the source extended by a line break and "Mod_Funciones_Fnzas.CreaNTCR".
Resultado<bool> CreaNTCR(qint64 folioBlta, qint64 folioMvto, common::Pesos monto, const QString& runApo, int codGlosa,
                         platform::Connection& cn);

}  // namespace kalmeo::finance
