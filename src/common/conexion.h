#pragma once
// The program's database connections: the campus database of the logged-in user, the previous
// year's, the external payments database, the shared databases on the central server and the
// accounting system's SQL Server; and the report data source that report templates read.

#include "platform/database.h"

#include <QString>

#include <memory>
#include <optional>

namespace kalmeo::common {

using ConnectionPtr = std::shared_ptr<platform::Connection>;

// The connection variables. Each opening puts a new connection object in its variable, so the one
// it held goes as soon as nothing else uses it.
extern ConnectionPtr ConexionBD;
extern ConnectionPtr ConexionAnnoAnterior;
extern ConnectionPtr ConexionExterna;
extern ConnectionPtr ConexionCentral;
extern ConnectionPtr ConexionComunes;
extern ConnectionPtr ConexionSoftland;

struct DatabaseAccount {
    QString user;
    QString password;
};

// Driver names, ports, database accounts and how long to wait for the server: settings of the
// workstation, never code. They are read from "KALMEO-CUENTAS.INI" in the system folder (kept
// readable by its owner only) and can be overridden by the environment (KALMEO_DB_DRIVER,
// KALMEO_DB_PORT, KALMEO_DB_USER, KALMEO_DB_PASSWORD, KALMEO_REPORT_USER, KALMEO_REPORT_PASSWORD,
// KALMEO_SQLSERVER_DRIVER, KALMEO_SQLSERVER_PORT, KALMEO_SQLSERVER_USER, KALMEO_SQLSERVER_PASSWORD,
// KALMEO_DB_CONNECT_TIMEOUT, KALMEO_DB_READ_TIMEOUT, KALMEO_DB_WRITE_TIMEOUT,
// KALMEO_DB_LOCK_WAIT_TIMEOUT).
//
// The waits, in seconds, are in the [MariaDB] section (TiempoConexion, TiempoLectura,
// TiempoEscritura, EsperaBloqueos) and hold for every connection the program opens, SQL Server's
// too: 10 to connect, 60 for an answer or to send a statement, 5 for a row another workstation
// holds; 0 leaves the driver's or the server's own limit.
struct ConnectionSettings {
    QString mariadbDriver = QStringLiteral("MariaDB Unicode");
    int mariadbPort = 3306;
    DatabaseAccount mariadb;
    DatabaseAccount report;  // the report data source's account; the MariaDB one when not set
    QString sqlServerDriver = QStringLiteral("FreeTDS");
    int sqlServerPort = 1433;
    DatabaseAccount sqlServer;
    platform::SessionLimits limits;
};

QString connectionSettingsFileName();  // "KALMEO-CUENTAS.INI"
// Its path in the system folder, once it is seen that no one but its owner may read or change it:
// platform::FileError otherwise, saying how to mend it (platform::checkPrivateFile).
QString connectionSettingsPath();
ConnectionSettings loadConnectionSettings();
// The settings in force: loaded on first use, or as last set. Their waits become the limits of every
// connection opened afterwards.
const ConnectionSettings& connectionSettings();
void setConnectionSettings(const ConnectionSettings& settings);
// The next use reads the settings file again.
void forgetConnectionSettings();
// Writes the settings file, made owner-only at every write (used by set-up).
bool saveConnectionSettings(const ConnectionSettings& settings);

// The set-up account (databases, schema changes, demo rows): never the program's, and read only by
// the set-up tools, from "KALMEO-ADMIN.INI" in the system folder (owner-only, section MariaDB, keys
// Usuario and Clave) or the environment (KALMEO_DB_ADMIN_USER, KALMEO_DB_ADMIN_PASSWORD). The
// program's own account may read and write rows and make temporary tables, nothing more. Like the
// program's accounts file, it is read only while it is its owner's alone.
QString setupAccountFileName();  // "KALMEO-ADMIN.INI"
DatabaseAccount setupAccount();

QString mariadbConnectionString(const QString& server, const QString& database, const QString& user,
                                const QString& password);
QString sqlServerConnectionString(const QString& server, const QString& database, const QString& user,
                                  const QString& password);

// What a workstation's file may name as a server (a host name, an IPv4 or an IPv6 address; or the
// nodes of a cluster, separated by commas, each with its port where it is not the settings' one:
// "10.0.0.11,10.0.0.12:3307,[fe80::1]:3307") and as a database (letters, digits and "_"): anything
// else never reaches a connection string.
bool ServidorValido(const QString& servidor);
bool NombreBaseValido(const QString& baseDatos);
// The previous school year's database: the campus database's name followed by the working year
// minus one ("X" and "2021" give "X2020"); empty when the year is no number.
QString NombreBaseAnnoAnterior(const QString& baseDatos, const QString& annoActual);

// Opens a MariaDB connection; false on any failure (the server's, or a settings file that can't be
// read), without a word to the user (the windows' ConectarBD, in common/ui/conectar.h, asks whether
// to try again).
bool ConectarBDSinAviso(ConnectionPtr& conexion, const QString& servidor, const QString& baseDatos,
                        const QString& usuario, const QString& clave);
// The same with limits of the caller's own in place of the settings' (the support consoles wait for
// a campus server less long).
bool ConectarBDSinAviso(ConnectionPtr& conexion, const QString& servidor, const QString& baseDatos,
                        const QString& usuario, const QString& clave, const platform::SessionLimits& limites);
// A SQL Server connection of the accounting system; failures reach the caller as DbError.
bool ConectarSQLServer(ConnectionPtr& conexion, const QString& servidor, const QString& baseDatos,
                       const QString& usuario, const QString& clave);

// The report data source: the server and database that report templates read, and the account to
// read them with. Kept in the process; the password is never written anywhere.
struct ReportDataSource {
    QString server;
    QString database;
    QString user;
};
inline constexpr const char* kReportDataSourceName = "kalmeo";
bool ConfiguraDSN(const QString& nombreDsn, const QString& servidor, const QString& baseDatos,
                  const QString& usuario, const QString& clave);
std::optional<ReportDataSource> reportDataSource(const QString& name = QString::fromLatin1(kReportDataSourceName));
void clearReportDataSources();

// Whether the report data source names the main connection's server and database; names compare
// without regard to case, as the server and DNS do.
bool apuntaAConexionPrincipal(const ReportDataSource& origen, const QString& servidorPrincipal,
                              const QString& baseDatosPrincipal);

// The connection report templates read: the main connection itself when the report data source
// names its server and database (so the per-connection work tables a window just built are the
// ones the report sees), else a connection of the reports' own to where the data source points,
// opened with the report account and kept for the next report. Throws
// platform::report::ReportError when no data source is configured, DbError when it can't connect.
ConnectionPtr conexionInformes();
void cierraConexionInformes();

}  // namespace kalmeo::common
