#include "platform/database.h"
#include "platform/database_trace.h"
#include "platform/retry.h"

#include <sql.h>
#include <sqlext.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringConverter>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <charconv>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <optional>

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
    return DbError::fromDriver(state, native, messages.join(QLatin1Char('\n')), statement);
}

// A question asked on a handle of its own and never sent again (no retry, no trace): `answered`
// when the server answered it, `row` when with a row, `value` the row's column `column`.
struct OwnAnswer {
    bool answered = false;
    bool row = false;
    QByteArray value;
};
OwnAnswer askOnItsOwnHandle(SQLHDBC dbc, const char* sql, SQLUSMALLINT column)
{
    OwnAnswer answer;
    SQLHSTMT handle = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &handle)))
        return answer;
    QByteArray text(sql);
    if (SQL_SUCCEEDED(SQLExecDirect(handle, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS))) {
        const SQLRETURN fetched = SQLFetch(handle);
        if (fetched == SQL_NO_DATA) {
            answer.answered = true;
        } else if (SQL_SUCCEEDED(fetched)) {
            char value[32] = {};
            SQLLEN length = 0;
            answer.answered = answer.row =
                SQL_SUCCEEDED(SQLGetData(handle, column, SQL_C_CHAR, value, sizeof value, &length));
            answer.value = QByteArray(value);
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, handle);
    return answer;
}

void check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const QString& statement = {})
{
    if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE)
        throw diagnostics(type, handle, statement);
}

std::atomic<quint64> statementCounter{0};

std::function<void(const TraceEvent&)> traceObserver;
bool tracing = false;

void trace(TraceEvent::Kind kind, const Connection* connection, const QString& sql = {}, Params params = {})
{
    if (!tracing)
        return;
    // Connections of several threads (a console asking its campuses at once) tell the observer one
    // event at a time; an observer that sends statements of its own (a test acting as another
    // workstation) is told of them as it goes.
    static std::recursive_mutex one;
    const std::lock_guard lock(one);
    traceObserver(TraceEvent{kind, connection, sql, std::move(params)});
}
std::function<std::optional<DbError>(const Connection&)> commitFaultAnswerer;
std::atomic<bool> commitFaultSet{false};
std::function<std::optional<DbError>(const Connection&, const QString&)> statementFaultAnswerer;
std::atomic<bool> statementFaultSet{false};

std::atomic<int> openTransactions{0};

std::mutex limitsMutex;
SessionLimits defaultLimits;

// Milliseconds of a coarse monotonic clock: enough to tell a timeout from a quick failure, and
// cheap enough to read around every statement.
qint64 nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return static_cast<qint64>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

bool isBinaryType(SQLSMALLINT type)
{
    return type == SQL_BINARY || type == SQL_VARBINARY || type == SQL_LONGVARBINARY;
}

ColumnKind kindOf(SQLSMALLINT type)
{
    switch (type) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
        return ColumnKind::Text;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_BIT:
        return ColumnKind::Integer;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return ColumnKind::Decimal;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return ColumnKind::Float;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
        return ColumnKind::Date;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return ColumnKind::Binary;
    default:
        return ColumnKind::Other;
    }
}

// Bytes a column needs as text when every value of it has a known, small size; 0 when it has to be
// read value by value (long text, binary, sizes the driver doesn't know).
SQLLEN blockWidth(SQLSMALLINT type, SQLULEN size)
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

// Errors that mean the session is gone: 2006 gone away, 2013 and 2055 lost during a query, 5013 and
// 5014 the socket failed, 1927 killed, 4031 disconnected for inactivity, 1053 shutting down, 1152
// aborted.
bool lostCode(int native)
{
    switch (native) {
    case 2006:
    case 2013:
    case 2055:
    case 5013:
    case 5014:
    case 1927:
    case 4031:
    case 1053:
    case 1152:
        return true;
    default:
        return false;
    }
}

// Whether a statement only reads: a SELECT or SHOW that writes nowhere (INTO) and draws no
// sequence's value. (The program takes no server locks by name: scripts/check-layout refuses them.)
// The statement's first word (past any opening parentheses), which tells what kind it is.
QStringView leadingWord(const QString& sql)
{
    QStringView text = QStringView(sql).trimmed();
    while (text.startsWith(QLatin1Char('(')))
        text = text.mid(1).trimmed();
    qsizetype length = 0;
    while (length < text.size() && text[length].isLetterOrNumber())
        ++length;
    return text.left(length);
}

bool isWord(QStringView word, const char* each)
{
    return word.compare(QLatin1StringView(each), Qt::CaseInsensitive) == 0;
}

bool statementOnlyReads(const QString& sql)
{
    const QStringView word = leadingWord(sql);
    if (!isWord(word, "SELECT") && !isWord(word, "SHOW"))
        return false;
    static const QLatin1StringView writingWords[] = {QLatin1StringView("INTO"), QLatin1StringView("NEXTVAL"),
                                                     QLatin1StringView("SETVAL"), QLatin1StringView("NEXT VALUE")};
    return std::none_of(std::begin(writingWords), std::end(writingWords),
                        [&sql](QLatin1StringView word) { return sql.contains(word, Qt::CaseInsensitive); });
}

// Whether a statement asks for what only its own session holds: user variables, the last insert's
// id, the count of the statement before, a sequence's last value, SQL Server's temporary tables.
bool statementNeedsItsSession(const QString& sql)
{
    if (sql.contains(QLatin1Char('@')) || sql.contains(QLatin1Char('#')))
        return true;
    static const QLatin1StringView sessionWords[] = {
        QLatin1StringView("LAST_INSERT_ID"), QLatin1StringView("FOUND_ROWS"), QLatin1StringView("ROW_COUNT"),
        QLatin1StringView("SCOPE_IDENTITY"), QLatin1StringView("LASTVAL"),    QLatin1StringView("PREVIOUS VALUE")};
    return std::any_of(std::begin(sessionWords), std::end(sessionWords),
                       [&sql](QLatin1StringView word) { return sql.contains(word, Qt::CaseInsensitive); });
}

// What a statement's text does to the statements kept prepared on its session: a read or a write
// can be kept (see statementForText; a WITH is only run); a change of the session or of a table's
// shape (CREATE, DROP, ALTER, TRUNCATE, USE, SET…) has the kept ones prepared again; transaction
// control and the rest leave them be.
enum class TextKind { Read, Write, NotKept, Neutral, ChangesShapes };

// Whether a read or a write names one table and holds no subquery: the server plans a prepared
// statement's derived tables, unions and joins worse when it runs it again than when it is new.
bool ofOneTable(QStringView text, bool reads)
{
    static const QRegularExpression word(
        QStringLiteral(R"(\b(SELECT|JOIN|UNION|FROM|SET|WHERE|GROUP|ORDER|LIMIT|HAVING|FOR|LOCK|WINDOW|VALUES)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    int selects = 0;
    qsizetype tablesFrom = -1;  // where the list of tables starts: after FROM, or after UPDATE
    if (text.startsWith(QLatin1StringView("UPDATE"), Qt::CaseInsensitive))
        tablesFrom = 6;
    auto matches = word.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        const QStringView w = m.capturedView(1);
        auto is = [&w](const char* each) { return isWord(w, each); };
        if (is("JOIN") || is("UNION") || (is("SELECT") && ++selects > (reads ? 1 : 0)))
            return false;
        if (is("FROM")) {
            tablesFrom = m.capturedEnd(1);
        } else if (tablesFrom >= 0) {
            if (text.mid(tablesFrom, m.capturedStart(1) - tablesFrom).contains(QLatin1Char(',')))
                return false;
            tablesFrom = -1;
        }
    }
    return tablesFrom < 0 || !text.mid(tablesFrom).contains(QLatin1Char(','));
}

TextKind textKind(const QString& sql)
{
    const QStringView word = leadingWord(sql);
    auto is = [&word](const char* each) { return isWord(word, each); };
    if (is("SET")) {
        // A statement run with a variable of its own ("SET STATEMENT v = x FOR …") is only run, and
        // changes what the statement it runs changes.
        static const QRegularExpression forOne(QStringLiteral(R"(^\s*SET\s+STATEMENT\s.*?\bFOR\s+(.*)$)"),
                                               QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::DotMatchesEverythingOption);
        if (const QRegularExpressionMatch m = forOne.match(sql); m.hasMatch())
            return textKind(m.captured(1)) == TextKind::ChangesShapes ? TextKind::ChangesShapes : TextKind::NotKept;
        return TextKind::ChangesShapes;
    }
    if (is("SELECT"))
        return TextKind::Read;
    if (is("INSERT") || is("UPDATE") || is("DELETE") || is("REPLACE"))
        return TextKind::Write;
    if (is("WITH"))
        return TextKind::NotKept;
    if (is("START") || is("BEGIN") || is("COMMIT") || is("ROLLBACK") || is("SAVEPOINT") || is("RELEASE") ||
        is("DO") || is("SHOW") || is("EXPLAIN") || is("DESCRIBE") || is("DESC"))
        return TextKind::Neutral;
    return TextKind::ChangesShapes;
}

// The tables whose shape a statement that changes shapes changes, in lower case, when it is the
// making, dropping or emptying of tables (CREATE, DROP, TRUNCATE TABLE): only the kept statements
// that name one of them are prepared again after it (a work table made anew at every print leaves
// the rest of the session's statements prepared). nullopt for any other change (USE, SET, ALTER…):
// every kept statement is then prepared again.
std::optional<std::vector<QByteArray>> tablesShapedBy(const QString& sql)
{
    static const QRegularExpression shapes(
        QStringLiteral(R"(^\s*(?:(?:CREATE\s+(?:OR\s+REPLACE\s+)?(?:TEMPORARY\s+)?TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?)"
                       R"(([`\w.$]+)|DROP\s+(?:TEMPORARY\s+)?TABLE\s+(?:IF\s+EXISTS\s+)?([`\w.$]+(?:\s*,\s*[`\w.$]+)*)))"
                       R"((?:\s|\(|;|$)|TRUNCATE\s+(?:TABLE\s+)?([`\w.$]+)\s*;?\s*$))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = shapes.match(sql);
    if (!m.hasMatch())
        return std::nullopt;
    std::vector<QByteArray> tables;
    for (int group = 1; group <= 3; ++group) {
        for (QString each : m.captured(group).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            each.remove(QLatin1Char('`'));
            const QString table = each.section(QLatin1Char('.'), -1).trimmed();
            // A name beyond ASCII is not looked for: every kept statement is prepared again.
            if (table.isEmpty() || std::any_of(table.begin(), table.end(), [](QChar c) { return c.unicode() >= 0x80; }))
                return std::nullopt;
            tables.push_back(table.toLatin1().toLower());
        }
    }
    if (tables.empty())
        return std::nullopt;
    return tables;
}

// Whether a statement's text in lower case names `table` (lower case) as a whole name; any byte but
// a letter, a digit, '_' or '$' ends a name.
bool namesTable(const QByteArray& lowerText, const QByteArray& table)
{
    const auto partOfName = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
    };
    for (qsizetype at = lowerText.indexOf(table); at >= 0; at = lowerText.indexOf(table, at + 1)) {
        const qsizetype end = at + table.size();
        if ((at == 0 || !partOfName(lowerText[at - 1])) && (end == lowerText.size() || !partOfName(lowerText[end])))
            return true;
    }
    return false;
}

// The server's "prepared statement needs to be re-prepared", and the client's "the number of
// parameters in bound buffers differs from number of columns in resultset" (the columns of a
// prepared read changed since it was prepared).
constexpr int kNeedsPreparingAgain = 1615;
constexpr int kColumnsChanged = 2057;
// The server's "unknown prepared statement handler": it no longer holds a statement the session
// keeps prepared, and ran nothing. On a node of a cluster a text sent once that meets its
// transaction aborted by another node fails before the server prepared it, and the driver's
// clean-up of it closes the statement the session prepared last.
constexpr int kStatementForgotten = 1243;

// A session unheard of for this long is asked whether it is still there before it is given a
// statement that could write (a restart of the server closes every session).
constexpr qint64 kIdleBeforeAskingMs = 1000;

// A case-insensitive hash of a column name over its ASCII characters only, so that names given as
// UTF-8, Latin-1 or UTF-16 hash alike; other characters are left to the comparison.
template <typename Unit>
quint32 nameHash(const Unit* units, qsizetype count)
{
    quint32 h = 2166136261u;
    for (qsizetype i = 0; i < count; ++i) {
        const auto u = static_cast<quint32>(static_cast<std::make_unsigned_t<Unit>>(units[i]));
        if (u >= 0x80)
            continue;
        h = (h ^ (u >= 'A' && u <= 'Z' ? u + 32 : u)) * 16777619u;
    }
    return h;
}

quint32 nameHash(QAnyStringView name)
{
    return name.visit([](auto view) {
        using Unit = std::remove_cv_t<std::remove_pointer_t<decltype(view.data())>>;
        if constexpr (std::is_same_v<Unit, QChar>)
            return nameHash(reinterpret_cast<const char16_t*>(view.data()), view.size());
        else
            return nameHash(view.data(), view.size());
    });
}

// UTF-8 bytes of a text, written straight into a buffer that keeps its capacity between uses.
void assignUtf8(std::string& buffer, const QString& text)
{
    const qsizetype n = text.size();
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    buffer.resize(static_cast<size_t>(n));
    char* out = buffer.data();
    qsizetype i = 0;
    for (; i < n && units[i] < 0x80; ++i)
        out[i] = static_cast<char>(units[i]);
    if (i == n)
        return;
    // The rest encoded here: a converter made for every value costs more than the loop.
    buffer.resize(static_cast<size_t>(i + (n - i) * 3));
    auto* o = reinterpret_cast<unsigned char*>(buffer.data()) + i;
    for (; i < n; ++i) {
        char32_t u = units[i];
        if (u < 0x80) {
            *o++ = static_cast<unsigned char>(u);
            continue;
        }
        if (u < 0x800) {
            *o++ = static_cast<unsigned char>(0xC0 | (u >> 6));
            *o++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
            u = QChar::surrogateToUcs4(static_cast<char16_t>(u), units[++i]);
            *o++ = static_cast<unsigned char>(0xF0 | (u >> 18));
            *o++ = static_cast<unsigned char>(0x80 | ((u >> 12) & 0x3F));
        } else {
            if (QChar::isSurrogate(u))
                u = QChar::ReplacementCharacter;  // a lone half, as Qt's encoder writes it
            *o++ = static_cast<unsigned char>(0xE0 | (u >> 12));
        }
        *o++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
        *o++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
    }
    buffer.resize(static_cast<size_t>(o - reinterpret_cast<unsigned char*>(buffer.data())));
}

qint64 utf8Length(const QString& text)
{
    qint64 bytes = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : QChar::isSurrogate(u) ? 2 : 3;
    }
    return bytes;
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

// ---------------------------------------------------------------------------------------------
// DbError

DbError::DbError(QString sqlState, int nativeCode, QString message, QString statement)
    : std::runtime_error(QStringLiteral("[%1] (%2) %3").arg(sqlState).arg(nativeCode).arg(message).toStdString()),
      sqlState_(std::move(sqlState)),
      nativeCode_(nativeCode),
      message_(std::move(message)),
      statement_(std::move(statement))
{
}

DbError DbError::fromDriver(QString sqlState, int nativeCode, QString message, QString statement)
{
    DbError error(std::move(sqlState), nativeCode, std::move(message), std::move(statement));
    error.fromDriver_ = true;
    return error;
}

DbError DbError::toldAs(QString message) const
{
    DbError told(sqlState_, nativeCode_, std::move(message), statement_);
    told.driverMessage_ = driverMessage();
    told.fromDriver_ = fromDriver_;
    told.timeout_ = timeout_;
    told.endedTransaction_ = endedTransaction_;
    return told;
}

bool DbError::isDuplicateKey() const
{
    // 1062 MariaDB, 2627 and 2601 SQL Server.
    return nativeCode_ == 1062 || nativeCode_ == 2627 || nativeCode_ == 2601;
}

bool DbError::isDeadlock() const
{
    // 1213 MariaDB, 1205 SQL Server (whose lock timeout is 1222).
    return nativeCode_ == 1213 || sqlState_ == QLatin1String("40001");
}

bool DbError::isLockWaitTimeout() const
{
    return nativeCode_ == 1205 && sqlState_ != QLatin1String("40001");
}

bool DbError::isConnectionLost() const
{
    return lostCode(nativeCode_) || sqlState_.startsWith(QLatin1String("08"));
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
    // The common case first: a whole number as the server writes it, read digit by digit.
    if (length_ > 0 && length_ < 19) {
        const char* p = data_;
        const char* end = data_ + length_;
        const bool negative = *p == '-';
        if (negative)
            ++p;
        qint64 value = 0;
        const char* digits = p;
        for (; p < end && *p >= '0' && *p <= '9'; ++p)
            value = value * 10 + (*p - '0');
        if (p == end && p > digits)
            return negative ? -value : value;
    }
    const QByteArray text = QByteArray::fromRawData(data_, length_).trimmed();
    auto outOfRange = [&text] {
        return DbError(QStringLiteral("22003"), 0,
                       QStringLiteral("El número «%1» no cabe en un entero de 64 bits")
                           .arg(QString::fromLatin1(text.left(80))));
    };
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (ok)
        return value;
    // A whole number, or a decimal as the server writes it ("12.70"): its whole part, exactly.
    qsizetype digitsEnd = text.startsWith('-') || text.startsWith('+') ? 1 : 0;
    const qsizetype digitsStart = digitsEnd;
    while (digitsEnd < text.size() && text[digitsEnd] >= '0' && text[digitsEnd] <= '9')
        ++digitsEnd;
    if (digitsEnd > digitsStart) {
        qsizetype rest = digitsEnd;
        if (rest < text.size() && text[rest] == '.') {
            ++rest;
            while (rest < text.size() && text[rest] >= '0' && text[rest] <= '9')
                ++rest;
        }
        if (rest == text.size()) {
            const qint64 whole = text.left(digitsEnd).toLongLong(&ok);
            if (!ok)
                throw outOfRange();
            return whole;
        }
    }
    const double d = text.toDouble(&ok);
    if (!ok)
        return 0;
    if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
        throw outOfRange();
    return static_cast<qint64>(d);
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
    // The server writes every date as "yyyy-mm-dd": read its digits straight (a grid of thousands
    // of dates spent most of its time in the general parser). Any other text goes to that parser.
    const auto digit = [this](int i) { return data_[i] >= '0' && data_[i] <= '9'; };
    if (data_[4] == '-' && data_[7] == '-' && digit(0) && digit(1) && digit(2) && digit(3) && digit(5) && digit(6) &&
        digit(8) && digit(9)) {
        const auto number = [this](int from, int count) {
            int n = 0;
            for (int i = from; i < from + count; ++i)
                n = n * 10 + (data_[i] - '0');
            return n;
        };
        const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
        // Year 0 does not exist in the calendar, nor does 0000-00-00.
        return year > 0 && QDate::isValid(year, month, day) ? QDate(year, month, day) : QDate();
    }
    return QDate::fromString(QString::fromLatin1(data_, 10), QStringLiteral("yyyy-MM-dd"));
}

QVariant Field::toVariant() const
{
    return isNull() ? QVariant() : QVariant(toString());
}

// ---------------------------------------------------------------------------------------------
// RecordSet

struct RecordSet::Shape {
    std::vector<QString> names;
    std::vector<QByteArray> rawNames;  // as the driver gave them, to tell a shape seen before
    std::vector<ColumnKind> kinds;
    std::vector<ValueKind> valueKinds;  // what the program's text conversion of a value goes by
    std::vector<SQLSMALLINT> sqlTypes;
    std::vector<qint64> sizes;
    std::vector<SQLSMALLINT> cTypes;  // as bound in blocks: whole numbers in binary, the rest as text
    std::vector<SQLLEN> widths;       // block widths; 0: read value by value
    bool bounded = true;

    // Names to columns: an open-addressed table of column numbers by nameHash, built on the first
    // lookup; and in front of it the names already asked for, by the address of their text (the
    // literals of the code), each checked byte for byte, since a buffer may hold another name by now.
    std::vector<int> table;
    struct Hit {
        const void* key = nullptr;
        qsizetype bytes = 0;
        int tag = 0;
        int column = -1;
        char copy[40];
    };
    static constexpr size_t kHits = 64;
    std::array<Hit, kHits> hits;
    size_t hitsUsed = 0;

    static size_t slotOf(const void* key)
    {
        return static_cast<size_t>((reinterpret_cast<quint64>(key) * 0x9E3779B97F4A7C15ull) >> 58);
    }

    int remembered(const void* key, qsizetype bytes, int tag) const
    {
        for (size_t i = 0, slot = slotOf(key); i < kHits; ++i, slot = (slot + 1) % kHits) {
            const Hit& hit = hits[slot];
            if (!hit.key)
                return -2;
            if (hit.key == key && hit.bytes == bytes && hit.tag == tag &&
                std::memcmp(hit.copy, key, static_cast<size_t>(bytes)) == 0)
                return hit.column;
        }
        return -2;
    }

    void remember(const void* key, qsizetype bytes, int tag, int column)
    {
        if (bytes > static_cast<qsizetype>(sizeof(Hit::copy)))
            return;
        if (hitsUsed >= kHits * 3 / 4) {
            // Full of names built on the fly: start again rather than probe a crowded table.
            hits.fill(Hit());
            hitsUsed = 0;
        }
        size_t slot = slotOf(key);
        while (hits[slot].key)
            slot = (slot + 1) % kHits;
        hits[slot] = Hit{key, bytes, tag, column, {}};
        std::memcpy(hits[slot].copy, key, static_cast<size_t>(bytes));
        ++hitsUsed;
    }

    bool sameAs(const std::vector<QByteArray>& raw, const std::vector<SQLSMALLINT>& types,
                const std::vector<qint64>& s, const std::vector<SQLSMALLINT>& c) const
    {
        return rawNames == raw && sqlTypes == types && sizes == s && cTypes == c;
    }

    int find(QAnyStringView name)
    {
        if (table.empty()) {
            size_t size = 8;
            while (size < names.size() * 2)
                size *= 2;
            table.assign(size, -1);
            // Columns go in from the left, so of two alike names the first is met first, as a scan
            // from the left would find it.
            for (size_t c = 0; c < names.size(); ++c) {
                size_t slot = nameHash(QAnyStringView(names[c])) & (size - 1);
                while (table[slot] >= 0)
                    slot = (slot + 1) & (size - 1);
                table[slot] = static_cast<int>(c);
            }
        }
        const size_t mask = table.size() - 1;
        for (size_t slot = nameHash(name) & mask; table[slot] >= 0; slot = (slot + 1) & mask) {
            const int c = table[slot];
            if (QAnyStringView::compare(name, names[static_cast<size_t>(c)], Qt::CaseInsensitive) == 0)
                return c;
        }
        return -1;
    }
};

RecordSet::RecordSet() = default;

int RecordSet::columnCount() const
{
    return shape_ ? static_cast<int>(shape_->names.size()) : 0;
}

const QString& RecordSet::columnName(int column) const
{
    if (!shape_ || column < 0 || column >= columnCount())
        throw DbError(QStringLiteral("07009"), 0, QStringLiteral("Columna fuera de rango"));
    return shape_->names[static_cast<size_t>(column)];
}

ColumnKind RecordSet::columnKind(int column) const
{
    if (!shape_ || column < 0 || column >= columnCount())
        throw DbError(QStringLiteral("07009"), 0, QStringLiteral("Columna fuera de rango"));
    return shape_->kinds[static_cast<size_t>(column)];
}

qint64 RecordSet::columnSize(int column) const
{
    if (!shape_ || column < 0 || column >= columnCount())
        throw DbError(QStringLiteral("07009"), 0, QStringLiteral("Columna fuera de rango"));
    return shape_->sizes[static_cast<size_t>(column)];
}

int RecordSet::columnIndex(QAnyStringView name) const
{
    if (!shape_)
        return -1;
    Shape& shape = *shape_;
    const int tag = name.visit([](auto view) {
        if constexpr (std::is_same_v<decltype(view), QLatin1StringView>)
            return 2;
        else if constexpr (std::is_same_v<decltype(view), QStringView>)
            return 3;
        else
            return 1;
    });
    const int known = shape.remembered(name.data(), name.size_bytes(), tag);
    if (known != -2)
        return known;
    const int column = shape.find(name);
    shape.remember(name.data(), name.size_bytes(), tag, column);
    return column;
}

int RecordSet::columnOrThrow(QAnyStringView name) const
{
    const int column = columnIndex(name);
    if (column < 0)
        throw DbError(QStringLiteral("42S22"), 0,
                      QStringLiteral("No se encontró el campo '%1' en el conjunto de registros").arg(name.toString()));
    return column;
}

Field RecordSet::field(QAnyStringView name) const
{
    return field(columnOrThrow(name));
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
    const int columns = columnCount();
    if (row < 0 || row >= rows_ || column < 0 || column >= columns)
        throw DbError(QStringLiteral("07009"), 0, QStringLiteral("Fila o columna fuera de rango"));
    const Cell& cell = cells_[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
    const ValueKind kind = shape_->valueKinds[static_cast<size_t>(column)];
    return cell.length < 0 ? Field(nullptr, -1, kind) : Field(data_.data() + cell.offset, cell.length, kind);
}

// ---------------------------------------------------------------------------------------------
// Statement: one statement handle of a connection, either prepared once (SQLPrepare, then
// SQLExecute per use) or the connection's direct one (SQLExecDirect of whatever text comes). Its
// parameter and column bindings stay in place between uses and change only when a value no longer
// fits them.

class Connection::Statement {
public:
    Statement(Connection& connection, const QString& sql, bool prepared)
        : connection_(&connection), prepared_(prepared)
    {
        setSql(sql);
        connection.statements_.push_back(this);
    }

    ~Statement()
    {
        release();
        if (connection_) {
            auto& list = connection_->statements_;
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
        }
    }

    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void setSql(const QString& sql)
    {
        // The direct statement is often given the same text again (a look-up run in a loop): its
        // bytes, and what its lone value was found to be, are kept while the text stays.
        if (!text_.isEmpty() && sql == sql_)
            return;
        sql_ = sql;
        text_ = sql.toUtf8();
        lowerText_.clear();
        onlyReads_ = needsItsSession_ = kind_ = -1;
        scalarType_ = 0;
    }

    // The text's bytes in lower case (ASCII), made when first asked: what a change of a table's
    // shape looks for the table's name in.
    const QByteArray& lowerText()
    {
        if (lowerText_.isEmpty())
            lowerText_ = text_.toLower();
        return lowerText_;
    }

    // Told only when a failure or a long silence asks, so the common run pays nothing for them.
    bool onlyReads()
    {
        if (onlyReads_ < 0)
            onlyReads_ = statementOnlyReads(sql_) ? 1 : 0;
        return onlyReads_ == 1;
    }
    bool needsItsSession()
    {
        if (needsItsSession_ < 0)
            needsItsSession_ = statementNeedsItsSession(sql_) ? 1 : 0;
        return needsItsSession_ == 1;
    }
    TextKind kind()
    {
        if (kind_ < 0)
            kind_ = static_cast<int>(textKind(sql_));
        return static_cast<TextKind>(kind_);
    }
    bool isPrepared() const { return prepared_; }
    quint64 lastUse = 0;  // when a kept statement last ran, for dropping the least used
    // Kept by its text: its result is described anew each run, as the direct statement's is (a
    // table changed by another session in between can answer with other columns).
    bool describesEachTime = false;

    // The handle, allocated (and prepared) on first use and again after the session was lost.
    void ensureHandle()
    {
        if (stmt_ != SQL_NULL_HSTMT)
            return;
        SQLHDBC dbc = static_cast<SQLHDBC>(connection_->dbc_);
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt), SQL_HANDLE_DBC, dbc, sql_);
        stmt_ = stmt;
        SQLSetStmtAttr(stmt_, SQL_ATTR_ROWS_FETCHED_PTR, &fetched_, 0);
        if (connection_->dialect_ == Dialect::SqlServer && connection_->limits_.readSeconds > 0)
            SQLSetStmtAttr(stmt_, SQL_ATTR_QUERY_TIMEOUT,
                           reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(connection_->limits_.readSeconds)), 0);
        if (prepared_) {
            SQLRETURN rc = SQLPrepare(stmt_, reinterpret_cast<SQLCHAR*>(text_.data()),
                                      static_cast<SQLINTEGER>(text_.size()));
            if (!SQL_SUCCEEDED(rc)) {
                DbError error = diagnostics(SQL_HANDLE_STMT, stmt_, sql_);
                release();
                throw error;
            }
        }
    }

    // The handle goes with its session; bindings are made again on the next one.
    void release()
    {
        if (stmt_ != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
        stmt_ = SQL_NULL_HSTMT;
        for (Slot& slot : slots_)
            slot.bound = false;
        boundParams_ = 0;
        boundShape_ = nullptr;
        rowArraySize_ = 1;
    }

    void detach() { connection_ = nullptr; }
    Connection* connection() const { return connection_; }
    const QString& sql() const { return sql_; }

    // Binds one value per marker; `count` values, the i-th given by valueAt(i).
    template <typename ValueAt>
    void bind(qsizetype count, ValueAt valueAt)
    {
        if (count < boundParams_) {
            SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
            for (Slot& slot : slots_)
                slot.bound = false;
        }
        if (static_cast<qsizetype>(slots_.size()) < count)
            slots_.resize(static_cast<size_t>(count));
        for (qsizetype i = 0; i < count; ++i)
            bindOne(static_cast<SQLUSMALLINT>(i + 1), slots_[static_cast<size_t>(i)], valueAt(i));
        boundParams_ = count;
    }

    // Gives back the buffers of long values once they are sent, so a statement kept for the next
    // batch holds no megabytes; those markers are bound again at their next use.
    void releaseLongValues()
    {
        constexpr size_t kKeptBytes = 4096;
        for (Slot& slot : slots_) {
            if (slot.buffer.capacity() > kKeptBytes) {
                std::string().swap(slot.buffer);
                slot.bound = false;
            }
        }
    }

    // SQL_NO_DATA (a search that matched nothing) or success; a failure throws.
    SQLRETURN execute()
    {
        ++statementCounter;
        const SQLRETURN rc = prepared_ ? SQLExecute(stmt_)
                                       : SQLExecDirect(stmt_, reinterpret_cast<SQLCHAR*>(text_.data()),
                                                       static_cast<SQLINTEGER>(text_.size()));
        if (rc != SQL_NO_DATA)
            check(rc, SQL_HANDLE_STMT, stmt_, sql_);
        return rc;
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

    // Leaves the handle ready for its next use: no open cursor.
    void finish()
    {
        if (stmt_ != SQL_NULL_HSTMT)
            SQLFreeStmt(stmt_, SQL_CLOSE);
    }

    void fetchAll(RecordSet& rs)
    {
        // A prepared statement's columns stay what they were (short of a change to its tables in
        // between, which a value longer than its column would then tell).
        if (!prepared_ || !shape_ || describesEachTime) {
            SQLSMALLINT columns = 0;
            check(SQLNumResultCols(stmt_, &columns), SQL_HANDLE_STMT, stmt_, sql_);
            if (columns == 0)
                return;  // a statement that returns no rows
            describe(columns);
        }
        rs.shape_ = shape_;
        if (shape_->bounded)
            fetchInBlocks(rs);
        else
            fetchRowByRow(rs);
        rs.position_ = 0;
    }

private:
    struct Slot {
        std::string buffer;
        SQLLEN indicator = 0;
        SQLSMALLINT cType = 0;
        SQLSMALLINT sqlType = 0;
        SQLULEN columnSize = 0;
        const char* boundData = nullptr;
        bool bound = false;
    };

    // The result's columns; the shape of the last result is kept when this one is alike, with the
    // names it has already looked up.
    void describe(SQLSMALLINT columns)
    {
        std::vector<QByteArray> raw(static_cast<size_t>(columns));
        std::vector<SQLSMALLINT> types(static_cast<size_t>(columns));
        std::vector<qint64> sizes(static_cast<size_t>(columns));
        std::vector<SQLSMALLINT> cTypes(static_cast<size_t>(columns), SQL_C_CHAR);
        std::vector<SQLLEN> widths(static_cast<size_t>(columns));
        for (SQLSMALLINT c = 1; c <= columns; ++c) {
            SQLCHAR name[256] = {};
            SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            check(SQLDescribeCol(stmt_, c, name, sizeof name, &nameLength, &type, &size, &digits, &nullable),
                  SQL_HANDLE_STMT, stmt_, sql_);
            raw[c - 1] = QByteArray(reinterpret_cast<char*>(name), qstrnlen(reinterpret_cast<char*>(name), sizeof name));
            types[c - 1] = type;
            sizes[c - 1] = static_cast<qint64>(size);
            widths[c - 1] = isBinaryType(type) ? 0 : blockWidth(type, size);
            if (type == SQL_TINYINT || type == SQL_SMALLINT || type == SQL_INTEGER || type == SQL_BIGINT) {
                // Whole numbers come in binary and are written as text here: the driver would
                // format each through printf.
                SQLLEN isUnsigned = SQL_FALSE;
                SQLColAttribute(stmt_, c, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &isUnsigned);
                cTypes[c - 1] = isUnsigned == SQL_TRUE ? SQL_C_UBIGINT : SQL_C_SBIGINT;
                widths[c - 1] = sizeof(SQLBIGINT);
            }
        }
        if (shape_ && shape_->sameAs(raw, types, sizes, cTypes))
            return;
        auto shape = std::make_shared<RecordSet::Shape>();
        shape->names.reserve(raw.size());
        shape->kinds.reserve(raw.size());
        for (size_t c = 0; c < raw.size(); ++c) {
            shape->names.push_back(QString::fromUtf8(raw[c]));
            shape->kinds.push_back(kindOf(types[c]));
            shape->valueKinds.push_back(valueKind(types[c]));
            shape->bounded = shape->bounded && widths[c] > 0;
        }
        shape->rawNames = std::move(raw);
        shape->sqlTypes = std::move(types);
        shape->sizes = std::move(sizes);
        shape->cTypes = std::move(cTypes);
        shape->widths = std::move(widths);
        shape_ = std::move(shape);
    }

    void setRowArraySize(SQLULEN rows)
    {
        if (rowArraySize_ == rows)
            return;
        check(SQLSetStmtAttr(stmt_, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(rows), 0),
              SQL_HANDLE_STMT, stmt_, sql_);
        rowArraySize_ = rows;
    }

    // Rows come in blocks of bound columns: far fewer driver calls than one per value.
    void fetchInBlocks(RecordSet& rs)
    {
        const auto& widths = shape_->widths;
        const auto& cTypes = shape_->cTypes;
        const size_t columns = widths.size();
        // The driver keeps the whole result on the client and knows its size: a lookup of one row
        // binds one row, not a full block, and the record set is sized once.
        SQLLEN expected = 0;
        SQLRowCount(stmt_, &expected);
        const SQLULEN block = expected > 0 && expected < 256 ? static_cast<SQLULEN>(expected) : 256;
        if (boundShape_ != shape_.get() || boundBlock_ < block) {
            if (boundShape_)
                SQLFreeStmt(stmt_, SQL_UNBIND);
            boundShape_ = nullptr;
            const SQLULEN rows = block;
            buffers_.resize(columns);
            indicators_.resize(columns);
            for (size_t c = 0; c < columns; ++c) {
                buffers_[c].resize(static_cast<size_t>(widths[c]) * rows);
                indicators_[c].resize(rows);
                check(SQLBindCol(stmt_, static_cast<SQLUSMALLINT>(c + 1), cTypes[c], buffers_[c].data(), widths[c],
                                 indicators_[c].data()),
                      SQL_HANDLE_STMT, stmt_, sql_);
            }
            boundShape_ = shape_.get();
            boundBlock_ = rows;
        }
        setRowArraySize(block);
        if (expected > 0)
            rs.cells_.reserve(static_cast<size_t>(expected) * columns);
        bool sized = false;
        for (;;) {
            SQLRETURN rc = SQLFetchScroll(stmt_, SQL_FETCH_NEXT, 0);
            if (rc == SQL_NO_DATA)
                break;
            check(rc, SQL_HANDLE_STMT, stmt_, sql_);
            for (SQLULEN row = 0; row < fetched_; ++row) {
                for (size_t c = 0; c < columns; ++c) {
                    const SQLLEN indicator = indicators_[c][row];
                    if (indicator == SQL_NULL_DATA) {
                        rs.cells_.push_back({0, -1});
                        continue;
                    }
                    const char* value = buffers_[c].data() + row * static_cast<size_t>(widths[c]);
                    if (cTypes[c] != SQL_C_CHAR) {
                        char text[24];
                        std::to_chars_result written;
                        if (cTypes[c] == SQL_C_SBIGINT) {
                            SQLBIGINT n;
                            std::memcpy(&n, value, sizeof n);
                            written = std::to_chars(text, text + sizeof text, static_cast<long long>(n));
                        } else {
                            SQLUBIGINT n;
                            std::memcpy(&n, value, sizeof n);
                            written = std::to_chars(text, text + sizeof text, static_cast<unsigned long long>(n));
                        }
                        const auto length = static_cast<int>(written.ptr - text);
                        rs.cells_.push_back({static_cast<qint64>(rs.data_.size()), length});
                        rs.data_.append(text, static_cast<size_t>(length));
                        continue;
                    }
                    if (indicator == SQL_NO_TOTAL || indicator >= widths[c])
                        throw DbError(QStringLiteral("01004"), 0,
                                      QStringLiteral("Valor más largo que su columna en '%1'").arg(shape_->names[c]),
                                      sql_);
                    rs.cells_.push_back({static_cast<qint64>(rs.data_.size()), static_cast<int>(indicator)});
                    rs.data_.append(value, static_cast<size_t>(indicator));
                }
            }
            rs.rows_ += static_cast<qsizetype>(fetched_);
            if (!sized && expected > rs.rows_ && rs.rows_ > 0) {
                // The first block tells how many bytes a row takes.
                const double perRow = static_cast<double>(rs.data_.size()) / static_cast<double>(rs.rows_);
                rs.data_.reserve(static_cast<size_t>(perRow * static_cast<double>(expected) * 1.1) + 64);
                sized = true;
            }
        }
    }

    void fetchRowByRow(RecordSet& rs)
    {
        if (boundShape_) {
            SQLFreeStmt(stmt_, SQL_UNBIND);
            boundShape_ = nullptr;
        }
        setRowArraySize(1);
        const auto columns = static_cast<SQLSMALLINT>(shape_->widths.size());
        SQLLEN expected = 0;
        SQLRowCount(stmt_, &expected);
        if (expected > 0)
            rs.cells_.reserve(static_cast<size_t>(expected) * static_cast<size_t>(columns));
        char buffer[8192];
        for (;;) {
            SQLRETURN rc = SQLFetch(stmt_);
            if (rc == SQL_NO_DATA)
                break;
            check(rc, SQL_HANDLE_STMT, stmt_, sql_);
            for (SQLSMALLINT c = 1; c <= columns; ++c)
                readCell(rs, c, isBinaryType(shape_->sqlTypes[c - 1]) ? SQL_C_BINARY : SQL_C_CHAR, buffer,
                         sizeof buffer);
            ++rs.rows_;
        }
    }

    void readCell(RecordSet& rs, SQLUSMALLINT column, SQLSMALLINT cType, char* buffer, SQLLEN bufferSize)
    {
        const auto offset = static_cast<qint64>(rs.data_.size());
        const bool null = !readValue(column, cType, buffer, bufferSize, rs.data_);
        rs.cells_.push_back({offset, null ? -1 : static_cast<int>(static_cast<qint64>(rs.data_.size()) - offset)});
    }

    // Appends the column's value of the current row to `out`; false for NULL.
    bool readValue(SQLUSMALLINT column, SQLSMALLINT cType, char* buffer, SQLLEN bufferSize, std::string& out)
    {
        // Text arrives NUL-terminated, so each call yields one byte less than the buffer.
        const SQLLEN chunk = cType == SQL_C_CHAR ? bufferSize - 1 : bufferSize;
        for (;;) {
            SQLLEN indicator = 0;
            SQLRETURN rc = SQLGetData(stmt_, column, cType, buffer, bufferSize, &indicator);
            if (rc == SQL_NO_DATA)
                return true;
            check(rc, SQL_HANDLE_STMT, stmt_, sql_);
            if (indicator == SQL_NULL_DATA)
                return false;
            if (rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator > chunk)) {
                out.append(buffer, static_cast<size_t>(chunk));
                continue;  // truncated: more of this value follows
            }
            out.append(buffer, static_cast<size_t>(indicator));
            return true;
        }
    }

public:
    // The first column of the first row, read alone: a lookup needs no record set.
    QVariant fetchScalar()
    {
        if (!prepared_ || scalarType_ == 0 || describesEachTime) {
            SQLSMALLINT columns = 0;
            check(SQLNumResultCols(stmt_, &columns), SQL_HANDLE_STMT, stmt_, sql_);
            if (columns == 0)
                return {};
        }
        if (scalarType_ == 0 || describesEachTime) {
            SQLCHAR name[256];
            SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            check(SQLDescribeCol(stmt_, 1, name, sizeof name, &nameLength, &type, &size, &digits, &nullable),
                  SQL_HANDLE_STMT, stmt_, sql_);
            scalarType_ = isBinaryType(type) ? SQL_C_BINARY : SQL_C_CHAR;
        }
        if (boundShape_) {
            SQLFreeStmt(stmt_, SQL_UNBIND);
            boundShape_ = nullptr;
        }
        setRowArraySize(1);
        SQLRETURN rc = SQLFetch(stmt_);
        if (rc == SQL_NO_DATA)
            return {};
        check(rc, SQL_HANDLE_STMT, stmt_, sql_);
        char buffer[512];
        scalar_.clear();
        if (!readValue(1, scalarType_, buffer, sizeof buffer, scalar_))
            return {};
        return QString::fromUtf8(scalar_.data(), static_cast<qsizetype>(scalar_.size()));
    }

private:
    void bindOne(SQLUSMALLINT number, Slot& slot, const QVariant& value)
    {
        SQLSMALLINT cType = SQL_C_CHAR;
        SQLSMALLINT sqlType = SQL_VARCHAR;
        std::string& buffer = slot.buffer;
        // A number bound in its binary form.
        auto binary = [&](auto n, SQLSMALLINT c, SQLSMALLINT sql) {
            buffer.resize(sizeof n);
            std::memcpy(buffer.data(), &n, sizeof n);
            cType = c;
            sqlType = sql;
            slot.indicator = sizeof n;
        };

        const int type = value.typeId();
        if (type != QMetaType::QString && type != QMetaType::QByteArray && value.isNull()) {
            // NULL of any type: the binding in place serves.
            slot.indicator = SQL_NULL_DATA;
            if (slot.bound)
                return;
            buffer.assign(1, '\0');
            slot.columnSize = 1;
        } else {
            switch (type) {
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
                binary(static_cast<SQLBIGINT>(value.toLongLong()), SQL_C_SBIGINT, SQL_BIGINT);
                break;
            }
            case QMetaType::ULong:
            case QMetaType::ULongLong: {
                binary(static_cast<SQLUBIGINT>(value.toULongLong()), SQL_C_UBIGINT, SQL_BIGINT);
                break;
            }
            case QMetaType::Double:
            case QMetaType::Float: {
                binary(value.toDouble(), SQL_C_DOUBLE, SQL_DOUBLE);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                buffer.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
                cType = SQL_C_BINARY;
                sqlType = bytes.size() > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY;
                slot.indicator = static_cast<SQLLEN>(buffer.size());
                break;
            }
            case QMetaType::QDate:
                buffer = value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
                slot.indicator = static_cast<SQLLEN>(buffer.size());
                break;
            case QMetaType::QDateTime: {
                // Date and time as written, whatever the time zone makes of them (a Chilean
                // midnight can fall in a daylight-saving gap).
                const QDateTime dt = value.toDateTime();
                buffer = (dt.date().toString(QStringLiteral("yyyy-MM-dd ")) +
                          dt.time().toString(QStringLiteral("HH:mm:ss"))).toStdString();
                slot.indicator = static_cast<SQLLEN>(buffer.size());
                break;
            }
            case QMetaType::QString:
                assignUtf8(buffer, *static_cast<const QString*>(value.constData()));
                sqlType = buffer.size() > 4000 ? SQL_LONGVARCHAR : SQL_VARCHAR;
                slot.indicator = static_cast<SQLLEN>(buffer.size());
                break;
            default:
                assignUtf8(buffer, value.toString());
                sqlType = buffer.size() > 4000 ? SQL_LONGVARCHAR : SQL_VARCHAR;
                slot.indicator = static_cast<SQLLEN>(buffer.size());
                break;
            }
        }
        const SQLULEN columnSize = std::max<SQLULEN>(1, buffer.capacity());
        if (slot.bound && slot.cType == cType && slot.sqlType == sqlType && slot.boundData == buffer.data() &&
            slot.columnSize == columnSize)
            return;
        check(SQLBindParameter(stmt_, number, SQL_PARAM_INPUT, cType, sqlType, columnSize, 0, buffer.data(),
                               static_cast<SQLLEN>(buffer.capacity()), &slot.indicator),
              SQL_HANDLE_STMT, stmt_, sql_);
        slot.cType = cType;
        slot.sqlType = sqlType;
        slot.columnSize = columnSize;
        slot.boundData = buffer.data();
        slot.bound = true;
    }

    Connection* connection_;
    bool prepared_;
    SQLHSTMT stmt_ = SQL_NULL_HSTMT;
    QString sql_;
    QByteArray text_;
    QByteArray lowerText_;  // lowerText(), made when first asked
    std::deque<Slot> slots_;  // bound by address: never moved once made
    qsizetype boundParams_ = 0;
    std::shared_ptr<RecordSet::Shape> shape_;
    const RecordSet::Shape* boundShape_ = nullptr;
    SQLULEN boundBlock_ = 0;
    SQLULEN rowArraySize_ = 1;
    SQLULEN fetched_ = 0;
    std::vector<std::vector<char>> buffers_;
    std::vector<std::vector<SQLLEN>> indicators_;
    SQLSMALLINT scalarType_ = 0;  // how a prepared statement's lone value is read, once known
    std::string scalar_;
    int onlyReads_ = -1;  // unknown until asked
    int needsItsSession_ = -1;
    int kind_ = -1;
};

// ---------------------------------------------------------------------------------------------
// Connection

void setDefaultSessionLimits(const SessionLimits& limits)
{
    std::lock_guard lock(limitsMutex);
    defaultLimits = limits;
}

SessionLimits defaultSessionLimits()
{
    std::lock_guard lock(limitsMutex);
    return defaultLimits;
}

Connection::Connection(Dialect dialect) : dialect_(dialect), limits_(defaultSessionLimits()) {}

Connection::~Connection()
{
    try {
        close();
    } catch (...) {
    }
    direct_.reset();
    batchStatements_.clear();
    keptStatements_.clear();
    for (Statement* s : statements_)
        s->detach();
    statements_.clear();
}

void Connection::open(const QString& connectionString, int loginTimeoutSeconds)
{
    SessionLimits limits = defaultSessionLimits();
    if (loginTimeoutSeconds > 0)
        limits.connectSeconds = loginTimeoutSeconds;
    open(connectionString, limits);
}

void Connection::open(const QString& connectionString, const SessionLimits& limits)
{
    close();
    connectionString_ = connectionString;
    nodes_ = nodeConnectionStrings(connectionString);
    node_ = 0;
    limits_ = limits;
    connect();
}

// One node alone: connects to it. Several: from the node of the session before (the next one when
// that session was lost, since its node may be down), each in turn until one answers and is ready;
// when none does, the first node's failure is told.
void Connection::connect()
{
    if (nodes_.size() <= 1) {
        // One server, its port perhaps given with it ("10.0.0.5:3307"): its node's string says so.
        connectTo(nodes_.empty() ? connectionString_ : nodes_.front());
        return;
    }
    const qsizetype count = nodes_.size();
    const qsizetype first = lost_ ? (node_ + 1) % count : node_;
    std::optional<DbError> failure;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype node = (first + i) % count;
        try {
            connectTo(nodes_.at(node));
            if (!nodeReady()) {
                dropSession();
                throw DbError(QStringLiteral("08S01"), 1047,
                              QStringLiteral("El nodo del servidor de base de datos no está listo para recibir sentencias."));
            }
            node_ = node;
            return;
        } catch (const DbError& e) {
            if (!failure)
                failure = e;
        }
    }
    throw *failure;
}

// Whether the node takes statements: a cluster's node that has lost the cluster or is still
// catching up with it (not ready), or one set aside for maintenance (rejecting queries), answers
// them only with error 1047. A server outside a cluster has neither setting, and is ready.
bool Connection::nodeReady()
{
    if (dialect_ != Dialect::MariaDB)
        return true;
    const std::pair<const char*, const char*> checks[] = {{"SHOW GLOBAL STATUS LIKE 'wsrep_ready'", "ON"},
                                                          {"SHOW GLOBAL VARIABLES LIKE 'wsrep_reject_queries'", "NONE"}};
    for (const auto& [sql, expected] : checks) {
        // A failure here means the next node; no such setting, a server outside a cluster.
        const OwnAnswer answer = askOnItsOwnHandle(static_cast<SQLHDBC>(dbc_), sql, 2);
        if (!answer.answered || (answer.row && qstricmp(answer.value.constData(), expected) != 0))
            return false;
    }
    return true;
}

// Whether the session is on a node of a Galera cluster: a server built without the cluster has no
// such variable, and a session lost here is found by the next statement.
bool Connection::onClusterNode()
{
    const OwnAnswer answer = askOnItsOwnHandle(static_cast<SQLHDBC>(dbc_), "SELECT @@wsrep_on", 1);
    return answer.row && answer.value == "1";
}

void Connection::connectTo(const QString& connectionString)
{
    SQLHDBC dbc = SQL_NULL_HDBC;
    check(SQLAllocHandle(SQL_HANDLE_DBC, environment(), &dbc), SQL_HANDLE_ENV, environment());
    if (limits_.connectSeconds > 0) {
        SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(limits_.connectSeconds)), 0);
        // FreeTDS reads this one as its wait for every request too, as it always has here.
        if (dialect_ == Dialect::SqlServer)
            SQLSetConnectAttr(dbc, SQL_ATTR_CONNECTION_TIMEOUT,
                              reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(limits_.connectSeconds)), 0);
    }
    QString full = connectionString;
    if (dialect_ == Dialect::MariaDB) {
        // The driver's own keys: the client library gives up on a silent server after these.
        if (!full.isEmpty() && !full.endsWith(QLatin1Char(';')))
            full += QLatin1Char(';');
        const std::pair<const char*, int> keys[] = {{"CONN_TIMEOUT", limits_.connectSeconds},
                                                    {"READ_TIMEOUT", limits_.readSeconds},
                                                    {"WRITE_TIMEOUT", limits_.writeSeconds}};
        for (const auto& [key, seconds] : keys) {
            if (seconds > 0)
                full += QStringLiteral("%1=%2;").arg(QLatin1String(key)).arg(seconds);
        }
    }
    QByteArray text = full.toUtf8();
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    QElapsedTimer timer;
    timer.start();
    SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                    static_cast<SQLSMALLINT>(text.size()), out, sizeof out, &outLength,
                                    SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        DbError error = diagnostics(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        if (limits_.connectSeconds > 0 && error.isConnectionLost() &&
            timer.elapsed() >= limits_.connectSeconds * 1000 - 250) {
            DbError timeout(error.sqlState(), error.nativeCode(),
                            QStringLiteral("El servidor de base de datos no respondió en %1 segundos.")
                                .arg(limits_.connectSeconds));
            timeout.driverMessage_ = error.message();
            timeout.timeout_ = true;
            throw timeout;
        }
        // A server that is down or out of reach: whoever opens the connection tells it as every
        // window tells a lost server, never in the driver's words.
        const int native = error.nativeCode();
        if (error.isConnectionLost() || native == 2002 || native == 2003 || native == 2005)
            throw error.toldAs(QStringLiteral("No se pudo conectar con el servidor de base de datos."));
        throw error;
    }
    dbc_ = dbc;
    open_ = true;
    lost_ = false;
    maxPacket_ = 0;
    dropSpares();
    temporaryTables_.clear();
    lastExchangeMs_ = nowMs();
    trace(TraceEvent::Kind::Open, this);
    try {
        setUpSession();
    } catch (...) {
        dropSession();
        throw;
    }
}

void Connection::setUpSession()
{
    SQLHDBC dbc = static_cast<SQLHDBC>(dbc_);
    if (!catalog_.isEmpty()) {
        // Back in the database the lost session had chosen.
        check(SQLSetConnectAttr(dbc, SQL_ATTR_CURRENT_CATALOG, catalog_.data(), static_cast<SQLINTEGER>(catalog_.size())),
              SQL_HANDLE_DBC, dbc);
        catalog_.clear();
    }
    if (dialect_ == Dialect::MariaDB) {
        // Month and day names from DATE_FORMAT in Spanish, for every report and list; and no
        // session waits for a row lock longer than the setting says. On a node of a cluster the
        // new session's first read (whether the node is in a cluster) waits until the node has
        // applied what the cluster committed: a session made again on another node reads what the
        // lost one wrote. After it a read outside a transaction reads what the node has applied
        // (another node's commit of the last milliseconds may not be there yet, as it would not
        // have been a moment earlier): what a write decides from is read again inside its
        // transaction, which first waits the same way (beginTransaction). One server, or a build
        // without the cluster, keeps the variable and ignores it.
        QString sql = QStringLiteral("SET lc_time_names = 'es_CL', wsrep_sync_wait = 1");
        if (limits_.lockWaitSeconds > 0)
            sql += QStringLiteral(", innodb_lock_wait_timeout = %1").arg(limits_.lockWaitSeconds);
        if (limits_.statementSeconds > 0)
            sql += QStringLiteral(", max_statement_time = %1, lock_wait_timeout = %1").arg(limits_.statementSeconds);
        runOnItsOwn(sql);
        cluster_ = onClusterNode();
        if (cluster_)
            runOnItsOwn(QStringLiteral("SET wsrep_sync_wait = 0"));
    } else if (limits_.lockWaitSeconds > 0) {
        runOnItsOwn(QStringLiteral("SET LOCK_TIMEOUT %1").arg(limits_.lockWaitSeconds * 1000));
    }
}

// On a handle of its own: a session made again in the middle of a statement must leave the direct
// handle's text as that statement set it.
void Connection::runOnItsOwn(const QString& sql)
{
    Statement statement(*this, sql, false);
    run(statement, {}, nullptr);
}

// Frees the session's handles, remembering the database it was in.
void Connection::dropSession()
{
    autocommitLeftOff_ = false;
    if (!dbc_)
        return;
    SQLHDBC dbc = static_cast<SQLHDBC>(dbc_);
    if (open_) {
        char name[256] = {};
        SQLINTEGER length = 0;
        if (SQL_SUCCEEDED(SQLGetConnectAttr(dbc, SQL_ATTR_CURRENT_CATALOG, name, sizeof name - 1, &length)) &&
            length > 0 && length < static_cast<SQLINTEGER>(sizeof name))
            catalog_ = QByteArray(name, length);
    }
    for (Statement* s : statements_)
        s->release();
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    dbc_ = nullptr;
    open_ = false;
    maxPacket_ = 0;
}

std::unique_ptr<Connection> Connection::another()
{
    return another(limits_);
}

std::unique_ptr<Connection> Connection::another(const SessionLimits& limits)
{
    auto otra = std::make_unique<Connection>(dialect_);
    // On this session's node first: what this one just wrote is there already.
    otra->connectionString_ = connectionString_;
    otra->nodes_ = nodes_;
    otra->node_ = node_;
    otra->limits_ = limits;
    otra->connect();
    if (dialect_ == Dialect::MariaDB) {
        QString base = scalar(QStringLiteral("SELECT DATABASE()")).toString();
        if (!base.isEmpty())
            otra->execute(QStringLiteral("USE `%1`").arg(base.replace(QLatin1Char('`'), QStringLiteral("``"))));
    }
    return otra;
}

// The sessions waiting to be lent again, and the sessions lent now: those go back only while the
// generation they were lent in lasts.
struct ConnectionSpares {
    // One: a workstation claims one run at a time (a claim taken inside another connects for
    // itself), so each connection keeps at most one idle session on the server.
    static constexpr size_t kWaiting = 1;
    std::mutex mutex;
    std::vector<std::unique_ptr<Connection>> waiting;
    quint64 generation = 0;
};

LentConnection Connection::lendAnother()
{
    if (!spares_)
        spares_ = std::make_shared<ConnectionSpares>();
    LentConnection lent;
    {
        const std::lock_guard lock(spares_->mutex);
        if (!spares_->waiting.empty()) {
            lent.session_ = std::move(spares_->waiting.back());
            spares_->waiting.pop_back();
        }
        lent.generation_ = spares_->generation;
    }
    if (!lent.session_)
        lent.session_ = another();
    lent.home_ = spares_;
    return lent;
}

// The session is made again (perhaps on another node), closed or in another database: what waits
// is closed, and what is lent now is closed when it comes back.
void Connection::dropSpares()
{
    if (!spares_)
        return;
    std::vector<std::unique_ptr<Connection>> closing;
    {
        const std::lock_guard lock(spares_->mutex);
        ++spares_->generation;
        closing.swap(spares_->waiting);
    }
}

LentConnection::LentConnection() = default;

LentConnection::~LentConnection()
{
    giveBack();
}

LentConnection::LentConnection(LentConnection&& other) noexcept
    : session_(std::move(other.session_)), home_(std::move(other.home_)), generation_(other.generation_)
{
}

LentConnection& LentConnection::operator=(LentConnection&& other) noexcept
{
    if (this != &other) {
        giveBack();
        session_ = std::move(other.session_);
        home_ = std::move(other.home_);
        generation_ = other.generation_;
    }
    return *this;
}

void LentConnection::giveBack() noexcept
{
    // Declared first, so that a session not taken back is closed after the lock is let go.
    std::unique_ptr<Connection> session = std::move(session_);
    const std::shared_ptr<ConnectionSpares> home = home_.lock();
    home_.reset();
    if (!session || !home || session->transactionDepth() > 0 || !session->isUsable())
        return;
    try {
        const std::lock_guard lock(home->mutex);
        if (home->generation == generation_ && home->waiting.size() < ConnectionSpares::kWaiting)
            home->waiting.push_back(std::move(session));
    } catch (...) {
        // No room for it: it is closed.
    }
}

void Connection::close()
{
    dropSpares();
    if (open_)
        trace(TraceEvent::Kind::Close, this);
    if (dbc_) {
        SQLHDBC dbc = static_cast<SQLHDBC>(dbc_);
        if (open_ && transactionDepth_ > 0)
            SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
        dropSession();
    }
    if (transactionDepth_ > 0)
        --openTransactions;
    transactionDepth_ = 0;
    transactionEnded_ = false;
    endedByAnother_ = false;
    guardHeld_ = false;
    lost_ = false;
    catalog_.clear();
    keptStatements_.clear();
    seenTexts_.clear();
}

bool Connection::isOpen() const
{
    return open_;
}

// Throws unless a statement can run now; a lost session comes back here, outside a transaction.
void Connection::requireUsable()
{
    if (open_ && autocommitLeftOff_ && transactionDepth_ == 0) {
        // Nothing outside a transaction runs out of autocommit: it is put back before the statement.
        autocommitLeftOff_ = false;
        SQLHDBC dbc = static_cast<SQLHDBC>(dbc_);
        if (!SQL_SUCCEEDED(SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0))) {
            const DbError error = diagnostics(SQL_HANDLE_DBC, dbc);
            if (!error.isConnectionLost())
                fail(error, 0);
            reconnect();  // a new session starts in autocommit
        }
    }
    if (open_) {
        if (transactionEnded_) {
            // Lost to another session, it is told as the deadlock it was, so that the whole
            // transaction runs again whichever statement found it gone.
            DbError error(endedByAnother_ ? QStringLiteral("40001") : QStringLiteral("25000"),
                          endedByAnother_ ? 1213 : 0,
                          QStringLiteral("La transacción en curso ya se anuló; ninguno de sus cambios se guardó."));
            error.endedTransaction_ = true;
            throw error;
        }
        return;
    }
    if (!lost_)
        throw DbError(QStringLiteral("08003"), 0, QStringLiteral("La conexión no está abierta"));
    if (transactionDepth_ > 0) {
        DbError error(QStringLiteral("08003"), 0,
                      QStringLiteral("Se perdió la conexión con el servidor de base de datos durante una transacción; "
                                     "ninguno de sus cambios se guardó."));
        error.endedTransaction_ = true;
        throw error;
    }
    try {
        connect();
    } catch (const DbError& e) {
        DbError error(e.sqlState(), e.nativeCode(),
                      QStringLiteral("No se pudo volver a conectar con el servidor de base de datos.") +
                          (e.isTimeout() ? QLatin1Char(' ') + e.message() : QString()));
        error.driverMessage_ = e.driverMessage();
        error.timeout_ = e.isTimeout();
        throw error;
    }
}

// The session is gone: drops it and, outside a transaction, connects again now.
void Connection::reconnect()
{
    dropSession();
    lost_ = true;
    requireUsable();
}

// The first statement of a transaction that began without an exchange of its own found the session
// gone: nothing of the transaction ran on it, so the transaction begins again on a new session, as
// it would have had its beginning found the loss.
void Connection::beginAgainOnNewSession()
{
    const int depth = transactionDepth_;
    transactionDepth_ = 0;  // for the moment: a session is made again only outside a transaction
    try {
        reconnect();
    } catch (...) {
        transactionDepth_ = depth;
        throw;
    }
    transactionDepth_ = depth;
    SQLHDBC dbc = static_cast<SQLHDBC>(dbc_);
    if (!SQL_SUCCEEDED(SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
        fail(diagnostics(SQL_HANDLE_DBC, dbc), 0);
    lastExchangeMs_ = nowMs();
}

// Whether the statement can be sent on a new session as it stands: it asks for nothing only the
// lost session held, and names none of its temporary tables (on a new session the name would be
// missing, or another table's).
bool Connection::fitsNewSession(Statement& statement) const
{
    const QString& sql = statement.sql();
    return !statement.needsItsSession() &&
           std::none_of(temporaryTables_.begin(), temporaryTables_.end(),
                        [&sql](const QString& name) { return sql.contains(name, Qt::CaseInsensitive); });
}

// A session silent for a while may have been closed under it (a restart of the server): before a
// statement that could write, the server is asked, so the statement goes to a live session (a new
// one when the old was gone), never to a dead one, whose failure would leave unknown whether the
// server had done it. Reads that fit a new session are not asked for: one that fails is sent again.
void Connection::reviveIfIdle(Statement& statement)
{
    if (transactionDepth_ > 0 || !open_ || nowMs() - lastExchangeMs_ < kIdleBeforeAskingMs ||
        (statement.onlyReads() && fitsNewSession(statement)))
        return;
    SQLUINTEGER dead = SQL_CD_FALSE;
    const SQLRETURN rc = SQLGetConnectAttr(static_cast<SQLHDBC>(dbc_), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
    if (!SQL_SUCCEEDED(rc) || dead == SQL_CD_FALSE) {
        lastExchangeMs_ = nowMs();
        return;
    }
    if (fitsNewSession(statement)) {
        reconnect();
        return;
    }
    dropSession();
    lost_ = true;
    throw DbError(QStringLiteral("08S01"), 2006,
                  QStringLiteral("Se perdió la conexión con el servidor de base de datos. "
                                 "Se volverá a conectar en el próximo intento."),
                  statement.sql());
}

// Whether a statement that failed may be sent again on a new session: outside a transaction, lost
// with its session (not given up for a silent server, which would be waited for twice), and a read
// that fits a new session. A write is never sent twice: the server may have done it before the
// session went.
bool Connection::mayRepeat(Statement& statement, const DbError& e, qint64 elapsedMs)
{
    return transactionDepth_ == 0 && e.isConnectionLost() && !ranOutOfTime(elapsedMs) && statement.onlyReads() &&
           fitsNewSession(statement);
}

// Whether a failure came after the read or write limit ran out.
bool Connection::ranOutOfTime(qint64 elapsedMs) const
{
    const int limit = std::min(limits_.readSeconds > 0 ? limits_.readSeconds : INT_MAX,
                               limits_.writeSeconds > 0 ? limits_.writeSeconds : INT_MAX);
    return limit != INT_MAX && elapsedMs >= static_cast<qint64>(limit) * 1000 - 250;
}

// The names of the temporary tables the session makes and drops (the common statements are told
// apart by their first letter alone).
void Connection::noteTemporaryTables(const QString& sql)
{
    if (dialect_ != Dialect::MariaDB)
        return;
    const QStringView text = QStringView(sql).trimmed();
    if (text.isEmpty() || (text.front().toUpper() != QLatin1Char('C') && text.front().toUpper() != QLatin1Char('D')))
        return;
    static const QRegularExpression creates(
        QStringLiteral(R"(^CREATE\s+(?:OR\s+REPLACE\s+)?TEMPORARY\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?([`\w.$]+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drops(
        QStringLiteral(R"(^DROP\s+TEMPORARY\s+TABLE\s+(?:IF\s+EXISTS\s+)?([`\w.$\s,]+))"),
        QRegularExpression::CaseInsensitiveOption);
    auto name = [](QString full) {
        full.remove(QLatin1Char('`'));
        return full.section(QLatin1Char('.'), -1).trimmed().toLower();
    };
    if (const QRegularExpressionMatch m = creates.match(text); m.hasMatch()) {
        const QString table = name(m.captured(1));
        if (std::find(temporaryTables_.begin(), temporaryTables_.end(), table) == temporaryTables_.end())
            temporaryTables_.push_back(table);
    } else if (const QRegularExpressionMatch d = drops.match(text); d.hasMatch()) {
        for (const QString& each : d.captured(1).split(QLatin1Char(','))) {
            const QString table = name(each);
            temporaryTables_.erase(std::remove(temporaryTables_.begin(), temporaryTables_.end(), table),
                                   temporaryTables_.end());
        }
    }
}

// Turns a failure into what the caller can act on: a lost session or a timeout drops the session
// (the next use connects again), a deadlock ends the transaction, a lock wait that ran out is
// told as such; anything else goes as the driver said it. `mayHaveWritten`: the failed call was a
// write outside a transaction, or a commit, which the server may have done before the session went.
void Connection::fail(const DbError& e, qint64 elapsedMs, bool mayHaveWritten)
{
    QString message;
    bool timeout = false;
    bool ended = false;
    // On a node of a cluster a savepoint of the open transaction found missing (1305) means the
    // server rolled the transaction back, aborted by another node's commit, without the deadlock
    // reaching this session: it is that deadlock.
    const bool lostUnseen = cluster_ && transactionDepth_ > 0 && e.nativeCode() == 1305;
    // An insert that waited for a table's auto-increment lock, held by another session's insert of
    // a selection, and lost the deadlock or the wait, is told by InnoDB only as a counter it could
    // not read (1467): after a deadlock the transaction is gone, after the wait only the statement.
    // Rolled back here either way, it is the deadlock it was, and runs again whole.
    const bool autoIncrementLost = dialect_ == Dialect::MariaDB && e.nativeCode() == 1467;
    if (autoIncrementLost && transactionDepth_ > 0 && open_)
        SQLEndTran(SQL_HANDLE_DBC, static_cast<SQLHDBC>(dbc_), SQL_ROLLBACK);
    if (e.sqlState() == QLatin1String("HYT00")) {
        timeout = true;
        message = QStringLiteral("El servidor de base de datos no respondió en %1 segundos; la operación se canceló.")
                      .arg(limits_.readSeconds);
    } else if (e.isConnectionLost()) {
        const int limit = std::min(limits_.readSeconds > 0 ? limits_.readSeconds : INT_MAX,
                                   limits_.writeSeconds > 0 ? limits_.writeSeconds : INT_MAX);
        timeout = ranOutOfTime(elapsedMs);
        ended = transactionDepth_ > 0;
        dropSession();
        lost_ = true;
        transactionEnded_ = ended;
        message = timeout ? QStringLiteral("El servidor de base de datos no respondió en %1 segundos.").arg(limit)
                          : QStringLiteral("Se perdió la conexión con el servidor de base de datos.");
        if (mayHaveWritten)
            message += ended ? QStringLiteral(" No se sabe si la transacción alcanzó a guardarse: revise sus cambios "
                                              "antes de repetirla.")
                             : QStringLiteral(" No se sabe si la operación alcanzó a guardarse: revísela antes de "
                                              "repetirla.");
        else if (ended)
            message += QStringLiteral(" La transacción en curso se anuló; ninguno de sus cambios se guardó.");
        if (!ended)
            message += QStringLiteral(" Se volverá a conectar en el próximo intento.");
    } else if (e.isDeadlock() || lostUnseen || autoIncrementLost) {
        ended = transactionDepth_ > 0;
        transactionEnded_ = ended;
        endedByAnother_ = ended;
        if (lostUnseen)
            lastTransactionLost_ = true;
        message = QStringLiteral("Otro usuario modificaba los mismos datos al mismo tiempo y la operación se anuló. "
                                 "Inténtelo de nuevo.");
    } else if (dialect_ == Dialect::MariaDB && e.nativeCode() == 1969) {
        // The session's own limit for a statement (statementSeconds): the server ended it.
        timeout = true;
        message = QStringLiteral("El servidor de base de datos no terminó la operación en %1 segundos; se canceló.")
                      .arg(limits_.statementSeconds);
    } else if (e.isLockWaitTimeout()) {
        message = QStringLiteral("Otro usuario tiene en uso los datos que se querían modificar; se esperó %1 segundos "
                                 "sin que los liberara. Inténtelo de nuevo.")
                      .arg(limits_.lockWaitSeconds);
    } else {
        throw e;
    }
    const bool toldAsDeadlock = lostUnseen || autoIncrementLost;
    DbError error(toldAsDeadlock ? QStringLiteral("40001") : e.sqlState(), toldAsDeadlock ? 1213 : e.nativeCode(), message,
                  e.statement());
    error.driverMessage_ = e.message();
    error.timeout_ = timeout;
    error.endedTransaction_ = ended;
    throw error;
}

Connection::Statement& Connection::directStatement()
{
    if (!direct_)
        direct_ = std::make_unique<Statement>(*this, QString(), false);
    return *direct_;
}

// The direct statement sends its text to be prepared and run in one exchange, which the server
// prepares anew every time; a read of one table, or a write of one table given values, whose text
// comes a second time is prepared on its own handle instead and kept for the session, and then only
// runs: about a third of the server's work for the look-ups and writes an operation repeats. Seen
// once, a text is only remembered: a text made anew each time (its values written in) would cost a
// prepare of its own.
Connection::Statement& Connection::statementForText(const QString& sql, qsizetype params, Keeping keeping)
{
    if (dialect_ == Dialect::MariaDB) {
        for (const auto& kept : keptStatements_) {
            if (kept->sql() == sql) {
                kept->lastUse = ++uses_;
                return *kept;
            }
        }
    }
    Statement& direct = directStatement();
    direct.setSql(sql);
    if (dialect_ != Dialect::MariaDB)
        return direct;
    const TextKind kind = direct.kind();
    if ((kind != TextKind::Read && (kind != TextKind::Write || params == 0)) || sql.contains(QLatin1Char(';')))
        return direct;
    const size_t hash = qHash(sql);
    if (std::find(seenTexts_.begin(), seenTexts_.end(), hash) == seenTexts_.end()) {
        constexpr size_t kSeen = 256;
        if (seenTexts_.size() < kSeen)
            seenTexts_.push_back(hash);
        else
            seenTexts_[seenNext_++ % kSeen] = hash;
        return direct;
    }
    if (keeping == Keeping::ByShape && !ofOneTable(QStringView(sql).trimmed(), kind == TextKind::Read))
        return direct;
    // Enough for the look-ups and writes of the longest operation (a receipt's booking, a
    // family's enrolment), well within the server's limit of prepared statements for the
    // workstations of a campus.
    constexpr size_t kKept = 48;
    if (keptStatements_.size() >= kKept) {
        const auto oldest = std::min_element(keptStatements_.begin(), keptStatements_.end(),
                                             [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
        keptStatements_.erase(oldest);
    }
    keptStatements_.push_back(std::make_unique<Statement>(*this, sql, true));
    keptStatements_.back()->lastUse = ++uses_;
    keptStatements_.back()->describesEachTime = true;
    return *keptStatements_.back();
}

// Their handles go (the server forgets them); the statements stay, to be prepared again at their
// next use: one of them can be the statement running now, whose session is being made again.
void Connection::forgetKeptStatements(const std::optional<std::vector<QByteArray>>& onlyOf)
{
    for (const auto& kept : keptStatements_) {
        if (!onlyOf || std::any_of(onlyOf->begin(), onlyOf->end(),
                                   [&kept](const QByteArray& table) { return namesTable(kept->lowerText(), table); }))
            kept->release();
    }
}

template <typename ValueAt>
qint64 Connection::runBound(Statement& statement, qsizetype count, ValueAt valueAt, RecordSet* rows, QVariant* value)
{
    if (transactionDepth_ > 0)
        return runBoundOnce(statement, count, valueAt, rows, value);
    // A statement on its own that lost a deadlock (on a cluster, also to another node's commit) was
    // rolled back whole by the server, so nothing of it stands: it runs again, as a transaction that
    // lost one does (retryTransaction), and the conflict is told only once the runs again are spent.
    RetryBudget budget;
    for (;;) {
        try {
            return runBoundOnce(statement, count, valueAt, rows, value);
        } catch (const DbError& e) {
            if (!e.isDeadlock() || transactionDepth_ > 0 || !budget.again(e))
                throw;
            if (rows)
                *rows = RecordSet();
        }
    }
}

template <typename ValueAt>
qint64 Connection::runBoundOnce(Statement& statement, qsizetype count, ValueAt valueAt, RecordSet* rows, QVariant* value)
{
    requireUsable();
    reviveIfIdle(statement);
    if (tracing) {
        Params values;
        for (qsizetype i = 0; i < count; ++i)
            values << valueAt(i);
        trace(TraceEvent::Kind::Statement, this, statement.sql(), std::move(values));
    }
    if (statementFaultSet) {
        if (std::optional<DbError> refused = statementFaultAnswerer(*this, statement.sql()))
            fail(*refused, 0, transactionDepth_ == 0 && !statement.onlyReads());
    }
    // A statement that changes the session or a table's shape: what was kept prepared is prepared
    // again after it (a temporary table made anew with other columns, another database in use);
    // after a table made, dropped or emptied, only what names that table.
    if (!keptStatements_.empty() && statement.kind() == TextKind::ChangesShapes)
        forgetKeptStatements(tablesShapedBy(statement.sql()));
    // Another database in use: the sessions lent from here would be in the old one.
    if (spares_ && statement.kind() == TextKind::ChangesShapes && isWord(leadingWord(statement.sql()), "USE"))
        dropSpares();
    for (bool again = false;; again = true) {
        const qint64 started = nowMs();
        try {
            statement.ensureHandle();
            statement.bind(count, valueAt);
            statement.execute();
            qint64 result = -1;
            if (rows)
                statement.fetchAll(*rows);
            else if (value)
                *value = statement.fetchScalar();
            else if (!statement.hasResultSet())
                result = statement.rowCount();
            statement.finish();
            lastExchangeMs_ = nowMs();
            beganUnanswered_ = false;
            noteTemporaryTables(statement.sql());
            return result;
        } catch (const DbError& e) {
            statement.finish();
            // A failed statement's handle is not used again: the driver leaves the direct handle's
            // server statement as the failed text made it and binds the next text's values over
            // it, and a prepared one that returns rows (INSERT … RETURNING) waits for ever at its
            // next run. The next run prepares on a new handle.
            statement.release();
            if (!again && statement.isPrepared() &&
                (e.nativeCode() == kNeedsPreparingAgain || e.nativeCode() == kStatementForgotten ||
                 (e.nativeCode() == kColumnsChanged && statement.onlyReads()))) {
                // Its tables changed beyond what the server prepares again by itself, another
                // session changed the columns of a read, or the server forgot it: prepared again,
                // run again.
                if (rows)
                    *rows = RecordSet();
                continue;
            }
            if (!again && mayRepeat(statement, e, nowMs() - started)) {
                reconnect();
                if (rows)
                    *rows = RecordSet();
                continue;
            }
            const bool firstOfTransaction = std::exchange(beganUnanswered_, false);
            if (!again && firstOfTransaction && transactionDepth_ == 1 && e.isConnectionLost() &&
                !ranOutOfTime(nowMs() - started) && fitsNewSession(statement)) {
                beginAgainOnNewSession();
                if (rows)
                    *rows = RecordSet();
                continue;
            }
            fail(e, nowMs() - started, transactionDepth_ == 0 && !statement.onlyReads());
        }
    }
}

qint64 Connection::run(Statement& statement, const Params& params, RecordSet* rows, QVariant* value)
{
    return runBound(statement, params.size(), [&params](qsizetype i) -> const QVariant& { return params.at(i); },
                    rows, value);
}

qint64 Connection::execute(const QString& sql, const Params& params)
{
    requireUsable();
    Statement& statement = statementForText(sql, params.size());
    return run(statement, params, nullptr);
}

RecordSet Connection::query(const QString& sql, const Params& params)
{
    return query(sql, params, Keeping::ByShape);
}

RecordSet Connection::query(const QString& sql, const Params& params, Keeping keeping)
{
    requireUsable();
    Statement& statement = statementForText(sql, params.size(), keeping);
    RecordSet rs;
    run(statement, params, &rs);
    return rs;
}

QVariant Connection::scalar(const QString& sql, const Params& params)
{
    requireUsable();
    Statement& statement = statementForText(sql, params.size());
    QVariant value;
    run(statement, params, nullptr, &value);
    return value;
}

PreparedStatement Connection::prepare(const QString& sql)
{
    return PreparedStatement(*this, sql);
}

qint64 Connection::insertRows(const QString& insert, const std::vector<Params>& rows, const QString& tail)
{
    BatchInsert batch(*this, insert, tail);
    for (const Params& row : rows)
        batch.add(row);
    return batch.finish();
}

qint64 Connection::lastInsertId()
{
    const QString sql = dialect_ == Dialect::MariaDB ? QStringLiteral("SELECT LAST_INSERT_ID()")
                                                     : QStringLiteral("SELECT CAST(SCOPE_IDENTITY() AS BIGINT)");
    return scalar(sql).toLongLong();
}

qint64 Connection::maxPacketBytes()
{
    requireUsable();
    if (maxPacket_ == 0) {
        // SQL Server has no such limit; its 2,100 parameters per statement bound a batch instead.
        maxPacket_ = dialect_ == Dialect::MariaDB ? scalar(QStringLiteral("SELECT @@max_allowed_packet")).toLongLong()
                                                  : qint64(64) << 20;
    }
    return maxPacket_;
}

void Connection::beginTransaction()
{
    // Still out of autocommit since a commit on this session a moment ago (a run of transactions
    // one after another): the transaction begins with its first statement, without an exchange of
    // its own. After a longer while autocommit is put back and taken off again as for any
    // transaction, an exchange that finds a session gone meanwhile and makes it again before
    // anything of the transaction has run.
    // An open session stays the one it is through requireUsable (it makes one again only when
    // none is open, or to put autocommit back, which this skips).
    constexpr qint64 kInSuccessionMs = 1000;
    const bool leftOff = open_ && autocommitLeftOff_ && transactionDepth_ == 0 &&
                         nowMs() - lastExchangeMs_ < kInSuccessionMs;
    if (leftOff)
        autocommitLeftOff_ = false;
    requireUsable();
    SQLHDBC dbc = static_cast<SQLHDBC>(dbc_);
    if (transactionDepth_ == 0) {
        trace(TraceEvent::Kind::Begin, this);
        SQLRETURN rc = leftOff ? SQL_SUCCESS
                               : SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
        if (!SQL_SUCCEEDED(rc)) {
            // Nothing of the transaction has run yet: a session found gone is made again for it.
            const DbError error = diagnostics(SQL_HANDLE_DBC, dbc);
            if (!error.isConnectionLost())
                fail(error, 0);
            reconnect();
            dbc = static_cast<SQLHDBC>(dbc_);
            rc = SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
            if (!SQL_SUCCEEDED(rc))
                fail(diagnostics(SQL_HANDLE_DBC, dbc), 0);
        }
        beganUnanswered_ = leftOff;
        if (!beganUnanswered_)
            lastExchangeMs_ = nowMs();
        ++openTransactions;
        lastTransactionLost_ = false;
    } else {
        execute(QStringLiteral("SAVEPOINT kalmeo_sp%1").arg(transactionDepth_));
    }
    ++transactionDepth_;
    if (transactionDepth_ == 1 && cluster_) {
        // First a wait until the node has applied what the cluster committed, so that the
        // transaction reads and locks the latest rows. Then the transaction's guard: gone when the
        // server rolls the transaction back. On a node of a cluster another node's commit may
        // abort this transaction with the deadlock never reaching the session, whose next
        // statements would then run in a new transaction of their own; the commit and a failed
        // body's rollback look for the guard first.
        try {
            execute(QStringLiteral("SET STATEMENT wsrep_sync_wait = 1 FOR START TRANSACTION"));
            execute(QStringLiteral("SAVEPOINT kalmeo_tx"));
        } catch (...) {
            endTransactionLevel();
            throw;
        }
        guardHeld_ = true;
    }
}

// Releases the transaction's guard, as the transaction ends: a guard found missing ends the
// transaction as lost unseen (see fail), which the body's retry then reads.
void Connection::releaseTransactionGuard()
{
    if (!guardHeld_)
        return;
    guardHeld_ = false;
    execute(QStringLiteral("RELEASE SAVEPOINT kalmeo_tx"));
}

void Connection::commitTransaction()
{
    requireUsable();
    SQLHDBC dbc = static_cast<SQLHDBC>(dbc_);
    if (transactionDepth_ > 1) {
        // The level is gone whatever the server says, so an outer commit never mistakes itself
        // for an inner one.
        --transactionDepth_;
        execute(QStringLiteral("RELEASE SAVEPOINT kalmeo_sp%1").arg(transactionDepth_));
        return;
    }
    releaseTransactionGuard();  // a transaction lost unseen fails here, before its commit
    trace(TraceEvent::Kind::Commit, this);
    const qint64 started = nowMs();
    if (commitFaultSet) {
        if (std::optional<DbError> refused = commitFaultAnswerer(*this)) {
            SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
            fail(*refused, nowMs() - started, true);
        }
    }
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    if (!SQL_SUCCEEDED(rc))
        fail(diagnostics(SQL_HANDLE_DBC, dbc), nowMs() - started, true);
    lastExchangeMs_ = nowMs();
    transactionDepth_ = 0;
    --openTransactions;
    autocommitLeftOff_ = true;
}

// One level less with nothing to undo on the server: the session or the transaction is already gone.
void Connection::endTransactionLevel()
{
    if (transactionDepth_ == 0)
        return;
    if (--transactionDepth_ > 0)
        return;
    --openTransactions;
    transactionEnded_ = false;
    endedByAnother_ = false;
    guardHeld_ = false;
    if (open_) {
        SQLHDBC dbc = static_cast<SQLHDBC>(dbc_);
        SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
        SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    }
}

void Connection::rollbackTransaction()
{
    if (transactionDepth_ == 0)
        return;
    if (!open_ || transactionEnded_) {
        endTransactionLevel();
        return;
    }
    if (transactionDepth_ > 1) {
        --transactionDepth_;
        execute(QStringLiteral("ROLLBACK TO SAVEPOINT kalmeo_sp%1").arg(transactionDepth_));
        return;
    }
    if (guardHeld_) {
        // Whatever made the body give up may have come of the transaction lost unseen.
        try {
            releaseTransactionGuard();
        } catch (...) {
            // Asked only to tell; the rollback below goes on regardless.
        }
        if (!open_ || transactionEnded_) {
            endTransactionLevel();
            return;
        }
    }
    SQLHDBC dbc = static_cast<SQLHDBC>(dbc_);
    transactionDepth_ = 0;
    --openTransactions;
    trace(TraceEvent::Kind::Rollback, this);
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    if (!SQL_SUCCEEDED(rc))
        fail(diagnostics(SQL_HANDLE_DBC, dbc), 0);
}

// ---------------------------------------------------------------------------------------------
// PreparedStatement

PreparedStatement::PreparedStatement() = default;

PreparedStatement::PreparedStatement(Connection& connection, const QString& sql)
    : statement_(std::make_unique<Connection::Statement>(connection, sql, true))
{
    // Prepared now, so a statement the server refuses fails where it is written. Preparing writes
    // nothing: on a session found gone it is done again on a new one.
    connection.requireUsable();
    for (bool again = false;; again = true) {
        try {
            statement_->ensureHandle();
            return;
        } catch (const DbError& e) {
            if (again || !e.isConnectionLost() || connection.transactionDepth() > 0)
                connection.fail(e, 0);
            connection.reconnect();
        }
    }
}

PreparedStatement::~PreparedStatement() = default;
PreparedStatement::PreparedStatement(PreparedStatement&&) noexcept = default;
PreparedStatement& PreparedStatement::operator=(PreparedStatement&&) noexcept = default;

namespace {

Connection& connectionOf(Connection::Statement* statement)
{
    if (!statement || !statement->connection())
        throw DbError(QStringLiteral("08003"), 0, QStringLiteral("La conexión de la sentencia ya no existe"));
    return *statement->connection();
}

}  // namespace

qint64 PreparedStatement::execute(const Params& params)
{
    return connectionOf(statement_.get()).run(*statement_, params, nullptr);
}

RecordSet PreparedStatement::query(const Params& params)
{
    RecordSet rs;
    connectionOf(statement_.get()).run(*statement_, params, &rs);
    return rs;
}

QVariant PreparedStatement::scalar(const Params& params)
{
    QVariant value;
    connectionOf(statement_.get()).run(*statement_, params, nullptr, &value);
    return value;
}

const QString& PreparedStatement::sql() const
{
    static const QString none;
    return statement_ ? statement_->sql() : none;
}

// ---------------------------------------------------------------------------------------------
// BatchInsert

namespace {

// More rows per statement save little once the round trips are few, and cost a longer prepare.
constexpr qsizetype kMostRowsPerStatement = 1000;
// The packet's fixed part: command, statement id, flags, iteration count, the new-bound flag.
constexpr qint64 kPacketOverhead = 1024;

}  // namespace

BatchInsert::BatchInsert(Connection& connection, const QString& insert, const QString& tail, OwnTransaction own)
    : connection_(connection), insert_(insert.trimmed()), tail_(tail.trimmed()),
      returning_(tail_.startsWith(QLatin1String("RETURNING"), Qt::CaseInsensitive)), own_(own)
{
    if (own_ == OwnTransaction::Always)
        transaction_ = std::make_unique<Transaction>(connection);
}

BatchInsert::~BatchInsert() = default;

// Bytes a row takes in the execute packet, at most: per value its type (2), a length (up to 9) and
// its bytes, and a bit of the NULL map; text at three bytes a character unless `exact`.
qint64 BatchInsert::estimateBytes(const Params& row, bool exact)
{
    qint64 bytes = 0;
    for (const QVariant& value : row) {
        bytes += 12;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Double:
        case QMetaType::Float:
            bytes += 8;
            break;
        case QMetaType::QString: {
            // Three bytes a unit at most; counted exactly only for a row that might not fit.
            const QString& text = *static_cast<const QString*>(value.constData());
            bytes += exact ? utf8Length(text) : text.size() * 3;
            break;
        }
        case QMetaType::QByteArray:
            bytes += static_cast<const QByteArray*>(value.constData())->size();
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            bytes += 19;
            break;
        default:
            bytes += utf8Length(value.toString());
            break;
        }
    }
    return bytes;
}

void BatchInsert::add(Params row)
{
    if (finished_ || failed_)
        throw DbError(QStringLiteral("HY010"), 0, QStringLiteral("La inserción por lotes ya terminó"));
    if (columns_ < 0) {
        if (row.isEmpty()) {
            abandon();
            throw DbError(QStringLiteral("07002"), 0, QStringLiteral("Una fila sin valores no se puede insertar"));
        }
        columns_ = static_cast<int>(row.size());
        const qsizetype markers = connection_.dialect() == Dialect::MariaDB ? 65535 : 2000;
        rowsPerStatement_ = std::max<qsizetype>(1, std::min(kMostRowsPerStatement, markers / columns_));
        const qint64 text = (insert_.size() + tail_.size()) * 3 + rowsPerStatement_ * (columns_ * 3 + 3) + 16;
        budget_ = connection_.maxPacketBytes() - kPacketOverhead - text;
    } else if (row.size() != columns_) {
        abandon();
        throw DbError(QStringLiteral("07002"), 0,
                      QStringLiteral("La fila %1 trae %2 valores y las anteriores %3")
                          .arg(added_ + 1)
                          .arg(row.size())
                          .arg(columns_));
    }
    qint64 bytes = estimateBytes(row, false);
    if (bytes > budget_)
        bytes = estimateBytes(row, true);
    if (bytes > budget_) {
        // Sent, it would make the server drop the session.
        abandon();
        throw DbError(QStringLiteral("22001"), 1153,
                      QStringLiteral("La fila %1 no cabe en un paquete del servidor (%2 bytes como máximo)")
                          .arg(added_ + 1)
                          .arg(budget_));
    }
    if (!pending_.empty() && pendingBytes_ + bytes > budget_)
        flush(false);
    if (pending_.empty())
        pending_.reserve(static_cast<size_t>(rowsPerStatement_));
    pending_.push_back(std::move(row));
    pendingBytes_ += bytes;
    ++added_;
    if (static_cast<qsizetype>(pending_.size()) >= rowsPerStatement_)
        flush(false);
}

void BatchInsert::abandon()
{
    // A statement that failed is not used again: the driver may not have read all the server said
    // of its failure (the rows a RETURNING tail sent before it), and the next use would read that.
    connection_.batchStatements_.clear();
    failed_ = true;
    transaction_.reset();
    pending_.clear();
    pendingBytes_ = 0;
}

Connection::Statement& Connection::batchStatement(const QString& sql)
{
    const auto kept = std::find_if(batchStatements_.begin(), batchStatements_.end(),
                                   [&sql](const auto& entry) { return entry.first == sql; });
    if (kept != batchStatements_.end()) {
        // The last used goes to the back: the front is the one to drop.
        std::rotate(kept, kept + 1, batchStatements_.end());
        return *batchStatements_.back().second;
    }
    // Enough for the shapes of one unit of the widest mass process (a course's final record
    // upserts eight tables), so a run of units prepares none of them again.
    constexpr size_t kKept = 8;
    if (batchStatements_.size() >= kKept)
        batchStatements_.erase(batchStatements_.begin());
    batchStatements_.emplace_back(sql, std::make_unique<Statement>(*this, sql, true));
    return *batchStatements_.back().second;
}

Connection::Statement& BatchInsert::statementFor(qsizetype rows)
{
    QString row = QStringLiteral("(?");
    for (int c = 1; c < columns_; ++c)
        row += QStringLiteral(", ?");
    row += QLatin1Char(')');
    QString sql = insert_ + QStringLiteral(" VALUES ");
    sql.reserve(sql.size() + rows * (row.size() + 2) + tail_.size() + 1);
    for (qsizetype r = 0; r < rows; ++r) {
        if (r > 0)
            sql += QStringLiteral(", ");
        sql += row;
    }
    if (!tail_.isEmpty())
        sql += QLatin1Char(' ') + tail_;
    return connection_.batchStatement(sql);
}

void BatchInsert::flush(bool last)
{
    if (pending_.empty())
        return;
    try {
        // A batch sent as one statement is undone by the server alone when it fails; one of several
        // statements runs within a transaction of its own, so a later statement's failure takes the
        // earlier ones back.
        if (!last && !transaction_ && own_ == OwnTransaction::ForSeveralStatements)
            transaction_ = std::make_unique<Transaction>(connection_);
        const qsizetype rows = static_cast<qsizetype>(pending_.size());
        Connection::Statement& statement = statementFor(rows);
        const qsizetype columns = columns_;
        RecordSet back;
        try {
            const qint64 counted = connection_.runBound(
                statement, rows * columns,
                [this, columns](qsizetype i) -> const QVariant& {
                    return pending_[static_cast<size_t>(i / columns)].at(i % columns);
                },
                returning_ ? &back : nullptr, nullptr);
            if (!returning_)
                counted_ += counted;
        } catch (...) {
            statement.releaseLongValues();
            throw;
        }
        statement.releaseLongValues();
        if (returning_) {
            // A statement that returns rows counts no rows matched: the rows returned are the count.
            for (qsizetype r = 0; r < back.recordCount(); ++r) {
                Params row;
                for (int col = 0; col < back.columnCount(); ++col)
                    row << back.at(r, col).toVariant();
                returned_.push_back(std::move(row));
            }
            counted_ += back.recordCount();
        }
    } catch (...) {
        // A failed row fails the batch: nothing of it stays.
        abandon();
        throw;
    }
    pending_.clear();
    pendingBytes_ = 0;
}

qint64 BatchInsert::finish()
{
    if (finished_ || failed_)
        throw DbError(QStringLiteral("HY010"), 0, QStringLiteral("La inserción por lotes ya terminó"));
    flush(true);
    if (transaction_)
        transaction_->commit();
    finished_ = true;
    return counted_;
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

void setTraceObserver(std::function<void(const TraceEvent&)> observer)
{
    tracing = static_cast<bool>(observer);
    traceObserver = std::move(observer);
}

void setCommitFault(std::function<std::optional<DbError>(const Connection&)> answerer)
{
    commitFaultSet = static_cast<bool>(answerer);
    commitFaultAnswerer = std::move(answerer);
}

void setStatementFault(std::function<std::optional<DbError>(const Connection&, const QString&)> answerer)
{
    statementFaultSet = static_cast<bool>(answerer);
    statementFaultAnswerer = std::move(answerer);
}

quint64 statementsExecuted()
{
    return statementCounter;
}

namespace {

struct OdbcAttribute {
    QString key;
    QString text;   // as written in the string, quoted or not
    QString value;  // unquoted
};

// The attributes of a connection string, "KEY=value;" or "KEY={value};" ("}}" a brace inside).
std::vector<OdbcAttribute> odbcAttributes(const QString& text)
{
    std::vector<OdbcAttribute> attributes;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), i);
        if (equals < 0)
            break;
        OdbcAttribute a;
        a.key = text.mid(i, equals - i).trimmed();
        qsizetype j = equals + 1;
        if (j < text.size() && text[j] == QLatin1Char('{')) {
            ++j;
            while (j < text.size()) {
                if (text[j] == QLatin1Char('}')) {
                    if (j + 1 < text.size() && text[j + 1] == QLatin1Char('}')) {
                        a.value += QLatin1Char('}');
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                a.value += text[j++];
            }
            a.text = text.mid(equals + 1, j - equals - 1);
            j = text.indexOf(QLatin1Char(';'), j);
            if (j < 0)
                j = text.size();
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), j);
            j = end < 0 ? text.size() : end;
            a.text = a.value = text.mid(equals + 1, j - equals - 1);
        }
        if (!a.key.isEmpty())
            attributes.push_back(std::move(a));
        i = j + 1;
    }
    return attributes;
}

struct ClusterNode {
    QString host;
    QString port;  // empty: the string's own PORT
};

// "host", "host:port" or "[IPv6]:port"; an IPv6 address without brackets is a host alone.
ClusterNode clusterNode(const QString& item)
{
    const QString text = item.trimmed();
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close > 0) {
            const QString rest = text.mid(close + 1);
            return {text.mid(1, close - 1), rest.startsWith(QLatin1Char(':')) ? rest.mid(1) : QString()};
        }
    }
    if (text.count(QLatin1Char(':')) == 1)
        return {text.section(QLatin1Char(':'), 0, 0), text.section(QLatin1Char(':'), 1)};
    return {text, {}};
}

}  // namespace

QStringList nodeConnectionStrings(const QString& connectionString)
{
    const std::vector<OdbcAttribute> attributes = odbcAttributes(connectionString);
    const auto server = std::find_if(attributes.begin(), attributes.end(), [](const OdbcAttribute& a) {
        return a.key.compare(QLatin1String("SERVER"), Qt::CaseInsensitive) == 0;
    });
    if (server == attributes.end())
        return {connectionString};
    const QString& list = server->value;
    if (!list.contains(QLatin1Char(',')) && !list.startsWith(QLatin1Char('[')) && list.count(QLatin1Char(':')) != 1)
        return {connectionString};
    const auto isPort = [](const OdbcAttribute& a) { return a.key.compare(QLatin1String("PORT"), Qt::CaseInsensitive) == 0; };
    const bool hasPort = std::any_of(attributes.begin(), attributes.end(), isPort);
    QStringList strings;
    for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const ClusterNode node = clusterNode(item);
        QString text;
        for (const OdbcAttribute& a : attributes) {
            if (&a == &*server) {
                text += QStringLiteral("%1=%2;").arg(a.key, odbcValue(node.host));
                if (!hasPort && !node.port.isEmpty())
                    text += QStringLiteral("PORT=%1;").arg(odbcValue(node.port));
            } else if (isPort(a) && !node.port.isEmpty()) {
                text += QStringLiteral("%1=%2;").arg(a.key, odbcValue(node.port));
            } else {
                text += QStringLiteral("%1=%2;").arg(a.key, a.text);
            }
        }
        strings << text;
    }
    return strings.isEmpty() ? QStringList{connectionString} : strings;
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
