/*
 * Opens MariaDB connections with the user at hand to retry, and keeps the server address in
 * KALMEO.INI. ConectarBD holds the retry loop. ConectaAnnoAnterior gets the address from the file
 * or the user, checks it, derives the database name, checks that too, and only then hands both to
 * ConectarBD. Failures are shown where they occur, and the caller gets just true or false.
 */
#include "common/ui/conectar.h"

#include "common/ini.h"
#include "common/login_state.h"
#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::common {

using platform::Answer;
using platform::Buttons;
using platform::Connection;
using platform::DbError;
using platform::Icon;

bool ConectarBD(ConnectionPtr& conexion, const QString& servidor, const QString& baseDatos,
                const QString& usuario, const QString& clave, bool configurarDsn)
{
    // A fresh object replaces the caller's pointer before the first attempt, so the variable no
    // longer refers to its earlier connection even when this ends in Cancel. Every retry reuses
    // the same object.
    conexion = std::make_shared<Connection>(platform::Dialect::MariaDB);
    for (;;) {
        try {
            // Built inside the retry: a server or database name that can't go into a connection
            // string is reported like any other failure to connect.
            conexion->open(mariadbConnectionString(servidor, baseDatos, usuario, clave));
            break;
        } catch (const std::exception& e) {
            // A failure of the server, or of the settings file the account comes from: either way
            // the user is told and may try again; nothing escapes.
            QString detalle;
            // The casts go from the failures with extra detail to the plain text: a database error
            // adds its native code and SQL state, a file error its path.
            if (const auto* db = dynamic_cast<const DbError*>(&e))
                detalle = QStringLiteral("%1\r\n%2\r\nODBC %3").arg(db->nativeCode()).arg(db->message(), db->sqlState());
            else if (const auto* archivo = dynamic_cast<const platform::FileError*>(&e))
                detalle = QStringLiteral("%1\r\n%2").arg(archivo->description(), archivo->path());
            else
                detalle = QString::fromLocal8Bit(e.what());
            // Two boxes come in turn: this one gives the technical cause, the next names the
            // server and database and asks whether to retry.
            platform::msgBox(detalle + QStringLiteral("\r\nMod_Conexion_Directa.ConectarBD"), Icon::Critical,
                             QStringLiteral("Error de Conexión"));
            Answer answer = platform::msgBox(
                QStringLiteral("No fue posible establecer conexión con el Servidor\rDirección IP      : %1\r"
                               "Base de Datos  : %2")
                    .arg(servidor, baseDatos),
                Icon::Information, QStringLiteral("Problemas de conexión....."), Buttons::RetryCancel);
            // Any answer other than Retry ends the loop; Retry goes round and builds the
            // connection string again.
            if (answer != Answer::Retry)
                return false;
        }
    }
    // Reached only with the connection open, so a failed attempt leaves the report data source as
    // it was. Reports get their own account, not the one used to connect.
    if (configurarDsn) {
        const DatabaseAccount& report = connectionSettings().report;
        ConfiguraDSN(QString::fromLatin1(kReportDataSourceName), servidor, baseDatos, report.user, report.password);
    }
    return true;
}

void GuardaServidorIni(const QString& servidor)
{
    const QString ini = QStringLiteral("KALMEO.INI");
    try {
        // The address goes first; if writing it fails, the database key is not touched. The
        // default is written only where that key is missing or blank.
        EscribeIni(ini, QStringLiteral("Servidor"), QStringLiteral("IP"), servidor);
        // The database the workstation already names stays: written over with the default, it left
        // every later login refused ("Nombre de base de datos no valida") with no way back.
        if (LeeIni(ini, QStringLiteral("Servidor"), QStringLiteral("Base de Datos"), QString()).trimmed().isEmpty())
            EscribeIni(ini, QStringLiteral("Servidor"), QStringLiteral("Base de Datos"), QStringLiteral("Kalmeo"));
    } catch (const platform::FileError& e) {
        platform::msgBox(QStringLiteral("No fue posible guardar la dirección del servidor en %1:\r\n%2\r\n\r\n"
                                        "Se usará en esta sesión y se volverá a pedir al iniciar Kalmeo.")
                             .arg(ini, e.description()),
                         platform::Icon::Warning);
    }
}

bool ConectaAnnoAnterior()
{
    const QString ini = QStringLiteral("KALMEO.INI");
    const QString seccion = QStringLiteral("Servidor");
    QString servidor = LeeIni(ini, seccion, QStringLiteral("IP"), QString()).trimmed();
    if (servidor.isEmpty()) {
        servidor = platform::inputBox(QStringLiteral("Ingrese IP del Servidor"), QStringLiteral("IP Servidor")).trimmed();
        // The check comes before saving, so a rejected address never reaches the file.
        if (!ServidorValido(servidor)) {
            platform::msgBox(QStringLiteral("La dirección del servidor \"%1\" no es válida: ingrese un nombre de "
                                            "servidor o una dirección IP.")
                                 .arg(servidor));
            return false;
        }
        // Saving here, before the database name is read below, matters: a file without one has
        // just been given "Kalmeo", and the read finds it.
        GuardaServidorIni(servidor);
    } else if (!ServidorValido(servidor)) {
        // A bad address already in the file is not asked for again; the message names the key to
        // correct and the file stays as it is.
        platform::msgBox(QStringLiteral("La dirección del servidor \"%1\" de %2 no es válida: corrija la clave IP de "
                                        "la sección Servidor.")
                             .arg(servidor, ini));
        return false;
    }
    const QString base = LeeIni(ini, seccion, QStringLiteral("Base de Datos"), QString()).trimmed();
    // With "Kalmeo" in the file and 2024 as the working year, the name becomes "Kalmeo2023".
    const QString baseDatos = NombreBaseAnnoAnterior(base, loginState().AnnoActual);
    if (!NombreBaseValido(baseDatos)) {
        platform::msgBox(QStringLiteral("El nombre de la base de datos del año anterior \"%1\" no es válido: solo "
                                        "admite letras, dígitos y \"_\" (clave Base de Datos de %2).")
                             .arg(baseDatos, ini));
        return false;
    }
    const DatabaseAccount& cuenta = connectionSettings().mariadb;
    // The last argument is false so that the report data source keeps pointing where it did.
    if (!ConectarBD(ConexionAnnoAnterior, servidor, baseDatos, cuenta.user, cuenta.password, false)) {
        platform::msgBox(QStringLiteral("No fue posible establecer conexión con la base de datos ") + baseDatos +
                         QLatin1Char('\r') + QStringLiteral(" del año escolar anterior"));
        return false;
    }
    return true;
}

}  // namespace kalmeo::common
