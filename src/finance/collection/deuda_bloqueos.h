#pragma once
// The debt block lookup ("Bloqueo por deuda"): every reason why the campus and the network's shared
// database hold a student, or the student's guardian, as blocked, one row per reason, in the order
// they are looked up:
//
//   reason                                        database  rows
//   1 the student's earlier debt                  campus    per guardian and year owing the threshold
//   2 the guardian's earlier debt                 campus    per year owing the threshold
//   3 debtor student of the network               shared    alumnos_deudores
//   4 debtor guardian of the network              shared    apoderados_deudores
//   5 guardian with protested cheques             shared    apoderados_cheques_protestados
//   6 blacklisted student                         shared    fnza_lista_negra_alumnos, campus named
//   7 blacklisted guardian                        shared    fnza_lista_negra_apoderados, campus named
//   8 repeater of the enrolment year              campus    fnza_repitentes
//   9 conditional or expired enrolment            campus    fnza_bloqueados_condicionales
//
// Every reason gives six values: year, student, guardian, debt, campus, remark. Reasons 1 and 2
// name them AGNO, RUN_ALU, RUT_APO, DEUDA, COLEGIO, OBSERVACION, the others AGNO, CI_ALU, CI_APO,
// DEUDA, COLEGIO, OBSERVACION; a value a reason does not give is empty text.
//
// Earlier debt sums, per guardian and year, what the fee details of the monthly fees (months 3 to
// 12) of the debt years still owe (monto_tot_cuota − monto_abono), as the debtor check of
// finance/ledger/deudores.h does: a detail counts when its student has an active course place that
// year, an applicant record and a guardian that year who has a record, and counts once per guardian
// and year however many course places or links repeat it. Reason 1 takes the student's details
// under each year's guardian; reason 2 every detail whose year's guardian is the student's guardian
// of the guardian's year. The years and the threshold are campus settings
// (finance/shared/ajustes_finanzas.h: BloqueoDeuda…). A student without a guardian that year has no
// guardian reasons (2, 4, 5, 7).
//
// The shared lists are read on ConexionComunes, opened to the shared server (KALMEO.INI [Comunes])
// for reasons 3 to 7 and closed right after, also when they fail. Nothing is written.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

inline const QString kRutInvalidoBloqueos = QStringLiteral("Rut invalido");

// The typed RUT as the lookup reads it (ValidaRut's stored form: "12.345.678-5" is "12345678-5");
// nullopt when its check digit is wrong or there is too little of it.
std::optional<QString> RutDeudaBloqueos(const QString& tecleado);

struct ResultadoDeudaBloqueos {
    // The rows of each reason that found any, in the order looked up.
    std::vector<platform::RecordSet> motivos;
    // Empty when every reason was looked up; else what failed (server and database named) and the
    // reasons not looked up. The rows above stay those of the reasons looked up before.
    QString falla;
};

// The reasons of the student `rut` (as RutDeudaBloqueos gives it) on the campus connection `cn`.
ResultadoDeudaBloqueos BuscaDeudaBloqueos(const QString& rut, platform::Connection& cn);

}  // namespace kalmeo::finance
