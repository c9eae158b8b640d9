// What the benchmark programs share (bench/bench_support.h): how long their connections wait, and
// the server of its own of a program that reads the server's global counters.
#include "bench_support.h"

#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <QThread>

namespace {

using kalmeo::test::TestDatabase;

// These tests run under the coarse guard, as the suite runs the benchmarks.
[[maybe_unused]] const bool underTheGuard = [] {
    qputenv("KALMEO_BENCH_GUARDIA", "1");
    return true;
}();

// A piece of work that takes no time but in the runs `stalled` names (counted from 1), where it
// sleeps as a busy machine can stall one run.
struct Stalls {
    std::vector<int> stalled;
    int runs = 0;
    void operator()()
    {
        if (std::find(stalled.begin(), stalled.end(), ++runs) != stalled.end())
            QThread::msleep(300);
    }
};

// A benchmark seeds its campus in statements that a busy machine can keep over a minute: its
// connections wait ten, also once a connection string has read the connection settings (whose
// default is the workstation's minute).
TEST(BenchSupport, ConnectionsWaitTenMinutesForTheServer)
{
    TestDatabase db;
    EXPECT_EQ(db.connection().limits().readSeconds, 600);
    EXPECT_EQ(db.connection().limits().writeSeconds, 600);
    EXPECT_EQ(db.openAnother()->limits().readSeconds, 600);
}

// The databases made under a ServerOfItsOwn are on a server of their own, which both of the suite's
// accounts reach: what another program reads meanwhile on the suite's server is not counted as the
// program's work. Its end puts the suite's server back.
TEST(BenchSupport, AServerOfItsOwnCountsNoOtherProgramsReads)
{
    TestDatabase otra;
    kalmeo::platform::Connection& suya = otra.connection();
    suya.execute("CREATE TABLE filas (n INT NOT NULL PRIMARY KEY, texto VARCHAR(20))");
    suya.execute("INSERT INTO filas SELECT seq, CONCAT('fila ', seq) FROM seq_1_to_5000");
    const QVariant puertoSuite = suya.scalar("SELECT @@port");
    {
        const kalmeo::bench::ServerOfItsOwn propio;
        TestDatabase propia;
        EXPECT_NE(propia.connection().scalar("SELECT @@port"), puertoSuite);
        const auto puesto = propia.openAnother();
        puesto->execute("CREATE TEMPORARY TABLE marcas (n INT)");
        kalmeo::bench::ServerWork trabajo(propia.connection());
        const kalmeo::bench::ServerWork::Figures f = trabajo.measure([&] {
            puesto->execute("INSERT INTO marcas VALUES (1)");
            EXPECT_EQ(suya.scalar("SELECT COUNT(*) FROM filas WHERE texto LIKE 'fila%'").toInt(), 5000);
        });
        EXPECT_LT(f.rowsRead, 100u);
    }
    TestDatabase despues;
    EXPECT_EQ(despues.connection().scalar("SELECT @@port"), puertoSuite);
}

// Under the coarse guard a comparison or a path's time is taken from single runs, which a machine
// busy with the rest of the suite can stall several times over: two stalled runs of the first three
// leave the aim held, a path slow in every run still misses it; a path's time for its growth passes
// over one stalled run. (A comparison's first run of each side warms up and is not timed: runs 2, 4,
// 6... of ours are its timed ones.)
TEST(BenchSupport, TheCoarseGuardPassesOverStalledRunsAndNotOverASlowPath)
{
    ASSERT_TRUE(kalmeo::bench::coarseGuard());
    const auto baseline = [] { QThread::msleep(5); };
    struct Caso {
        std::vector<int> stalled;
        bool held;
    };
    const Caso casos[] = {
        {{2, 4}, true},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false},
    };
    for (const Caso& caso : casos) {
        kalmeo::bench::Comparison comparison;
        Stalls ours{caso.stalled};
        comparison.atMost("stalled runs", 1.0, {std::ref(ours), baseline});
        EXPECT_EQ(comparison.exitCode() == 0, caso.held) << ours.runs << " runs";
    }
    // One warming run, then the timed ones.
    Stalls path{{2}};
    EXPECT_LT(kalmeo::bench::medianSeconds(std::ref(path)), 0.1);
}

// A full run (scripts/bench's) takes a measure whose median misses its aim again, and holds the
// median of the rounds of both measures: a path slow in the first and fast in the second is not
// passed on the second alone (so a path regressed just above its aim no longer passes one time in
// two), one that missed narrowly and then met its aim well passes, and each side's time a run is
// that of all the rounds too. Rounds of two runs a side, after a warming run of each: ours' first
// seven runs are the first measure's.
TEST(BenchSupport, AFullRunHoldsTheMedianOfTheRoundsOfBothMeasures)
{
    constexpr int kRunsAMeasure = 1 + 3 * 2;
    const kalmeo::bench::Rounds rounds{3, 0};
    const auto baseline = [] { QThread::msleep(50); };
    struct Caso {
        const char* path;
        int firstMs, thenMs;  // ours' run in the first measure, then
        bool held;
    };
    const Caso casos[] = {
        {"five times slower, then as fast", 250, 50, false},
        {"just above its aim, then as fast", 80, 50, true},
        {"as fast in the first measure", 50, 50, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.path);
        int runs = 0;
        const auto ours = [&] { QThread::msleep(++runs <= kRunsAMeasure ? caso.firstMs : caso.thenMs); };
        kalmeo::bench::Comparison comparison({}, /*coarse=*/false);
        comparison.atMost(caso.path, 1.5, {ours, baseline}, rounds);
        EXPECT_EQ(comparison.exitCode() == 0, caso.held);
        if (caso.firstMs > 100) {
            EXPECT_EQ(runs, 2 * kRunsAMeasure);
            // Sleeps run over on a busy machine, never short: the second measure's alone is 50 ms.
            EXPECT_GT(comparison.lastOursSeconds(), 0.075);
        }
    }
}

}  // namespace
