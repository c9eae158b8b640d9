#pragma once
// The debtor check before a student is enrolled or re-enrolled: the campus's own fee ledger first,
// then the network's shared lists in `comunes_kalmeo` (debtor students, debtor guardians, guardians
// and cheque holders with protested cheques). The first source that names the student a debtor
// decides; the shared database is consulted only when the campus's ledger shows no debt.
//
// The debt test sums the outstanding amount (monto_tot_cuota − monto_abono) of the fee details of
// the student, or of every student of the guardian, in a window of years and months, per guardian
// of the details; the test is met when a guardian's sum reaches the threshold. A detail counts when
// its student has an active course place, an applicant record and, in the detail's year, a link to
// a guardian who has a record, and counts once per guardian whatever the number of course places.
// Years and thresholds are campus settings (finance/shared/ajustes_finanzas.h):
//
//   check              test      years                   months  a detail owing  threshold
//   ValidaDeudor       student   desde .. curso − 1      2..12   more than 10000 T
//                      student   curso                   2..11   more than 10000 T
//                      guardian  desde .. curso − 1      2..12   more than 10000 T
//                      guardian  curso                   2..11   more than 10000 T
//   ValidaDeudor_tol   student   desdeTol .. curso − 1   1..12   any             90000
//                      student   curso                   1..10   any             100000
//                      guardian  desdeTol .. curso − 1   1..12   any             90000
//                      guardian  curso                   1..10   any             90000
//
// T is 8756 at the campus whose RBD the setting names (none by default), 15000 elsewhere.

#include "platform/database.h"

#include <QString>

namespace kalmeo::finance {

// What the callers compose their refusal from (the program's DeudorTitular, elements 2 to 4).
struct DeudorTitular {
    QString lugar;   // where the debt lies: this campus's name, or the shared row's `colegio`
    QString quien;   // "alumno", "apoderado" or "titular"
    QString motivo;  // "cheques protestados" for a protested cheque, else empty
};

struct ResultadoDeudor {
    bool deudor = false;
    DeudorTitular titular;  // meaningful when deudor
};

// The campus queries run on `cn`; the shared ones on ConexionCentral, opened to the shared server
// (KALMEO.INI [Comunes]) just before them and closed again before the check returns, also when it
// fails. A shared server that cannot be reached raises DbError (08001): a student is never passed
// as no debtor because the lists could not be read.
ResultadoDeudor ValidaDeudor(const QString& runAlu, platform::Connection& cn);
ResultadoDeudor ValidaDeudor_tol(const QString& runAlu, platform::Connection& cn);

}  // namespace kalmeo::finance
