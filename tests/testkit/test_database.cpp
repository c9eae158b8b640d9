#include "testkit/test_database.h"

#include "common/conexion.h"
#include "common/ini.h"
#include "common/migraciones.h"
#include "testkit/source_tree.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdlib>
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
// Beside it, what the databases passed on between tests are put back to (makeTemplate) and where
// each of them stood when it was last handed over: the server's start, and how many rows of each
// table the server had counted changed then.
const QString kReusoTablas = QStringLiteral("kt_reuso_tablas");
const QString kReusoMolde = QStringLiteral("kt_reuso_molde");
const QString kReusoBases = QStringLiteral("kt_reuso_bases");
const QString kReusoFilas = QStringLiteral("kt_reuso_filas");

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
    // What the template holds beside the tables, in the name too: a template of a server that an
    // older test kit made is not taken for one of this kit's.
    hash.addData(QByteArrayLiteral("reuso 1"));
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

// Everything of a database's tables but their rows and next AUTO_INCREMENT values: columns,
// indexes, options (a test may freeze a table's statistics), triggers, constraints, and whatever
// else a test made in it. The database's name goes into the statements as it stands (ours only):
// the server reads only that database's tables for a name it is given so.
QString huella(platform::Connection& cn, const QString& base)
{
    // The connection is the test's own, whose GROUP_CONCATs must keep the server's default length
    // (a benchmark compares its fingerprints with a bare connection's): longer for this read only.
    cn.execute(QStringLiteral("SET @kalmeo_huella_largo = @@SESSION.group_concat_max_len, "
                              "SESSION group_concat_max_len = 1073741824"));
    struct Devuelve {
        platform::Connection& cn;
        ~Devuelve()
        {
            try {
                cn.execute(QStringLiteral("SET SESSION group_concat_max_len = @kalmeo_huella_largo"));
            } catch (...) {
            }
        }
    } devuelve{cn};
    const QString b = QStringLiteral("'%1'").arg(base);
    return cn
        .scalar(QStringLiteral(
                    "SELECT MD5(GROUP_CONCAT(f ORDER BY f SEPARATOR '\\n')) FROM ("
                    "SELECT CONCAT_WS(',', 'T', QUOTE(table_name), QUOTE(table_type), QUOTE(engine), QUOTE(row_format), "
                    "QUOTE(table_collation), QUOTE(create_options), QUOTE(table_comment)) f "
                    "FROM information_schema.tables WHERE table_schema = %1 "
                    "UNION ALL SELECT CONCAT_WS(',', 'C', QUOTE(table_name), QUOTE(column_name), ordinal_position, "
                    "QUOTE(column_default), QUOTE(is_nullable), QUOTE(column_type), QUOTE(collation_name), QUOTE(extra), "
                    "QUOTE(generation_expression), QUOTE(column_comment)) FROM information_schema.columns "
                    "WHERE table_schema = %1 "
                    "UNION ALL SELECT CONCAT_WS(',', 'I', QUOTE(table_name), QUOTE(index_name), seq_in_index, "
                    "QUOTE(column_name), non_unique, QUOTE(sub_part), QUOTE(index_type), QUOTE(collation), QUOTE(ignored)) "
                    "FROM information_schema.statistics WHERE table_schema = %1 "
                    "UNION ALL SELECT CONCAT_WS(',', 'R', QUOTE(trigger_name), QUOTE(event_manipulation), "
                    "QUOTE(event_object_table), QUOTE(action_timing), action_order, QUOTE(action_statement), "
                    "QUOTE(sql_mode)) FROM information_schema.triggers WHERE trigger_schema = %1 "
                    "UNION ALL SELECT CONCAT_WS(',', 'K', QUOTE(table_name), QUOTE(constraint_name), "
                    "QUOTE(constraint_type)) FROM information_schema.table_constraints WHERE constraint_schema = %1 "
                    "UNION ALL SELECT CONCAT_WS(',', 'H', QUOTE(table_name), QUOTE(constraint_name), QUOTE(check_clause)) "
                    "FROM information_schema.check_constraints WHERE constraint_schema = %1 "
                    "UNION ALL SELECT CONCAT_WS(',', 'U', QUOTE(constraint_name), QUOTE(table_name), QUOTE(column_name), "
                    "ordinal_position, QUOTE(referenced_table_name), QUOTE(referenced_column_name)) "
                    "FROM information_schema.key_column_usage WHERE table_schema = %1 "
                    "UNION ALL SELECT CONCAT_WS(',', 'V', QUOTE(table_name)) FROM information_schema.views "
                    "WHERE table_schema = %1 "
                    "UNION ALL SELECT CONCAT_WS(',', 'P', QUOTE(routine_type), QUOTE(routine_name)) "
                    "FROM information_schema.routines WHERE routine_schema = %1 "
                    "UNION ALL SELECT CONCAT_WS(',', 'E', QUOTE(event_name)) FROM information_schema.events "
                    "WHERE event_schema = %1 "
                    "UNION ALL SELECT CONCAT_WS(',', 'S', QUOTE(default_character_set_name), "
                    "QUOTE(default_collation_name)) FROM information_schema.schemata WHERE schema_name = %1) x")
                    .arg(b))
        .toString();
}

// When the server started, to the second: the rows it counts changed start again from none.
qint64 arranqueDelServidor(platform::Connection& cn)
{
    return cn
        .scalar(QStringLiteral("SELECT UNIX_TIMESTAMP() - VARIABLE_VALUE FROM information_schema.global_status "
                               "WHERE VARIABLE_NAME = 'UPTIME'"))
        .toLongLong();
}

QHash<QString, QString> pares(const platform::RecordSet& rs)
{
    QHash<QString, QString> valores;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        valores.insert(rs.at(i, 0).toString(), rs.at(i, 1).isNull() ? QString() : rs.at(i, 1).toString());
    return valores;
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

    // What a database the tests pass on is put back to: each table's next AUTO_INCREMENT value, the
    // statement that gives it its rows again and their checksum, and whether an INSERT trigger
    // would change them on the way.
    cn.execute(QStringLiteral("CREATE TABLE %1 (tabla VARCHAR(64) NOT NULL PRIMARY KEY, auto_inc BIGINT UNSIGNED NULL, "
                              "relleno LONGTEXT NULL, suma BIGINT UNSIGNED NULL, disparo INT NOT NULL)")
                   .arg(kReusoTablas));
    cn.execute(QStringLiteral("CREATE TABLE %1 (uno INT NOT NULL PRIMARY KEY, huella CHAR(32) NOT NULL)").arg(kReusoMolde));
    cn.execute(QStringLiteral("CREATE TABLE %1 (base VARCHAR(64) NOT NULL PRIMARY KEY, arranque BIGINT NOT NULL)")
                   .arg(kReusoBases));
    cn.execute(QStringLiteral("CREATE TABLE %1 (base VARCHAR(64) NOT NULL, tabla VARCHAR(64) NOT NULL, "
                              "filas BIGINT UNSIGNED NOT NULL, PRIMARY KEY (base, tabla))")
                   .arg(kReusoFilas));
    {
        QHash<QString, QString> rellenos;
        for (const QString& statement : statements) {
            static const QRegularExpression insert(QStringLiteral("^INSERT INTO `([^`]+)`"));
            const QRegularExpressionMatch m = insert.match(statement);
            if (m.hasMatch())
                rellenos.insert(m.captured(1), statement);
        }
        const QStringList disparadas =
            column(cn,
                   QStringLiteral("SELECT DISTINCT event_object_table FROM information_schema.triggers "
                                  "WHERE trigger_schema = ? AND event_manipulation = 'INSERT'"),
                   {molde});
        QHash<QString, QVariant> sumas;
        if (!rellenos.isEmpty()) {
            QStringList nombres;
            for (auto it = rellenos.cbegin(); it != rellenos.cend(); ++it)
                nombres << QStringLiteral("`%1`").arg(it.key());
            const platform::RecordSet rs = cn.query(QStringLiteral("CHECKSUM TABLE ") + nombres.join(QStringLiteral(", ")));
            for (qsizetype i = 0; i < rs.recordCount(); ++i)
                sumas.insert(rs.at(i, 0).toString().section(QLatin1Char('.'), 1), rs.at(i, 1).toVariant());
        }
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT table_name, auto_increment FROM information_schema.tables WHERE table_schema = '%1' "
                           "AND table_type = 'BASE TABLE'")
                .arg(molde));
        std::vector<platform::Params> rows;
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const QString tabla = rs.at(i, 0).toString();
            if (!tables.contains(tabla))
                continue;
            rows.push_back({tabla, rs.at(i, 1).toVariant(),
                            rellenos.contains(tabla) ? QVariant(rellenos.value(tabla)) : QVariant(),
                            sumas.value(tabla), disparadas.contains(tabla) ? 1 : 0});
        }
        cn.insertRows(QStringLiteral("INSERT INTO %1 (tabla, auto_inc, relleno, suma, disparo)").arg(kReusoTablas), rows);
    }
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
    open();
    if (!reuseAvailable()) {
        name_ = uniqueName(QStringLiteral("kt"));
        copy(templateStatements());
        return;
    }
    const QStringList statements = templateStatements();
    takeReused();
    prepareReused(statements);
}

TestDatabase::TestDatabase(Siguiente siguiente) : account_(testServer()), setup_(setupServer())
{
    open();
    const QStringList statements = templateStatements();
    if (!siguiente.anterior.reused_) {
        name_ = uniqueName(QStringLiteral("kt"));
        copy(statements);
        return;
    }
    siguiente.anterior.connection_.reset();
    lock_ = std::move(siguiente.anterior.lock_);
    name_ = siguiente.anterior.name_;
    reused_ = true;
    prepareReused(statements);
}

// Without the server's count of changed rows nothing tells what a test wrote: each test a copy of
// its own.
bool TestDatabase::reuseAvailable()
{
    return connection_->scalar(QStringLiteral("SELECT @@GLOBAL.userstat")).toInt() == 1;
}

void TestDatabase::prepareReused(const QStringList& statements)
{
    const QString molde = templateName();
    // The databases a test made beside its own under its name ("<name>_pagos"), which one that
    // failed half way left: the next test under the same name makes them again.
    QString patron = name_;
    patron.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    for (const QString& junto :
         column(*connection_,
                QStringLiteral("SELECT schema_name FROM information_schema.schemata WHERE schema_name LIKE '%1\\_%'")
                    .arg(patron),
                {}))
        connection_->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(junto));
    if (!putBack(molde)) {
        copy(statements);
        // The first copy of this template tells what every copy's tables look like.
        connection_->execute(QStringLiteral("INSERT IGNORE INTO `%1`.%2 (uno, huella) VALUES (1, ?)").arg(molde, kReusoMolde),
                             {huella(*connection_, name_)});
    }
    // Where it stands now: what the next test to take it compares with.
    connection_->execute(QStringLiteral("DELETE FROM `%1`.%2 WHERE base = ?").arg(molde, kReusoFilas), {name_});
    connection_->execute(QStringLiteral("INSERT INTO `%1`.%2 (base, tabla, filas) SELECT ?, table_name, rows_changed "
                                        "FROM information_schema.table_statistics WHERE table_schema = '%3'")
                             .arg(molde, kReusoFilas, name_),
                         {name_});
    connection_->execute(QStringLiteral("REPLACE INTO `%1`.%2 (base, arranque) VALUES (?, ?)").arg(molde, kReusoBases),
                         {name_, arranqueDelServidor(*connection_)});
}

// One of the databases of the server that no test holds now, held by this one until it ends.
void TestDatabase::takeReused()
{
    const QString port = qEnvironmentVariable("KALMEO_DB_PORT");
    for (int i = 0; i < 10000; ++i) {
        // The port in the name: the other campus's server holds databases of every server's tests.
        const QString name = QStringLiteral("kt_r%1_%2").arg(port).arg(i);
        auto lock = std::make_unique<QLockFile>(lockPath(name));
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            lock_ = std::move(lock);
            name_ = name;
            reused_ = true;
            return;
        }
    }
    throw std::runtime_error("Every test database of the server is taken");
}

// Puts the database taken back to the template's rows, emptying and filling again only the tables
// whose rows the server counted changed, whose next AUTO_INCREMENT value moved (an insert that
// failed takes one without a row) or whose rows no longer add up to the template's (a table
// emptied at once, or made again); false where only a fresh copy does (a database this template
// does not know, a server started since, a change to the tables, a table whose rows would go
// through a trigger).
bool TestDatabase::putBack(const QString& molde)
{
    const QVariant arranque = connection_->scalar(
        QStringLiteral("SELECT arranque FROM `%1`.%2 WHERE base = ?").arg(molde, kReusoBases), {name_});
    if (!arranque.isValid() || arranque.isNull() ||
        std::abs(arranque.toLongLong() - arranqueDelServidor(*connection_)) > 2)
        return false;
    const QVariant esperada =
        connection_->scalar(QStringLiteral("SELECT huella FROM `%1`.%2 WHERE uno = 1").arg(molde, kReusoMolde));
    if (!esperada.isValid() || esperada.toString() != huella(*connection_, name_))
        return false;
    connection_->execute(QStringLiteral("USE `%1`").arg(name_));

    struct Tabla {
        QString autoInc, relleno, suma;
        bool disparo = false;
    };
    QHash<QString, Tabla> tablas;
    {
        const platform::RecordSet rs = connection_->query(
            QStringLiteral("SELECT tabla, auto_inc, relleno, suma, disparo FROM `%1`.%2").arg(molde, kReusoTablas));
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            tablas.insert(rs.at(i, 0).toString(),
                          {rs.at(i, 1).isNull() ? QString() : rs.at(i, 1).toString(),
                           rs.at(i, 2).isNull() ? QString() : rs.at(i, 2).toString(),
                           rs.at(i, 3).isNull() ? QString() : rs.at(i, 3).toString(), rs.at(i, 4).toInt() != 0});
    }
    const QString autoIncs = QStringLiteral("SELECT table_name, auto_increment FROM information_schema.tables "
                                            "WHERE table_schema = '%1' AND table_type = 'BASE TABLE'")
                                 .arg(name_);
    const QHash<QString, QString> ahora = pares(connection_->query(autoIncs));
    if (ahora.size() != tablas.size())
        return false;
    const QHash<QString, QString> contadas = pares(connection_->query(
        QStringLiteral("SELECT table_name, rows_changed FROM information_schema.table_statistics WHERE table_schema = '%1'")
            .arg(name_)));
    const QHash<QString, QString> antes = pares(connection_->query(
        QStringLiteral("SELECT tabla, filas FROM `%1`.%2 WHERE base = ?").arg(molde, kReusoFilas), {name_}));

    QSet<QString> sucias;
    QStringList conFilas;
    for (auto it = tablas.cbegin(); it != tablas.cend(); ++it) {
        if (!ahora.contains(it.key()))
            return false;
        if (ahora.value(it.key()) != it->autoInc || contadas.value(it.key()) != antes.value(it.key()))
            sucias.insert(it.key());
        if (!it->relleno.isEmpty())
            conFilas << QStringLiteral("`%1`").arg(it.key());
    }
    if (!conFilas.isEmpty()) {
        const platform::RecordSet rs = connection_->query(QStringLiteral("CHECKSUM TABLE ") + conFilas.join(QStringLiteral(", ")));
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const QString tabla = rs.at(i, 0).toString().section(QLatin1Char('.'), 1);
            if ((rs.at(i, 1).isNull() ? QString() : rs.at(i, 1).toString()) != tablas.value(tabla).suma)
                sucias.insert(tabla);
        }
    }
    for (const QString& tabla : sucias)
        if (tablas.value(tabla).disparo && !tablas.value(tabla).relleno.isEmpty())
            return false;

    for (const QString& tabla : sucias) {
        connection_->execute(QStringLiteral("TRUNCATE TABLE `%1`").arg(tabla));
        if (!tablas.value(tabla).relleno.isEmpty())
            connection_->execute(tablas.value(tabla).relleno);
    }
    if (!sucias.isEmpty()) {
        const QHash<QString, QString> despues = pares(connection_->query(autoIncs));
        for (const QString& tabla : sucias) {
            const QString autoInc = tablas.value(tabla).autoInc;
            if (!autoInc.isEmpty() && despues.value(tabla) != autoInc)
                connection_->execute(QStringLiteral("ALTER TABLE `%1` AUTO_INCREMENT = %2").arg(tabla, autoInc));
        }
    }
    return true;
}

QStringList TestDatabase::templateStatements()
{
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
    return statements;
}

void TestDatabase::copy(const QStringList& statements)
{
    recreate();
    for (const QString& statement : statements)
        connection_->execute(statement);
}

void TestDatabase::copyTemplate()
{
    open();
    copy(templateStatements());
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
    // One passed on stays for the next test, which puts it back first.
    if (reused_)
        return;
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
