// What the benchmark programs share (bench/bench_support.h): how long their connections wait, and
// the server of its own of a program that reads the server's global counters.
#include "bench_support.h"

#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace {

using kalmeo::test::TestDatabase;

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

}  // namespace
