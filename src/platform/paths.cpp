#include "platform/paths.h"

#include "platform/cp1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace kalmeo::platform {

FileError::FileError(const QString& path, const QString& description)
    : std::runtime_error((path + QStringLiteral(": ") + description).toStdString()),
      path_(path),
      description_(description)
{
}

QStringList readTextLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(path, file.errorString());
    QStringList lines = fromCp1252(bytes).split(QLatin1Char('\n'));
    if (lines.constLast().isEmpty())
        lines.removeLast();
    for (auto& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

QString systemFolder()
{
    QString folder = qEnvironmentVariable("KALMEO_SYSTEM_DIR");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/kalmeo");
    folder = QDir::cleanPath(folder);
    QDir().mkpath(folder);
    return folder;
}

QString systemFilePath(const QString& fileName)
{
    if (QDir::isAbsolutePath(fileName))
        return fileName;
    return systemFolder() + QLatin1Char('/') + fileName;
}

QString programFolder()
{
    return programFolderFrom(QCoreApplication::applicationDirPath());
}

QString programFolderFrom(const QString& executableFolder)
{
    if (executableFolder.endsWith(QLatin1Char('/')))
        return executableFolder;
    return executableFolder + QLatin1Char('/');
}

}  // namespace kalmeo::platform
