#include "data/bloqueos.h"
#include "support/test_database.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <future>
#include <optional>

using namespace kalmeo;
using data::CandadoCorrida;

namespace {

// Two workstations never hold one run at once, and the run is free again when its holder lets go;
// the run's own connection stays outside any transaction meanwhile, so it may ask its questions.
TEST(CandadoCorridaTest, OneHolderAtATimeAndFreeOnceLetGo)
{
    test::TestDatabase db;
    auto a = db.openAnother();
    auto b = db.openAnother();
    {
        std::optional<CandadoCorrida> primero(std::in_place, QStringLiteral("cobranza"), *a);
        ASSERT_TRUE(primero->tomado());
        EXPECT_EQ(platform::openTransactionCount(), 0);
        EXPECT_FALSE(CandadoCorrida(QStringLiteral("cobranza"), *b).tomado());
        EXPECT_FALSE(CandadoCorrida(QStringLiteral("cobranza"), *a).tomado()) << "not twice from one workstation either";
        EXPECT_TRUE(CandadoCorrida(QStringLiteral("otra_corrida"), *b).tomado()) << "each run has its own row";
        primero.reset();
        EXPECT_TRUE(CandadoCorrida(QStringLiteral("cobranza"), *b).tomado());
    }
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM kalmeo_bloqueos").toLongLong(), 2);
}

// A workstation that dies holding a run does not keep it: its session goes, and the next one,
// waiting, takes the run within its wait.
TEST(CandadoCorridaTest, ARunWhoseWorkstationDiedIsTakenByTheNextWithinItsWait)
{
    test::TestDatabase db;
    auto a = db.openAnother();
    auto b = db.openAnother();
    CandadoCorrida primero(QStringLiteral("cobranza"), *a);
    ASSERT_TRUE(primero.tomado());
    // The lock's own session: the program's account sees its own sessions only, and in this database
    // those are a's, b's and the lock's.
    const qint64 sesion =
        b->scalar("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = ? AND ID <> CONNECTION_ID() AND ID <> ?",
                  {db.name(), a->scalar("SELECT CONNECTION_ID()")})
            .toLongLong();
    ASSERT_GT(sesion, 0);
    EXPECT_FALSE(CandadoCorrida(QStringLiteral("cobranza"), *b).tomado());
    b->execute(QStringLiteral("KILL %1").arg(sesion));
    EXPECT_TRUE(CandadoCorrida(QStringLiteral("cobranza"), *b, 5).tomado());
}

// The run's row held by one workstation makes another that may wait do so, and take the run as
// soon as the first lets go.
TEST(CandadoCorridaTest, AWaitingWorkstationTakesTheRunOnceTheHolderLetsGo)
{
    test::TestDatabase db;
    auto a = db.openAnother();
    auto b = db.openAnother();
    std::optional<CandadoCorrida> primero(std::in_place, QStringLiteral("cobranza"), *a);
    ASSERT_TRUE(primero->tomado());
    QElapsedTimer reloj;
    reloj.start();
    auto segundo = std::async(std::launch::async, [&] { return CandadoCorrida(QStringLiteral("cobranza"), *b, 5).tomado(); });
    QThread::msleep(400);
    EXPECT_EQ(segundo.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "the second did not wait";
    primero.reset();
    EXPECT_TRUE(segundo.get());
    EXPECT_GE(reloj.elapsed(), 400);
    EXPECT_LT(reloj.elapsed(), 4000) << "taken when let go, not at the end of its wait";
}

// A decision's guard row: a second transaction taking it waits for the first's commit and then goes
// on; and every take changes the row, the same user's within the same second too, since on a cluster
// a row written as it was would not meet another node's take at commit.
TEST(TomaBloqueoTest, ASecondTakerWaitsForTheFirstsCommitAndEveryTakeChangesTheRow)
{
    test::TestDatabase db;
    auto a = db.openAnother();
    auto b = db.openAnother();
    auto vez = [&] { return db.connection().scalar("SELECT vez FROM kalmeo_bloqueos WHERE nombre = 'rangos'").toLongLong(); };
    std::optional<platform::Transaction> ta(std::in_place, *a);
    data::TomaBloqueo(QStringLiteral("rangos"), QStringLiteral("CAJA 1"), *a);
    QElapsedTimer reloj;
    reloj.start();
    auto segundo = std::async(std::launch::async, [&] {
        platform::Transaction tb(*b);
        data::TomaBloqueo(QStringLiteral("rangos"), QStringLiteral("CAJA 1"), *b);
        const qint64 esperado = reloj.elapsed();
        tb.commit();
        return esperado;
    });
    QThread::msleep(400);
    ta->commit();
    ta.reset();
    EXPECT_GE(segundo.get(), 400) << "the second take did not wait for the first's commit";
    EXPECT_EQ(vez(), 1);
    data::TomaBloqueo(QStringLiteral("rangos"), QStringLiteral("CAJA 1"), *a);
    data::TomaBloqueo(QStringLiteral("rangos"), QStringLiteral("CAJA 1"), *a);
    EXPECT_EQ(vez(), 3);
}

}  // namespace
