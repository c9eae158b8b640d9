/*
 * Decides whether a lost transaction runs again and sleeps before it does. Both questions a caller
 * can ask, again and againIfLost, end in decide, which checks the run count, then the kind of
 * error, then the time. The clock starts in the constructor, so a budget is made just before the
 * first run and asked once after each failed one.
 */
#include "platform/retry.h"

#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <atomic>

namespace kalmeo::platform {

namespace {
std::atomic<quint64> runsAgain{0};
}  // namespace

quint64 retriesRun()
{
    return runsAgain.load();
}

bool lostToAnotherSession(const DbError& error)
{
    return error.isDeadlock() || error.isLockWaitTimeout();
}

MessageKind kindOf(const DbError& error)
{
    if (lostToAnotherSession(error))
        return MessageKind::Conflict;
    return error.isDriverText() ? MessageKind::DriverText : MessageKind::Ordinary;
}

MessageRequest toldWithKindOf(MessageRequest request, const DbError& error)
{
    request.kind = kindOf(error);
    return request;
}

DbError lostTransaction()
{
    return DbError(QStringLiteral("40001"), 1213,
                   QStringLiteral("Otro usuario modificaba los mismos datos al mismo tiempo y la operación se anuló. "
                                  "Inténtelo de nuevo."));
}

RetryBudget::RetryBudget(RetryLimits limits) : limits_(limits)
{
    clock_.start();
}

RetryBudget::RetryBudget(Connection& cn, RetryLimits limits) : cn_(&cn), limits_(limits)
{
    cn.takeLastTransactionLost();  // a loss before the first run is no run's
    clock_.start();
}

bool RetryBudget::again(const DbError& error, bool duplicateKey)
{
    // An unseen loss replaces the error the run ended with, so a duplicate key that follows one
    // passes as a deadlock, whatever duplicateKey says.
    if (cn_ && cn_->takeLastTransactionLost())
        return decide(lostTransaction(), duplicateKey);
    return decide(error, duplicateKey);
}

bool RetryBudget::againIfLost()
{
    return cn_ && cn_->takeLastTransactionLost() && decide(lostTransaction(), false);
}

bool RetryBudget::decide(const DbError& error, bool duplicateKey)
{
    if (runs_ >= limits_.runs)
        return false;
    if (error.isLockWaitTimeout()) {
        // Counted over the whole budget: a deadlock between two lock waits does not earn a third
        // run for the second.
        if (++lockWaits_ > 1)
            return false;
    } else if (!error.isDeadlock() && !(duplicateKey && error.isDuplicateKey())) {
        return false;
    } else if (runBegan_ >= limits_.milliseconds) {
        return false;
    }
    // Sessions that met once would meet again if they started over together.
    const qint64 pause = qint64(limits_.firstPause) << std::min(runs_ - 1, 8);
    // With firstPause 40 the sleep after run 1 is 20 to 60 ms, after run 2 40 to 120.
    const qint64 jittered = pause / 2 + QRandomGenerator::global()->bounded(pause + 1);
    const qint64 left = std::max<qint64>(limits_.milliseconds - clock_.elapsed(), 0);
    QThread::msleep(static_cast<unsigned long>(std::min(jittered, left)));
    runBegan_ = clock_.elapsed();
    ++runs_;
    ++runsAgain;
    return true;
}

}  // namespace kalmeo::platform
