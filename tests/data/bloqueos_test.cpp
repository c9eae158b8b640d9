#include "data/bloqueos.h"
#include "testkit/test_database.h"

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

// A workstation that dies holding a run leaves its claim behind, renewed no more: until it expires
// the run is refused, naming who holds it; then the next one, waiting, takes the run within its wait.
TEST(CandadoCorridaTest, ARunWhoseWorkstationDiedIsTakenByTheNextOnceItsClaimExpires)
{
    test::TestDatabase db;
    auto b = db.openAnother();
    // What a workstation killed mid-run leaves: its claim, two seconds from expiry.
    db.connection().execute("INSERT INTO kalmeo_bloqueos (nombre, dueno, equipo, titular, tomado, vence) VALUES "
                            "('cobranza', 'Ana Soto', 'CAJA-2', 'CAJA-2/asoto/77.1/9', NOW(), NOW() + INTERVAL 2 SECOND)");
    {
        CandadoCorrida ocupado(QStringLiteral("cobranza"), *b);
        EXPECT_FALSE(ocupado.tomado());
        EXPECT_TRUE(ocupado.quienLoTiene().startsWith(QStringLiteral("Lo está ejecutando Ana Soto en el equipo CAJA-2 desde el ")))
            << qPrintable(ocupado.quienLoTiene());
    }
    QElapsedTimer reloj;
    reloj.start();
    CandadoCorrida segundo(QStringLiteral("cobranza"), *b, 5);
    EXPECT_TRUE(segundo.tomado());
    EXPECT_LT(reloj.elapsed(), 4500) << "taken at the claim's expiry, not at the end of the wait";
    EXPECT_NE(db.connection().scalar("SELECT titular FROM kalmeo_bloqueos WHERE nombre = 'cobranza'").toString(),
              QStringLiteral("CAJA-2/asoto/77.1/9"));
}

// A live holder keeps its run past the claim's term by renewing it; a holder whose claim was taken
// over meanwhile (it could not renew in time) learns it, and letting go clears only its own claim.
TEST(CandadoCorridaTest, ALiveHolderKeepsItsRunByRenewingAndLetsGoOnlyItsOwnClaim)
{
    test::TestDatabase db;
    auto a = db.openAnother();
    auto b = db.openAnother();
    auto vence = [&] {
        return db.connection().scalar("SELECT vence IS NOT NULL AND vence > NOW() FROM kalmeo_bloqueos WHERE nombre = 'cobranza'").toInt();
    };
    {
        CandadoCorrida primero(QStringLiteral("cobranza"), *a, 0, 2);
        ASSERT_TRUE(primero.tomado());
        QThread::msleep(4500);
        EXPECT_TRUE(primero.vigente());
        EXPECT_EQ(vence(), 1);
        EXPECT_FALSE(CandadoCorrida(QStringLiteral("cobranza"), *b).tomado()) << "taken from a live holder";
    }
    EXPECT_EQ(vence(), 0) << "not cleared when let go";
    {
        CandadoCorrida primero(QStringLiteral("cobranza"), *a, 0, 1);
        ASSERT_TRUE(primero.tomado());
        db.connection().execute("UPDATE kalmeo_bloqueos SET titular = 'otro', vence = NOW() + INTERVAL 60 SECOND "
                                "WHERE nombre = 'cobranza'");
        for (int i = 0; i < 40 && primero.vigente(); ++i)
            QThread::msleep(100);
        EXPECT_FALSE(primero.vigente());
    }
    EXPECT_EQ(vence(), 1) << "the holder that lost its claim cleared the other's";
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
