#pragma once
// The debtor check before a student is enrolled or re-enrolled: the campus's own fee ledger first,
// then the network's shared lists in `comunes_kalmeo` (debtor students, debtor guardians, guardians
// and cheque holders with protested cheques). The first source that names the student a debtor
// decides; the shared database is consulted only when the campus's ledger shows no debt.
//
// The debt test sums the outstanding amount (monto_tot_cuota − monto_abono) of the fee details of
// the student, or of every student of the guardian (withdrawn ones too), due by the check's day
// (common::Reloj: the server's date), in a window of years, per guardian of the details; the test is
// met when a guardian's sum reaches the threshold. A detail counts when its student has an applicant
// record and, in the detail's year, a link to a guardian who has a record, and counts once per
// guardian. The running year R is the working year (the login's, else the day's), or the setting
// DeudorAnnoCurso when that is later: every year from the earliest one up to R is read, R's months
// as far as they are due. Years and thresholds are campus settings (finance/shared/ajustes_finanzas.h):
//
//   check              test      years                   months  a detail owing  threshold
//   ValidaDeudor       student   desde .. R − 1          2..12   more than 10000 T
//                      student   R                       2..12   more than 10000 T
//                      guardian  desde .. R − 1          2..12   more than 10000 T
//                      guardian  R                       2..12   more than 10000 T
//   ValidaDeudor_tol   student   desdeTol .. R − 1       1..12   any             90000
//                      student   R                       1..12   any             100000
//                      guardian  desdeTol .. R − 1       1..12   any             90000
//                      guardian  R                       1..12   any             90000
//
// T is 8756 at the campus whose RBD the setting names (none by default), 15000 elsewhere.

#include "platform/database.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>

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

// The shared debtor lists of a student and a guardian, read by a caller that reads the shared database
// anyway (the enrolment, with its black lists) so that the check need not read it again.
struct ListasDeudores {
    QString runAlu;
    QString rutApo;
    // The first entry's `colegio` of each list: the student's, the guardian's, the guardian's
    // protested cheques as drawer, as holder.
    std::optional<QString> alumno, apoderado, girador, titular;
};
// The lists' read as four parts of a UNION of `columnas` columns: the first a tag ('d1' to 'd4'), the
// last the entry's `colegio`, NULL between. Binds ValoresListasDeudores.
QString SqlListasDeudores(int columnas = 2);
platform::Params ValoresListasDeudores(const QString& runAlu, const QString& rutApo);
// The lists from the rows of such a read; other rows are passed over.
ListasDeudores ListasDeudoresDe(const platform::RecordSet& rs, const QString& runAlu, const QString& rutApo);

// The check's first read (its settings, the school, the server's date), for a caller to send with a
// read of its own: parts of a UNION of three columns, tagged 'dc', 'de' and 'dh'. Binds
// ValoresLecturaDeudor.
struct LecturaDeudor {
    QHash<QString, QString> cfg;
    QString rbd;
    QString nombreColegio;
    QDate hoy;
};
QString SqlLecturaDeudor();
platform::Params ValoresLecturaDeudor();
LecturaDeudor LecturaDeudorDe(const platform::RecordSet& rs);

// The campus queries run on `cn`; the shared ones on ConexionCentral, opened to the shared server
// (KALMEO.INI [Comunes]) just before them and closed again before the check returns, also when it
// fails; or on `comunes`, a connection to the shared database the caller already holds open (the
// enrolment's, which has just read the black lists there). A shared server that cannot be reached
// raises DbError (08001): a student is never passed as no debtor because the lists could not be read.
// `leidas`, the lists read ahead, stand in for the shared read when they were read for the student
// and the guardian the check weighs; `leida`, the first read made ahead, for the check's own (the
// student's latest guardian is then looked up with his debts).
ResultadoDeudor ValidaDeudor(const QString& runAlu, platform::Connection& cn, platform::Connection* comunes = nullptr,
                             const ListasDeudores* leidas = nullptr, const LecturaDeudor* leida = nullptr);
// R: the working year (`annoTrabajo`, 0 for none: the day's year), or the setting's when later.
int AnnoEnCursoDeudor(int annoTrabajo, int annoCursoAjuste, const QDate& hoy);
ResultadoDeudor ValidaDeudor_tol(const QString& runAlu, platform::Connection& cn);

}  // namespace kalmeo::finance
