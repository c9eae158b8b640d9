#include "testkit/test_database.h"

#include "common/conexion.h"
#include "common/ini.h"
#include "common/migraciones.h"
#include "testkit/source_tree.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace kalmeo::test {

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

void chooseTestServer()
{
    const QStringList ports = qEnvironmentVariable("KALMEO_DB_PORTS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (ports.size() <= 1)
        return;
    const QByteArray port = ports.at(QCoreApplication::applicationPid() % ports.size()).toLatin1();
    qputenv("KALMEO_DB_PORT", port);
    qputenv("KALMEO_DB_PORTS", port);
}

QStringList splitStatements(const QString& script)
{
    return common::SeparaSentencias(script);
}

namespace {

// A test database with every table is a copy of a template that the migrations made once for the
// server and the program's scripts: migrating each test's database from empty took the suite's
// time and serialised the tests on the server's table changes. The template holds, in kt_copia,
// the statements that make a copy of it (its tables, their rows, its triggers), written last, so a
// template without them is one whose making did not finish.
const QString kTablaCopia = QStringLiteral("kt_copia");

const QString kIni = QStringLiteral("KALMEO.INI");
const QString kComunes = QStringLiteral("Comunes");
const QString kBaseComunes = QStringLiteral("Base de Datos");

QString lockPath(const QString& name)
{
    return QDir::temp().filePath(
        QStringLiteral("kalmeo-test-db-%1-%2.lock").arg(qEnvironmentVariable("KALMEO_DB_PORT"), name));
}

QString templateName()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const common::Migracion& m : common::MigracionesDelPrograma())
        hash.addData(m.suma().toLatin1());
    return QStringLiteral("kt_molde_") + QString::fromLatin1(hash.result().toHex().left(16));
}

QStringList copyStatements(platform::Connection& cn, const QString& molde)
{
    if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = ? "
                                 "AND table_name = ?"),
                  {molde, kTablaCopia})
            .toInt() == 0)
        return {};
    QStringList statements;
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT sentencia FROM `%1`.%2 ORDER BY orden").arg(molde, kTablaCopia));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        statements << rs.at(i, 0).toString();
    return statements;
}

QStringList column(platform::Connection& cn, const QString& sql, const platform::Params& params)
{
    const platform::RecordSet rs = cn.query(sql, params);
    QStringList values;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        values << rs.at(i, 0).toString();
    return values;
}

// Migrates the template from empty and writes down how to copy it.
QStringList makeTemplate(platform::Connection& cn, const QString& molde)
{
    cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(molde));
    cn.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(molde));
    cn.execute(QStringLiteral("USE `%1`").arg(molde));
    common::AplicaMigraciones(cn, common::MigracionesDelPrograma());

    // What the copy does not make must not be there unseen.
    const QStringList others = column(
        cn,
        QStringLiteral("SELECT CONCAT('view ', table_name) FROM information_schema.views WHERE table_schema = ? "
                       "UNION ALL SELECT CONCAT('routine ', routine_name) FROM information_schema.routines "
                       "WHERE routine_schema = ? UNION ALL SELECT CONCAT('event ', event_name) "
                       "FROM information_schema.events WHERE event_schema = ?"),
        {molde, molde, molde});
    if (!others.isEmpty())
        throw std::runtime_error("The test databases' template holds what its copy does not make: " +
                                 others.join(QStringLiteral(", ")).toStdString());

    const QStringList tables =
        column(cn,
               QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = ? "
                              "AND table_type = 'BASE TABLE' ORDER BY table_name"),
               {molde});
    QStringList statements;
    // SHOW CREATE TABLE keeps every column, index and option, the next AUTO_INCREMENT value too.
    for (const QString& table : tables)
        statements << cn.query(QStringLiteral("SHOW CREATE TABLE `%1`").arg(table)).at(0, 1).toString();
    for (const QString& table : tables) {
        if (cn.scalar(QStringLiteral("SELECT EXISTS(SELECT 1 FROM `%1`)").arg(table)).toInt() == 0)
            continue;
        // Generated columns take no value.
        const QString columns =
            cn.scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT('`', column_name, '`') ORDER BY ordinal_position "
                                     "SEPARATOR ', ') FROM information_schema.columns WHERE table_schema = ? "
                                     "AND table_name = ? AND is_generated = 'NEVER'"),
                      {molde, table})
                .toString();
        statements << QStringLiteral("INSERT INTO `%1` (%2) SELECT %2 FROM `%3`.`%1`").arg(table, columns, molde);
    }
    // The triggers last, so that the rows copied are not changed by them.
    const QStringList triggers =
        column(cn,
               QStringLiteral("SELECT trigger_name FROM information_schema.triggers WHERE trigger_schema = ? "
                              "ORDER BY event_object_table, action_timing, event_manipulation, action_order"),
               {molde});
    for (const QString& trigger : triggers)
        statements << cn.query(QStringLiteral("SHOW CREATE TRIGGER `%1`").arg(trigger)).at(0, 2).toString();

    cn.execute(QStringLiteral("CREATE TABLE %1 (orden INT NOT NULL PRIMARY KEY, sentencia LONGTEXT NOT NULL)")
                   .arg(kTablaCopia));
    std::vector<platform::Params> rows;
    for (qsizetype i = 0; i < statements.size(); ++i)
        rows.push_back({static_cast<int>(i), statements[i]});
    cn.insertRows(QStringLiteral("INSERT INTO %1 (orden, sentencia)").arg(kTablaCopia), rows);
    return statements;
}

}  // namespace

TestDatabase::TestDatabase(const QStringList&) : account_(testServer()), setup_(setupServer())
{
    name_ = uniqueName(QStringLiteral("kt"));
    copyTemplate();
}

void TestDatabase::copyTemplate()
{
    open();
    const QString molde = templateName();
    QStringList statements = copyStatements(*connection_, molde);
    if (statements.isEmpty()) {
        // The first test to need the template makes it; the others wait for it.
        QLockFile lock(lockPath(molde));
        lock.setStaleLockTime(0);
        if (!lock.lock())
            throw std::runtime_error("Could not lock the test databases' template");
        statements = copyStatements(*connection_, molde);
        if (statements.isEmpty())
            statements = makeTemplate(*connection_, molde);
    }
    recreate();
    for (const QString& statement : statements)
        connection_->execute(statement);
}

TestDatabase::TestDatabase(Version version) : account_(testServer()), setup_(setupServer())
{
    name_ = uniqueName(QStringLiteral("kt"));
    create(version.hasta);
}

QString TestDatabase::uniqueName(const QString& prefix)
{
    return QStringLiteral("%1_%2_%3")
        .arg(prefix)
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate64() % 1000000000000ULL);
}

TestDatabase::TestDatabase(const QStringList&, const QString& fixedName)
    : account_(testServer()), setup_(setupServer())
{
    name_ = fixedName;
    lock_ = std::make_unique<QLockFile>(lockPath(fixedName));
    lock_->setStaleLockTime(0);
    if (!lock_->lock())
        throw std::runtime_error("Could not lock the test database name");
    copyTemplate();
}

TestDatabase::TestDatabase(Comunes) : account_(testServer()), setup_(setupServer())
{
    name_ = uniqueName(QStringLiteral("kt_comunes"));
    copyTemplate();
    common::EscribeIni(kIni, kComunes, kBaseComunes, name_);
}

void TestDatabase::open()
{
    connection_ = std::make_shared<platform::Connection>();
    connection_->open(mariadbConnectionString(setup_, {}));
}

void TestDatabase::recreate()
{
    connection_->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
    connection_->execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(name_));
    connection_->execute(QStringLiteral("USE `%1`").arg(name_));
}

void TestDatabase::create(int hastaVersion)
{
    open();
    recreate();
    // Made the way a campus database is upgraded: by the program's migrations, from empty.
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
    try {
        if (connection_ && connection_->isOpen())
            connection_->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
    } catch (...) {
    }
}

std::shared_ptr<platform::Connection> TestDatabase::openAnother() const
{
    auto c = std::make_shared<platform::Connection>();
    c->open(mariadbConnectionString(account_, name_));
    return c;
}

}  // namespace kalmeo::test
