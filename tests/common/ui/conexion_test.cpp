/*
 * Checks the way to an open database connection against a real test server: the settings file and
 * the environment, the connection strings built from them, and the functions that connect with or
 * without dialogs. The settings in use are shared by the whole process, and KALMEO_SYSTEM_DIR
 * decides where their files are looked for, so tests that change either put it back at their end.
 * ScriptedDialogs plays the user: messages are expected in order, each with its answer, and a
 * script with no expectations means that no dialog may appear.
 */
#include "common/ajustes_protegidos.h"
#include "common/conexion.h"
#include "common/ui/conectar.h"
#include "platform/profile_file.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo::common;
using kalmeo::platform::Answer;
using kalmeo::platform::DbError;
using kalmeo::platform::Icon;
using kalmeo::test::ScriptedDialogs;
using kalmeo::test::TestDatabase;

namespace {

class ConexionTest : public ::testing::Test {
protected:
    // The report data source outlives a test, and one left by an earlier test would break the
    // checks that none is set.
    void SetUp() override { clearReportDataSources(); }
    TestDatabase db{QStringList{}};
    // Members are initialised in the order they are declared, so db has to stand above this one,
    // whose initialiser calls it.
    kalmeo::test::ServerAccount account = db.account();
};

TEST_F(ConexionTest, ConectarBdOpensAndRepointsTheReportDataSourceOnlyWhenAsked)
{
    ConnectionPtr c;
    ScriptedDialogs dialogs;  // no dialog may appear
    ASSERT_TRUE(ConectarBD(c, account.server, db.name(), account.user, account.password, false));
    EXPECT_TRUE(c->isOpen());
    EXPECT_EQ(c->scalar("SELECT DATABASE()").toString(), db.name());
    EXPECT_FALSE(reportDataSource().has_value());

    ConnectionPtr previous = c;
    ASSERT_TRUE(ConectarBD(c, account.server, db.name(), account.user, account.password, true));
    EXPECT_NE(c, previous) << "each opening makes a new connection object";
    auto source = reportDataSource();
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(source->server, account.server);
    EXPECT_EQ(source->database, db.name());
    // The report source points at the same server and database but uses the settings' report
    // account, not the account the connection was opened with.
    EXPECT_EQ(source->user, connectionSettings().report.user);
}

TEST_F(ConexionTest, ConectarBdAsksToRetryUntilCancelled)
{
    ConnectionPtr c;
    ScriptedDialogs dialogs;
    // Each failed attempt shows two messages: the error itself, then the question. Retry leads to
    // a second attempt and Cancel ends the loop with false, which makes the four messages counted
    // below.
    dialogs.expectMessage("Mod_Conexion_Directa.ConectarBD")
        .expectMessageExact("No fue posible establecer conexión con el Servidor\rDirección IP      : 127.0.0.1\r"
                            "Base de Datos  : kt_no_existe_kalmeo",
                            Answer::Retry)
        .expectMessage("Mod_Conexion_Directa.ConectarBD")
        .expectMessage("No fue posible establecer conexión", Answer::Cancel);
    EXPECT_FALSE(ConectarBD(c, account.server, "kt_no_existe_kalmeo", account.user, account.password, true));
    // A failed call still leaves an object behind, only closed, so callers have to look at isOpen
    // and not just at whether the pointer is set.
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->isOpen());
    // The last argument asked for the report source to be repointed, but that happens only once a
    // connection has opened.
    EXPECT_FALSE(reportDataSource().has_value());

    auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].title, "Error de Conexión");
    EXPECT_EQ(messages[0].icon, Icon::Critical);
    EXPECT_TRUE(messages[0].text.contains("1049")) << messages[0].text.toStdString();  // unknown database
    EXPECT_EQ(messages[1].title, "Problemas de conexión.....");
    EXPECT_EQ(messages[1].icon, Icon::Information);
}

TEST_F(ConexionTest, ConectarBdSinAvisoFailsSilently)
{
    ConnectionPtr c;
    ScriptedDialogs dialogs;  // no dialog may appear
    EXPECT_FALSE(ConectarBDSinAviso(c, account.server, "kt_no_existe_kalmeo", account.user, account.password));
    // The same pointer goes through an unknown database and a wrong password, and the next call
    // must still be able to open it.
    EXPECT_FALSE(ConectarBDSinAviso(c, account.server, db.name(), account.user, "clave-mala"));
    EXPECT_TRUE(ConectarBDSinAviso(c, account.server, db.name(), account.user, account.password));
    EXPECT_TRUE(c->isOpen());
}

TEST_F(ConexionTest, ASettingsFileThatCannotBeReadIsAFailureToConnectNotAnEscape)
{
    QTemporaryDir dir;
    const QByteArray before = qgetenv("KALMEO_SYSTEM_DIR");
    qputenv("KALMEO_SYSTEM_DIR", dir.path().toUtf8());
    // Something stands where the accounts file should be, and it is no file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(connectionSettingsFileName()));
    // Settings read earlier stay in memory. Without this the next connection would use them and
    // never look in the new directory.
    forgetConnectionSettings();

    ConnectionPtr c;
    {
        ScriptedDialogs dialogs;  // no dialog may appear
        EXPECT_FALSE(ConectarBDSinAviso(c, account.server, db.name(), account.user, account.password));
    }
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage("Mod_Conexion_Directa.ConectarBD")
            .expectMessage("No fue posible establecer conexión", Answer::Cancel);
        EXPECT_FALSE(ConectarBD(c, account.server, db.name(), account.user, account.password, false));
        // The error names the settings file, so the user learns that the trouble lies there and
        // not in the server.
        EXPECT_TRUE(dialogs.messages().at(0).text.contains(connectionSettingsFileName()));
    }
    // The directory goes back first, so the next read after the settings are forgotten finds the
    // usual file.
    qputenv("KALMEO_SYSTEM_DIR", before);
    forgetConnectionSettings();
}

TEST(ConnectionStrings, ValuesCannotInjectAttributesAndEmptyPasswordKeepsItsPiece)
{
    ConnectionSettings s;
    // The port is fixed here so the expected strings do not depend on the settings of the machine
    // running the test.
    s.mariadbPort = 3306;
    setConnectionSettings(s);
    EXPECT_EQ(mariadbConnectionString("10.0.0.5", "colegio", "app", ""),
              "DRIVER={MariaDB Unicode};SERVER=10.0.0.5;DATABASE=colegio;PORT=3306;UID=app;PWD=;OPTION=35;"
              "CHARSET=utf8mb4;");
    // A value holding a semicolon is wrapped in braces, which makes the driver read it as one
    // value. Here x;UID=root remains a database name instead of becoming a second UID, and p;w
    // remains one password.
    EXPECT_EQ(mariadbConnectionString("srv", "x;UID=root", "app", "p;w"),
              "DRIVER={MariaDB Unicode};SERVER=srv;DATABASE={x;UID=root};PORT=3306;UID=app;PWD={p;w};OPTION=35;"
              "CHARSET=utf8mb4;");
    // Port 1433 is the default of ConnectionSettings, as only the MariaDB port was set above.
    EXPECT_EQ(sqlServerConnectionString("conta", "SOFT", "u", "p"),
              "DRIVER={FreeTDS};SERVER=conta;PORT=1433;UID=u;PWD=p;DATABASE=SOFT;ClientCharset=UTF-8;");
    setConnectionSettings(loadConnectionSettings());
}

TEST(ConnectionStrings, SqlServerFailureReachesTheCaller)
{
    ConnectionPtr c;
    ScriptedDialogs dialogs;  // no dialog may appear
    // Nothing listens on port 1 of this machine, so the driver refuses at once.
    ConnectionSettings s = loadConnectionSettings();
    s.sqlServerPort = 1;
    setConnectionSettings(s);
    // This function shows no dialog and returns no false: the caller gets the driver's error as an
    // exception.
    EXPECT_THROW(ConectarSQLServer(c, "127.0.0.1", "SOFT", "u", "p"), DbError);
    // Reading c after the exception relies on its having been assigned before the attempt to open.
    EXPECT_FALSE(c->isOpen());
    setConnectionSettings(loadConnectionSettings());
}

TEST(ServerPrompt, TheAnswerIsKeptWithTheWorkstationsDatabaseOrTheDefaultWhereItNamesNone)
{
    QTemporaryDir dir;
    const QByteArray before = qgetenv("KALMEO_SYSTEM_DIR");
    qputenv("KALMEO_SYSTEM_DIR", dir.path().toUtf8());
    const QString ini = dir.path() + "/KALMEO.INI";
    struct Case {
        const char* file;  // KALMEO.INI before the answer
        const char* database;
    } cases[] = {
        {"", "Kalmeo"},
        {"[Servidor]\r\nIP=\r\n", "Kalmeo"},
        {"[Servidor]\r\nIP=\r\nBase de Datos=brisa_01\r\n", "brisa_01"},
        {"[Impresora]\r\nLPT1=file:/tmp/x.prn\r\n[Servidor]\r\nBase de Datos=voren_01\r\n", "voren_01"},
    };
    for (const Case& c : cases) {
        QFile f(ini);
        // Opening for writing only truncates the file, so nothing of the previous case is left. It
        // is closed before the call so that its contents are on disk when they are read.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.file);
        f.close();
        GuardaServidorIni("10.0.0.7");
        // Only the address changes. A database name already in the section is kept, as with
        // brisa_01, and the default is written when there is none; in the last case the section is
        // found after another one.
        EXPECT_EQ(kalmeo::platform::readProfileString(ini, "Servidor", "IP"), "10.0.0.7") << c.file;
        EXPECT_EQ(kalmeo::platform::readProfileString(ini, "Servidor", "Base de Datos"), c.database) << c.file;
    }
    qputenv("KALMEO_SYSTEM_DIR", before);
}

// The program's accounts file and the set-up's that others of the workstation may read (an older
// installation's, or one a user copied) are not read: the user is told which file and how to close
// it. Every write of the program closes it again, whatever rights it had.
TEST_F(ConexionTest, APrivateSettingsFileOthersCanReadIsRefusedAndEveryWriteClosesIt)
{
    QTemporaryDir dir;
    const QByteArray before = qgetenv("KALMEO_SYSTEM_DIR");
    qputenv("KALMEO_SYSTEM_DIR", dir.path().toUtf8());
    const QString cuentas = dir.path() + "/" + connectionSettingsFileName();
    const QString admin = dir.path() + "/" + setupAccountFileName();
    ConnectionSettings s = loadConnectionSettings();
    // Saving creates the file, which the lines below then open to other users on purpose.
    ASSERT_TRUE(saveConnectionSettings(s));
    kalmeo::platform::writeProfileString(admin, "MariaDB", "Usuario", "kalmeo_admin");
    // Read and write for the owner and read for the rest is 644, the number the message has to
    // quote.
    const auto abierto = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(cuentas, abierto));
    ASSERT_TRUE(QFile::setPermissions(admin, abierto));
    // The refusal happens when the file is read, so settings already in memory would hide it.
    forgetConnectionSettings();

    ConnectionPtr c;
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage("chmod 600 " + cuentas).expectMessage("No fue posible establecer conexión", Answer::Cancel);
        EXPECT_FALSE(ConectarBD(c, account.server, db.name(), account.user, account.password, false));
        EXPECT_TRUE(dialogs.messages().at(0).text.contains("(permisos 644)")) << dialogs.messages().at(0).text.toStdString();
    }
    EXPECT_FALSE(ConectarBDSinAviso(c, account.server, db.name(), account.user, account.password));
    // A plain EXPECT_THROW would not let the path and the text of the error be examined.
    try {
        setupAccount();
        ADD_FAILURE() << "the set-up account was read";
    } catch (const kalmeo::platform::FileError& e) {
        EXPECT_EQ(e.path(), admin);
        EXPECT_TRUE(e.description().contains("chmod 600 " + admin)) << e.description().toStdString();
    }
    EXPECT_THROW(ajustesAccesos(), kalmeo::platform::FileError);

    // What the program writes there (an external server, an access code) closes the file first.
    ASSERT_TRUE(guardaAjusteExterno("Servidor", "10.0.0.7"));
    // The mask keeps the group and other bits that must be gone and ignores the owner's.
    EXPECT_EQ(QFile::permissions(cuentas) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // Reading works again straight after the write, because the file now passes the check on its
    // rights.
    EXPECT_EQ(ajustesExterno().servidor, "10.0.0.7");
    qputenv("KALMEO_SYSTEM_DIR", before);
    forgetConnectionSettings();
}

TEST(ConnectionSettingsFile, IsPrivateAndReadBack)
{
    QTemporaryDir dir;
    const QByteArray before = qgetenv("KALMEO_SYSTEM_DIR");
    qputenv("KALMEO_SYSTEM_DIR", dir.path().toUtf8());
    ConnectionSettings s;
    s.mariadb = {"app", "secreta"};
    s.report = {"informes", "otra"};
    s.sqlServer = {"conta", "x"};
    ASSERT_TRUE(saveConnectionSettings(s));
    const QString path = dir.path() + "/" + connectionSettingsFileName();
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // The environment of the test run overrides the file; without it the file is what counts.
    const char* vars[] = {"KALMEO_DB_USER", "KALMEO_DB_PASSWORD", "KALMEO_DB_PORT", "KALMEO_DB_DRIVER"};
    QByteArray saved[4];
    for (int i = 0; i < 4; ++i) {
        saved[i] = qgetenv(vars[i]);
        qunsetenv(vars[i]);
    }
    ConnectionSettings read = loadConnectionSettings();
    // The environment is put back before the checks, which need only the copy already read.
    for (int i = 0; i < 4; ++i)
        qputenv(vars[i], saved[i]);
    qputenv("KALMEO_SYSTEM_DIR", before);
    EXPECT_EQ(read.mariadb.user, "app");
    EXPECT_EQ(read.mariadb.password, "secreta");
    EXPECT_EQ(read.report.user, "informes");
    EXPECT_EQ(read.sqlServer.user, "conta");
    // The port was never set in s, so this is its default after a save and a load.
    EXPECT_EQ(read.mariadbPort, 3306);
}

TEST(ConnectionSettingsFile, WaitsComeFromTheFileOrTheEnvironmentAndBoundEveryConnectionOpenedAfter)
{
    QTemporaryDir dir;
    const QByteArray before = qgetenv("KALMEO_SYSTEM_DIR");
    qputenv("KALMEO_SYSTEM_DIR", dir.path().toUtf8());
    const QString path = dir.path() + "/" + connectionSettingsFileName();
    // The directory is still empty, so these are the built-in values.
    ConnectionSettings defaults = loadConnectionSettings();
    EXPECT_EQ(defaults.limits.connectSeconds, 10);
    EXPECT_EQ(defaults.limits.readSeconds, 60);
    EXPECT_EQ(defaults.limits.writeSeconds, 60);
    EXPECT_EQ(defaults.limits.lockWaitSeconds, 5);

    // A value that is not a whole number of seconds keeps the default; 0 means no limit.
    kalmeo::platform::writeProfileString(path, "MariaDB", "TiempoConexion", "0", kalmeo::platform::FileAccess::OwnerOnly);
    kalmeo::platform::writeProfileString(path, "MariaDB", "TiempoLectura", "abc", kalmeo::platform::FileAccess::OwnerOnly);
    // A negative number is refused like text that is no number, so the default of 60 is expected
    // below. The spaces around the 2 on the next line are ignored.
    kalmeo::platform::writeProfileString(path, "MariaDB", "TiempoEscritura", "-4", kalmeo::platform::FileAccess::OwnerOnly);
    kalmeo::platform::writeProfileString(path, "MariaDB", "EsperaBloqueos", " 2 ", kalmeo::platform::FileAccess::OwnerOnly);
    // The file holds abc for this wait, so the 9 read below can only come from the environment.
    qputenv("KALMEO_DB_READ_TIMEOUT", "9");
    ConnectionSettings read = loadConnectionSettings();
    qunsetenv("KALMEO_DB_READ_TIMEOUT");
    EXPECT_EQ(read.limits.connectSeconds, 0);
    EXPECT_EQ(read.limits.readSeconds, 9) << "the environment wins";
    EXPECT_EQ(read.limits.writeSeconds, 60);
    EXPECT_EQ(read.limits.lockWaitSeconds, 2);
    ASSERT_TRUE(saveConnectionSettings(read));
    // The variable is already unset here. The 9 was saved as part of the settings, so it now comes
    // from the file.
    EXPECT_EQ(loadConnectionSettings().limits.readSeconds, 9) << "written back";
    // Put back before the next load, because the connection opened below needs the real settings
    // and not those of the temporary directory.
    qputenv("KALMEO_SYSTEM_DIR", before);

    ConnectionSettings s = loadConnectionSettings();
    s.limits.lockWaitSeconds = 2;
    // The limits apply to connections opened afterwards, so they have to be set before the
    // connection is made.
    setConnectionSettings(s);
    TestDatabase db{QStringList{}};
    ConnectionPtr c;
    ASSERT_TRUE(ConectarBDSinAviso(c, db.account().server, db.name(), db.account().user, db.account().password));
    // Asked through the new connection, the server itself confirms the limit. Its own default is
    // 50, so a 2 shows that the setting arrived.
    EXPECT_EQ(c->scalar("SELECT @@innodb_lock_wait_timeout").toInt(), 2);
    setConnectionSettings(loadConnectionSettings());
}

}  // namespace
