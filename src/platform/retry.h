#pragma once
// Running a whole transaction again when it lost to another session. Locking rows in one order
// makes deadlocks rare, but gap locks and two inserts into one gap can still meet; the server then
// rolls one transaction back (1213), or a lock is held longer than the wait allows (1205, on a
// statement or at the commit). Such a failure is not the user's: the operation runs again from its
// start, a few times within a few seconds with a jittered pause, before it is told.
//
//   Resultado r = platform::retryTransaction(cn, [&] {
//       Resultado r;                  // built afresh by every run
//       platform::Transaction tx(cn);
//       ...                           // decide and write; no box is shown in here
//       tx.commit();
//       return r;
//   });
//
// The body opens and commits its own transaction and may run more than once, so it keeps nothing
// from one run to the next and shows nothing. Called while the connection already has a
// transaction open, the body runs once as part of it: a deadlock has rolled the caller's
// transaction back, and only the caller's own retry can run it again.

#include "platform/database.h"
#include "platform/messages.h"

#include <QElapsedTimer>

#include <utility>

namespace kalmeo::platform {

// How many runs and how long an operation gets.
struct RetryLimits {
    int runs = 5;             // in all, the first included
    int milliseconds = 4000;  // a run that began later than this after the first is not run again
    int firstPause = 40;      // before the second run, doubled for each one after, jittered ±50 %
};

// Decides whether a failed run goes again, and pauses before it. A deadlock goes again while runs
// are left and the run that lost began within the time: a run held up past the whole time (a
// server or cluster that stalled, then lost the transaction) still gets one run again, at once. A
// lock wait that ran out goes again once, since each such wait already lasted the whole wait the
// session allows; a duplicate key (a number another session drew at the same moment) only when
// `duplicateKey` says the caller draws again, and the pause lets the sessions that drew alike fall
// out of step.
class RetryBudget {
public:
    explicit RetryBudget(RetryLimits limits = {});
    // For the runs of a transaction on `cn`: on a node of a cluster another node's commit may have
    // ended a run's transaction unseen (Connection::takeLastTransactionLost), and whatever that run
    // then failed with came of the loss, so it goes again as the deadlock it was.
    explicit RetryBudget(Connection& cn, RetryLimits limits = {});

    bool again(const DbError& error, bool duplicateKey = false);
    // A run that gave up with something other than a database error goes again only when its
    // transaction had been lost unseen so (a budget made for a connection).
    bool againIfLost();
    int runs() const { return runs_; }

private:
    bool decide(const DbError& error, bool duplicateKey);

    Connection* cn_ = nullptr;
    RetryLimits limits_;
    QElapsedTimer clock_;
    int runs_ = 1;
    int lockWaits_ = 0;
    qint64 runBegan_ = 0;  // when the run now ending began, after the first's start
};

// How many runs this process has started again since it began, for the load run's table.
quint64 retriesRun();

// Whether the error is one that running the transaction again may cure: a deadlock or a lock wait
// that ran out.
bool lostToAnotherSession(const DbError& error);

// What kind of message telling the error is: one that lost to another session is told only once the
// runs again are spent, so it is a conflict whatever its words.
MessageKind kindOf(const DbError& error);
// A box that tells the error in words of its own, given the kind of message the error makes.
MessageRequest toldWithKindOf(MessageRequest request, const DbError& error);

// The deadlock a transaction lost unseen stands for.
DbError lostTransaction();

template <typename Body>
auto retryTransaction(Connection& cn, Body&& body, RetryLimits limits = {}) -> decltype(body())
{
    if (cn.transactionDepth() > 0)
        return body();
    RetryBudget budget(cn, limits);
    for (;;) {
        try {
            return body();
        } catch (const DbError& e) {
            if (!budget.again(e))
                throw;
        } catch (...) {
            if (!budget.againIfLost())
                throw;
        }
    }
}

}  // namespace kalmeo::platform
