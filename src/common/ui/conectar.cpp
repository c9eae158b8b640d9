#include "common/ui/conectar.h"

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
            if (const auto* db = dynamic_cast<const DbError*>(&e))
                detalle = QStringLiteral("%1\r\n%2\r\nODBC %3").arg(db->nativeCode()).arg(db->message(), db->sqlState());
            else if (const auto* archivo = dynamic_cast<const platform::FileError*>(&e))
                detalle = QStringLiteral("%1\r\n%2").arg(archivo->description(), archivo->path());
            else
                detalle = QString::fromLocal8Bit(e.what());
            platform::msgBox(detalle + QStringLiteral("\r\nMod_Conexion_Directa.ConectarBD"), Icon::Critical,
                             QStringLiteral("Error de Conexión"));
            Answer answer = platform::msgBox(
                QStringLiteral("No fue posible establecer conexión con el Servidor\rDirección IP      : %1\r"
                               "Base de Datos  : %2")
                    .arg(servidor, baseDatos),
                Icon::Information, QStringLiteral("Problemas de conexión....."), Buttons::RetryCancel);
            if (answer != Answer::Retry)
                return false;
        }
    }
    if (configurarDsn) {
        const DatabaseAccount& report = connectionSettings().report;
        ConfiguraDSN(QString::fromLatin1(kReportDataSourceName), servidor, baseDatos, report.user, report.password);
    }
    return true;
}

}  // namespace kalmeo::common
