#pragma once
// The local scratch database that reports read staged rows from: one SQLite file per staging file
// name the windows use (KalTemp.mdb and companions). Windows recreate it empty before a report,
// add tables of generic columns and fill them; the report engine reads it back as data file 0.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kalmeo::platform {

class ScratchError : public std::runtime_error {
public:
    ScratchError(const QString& path, const QString& message);
    const QString& path() const { return path_; }
    const QString& message() const { return message_; }

private:
    QString path_;
    QString message_;
};

// Rows read back from a query: column names in order and each row's values (a null QVariant for
// NULL).
struct Rows {
    QStringList columns;
    std::vector<QVariantList> rows;
    int columnIndex(const QString& name) const;  // -1 when missing; case ignored
};

// The windows write paths the Windows way ("…\rpt\KalTemp.mdb", "…\Rpt\pro_x_cur.mdb") and the
// old file system ignored case. Backslashes become slashes and each part of the path that already
// exists under another case is taken as it exists, so every spelling reaches the same file.
QString resolveLocalPath(const QString& path);

class ScratchDb {
public:
    // Deletes the file when it exists and creates an empty database in its place.
    static void createEmpty(const QString& path);

    // Opens an existing scratch file; a missing file is an error rather than a new empty database.
    explicit ScratchDb(const QString& path);
    ~ScratchDb();
    ScratchDb(const ScratchDb&) = delete;
    ScratchDb& operator=(const ScratchDb&) = delete;

    const QString& path() const { return path_; }
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Values bind as in the campus layer: QString as text, integers, doubles, QDate as
    // 'yyyy-mm-dd', a null QVariant as NULL.
    void execute(const QString& sql, const QVariantList& params = {});
    Rows query(const QString& sql, const QVariantList& params = {});

    // One statement prepared once and run for many rows (the grid copies).
    class Prepared {
    public:
        Prepared(ScratchDb& db, const QString& sql);
        ~Prepared();
        Prepared(const Prepared&) = delete;
        Prepared& operator=(const Prepared&) = delete;
        void run(const QVariantList& params);

    private:
        ScratchDb& db_;
        sqlite3_stmt* statement_ = nullptr;
    };

    void begin();
    void commit();
    void rollback();

private:
    [[noreturn]] void fail(const QString& what) const;
    void bind(sqlite3_stmt* statement, const QVariantList& params);

    QString path_;
    sqlite3* db_ = nullptr;
};

}  // namespace kalmeo::platform
