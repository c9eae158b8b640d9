#pragma once
// A database on the private test server for one test, as a copy of a template that the program's
// migrations brought up to its schema once for the server would be, or, for the tests of an
// upgrade, created empty and brought up by the migrations as a campus database is. Where the server
// counts the rows each table's statements change (scripts/lib/mariadb.sh turns that on), a test
// takes one of a few databases the tests of that server pass on to each other, put back first to
// the template's state (the tables written since emptied and given the template's rows again, the
// whole database copied again where its tables or triggers changed); elsewhere each test gets a copy
// of its own, dropped when the test ends. The server comes from the environment that scripts/test
// sets; a test that finds none fails.

#include "platform/database.h"
#include "testkit/qt_printers.h"

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

namespace kalmeo::test {

struct ServerAccount {
    QString server, user, password;
};

// The private server's accounts from the environment (driver and port come from the connection
// settings, which read the same environment); throws when scripts/test did not set them. The
// program's account reads and writes rows only; the set-up account makes the test databases.
ServerAccount testServer();
ServerAccount setupServer();
QString mariadbConnectionString(const ServerAccount& account, const QString& database);

// A run of many tests at once has several private servers (KALMEO_DB_PORTS, scripts/lib/mariadb.sh),
// since each makes its table changes one at a time: a program takes one of them, by its process id,
// as KALMEO_DB_PORT, before anything reads the connection settings. KALMEO_DB_PORTS then names that
// one alone, so the workstations a program starts stay on its server.
void chooseTestServer();

class TestDatabase {
public:
    // Every table of the program. (Some tests still name the parts of the schema they read: every
    // test database has every table.)
    explicit TestDatabase(const QStringList& tablas = {});
    // Made by the migrations from empty, up to a version (upgrade tests).
    struct Version {
        int hasta;
    };
    explicit TestDatabase(Version version);
    // A database of a fixed name (the program accepts only some names): programs that use the same
    // name take turns on it.
    TestDatabase(const QStringList& tablas, const QString& fixedName);
    // The network's shared database (comunes_kalmeo on a campus network) for one test: every table,
    // under a name of the test's own that the workstation's settings (KALMEO.INI, [Comunes] "Base de
    // Datos") give, so that the tests that use one run side by side. Once it is dropped they still
    // name it, as for a workstation whose shared database went away.
    struct Comunes {};
    explicit TestDatabase(Comunes);
    // The database a test passes on, as the next test to take it gets it (where the server counts
    // changed rows; elsewhere a copy of its own): for the tests of the passing on.
    struct Siguiente {
        TestDatabase& anterior;
    };
    explicit TestDatabase(Siguiente siguiente);
    ~TestDatabase();

    const QString& name() const { return name_; }
    // connection() is the set-up account's (it made the database, and fixtures may alter tables);
    // openAnother() and account() are the program's, as a workstation has them.
    // Loads the demo campus of db/demo/: `only` names the files (without ".sql", in the order to
    // load them) when a test counts on one area's demo rows alone; with `earlierYear`, then moves it
    // a year back as scripts/run makes the demo's earlier-year database.
    void loadDemoData(const QStringList& only = {}, bool earlierYear = false);
    void loadDemoData(bool earlierYear) { loadDemoData({}, earlierYear); }
    platform::Connection& connection() { return *connection_; }
    std::shared_ptr<platform::Connection> shared() { return connection_; }
    // A further connection to the same database, as a second workstation would have.
    std::shared_ptr<platform::Connection> openAnother() const;
    const ServerAccount& account() const { return account_; }

private:
    static QString uniqueName(const QString& prefix);
    void open();
    void recreate();
    void create(int hastaVersion);
    void copyTemplate();
    QStringList templateStatements();
    bool reuseAvailable();
    void takeReused();
    void prepareReused(const QStringList& statements);
    bool putBack(const QString& molde);
    void copy(const QStringList& statements);

    std::unique_ptr<QLockFile> lock_;
    bool reused_ = false;
    ServerAccount account_;
    ServerAccount setup_;
    QString name_;
    std::shared_ptr<platform::Connection> connection_;
};

// Splits a script into statements (";" at the end of a statement, outside quotes and comments).
QStringList splitStatements(const QString& script);
// Runs every statement of a script file of the source tree's on the connection, in its database.
void runSqlFile(platform::Connection& cn, const QString& path);

}  // namespace kalmeo::test
