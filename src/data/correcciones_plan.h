#pragma once
// The hand corrections of the fee ledger that bypass receipts: a detail deleted, a month row
// lowered, the 2009 early-enrolment discount written or taken back, an adjustment reason, and a
// payment moved from one detail to another (its receipt links and movements re-pointed). The
// amounts and states of details still change through the ledger's procedures
// (finance/ledger/mensualidades.h); these are the few statements those procedures have no form for.
// Every writer runs on the caller's connection, inside the caller's transaction.

#include "common/dinero.h"
#include "data/mensualidades.h"
#include "platform/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kalmeo::data {

// --- Deleting a detail ------------------------------------------------------------------------------

// Deletes the detail when nothing has been credited to it and no movement points at it; the rows
// deleted (0 or 1).
qint64 EliminaDetalleSinAbono(Folio folioDtll, platform::Connection& cn);
// Lowers the month row's amount by the detail's (a deleted detail's share).
bool RestaMontoMensualidad(Folio folioMens, common::Pesos monto, platform::Connection& cn);
// Deletes the month row when it holds no credit and no detail any more; true when deleted.
bool EliminaMensualidadSinAbono(Folio folioMens, platform::Connection& cn);

// --- The 2009 discount ------------------------------------------------------------------------------

// Takes the discount exemption off these students' details of the year other than the enrolment fee.
qint64 QuitaDescuentoAlumnos(const QStringList& alumnos, int agno, platform::Connection& cn);
// Takes it off every detail of the year with an amount to pay (the mass reversal).
qint64 QuitaDescuentoAnno(int agno, platform::Connection& cn);
// Writes the monthly discount on the student's details of the year except the enrolment fee's
// month, subtracting it from their amount to pay.
qint64 AplicaDescuentoAlumno(const QString& runAlu, int agno, int mesMatricula, common::Pesos descuento,
                             platform::Connection& cn);
// Sets the amount of the guardian's month rows of that month and year, whatever their campus.
qint64 FijaMontoMensualidadesMes(const QString& runApo, int mes, int agno, common::Pesos monto,
                                 platform::Connection& cn);

// --- Editing a detail -------------------------------------------------------------------------------

bool FijaMotivoAjuste(Folio folioDtll, const QString& motivo, platform::Connection& cn);

// --- Moving a payment -------------------------------------------------------------------------------

// Re-points to `destino` the links and movements of `origen` that belong to these receipts; the
// movements take the target's concept and due date. Returns the links re-pointed.
qint64 ReapuntaPagos(Folio origen, Folio destino, const QList<Folio>& boletas, const QString& concepto,
                     const QDate& vencimiento, platform::Connection& cn);

}  // namespace kalmeo::data
