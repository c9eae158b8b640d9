#include "platform/text_file.h"

#include "platform/cp1252.h"
#include "platform/paths.h"

#include <QSaveFile>

namespace kalmeo::platform {

void writeTextFile(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += toCp1252(line);
        bytes += "\r\n";
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(path, file.errorString());
    if (file.write(bytes) != bytes.size())
        throw FileError(path, file.errorString());
    if (!file.commit())
        throw FileError(path, file.errorString());
}

QString safeFileName(const QString& name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        const bool forbidden = c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c);
        safe += forbidden ? QLatin1Char('_') : c;
    }
    while (!safe.isEmpty() && (safe.back() == QLatin1Char(' ') || safe.back() == QLatin1Char('.')))
        safe.chop(1);
    return safe;
}

}  // namespace kalmeo::platform
