#include "platform/database.h"

#include <sql.h>
#include <sqlext.h>

#include <QDateTime>

#include <cstring>
#include <atomic>
#include <mutex>

namespace kalmeo::platform {

namespace {

SQLHENV environment()
{
    static SQLHENV env = [] {
        SQLHENV handle = SQL_NULL_HENV;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle)))
            throw DbError(QStringLiteral("HY001"), 0, QStringLiteral("No se pudo iniciar ODBC"));
        SQLSetEnvAttr(handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return handle;
    }();
    return env;
}

// Collects every diagnostic record of a handle into one DbError. The first record's SQLSTATE and
// native code are the ones callers test.
DbError diagnostics(SQLSMALLINT type, SQLHANDLE handle, const QString& statement = {})
{
    QString state;
    int native = 0;
    QStringList messages;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLCHAR sqlState[6] = {};
        SQLINTEGER nativeError = 0;
        SQLCHAR text[1024] = {};
        SQLSMALLINT textLength = 0;
        SQLRETURN rc = SQLGetDiagRec(type, handle, i, sqlState, &nativeError, text, sizeof text, &textLength);
        if (!SQL_SUCCEEDED(rc))
            break;
        if (i == 1) {
            state = QString::fromLatin1(reinterpret_cast<char*>(sqlState));
            native = nativeError;
        }
        messages << QString::fromUtf8(reinterpret_cast<char*>(text));
    }
    if (messages.isEmpty())
        messages << QStringLiteral("Error de ODBC sin diagnóstico");
    return DbError(state, native, messages.join(QLatin1Char('\n')), statement);
}

void check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const QString& statement = {})
{
    if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE)
        throw diagnostics(type, handle, statement);
}

quint64 statementCounter = 0;
std::atomic<int> openTransactions{0};

bool isBinaryType(SQLSMALLINT type)
{
    return type == SQL_BINARY || type == SQL_VARBINARY || type == SQL_LONGVARBINARY;
}

ValueKind valueKind(SQLSMALLINT type)
{
    switch (type) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_BIT:
        return ValueKind::Integer;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return ValueKind::Decimal;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return ValueKind::Date;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return ValueKind::DateTime;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        return ValueKind::Time;
    default:
        return isBinaryType(type) ? ValueKind::Binary : ValueKind::Text;
    }
}

}  // namespace

DbError::DbError(QString sqlState, int nativeCode, QString message, QString statement)
    : std::runtime_error(QStringLiteral("[%1] (%2) %3").arg(sqlState).arg(nativeCode).arg(message).toStdString()),
      sqlState_(std::move(sqlState)),
      nativeCode_(nativeCode),
      message_(std::move(message)),
      statement_(std::move(statement))
{
}

bool DbError::isDuplicateKey() const
{
    // 1062 MariaDB, 2627 and 2601 SQL Server.
    return nativeCode_ == 1062 || nativeCode_ == 2627 || nativeCode_ == 2601;
}

// ---------------------------------------------------------------------------------------------
// Field

QString Field::toString() const
{
    return isNull() ? QString() : QString::fromUtf8(data_, length_);
}

QByteArray Field::toBytes() const
{
    return isNull() ? QByteArray() : QByteArray(data_, length_);
}

qint64 Field::toLongLong() const
{
    if (isNull())
        return 0;
    bool ok = false;
    QByteArray text = QByteArray::fromRawData(data_, length_).trimmed();
    qint64 value = text.toLongLong(&ok);
    if (ok)
        return value;
    double d = text.toDouble(&ok);
    return ok ? static_cast<qint64>(d) : 0;
}

double Field::toDouble() const
{
    if (isNull())
        return 0;
    bool ok = false;
    double value = QByteArray::fromRawData(data_, length_).trimmed().toDouble(&ok);
    return ok ? value : 0;
}

QDate Field::toDate() const
{
    if (isNull() || length_ < 10)
        return {};
    return QDate::fromString(QString::fromLatin1(data_, 10), QStringLiteral("yyyy-MM-dd"));
}

QVariant Field::toVariant() const
{
    return isNull() ? QVariant() : QVariant(toString());
}

// ---------------------------------------------------------------------------------------------
// RecordSet

int RecordSet::columnIndex(const QString& name) const
{
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

Field RecordSet::field(const QString& name) const
{
    int column = columnIndex(name);
    if (column < 0)
        throw DbError(QStringLiteral("42S22"), 0,
                      QStringLiteral("No se encontró el campo '%1' en el conjunto de registros").arg(name));
    return field(column);
}

Field RecordSet::field(int column) const
{
    if (eof() || position_ < 0)
        throw DbError(QStringLiteral("24000"), 0,
                      QStringLiteral("No hay registro actual: el conjunto está al final o al comienzo"));
    return at(position_, column);
}

Field RecordSet::at(qsizetype row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columnCount())
        throw DbError(QStringLiteral("07009"), 0, QStringLiteral("Fila o columna fuera de rango"));
    const Cell& cell = cells_[static_cast<size_t>(row) * names_.size() + static_cast<size_t>(column)];
    const ValueKind kind = static_cast<size_t>(column) < kinds_.size() ? kinds_[static_cast<size_t>(column)] : ValueKind::Text;
    return cell.length < 0 ? Field(nullptr, -1, kind) : Field(data_.data() + cell.offset, cell.length, kind);
}

// ---------------------------------------------------------------------------------------------
// Statement: one statement handle with its bound parameters, freed on scope exit.

class Connection::Statement {
public:
    Statement(SQLHDBC dbc, const QString& sql) : sql_(sql)
    {
        check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt_), SQL_HANDLE_DBC, dbc, sql);
    }
    ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, stmt_); }

    void run(const Params& params)
    {
        ++statementCounter;
        bind(params);
        QByteArray text = sql_.toUtf8();
        SQLRETURN rc = SQLExecDirect(stmt_, reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size()));
        if (rc == SQL_NO_DATA)
            return;
        check(rc, SQL_HANDLE_STMT, stmt_, sql_);
    }

    qint64 rowCount()
    {
        SQLLEN count = 0;
        check(SQLRowCount(stmt_, &count), SQL_HANDLE_STMT, stmt_, sql_);
        return count;
    }

    bool hasResultSet()
    {
        SQLSMALLINT columns = 0;
        check(SQLNumResultCols(stmt_, &columns), SQL_HANDLE_STMT, stmt_, sql_);
        return columns > 0;
    }

    void fetchAll(RecordSet& rs)
    {
        SQLSMALLINT columns = 0;
        check(SQLNumResultCols(stmt_, &columns), SQL_HANDLE_STMT, stmt_, sql_);
        if (columns == 0)
            return;  // a statement that returns no rows
        std::vector<SQLSMALLINT> cTypes(columns);
        std::vector<SQLLEN> widths(columns);
        bool bounded = true;
        rs.names_.reserve(columns);
        for (SQLSMALLINT c = 1; c <= columns; ++c) {
            SQLCHAR name[256] = {};
            SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            check(SQLDescribeCol(stmt_, c, name, sizeof name, &nameLength, &type, &size, &digits, &nullable),
                  SQL_HANDLE_STMT, stmt_, sql_);
            rs.names_.push_back(QString::fromUtf8(reinterpret_cast<char*>(name)));
            rs.kinds_.push_back(valueKind(type));
            cTypes[c - 1] = isBinaryType(type) ? SQL_C_BINARY : SQL_C_CHAR;
            widths[c - 1] = blockWidth(type, size);
            bounded = bounded && widths[c - 1] > 0;
        }
        if (bounded && columns > 0)
            fetchInBlocks(rs, widths);
        else
            fetchRowByRow(rs, cTypes);
        rs.position_ = 0;
    }

private:
    // Bytes a column needs as text when every value of it has a known, small size; 0 when it has to
    // be read value by value (long text, binary, sizes the driver doesn't know).
    static SQLLEN blockWidth(SQLSMALLINT type, SQLULEN size)
    {
        switch (type) {
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_WCHAR:
        case SQL_WVARCHAR:
            return size > 0 && size <= 1024 ? static_cast<SQLLEN>(size) * 4 + 1 : 0;  // utf8mb4
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_BIGINT:
        case SQL_BIT:
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TYPE_TIMESTAMP:
        case SQL_DATE:
        case SQL_TIME:
        case SQL_TIMESTAMP:
            return 64;
        case SQL_DECIMAL:
        case SQL_NUMERIC:
            return static_cast<SQLLEN>(size) + 8;
        default:
            return 0;
        }
    }

    // Rows come in blocks of columns bound as text: far fewer driver calls than one per value.
    void fetchInBlocks(RecordSet& rs, const std::vector<SQLLEN>& widths)
    {
        // The driver keeps the whole result on the client and knows its size: a lookup of one row
        // binds one row, not a full block.
        SQLLEN expected = 0;
        SQLRowCount(stmt_, &expected);
        const SQLULEN kBlock = expected > 0 && expected < 256 ? static_cast<SQLULEN>(expected) : 256;
        const size_t columns = widths.size();
        std::vector<std::unique_ptr<char[]>> buffers(columns);
        std::vector<std::vector<SQLLEN>> indicators(columns, std::vector<SQLLEN>(kBlock));
        for (size_t c = 0; c < columns; ++c) {
            buffers[c].reset(new char[static_cast<size_t>(widths[c]) * kBlock]);
            check(SQLBindCol(stmt_, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, buffers[c].get(), widths[c],
                             indicators[c].data()),
                  SQL_HANDLE_STMT, stmt_, sql_);
        }
        SQLULEN fetched = 0;
        SQLSetStmtAttr(stmt_, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBlock), 0);
        SQLSetStmtAttr(stmt_, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
        for (;;) {
            SQLRETURN rc = SQLFetchScroll(stmt_, SQL_FETCH_NEXT, 0);
            if (rc == SQL_NO_DATA)
                break;
            check(rc, SQL_HANDLE_STMT, stmt_, sql_);
            for (SQLULEN row = 0; row < fetched; ++row) {
                for (size_t c = 0; c < columns; ++c) {
                    SQLLEN indicator = indicators[c][row];
                    if (indicator == SQL_NULL_DATA) {
                        rs.cells_.push_back({0, -1});
                        continue;
                    }
                    if (indicator == SQL_NO_TOTAL || indicator >= widths[c])
                        throw DbError(QStringLiteral("01004"), 0,
                                      QStringLiteral("Valor más largo que su columna en '%1'").arg(rs.names_[c]), sql_);
                    rs.cells_.push_back({static_cast<qint64>(rs.data_.size()), static_cast<int>(indicator)});
                    rs.data_.append(buffers[c].get() + row * static_cast<size_t>(widths[c]),
                                    static_cast<size_t>(indicator));
                }
                ++rs.rows_;
            }
        }
    }

    void fetchRowByRow(RecordSet& rs, const std::vector<SQLSMALLINT>& cTypes)
    {
        char buffer[8192];
        const auto columns = static_cast<SQLSMALLINT>(cTypes.size());
        for (;;) {
            SQLRETURN rc = SQLFetch(stmt_);
            if (rc == SQL_NO_DATA)
                break;
            check(rc, SQL_HANDLE_STMT, stmt_, sql_);
            for (SQLSMALLINT c = 1; c <= columns; ++c)
                readCell(rs, c, cTypes[c - 1], buffer, sizeof buffer);
            ++rs.rows_;
        }
    }

    void readCell(RecordSet& rs, SQLUSMALLINT column, SQLSMALLINT cType, char* buffer, SQLLEN bufferSize)
    {
        RecordSet::Cell cell{static_cast<qint64>(rs.data_.size()), 0};
        // Text arrives NUL-terminated, so each call yields one byte less than the buffer.
        const SQLLEN chunk = cType == SQL_C_CHAR ? bufferSize - 1 : bufferSize;
        for (;;) {
            SQLLEN indicator = 0;
            SQLRETURN rc = SQLGetData(stmt_, column, cType, buffer, bufferSize, &indicator);
            if (rc == SQL_NO_DATA)
                break;
            check(rc, SQL_HANDLE_STMT, stmt_, sql_);
            if (indicator == SQL_NULL_DATA) {
                cell.length = -1;
                break;
            }
            if (rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator > chunk)) {
                rs.data_.append(buffer, static_cast<size_t>(chunk));
                continue;  // truncated: more of this value follows
            }
            rs.data_.append(buffer, static_cast<size_t>(indicator));
            break;
        }
        if (cell.length >= 0)
            cell.length = static_cast<int>(static_cast<qint64>(rs.data_.size()) - cell.offset);
        rs.cells_.push_back(cell);
    }

    void bind(const Params& params)
    {
        buffers_.resize(params.size());
        indicators_.resize(params.size());
        for (qsizetype i = 0; i < params.size(); ++i) {
            const QVariant& value = params[i];
            std::string& buffer = buffers_[i];
            SQLLEN& indicator = indicators_[i];
            SQLSMALLINT cType = SQL_C_CHAR;
            SQLSMALLINT sqlType = SQL_VARCHAR;
            SQLULEN columnSize = 0;

            if (value.isNull() && value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray) {
                indicator = SQL_NULL_DATA;
                columnSize = 1;
            } else {
                switch (value.typeId()) {
                case QMetaType::Bool:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::Long:
                case QMetaType::LongLong:
                case QMetaType::Short:
                case QMetaType::UShort:
                case QMetaType::Char:
                case QMetaType::SChar:
                case QMetaType::UChar: {
                    SQLBIGINT n = value.toLongLong();
                    buffer.assign(reinterpret_cast<const char*>(&n), sizeof n);
                    cType = SQL_C_SBIGINT;
                    sqlType = SQL_BIGINT;
                    indicator = sizeof n;
                    break;
                }
                case QMetaType::ULong:
                case QMetaType::ULongLong: {
                    SQLUBIGINT n = value.toULongLong();
                    buffer.assign(reinterpret_cast<const char*>(&n), sizeof n);
                    cType = SQL_C_UBIGINT;
                    sqlType = SQL_BIGINT;
                    indicator = sizeof n;
                    break;
                }
                case QMetaType::Double:
                case QMetaType::Float: {
                    double d = value.toDouble();
                    buffer.assign(reinterpret_cast<const char*>(&d), sizeof d);
                    cType = SQL_C_DOUBLE;
                    sqlType = SQL_DOUBLE;
                    indicator = sizeof d;
                    break;
                }
                case QMetaType::QByteArray: {
                    QByteArray bytes = value.toByteArray();
                    buffer.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
                    cType = SQL_C_BINARY;
                    sqlType = bytes.size() > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY;
                    indicator = static_cast<SQLLEN>(buffer.size());
                    break;
                }
                case QMetaType::QDate:
                    buffer = value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
                    indicator = static_cast<SQLLEN>(buffer.size());
                    break;
                case QMetaType::QDateTime:
                {
                    // Date and time as written, whatever the time zone makes of them (a Chilean
                    // midnight can fall in a daylight-saving gap).
                    const QDateTime dt = value.toDateTime();
                    buffer = (dt.date().toString(QStringLiteral("yyyy-MM-dd ")) +
                              dt.time().toString(QStringLiteral("HH:mm:ss"))).toStdString();
                }
                    indicator = static_cast<SQLLEN>(buffer.size());
                    break;
                default: {
                    QByteArray text = value.toString().toUtf8();
                    buffer.assign(text.constData(), static_cast<size_t>(text.size()));
                    sqlType = text.size() > 4000 ? SQL_LONGVARCHAR : SQL_VARCHAR;
                    indicator = static_cast<SQLLEN>(buffer.size());
                    break;
                }
                }
                columnSize = std::max<SQLULEN>(1, buffer.size());
            }
            if (buffer.empty())
                buffer.push_back('\0');  // a valid pointer even for empty text
            check(SQLBindParameter(stmt_, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, cType, sqlType,
                                   columnSize, 0, buffer.data(), static_cast<SQLLEN>(buffer.size()), &indicator),
                  SQL_HANDLE_STMT, stmt_, sql_);
        }
    }

    SQLHSTMT stmt_ = SQL_NULL_HSTMT;
    QString sql_;
    std::vector<std::string> buffers_;
    std::vector<SQLLEN> indicators_;
};

// ---------------------------------------------------------------------------------------------
// Connection

Connection::Connection(Dialect dialect) : dialect_(dialect) {}

Connection::~Connection()
{
    try {
        close();
    } catch (...) {
    }
}

void Connection::open(const QString& connectionString, int loginTimeoutSeconds)
{
    close();
    SQLHDBC dbc = SQL_NULL_HDBC;
    check(SQLAllocHandle(SQL_HANDLE_DBC, environment(), &dbc), SQL_HANDLE_ENV, environment());
    dbc_ = dbc;
    if (loginTimeoutSeconds > 0) {
        SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(loginTimeoutSeconds)), 0);
        SQLSetConnectAttr(dbc, SQL_ATTR_CONNECTION_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(loginTimeoutSeconds)), 0);
    }
    QByteArray text = connectionString.toUtf8();
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                    static_cast<SQLSMALLINT>(text.size()), out, sizeof out, &outLength,
                                    SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        DbError error = diagnostics(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        dbc_ = nullptr;
        throw error;
    }
    open_ = true;
    if (dialect_ == Dialect::MariaDB) {
        // Month and day names from DATE_FORMAT in Spanish, for every report and list.
        execute(QStringLiteral("SET lc_time_names = 'es_CL'"));
    }
}

void Connection::close()
{
    if (!dbc_)
        return;
    SQLHDBC dbc = static_cast<SQLHDBC>(dbc_);
    if (transactionDepth_ > 0)
        --openTransactions;
    if (open_) {
        if (transactionDepth_ > 0)
            SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
        SQLDisconnect(dbc);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    dbc_ = nullptr;
    open_ = false;
    transactionDepth_ = 0;
}

bool Connection::isOpen() const
{
    return open_;
}

void Connection::requireOpen() const
{
    if (!open_)
        throw DbError(QStringLiteral("08003"), 0, QStringLiteral("La conexión no está abierta"));
}

qint64 Connection::execute(const QString& sql, const Params& params)
{
    requireOpen();
    Statement statement(static_cast<SQLHDBC>(dbc_), sql);
    statement.run(params);
    if (statement.hasResultSet())
        return -1;
    return statement.rowCount();
}

RecordSet Connection::query(const QString& sql, const Params& params)
{
    requireOpen();
    Statement statement(static_cast<SQLHDBC>(dbc_), sql);
    statement.run(params);
    RecordSet rs;
    statement.fetchAll(rs);
    return rs;
}

QVariant Connection::scalar(const QString& sql, const Params& params)
{
    RecordSet rs = query(sql, params);
    if (rs.eof() || rs.columnCount() == 0)
        return {};
    return rs.field(0).toVariant();
}

qint64 Connection::lastInsertId()
{
    const QString sql = dialect_ == Dialect::MariaDB ? QStringLiteral("SELECT LAST_INSERT_ID()")
                                                     : QStringLiteral("SELECT CAST(SCOPE_IDENTITY() AS BIGINT)");
    return scalar(sql).toLongLong();
}

void Connection::beginTransaction()
{
    requireOpen();
    SQLHDBC dbc = static_cast<SQLHDBC>(dbc_);
    if (transactionDepth_ == 0) {
        check(SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
              SQL_HANDLE_DBC, dbc);
        ++openTransactions;
    } else {
        execute(QStringLiteral("SAVEPOINT kalmeo_sp%1").arg(transactionDepth_));
    }
    ++transactionDepth_;
}

void Connection::commitTransaction()
{
    requireOpen();
    SQLHDBC dbc = static_cast<SQLHDBC>(dbc_);
    if (transactionDepth_ > 1) {
        // The level is gone whatever the server says, so an outer commit never mistakes itself
        // for an inner one.
        --transactionDepth_;
        execute(QStringLiteral("RELEASE SAVEPOINT kalmeo_sp%1").arg(transactionDepth_));
        return;
    }
    check(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT), SQL_HANDLE_DBC, dbc);
    transactionDepth_ = 0;
    --openTransactions;
    check(SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0),
          SQL_HANDLE_DBC, dbc);
}

void Connection::rollbackTransaction()
{
    if (!open_)
        return;
    SQLHDBC dbc = static_cast<SQLHDBC>(dbc_);
    if (transactionDepth_ > 1) {
        --transactionDepth_;
        execute(QStringLiteral("ROLLBACK TO SAVEPOINT kalmeo_sp%1").arg(transactionDepth_));
        return;
    }
    transactionDepth_ = 0;
    --openTransactions;
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    check(rc, SQL_HANDLE_DBC, dbc);
}

// ---------------------------------------------------------------------------------------------
// Transaction

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    connection_.beginTransaction();
    level_ = connection_.transactionDepth();
}

Transaction::~Transaction()
{
    // A level that a failed commit already closed is not rolled back twice.
    if (done_ || connection_.transactionDepth() < level_)
        return;
    try {
        connection_.rollbackTransaction();
    } catch (...) {
        // A rollback that fails leaves the server to roll back when the connection goes.
    }
}

void Transaction::commit()
{
    if (done_)
        return;
    connection_.commitTransaction();  // on failure the destructor still rolls back
    done_ = true;
}

void Transaction::rollback()
{
    if (done_ || connection_.transactionDepth() < level_)
        return;
    done_ = true;
    connection_.rollbackTransaction();
}

// ---------------------------------------------------------------------------------------------

int openTransactionCount()
{
    return openTransactions;
}

quint64 statementsExecuted()
{
    return statementCounter;
}

QString odbcQuote(const QString& value)
{
    if (value.contains(QChar(0)))
        throw DbError(QStringLiteral("HY024"), 0, QStringLiteral("Valor no válido en la cadena de conexión"));
    QString quoted = value;
    quoted.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return QLatin1Char('{') + quoted + QLatin1Char('}');
}

QString odbcValue(const QString& value)
{
    static const QString special = QStringLiteral(";{}=");
    bool plain = !value.contains(QChar(0)) && value.trimmed() == value;
    for (QChar c : special)
        plain = plain && !value.contains(c);
    return plain ? value : odbcQuote(value);
}

}  // namespace kalmeo::platform
