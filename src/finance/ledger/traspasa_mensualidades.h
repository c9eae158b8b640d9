#pragma once
// The move of a student's fee plan of a year from his old guardian to his new one, when his
// guardian changes. It runs inside the caller's transaction (which has already made the new
// guardian the student's guardian of the year) and touches only the two guardians' month rows of
// the year and the details under them; the plans' rebuilds are the caller's.
//
// The case follows from the guardians' ward counts, taken after the guardianship was replaced:
//
//   new  old   each month 1 to 12 with an old month row F of the student's campus
//   1    0     F passes whole to the new guardian; should he already hold a row of that month,
//              F's details move under it instead, and F (left empty) goes
//   1    >0    the student's details under F move to the new guardian's row of the month
//   >1   >0    (looked up first, created only when he has none)
//   >1   0     the same; then F goes when, and only when, no detail is left under it
//   0    any   nothing moves
//
// A detail is never pointed at folio 0, and the new guardian never gets a second row of a month.
// The old guardian's coupons of the months he no longer owes leave collection (cupones_sin_deuda.h).

#include "finance/ledger/cupones_sin_deuda.h"
#include "finance/shared/error_finanzas.h"
#include "platform/database.h"

#include <QString>

namespace kalmeo::finance {

enum class CasoTraspaso {
    Ninguno,           // new 0: nothing moves
    PasaMes,           // new 1, old 0
    MueveDetalles,     // new ≥1, old >0
    MueveYBorraVacio,  // new >1, old 0
};
CasoTraspaso CasoTraspasoMensualidades(int pupilosNuevo, int pupilosAntiguo);

// A guardian's ward count for a year: his guardianship rows of any year whose student is enrolled
// in that year, one for each such row.
int CuentaPupilos(const QString& rutApo, int agno, platform::Connection& cn);

// Locks, in the book's order, what a move between these guardians may touch: the student's
// details of the year, both guardians' month rows of the year and every detail under them, and
// their students' details of the year, so that both plans' rebuilds find them held
// (BloqueoPlan::PorElLlamador); when
// another change moved any of them since this transaction's first read, the whole transaction runs
// again (BloqueaVigente).
void BloqueaTraspaso(const QString& ciAlu, const QString& rutAnterior, const QString& rutNuevo, int agno,
                     platform::Connection& cn);

struct Traspaso {
    CasoTraspaso caso = CasoTraspaso::Ninguno;
    int pupilosNuevo = 0;
    int pupilosAntiguo = 0;
    int meses = 0;  // months whose old row held something that moved
    std::vector<CuponRetirado> cupones;  // the old guardian's coupons of months he no longer owes
};
// The move itself (the two RUTs as stored, already normalised by the caller). The same guardian
// moves nothing.
Traspaso TraspasaMensualidades(const QString& ciAlu, int agno, const QString& rutAnterior, const QString& rutNuevo,
                               platform::Connection& cn);

}  // namespace kalmeo::finance
