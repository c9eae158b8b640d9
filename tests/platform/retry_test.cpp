#include "platform/database.h"
#include "platform/database_trace.h"
#include "platform/retry.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <atomic>

using kalmeo::platform::Connection;
using kalmeo::platform::DbError;
using kalmeo::platform::RetryLimits;
using kalmeo::platform::Transaction;
using kalmeo::test::TestDatabase;

namespace {

// Clears the commit fault however the test ends, so no later test meets it.
struct FallaDeCommit {
    explicit FallaDeCommit(std::function<std::optional<DbError>(const Connection&)> answerer)
    {
        kalmeo::platform::setCommitFault(std::move(answerer));
    }
    ~FallaDeCommit() { kalmeo::platform::setCommitFault({}); }
};

struct CommitRefusal {
    const char* name;
    int nativeCode;
    const char* sqlState;
    int refusals;     // commits refused before the server is let commit
    int runs;         // runs of the body expected in all
    bool committed;   // the operation ends saved, not told to the user
};

class CommitRefusedTest : public ::testing::TestWithParam<CommitRefusal> {};

// A cluster reports a lost race at COMMIT (another node's commit of the same rows won certification):
// the whole body runs again from its start, nothing of the refused run is kept, and the caller hears
// of it only once the runs allowed are spent.
TEST_P(CommitRefusedTest, TheWholeBodyRunsAgainAndOnlyTheLastRunCounts)
{
    const CommitRefusal& c = GetParam();
    TestDatabase db{QStringList{}};
    db.connection().execute("CREATE TABLE contador (id INT PRIMARY KEY, n INT NOT NULL)");
    db.connection().execute("INSERT INTO contador VALUES (1, 0)");
    auto cn = db.openAnother();
    std::atomic<int> refused{0};
    FallaDeCommit falla([&](const Connection& on) -> std::optional<DbError> {
        if (&on != cn.get() || refused >= c.refusals)
            return std::nullopt;
        ++refused;
        return DbError(QString::fromLatin1(c.sqlState), c.nativeCode, QStringLiteral("refused at commit"));
    });
    RetryLimits limits;
    limits.firstPause = 5;
    int runs = 0;
    QString told;
    try {
        const qint64 seen = kalmeo::platform::retryTransaction(
            *cn,
            [&] {
                ++runs;
                Transaction tx(*cn);
                cn->execute("UPDATE contador SET n = n + 1 WHERE id = 1");
                const qint64 n = cn->scalar("SELECT n FROM contador WHERE id = 1").toLongLong();
                tx.commit();
                return n;
            },
            limits);
        EXPECT_EQ(seen, 1) << "each run starts from the stored row, not from the refused run's";
    } catch (const DbError& e) {
        told = e.message();
        EXPECT_EQ(e.nativeCode(), c.nativeCode);
    }
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(told.isEmpty(), c.committed) << told.toStdString();
    if (!c.committed) {
        EXPECT_TRUE(told.startsWith("Otro usuario")) << "told in the program's words: " << told.toStdString();
    }
    EXPECT_EQ(db.connection().scalar("SELECT n FROM contador WHERE id = 1").toLongLong(), c.committed ? 1 : 0);
    EXPECT_EQ(kalmeo::platform::openTransactionCount(), 0);
    EXPECT_EQ(cn->execute("UPDATE contador SET n = n WHERE id = 1"), 1) << "the connection goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Commits, CommitRefusedTest,
    ::testing::Values(CommitRefusal{"CertificationOnce", 1213, "40001", 1, 2, true},
                      CommitRefusal{"CertificationTwice", 1213, "40001", 2, 3, true},
                      CommitRefusal{"LockWaitOnce", 1205, "HY000", 1, 2, true},
                      CommitRefusal{"CertificationEveryTime", 1213, "40001", 99, 5, false},
                      CommitRefusal{"LockWaitTwice", 1205, "HY000", 2, 2, false}),
    [](const ::testing::TestParamInfo<CommitRefusal>& info) { return std::string(info.param.name); });

// Off a cluster no transaction ends unseen: a savepoint found missing is the program's own fault
// and is told as the server said it, at once, never run again.
TEST(TransaccionPerdidaTest, OffAClusterAMissingSavepointIsToldAsItIs)
{
    TestDatabase db{QStringList{}};
    db.connection().execute("CREATE TABLE perdida (id INT PRIMARY KEY)");
    auto cn = db.openAnother();
    int runs = 0;
    try {
        kalmeo::platform::retryTransaction(*cn, [&] {
            ++runs;
            Transaction tx(*cn);
            cn->execute("INSERT INTO perdida VALUES (1)");
            Transaction paso(*cn);
            cn->execute("ROLLBACK");
            paso.commit();
            tx.commit();
        });
        ADD_FAILURE() << "the missing savepoint went unsaid";
    } catch (const DbError& e) {
        EXPECT_EQ(e.nativeCode(), 1305) << e.what();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(kalmeo::platform::openTransactionCount(), 0);
}

// A deadlock the session was told of and the body turned into an error of its own stays that error:
// only a transaction the server ended unseen makes another exception run the body again.
TEST(TransaccionPerdidaTest, ADeadlockTheBodyToldAsItsOwnErrorIsNotRunAgain)
{
    TestDatabase db{QStringList{}};
    db.connection().execute("CREATE TABLE perdida (id INT PRIMARY KEY)");
    auto cn = db.openAnother();
    FallaDeCommit falla([&](const Connection& on) -> std::optional<DbError> {
        if (&on != cn.get())
            return std::nullopt;
        return DbError(QStringLiteral("40001"), 1213, QStringLiteral("refused at commit"));
    });
    int runs = 0;
    const auto cuerpo = [&] {
        ++runs;
        Transaction tx(*cn);
        cn->execute("INSERT INTO perdida VALUES (1)");
        try {
            tx.commit();
        } catch (const DbError&) {
            throw std::runtime_error("no se pudo guardar");
        }
    };
    EXPECT_THROW(kalmeo::platform::retryTransaction(*cn, cuerpo), std::runtime_error);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(kalmeo::platform::openTransactionCount(), 0);
}

}  // namespace
