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
// held when it was read, and a run that could not write its file leaves nothing behind. They read
// it by plain reads (the transaction's snapshot) into a per-connection work table, in a session of
// READ COMMITTED (SesionCobranza), so a run holds none of the year's fees, guardian links or class
// lists while it writes: a payment made meanwhile waits for the debts the run writes, then takes
// out the one of the month it paid (RetiraDeudasSaldadas).

#include "platform/database.h"

#include <QList>
#include <QString>

namespace kalmeo::data {

// The session of a run, for its whole length: READ COMMITTED. Under REPEATABLE READ a statement
// that writes from a read of other tables (the withdrawal's reopening check) holds shared locks on
// every row and gap it read until the commit: the month's fees, the guardian links and class-list
// rows, for the seconds the file takes, so an enrolment linking its applicant's guardians, a course
// change or a desk's payment of the month waited for the run and could give up. The debts a run
// enters and moves stay locked as written. Gives the session back the level it had.
class SesionCobranza {
public:
    explicit SesionCobranza(platform::Connection& cn);
    ~SesionCobranza();
    SesionCobranza(const SesionCobranza&) = delete;
    SesionCobranza& operator=(const SesionCobranza&) = delete;

private:
    platform::Connection& cn_;
};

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

// These debts (`folio`), whose guardian owes nothing any more for their year and month (his month
// paid at a desk, covered or repriced: the ledger's writer decides, under the month rows' lock, and
// holds the debts by a locking read), leave collection at once: one the agency holds ('GC') goes on
// the next withdrawal file ('DE'), one not yet sent ('EC') owes 0 and is sent nothing. A run
// writing the month's file holds its own debts, so the payment waits for it and then withdraws
// what it sent.
qint64 RetiraDeudasSaldadas(const QList<qint64>& folios, platform::Connection& cn);

qint64 EstadoDeudas(const QList<qint64>& folios, const QString& desde, const QString& hasta, platform::Connection& cn);

}  // namespace kalmeo::data
