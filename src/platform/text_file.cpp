/*
 * Builds the whole encoded content in memory before the file is written, and turns free text into
 * file names.
 */
#include "platform/text_file.h"

#include "platform/cp1252.h"
#include "platform/file_writer.h"

namespace kalmeo::platform {

void writeTextFile(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += toCp1252(line);
        bytes += "\r\n";
    }
    writeFileAtomically(path, bytes);
}

QString safeFileName(const QString& name, QChar replacement)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        const bool forbidden = c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c);
        safe += forbidden ? replacement : c;
    }
    // Runs after the replacement, so "acta?. " becomes "acta_", and a name of blanks and points
    // alone comes back empty.
    while (!safe.isEmpty() && (safe.back() == QLatin1Char(' ') || safe.back() == QLatin1Char('.')))
        safe.chop(1);
    return safe;
}

}  // namespace kalmeo::platform
