#pragma once
// Our record-set layer over the unixODBC C API. Every statement of the program, on the campus
// MariaDB databases as on the accounting system's SQL Server, goes through a Connection:
//   Execute(sql, {values})  -> rows matched
//   Query(sql, {values})    -> a client-side RecordSet with every row already fetched
//   Prepare(sql)            -> a statement prepared once, executed many times with new values
//   BatchInsert / insertRows -> many rows per INSERT, for the mass processes
//   Transaction tx(conn); ...; tx.Commit();   (rolls back unless committed; nests as savepoints)
// Values typed by users only ever arrive as bound parameters; the SQL text comes from code.
// Text goes both ways as UTF-8 through the narrow API. A statement run once goes to the server as
// it comes (SQLExecDirect, on a handle the connection keeps); one run in a loop is prepared once.
//
// A connection whose session the server drops (restart, KILL, network, a timeout) connects again,
// never inside a transaction: the one that was running is over (rolled back by the server), its
// call throws a DbError with a Spanish message and every statement of it fails until it is left.
// Outside a transaction, a read that finds its session gone is sent again on a new one (unless it
// asks for what only the lost session held: its temporary tables, user variables, the last
// insert's id), and so is a statement that could write when the server, asked first after the
// session sat idle a while, says the session is gone. A write that fails with its session is told
// (it may have been done), never sent twice; isOpen() then answers false and the next use connects
// again. A statement outside a transaction that loses a deadlock was rolled back whole by the
// server: it is sent again, a few times with a pause (RetryBudget of retry.h), before it is told.
//
// A connection string's SERVER may list the nodes of a cluster ("10.0.0.11,10.0.0.12:3307", an IPv6
// address with its port in brackets): the connection opens on the first that answers and is ready,
// and a session lost, or on a node that is not ready to take statements, connects again to the next.

#include <QAnyStringView>
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kalmeo::platform {

// The one error type of the database layer: SQLSTATE, the server's native code and its message.
// For the failures a user can act on (a lost connection, a timeout, a lock held too long, a
// deadlock) the message is ours, in Spanish, and the driver's own words stay in driverMessage().
class DbError : public std::runtime_error {
public:
    DbError(QString sqlState, int nativeCode, QString message, QString statement = {});
    // A failure as the driver reported it, in its own words.
    static DbError fromDriver(QString sqlState, int nativeCode, QString message, QString statement = {});

    const QString& sqlState() const { return sqlState_; }
    int nativeCode() const { return nativeCode_; }
    const QString& message() const { return message_; }
    const QString& statement() const { return statement_; }
    const QString& driverMessage() const { return driverMessage_.isEmpty() ? message_ : driverMessage_; }
    // The same failure told in the program's own words; the driver's stay in driverMessage().
    DbError toldAs(QString message) const;
    // The message is still the driver's text: the program had no words of its own for the failure.
    bool isDriverText() const { return fromDriver_ && driverMessage_.isEmpty(); }

    bool isDuplicateKey() const;
    bool isDeadlock() const;
    bool isLockWaitTimeout() const;
    // The session with the server is gone (it went away, the connection was lost or killed,
    // SQLSTATE class 08).
    bool isConnectionLost() const;
    // The server did not answer within the read or write timeout (the session is lost too).
    bool isTimeout() const { return timeout_; }
    // The error ended the transaction open on the connection (a deadlock, a lost session): the
    // server rolled it back, so nothing inside it can be retried.
    bool endedTransaction() const { return endedTransaction_; }

private:
    friend class Connection;
    QString sqlState_;
    int nativeCode_;
    QString message_;
    QString statement_;
    QString driverMessage_;
    bool timeout_ = false;
    bool endedTransaction_ = false;
    bool fromDriver_ = false;
};

// Parameters are bound by type: QString as UTF-8 text, integers as BIGINT, double, bool as 0/1,
// QDate/QDateTime as 'yyyy-mm-dd[ hh:mm:ss]' text (so the none-dates can be passed as text too),
// QByteArray as binary, a null QVariant as SQL NULL. Exact decimals travel as text.
using Params = QVariantList;

// What a column holds, as the server describes it: what the program's one conversion of database
// values to text (common::textoCampo) goes by.
enum class ValueKind { Text, Integer, Decimal, Date, DateTime, Time, Binary };

// One value of a record set, as the server sent it. NULL is distinct from empty text.
class Field {
public:
    Field() = default;
    Field(const char* data, int length, ValueKind kind = ValueKind::Text) : data_(data), length_(length), kind_(kind) {}

    bool isNull() const { return length_ < 0; }
    QString toString() const;        // NULL gives empty text
    QByteArray toBytes() const;      // NULL gives an empty array
    // The value's bytes as the server sent them (UTF-8 for text), without a copy: valid while the
    // record set lives. NULL gives an empty view.
    QByteArrayView bytes() const { return isNull() ? QByteArrayView() : QByteArrayView(data_, length_); }
    // NULL, empty or non-numeric text gives 0; "12.7" gives 12; "1e3" gives 1000. A number that
    // does not fit in 64 bits throws DbError (SQLSTATE 22003) rather than wrap.
    qint64 toLongLong() const;
    int toInt() const { return static_cast<int>(toLongLong()); }
    double toDouble() const;         // NULL or non-numeric text gives 0
    QDate toDate() const;            // invalid for NULL and for the zero date 0000-00-00
    QVariant toVariant() const;      // null QVariant for NULL, QString otherwise

    ValueKind kind() const { return kind_; }

private:
    const char* data_ = nullptr;
    int length_ = -1;
    ValueKind kind_ = ValueKind::Text;
};

// What a column holds, as far as the program cares. Every value reads as the server writes it,
// whole numbers too (fetched as numbers and written out here: a ZEROFILL column's zeros are not kept).
enum class ColumnKind { Text, Integer, Decimal, Float, Date, Binary, Other };

class RecordSet {
public:
    RecordSet();

    int columnCount() const;
    const QString& columnName(int column) const;
    ColumnKind columnKind(int column) const;
    // As the server describes the column: characters for text, digits for numbers.
    qint64 columnSize(int column) const;
    // -1 when the record set has no such column; names compare without regard to case. Found
    // once per name and record set shape, so reading a field by name costs about what reading
    // it by index does.
    int columnIndex(QAnyStringView name) const;

    qsizetype recordCount() const { return rows_; }
    bool isEmpty() const { return rows_ == 0; }
    bool eof() const { return position_ >= rows_; }
    bool bof() const { return position_ < 0 || rows_ == 0; }
    qsizetype position() const { return position_; }
    void moveFirst() { position_ = 0; }
    void moveNext() { if (position_ < rows_) ++position_; }
    void movePrevious() { if (position_ >= 0) --position_; }
    void moveLast() { position_ = rows_ > 0 ? rows_ - 1 : 0; }
    void move(qsizetype row) { position_ = row; }

    // The current row's field. An unknown column throws DbError; reading at EOF throws too.
    Field field(QAnyStringView name) const;
    Field field(int column) const;
    Field operator[](QAnyStringView name) const { return field(name); }
    Field at(qsizetype row, int column) const;

    struct Shape;  // column names, kinds and the index of names, shared by record sets alike

private:
    friend class Connection;
    struct Cell {
        qint64 offset;
        int length;  // -1: NULL
    };
    int columnOrThrow(QAnyStringView name) const;

    std::shared_ptr<Shape> shape_;
    std::vector<Cell> cells_;  // row-major
    std::string data_;
    qsizetype rows_ = 0;
    qsizetype position_ = 0;
};

enum class Dialect { MariaDB, SqlServer };

// How long a connection waits, in seconds; 0 leaves the driver's or the server's own limit.
struct SessionLimits {
    int connectSeconds = 10;   // to reach the server and log in
    int readSeconds = 60;      // for the server's answer to a statement
    int writeSeconds = 60;     // to send a statement
    int lockWaitSeconds = 5;   // for a row another session holds (innodb_lock_wait_timeout)
    // For a statement to run on the server, waits for a table another session holds included
    // (MariaDB's max_statement_time and lock_wait_timeout); the server then ends the statement with
    // an error of its own. 0: no limit, as the server has it.
    int statementSeconds = 0;
};
// The limits of connections opened from now on without limits of their own.
void setDefaultSessionLimits(const SessionLimits& limits);
SessionLimits defaultSessionLimits();

class PreparedStatement;
class BatchInsert;
class Transaction;
class LentConnection;
struct ConnectionSpares;

class Connection {
public:
    explicit Connection(Dialect dialect = Dialect::MariaDB);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens with a full ODBC connection string and the default limits; a loginTimeoutSeconds above
    // 0 replaces their connect timeout.
    void open(const QString& connectionString, int loginTimeoutSeconds = 0);
    void open(const QString& connectionString, const SessionLimits& limits);
    void close();
    // False when never opened, closed, or when the session was lost (see isLost()).
    bool isOpen() const;
    // The session was lost; the next statement or transaction connects again.
    bool isLost() const { return lost_; }
    // Open, or lost and able to connect again at the next use.
    bool isUsable() const { return open_ || lost_; }
    Dialect dialect() const { return dialect_; }
    // The session's ODBC connection (SQLHDBC), for a benchmark whose bare calls must share it:
    // two sessions of one server can differ in speed for their whole life.
    void* odbcConnection() const { return dbc_; }
    const SessionLimits& limits() const { return limits_; }
    // A further session to the same server and database (the one this session uses now), with the
    // same limits, or with the limits given.
    std::unique_ptr<Connection> another();
    std::unique_ptr<Connection> another(const SessionLimits& limits);
    // A further session as another() makes it, lent to one holder at a time for an errand beside
    // this session's work (a run's claim, renewed from a thread of its own). Given back, it waits
    // for the next holder: an operation that claims its run each time connects once, not each time.
    // The sessions waiting go when this one is made again, closed, or changes database (USE).
    LentConnection lendAnother();

    // Runs a statement and returns the rows it matched (for MariaDB with the found-rows option, the
    // rows matched rather than changed). Statements that return rows return -1. A read or write of
    // one table whose text comes again is kept prepared for the session (see statementForText).
    qint64 execute(const QString& sql, const Params& params = {});
    RecordSet query(const QString& sql, const Params& params = {});
    // How a read whose text comes again runs: as its text's shape says (kept prepared when it reads
    // one table), or kept prepared whatever it joins or unites. The server plans a derived table, a
    // union or a join worse when it runs a prepared one again than a new one, unless the read's
    // plan does not depend on its values: its rows reached by the keys it is given, each part a
    // handful (a guardian's contract, each time a guardian's). Only such a read, which an
    // operation sends again and again, asks to be kept always.
    enum class Keeping { ByShape, Always };
    RecordSet query(const QString& sql, const Params& params, Keeping keeping);
    // First column of the first row; a null QVariant when there is no row or the value is NULL.
    QVariant scalar(const QString& sql, const Params& params = {});
    // A statement prepared once on the server, for running many times with new values.
    PreparedStatement prepare(const QString& sql);
    // "INSERT INTO t (a, b, c)" + " VALUES (?, ?, ?), (?, ?, ?)..." + tail, as many rows per
    // statement as the server's packet takes; see BatchInsert. Returns the rows inserted (or, with
    // an ON DUPLICATE KEY UPDATE tail, what the server counts for them).
    qint64 insertRows(const QString& insert, const std::vector<Params>& rows, const QString& tail = {});
    // The id the server gave the last AUTO_INCREMENT insert on this connection.
    qint64 lastInsertId();

    int transactionDepth() const { return transactionDepth_; }
    // The last transaction that rolled back had already been ended by the server, unseen: on a
    // node of a cluster, another node's commit can abort it without the error reaching this
    // session. Whatever its body then threw came of that, and the body runs again.
    // Told once: reading it forgets it.
    bool takeLastTransactionLost() { return std::exchange(lastTransactionLost_, false); }

    // The server's max_allowed_packet, read once per session.
    qint64 maxPacketBytes();

    class Statement;

private:
    friend class Transaction;
    friend class PreparedStatement;
    friend class BatchInsert;
    friend class Statement;

    void connect();
    void connectTo(const QString& connectionString);
    bool nodeReady();
    void setUpSession();
    void runOnItsOwn(const QString& sql);
    void dropSession();
    void requireUsable();
    void reconnect();
    void beginAgainOnNewSession();
    bool fitsNewSession(Statement& statement) const;
    void reviveIfIdle(Statement& statement);
    bool mayRepeat(Statement& statement, const DbError& e, qint64 elapsedMs);
    bool ranOutOfTime(qint64 elapsedMs) const;
    void noteTemporaryTables(const QString& sql);
    Statement& directStatement();
    // Runs a statement; its rows go to `rows`, or its first value to `value`, or neither.
    qint64 run(Statement& statement, const Params& params, RecordSet* rows, QVariant* value = nullptr);
    template <typename ValueAt>
    qint64 runBound(Statement& statement, qsizetype count, ValueAt valueAt, RecordSet* rows, QVariant* value);
    template <typename ValueAt>
    qint64 runBoundOnce(Statement& statement, qsizetype count, ValueAt valueAt, RecordSet* rows, QVariant* value);
    [[noreturn]] void fail(const DbError& error, qint64 elapsedMs, bool mayHaveWritten = false);
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    void endTransactionLevel();
    void releaseTransactionGuard();
    bool onClusterNode();

    Dialect dialect_;
    SessionLimits limits_;
    QString connectionString_;
    QStringList nodes_;               // one connection string per node; one alone for a single server
    qsizetype node_ = 0;              // the node of the session (or of the last one)
    QByteArray catalog_;              // the database in use when the session was lost
    void* dbc_ = nullptr;             // SQLHDBC
    bool open_ = false;
    bool lost_ = false;
    bool transactionEnded_ = false;   // the server ended the open transaction; left when unwound
    bool endedByAnother_ = false;     // ...because it lost to another session (a deadlock)
    bool cluster_ = false;            // the session is on a node of a Galera cluster
    bool guardHeld_ = false;          // the open transaction's guard savepoint is set (cluster only)
    bool lastTransactionLost_ = false;  // the server ended it unseen (cluster only)
    int transactionDepth_ = 0;
    // A commit leaves the session out of autocommit, so that a transaction right after it needs
    // no exchange to begin; anything else that runs first puts autocommit back (requireUsable).
    bool autocommitLeftOff_ = false;
    // The open transaction began so and none of its statements has been answered yet: a session
    // found gone at its first statement is made again for it (nothing of the transaction ran).
    bool beganUnanswered_ = false;
    qint64 maxPacket_ = 0;
    qint64 lastExchangeMs_ = 0;               // when the server last answered
    std::vector<QString> temporaryTables_;    // made by the session and not dropped, in lower case
    std::unique_ptr<Statement> direct_;
    std::vector<Statement*> statements_;  // every live statement with a handle on this connection
    // The batch inserts' statements, kept prepared from one batch to the next of the same shape (a
    // mass process sends the same one for every unit; preparing a thousand rows' markers is a
    // round trip of milliseconds): the last few used.
    Statement& batchStatement(const QString& sql);
    std::vector<std::pair<QString, std::unique_ptr<Statement>>> batchStatements_;
    // The texts run again and again (see statementForText), each prepared on a handle of its own.
    Statement& statementForText(const QString& sql, qsizetype params, Keeping keeping = Keeping::ByShape);
    // Every one, or only those that name one of the tables (in lower case).
    void forgetKeptStatements(const std::optional<std::vector<QByteArray>>& onlyOf = std::nullopt);
    std::vector<std::unique_ptr<Statement>> keptStatements_;
    std::vector<size_t> seenTexts_;  // hashes of texts seen once; the oldest gives way
    size_t seenNext_ = 0;
    quint64 uses_ = 0;
    // The sessions lendAnother() lent and got back, waiting for the next holder.
    std::shared_ptr<ConnectionSpares> spares_;
    void dropSpares();
};

// A session lent by Connection::lendAnother(), its holder's alone until this is destroyed. It then
// goes back to wait for the next holder; or it is closed, when it was left in a transaction, when
// the session that lent it is gone, made again or in another database, or enough already wait.
class LentConnection {
public:
    LentConnection();
    ~LentConnection();
    LentConnection(LentConnection&& other) noexcept;
    LentConnection& operator=(LentConnection&& other) noexcept;

    Connection& operator*() const { return *session_; }
    Connection* operator->() const { return session_.get(); }
    explicit operator bool() const { return session_ != nullptr; }

private:
    friend class Connection;
    void giveBack() noexcept;

    std::unique_ptr<Connection> session_;
    std::weak_ptr<ConnectionSpares> home_;
    quint64 generation_ = 0;
};

// A statement prepared once: each execution sends only the new values. It follows its connection
// through a lost session (it is prepared again after reconnecting) and throws DbError once the
// connection is gone or closed.
class PreparedStatement {
public:
    PreparedStatement();
    PreparedStatement(Connection& connection, const QString& sql);
    ~PreparedStatement();
    PreparedStatement(PreparedStatement&&) noexcept;
    PreparedStatement& operator=(PreparedStatement&&) noexcept;

    qint64 execute(const Params& params = {});
    RecordSet query(const Params& params = {});
    QVariant scalar(const Params& params = {});
    const QString& sql() const;

private:
    friend class BatchInsert;
    std::unique_ptr<Connection::Statement> statement_;
};

// Inserts rows in multi-row INSERT statements. Rows go out as soon as a statement's worth is
// collected (as many as the server's max_allowed_packet and the 65,535 markers of a statement
// take), every value still bound, never spliced into the text. The whole batch runs inside a
// transaction of its own, nested in the caller's when there is one: a failed row fails the batch
// and leaves none of its rows; finish() sends the rest and commits it. A caller that sends many
// small batches (a receipt's rows) may ask for that transaction only when the batch takes several
// statements: one statement alone is undone by the server when it fails, and saves two round trips. With a RETURNING tail
// (MariaDB) the rows the server returns are kept, one per row inserted in the order added: the
// folios an AUTO_INCREMENT gave, whatever the server's increment.
//
//   BatchInsert batch(cn, "INSERT INTO fnza_cuotas (rut, cuota, monto)");
//   for (...) batch.add({rut, n, monto});
//   batch.finish();
class BatchInsert {
public:
    enum class OwnTransaction { Always, ForSeveralStatements };
    BatchInsert(Connection& connection, const QString& insert, const QString& tail = {},
                OwnTransaction own = OwnTransaction::Always);
    ~BatchInsert();
    BatchInsert(const BatchInsert&) = delete;
    BatchInsert& operator=(const BatchInsert&) = delete;

    // Taken by value: a row built for the call is moved in, not copied.
    void add(Params row);
    // Returns the rows the server counted for the whole batch.
    qint64 finish();
    qint64 rowsAdded() const { return added_; }
    // What a RETURNING tail gave for the rows sent so far, in the order they were added.
    const std::vector<Params>& returned() const { return returned_; }

private:
    // `last`: finish() sends the rows left.
    void flush(bool last);
    void abandon();
    Connection::Statement& statementFor(qsizetype rows);
    static qint64 estimateBytes(const Params& row, bool exact);

    Connection& connection_;
    QString insert_;
    QString tail_;
    int columns_ = -1;
    qsizetype rowsPerStatement_ = 0;
    qint64 budget_ = 0;
    std::vector<Params> pending_;
    qint64 pendingBytes_ = 0;
    std::unique_ptr<Transaction> transaction_;
    qint64 added_ = 0;
    qint64 counted_ = 0;
    bool returning_ = false;
    std::vector<Params> returned_;
    bool finished_ = false;
    bool failed_ = false;
    OwnTransaction own_ = OwnTransaction::Always;
};

// Rolls back on destruction unless committed. A transaction opened while another is running becomes
// a savepoint inside it, so helpers can use one without caring whether their caller did.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

private:
    Connection& connection_;
    int level_ = 0;
    bool done_ = false;
};

// Transactions open on any connection of the program right now (a nested one counts once, with the
// transaction it belongs to).
int openTransactionCount();

// Statements sent to any server since the program started (for measurements).
quint64 statementsExecuted();

// The connection strings of the nodes a connection string's SERVER lists, each with its SERVER and
// PORT; the string as it is when it names one server alone.
QStringList nodeConnectionStrings(const QString& connectionString);

// Quotes a value for an ODBC connection string so that it can't add or change attributes.
QString odbcQuote(const QString& value);
// The value as it stands when it can't be mistaken for more attributes, quoted otherwise.
QString odbcValue(const QString& value);

}  // namespace kalmeo::platform
