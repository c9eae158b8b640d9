#pragma once
// The protested-cheque veto of the payment-types window.

#include "platform/database.h"

#include <QString>

namespace kalmeo::finance {

// Whether the student's guardian of the year (callers pass the working year, AnnoActual) has a
// cheque in state 'acla' (protested and later cleared), of any year.
bool TieneChequesAclarados(const QString& runAlu, int anno, platform::Connection& cn);

}  // namespace kalmeo::finance
