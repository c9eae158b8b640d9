#include "platform/profile_file.h"

#include "platform/cp1252.h"
#include "platform/paths.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace kalmeo::platform {

namespace {

// A missing or unreadable file reads as an empty one, as Windows has it.
QStringList readLines(const QString& path)
{
    if (!QFile::exists(path))
        return {};
    try {
        return readTextLines(path);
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
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        return value.mid(1, value.size() - 2);
    return value;
}

}  // namespace

std::optional<QString> readProfileString(const QString& path, const QString& section, const QString& key)
{
    const QStringList lines = readLines(systemFilePath(path));
    const QString wanted = key.trimmed();
    const qsizetype start = findSection(lines, section.trimmed());
    if (start < 0)
        return std::nullopt;
    for (qsizetype i = start + 1; i < lines.size() && !sectionName(lines[i]); ++i)
        if (auto kv = keyLine(lines[i]); kv && same(kv->key, wanted))
            return unquoted(kv->value);
    return std::nullopt;
}

bool writeProfileString(const QString& path, const QString& section, const QString& key, const QString& value)
{
    const QString fullPath = systemFilePath(path);
    QStringList lines;
    if (QFile::exists(fullPath)) {
        // A file that cannot be read is left alone rather than replaced by the one key.
        try {
            lines = readTextLines(fullPath);
        } catch (const FileError&) {
            return false;
        }
    }
    const QString sectionWanted = section.trimmed();
    const QString keyWanted = key.trimmed();

    const qsizetype start = findSection(lines, sectionWanted);
    if (start < 0) {
        if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + sectionWanted + QLatin1Char(']'));
        lines.append(keyWanted + QLatin1Char('=') + value);
    } else {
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

    QSaveFile file(fullPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(toCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return file.commit();
}

}  // namespace kalmeo::platform
