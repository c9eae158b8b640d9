#include "platform/file_writer.h"

#include <QFile>
#include <QSaveFile>

namespace kalmeo::platform {

namespace {

// A private file is made empty and private first, so its contents never sit in a file others can
// read; the atomic replacement keeps the rights of the file it replaces.
void createPrivate(const QString& path)
{
    if (QFile::exists(path))
        return;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw FileError(path, f.errorString());
    f.close();
}

void makePrivate(const QString& path)
{
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        throw FileError(path, QStringLiteral("No se pudieron fijar los permisos del archivo"));
}

QString failure(const QFileDevice& file)
{
    const QString text = file.errorString();
    return text.isEmpty() ? QStringLiteral("No se pudo escribir el archivo") : text;
}

}  // namespace

void writeFileAtomically(const QString& path, const QByteArray& bytes, FileAccess access)
{
    if (access == FileAccess::OwnerOnly) {
        createPrivate(path);
        makePrivate(path);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(path, failure(file));
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString why = failure(file);
        file.cancelWriting();
        throw FileError(path, why);
    }
    if (!file.commit())
        throw FileError(path, failure(file));
    if (access == FileAccess::OwnerOnly)
        makePrivate(path);
}

void appendToFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw FileError(path, failure(file));
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError)
        throw FileError(path, failure(file));
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw FileError(path, failure(file));
}

}  // namespace kalmeo::platform
