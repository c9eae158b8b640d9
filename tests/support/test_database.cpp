#include "support/test_database.h"

#include "common/conexion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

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

QString mariadbConnectionString(const ServerAccount& a, const QString& database)
{
    return common::mariadbConnectionString(a.server, database, a.user, a.password);
}

QStringList splitStatements(const QString& script)
{
    QStringList statements;
    QString current;
    QChar quote;
    for (qsizetype i = 0; i < script.size(); ++i) {
        QChar c = script[i];
        if (quote.isNull() && c == QLatin1Char('-') && script.mid(i, 3) == QLatin1String("-- ")) {
            qsizetype end = script.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? script.size() : end;
            current += QLatin1Char('\n');
            continue;
        }
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\')) {
                current += c;
                if (i + 1 < script.size())
                    current += script[++i];
                continue;
            }
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

TestDatabase::TestDatabase(const QStringList& schemaFiles) : account_(testServer())
{
    name_ = QStringLiteral("kt_%1_%2")
                .arg(QCoreApplication::applicationPid())
                .arg(QRandomGenerator::global()->generate64() % 1000000000000ULL);
    create(schemaFiles);
}

TestDatabase::TestDatabase(const QStringList& schemaFiles, const QString& fixedName) : account_(testServer())
{
    name_ = fixedName;
    lock_ = std::make_unique<QLockFile>(QDir::temp().filePath(QStringLiteral("kalmeo-test-db-%1-%2.lock")
                                                                  .arg(qEnvironmentVariable("KALMEO_DB_PORT"))
                                                                  .arg(fixedName)));
    lock_->setStaleLockTime(0);
    if (!lock_->lock())
        throw std::runtime_error("Could not lock the test database name");
    create(schemaFiles);
}

void TestDatabase::create(const QStringList& schemaFiles)
{
    connection_ = std::make_shared<platform::Connection>();
    connection_->open(mariadbConnectionString(account_, {}));
    connection_->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
    connection_->execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(name_));
    connection_->execute(QStringLiteral("USE `%1`").arg(name_));

    QDir dir(QStringLiteral(KALMEO_SOURCE_DIR "/db/schema"));
    QStringList files;
    if (schemaFiles.isEmpty()) {
        files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    } else {
        for (const QString& f : schemaFiles)
            files << f + QStringLiteral(".sql");
    }
    for (const QString& file : files) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(("Missing schema file " + dir.filePath(file)).toStdString());
        for (const QString& statement : splitStatements(QString::fromUtf8(f.readAll())))
            connection_->execute(statement);
    }
}

void TestDatabase::loadDemoData()
{
    QDir dir(QStringLiteral(KALMEO_SOURCE_DIR "/db/demo"));
    for (const QString& file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(("Missing demo file " + dir.filePath(file)).toStdString());
        for (const QString& statement : splitStatements(QString::fromUtf8(f.readAll())))
            connection_->execute(statement);
    }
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
