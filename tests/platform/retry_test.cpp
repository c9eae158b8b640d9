#include "platform/database.h"
#include "platform/database_trace.h"
#include "platform/retry.h"
#include "testkit/sesion_esperando.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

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

// The time a budget gives is judged by when the run that lost began. Runs that lose at once go
// again until the runs are spent; a run held up past the whole time (a stalled server or cluster)
// that then loses still goes again once, and only a run begun after the time is told.
TEST(RetryBudgetTest, ARunHeldUpPastTheTimeStillGoesAgainOnce)
{
    using kalmeo::platform::RetryBudget;
    const DbError perdida = kalmeo::platform::lostTransaction();
    {
        RetryBudget rapido(RetryLimits{4, 10'000, 1});
        int otraVez = 0;
        while (rapido.again(perdida))
            ++otraVez;
        EXPECT_EQ(otraVez, 3);
        EXPECT_EQ(rapido.runs(), 4);
    }
    RetryBudget detenido(RetryLimits{5, 100, 1});
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the first run, held up
    EXPECT_TRUE(detenido.again(perdida));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // the second, begun past the time
    EXPECT_FALSE(detenido.again(perdida));
    EXPECT_EQ(detenido.runs(), 2);
}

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

// Clears the statement fault however the test ends.
struct FallaDeSentencias {
    explicit FallaDeSentencias(std::function<std::optional<DbError>(const Connection&, const QString&)> answerer)
    {
        kalmeo::platform::setStatementFault(std::move(answerer));
    }
    ~FallaDeSentencias() { kalmeo::platform::setStatementFault({}); }
};

struct SentenciaSola {
    const char* name;
    int nativeCode;
    const char* sqlState;
    int refusals;         // sends refused before the server is let run it
    bool inTransaction;   // sent inside a transaction the caller opened
    int sends;            // sends expected in all
    bool written;         // the row ends written, nothing told
};

class SentenciaSolaTest : public ::testing::TestWithParam<SentenciaSola> {};

// A statement on its own that lost a deadlock was rolled back whole by the server: it is sent again,
// a few times, and the conflict told only once they are spent. A lock wait that ran out already
// waited its whole allowance, and a statement of a transaction is the caller's to run again whole.
TEST_P(SentenciaSolaTest, ADeadlockedStatementOnItsOwnIsSentAgain)
{
    const SentenciaSola& c = GetParam();
    TestDatabase db{QStringList{}};
    db.connection().execute("CREATE TABLE sola (id INT PRIMARY KEY, n INT NOT NULL)");
    db.connection().execute("INSERT INTO sola VALUES (1, 0)");
    auto cn = db.openAnother();
    std::atomic<int> sends{0};
    FallaDeSentencias falla([&](const Connection& on, const QString& sql) -> std::optional<DbError> {
        if (&on != cn.get() || !sql.startsWith(QLatin1String("UPDATE sola")))
            return std::nullopt;
        if (sends++ >= c.refusals)
            return std::nullopt;
        return DbError(QString::fromLatin1(c.sqlState), c.nativeCode, QStringLiteral("lost"));
    });
    const quint64 again = kalmeo::platform::retriesRun();
    bool told = false;
    try {
        if (c.inTransaction) {
            Transaction tx(*cn);
            cn->execute("UPDATE sola SET n = n + 1 WHERE id = 1");
            tx.commit();
        } else {
            EXPECT_EQ(cn->execute("UPDATE sola SET n = n + 1 WHERE id = 1"), 1);
        }
    } catch (const DbError& e) {
        told = true;
        EXPECT_EQ(e.nativeCode(), c.nativeCode) << e.what();
    }
    EXPECT_EQ(sends.load(), c.sends);
    EXPECT_EQ(told, !c.written);
    EXPECT_EQ(db.connection().scalar("SELECT n FROM sola WHERE id = 1").toInt(), c.written ? 1 : 0);
    EXPECT_EQ(kalmeo::platform::retriesRun() - again, static_cast<quint64>(c.inTransaction ? 0 : c.sends - 1));
    EXPECT_EQ(kalmeo::platform::openTransactionCount(), 0);
}

// The server's own choice: a statement on its own meets a transaction that holds more, and loses the
// deadlock; sent again, it waits for that transaction's commit and then runs, once.
TEST(SentenciaSolaReal, AStatementOnItsOwnThatLosesADeadlockRunsOnceTheOtherCommits)
{
    TestDatabase db{QStringList{}};
    Connection& otra = db.connection();
    otra.execute("CREATE TABLE sola (id INT PRIMARY KEY, n INT NOT NULL)");
    otra.execute("INSERT INTO sola SELECT seq, 0 FROM seq_1_to_60");
    auto cn = db.openAnother();
    auto mira = db.openAnother();
    const quint64 again = kalmeo::platform::retriesRun();
    Transaction tx(otra);
    otra.execute("UPDATE sola SET n = n + 1 WHERE id BETWEEN 2 AND 51");
    std::optional<qint64> filas;
    QString error;
    std::thread sola([&] {
        try {
            filas = cn->execute("UPDATE sola SET n = n + 10 WHERE id IN (1, 2) ORDER BY id");
        } catch (const DbError& e) {
            error = e.message();
        }
    });
    try {
        // Once the statement waits for row 2, holding row 1, the transaction asks for row 1.
        EXPECT_TRUE(kalmeo::test::OtraSesionEjecuta(*mira, "UPDATE sola SET n = n + 10%"));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        otra.execute("UPDATE sola SET n = n + 100 WHERE id = 1");
        tx.commit();
    } catch (const DbError& e) {
        ADD_FAILURE() << "the transaction lost: " << e.what();
    }
    sola.join();
    EXPECT_EQ(error, QString());
    EXPECT_EQ(filas, 2);
    EXPECT_EQ(otra.scalar("SELECT CONCAT(n, ' ', (SELECT n FROM sola WHERE id = 2)) FROM sola WHERE id = 1").toString(),
              "110 11");
    EXPECT_GE(kalmeo::platform::retriesRun() - again, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SentenciaSolaTest,
    ::testing::Values(SentenciaSola{"deadlock_una_vez", 1213, "40001", 1, false, 2, true},
                      SentenciaSola{"deadlock_tres_veces", 1213, "40001", 3, false, 4, true},
                      SentenciaSola{"deadlock_siempre", 1213, "40001", 99, false, 5, false},
                      SentenciaSola{"espera_agotada", 1205, "HY000", 1, false, 1, false},
                      SentenciaSola{"duplicado", 1062, "23000", 1, false, 1, false},
                      SentenciaSola{"deadlock_en_transaccion", 1213, "40001", 1, true, 1, false}),
    [](const ::testing::TestParamInfo<SentenciaSola>& i) { return std::string(i.param.name); });

}  // namespace
