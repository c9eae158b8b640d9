#pragma once
// Our record-set layer over the unixODBC C API. Every statement of the program, on the campus
// MariaDB databases as on the accounting system's SQL Server, goes through a Connection:
//   Execute(sql, {values})  -> rows matched
//   Query(sql, {values})    -> a client-side RecordSet with every row already fetched
//   Transaction tx(conn); ...; tx.Commit();   (rolls back unless committed; nests as savepoints)
// Values typed by users only ever arrive as bound parameters; the SQL text comes from code.
// Text goes both ways as UTF-8 through the narrow API.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kalmeo::platform {

// The one error type of the database layer: SQLSTATE, the server's native code and its message.
class DbError : public std::runtime_error {
public:
    DbError(QString sqlState, int nativeCode, QString message, QString statement = {});

    const QString& sqlState() const { return sqlState_; }
    int nativeCode() const { return nativeCode_; }
    const QString& message() const { return message_; }
    const QString& statement() const { return statement_; }
    bool isDuplicateKey() const;

private:
    QString sqlState_;
    int nativeCode_;
    QString message_;
    QString statement_;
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
    qint64 toLongLong() const;       // NULL or non-numeric text gives 0; "12.7" gives 12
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

class RecordSet {
public:
    RecordSet() = default;

    int columnCount() const { return static_cast<int>(names_.size()); }
    const QString& columnName(int column) const { return names_.at(column); }
    // -1 when the record set has no such column; names compare without regard to case.
    int columnIndex(const QString& name) const;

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
    Field field(const QString& name) const;
    Field field(int column) const;
    Field operator[](const QString& name) const { return field(name); }
    Field at(qsizetype row, int column) const;

private:
    friend class Connection;
    struct Cell {
        qint64 offset;
        int length;  // -1: NULL
    };
    std::vector<QString> names_;
    std::vector<ValueKind> kinds_;  // one per column
    std::vector<Cell> cells_;  // row-major
    std::string data_;
    qsizetype rows_ = 0;
    qsizetype position_ = 0;
};

enum class Dialect { MariaDB, SqlServer };

class Connection {
public:
    explicit Connection(Dialect dialect = Dialect::MariaDB);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens with a full ODBC connection string. loginTimeoutSeconds 0 keeps the driver's default.
    void open(const QString& connectionString, int loginTimeoutSeconds = 0);
    void close();
    bool isOpen() const;
    Dialect dialect() const { return dialect_; }

    // Runs a statement and returns the rows it matched (for MariaDB with the found-rows option, the
    // rows matched rather than changed). Statements that return rows return -1.
    qint64 execute(const QString& sql, const Params& params = {});
    RecordSet query(const QString& sql, const Params& params = {});
    // First column of the first row; a null QVariant when there is no row or the value is NULL.
    QVariant scalar(const QString& sql, const Params& params = {});
    // The id the server gave the last AUTO_INCREMENT insert on this connection.
    qint64 lastInsertId();

    int transactionDepth() const { return transactionDepth_; }

private:
    friend class Transaction;
    class Statement;
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    void requireOpen() const;

    Dialect dialect_;
    void* dbc_ = nullptr;  // SQLHDBC
    bool open_ = false;
    int transactionDepth_ = 0;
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

// Quotes a value for an ODBC connection string so that it can't add or change attributes.
QString odbcQuote(const QString& value);
// The value as it stands when it can't be mistaken for more attributes, quoted otherwise.
QString odbcValue(const QString& value);

}  // namespace kalmeo::platform
