#pragma once
// What the payment-types and kindergarten-agreement windows write besides the fee ledger: an
// enrolment's payment-form and scholarship flags, the student's scholarship row of the year
// (`becas`), the kindergarten agreements (`fnza_convenio_jardin`) and the two change logs. Every
// writer runs on the caller's connection, inside the caller's transaction.

#include "platform/database.h"

#include <QDate>
#include <QString>

namespace kalmeo::data {

// The flags of an enrolment, each 0 or 1.
struct FlagsMatricula {
    int indBeca = 0;
    int indMbeca = 0;
    int indCup = 0;
    int indCont = 0;
    int indCheq = 0;
    int indContCheq = 0;
    int indContTran = 0;
};

// The enrolment of the student with that date and year: its flags (ind_pac to 0). Rows matched
// (at most one).
qint64 ActualizaFlagsMatricula(const QString& ciAlu, const QDate& fecMat, int anno, const FlagsMatricula& flags,
                               platform::Connection& cn);

// The student's scholarship of the year, kept by upsert; and its removal.
void GuardaBeca(const QString& runAlu, int agno, const QString& tipoBeca, const QString& montoExcencion,
                platform::Connection& cn);
qint64 EliminaBecas(const QString& runAlu, int agno, platform::Connection& cn);

// One row of fnza_log_edicion_tpagos with the login state's identity and the server's clock.
void RegistraLogTiposPago(const QString& runAlu, const QDate& fecMat, int anno, const FlagsMatricula& flags,
                          platform::Connection& cn);

// The student's agreement of the year, replaced whole when it exists. Rows written (1 or 2, as
// the server counts an upsert that changed a row).
qint64 GuardaConvenioJardin(const QString& runAlu, int agno, const QString& runApo, const QString& jardin,
                            const QDate& fecha, const QString& usuario, platform::Connection& cn);
qint64 EliminaConvenioJardin(const QString& runAlu, int agno, platform::Connection& cn);
// One row of fnza_log_convenio_jardin with the login state's identity and the server's clock.
void RegistraLogConvenio(const QString& runAlu, const QString& accion, int agno, const QString& jardin,
                         platform::Connection& cn);

}  // namespace kalmeo::data
