#pragma once
// The collection agency's debts (`fnza_cobranza`) and the commune the run gives guardians who have
// none. A debt (guardian, due date, reference) is entered once; rows are never deleted.
//
// What a guardian owes for a year and month is what his students' live fee details of that month
// (every concept; not 'nula', 'reti' nor 'rpto') still owe, each counted once and none below 0: a
// fee credited above its amount is the family's money to return, never set against another fee.
// The students are those under him in the year with a class-list row of it (an active one for new
// debts).
// The runs read it inside the transaction that writes their file, so a file says what the ledger
// held when it was written, and a run that could not write its file leaves nothing behind. They
// read it by plain reads (the transaction's snapshot) into a per-connection work table, so a run
// holds none of the year's fees, guardian links or class lists while it writes.

#include "platform/database.h"

#include <QList>
#include <QString>

namespace kalmeo::data {

qint64 ComunaPorDefecto(const QString& codigo, platform::Connection& cn);

// Debts of the year and month of guardians whose unpaid amount reaches `umbral` (and is above 0,
// whatever the threshold), counted over the students with an active class-list row of the year; a
// debt already entered stays as it is.
qint64 InsertaDeudasCobranza(int agno, int mes, qint64 umbral, platform::Connection& cn);

// The debts of the year and month not yet sent ('EC') take what their guardian owes now.
qint64 ActualizaDeudasPorEnviar(int agno, int mes, platform::Connection& cn);

// Debts in the agency's hands ('GC') whose guardian owes nothing any more for their year and month
// become 'DE' (a per-connection work table temp_cobranza holds the amounts). A guardian whose
// students have no fee detail of the month (a RUT the debt names that no student is under any
// more) keeps his debt.
qint64 MarcaDeudasPagadas(int agno, int mes, platform::Connection& cn);

// Withdrawals not yet sent ('DE'), of any year and month, whose guardian owes again for it (a
// payment annulled, refunded or protested since) go back to the agency's hands ('GC').
qint64 ReabreDeudasAdeudadas(platform::Connection& cn);

qint64 EstadoDeudas(const QList<qint64>& folios, const QString& desde, const QString& hasta, platform::Connection& cn);

}  // namespace kalmeo::data
