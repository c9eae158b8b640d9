#include "platform/file_writer.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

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

// A write that took fewer bytes than it was given: the device took what it had room for.
QString shortWrite(const QFileDevice& file, qint64 written, qint64 expected)
{
    if (written < 0 || file.error() != QFileDevice::NoError)
        return failure(file);
    return QStringLiteral("Solo se escribieron %1 de %2 bytes; el disco puede estar lleno").arg(written).arg(expected);
}

QString systemFailure(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What the device says once the bytes have left our buffers: on disk (fsync) and as long as they
// should be. Qt's commit() syncs but ignores the answer, and a file system can take a write into
// its cache and refuse it on the way to the disk. Empty when all is well.
QString unsettled(QFileDevice& file, qint64 expectedSize)
{
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return failure(file);
    const int fd = file.handle();
    if (fd < 0)
        return QStringLiteral("No se pudo escribir el archivo");
    if (::fsync(fd) != 0)
        return systemFailure(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return systemFailure(errno);
    if (info.st_size != expectedSize)
        return QStringLiteral("El archivo quedó con %1 bytes de %2").arg(info.st_size).arg(expectedSize);
    return {};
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
    const qint64 written = file.write(bytes);
    const QString why = written != bytes.size() ? shortWrite(file, written, bytes.size()) : unsettled(file, bytes.size());
    if (!why.isEmpty()) {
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
    // Unbuffered: a write that fails fails here, not later in a flush nobody checks.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        throw FileError(path, failure(file));
    const qint64 before = file.size();
    const qint64 written = file.write(bytes);
    QString why = written != bytes.size() ? shortWrite(file, written, bytes.size()) : unsettled(file, before + bytes.size());
    if (!why.isEmpty()) {
        // Half a line is taken back: the file stays as it was before the call.
        if (::ftruncate(file.handle(), before) != 0)
            why += QStringLiteral("; el archivo quedó incompleto");
        throw FileError(path, why);
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw FileError(path, failure(file));
}

}  // namespace kalmeo::platform
