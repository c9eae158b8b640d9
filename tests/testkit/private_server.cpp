#include "testkit/private_server.h"

#include "common/conexion.h"
#include "testkit/source_tree.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <stdexcept>

namespace kalmeo::test {

namespace {

QString randomPassword()
{
    return QString::number(QRandomGenerator::global()->generate64(), 36) +
           QString::number(QRandomGenerator::global()->generate64(), 36);
}

QString folderTemplate()
{
    const QString work = qEnvironmentVariable("KALMEO_DB_WORK");
    return (work.isEmpty() ? QDir::tempPath() : work) + QStringLiteral("/propio-XXXXXX");
}

}  // namespace

PrivateServer::PrivateServer() : dir_(folderTemplate()), password_(randomPassword())
{
    launch();
    // The password travels on standard input, never in a process's arguments.
    prepare(QStringLiteral("read -r password; kalmeo_db_accounts \"$password\" \"$password\" 'kt\\_propia'; "
                           "kalmeo_db_sql -e 'CREATE DATABASE kt_propia CHARACTER SET utf8mb4'"),
            password_ + QLatin1Char('\n'));
}

PrivateServer::PrivateServer(SuiteAccounts) : dir_(folderTemplate())
{
    if (qEnvironmentVariableIsEmpty("KALMEO_DB_ADMIN_PASSWORD") || qEnvironmentVariableIsEmpty("KALMEO_DB_PASSWORD"))
        throw std::runtime_error("No test database accounts: run the tests through scripts/test");
    launch();
    prepare(QStringLiteral("kalmeo_db_accounts \"$KALMEO_DB_ADMIN_PASSWORD\" \"$KALMEO_DB_PASSWORD\" "
                           "\"${KALMEO_DB_PATTERNS[@]}\""));
}

// A server whose accounts could not be made is stopped: no destructor runs for it.
void PrivateServer::prepare(const QString& script, const QString& input)
{
    try {
        shell(script, input);
    } catch (...) {
        stop();
        throw;
    }
}

void PrivateServer::launch()
{
    if (!dir_.isValid())
        throw std::runtime_error("No folder for a private server");
    // The server may run as another account: it must reach its folder inside, and nobody list it.
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ExeGroup | QFileDevice::ExeOther);
    // Another program may take the free port before the server binds it: a fresh start on another.
    for (int intento = 1;; ++intento) {
        port_ = shell(QStringLiteral("kalmeo_free_port")).trimmed();
        try {
            start();
            break;
        } catch (const std::runtime_error& e) {
            if (intento == 5 || !QString::fromUtf8(e.what()).contains(QStringLiteral("Address already in use")))
                throw;
            shell(QStringLiteral("rm -rf \"$dir/d\""));
        }
    }
}

PrivateServer::~PrivateServer()
{
    try {
        stop();
    } catch (...) {
    }
}

QString PrivateServer::connectionString() const
{
    QString text = common::mariadbConnectionString(QStringLiteral("127.0.0.1"), QStringLiteral("kt_propia"),
                                                   QStringLiteral("kalmeo_admin"), password_);
    return text.replace(QRegularExpression(QStringLiteral("PORT=\\d+")), QStringLiteral("PORT=") + port_);
}

void PrivateServer::start()
{
    pid_ = shell(QStringLiteral("kalmeo_db_start \"$dir/d\" \"$port\" >\"$dir/start.log\" 2>&1 "
                                "|| { cat \"$dir/start.log\" >&2; exit 1; }; echo \"$KALMEO_DB_PID\""))
               .trimmed();
}

void PrivateServer::stop()
{
    if (pid_.isEmpty())
        return;
    shell(QStringLiteral("kalmeo_db_stop \"$pid\""));
    pid_.clear();
}

void PrivateServer::restart()
{
    stop();
    start();
}

void PrivateServer::sql(const QString& statements)
{
    shell(QStringLiteral("kalmeo_db_sql kt_propia"), statements);
}

// Runs a script with the functions of scripts/lib/mariadb.sh, the folder, port and server process
// in $dir, $port and $pid; its output, or an exception when it fails.
QString PrivateServer::shell(const QString& script, const QString& input) const
{
    QProcess bash;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("dir"), dir_.path());
    env.insert(QStringLiteral("port"), port_);
    env.insert(QStringLiteral("pid"), pid_);
    env.insert(QStringLiteral("KALMEO_DB_SOCKET"), dir_.path() + QStringLiteral("/d/s"));
    env.insert(QStringLiteral("KALMEO_MARIADB_LIB"), sourceDir() + QStringLiteral("/scripts/lib/mariadb.sh"));
    bash.setProcessEnvironment(env);
    bash.start(QStringLiteral("bash"),
               {QStringLiteral("-c"), QStringLiteral("set -e; source \"$KALMEO_MARIADB_LIB\"; ") + script});
    bash.write(input.toUtf8());
    bash.closeWriteChannel();
    if (!bash.waitForFinished(180000) || bash.exitStatus() != QProcess::NormalExit || bash.exitCode() != 0)
        throw std::runtime_error("The private server's script failed: " + script.toStdString() + "\n" +
                                 bash.readAllStandardError().toStdString());
    return QString::fromUtf8(bash.readAllStandardOutput());
}

}  // namespace kalmeo::test
