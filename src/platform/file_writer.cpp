#include "platform/file_writer.h"

#include <QFile>
#include <QFileInfo>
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

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// What would keep the file from being written, said before anything is: Qt says it in English, and
// root's write would replace a file its owner made read-only (the new one with the rights of no one's
// choosing). `replacing`: written beside the file and renamed over it, so its folder is written too.
void checkWritable(const QString& path, bool replacing)
{
    const QByteArray local = QFile::encodeName(path);
    struct stat file {};
    const bool exists = ::stat(local.constData(), &file) == 0;
    if (exists) {
        if (S_ISDIR(file.st_mode))
            throw FileError(path, QStringLiteral("Es una carpeta, no un archivo."));
        if (!(file.st_mode & S_IWUSR))
            throw ReadOnlyFileError(path, QStringLiteral("El archivo es de solo lectura: se dejó como estaba."));
        if (::access(local.constData(), W_OK) != 0)
            throw FileError(path, QStringLiteral("No tiene permiso para cambiar el archivo."));
    }
    if (exists && !replacing)
        return;
    const QString folder = folderOf(path);
    const QByteArray localFolder = QFile::encodeName(folder);
    struct stat dir {};
    if (::stat(localFolder.constData(), &dir) != 0 || !S_ISDIR(dir.st_mode))
        throw FileError(path, QStringLiteral("La carpeta %1 no existe.").arg(folder));
    if (!(dir.st_mode & S_IWUSR))
        throw ReadOnlyFileError(path, QStringLiteral("La carpeta %1 es de solo lectura: el archivo se dejó como estaba.")
                                          .arg(folder));
    if (::access(localFolder.constData(), W_OK | X_OK) != 0)
        throw FileError(path, QStringLiteral("No tiene permiso para escribir en la carpeta %1.").arg(folder));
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

// Passes every write on to the file and keeps the first that the file did not take whole: whoever
// writes onto it (a PDF writer) need not look at what each write answers.
class CheckedDevice final : public QIODevice {
public:
    explicit CheckedDevice(QSaveFile& file) : file_(file) { open(QIODevice::WriteOnly); }
    qint64 written() const { return written_; }
    const QString& failed() const { return failed_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        if (!failed_.isEmpty())
            return -1;
        const qint64 taken = file_.write(data, length);
        if (taken != length) {
            failed_ = shortWrite(file_, taken, length);
            return -1;
        }
        written_ += length;
        return length;
    }

private:
    QSaveFile& file_;
    qint64 written_ = 0;
    QString failed_;
};

void replaceWith(const QString& path, FileAccess access, const std::function<QString(QSaveFile&)>& write)
{
    checkWritable(path, true);
    if (access == FileAccess::OwnerOnly) {
        createPrivate(path);
        makePrivate(path);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(path, failure(file));
    QString why;
    try {
        why = write(file);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!why.isEmpty()) {
        file.cancelWriting();
        throw FileError(path, why);
    }
    if (!file.commit())
        throw FileError(path, failure(file));
    if (access == FileAccess::OwnerOnly)
        makePrivate(path);
}

}  // namespace

void writeFileAtomically(const QString& path, const QByteArray& bytes, FileAccess access)
{
    replaceWith(path, access, [&bytes](QSaveFile& file) {
        const qint64 written = file.write(bytes);
        return written != bytes.size() ? shortWrite(file, written, bytes.size()) : unsettled(file, bytes.size());
    });
}

void streamFileAtomically(const QString& path, const std::function<void(QIODevice&)>& write, FileAccess access)
{
    replaceWith(path, access, [&write](QSaveFile& file) {
        CheckedDevice device(file);
        write(device);
        return !device.failed().isEmpty() ? device.failed() : unsettled(file, device.written());
    });
}

void appendToFile(const QString& path, const QByteArray& bytes)
{
    checkWritable(path, false);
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

void keepToOwner(const QString& path)
{
    const QByteArray local = QFile::encodeName(path);
    struct stat file {};
    if (::stat(local.constData(), &file) != 0)
        throw FileError(path, QStringLiteral("No se encontró el archivo."));
    if ((file.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(local.constData(), file.st_mode & S_IRWXU) != 0)
        throw FileError(path, QStringLiteral("No se pudieron quitar a los demás usuarios los permisos del archivo: %1")
                                  .arg(systemFailure(errno)));
}

}  // namespace kalmeo::platform
