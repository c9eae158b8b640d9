/*
 * Keeps a local SQLite file: creates it, opens it, and runs statements with bound values, turning
 * failures into ScratchError. Paths go through resolveLocalPath first, so creating and opening
 * agree on the file whatever case the caller wrote. The one handle, db_, is shared by query, the
 * transaction calls and each Prepared; execute is query with its rows dropped. bind serves both
 * query and Prepared, so values are stored alike by either road. A closed database has a null db_,
 * which query and the Prepared constructor report through fail.
 */
#include "platform/scratch_db.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace kalmeo::platform {

ScratchError::ScratchError(const QString& path, const QString& message)
    : std::runtime_error((path + QStringLiteral(": ") + message).toStdString()), path_(path), message_(message)
{
}

// Case is ignored and the first match wins when two columns share a name; -1 when there is none.
int Rows::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Walks the path part by part and takes the spelling found on disk. With tmp/datos.db on a
// case-sensitive disk, "Tmp\Datos.DB" gives "tmp/datos.db". An exact match is preferred to one
// that differs in case.
QString resolveLocalPath(const QString& path)
{
    // Backslashes are turned first, since elsewhere than on Windows cleanPath takes them for
    // ordinary characters of a name.
    QString clean = QDir::cleanPath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (clean.isEmpty())
        return clean;
    const bool absolute = clean.startsWith(QLatin1Char('/'));
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    bool exists = true;
    for (const QString& part : parts) {
        QString name = part;
        if (exists && part != QLatin1String(".") && part != QLatin1String("..")) {
            QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
            if (!QFileInfo::exists(dir.filePath(part))) {
                // Without Hidden, names that begin with a dot would not be listed and so could not
                // match.
                const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
                // Once a part is not found, the parts after it are kept as written, which lets
                // createEmpty name a file that does not exist yet.
                exists = false;
                for (const QString& entry : entries) {
                    if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                        name = entry;
                        exists = true;
                        break;
                    }
                }
            }
        }
        if (!current.isEmpty() && !current.endsWith(QLatin1Char('/')))
            current += QLatin1Char('/');
        current += name;
    }
    return current;
}

// Destroys whatever the path held. The folder must already exist, since SQLite creates the file
// but not its directories.
void ScratchDb::createEmpty(const QString& path)
{
    const QString file = resolveLocalPath(path);
    if (QFileInfo::exists(file) && !QFile::remove(file))
        throw ScratchError(file, QStringLiteral("no se pudo borrar el archivo"));
    // A rollback journal or WAL left by a crash would otherwise be replayed into the new file.
    QFile::remove(file + QStringLiteral("-journal"));
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString message;
    if (rc != SQLITE_OK)
        message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    else if (sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr) != SQLITE_OK)
        message = QString::fromUtf8(sqlite3_errmsg(db));  // writes the header, so the file is a database
    // A failed open can still leave a handle to close. The message was copied beforehand because
    // its text belongs to that handle; closing null does nothing.
    sqlite3_close(db);
    if (!message.isEmpty())
        throw ScratchError(file, message);
}

ScratchDb::ScratchDb(const QString& path) : path_(resolveLocalPath(path))
{
    if (!QFileInfo::exists(path_))
        throw ScratchError(path_, QStringLiteral("no existe la base de datos temporal"));
    // Without the CREATE flag a file that vanished since the check above is an error, not a new
    // empty database.
    const int rc = sqlite3_open_v2(QFile::encodeName(path_).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        QString message = QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        // The destructor does not run when a constructor throws, so the handle is released here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw ScratchError(path_, message);
    }
    // A statement that meets another connection's lock keeps trying for up to 2 s before it fails
    // as busy.
    sqlite3_busy_timeout(db_, 2000);
}

ScratchDb::~ScratchDb()
{
    close();
}

// May be called again: the null handle makes later calls do nothing. Work not committed is rolled
// back. The v2 close lets a Prepared that is still alive be finalized afterwards, when SQLite
// frees the connection.
void ScratchDb::close()
{
    if (db_) {
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// Reads the connection's latest error, so call it before another SQLite call on that connection
// replaces the text.
void ScratchDb::fail(const QString& what) const
{
    QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("la base de datos está cerrada");
    if (!what.isEmpty())
        message += QStringLiteral(" [") + what + QLatin1Char(']');
    throw ScratchError(path_, message);
}

// The count must match exactly; SQLite itself would take a missing value as NULL without a word.
// Its parameters count from 1, the list from 0.
void ScratchDb::bind(sqlite3_stmt* statement, const QVariantList& params)
{
    if (sqlite3_bind_parameter_count(statement) != params.size())
        throw ScratchError(path_, QStringLiteral("la sentencia espera %1 valores y recibió %2")
                                      .arg(sqlite3_bind_parameter_count(statement))
                                      .arg(params.size()));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& value = params.at(i);
        const int index = i + 1;
        int rc = SQLITE_OK;
        // Tested before the type, or an invalid variant would fall to the default branch and be
        // stored as empty text instead of NULL.
        if (value.isNull()) {
            rc = sqlite3_bind_null(statement, index);
        } else {
            switch (value.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::ULong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(statement, index, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(statement, index, value.toDouble());
                break;
            case QMetaType::QDate:
                // The UTF-8 bytes are a temporary that dies with this statement; SQLITE_TRANSIENT
                // makes SQLite copy them. Dates are stored as text such as 2024-03-05, which sorts
                // in date order.
                rc = sqlite3_bind_text(statement, index, value.toDate().toString(Qt::ISODate).toUtf8().constData(),
                                       -1, SQLITE_TRANSIENT);
                break;
            case QMetaType::QDateTime:
                // Milliseconds and the time zone are not kept.
                rc = sqlite3_bind_text(statement, index,
                                       value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                           .toUtf8()
                                           .constData(),
                                       -1, SQLITE_TRANSIENT);
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                rc = sqlite3_bind_blob(statement, index, bytes.constData(), static_cast<int>(bytes.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = value.toString().toUtf8();
                rc = sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()),
                                       SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK)
            fail({});
    }
}

namespace {

// Finalizes on return and on a throw alike. Finalizing null is harmless, so it also covers a
// failed prepare.
struct StatementGuard {
    sqlite3_stmt* statement = nullptr;
    ~StatementGuard() { sqlite3_finalize(statement); }
};

}  // namespace

void ScratchDb::execute(const QString& sql, const QVariantList& params)
{
    query(sql, params);
}

// Compiles just the first statement of the text, as no tail is asked for, and reads all its rows
// into memory.
Rows ScratchDb::query(const QString& sql, const QVariantList& params)
{
    if (!db_)
        fail(sql);
    StatementGuard guard;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &guard.statement, nullptr) !=
        SQLITE_OK)
        fail(sql);
    // Empty text or a lone comment compiles to no statement: the result is empty and params are
    // not checked.
    if (!guard.statement)
        return {};
    bind(guard.statement, params);
    Rows result;
    const int columns = sqlite3_column_count(guard.statement);
    for (int c = 0; c < columns; ++c)
        result.columns << QString::fromUtf8(sqlite3_column_name(guard.statement, c));
    for (;;) {
        const int rc = sqlite3_step(guard.statement);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            fail(sql);
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            // The type is asked cell by cell, since SQLite lets one column hold different types. A
            // bound date therefore comes back as text and a bool as an integer.
            switch (sqlite3_column_type(guard.statement, c)) {
            case SQLITE_NULL:
                row << QVariant();
                break;
            case SQLITE_INTEGER:
                row << QVariant(static_cast<qlonglong>(sqlite3_column_int64(guard.statement, c)));
                break;
            case SQLITE_FLOAT:
                row << QVariant(sqlite3_column_double(guard.statement, c));
                break;
            case SQLITE_BLOB:
                row << QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(guard.statement, c)),
                                           sqlite3_column_bytes(guard.statement, c)));
                break;
            default:
                row << QVariant(QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(guard.statement, c)),
                    sqlite3_column_bytes(guard.statement, c)));
            }
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

// Keeps a reference to db, which must outlive each run.
ScratchDb::Prepared::Prepared(ScratchDb& db, const QString& sql) : db_(db)
{
    if (!db_.db_)
        db_.fail(sql);
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db_.db_, text.constData(), static_cast<int>(text.size()), &statement_, nullptr) !=
        SQLITE_OK)
        db_.fail(sql);
}

ScratchDb::Prepared::~Prepared()
{
    sqlite3_finalize(statement_);
}

void ScratchDb::Prepared::run(const QVariantList& params)
{
    // A run that threw skipped the reset at the end, and SQLite refuses to bind to a statement
    // still under way.
    sqlite3_reset(statement_);
    db_.bind(statement_, params);
    const int rc = sqlite3_step(statement_);
    // A row is accepted but not read: the statement is stepped once and then reset.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        db_.fail(QString::fromUtf8(sqlite3_sql(statement_)));
    sqlite3_reset(statement_);
}

void ScratchDb::begin()
{
    // Takes the write lock at once, so a clash with another writer shows here and not halfway
    // through the work.
    execute(QStringLiteral("BEGIN IMMEDIATE"));
}

void ScratchDb::commit()
{
    execute(QStringLiteral("COMMIT"));
}

void ScratchDb::rollback()
{
    // Some SQLite errors end the transaction by themselves; a ROLLBACK after that would fail and
    // hide the first error.
    if (db_ && !sqlite3_get_autocommit(db_))
        execute(QStringLiteral("ROLLBACK"));
}

}  // namespace kalmeo::platform
