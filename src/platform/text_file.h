#pragma once
// The program's one writer of text files for people and other programs (ranking lists, bank and
// ministry files): Windows-1252, every line ended by CR LF, and the old file replaced only once the
// new one has been written whole, so a full disk or a lost share never leaves half a file.

#include <QString>
#include <QStringList>

namespace kalmeo::platform {

// Characters without a byte in the code page become "?". Throws FileError.
void writeTextFile(const QString& path, const QStringList& lines);

// A file name that every file system takes: the characters \ / : * ? " < > | and control characters
// become `replacement`, and blanks and points at the end go (Windows drops them).
QString safeFileName(const QString& name, QChar replacement = QLatin1Char('_'));

}  // namespace kalmeo::platform
