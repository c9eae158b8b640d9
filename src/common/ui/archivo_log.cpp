/*
 * Keeps one log path for the whole process and appends encoded entries to it. Log_SetArchivo
 * builds the path and Log_AddAnotacion uses it for each entry; before it is set, or after
 * resetLogFile, an entry ends in the error box.
 */
#include "common/ui/archivo_log.h"

#include "platform/cp1252.h"
#include "platform/file_writer.h"
#include "platform/ui/dialogs.h"

#include <QDateTime>

namespace kalmeo::common {

namespace {

QString& logPath()
{
    static QString path;
    return path;
}

void showError(const platform::FileError& error, const QString& procedure)
{
    platform::msgBox(QStringLiteral("75\r\n") + error.description() + QStringLiteral("\r\n") + procedure,
                     platform::Icon::None, QStringLiteral("Error"));
}

}  // namespace

bool Log_SetArchivo(QString& archivo, const QString& carpeta)
{
    // Edits the caller's string in place: "Año.log" becomes "Ano.log", while carpeta goes into the
    // path as given.
    archivo.replace(QChar(u'ñ'), QLatin1Char('n')).replace(QChar(u'Ñ'), QLatin1Char('N'));
    logPath() = carpeta + QLatin1Char('/') + archivo;
    return true;
}

void Log_AddAnotacion(const QString& texto, bool conFecha)
{
    QString entry = texto;
    if (conFecha)
        entry.prepend(QDateTime::currentDateTime().toString(QStringLiteral("MM-dd-yyyy(HH:mm:ss) ")));
    const QByteArray bytes = platform::toCp1252(entry + QStringLiteral("\r\n"));

    // Opened and closed for every entry, so that an entry is on disk when the call returns.
    try {
        // Thrown inside the try so that an unset path reaches the same error box as a failed
        // write.
        if (logPath().isEmpty())
            throw platform::FileError(logPath(), QStringLiteral("No se ha indicado el archivo de registro"));
        platform::appendToFile(logPath(), bytes);
    } catch (const platform::FileError& e) {
        showError(e, QStringLiteral("Log_AddAnotacion"));
    }
}

QString logFilePath()
{
    return logPath();
}

void resetLogFile()
{
    logPath().clear();
}

}  // namespace kalmeo::common
