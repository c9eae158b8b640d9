#include "platform/database.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using kalmeo::platform::Connection;
using kalmeo::platform::DbError;
using kalmeo::platform::Transaction;
using kalmeo::test::TestDatabase;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    TestDatabase db{QStringList{}};
    Connection& c = db.connection();
};

TEST_F(DatabaseTest, TextIsStoredAsUtf8BytesAndReadBackUnchanged)
{
    c.execute("CREATE TABLE t (id INT PRIMARY KEY, s MEDIUMTEXT NULL) DEFAULT CHARSET=utf8mb4");
    const QStringList values = {
        "ASCII", "Emisión", "ñandú", "ÁÉÍÓÚ áéíóú Üü Ññ ¿¡", "€—", "", QString(40000, QChar(u'ñ')),
    };
    for (int i = 0; i < values.size(); ++i)
        c.execute("INSERT INTO t (id, s) VALUES (?, ?)", {i, values[i]});
    c.execute("INSERT INTO t (id, s) VALUES (?, ?)", {99, QVariant()});

    for (int i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        auto rs = c.query("SELECT s, HEX(s) AS h, CHAR_LENGTH(s) AS n FROM t WHERE id = ?", {i});
        ASSERT_FALSE(rs.eof());
        // The server holds exactly the UTF-8 bytes, with no trailing NUL and nothing dropped...
        EXPECT_EQ(rs["h"].toString().toLatin1(), values[i].toUtf8().toHex().toUpper());
        EXPECT_EQ(rs["n"].toInt(), values[i].size());
        // ...and the layer reads them back as they were.
        EXPECT_EQ(rs["s"].toString(), values[i]);
        EXPECT_FALSE(rs["s"].isNull());
    }
    auto rs = c.query("SELECT s FROM t WHERE id = 99");
    EXPECT_TRUE(rs["S"].isNull());
    EXPECT_EQ(rs["s"].toString(), QString());
    // A value typed with an apostrophe is data, not SQL.
    c.execute("INSERT INTO t (id, s) VALUES (?, ?)", {100, "O'Higgins'); DROP TABLE t; --"});
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM t WHERE s = ?", {"O'Higgins'); DROP TABLE t; --"}).toInt(), 1);
}

TEST_F(DatabaseTest, DatesIncludingTheNoneDatesAreReadAndCompared)
{
    c.execute("CREATE TABLE d (id INT PRIMARY KEY, f DATE NULL)");
    struct Case { int id; QVariant value; QString text; };
    const Case cases[] = {
        {1, QString("0000-00-00"), "0000-00-00"},
        {2, QString("1111-11-11"), "1111-11-11"},
        {3, QDate(2024, 3, 15), "2024-03-15"},
        {4, QVariant(), QString()},
    };
    for (const Case& k : cases)
        c.execute("INSERT INTO d (id, f) VALUES (?, ?)", {k.id, k.value});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        auto rs = c.query("SELECT f FROM d WHERE id = ?", {k.id});
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs["f"].isNull(), k.text.isEmpty());
        EXPECT_EQ(rs["f"].toString(), k.text);
        if (!k.text.isEmpty()) {
            EXPECT_EQ(c.scalar("SELECT id FROM d WHERE f = ?", {k.value}).toInt(), k.id);
        }
    }
    EXPECT_EQ(c.query("SELECT f FROM d WHERE id = 3")["f"].toDate(), QDate(2024, 3, 15));
    EXPECT_FALSE(c.query("SELECT f FROM d WHERE id = 1")["f"].toDate().isValid());
}

TEST_F(DatabaseTest, DecimalBoundFromTextFindsItsRow)
{
    c.execute("CREATE TABLE m (id INT PRIMARY KEY, v DECIMAL(12,4) NOT NULL)");
    c.execute("INSERT INTO m (id, v) VALUES (?, ?)", {1, QString("37456.1234")});
    auto rs = c.query("SELECT id, v FROM m WHERE v = ?", {QString("37456.1234")});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs["v"].toString(), "37456.1234");
    EXPECT_EQ(rs["id"].toInt(), 1);
}

TEST_F(DatabaseTest, ExecuteCountsMatchedRowsNotChangedRows)
{
    c.execute("CREATE TABLE u (id INT PRIMARY KEY, s VARCHAR(10))");
    c.execute("INSERT INTO u VALUES (1, 'a'), (2, 'a'), (3, 'b')");
    EXPECT_EQ(c.execute("UPDATE u SET s = 'a' WHERE id IN (1, 2, 3)"), 3);
    EXPECT_EQ(c.execute("DELETE FROM u WHERE id = ?", {42}), 0);
}

TEST_F(DatabaseTest, FailuresCarrySqlStateAndNativeCode)
{
    c.execute("CREATE TABLE k (id INT PRIMARY KEY)");
    c.execute("INSERT INTO k VALUES (1)");
    try {
        c.execute("INSERT INTO k VALUES (?)", {1});
        FAIL() << "duplicate key accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.nativeCode(), 1062);
        EXPECT_EQ(e.sqlState(), "23000");
        EXPECT_TRUE(e.isDuplicateKey());
    }
    try {
        c.query("SELECT * FROM no_existe");
        FAIL() << "missing table not reported";
    } catch (const DbError& e) {
        EXPECT_EQ(e.nativeCode(), 1146);
        EXPECT_EQ(e.sqlState(), "42S02");
        EXPECT_FALSE(e.isDuplicateKey());
    }
    auto rs = c.query("SELECT id FROM k");
    EXPECT_THROW(rs.field("no_such_column"), DbError);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.field("id"), DbError);
}

TEST_F(DatabaseTest, TransactionsRollBackUnlessCommittedAndNestAsSavepoints)
{
    c.execute("CREATE TABLE x (id INT PRIMARY KEY)");
    auto other = db.openAnother();
    try {
        Transaction tx(c);
        c.execute("INSERT INTO x VALUES (1)");
        EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM x").toInt(), 0) << "uncommitted row seen elsewhere";
        c.execute("INSERT INTO x VALUES (1)");  // fails: duplicate
        tx.commit();
        FAIL();
    } catch (const DbError&) {
    }
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM x").toInt(), 0);
    EXPECT_EQ(c.transactionDepth(), 0);

    {
        Transaction outer(c);
        c.execute("INSERT INTO x VALUES (10)");
        {
            Transaction inner(c);
            c.execute("INSERT INTO x VALUES (11)");
        }  // inner rolled back only
        {
            Transaction inner(c);
            c.execute("INSERT INTO x VALUES (12)");
            inner.commit();
        }
        outer.commit();
    }
    auto rs = c.query("SELECT id FROM x ORDER BY id");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.at(0, 0).toInt(), 10);
    EXPECT_EQ(rs.at(1, 0).toInt(), 12);
    // Autocommit is back: another connection sees the rows.
    EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM x").toInt(), 2);
}

TEST_F(DatabaseTest, RecordSetWalksRowsAndFindsColumnsWithoutRegardToCase)
{
    auto rs = c.query("SELECT 1 AS Uno, 'dos' AS DOS UNION ALL SELECT 2, NULL");
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.columnIndex("uno"), 0);
    EXPECT_EQ(rs.columnIndex("dos"), 1);
    EXPECT_EQ(rs.columnIndex("tres"), -1);
    EXPECT_EQ(rs["UNO"].toInt(), 1);
    rs.moveNext();
    EXPECT_EQ(rs["uno"].toLongLong(), 2);
    EXPECT_TRUE(rs["dos"].isNull());
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(c.query("SELECT 1 FROM DUAL WHERE 1 = 0").eof());
    // Spanish month names from the server on every session.
    EXPECT_EQ(c.scalar("SELECT DATE_FORMAT('2024-03-01', '%M')").toString(), "marzo");
}

TEST_F(DatabaseTest, LargeResultsKeepEveryRowAndValue)
{
    c.execute("CREATE TABLE g (id INT PRIMARY KEY, s VARCHAR(20) NULL, n DECIMAL(10,2), t TEXT)");
    c.execute("INSERT INTO g SELECT seq, IF(seq % 7 = 0, NULL, CONCAT('Ñu-', seq)), seq / 4, REPEAT('x', seq) "
              "FROM seq_1_to_1000");
    auto rs = c.query("SELECT id, s, n, CONCAT(s, '·', id) AS k FROM g ORDER BY id");
    ASSERT_EQ(rs.recordCount(), 1000);
    for (int row : {0, 255, 256, 511, 699, 999}) {
        SCOPED_TRACE(row);
        const int id = row + 1;
        EXPECT_EQ(rs.at(row, 0).toInt(), id);
        EXPECT_EQ(rs.at(row, 1).isNull(), id % 7 == 0);
        if (id % 7 != 0) {
            EXPECT_EQ(rs.at(row, 1).toString(), QString("Ñu-%1").arg(id));
            EXPECT_EQ(rs.at(row, 3).toString(), QString("Ñu-%1·%1").arg(id));
        }
        EXPECT_DOUBLE_EQ(rs.at(row, 2).toDouble(), id / 4.0);
    }
    // Long text is read value by value, whatever its length.
    auto longs = c.query("SELECT id, t FROM g WHERE id IN (1, 999) ORDER BY id");
    EXPECT_EQ(longs.at(1, 1).toString(), QString(999, 'x'));
    EXPECT_EQ(c.scalar("SELECT GROUP_CONCAT(id ORDER BY id SEPARATOR ',') FROM g WHERE id <= 3").toString(), "1,2,3");
}

TEST(ConnectionString, QuotingKeepsValuesFromAddingAttributes)
{
    EXPECT_EQ(kalmeo::platform::odbcQuote("db;UID=root"), "{db;UID=root}");
    EXPECT_EQ(kalmeo::platform::odbcQuote("a}b"), "{a}}b}");
    EXPECT_THROW(kalmeo::platform::odbcQuote(QString("a") + QChar(0)), DbError);
}

}  // namespace
