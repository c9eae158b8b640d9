/*
 * Gives each test a MariaDB database of its own and drops it when the test object goes. Both ways
 * of building one read the server and two accounts from environment variables, settle a name and
 * pass through create(), which works with the set-up account and keeps that connection for the
 * test. Demo data, when wanted, is loaded afterwards through the same connection, one SQL file
 * after another. Further sessions are opened on the finished database with the ordinary account.
 */
#include "support/test_database.h"

#include "common/conexion.h"
#include "common/migraciones.h"
#include "support/source_tree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace kalmeo::test {

// The port must be set but is not returned: a missing port stops the run here, before anything
// tries to connect.
ServerAccount testServer()
{
    ServerAccount account;
    account.server = qEnvironmentVariable("KALMEO_DB_SERVER");
    account.user = qEnvironmentVariable("KALMEO_DB_USER");
    account.password = qEnvironmentVariable("KALMEO_DB_PASSWORD");
    if (account.server.isEmpty() || account.user.isEmpty() || !qEnvironmentVariableIsSet("KALMEO_DB_PORT"))
        throw std::runtime_error("No test database server: run the tests through scripts/test");
    return account;
}

ServerAccount setupServer()
{
    ServerAccount account;
    account.server = qEnvironmentVariable("KALMEO_DB_SERVER");
    account.user = qEnvironmentVariable("KALMEO_DB_ADMIN_USER");
    account.password = qEnvironmentVariable("KALMEO_DB_ADMIN_PASSWORD");
    if (account.server.isEmpty() || account.user.isEmpty())
        throw std::runtime_error("No set-up account on the test database server: run the tests through scripts/test");
    return account;
}

QString mariadbConnectionString(const ServerAccount& a, const QString& database)
{
    return common::mariadbConnectionString(a.server, database, a.user, a.password);
}

QStringList splitStatements(const QString& script)
{
    return common::SeparaSentencias(script);
}

// The list is not used. The largest int stands as the version limit, so no step is held back by
// its number.
TestDatabase::TestDatabase(const QStringList&) : TestDatabase(Version{std::numeric_limits<int>::max()}) {}

TestDatabase::TestDatabase(Version version) : account_(testServer()), setup_(setupServer())
{
    // The process id keeps test programs running side by side apart, and a random number below
    // 10^12 separates the databases of one program, as in kt_4242_731.
    name_ = QStringLiteral("kt_%1_%2")
                .arg(QCoreApplication::applicationPid())
                .arg(QRandomGenerator::global()->generate64() % 1000000000000ULL);
    create(version.hasta);
}

TestDatabase::TestDatabase(const QStringList&, const QString& fixedName)
    : account_(testServer()), setup_(setupServer())
{
    name_ = fixedName;
    // Two programs using one fixed name would drop each other's database, so the lock must be held
    // before create() runs. The file name carries the port, so servers on different ports do not
    // block each other.
    lock_ = std::make_unique<QLockFile>(QDir::temp().filePath(QStringLiteral("kalmeo-test-db-%1-%2.lock")
                                                                  .arg(qEnvironmentVariable("KALMEO_DB_PORT"))
                                                                  .arg(fixedName)));
    // Zero means that age alone does not make the lock stale, however long a test holds it.
    lock_->setStaleLockTime(0);
    if (!lock_->lock())
        throw std::runtime_error("Could not lock the test database name");
    create(std::numeric_limits<int>::max());
}

void TestDatabase::create(int hastaVersion)
{
    connection_ = std::make_shared<platform::Connection>();
    // Opened without a database, since the one wanted does not exist yet; USE selects it before
    // the migrations run.
    connection_->open(mariadbConnectionString(setup_, {}));
    connection_->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
    connection_->execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(name_));
    connection_->execute(QStringLiteral("USE `%1`").arg(name_));
    // Every test database is made the way a campus database is upgraded: by the program's migrations.
    common::AplicaMigraciones(*connection_, common::MigracionesDelPrograma(), hastaVersion);
}

void TestDatabase::loadDemoData(const QStringList& only, bool earlierYear)
{
    QDir dir(kalmeo::test::sourceDir() + QStringLiteral("/db/demo"));
    QStringList files;
    if (only.isEmpty()) {
        for (const QString& file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            files << dir.filePath(file);
    } else {
        // Named files run in the order given, so a caller lists a file after those it depends on.
        for (const QString& name : only)
            files << dir.filePath(name + QStringLiteral(".sql"));
    }
    // The year before as scripts/run makes it: every file of anno_anterior/, in name order.
    if (earlierYear) {
        QDir anterior(dir.filePath(QStringLiteral("anno_anterior")));
        for (const QString& file : anterior.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            files << anterior.filePath(file);
    }
    for (const QString& path : files)
        runSqlFile(*connection_, path);
}

void runSqlFile(platform::Connection& cn, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Missing SQL file " + path).toStdString());
    for (const QString& statement : splitStatements(QString::fromUtf8(f.readAll())))
        cn.execute(statement);
}

TestDatabase::~TestDatabase()
{
    // An exception leaving a destructor would end the program, so a failed drop is swallowed.
    // Members go after this body, so a fixed name is still locked while its database is dropped.
    try {
        if (connection_ && connection_->isOpen())
            connection_->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
    } catch (...) {
    }
}

std::shared_ptr<platform::Connection> TestDatabase::openAnother() const
{
    auto c = std::make_shared<platform::Connection>();
    // This session uses the ordinary account, not the set-up one, and has its own transactions and
    // locks.
    c->open(mariadbConnectionString(account_, name_));
    return c;
}

}  // namespace kalmeo::test
