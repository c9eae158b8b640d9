#include "platform/text_file.h"

#include "platform/cp1252.h"

#include <QSaveFile>

namespace kalmeo::platform {

void writeTextFile(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += toCp1252(line) + QByteArrayLiteral("\r\n");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(path, file.errorString());
}

}  // namespace kalmeo::platform
