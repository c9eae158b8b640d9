#pragma once
// The UF fee conversion of the Tolvena campus (QRA001): before the payments of a collection date
// are matched, each paying guardian's open monthly fees kept in UF are brought to pesos at that
// day's UF value, the month totals rebuilt from the details, and, when the guardian's monthly UF
// total is 10 UF or more, the rounding difference between the first open month's total and that
// UF total converted at once is evened out over the open months and the last student's open fees.
// One transaction per guardian, its plan locked in the book's order. Amounts are exact decimals.

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::finance {

struct ResultadoCuotasUF {
    bool sinValorUF = false;   // no UF value for the date: nothing changed
    common::UF totalUF;        // S
    std::optional<common::Pesos> ajuste;  // d, signed, when an adjustment ran
};

// The UF value of a day as the table keeps it ("39512.34"); nullopt for a day without one.
std::optional<QString> ValorUFDelDia(const QDate& fecha, platform::Connection& cn);

ResultadoCuotasUF ActualizaCuotasUF(const QString& rutApo, const QDate& fechaRecaudacion, int agno,
                                    platform::Connection& cn);

// The download's loop over the network payments database: every payment of the school's agreement
// collected within the dates converts its guardian at its date, the year read from its header's
// last four digits. Returns the messages for dates without a UF value, one per payment.
QStringList ConvierteUFDescarga(const QString& convenio, const QDate& desde, const QDate& hasta,
                                platform::Connection& red, platform::Connection& campus);

}  // namespace kalmeo::finance
