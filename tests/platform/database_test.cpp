#include "platform/database.h"
#include "platform/database_trace.h"
#include "platform/marcas_sql.h"
#include "platform/report/report_data.h"
#include "platform/retry.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"
#include "testkit/private_server.h"
#include "testkit/test_database.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <optional>

using kalmeo::platform::BatchInsert;
using kalmeo::platform::Connection;
using kalmeo::platform::DbError;
using kalmeo::platform::Field;
using kalmeo::platform::Params;
using kalmeo::platform::PreparedStatement;
using kalmeo::platform::SessionLimits;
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
        "Ñuñoa 😀 fin", "😀", "a€😀ñ" + QString(300, QChar(u'x')),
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
        EXPECT_EQ(rs["n"].toInt(), values[i].toUcs4().size());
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

// Rows sent as one JSON parameter come out of JSON_TABLE as they went in, whatever their texts
// hold: quotes, backslashes, line breaks and other control characters, accents and emoji.
TEST_F(DatabaseTest, RowsSentAsJsonComeBackAsTheyWent)
{
    const std::vector<QStringList> filas = {
        {"1", "O'Higgins \"el\" \\ director"}, {"2", "línea\nsiguiente\tcon\x01" "control"}, {"3", "Ñuñoa 😀"}, {"4", ""},
    };
    const auto rs = c.query(QStringLiteral("SELECT n, s FROM ") +
                                kalmeo::platform::filasJsonSql({QStringLiteral("n INT"), QStringLiteral("s VARCHAR(60)")}) +
                                QStringLiteral(" v ORDER BY n"),
                            {kalmeo::platform::filasJson(filas)});
    ASSERT_EQ(rs.recordCount(), qsizetype(filas.size()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        EXPECT_EQ(rs.at(i, 0).toInt(), filas[size_t(i)][0].toInt());
        EXPECT_EQ(rs.at(i, 1).toString(), filas[size_t(i)][1]);
    }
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

// A run of transactions one after another begins each without an exchange of its own; whatever
// runs between them, or after the last, runs in autocommit as ever: written at once for everyone,
// holding no lock.
TEST_F(DatabaseTest, TransactionsInSuccessionStillLeaveEveryOtherStatementInAutocommit)
{
    c.execute("CREATE TABLE x (id INT PRIMARY KEY, n INT)");
    auto other = db.openAnother();
    for (int i = 1; i <= 3; ++i) {
        Transaction tx(c);
        c.execute("INSERT INTO x VALUES (?, 0)", {i});
        EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM x WHERE id = ?", {i}).toInt(), 0) << "uncommitted row seen";
        tx.commit();
    }
    EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM x").toInt(), 3);
    EXPECT_EQ(c.scalar("SELECT @@autocommit").toInt(), 1);

    {
        Transaction tx(c);
        c.execute("UPDATE x SET n = 1 WHERE id = 1");
        tx.commit();
    }
    // Outside any transaction, right after a commit: at once for the other session, and no lock
    // left on the row for it to wait on.
    c.execute("UPDATE x SET n = 2 WHERE id = 2");
    EXPECT_EQ(other->scalar("SELECT n FROM x WHERE id = 2").toInt(), 2);
    other->execute("SET SESSION innodb_lock_wait_timeout = 1");
    EXPECT_EQ(other->execute("UPDATE x SET n = 3 WHERE id = 2"), 1);

    // A transaction rolled back after one committed leaves nothing either.
    {
        Transaction tx(c);
        c.execute("UPDATE x SET n = 9 WHERE id = 3");
        tx.commit();
    }
    {
        Transaction tx(c);
        c.execute("UPDATE x SET n = 10 WHERE id = 3");
    }
    EXPECT_EQ(other->scalar("SELECT n FROM x WHERE id = 3").toInt(), 9);
    EXPECT_EQ(c.scalar("SELECT @@autocommit").toInt(), 1);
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

TEST_F(DatabaseTest, WholeNumbersReadAsTheServerWritesThem)
{
    c.execute("CREATE TABLE w (t TINYINT, s SMALLINT UNSIGNED, i INT, b BIGINT, u BIGINT UNSIGNED, y YEAR)");
    c.execute("INSERT INTO w VALUES (-128, 65535, -2147483648, -9223372036854775808, 18446744073709551615, 2024), "
              "(127, 0, 2147483647, 9223372036854775807, 0, NULL), (NULL, NULL, 0, NULL, NULL, 1999)");
    auto rs = c.query("SELECT t, s, i, b, u, y, t + 1 AS suma, COUNT(*) OVER () AS filas FROM w ORDER BY i");
    ASSERT_EQ(rs.recordCount(), 3);
    const char* expected[3][8] = {
        {"-128", "65535", "-2147483648", "-9223372036854775808", "18446744073709551615", "2024", "-127", "3"},
        {nullptr, nullptr, "0", nullptr, nullptr, "1999", nullptr, "3"},
        {"127", "0", "2147483647", "9223372036854775807", "0", nullptr, "128", "3"},
    };
    for (int r = 0; r < 3; ++r) {
        for (int col = 0; col < 8; ++col) {
            SCOPED_TRACE(testing::Message() << r << "," << col);
            EXPECT_EQ(rs.at(r, col).isNull(), expected[r][col] == nullptr);
            EXPECT_EQ(rs.at(r, col).toString(), expected[r][col] ? QString(expected[r][col]) : QString());
        }
    }
    EXPECT_EQ(rs.columnKind(2), kalmeo::platform::ColumnKind::Integer);
    EXPECT_EQ(rs.at(0, 3).toLongLong(), std::numeric_limits<qint64>::min());
    EXPECT_THROW(rs.at(0, 4).toLongLong(), DbError) << "beyond 64 bits signed";
}

TEST_F(DatabaseTest, ScalarGivesTheFirstValueAsAQueryWould)
{
    c.execute("CREATE TABLE v (id INT PRIMARY KEY, s MEDIUMTEXT NULL, b VARBINARY(10) NULL, n BIGINT NULL)");
    const QString largo(3000, QChar(u'ñ'));
    c.execute("INSERT INTO v VALUES (1, ?, ?, -42), (2, NULL, NULL, NULL), (3, 'b', NULL, 7)",
              {largo, QByteArray("a\0b", 3)});
    PreparedStatement p = c.prepare("SELECT s, b, n FROM v WHERE id >= ? ORDER BY id");
    for (const QString& column : {QString("s"), QString("b"), QString("n")}) {
        const QString sql = "SELECT " + column + " FROM v WHERE id >= ? ORDER BY id";
        for (int desde : {1, 2, 4}) {
            SCOPED_TRACE((column + QString::number(desde)).toStdString());
            auto rs = c.query(sql, {desde});
            const QVariant esperado = rs.isEmpty() ? QVariant() : rs.field(0).toVariant();
            const QVariant valor = c.scalar(sql, {desde});
            EXPECT_EQ(valor.isNull(), esperado.isNull());
            EXPECT_EQ(valor.toString(), esperado.toString());
            EXPECT_EQ(c.prepare(sql).scalar({desde}).toString(), esperado.toString());
        }
    }
    EXPECT_EQ(c.scalar("SELECT s FROM v WHERE id = 1").toString(), largo);
    EXPECT_EQ(c.scalar("SELECT n FROM v WHERE id = 1").toString(), "-42");
    EXPECT_FALSE(c.scalar("UPDATE v SET n = 1 WHERE id = 9").isValid()) << "no rows at all";
    // Read alone or in a record set, one prepared statement serves both.
    EXPECT_EQ(p.scalar({3}).toString(), "b");
    EXPECT_EQ(p.query({1}).recordCount(), 3);
    EXPECT_EQ(p.scalar({1}).toString(), largo);
}

TEST_F(DatabaseTest, ColumnNamesAreFoundByTheirTextNotByWhereItLives)
{
    auto rs = c.query("SELECT 1 AS uno, 2 AS dos, 3 AS `Año`, 4 AS UNO");
    // A buffer reused for another name at the same address must not get the first name's column.
    char name[8];
    std::strcpy(name, "uno");
    EXPECT_EQ(rs[name].toInt(), 1) << "the first of two alike names";
    std::strcpy(name, "dos");
    EXPECT_EQ(rs[name].toInt(), 2);
    std::strcpy(name, "DOS");
    EXPECT_EQ(rs[name].toInt(), 2);
    EXPECT_EQ(rs[QString("AÑO")].toInt(), 3);
    EXPECT_EQ(rs["año"].toInt(), 3);
    EXPECT_EQ(rs.columnIndex(QLatin1String("dos")), 1);
    EXPECT_EQ(rs.columnIndex(u"nada"), -1);
    EXPECT_THROW(rs["nada"], DbError);
    // A copy answers alike, and so does a record set of the same statement run again.
    auto copia = rs;
    EXPECT_EQ(copia["Dos"].toInt(), 2);
    PreparedStatement p = c.prepare("SELECT ? AS valor, ? AS otro");
    for (int i = 0; i < 3; ++i) {
        auto r = p.query({i, i * 10});
        EXPECT_EQ(r["OTRO"].toInt(), i * 10);
        EXPECT_EQ(r["valor"].toInt(), i);
    }
}

TEST_F(DatabaseTest, APreparedStatementRunsAgainWithNewValuesAndNulls)
{
    c.execute("CREATE TABLE p (id INT PRIMARY KEY, s TEXT NULL, n BIGINT NULL, f DATE NULL, d DOUBLE NULL)");
    PreparedStatement insert = c.prepare("INSERT INTO p (id, s, n, f, d) VALUES (?, ?, ?, ?, ?)");
    // Each marker changes type, goes NULL and back, and grows past any buffer the last value had.
    const QString largo(5000, QChar(u'ñ'));
    struct Case { int id; QVariant s, n, f, d; };
    const Case cases[] = {
        {1, "corto", 7, QDate(2024, 3, 1), 1.5},
        {2, QVariant(), QVariant(), QVariant(), QVariant()},
        {3, largo, qint64(1) << 40, QString("2024-12-31"), QVariant()},
        {4, "", -3, QVariant(), 2.25},
        {5, "O'Higgins \\ ; -- ?", QVariant(), QDate(1999, 1, 2), QVariant()},
    };
    for (const Case& k : cases)
        EXPECT_EQ(insert.execute({k.id, k.s, k.n, k.f, k.d}), 1);
    EXPECT_THROW(insert.execute({1, "x", 1, QVariant(), QVariant()}), DbError) << "duplicate";
    EXPECT_EQ(insert.execute({6, "tras el error", 1, QVariant(), QVariant()}), 1);

    PreparedStatement read = c.prepare("SELECT s, n, f, d FROM p WHERE id = ?");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        auto rs = read.query({k.id});
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs["s"].isNull(), k.s.isNull());
        EXPECT_EQ(rs["s"].toString(), k.s.toString());
        EXPECT_EQ(rs["n"].isNull(), k.n.isNull());
        EXPECT_EQ(rs["n"].toLongLong(), k.n.toLongLong());
        EXPECT_EQ(rs["f"].isNull(), k.f.isNull());
        EXPECT_EQ(rs["f"].toDate(), k.f.toDate());
        EXPECT_EQ(rs["d"].isNull(), k.d.isNull());
    }
    EXPECT_TRUE(read.query({99}).isEmpty());
    EXPECT_EQ(c.prepare("UPDATE p SET n = ? WHERE id > ?").execute({QVariant(), 3}), 3);
    EXPECT_EQ(read.scalar({1}).toString(), "corto");
    EXPECT_THROW(c.prepare("SELECT * FROM no_existe WHERE id = ?"), DbError) << "refused where it is written";
}

// The trace a benchmark replays through bare ODBC must hold all the work: every statement with its
// values as bound (a prepared one each time it runs, a savepoint too), the transactions around them,
// and the sessions; and nothing once the observer is gone.
TEST_F(DatabaseTest, TheTraceHoldsEveryStatementWithItsValuesAndTheTransactions)
{
    using Kind = kalmeo::platform::TraceEvent::Kind;
    c.execute("CREATE TABLE t (id INT PRIMARY KEY, s TEXT NULL)");
    std::vector<kalmeo::platform::TraceEvent> events;
    kalmeo::platform::setTraceObserver([&events](const kalmeo::platform::TraceEvent& e) { events.push_back(e); });
    {
        Transaction tx(c);
        PreparedStatement insert = c.prepare("INSERT INTO t (id, s) VALUES (?, ?)");
        insert.execute({1, "uno"});
        insert.execute({2, QVariant()});
        {
            Transaction inner(c);
            c.execute("UPDATE t SET s = ? WHERE id = ?", {"dos", 2});
        }
        tx.commit();
    }
    auto other = db.openAnother();
    other->scalar("SELECT COUNT(*) FROM t");
    other->close();
    kalmeo::platform::setTraceObserver({});
    c.execute("DELETE FROM t");

    std::vector<std::pair<Kind, QString>> seen;
    for (const auto& e : events) {
        const bool setUp = e.sql.startsWith("SET lc_time_names") || e.sql == "SELECT @@wsrep_on";
        const bool second = e.kind == Kind::Open || e.kind == Kind::Close || e.sql.startsWith("SELECT COUNT") || setUp;
        EXPECT_EQ(e.connection, second ? other.get() : &c) << e.sql.toStdString();
        if (setUp)
            continue;  // the new session's own set-up
        seen.emplace_back(e.kind, e.sql);
    }
    const std::vector<std::pair<Kind, QString>> expected = {
        {Kind::Begin, {}},
        {Kind::Statement, "INSERT INTO t (id, s) VALUES (?, ?)"},
        {Kind::Statement, "INSERT INTO t (id, s) VALUES (?, ?)"},
        {Kind::Statement, "SAVEPOINT kalmeo_sp1"},
        {Kind::Statement, "UPDATE t SET s = ? WHERE id = ?"},
        {Kind::Statement, "ROLLBACK TO SAVEPOINT kalmeo_sp1"},
        {Kind::Commit, {}},
        {Kind::Open, {}},
        {Kind::Statement, "SELECT COUNT(*) FROM t"},
        {Kind::Close, {}},
    };
    EXPECT_EQ(seen, expected);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[1].params, (QVariantList{1, "uno"}));
    EXPECT_EQ(events[2].params.size(), 2);
    EXPECT_TRUE(events[2].params.at(1).isNull());
}

// A statement failed by the test's fault comes to the caller as the server's own failure would, on
// the chosen connection only; a transaction around it leaves nothing, whichever statement failed.
TEST_F(DatabaseTest, AStatementFailedOnPurposeLeavesItsTransactionUnwrittenWhereverItFalls)
{
    c.execute("CREATE TABLE t (id INT PRIMARY KEY)");
    auto operacion = [this] {
        Transaction tx(c);
        for (int id = 1; id <= 3; ++id)
            c.execute("INSERT INTO t (id) VALUES (?)", {id});
        tx.commit();
    };
    auto other = db.openAnother();
    std::vector<int> failed;
    const int sent = kalmeo::test::enCadaSentencia(
        c, operacion,
        [&](int cual) {
            failed.push_back(cual);
            EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM t").toInt(), 0) << "statement " << cual;
        },
        [&] { c.execute("DELETE FROM t"); });
    EXPECT_EQ(failed, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(sent, 3);
    EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM t").toInt(), 3);

    kalmeo::test::FallaSentencia falla(c, 1);
    EXPECT_EQ(other->scalar("SELECT 7").toInt(), 7);  // another connection is not touched
    try {
        c.execute("DELETE FROM t");
        ADD_FAILURE() << "the statement went through";
    } catch (const DbError& e) {
        EXPECT_EQ(e.nativeCode(), 1021);
    }
    EXPECT_TRUE(falla.fallo());
    EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM t").toInt(), 3);
}

// What a path sends is counted on its own connection, whatever another one sends meanwhile.
TEST_F(DatabaseTest, TheStatementsOfAPieceOfWorkAreCountedOnItsConnection)
{
    c.execute("CREATE TABLE t (id INT PRIMARY KEY)");
    auto other = db.openAnother();
    const int propias = kalmeo::test::sentenciasDe(
        [&] {
            c.execute("INSERT INTO t (id) VALUES (1), (2)");
            other->scalar("SELECT COUNT(*) FROM t");
            c.execute("DELETE FROM t WHERE id = ?", {1});
        },
        &c);
    EXPECT_EQ(propias, 2);
}

// A session lent and given back is lent again as it is, in the lender's database: errand after
// errand on one session, never one session to two holders at once. Once the lender changes
// database, what waits and what comes back after are closed, not lent again.
TEST_F(DatabaseTest, ALentSessionIsLentAgainUntilTheLenderChangesDatabase)
{
    const auto id = [](const kalmeo::platform::LentConnection& s) {
        return s->scalar("SELECT CONNECTION_ID()").toLongLong();
    };
    qint64 primera = 0, segunda = 0;
    {
        const auto lent = c.lendAnother();
        EXPECT_EQ(lent->scalar("SELECT DATABASE()").toString(), db.name());
        primera = id(lent);
    }
    {
        const auto again = c.lendAnother();
        EXPECT_EQ(id(again), primera) << "connected anew for the next errand";
        const auto beside = c.lendAnother();
        segunda = id(beside);
        EXPECT_NE(segunda, primera) << "one session lent to two holders at once";
    }
    std::optional<kalmeo::platform::LentConnection> lentBefore(c.lendAnother());
    const qint64 antes = id(*lentBefore);
    c.execute(QStringLiteral("USE `%1`").arg(db.name()));
    lentBefore.reset();
    const auto after = c.lendAnother();
    const qint64 despues = id(after);
    EXPECT_NE(despues, primera);
    EXPECT_NE(despues, segunda);
    EXPECT_NE(despues, antes);
    EXPECT_EQ(after->scalar("SELECT DATABASE()").toString(), db.name());
}

TEST_F(DatabaseTest, BatchInsertBindsEveryValueAndSplitsByStatementAndPacket)
{
    c.execute("CREATE TABLE b (id INT PRIMARY KEY, s LONGTEXT NULL, n INT NULL)");
    const QStringList textos = {"O'Higgins", "a\\b", "\\", "'); DROP TABLE b; --", "?", "ñandú €",
                                QString("nul") + QChar(0) + "medio", "", "\"\""};
    std::vector<Params> rows;
    for (int i = 0; i < 2500; ++i) {
        if (i % 10 == 3)
            rows.push_back({i, QVariant(), QVariant()});
        else
            rows.push_back({i, textos[i % textos.size()], i * 3});
    }
    const quint64 before = kalmeo::platform::statementsExecuted();
    EXPECT_EQ(c.insertRows("INSERT INTO b (id, s, n)", rows), 2500);
    EXPECT_LE(kalmeo::platform::statementsExecuted() - before, 6u) << "many rows per statement";
    auto rs = c.query("SELECT id, s, n FROM b ORDER BY id");
    ASSERT_EQ(rs.recordCount(), 2500);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 999, 1000, 1001, 2499}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rs.at(i, 1).isNull(), i % 10 == 3);
        EXPECT_EQ(rs.at(i, 2).isNull(), i % 10 == 3);
        if (i % 10 != 3) {
            EXPECT_EQ(rs.at(i, 1).toString(), textos[i % textos.size()]);
            EXPECT_EQ(rs.at(i, 2).toInt(), i * 3);
        }
    }

    // Rows that together exceed the server's packet go in several statements; the largest row that
    // fits a packet goes alone, one beyond it is refused before it is sent (the server would drop
    // the session) and leaves the connection working.
    const qint64 packet = c.maxPacketBytes();
    c.execute("DELETE FROM b");
    const QString mega(1 << 20, QChar(u'x'));
    BatchInsert batch(c, "INSERT INTO b (id, s, n)");
    const int megas = static_cast<int>(packet >> 20) + 3;
    for (int i = 0; i < megas; ++i)
        batch.add({i, mega, i});
    const QString mayor(static_cast<int>(packet - (64 << 10)), QChar(u'y'));
    batch.add({1000, mayor, QVariant()});
    batch.add({1001, "pequeña", 1});
    EXPECT_EQ(batch.finish(), megas + 2);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM b WHERE s = REPEAT('x', 1048576)").toInt(), megas);
    EXPECT_EQ(c.scalar("SELECT LENGTH(s) FROM b WHERE id = 1000").toLongLong(), mayor.size());
    try {
        c.insertRows("INSERT INTO b (id, s, n)", {{2000, "cabe", 1}, {2001, QString(static_cast<int>(packet), 'z'), 2}});
        FAIL() << "a row beyond the packet was sent";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("no cabe en un paquete")) << e.message().toStdString();
    }
    EXPECT_TRUE(c.isOpen());
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM b WHERE id >= 2000").toInt(), 0);
}

TEST_F(DatabaseTest, BatchInsertWithReturningGivesEachRowItsFolioInTheOrderAdded)
{
    // Folios a cluster node hands out step by more than one; several statements' worth of rows.
    c.execute("CREATE TABLE r (id INT AUTO_INCREMENT PRIMARY KEY, s VARCHAR(10))");
    c.execute("SET SESSION auto_increment_increment = 3");
    BatchInsert batch(c, "INSERT INTO r (s)", "RETURNING id, s");
    for (int i = 0; i < 2500; ++i)
        batch.add({QString::number(i)});
    EXPECT_EQ(batch.finish(), 2500);
    c.execute("SET SESSION auto_increment_increment = 1");
    const auto rs = c.query("SELECT id, s FROM r");
    std::map<qint64, QString> guardadas;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        guardadas[rs.at(i, 0).toLongLong()] = rs.at(i, 1).toString();
    ASSERT_EQ(batch.returned().size(), 2500u);
    for (int i = 0; i < 2500; ++i) {
        SCOPED_TRACE(i);
        const Params& fila = batch.returned()[static_cast<size_t>(i)];
        ASSERT_EQ(fila.size(), 2);
        EXPECT_EQ(fila.at(1).toString(), QString::number(i));
        EXPECT_EQ(guardadas[fila.at(0).toLongLong()], QString::number(i));
    }
}

// A batch asked for its own transaction only over several statements sends one that fits a
// statement alone; whichever way it fails inside the caller's transaction, it takes back its own rows
// only.
TEST_F(DatabaseTest, ABatchOfOneStatementNeedsNoSavepointAndFailsWholeEitherWay)
{
    c.execute("CREATE TABLE u (id INT PRIMARY KEY, s VARCHAR(5))");
    c.maxPacketBytes();
    const auto lote = [&](const std::vector<Params>& rows) {
        BatchInsert batch(c, "INSERT INTO u (id, s)", {}, BatchInsert::OwnTransaction::ForSeveralStatements);
        for (const Params& row : rows)
            batch.add(row);
        return batch.finish();
    };
    std::vector<Params> varias;
    for (int i = 100; i < 2600; ++i)
        varias.push_back({i, QString::number(i % 1000)});
    varias.push_back({10, "dup"});  // in the third statement
    Transaction tx(c);
    c.execute("INSERT INTO u VALUES (10, 'antes')");
    {
        kalmeo::test::CuentaSentencias cuenta(&c);
        EXPECT_EQ(lote({{1, "uno"}, {2, "dos"}, {3, "tres"}}), 3);
        EXPECT_EQ(cuenta.textos(), QStringList{"INSERT INTO u (id, s) VALUES (?, ?), (?, ?), (?, ?)"});
    }
    EXPECT_THROW(lote({{11, "once"}, {3, "dup"}}), DbError);
    EXPECT_THROW(lote(varias), DbError);
    EXPECT_EQ(c.scalar("SELECT GROUP_CONCAT(id ORDER BY id) FROM u").toString(), "1,2,3,10");
    tx.commit();
    EXPECT_EQ(c.scalar("SELECT GROUP_CONCAT(id ORDER BY id) FROM u").toString(), "1,2,3,10");
}

// The statements the server prepared on the connection's session. Every one counts, a reading of
// the counter too: that is measured once and taken off.
class Preparadas {
public:
    explicit Preparadas(Connection& c) : c_(c)
    {
        c_.maxPacketBytes();  // read once per session, by the first batch
        const qint64 first = now();
        reading_ = now() - first;
    }
    qint64 now() { return c_.query("SHOW SESSION STATUS LIKE 'Com_stmt_prepare'").at(0, 1).toLongLong(); }
    qint64 since(qint64 before) { return now() - before - reading_; }

private:
    Connection& c_;
    qint64 reading_ = 0;
};

TEST_F(DatabaseTest, ABatchShapedAsOneBeforeIsNotPreparedAgainAndSendsItsOwnValues)
{
    c.execute("CREATE TABLE p (id INT PRIMARY KEY, s MEDIUMTEXT NULL)");
    Preparadas prepared(c);
    const qint64 before = prepared.now();
    // Long values each time (their buffers are given back after each batch), short, and NULL.
    for (int vez = 0; vez < 3; ++vez)
        c.insertRows("INSERT INTO p (id, s)", {{vez * 3, QString(10000 + vez, QChar(u'a' + vez))},
                                               {vez * 3 + 1, QStringLiteral("corto %1").arg(vez)},
                                               {vez * 3 + 2, QVariant()}});
    EXPECT_EQ(prepared.since(before), 1) << "the same batch statement, prepared once";
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_EQ(c.scalar("SELECT s FROM p WHERE id = ?", {vez * 3}).toString(), QString(10000 + vez, QChar(u'a' + vez)));
        EXPECT_EQ(c.scalar("SELECT s FROM p WHERE id = ?", {vez * 3 + 1}).toString(), QStringLiteral("corto %1").arg(vez));
        EXPECT_TRUE(c.scalar("SELECT s FROM p WHERE id = ?", {vez * 3 + 2}).isNull());
    }
}

// A unit of work that writes eight tables a batch each, run again on the same connection, finds all
// eight statements still prepared.
TEST_F(DatabaseTest, EightBatchShapesInTurnArePreparedOnceEach)
{
    c.execute("CREATE TABLE q (id INT PRIMARY KEY, s VARCHAR(10) NULL)");
    Preparadas prepared(c);
    // Shapes of one to eight rows, as eight tables' batches of a unit would differ.
    const auto unidad = [&](int vez) {
        for (int filas = 1; filas <= 8; ++filas) {
            std::vector<Params> rows;
            for (int i = 0; i < filas; ++i)
                rows.push_back({vez * 100 + filas * 10 + i, QStringLiteral("v%1").arg(vez)});
            c.insertRows("INSERT INTO q (id, s)", rows);
        }
    };
    unidad(1);
    const qint64 before = prepared.now();
    unidad(2);
    EXPECT_EQ(prepared.since(before), 0) << "the second unit prepares none of its eight statements again";
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM q WHERE s = 'v2'").toInt(), 36);
}

// A look-up or a write sent again with the same text is prepared on the server once more, then
// only run; a text with its values written in is prepared each time, as it always was.
TEST_F(DatabaseTest, ATextSentAgainIsPreparedOnceMoreThenOnlyRun)
{
    c.execute("CREATE TABLE r (id INT PRIMARY KEY, s VARCHAR(10) NULL, n INT NOT NULL DEFAULT 0)");
    for (int id = 1; id <= 5; ++id)
        c.execute("INSERT INTO r (id, s) VALUES (?, ?)", {id, QStringLiteral("v%1").arg(id)});
    Preparadas prepared(c);
    qint64 before = prepared.now();
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        for (int id = 1; id <= 5; ++id) {
            SCOPED_TRACE(id);
            EXPECT_EQ(c.scalar("SELECT s FROM r WHERE id = ?", {id}).toString(), QStringLiteral("v%1").arg(id));
            const kalmeo::platform::RecordSet rs = c.query("SELECT id, s, n FROM r WHERE id = ?", {id});
            ASSERT_EQ(rs.recordCount(), 1);
            EXPECT_EQ(rs.field("s").toString(), QStringLiteral("v%1").arg(id));
            EXPECT_EQ(c.execute("UPDATE r SET n = n + 1 WHERE id = ?", {id}), 1);
        }
    }
    EXPECT_EQ(prepared.since(before), 6) << "each of the three texts: run once as it came, then prepared to keep";
    EXPECT_EQ(c.scalar("SELECT SUM(n) FROM r").toInt(), 15);

    // A statement run with a variable of its own is only run, and leaves the kept ones as they are.
    before = prepared.now();
    for (int vez = 0; vez < 2; ++vez) {
        c.execute("SET STATEMENT max_statement_time = 5 FOR DO 1");
        EXPECT_EQ(c.scalar("SELECT s FROM r WHERE id = ?", {2}).toString(), "v2");
    }
    EXPECT_EQ(prepared.since(before), 0) << "the read kept, not prepared again (the driver sends a SET as text)";

    before = prepared.now();
    for (int id = 1; id <= 5; ++id)
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT s FROM r WHERE id = %1").arg(id)).toString(),
                  QStringLiteral("v%1").arg(id));
    EXPECT_EQ(prepared.since(before), 5);
}

// A statement that failed leaves its handle behind: a prepared insert that returns its folio
// answers its next run, and the next text on the direct statement binds its own count of values.
TEST_F(DatabaseTest, AFailedStatementLeavesTheNextRunsSound)
{
    c.execute("CREATE TABLE f (folio INT AUTO_INCREMENT PRIMARY KEY, fisico INT NOT NULL UNIQUE)");
    PreparedStatement inserta = c.prepare(QStringLiteral("INSERT INTO f (fisico) VALUES (?) RETURNING folio"));
    const qint64 primero = inserta.scalar({1}).toLongLong();
    inserta.scalar({2});
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        try {
            inserta.scalar({1});
            ADD_FAILURE() << "a folio taken was inserted";
        } catch (const DbError& e) {
            EXPECT_EQ(e.nativeCode(), 1062) << "told the folio is taken, at once: " << e.message().toStdString();
        }
    }
    EXPECT_GT(inserta.scalar({3}).toLongLong(), primero);

    EXPECT_THROW(c.execute("INSERT INTO no_existe SELECT ?", {1}), DbError);
    const Params ocho{10, 11, 12, 13, 14, 15, 16, 17};
    EXPECT_EQ(c.execute("INSERT INTO f (fisico) VALUES (?), (?), (?), (?), (?), (?), (?), (?)", ocho), 8);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM f").toInt(), 11);
}

// What was kept prepared follows the tables as they are now: a temporary table made anew with other
// columns, one that hides the table of its name, a column another session adds.
TEST_F(DatabaseTest, AKeptStatementReadsTheTablesAsTheyAreNow)
{
    const auto leeTodo = [&] { return c.query("SELECT * FROM temp_r"); };
    c.execute("CREATE TEMPORARY TABLE temp_r (a INT)");
    c.execute("INSERT INTO temp_r VALUES (1)");
    leeTodo();
    ASSERT_EQ(leeTodo().columnCount(), 1);
    c.execute("DROP TEMPORARY TABLE temp_r");
    c.execute("CREATE TEMPORARY TABLE temp_r (a INT, b VARCHAR(5))");
    c.execute("INSERT INTO temp_r VALUES (2, 'dos')");
    const kalmeo::platform::RecordSet nuevo = leeTodo();
    ASSERT_EQ(nuevo.columnCount(), 2);
    EXPECT_EQ(nuevo.field("b").toString(), "dos");

    c.execute("CREATE TABLE k2 (id INT PRIMARY KEY)");
    c.execute("INSERT INTO k2 VALUES (1), (2)");
    for (int vez = 0; vez < 3; ++vez)
        EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM k2 WHERE id > ?", {0}).toInt(), 2);
    c.execute("CREATE TEMPORARY TABLE k2 (id INT)");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM k2 WHERE id > ?", {0}).toInt(), 0) << "the temporary table hides it";
    c.execute("DROP TEMPORARY TABLE k2");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM k2 WHERE id > ?", {0}).toInt(), 2);

    for (int vez = 0; vez < 3; ++vez)
        EXPECT_EQ(c.query("SELECT * FROM k2 WHERE id = ?", {1}).columnCount(), 1);
    Connection otra;
    otra.open(kalmeo::test::mariadbConnectionString(kalmeo::test::setupServer(), db.name()));
    otra.execute("ALTER TABLE k2 ADD COLUMN nombre VARCHAR(10) NOT NULL DEFAULT 'uno'");
    const kalmeo::platform::RecordSet ancho = c.query("SELECT * FROM k2 WHERE id = ?", {1});
    ASSERT_EQ(ancho.columnCount(), 2);
    EXPECT_EQ(ancho.field("nombre").toString(), "uno");
}

// A work table made anew (a print's, at every print) has only the statements that name it prepared
// again: the session's other kept statements stay prepared; a table of a kept read's name made anew
// has that read prepared again, and it reads the new one.
TEST_F(DatabaseTest, AWorkTableMadeAnewLeavesTheOtherKeptStatementsPrepared)
{
    c.execute("CREATE TABLE w (id INT PRIMARY KEY, s VARCHAR(5))");
    c.execute("INSERT INTO w VALUES (1, 'uno')");
    const auto lee = [&] { return c.scalar("SELECT s FROM w WHERE id = ?", {1}); };
    const auto leeTrabajo = [&] { return c.scalar("SELECT COUNT(*) FROM temp_w WHERE a > ?", {0}).toInt(); };
    c.execute("CREATE TEMPORARY TABLE temp_w (a INT)");
    for (int vez = 0; vez < 2; ++vez) {
        lee();
        leeTrabajo();
    }
    Preparadas prepared(c);
    const qint64 before = prepared.now();
    for (int vez = 1; vez <= 3; ++vez) {
        SCOPED_TRACE(vez);
        c.execute("DROP TEMPORARY TABLE IF EXISTS `temp_w`");
        c.execute("CREATE TEMPORARY TABLE temp_w (a INT, b INT) SELECT seq AS a, 0 AS b FROM seq_1_to_" + QString::number(vez));
        EXPECT_EQ(lee().toString(), "uno");
        EXPECT_EQ(leeTrabajo(), vez);
    }
    EXPECT_EQ(prepared.since(before), 3) << "the work table's read, once after each time it was made";

    const qint64 hidden = prepared.now();
    c.execute("CREATE TEMPORARY TABLE w (id INT, s VARCHAR(5))");
    EXPECT_TRUE(lee().isNull()) << "the temporary table hides the table of its name";
    c.execute("TRUNCATE TABLE temp_w");
    EXPECT_EQ(leeTrabajo(), 0);
    EXPECT_EQ(prepared.since(hidden), 2);
}

TEST_F(DatabaseTest, AFailedRowInABatchLeavesNothingOfItAndFailsTheCallersTransaction)
{
    c.execute("CREATE TABLE f (id INT PRIMARY KEY, s VARCHAR(5))");
    c.execute("INSERT INTO f VALUES (2400, 'ya')");
    std::vector<Params> rows;
    for (int i = 0; i < 2500; ++i)
        rows.push_back({i, QString::number(i)});  // 2400 is a duplicate, in the batch's third statement

    EXPECT_THROW(c.insertRows("INSERT INTO f (id, s)", rows), DbError);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM f").toInt(), 1) << "the statements before it went back too";
    EXPECT_EQ(c.transactionDepth(), 0);

    {
        Transaction tx(c);
        c.execute("INSERT INTO f VALUES (9000, 'antes')");
        try {
            BatchInsert batch(c, "INSERT INTO f (id, s)");
            for (const Params& row : rows)
                batch.add(row);
            batch.finish();
            FAIL() << "duplicate accepted";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isDuplicateKey());
        }
        EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM f").toInt(), 2) << "the caller's own row is still there";
        // The caller lets the failure end its transaction.
    }
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM f").toInt(), 1);

    // A row too long for its column, or with a value too many, fails the same way.
    EXPECT_THROW(c.insertRows("INSERT INTO f (id, s)", {{1, "uno"}, {2, "demasiado largo"}}), DbError);
    EXPECT_THROW(c.insertRows("INSERT INTO f (id, s)", {{1, "uno"}, {2, "dos", 3}}), DbError);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM f").toInt(), 1);
    EXPECT_EQ(c.transactionDepth(), 0);
}

TEST(FieldNumbers, AWholeNumberBeyond64BitsIsAnErrorNotAWrappedValue)
{
    struct Case {
        const char* text;
        qint64 expected;
        bool error;
    };
    const Case cases[] = {
        {"9223372036854775807", std::numeric_limits<qint64>::max(), false},
        {"-9223372036854775808", std::numeric_limits<qint64>::min(), false},
        {" 42 ", 42, false},
        {"12.7", 12, false},
        {"-12.70", -12, false},
        {"12345678901234567.9", 12345678901234567, false},  // exact, not through a double
        {"1e3", 1000, false},
        {"abc", 0, false},
        {"12abc", 0, false},
        {"", 0, false},
        {"9223372036854775808", 0, true},
        {"18446744073709551615", 0, true},
        {"12345678901234567890123", 0, true},
        {"-99999999999999999999.5", 0, true},
        {"1e30", 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const Field field(k.text, static_cast<int>(std::strlen(k.text)));
        if (k.error) {
            try {
                field.toLongLong();
                FAIL() << "no error";
            } catch (const DbError& e) {
                EXPECT_EQ(e.sqlState(), "22003");
                EXPECT_TRUE(e.message().contains("64 bits")) << e.message().toStdString();
            }
        } else {
            EXPECT_EQ(field.toLongLong(), k.expected);
        }
    }
    EXPECT_EQ(Field().toLongLong(), 0) << "NULL";
}

// A date is read from the server's text straight from its digits; it must read as the calendar's
// parser reads the same ten characters: every day of a leap and a common year, the zero date, days
// and months out of range, and texts of other shapes.
TEST(FieldDates, ADateReadsAsTheCalendarReadsItsText)
{
    std::vector<QByteArray> textos{"0000-00-00", "0000-01-01", "0001-01-01", "9999-12-31", "2023-02-29",
                                   "2024-02-30", "2024-13-01", "2024-00-10", "2024-01-00", "2024-01-32",
                                   "2024-1-05 ", "2024-01-5 ", "2024/01/05", "+024-01-05", " 024-01-05",
                                   "-001-01-01", "2024-01-0a", "2024-03-15 10:30:00", "2024-03-15T10:30:00"};
    for (int anno : {2023, 2024})
        for (QDate d(anno, 1, 1); d.year() == anno; d = d.addDays(1))
            textos.push_back(d.toString(Qt::ISODate).toLatin1());
    for (const QByteArray& t : textos) {
        const Field field(t.constData(), static_cast<int>(t.size()));
        EXPECT_EQ(field.toDate(), QDate::fromString(QString::fromLatin1(t.left(10)), QStringLiteral("yyyy-MM-dd")))
            << t.constData();
    }
    EXPECT_FALSE(Field("2024-03-1", 9).toDate().isValid()) << "too short";
    EXPECT_FALSE(Field().toDate().isValid()) << "NULL";
}

// The session of a connection ends under it, as a server restart or a KILL would end it.
class LostConnectionTest : public DatabaseTest {
protected:
    void kill(Connection& victim)
    {
        const QString id = victim.scalar("SELECT CONNECTION_ID()").toString();
        // Only the session's own account may end it: here the set-up account of the test database.
        Connection killer;
        killer.open(kalmeo::test::mariadbConnectionString(kalmeo::test::setupServer(), db.name()));
        killer.execute("KILL " + id);
    }
};

TEST_F(LostConnectionTest, ALostSessionIsReportedAndComesBackOnTheNextUse)
{
    c.execute("CREATE TABLE k (id INT PRIMARY KEY)");
    PreparedStatement insert = c.prepare("INSERT INTO k VALUES (?)");
    insert.execute({1});
    const QString before = c.scalar("SELECT CONNECTION_ID()").toString();
    kill(c);
    try {
        c.execute("INSERT INTO k VALUES (5)");
        FAIL() << "a lost session answered";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isConnectionLost());
        EXPECT_FALSE(e.endedTransaction());
        EXPECT_TRUE(e.message().startsWith("Se perdió la conexión con el servidor")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("No se sabe si la operación alcanzó a guardarse")) << e.message().toStdString();
    }
    EXPECT_FALSE(c.isOpen());
    EXPECT_TRUE(c.isLost());

    // The next use connects again, in the same database and with the session's settings.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM k").toInt(), 1);
    EXPECT_TRUE(c.isOpen());
    EXPECT_NE(c.scalar("SELECT CONNECTION_ID()").toString(), before);
    EXPECT_EQ(c.scalar("SELECT DATABASE()").toString(), db.name());
    EXPECT_EQ(c.scalar("SELECT DATE_FORMAT('2024-03-01', '%M')").toString(), "marzo");
    EXPECT_EQ(c.scalar("SELECT @@innodb_lock_wait_timeout").toInt(), c.limits().lockWaitSeconds);
    EXPECT_EQ(c.scalar("SELECT @@SESSION.wsrep_sync_wait").toInt(), 1) << "kept, and ignored, on one server";
    insert.execute({2});  // prepared again on the new session
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM k").toInt(), 2);

    // A prepared statement lost with its session comes back too.
    kill(c);
    EXPECT_THROW(insert.execute({3}), DbError);
    insert.execute({3});
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM k").toInt(), 3);
}

// A read that finds its session gone is sent again on a new one, unless it asks for what only the
// lost session held.
TEST_F(LostConnectionTest, AReadIsSentAgainOnANewSessionUnlessItNeedsTheLostOne)
{
    c.execute("CREATE TABLE k (id INT AUTO_INCREMENT PRIMARY KEY)");
    c.execute("INSERT INTO k VALUES (1), (2)");
    const QString before = c.scalar("SELECT CONNECTION_ID()").toString();
    kill(c);
    EXPECT_EQ(c.query("SELECT id FROM k ORDER BY id").recordCount(), 2);
    EXPECT_NE(c.scalar("SELECT CONNECTION_ID()").toString(), before);
    kill(c);
    EXPECT_EQ(c.prepare("SELECT COUNT(*) FROM k WHERE id > ?").scalar({0}).toInt(), 2) << "prepared on a new session";

    c.execute("CREATE TEMPORARY TABLE temp_lista (id INT)");
    c.execute("INSERT INTO k VALUES (NULL)");
    const char* const sessionReads[] = {"SELECT id FROM temp_lista", "SELECT LAST_INSERT_ID()",
                                        "SELECT @kalmeo_marca"};
    for (const char* sql : sessionReads) {
        SCOPED_TRACE(sql);
        c.execute("CREATE TEMPORARY TABLE IF NOT EXISTS temp_lista (id INT)");
        c.execute("SET @kalmeo_marca = 1");
        kill(c);
        try {
            c.query(sql);
            FAIL() << "read again on a session without what it asks for";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isConnectionLost());
            EXPECT_TRUE(e.message().endsWith("Se volverá a conectar en el próximo intento.")) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains("No se sabe")) << "a read wrote nothing";
        }
    }
    c.execute("DROP TEMPORARY TABLE IF EXISTS temp_lista");
    c.execute("CREATE OR REPLACE TEMPORARY TABLE temp_otra (id INT)");
    kill(c);
    try {
        c.query("SELECT id FROM temp_otra");
        ADD_FAILURE() << "read again on a session without the table made anew";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.message().toStdString();
    }
    c.execute("DROP TEMPORARY TABLE IF EXISTS temp_lista, temp_otra");
    kill(c);
    EXPECT_EQ(c.query("SELECT id FROM k").recordCount(), 3) << "a dropped table is the lost session's no more";
}

TEST_F(LostConnectionTest, AReportReadsOnAConnectionWhoseLossWasAlreadyTold)
{
    c.execute("CREATE TABLE k (id INT PRIMARY KEY)");
    kill(c);
    EXPECT_THROW(c.execute("INSERT INTO k VALUES (1)"), DbError);
    ASSERT_TRUE(c.isLost());
    const kalmeo::platform::report::ReportQuery query{"SELECT 7 AS n", {}, {}};
    const auto rows = kalmeo::platform::report::fetchRows({}, query, {[this] { return db.shared(); }, {}});
    EXPECT_EQ(rows.rowCount(), 1);
}

TEST_F(LostConnectionTest, ATransactionCaughtByTheLossFailsAndNothingOfItStays)
{
    c.execute("CREATE TABLE k (id INT PRIMARY KEY)");
    const int transactionsBefore = kalmeo::platform::openTransactionCount();
    {
        Transaction tx(c);
        c.execute("INSERT INTO k VALUES (1)");
        kill(c);
        try {
            c.execute("INSERT INTO k VALUES (2)");
            FAIL() << "the transaction went on";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.endedTransaction());
            EXPECT_TRUE(e.message().contains("La transacción en curso se anuló")) << e.message().toStdString();
        }
        // Never connects again inside it: whatever follows fails, the commit too.
        EXPECT_THROW(c.execute("INSERT INTO k VALUES (3)"), DbError);
        EXPECT_FALSE(c.isOpen());
        EXPECT_THROW(Transaction inner(c), DbError);
        EXPECT_THROW(tx.commit(), DbError);
    }
    EXPECT_EQ(c.transactionDepth(), 0);
    EXPECT_EQ(kalmeo::platform::openTransactionCount(), transactionsBefore);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM k").toInt(), 0);
    {
        Transaction tx(c);
        c.execute("INSERT INTO k VALUES (4)");
        tx.commit();
    }
    EXPECT_EQ(db.openAnother()->scalar("SELECT COUNT(*) FROM k").toInt(), 1) << "committed on the new session";
}

// The test's own server restarted under a connection, as a night's maintenance restarts a campus
// server while the workstations sit idle.
class ServerRestartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.open(server.connectionString());
        c.execute("CREATE TABLE k (id INT PRIMARY KEY, n INT)");
    }
    // Long enough idle for the connection to ask the server before its next write.
    void restart()
    {
        server.restart();
        QThread::msleep(1100);
    }
    kalmeo::test::PrivateServer server;
    Connection c;
};

TEST_F(ServerRestartTest, TheFirstStatementAfterARestartRunsOnANewSession)
{
    c.execute("INSERT INTO k VALUES (1, 0)");
    const QString before = c.scalar("SELECT CONNECTION_ID()").toString();
    PreparedStatement cuenta = c.prepare("SELECT COUNT(*) FROM k");
    restart();
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM k").toInt(), 1) << "a read";
    EXPECT_NE(c.scalar("SELECT CONNECTION_ID()").toString(), before);
    EXPECT_EQ(c.scalar("SELECT DATE_FORMAT('2024-03-01', '%M')").toString(), "marzo") << "the session's settings";

    restart();
    EXPECT_EQ(c.execute("INSERT INTO k VALUES (2, 0)"), 1) << "a write, which the lost session never saw";
    restart();
    EXPECT_EQ(cuenta.scalar().toInt(), 2) << "a prepared read";
    restart();
    {
        Transaction tx(c);
        c.execute("INSERT INTO k VALUES (3, 0)");
        tx.commit();
    }
    restart();
    PreparedStatement inserta = c.prepare("INSERT INTO k VALUES (?, 0)");
    inserta.execute({4});
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM k").toInt(), 4);
}

// A connection opened while the server is down (another workstation's, a window's own) fails in
// the program's words, as a lost session that cannot connect again does; the driver's words stay
// behind them.
TEST_F(ServerRestartTest, AServerThatIsDownIsToldInOurWordsWhenAConnectionOpens)
{
    server.stop();
    struct Caso {
        const char* como;
        std::function<void()> abre;
        const char* dice;
    } casos[] = {
        {"a new connection", [&] { Connection().open(server.connectionString()); },
         "No se pudo conectar con el servidor de base de datos."},
        {"the same connection opened again", [&] { c.open(server.connectionString()); },
         "No se pudo conectar con el servidor de base de datos."},
    };
    for (const Caso& caso : casos) {
        try {
            caso.abre();
            ADD_FAILURE() << caso.como << " opened on a stopped server";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(caso.dice)) << caso.como;
            EXPECT_FALSE(e.isDriverText()) << caso.como;
            EXPECT_EQ(kalmeo::platform::kindOf(e), kalmeo::platform::MessageKind::Ordinary) << caso.como;
            EXPECT_NE(e.driverMessage(), e.message()) << caso.como;
        }
    }
}

TEST_F(ServerRestartTest, AWriteCaughtByARestartIsToldNeverSentTwice)
{
    // The write leaves a mark that no rollback takes back, then waits for the restart.
    c.execute("CREATE TABLE marcas (n INT AUTO_INCREMENT PRIMARY KEY) ENGINE=Aria");
    c.execute("CREATE FUNCTION marca() RETURNS INT MODIFIES SQL DATA "
              "BEGIN INSERT INTO marcas VALUES (NULL); RETURN SLEEP(5); END");
    c.execute("INSERT INTO k VALUES (1, 0)");
    auto reinicio = std::async(std::launch::async, [this] {
        QThread::msleep(700);
        server.restart();
    });
    try {
        c.execute("UPDATE k SET n = marca() WHERE id = 1");
        FAIL() << "the restart did not catch the write";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isConnectionLost());
        EXPECT_FALSE(e.endedTransaction());
        EXPECT_TRUE(e.message().startsWith("Se perdió la conexión con el servidor de base de datos. No se sabe si la "
                                           "operación alcanzó a guardarse"))
            << e.message().toStdString();
    }
    reinicio.get();
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM marcas").toInt(), 1) << "sent once, never again";

    // Inside a transaction the restart ends it, as any lost session does.
    {
        Transaction tx(c);
        c.execute("INSERT INTO k VALUES (2, 0)");
        restart();
        try {
            c.execute("INSERT INTO k VALUES (3, 0)");
            FAIL() << "the transaction went on";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.endedTransaction());
            EXPECT_TRUE(e.message().contains("La transacción en curso se anuló")) << e.message().toStdString();
        }
        EXPECT_THROW(tx.commit(), DbError);
    }
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM k").toInt(), 1);
}

TEST_F(DatabaseTest, ALockHeldTooLongIsToldInSpanishAfterTheSetWait)
{
    c.execute("CREATE TABLE l (id INT PRIMARY KEY, n INT)");
    c.execute("INSERT INTO l VALUES (1, 0), (2, 0)");
    SessionLimits limits;
    limits.lockWaitSeconds = 1;
    Connection a, b;
    a.open(kalmeo::test::mariadbConnectionString(db.account(), db.name()), limits);
    b.open(kalmeo::test::mariadbConnectionString(db.account(), db.name()), limits);
    Transaction tx(a);
    a.execute("UPDATE l SET n = 1 WHERE id = 1");
    QElapsedTimer timer;
    timer.start();
    try {
        b.execute("UPDATE l SET n = 2 WHERE id = 1");
        FAIL() << "the lock did not hold";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLockWaitTimeout());
        EXPECT_EQ(e.nativeCode(), 1205);
        EXPECT_EQ(e.message(), "Otro usuario tiene en uso los datos que se querían modificar; se esperó 1 segundos "
                               "sin que los liberara. Inténtelo de nuevo.");
    }
    EXPECT_LT(timer.elapsed(), 4000);
    EXPECT_EQ(b.execute("UPDATE l SET n = 2 WHERE id = 2"), 1) << "the waiting session goes on";
}

// A session given a statement limit has every statement ended by the server once it runs longer,
// and one waiting for a table another session holds ends likewise: told as a timeout, the session
// still usable. Without the limit a session keeps the server's own (none).
TEST_F(DatabaseTest, AStatementLimitEndsALongStatementAndAWaitForATable)
{
    c.execute("CREATE TABLE tl (id INT PRIMARY KEY)");
    c.execute("INSERT INTO tl VALUES (1)");
    SessionLimits limits;
    limits.statementSeconds = 1;
    Connection a, b;
    a.open(kalmeo::test::mariadbConnectionString(db.account(), db.name()), limits);
    b.open(kalmeo::test::mariadbConnectionString(db.account(), db.name()));
    EXPECT_EQ(a.scalar("SELECT CONCAT(FLOOR(@@SESSION.max_statement_time), ' ', @@SESSION.lock_wait_timeout)").toString(),
              "1 1");
    EXPECT_EQ(b.scalar("SELECT FLOOR(@@SESSION.max_statement_time)").toString(), "0");
    try {
        a.scalar("SELECT SLEEP(5)");
        FAIL() << "ran past its limit";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isTimeout());
        EXPECT_EQ(e.nativeCode(), 1969);
        EXPECT_EQ(e.message(), "El servidor de base de datos no terminó la operación en 1 segundos; se canceló.");
    }
    c.execute("LOCK TABLES tl WRITE");
    try {
        a.query("SELECT id FROM tl");
        FAIL() << "read a table another session holds";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isTimeout() || e.isLockWaitTimeout()) << e.nativeCode() << " " << e.message().toStdString();
    }
    c.execute("UNLOCK TABLES");
    EXPECT_EQ(a.scalar("SELECT id FROM tl").toInt(), 1) << "the session goes on";
}

TEST_F(DatabaseTest, ADeadlockEndsTheTransactionItHappensIn)
{
    c.execute("CREATE TABLE m (id INT PRIMARY KEY, n INT)");
    c.execute("INSERT INTO m VALUES (1, 0), (2, 0)");
    auto a = db.openAnother();
    auto b = db.openAnother();
    Transaction ta(*a);
    Transaction tb(*b);
    a->execute("UPDATE m SET n = 1 WHERE id = 1");
    b->execute("UPDATE m SET n = 1 WHERE id = 2");
    auto waiting = std::async(std::launch::async, [&] {
        try {
            a->execute("UPDATE m SET n = 2 WHERE id = 2");
            return QString();
        } catch (const DbError& e) {
            return e.message();
        }
    });
    QThread::msleep(200);
    QString victim;
    try {
        b->execute("UPDATE m SET n = 2 WHERE id = 1");
    } catch (const DbError& e) {
        victim = e.message();
        EXPECT_TRUE(e.isDeadlock());
        EXPECT_TRUE(e.endedTransaction());
    }
    const QString other = waiting.get();
    ASSERT_NE(victim.isEmpty(), other.isEmpty()) << "one of the two, and only one, is chosen";
    Connection& lost = victim.isEmpty() ? *a : *b;
    EXPECT_TRUE((victim.isEmpty() ? other : victim).startsWith("Otro usuario modificaba los mismos datos"));
    EXPECT_THROW(lost.execute("UPDATE m SET n = 3 WHERE id = 2"), DbError) << "nothing runs in a dead transaction";
    EXPECT_TRUE(lost.isOpen()) << "the session itself goes on";
}

// InnoDB tells an insert that lost the deadlock at a table's auto-increment lock only as a counter
// it could not read; the transaction is as lost as in any deadlock, and runs again whole.
TEST_F(DatabaseTest, AnInsertThatLostTheAutoIncrementLockIsADeadlockAndEndsItsTransaction)
{
    c.execute("CREATE TABLE r (id INT PRIMARY KEY, x INT)");
    c.execute("CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, v INT)");
    c.execute("INSERT INTO r SELECT seq, seq FROM seq_1_to_2000");
    auto a = db.openAnother();
    auto b = db.openAnother();
    QString told;
    {
        Transaction ta(*a);
        a->execute("UPDATE r SET x = 0 WHERE id = 2000");
        // b's insert of a selection takes the table's auto-increment lock at its first row and
        // then waits for the row a holds; a's insert then waits for b's lock.
        auto bulk = std::async(std::launch::async, [&] {
            Transaction tb(*b);
            b->execute("INSERT INTO t (v) SELECT x FROM r ORDER BY id FOR UPDATE");
            tb.commit();
        });
        QThread::msleep(300);
        try {
            a->execute("INSERT INTO t (v) VALUES (?)", {-1});
            FAIL() << "no deadlock";
        } catch (const DbError& e) {
            told = e.message();
            EXPECT_TRUE(e.isDeadlock()) << e.nativeCode() << " " << e.driverMessage().toStdString();
            EXPECT_TRUE(e.endedTransaction());
            EXPECT_TRUE(kalmeo::platform::lostToAnotherSession(e));
        }
        bulk.get();
        EXPECT_THROW(a->execute("UPDATE r SET x = 1 WHERE id = 1"), DbError) << "nothing runs in a dead transaction";
    }
    EXPECT_TRUE(told.startsWith("Otro usuario modificaba los mismos datos")) << told.toStdString();
    EXPECT_EQ(c.scalar("SELECT x FROM r WHERE id = 2000").toInt(), 2000) << "the lost transaction left nothing";
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM t").toInt(), 2000);
    Transaction again(*a);
    a->execute("INSERT INTO t (v) VALUES (?)", {-1});
    again.commit();
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM t WHERE v = -1").toInt(), 1);
}

TEST_F(DatabaseTest, ASilentServerIsGivenUpAfterTheSetTimeouts)
{
    SessionLimits limits;
    limits.readSeconds = 1;
    Connection slow;
    slow.open(kalmeo::test::mariadbConnectionString(db.account(), db.name()), limits);
    try {
        slow.query("SELECT SLEEP(3)");
        FAIL() << "no timeout";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isTimeout());
        EXPECT_TRUE(e.message().startsWith("El servidor de base de datos no respondió en 1 segundos."))
            << e.message().toStdString();
    }
    EXPECT_EQ(slow.scalar("SELECT 7").toInt(), 7) << "back on the next use";

    // A port that takes the connection and never answers, as a frozen server does.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    limits.connectSeconds = 1;
    QString text = kalmeo::test::mariadbConnectionString(db.account(), db.name());
    text.replace(QRegularExpression("PORT=\\d+"), QString("PORT=%1").arg(ntohs(address.sin_port)));
    QElapsedTimer timer;
    timer.start();
    Connection frozen;
    try {
        frozen.open(text, limits);
        FAIL() << "connected to nothing";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isTimeout());
        EXPECT_EQ(e.message(), "El servidor de base de datos no respondió en 1 segundos.");
    }
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_FALSE(frozen.isOpen());
    ::close(listener);
}

TEST(ConnectionString, QuotingKeepsValuesFromAddingAttributes)
{
    EXPECT_EQ(kalmeo::platform::odbcQuote("db;UID=root"), "{db;UID=root}");
    EXPECT_EQ(kalmeo::platform::odbcQuote("a}b"), "{a}}b}");
    EXPECT_THROW(kalmeo::platform::odbcQuote(QString("a") + QChar(0)), DbError);
}

TEST(ConnectionString, TheNodesOfAClusterEachGetAStringOfTheirOwn)
{
    const QString resto = QStringLiteral("DATABASE=brisa_01;UID=app;PWD={p;w}}x};OPTION=35;");
    struct Caso {
        const char* servidor;
        QStringList esperadas;
    } casos[] = {
        // One server, as every workstation had it: the string untouched, its port too.
        {"SERVER=10.0.0.5;PORT=3306;", {"SERVER=10.0.0.5;PORT=3306;"}},
        {"SERVER=fe80::1:2;PORT=3306;", {"SERVER=fe80::1:2;PORT=3306;"}},
        {"SERVER=10.0.0.5:3307;PORT=3306;", {"SERVER=10.0.0.5;PORT=3307;"}},
        // Several: each its own SERVER, and its own PORT where it names one.
        {"SERVER=n1,n2:3308,[fe80::1]:3309;PORT=3306;",
         {"SERVER=n1;PORT=3306;", "SERVER=n2;PORT=3308;", "SERVER=fe80::1;PORT=3309;"}},
        {"SERVER={n1,n2:3308};", {"SERVER=n1;", "SERVER=n2;PORT=3308;"}},
    };
    for (const Caso& c : casos) {
        QStringList esperadas;
        for (const QString& e : c.esperadas) {
            // The other attributes keep their place and their quoting.
            esperadas << QStringLiteral("DRIVER={MariaDB Unicode};") + e + resto;
        }
        EXPECT_EQ(kalmeo::platform::nodeConnectionStrings(QStringLiteral("DRIVER={MariaDB Unicode};") +
                                                          QLatin1String(c.servidor) + resto),
                  esperadas)
            << c.servidor;
    }
}

}  // namespace
