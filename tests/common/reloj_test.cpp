/*
 * Checks that the program's day follows the database server until a RelojFijo fixes another, for
 * as long as that object lives.
 */
#include "common/reloj.h"

#include "testkit/test_database.h"

#include <gtest/gtest.h>

using kalmeo::common::Reloj;
using kalmeo::common::RelojFijo;
using kalmeo::test::TestDatabase;

TEST(RelojTest, FollowsTheServerUntilADayIsFixedAndRestoresWhatWasThere)
{
    TestDatabase db;
    auto& c = db.connection();
    const QDate servidor = c.scalar(QStringLiteral("SELECT CURRENT_DATE")).toDate();
    ASSERT_TRUE(servidor.isValid());
    EXPECT_EQ(Reloj::Hoy(c), servidor);
    EXPECT_FALSE(Reloj::DiaFijado().isValid());
    {
        RelojFijo fuera(QDate(2026, 4, 3));
        EXPECT_EQ(Reloj::Hoy(c), QDate(2026, 4, 3));
        {
            // When this block ends, the outer day must return, not the server's: fixed days nest
            // like a stack.
            RelojFijo dentro(QDate(2027, 2, 28));
            EXPECT_EQ(Reloj::Hoy(c), QDate(2027, 2, 28));
        }
        EXPECT_EQ(Reloj::Hoy(c), QDate(2026, 4, 3));
    }
    EXPECT_EQ(Reloj::Hoy(c), servidor);
}
