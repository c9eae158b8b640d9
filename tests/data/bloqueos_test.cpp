#include "data/bloqueos.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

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

}  // namespace
