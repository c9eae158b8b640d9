/*
 * Reads and changes single keys of INI files by working on the file as a list of lines. Both
 * directions find a key through the same helpers, so a write changes the very line that a read
 * would answer from. A read takes a file it can't open as empty, while a write lets that error
 * through. A write decodes the file, edits or adds one line, encodes everything again as it was
 * found and hands it to the atomic writer. Nothing is kept between calls, so each one sees the
 * file as it is on disk.
 */
#include "platform/profile_file.h"

#include "platform/cp1252.h"
#include "platform/file_writer.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <sys/stat.h>

namespace kalmeo::platform {

namespace {

enum class Encoding { Cp1252, Utf8, Utf16 };

// The defaults describe a file that does not exist yet: no lines, and Windows-1252 when it is
// first written.
struct Contents {
    Encoding encoding = Encoding::Cp1252;
    QStringList lines;
};

// The file's lines, in the encoding its byte-order mark names (Windows-1252 without one). Throws
// FileError when it can't be read.
Contents readContents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, QFileInfo(path).isDir()        ? QStringLiteral("Es una carpeta, no un archivo.")
                              : !QFileInfo(path).isReadable() ? QStringLiteral("No tiene permiso para leer el archivo.")
                                                              : QStringLiteral("No se puede leer el archivo: %1")
                                                                    .arg(file.errorString()));
    QByteArray bytes = file.readAll();
    // A read that breaks off must not pass for a shorter file, or the next write would save the
    // file without its remaining lines.
    if (file.error() != QFileDevice::NoError)
        throw FileError(path, QStringLiteral("No se puede leer el archivo: %1").arg(file.errorString()));
    Contents c;
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        c.encoding = Encoding::Utf8;
        // The mark is cut off before decoding, as it would otherwise become part of the first line
        // and hide a section header there. encoded() puts it back.
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        c.encoding = Encoding::Utf16;
        QStringDecoder decode(QStringConverter::Utf16LE);
        text = decode(bytes.mid(2));
    } else {
        text = fromCp1252(bytes);
    }
    c.lines = text.split(QLatin1Char('\n'));
    if (c.lines.constLast().isEmpty())
        c.lines.removeLast();
    for (auto& line : c.lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return c;
}

QByteArray encoded(const Contents& c)
{
    // Each line gets its CR LF, the last one too. readContents drops the empty piece after that
    // end, so reading and writing again adds no blank line. Bare LF ends become CR LF at the first
    // write.
    const QString text = c.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    switch (c.encoding) {
    case Encoding::Utf8:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Encoding::Utf16: {
        // The encoder writes no byte-order mark by default, so it is put in front by hand.
        QStringEncoder encode(QStringConverter::Utf16LE);
        return QByteArray("\xFF\xFE") + QByteArray(encode(text));
    }
    case Encoding::Cp1252:
        break;
    }
    return toCp1252(text);
}

// A missing or unreadable file reads as an empty one, as Windows has it.
QStringList readLines(const QString& path)
{
    if (!QFile::exists(path))
        return {};
    try {
        return readContents(path).lines;
    } catch (const FileError&) {
        return {};
    }
}

// The name of a section header, or nullopt when the line is not one.
std::optional<QString> sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const auto close = t.indexOf(QLatin1Char(']'));
    // Text after the bracket is ignored, and a missing bracket takes the rest of the line: "[ Red
    // ] x" and "[Red" both name "Red".
    return t.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

struct KeyLine {
    QString key;
    QString value;
};

std::optional<KeyLine> keyLine(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char(';')))
        return std::nullopt;
    // The first "=" divides the line, so "ruta=a=b" has the key "ruta" and the value "a=b". A line
    // without one is no key; a write leaves it where it is.
    const auto eq = t.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    return KeyLine{t.left(eq).trimmed(), t.mid(eq + 1).trimmed()};
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Line index of the first header of section, or -1.
qsizetype findSection(const QStringList& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (auto name = sectionName(lines[i]); name && same(*name, section))
            return i;
    return -1;
}

QString unquoted(const QString& value)
{
    // The size test keeps a lone quote from counting as a pair. Only one matching pair goes, and
    // blanks inside it stay; two quotes alone give an empty value, which is not the same as a
    // missing key.
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        return value.mid(1, value.size() - 2);
    return value;
}

// The value of key in section of the file's lines, as the read gives it.
std::optional<QString> valueIn(const QStringList& lines, const QString& section, const QString& key)
{
    const QString wanted = key.trimmed();
    const qsizetype start = findSection(lines, section.trimmed());
    if (start < 0)
        return std::nullopt;
    // The search ends at the next header, whatever its name. When a section or a key is repeated,
    // the first one counts.
    for (qsizetype i = start + 1; i < lines.size() && !sectionName(lines[i]); ++i)
        if (auto kv = keyLine(lines[i]); kv && same(kv->key, wanted))
            return unquoted(kv->value);
    return std::nullopt;
}

}  // namespace

std::optional<QString> readProfileString(const QString& path, const QString& section, const QString& key)
{
    return valueIn(readLines(systemFilePath(path)), section, key);
}

void writeProfileString(const QString& path, const QString& section, const QString& key, const QString& value,
                        FileAccess access)
{
    const QString fullPath = systemFilePath(path);
    // Checked before the file is even read. The section and the key are tested like the value,
    // since each of them may be written as part of a line.
    for (const QString* part : {&section, &key, &value})
        if (part->contains(QLatin1Char('\r')) || part->contains(QLatin1Char('\n')))
            throw FileError(fullPath, QStringLiteral("El valor de %1 no puede guardarse: tiene un salto de línea").arg(key.trimmed()));
    // A file that cannot be read is left alone rather than replaced by the one key.
    Contents contents;
    const bool exists = QFileInfo::exists(fullPath);
    if (exists)
        contents = readContents(fullPath);
    // A key that reads already as the write would leave it needs no write (a file made read-only
    // included); a private file is still kept to its owner.
    if (exists && valueIn(contents.lines, section, key) == unquoted(value.trimmed())) {
        if (access == FileAccess::OwnerOnly)
            keepToOwner(fullPath);
        return;
    }
    // Only Windows-1252 needs this test, as the two Unicode encodings hold these characters. It
    // comes before the lines are edited.
    if (contents.encoding == Encoding::Cp1252) {
        for (const QString* part : {&section, &key, &value})
            if (!fitsCp1252(*part))
                throw FileError(fullPath, QStringLiteral("El valor de %1 tiene caracteres que el archivo no puede guardar")
                                              .arg(key.trimmed()));
    }
    QStringList& lines = contents.lines;
    const QString sectionWanted = section.trimmed();
    const QString keyWanted = key.trimmed();

    const qsizetype start = findSection(lines, sectionWanted);
    if (start < 0) {
        // A blank line sets the new section apart from the text before it, unless the file is
        // empty or already ends in a blank line.
        if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + sectionWanted + QLatin1Char(']'));
        lines.append(keyWanted + QLatin1Char('=') + value);
    } else {
        // A new key goes right after the section's last key line, or after the header when it has
        // none. With the header at index 4, keys at 5 and 6, a blank at 7 and the next header at
        // 8, it is inserted at 7, so the blank line still separates the sections.
        qsizetype insertAt = start + 1;
        bool replaced = false;
        for (qsizetype i = start + 1; i < lines.size() && !sectionName(lines[i]); ++i) {
            auto kv = keyLine(lines[i]);
            if (!kv)
                continue;
            if (same(kv->key, keyWanted)) {
                lines[i] = kv->key + QLatin1Char('=') + value;  // the key keeps its spelling
                replaced = true;
                break;
            }
            insertAt = i + 1;
        }
        if (!replaced)
            lines.insert(insertAt, keyWanted + QLatin1Char('=') + value);
    }
    writeFileAtomically(fullPath, encoded(contents), access);
}

void checkPrivateFile(const QString& path)
{
    const QString fullPath = systemFilePath(path);
    // stat follows symbolic links, so the rights tested are those of the file that is really read.
    struct stat file {};
    if (::stat(QFile::encodeName(fullPath).constData(), &file) != 0)
        return;
    // Only the read and write bits of group and others count: 600 and 711 pass, 640 and 604 do
    // not.
    if ((file.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) == 0)
        return;
    throw FileError(fullPath, QStringLiteral("Guarda claves, y otros usuarios de este equipo pueden leerlo o cambiarlo "
                                             "(permisos %1): el programa no lo lee. Déjelo solo para su dueño, con "
                                             "\"chmod 600 %2\", y vuelva a intentarlo.")
                                  .arg(QString::number(file.st_mode & 0777, 8), fullPath));
}

}  // namespace kalmeo::platform
