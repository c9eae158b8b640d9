#pragma once
// The UF fee repricing of the Tolvena campus (QRA001), run by the mass-receipt download before it
// matches a collection day's payments and by the campus payment window on every load and UF date
// change: the guardian's open monthly fees kept in UF are priced in pesos at the day's UF value,
// every month row of the guardian's year takes the sum of its own details again, and, from a
// monthly UF total of `umbralAjusteUF` on, the rounding difference between the earliest open
// month's UF fees and that total converted at once is settled on the last student's open fees.
//
// One transaction per guardian, retried whole on a deadlock, with its audit row ("Cuotas UF") when
// an amount changed: the plan locked first in the book's order, and every detail chosen by what its
// lock read, so a payment booked at another desk meanwhile is never priced over. A month the new
// amounts leave with nothing to pay takes its coupons out of collection, and one that owed nothing
// and owes again gets back those it lost, in the same transaction (ledger/cupones_sin_deuda.h); the
// settlement never takes a fee below what was credited to it. Amounts are exact: the UF value as
// the table keeps it, each product rounded to whole pesos half away from zero (as the fee schedule
// prices a UF fee), the total converted at once half to even. A fixed number of statements per
// guardian, whatever the size of the ledger, and a few more only where a month's coupons move.
//
//   const ResultadoCuotasUF r = ActualizaCuotasUF(rut, fecha, agno, cn, PerfilCuotasUF::Ventana(ajustesCaja()));
//   if (r.sinValorUF) ... after the commit, the window tells the cashier once
//   for (const platform::MessageRequest& m : r.mensajes()) ... and shows what else it was told

#include "common/dinero.h"
#include "finance/shared/contabilidad.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// What one caller of the repricing does its own way.
struct PerfilCuotasUF {
    int annoMinimo = 0;     // years before it are never repriced (0: every year, as the download)
    int umbralAjuste = 10;  // the monthly UF total from which the rounding is settled

    // The download prices every year its payments name.
    static PerfilCuotasUF Descarga(const AjustesCaja& ajustes);
    // The payment window prices the UF years only.
    static PerfilCuotasUF Ventana(const AjustesCaja& ajustes);
};

struct ResultadoCuotasUF {
    bool sinValorUF = false;   // no UF value for the date: nothing changed
    bool fueraDeAnnos = false; // a year the profile does not price: nothing read, nothing changed
    QString valorUF;           // the value priced with, as the table keeps it; empty without one
    common::UF totalUF;        // S, the students' monthly UF fees
    std::optional<common::Pesos> ajuste;  // D, signed, when a settlement moved a fee
    int cuotasCambiadas = 0;
    int mesesCambiados = 0;
    // A paid fee the day's value prices below what was paid: what is left in the family's favour,
    // named, to show after the commit.
    std::vector<platform::MessageRequest> saldosAFavor;
    // The coupons of the months the new amounts leave with nothing to pay, taken out of collection,
    // and of the months they leave owing again, given back: one box each way, after the commit.
    std::vector<platform::MessageRequest> cupones;

    bool cambio() const { return cuotasCambiadas > 0 || mesesCambiados > 0; }
    // Everything the cashier is told, in order.
    std::vector<platform::MessageRequest> mensajes() const;
};

// The UF value of a day as the table keeps it ("39512.34"); nullopt for a day without one.
std::optional<QString> ValorUFDelDia(const QDate& fecha, platform::Connection& cn);

// The settlement's difference D = T − P, T the monthly UF total `s` at the value `v` to the peso
// (halves to the even peso), P the pesos of the earliest open month's UF fees: nullopt below the
// threshold, for D = 0, and for a D above one peso per student, which is no rounding difference.
std::optional<common::Pesos> AjusteRedondeoUF(const common::UF& s, const common::UF& v, common::Pesos p, int alumnos,
                                              int umbralUF);

ResultadoCuotasUF ActualizaCuotasUF(const QString& rutApo, const QDate& fecha, int agno, platform::Connection& cn,
                                    const PerfilCuotasUF& perfil = PerfilCuotasUF::Descarga(ajustesCaja()));

// The download's loop over the network payments database: every payment of the school's agreement
// collected within the dates converts its guardian at its date, the year read from its header's
// last four digits. Returns the messages for dates without a UF value, one per payment.
QStringList ConvierteUFDescarga(const QString& convenio, const QDate& desde, const QDate& hasta,
                                platform::Connection& red, platform::Connection& campus);

}  // namespace kalmeo::finance
