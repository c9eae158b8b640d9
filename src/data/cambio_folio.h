#pragma once
// The writes of a receipt's physical-folio correction: the receipt itself and, for a receipt of the
// 2004 school year, its guardian's payments and receipts in that year's database, which hold the
// folio as text. Each returns the rows matched; the caller runs them in one transaction.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// fnza_boletas: the receipt `folioBlta`, still under physical folio `viejo`, gets `nuevo`.
qint64 CambiaFolioFisicoBoleta(qint64 folioBlta, qint64 viejo, qint64 nuevo, platform::Connection& cn);

// `pagos` and `bol_apo_x_alu` of the legacy year's database `base` (a checked name): the rows of
// guardian `rutApo` whose folio reads as the number `viejo` ("150", "00000150") get `nuevo`, written
// with as many digits as the row's folio had (zeros in front), or more when it needs them.
qint64 CambiaFolioPagosLegado(const QString& base, const QString& rutApo, qint64 viejo, qint64 nuevo,
                              platform::Connection& cn);
qint64 CambiaFolioBoletasLegado(const QString& base, const QString& rutApo, qint64 viejo, qint64 nuevo,
                                platform::Connection& cn);

}  // namespace kalmeo::data
