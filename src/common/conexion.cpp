/*
 * Keeps the program's database connections, the accounts and time limits they use, and the data
 * sources of the reports. Settings are read on first need, from environment variables first and
 * then from the settings file, and stay in memory until replaced or forgotten; building a
 * connection string is enough to load them. Reports go through conexionInformes, which looks up
 * the source registered by ConfiguraDSN and shares the main connection when it points to the same
 * database, or else keeps one connection of its own.
 */
#include "common/conexion.h"

#include <QRegularExpression>

#include <algorithm>

#include "common/login_state.h"
#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/profile_file.h"
#include "platform/report/report_error.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace kalmeo::common {

using platform::Connection;
using platform::DbError;
using platform::odbcValue;

ConnectionPtr ConexionBD;
ConnectionPtr ConexionAnnoAnterior;
ConnectionPtr ConexionExterna;
ConnectionPtr ConexionCentral;
ConnectionPtr ConexionComunes;
ConnectionPtr ConexionSoftland;

namespace {

// Empty until the first connectionSettings() call and again after forgetConnectionSettings(). A
// static inside a function is built on first use, so it does not depend on the start-up order of
// other files.
std::optional<ConnectionSettings>& currentSettings()
{
    static std::optional<ConnectionSettings> settings;
    return settings;
}

QMap<QString, ReportDataSource>& dataSources()
{
    static QMap<QString, ReportDataSource> sources;
    return sources;
}

QString setting(const QString& path, const char* section, const char* key, const char* environment,
                const QString& fallback)
{
    // A variable that is set but empty still wins over the file, so it can blank a user or a
    // password; only an unset one lets the file and then the fallback speak.
    if (qEnvironmentVariableIsSet(environment))
        return qEnvironmentVariable(environment);
    return platform::readProfileString(path, QString::fromLatin1(section), QString::fromLatin1(key))
        .value_or(fallback);
}

int portSetting(const QString& path, const char* section, const char* environment, int fallback)
{
    bool ok = false;
    int port = setting(path, section, "Puerto", environment, {}).toInt(&ok);
    // A missing or non-numeric value fails toInt and lands on the fallback just as 0 or 65536
    // does.
    return ok && port > 0 && port < 65536 ? port : fallback;
}

// Whole seconds, 0 for none; anything else keeps the default rather than wait forever by mistake.
int secondsSetting(const QString& path, const char* key, const char* environment, int fallback)
{
    bool ok = false;
    const int seconds = setting(path, "MariaDB", key, environment, {}).trimmed().toInt(&ok);
    return ok && seconds >= 0 && seconds <= 24 * 3600 ? seconds : fallback;
}

struct WaitSetting {
    const char* key;
    const char* environment;
    // Pointer to the SessionLimits member that the row fills, so one loop in
    // loadConnectionSettings serves the four limits. A new limit needs a row here and a line in
    // saveConnectionSettings.
    int platform::SessionLimits::*field;
};
const WaitSetting kWaits[] = {
    {"TiempoConexion", "KALMEO_DB_CONNECT_TIMEOUT", &platform::SessionLimits::connectSeconds},
    {"TiempoLectura", "KALMEO_DB_READ_TIMEOUT", &platform::SessionLimits::readSeconds},
    {"TiempoEscritura", "KALMEO_DB_WRITE_TIMEOUT", &platform::SessionLimits::writeSeconds},
    {"EsperaBloqueos", "KALMEO_DB_LOCK_WAIT_TIMEOUT", &platform::SessionLimits::lockWaitSeconds},
};

}  // namespace

QString connectionSettingsFileName()
{
    return QStringLiteral("KALMEO-CUENTAS.INI");
}

QString connectionSettingsPath()
{
    const QString path = platform::systemFilePath(connectionSettingsFileName());
    platform::checkPrivateFile(path);
    return path;
}

ConnectionSettings loadConnectionSettings()
{
    const QString path = platform::systemFilePath(connectionSettingsFileName());
    // A settings file that is there but can't be read is not an empty one: connecting with no
    // account would only end in a misleading refusal from the server.
    if (QFileInfo::exists(path) && !(QFileInfo(path).isFile() && QFileInfo(path).isReadable()))
        throw platform::FileError(path, QStringLiteral("No se puede leer el archivo de cuentas"));
    platform::checkPrivateFile(path);
    ConnectionSettings s;
    s.mariadbDriver = setting(path, "MariaDB", "Driver", "KALMEO_DB_DRIVER", s.mariadbDriver);
    s.mariadbPort = portSetting(path, "MariaDB", "KALMEO_DB_PORT", s.mariadbPort);
    s.mariadb.user = setting(path, "MariaDB", "Usuario", "KALMEO_DB_USER", {});
    s.mariadb.password = setting(path, "MariaDB", "Clave", "KALMEO_DB_PASSWORD", {});
    // The report account falls back field by field to the main one read just above, so these lines
    // must stay after it. With only a report user given, the password is still the main account's.
    s.report.user = setting(path, "Informes", "Usuario", "KALMEO_REPORT_USER", s.mariadb.user);
    s.report.password = setting(path, "Informes", "Clave", "KALMEO_REPORT_PASSWORD", s.mariadb.password);
    s.sqlServerDriver = setting(path, "SQLServer", "Driver", "KALMEO_SQLSERVER_DRIVER", s.sqlServerDriver);
    s.sqlServerPort = portSetting(path, "SQLServer", "KALMEO_SQLSERVER_PORT", s.sqlServerPort);
    s.sqlServer.user = setting(path, "SQLServer", "Usuario", "KALMEO_SQLSERVER_USER", {});
    s.sqlServer.password = setting(path, "SQLServer", "Clave", "KALMEO_SQLSERVER_PASSWORD", {});
    // The current value of the field is passed as the fallback, so a missing or invalid entry
    // leaves the default of ConnectionSettings in place.
    for (const WaitSetting& w : kWaits)
        s.limits.*w.field = secondsSetting(path, w.key, w.environment, s.limits.*w.field);
    return s;
}

// If loading throws, nothing is stored and the next call tries again. The limits become the
// platform's defaults at the same moment, for connections opened without limits of their own. The
// reference returned must not be kept across forgetConnectionSettings().
const ConnectionSettings& connectionSettings()
{
    auto& settings = currentSettings();
    if (!settings) {
        settings = loadConnectionSettings();
        platform::setDefaultSessionLimits(settings->limits);
    }
    return *settings;
}

void setConnectionSettings(const ConnectionSettings& settings)
{
    currentSettings() = settings;
    platform::setDefaultSessionLimits(settings.limits);
}

void forgetConnectionSettings()
{
    currentSettings().reset();
}

// Writes the file only: settings already in memory stay in use until setConnectionSettings or
// forgetConnectionSettings is called, and an environment variable still overrides what was saved.
// Keys are written one at a time, so after a false result the earlier ones may already hold new
// values.
bool saveConnectionSettings(const ConnectionSettings& s)
{
    const QString path = platform::systemFilePath(connectionSettingsFileName());
    const std::pair<const char*, std::pair<const char*, QString>> values[] = {
        {"MariaDB", {"Driver", s.mariadbDriver}},
        {"MariaDB", {"Puerto", QString::number(s.mariadbPort)}},
        {"MariaDB", {"Usuario", s.mariadb.user}},
        {"MariaDB", {"Clave", s.mariadb.password}},
        {"Informes", {"Usuario", s.report.user}},
        {"Informes", {"Clave", s.report.password}},
        {"SQLServer", {"Driver", s.sqlServerDriver}},
        {"SQLServer", {"Puerto", QString::number(s.sqlServerPort)}},
        {"SQLServer", {"Usuario", s.sqlServer.user}},
        {"SQLServer", {"Clave", s.sqlServer.password}},
        {"MariaDB", {"TiempoConexion", QString::number(s.limits.connectSeconds)}},
        {"MariaDB", {"TiempoLectura", QString::number(s.limits.readSeconds)}},
        {"MariaDB", {"TiempoEscritura", QString::number(s.limits.writeSeconds)}},
        {"MariaDB", {"EsperaBloqueos", QString::number(s.limits.lockWaitSeconds)}},
    };
    try {
        // Made private before anything is written, so the accounts never sit in a readable file.
        if (!QFile::exists(path))
            platform::writeFileAtomically(path, {}, platform::FileAccess::OwnerOnly);
        for (const auto& [section, entry] : values)
            platform::writeProfileString(path, QString::fromLatin1(section), QString::fromLatin1(entry.first),
                                         entry.second, platform::FileAccess::OwnerOnly);
    } catch (const platform::FileError&) {
        return false;
    }
    return true;
}

QString setupAccountFileName()
{
    return QStringLiteral("KALMEO-ADMIN.INI");
}

// Read afresh at each call and never stored with the other settings, so the administration account
// is not kept here after use.
DatabaseAccount setupAccount()
{
    const QString path = platform::systemFilePath(setupAccountFileName());
    platform::checkPrivateFile(path);
    return {setting(path, "MariaDB", "Usuario", "KALMEO_DB_ADMIN_USER", {}),
            setting(path, "MariaDB", "Clave", "KALMEO_DB_ADMIN_PASSWORD", {})};
}

QString mariadbConnectionString(const QString& server, const QString& database, const QString& user,
                                const QString& password)
{
    const ConnectionSettings& s = connectionSettings();
    // Option 35: column widths as declared, matched rather than changed rows, dynamic cursors.
    return QStringLiteral("DRIVER=%1;SERVER=%2;DATABASE=%3;PORT=%4;UID=%5;PWD=%6;OPTION=35;CHARSET=utf8mb4;")
        .arg(platform::odbcQuote(s.mariadbDriver), odbcValue(server), odbcValue(database),
             QString::number(s.mariadbPort), odbcValue(user), odbcValue(password));
}

QString sqlServerConnectionString(const QString& server, const QString& database, const QString& user,
                                  const QString& password)
{
    const ConnectionSettings& s = connectionSettings();
    return QStringLiteral("DRIVER=%1;SERVER=%2;PORT=%3;UID=%4;PWD=%5;DATABASE=%6;ClientCharset=UTF-8;")
        .arg(platform::odbcQuote(s.sqlServerDriver), odbcValue(server), QString::number(s.sqlServerPort),
             odbcValue(user), odbcValue(password), odbcValue(database));
}

namespace {

// True for a host name or IPv4 address, or for an IPv6 address, without a port. The IPv6 pattern
// asks for two to seven colons, so "db1:3307" matches neither and nodoValido has to split it
// first.
bool servidorSolo(const QString& servidor)
{
    static const QRegularExpression nombre(QStringLiteral(
        "^(?=.{1,253}$)[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f]{0,4}(:[0-9A-Fa-f]{0,4}){2,7}$"));
    return nombre.match(servidor).hasMatch() || ipv6.match(servidor).hasMatch();
}

bool puertoValido(const QString& puerto)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,5}$"));
    // Five digits at most keep toInt from overflowing; the range then refuses values such as "0"
    // and "70000".
    return digitos.match(puerto).hasMatch() && puerto.toInt() > 0 && puerto.toInt() < 65536;
}

// One node of a list: a server, a server with its port ("10.0.0.12:3307"), or an IPv6 address with
// its port in brackets ("[fe80::1]:3307").
bool nodoValido(const QString& nodo)
{
    if (nodo.startsWith(QLatin1Char('['))) {
        // In "[fe80::1]:3307" the bracket closes at 8: the address is the 7 characters from 1, the
        // colon stands at 9 and the port starts at 10. Brackets are for IPv6 only, so "[db1]:3307"
        // is refused for having no colon inside.
        const qsizetype cierre = nodo.indexOf(QLatin1Char(']'));
        return cierre > 1 && nodo.mid(cierre + 1).startsWith(QLatin1Char(':')) &&
               servidorSolo(nodo.mid(1, cierre - 1)) && nodo.mid(1, cierre - 1).contains(QLatin1Char(':')) &&
               puertoValido(nodo.mid(cierre + 2));
    }
    // Exactly one colon means server and port; an IPv6 address without brackets has at least two
    // and is checked whole below.
    if (nodo.count(QLatin1Char(':')) == 1)
        return servidorSolo(nodo.section(QLatin1Char(':'), 0, 0)) && puertoValido(nodo.section(QLatin1Char(':'), 1));
    return servidorSolo(nodo);
}

}  // namespace

// Every node must pass, so an empty text, "a,,b" and a trailing comma are refused, since split()
// yields an empty node for them. Spaces are not trimmed: "a, b" is refused too.
bool ServidorValido(const QString& servidor)
{
    const QStringList nodos = servidor.split(QLatin1Char(','));
    return std::all_of(nodos.begin(), nodos.end(), [](const QString& nodo) { return nodoValido(nodo); });
}

bool NombreBaseValido(const QString& baseDatos)
{
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return nombre.match(baseDatos).hasMatch();
}

// "datos" with the year "2024" gives "datos2023"; a year that is not a number gives an empty
// string, which callers must test for.
QString NombreBaseAnnoAnterior(const QString& baseDatos, const QString& annoActual)
{
    bool ok = false;
    const int anno = annoActual.trimmed().toInt(&ok);
    return ok ? baseDatos + QString::number(anno - 1) : QString();
}

namespace {

// Without limits given, the defaults in force once the connection string has read the settings.
bool conectaSinAviso(ConnectionPtr& conexion, const QString& servidor, const QString& baseDatos,
                     const QString& usuario, const QString& clave, const platform::SessionLimits* limites)
{
    // The caller's pointer is replaced before the attempt, so after a false result it holds a
    // connection that did not open, not null and not the previous one.
    conexion = std::make_shared<Connection>(platform::Dialect::MariaDB);
    try {
        const QString cadena = mariadbConnectionString(servidor, baseDatos, usuario, clave);
        if (limites)
            conexion->open(cadena, *limites);
        else
            conexion->open(cadena);
        return true;
    } catch (const DbError&) {
        return false;
    } catch (const platform::FileError&) {
        return false;
    }
}

}  // namespace

bool ConectarBDSinAviso(ConnectionPtr& conexion, const QString& servidor, const QString& baseDatos,
                        const QString& usuario, const QString& clave)
{
    return conectaSinAviso(conexion, servidor, baseDatos, usuario, clave, nullptr);
}

bool ConectarBDSinAviso(ConnectionPtr& conexion, const QString& servidor, const QString& baseDatos,
                        const QString& usuario, const QString& clave, const platform::SessionLimits& limites)
{
    return conectaSinAviso(conexion, servidor, baseDatos, usuario, clave, &limites);
}

// Unlike ConectarBDSinAviso it traps nothing: a failure reaches the caller as an exception, and
// the only value it returns is true.
bool ConectarSQLServer(ConnectionPtr& conexion, const QString& servidor, const QString& baseDatos,
                       const QString& usuario, const QString& clave)
{
    conexion = std::make_shared<Connection>(platform::Dialect::SqlServer);
    conexion->open(sqlServerConnectionString(servidor, baseDatos, usuario, clave), 30);
    return true;
}

bool ConfiguraDSN(const QString& nombreDsn, const QString& servidor, const QString& baseDatos,
                  const QString& usuario, const QString& /*clave*/)
{
    // The password stays in the settings; the engine takes it from there when it connects.
    if (nombreDsn.trimmed().isEmpty())
        return false;
    // Names are stored in lower case and looked up the same way, so registering one again in other
    // letters replaces the earlier source.
    dataSources()[nombreDsn.toLower()] = ReportDataSource{servidor, baseDatos, usuario};
    return true;
}

// Returns a copy, so a later ConfiguraDSN or clearReportDataSources does not alter what the caller
// holds.
std::optional<ReportDataSource> reportDataSource(const QString& name)
{
    auto it = dataSources().constFind(name.toLower());
    if (it == dataSources().constEnd())
        return std::nullopt;
    return *it;
}

void clearReportDataSources()
{
    dataSources().clear();
}

namespace {

// The reports' own connection with the source it was opened for, which conexionInformes compares
// to decide whether it can be used again.
struct OwnConnection {
    QString server, database, user;
    ConnectionPtr connection;
};

OwnConnection& ownConnection()
{
    static OwnConnection own;
    return own;
}

}  // namespace

// Two empty names do not count as the same database: an incomplete source gives false. The user is
// not compared, so a source that names another account can still be served by the main connection.
bool apuntaAConexionPrincipal(const ReportDataSource& origen, const QString& servidorPrincipal,
                              const QString& baseDatosPrincipal)
{
    return !origen.server.isEmpty() && !origen.database.isEmpty() &&
           origen.server.trimmed().compare(servidorPrincipal.trimmed(), Qt::CaseInsensitive) == 0 &&
           origen.database.trimmed().compare(baseDatosPrincipal.trimmed(), Qt::CaseInsensitive) == 0;
}

// Tries the main connection, then the stored one, then opens a new one. The result may be the main
// connection itself, so a report that closes it or changes its session affects the windows as
// well. Throws when no source is registered or the new connection can't be opened.
ConnectionPtr conexionInformes()
{
    const std::optional<ReportDataSource> origen = reportDataSource();
    if (!origen)
        throw platform::report::ReportError(QStringLiteral("No está configurado el origen de datos de los informes (%1)")
                              .arg(QLatin1String(kReportDataSourceName)));
    const LoginState& login = loginState();
    // The database actually connected counts first; the name given at login stands in while that
    // one is empty.
    const QString baseDatos = login.BaseDatosConectada.isEmpty() ? login.NombreBD : login.BaseDatosConectada;
    if (ConexionBD && ConexionBD->isUsable() && apuntaAConexionPrincipal(*origen, login.ServidorBD, baseDatos))
        return ConexionBD;

    OwnConnection& own = ownConnection();
    // Server, database and user must match exactly, so a source registered again with other values
    // leads to a new connection instead of reading from the old database.
    if (own.connection && own.connection->isUsable() && own.server == origen->server &&
        own.database == origen->database && own.user == origen->user)
        return own.connection;
    auto connection = std::make_shared<platform::Connection>(platform::Dialect::MariaDB);
    // The user comes from the registered source but the password from the settings, so both must
    // belong to the same account.
    connection->open(mariadbConnectionString(origen->server, origen->database, origen->user,
                                             connectionSettings().report.password));
    // Stored only after open() has succeeded; if it throws, the earlier entry stays as it was.
    own = OwnConnection{origen->server, origen->database, origen->user, connection};
    return connection;
}

// Closes only the connection the reports opened for themselves. The main one is never stored in
// this entry, so it stays open, and the next conexionInformes call can open a new one.
void cierraConexionInformes()
{
    OwnConnection& own = ownConnection();
    if (own.connection)
        own.connection->close();
    own = OwnConnection{};
}

}  // namespace kalmeo::common
