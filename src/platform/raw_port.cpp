/*
 * Sends raw print jobs to a CUPS queue, a device or a file, as a target written as short text
 * says. A job is gathered in memory: open() checks that the target can be used, the write calls
 * append bytes, and close() sends them all in one go. Until then nothing reaches the printer, so
 * most printing failures appear at close() and not while writing. After a close, or a failed open,
 * the port must be opened again before it takes bytes. The name of the print program is one
 * setting shared by the whole process.
 */
#include "platform/raw_port.h"

#include "platform/cp1252.h"
#include "platform/file_writer.h"
#include "platform/run_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace kalmeo::platform {

namespace {

// Held inside a function so that it is built at first use. An empty value stands for the default
// in lpProgram().
QString& lpProgramSetting()
{
    static QString program;
    return program;
}

const QString kCups = QStringLiteral("cups:");
const QString kDevice = QStringLiteral("device:");
const QString kFile = QStringLiteral("file:");

}  // namespace

// From 1 to 127 characters, the first of which can't be a hyphen, so the name never looks like an
// option on the print program's command line.
bool isValidQueueName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_.][A-Za-z0-9_.-]{0,126}$"));
    return pattern.match(name).hasMatch();
}

// The name has up to 253 characters and starts and ends with a letter or digit; a port of one to
// five digits may follow. "srv-1:631" passes, "srv-" and a bracketed IPv6 address do not.
bool isValidHostName(const QString& host)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9.-]{0,251}[A-Za-z0-9])?(?::[0-9]{1,5})?$"));
    return pattern.match(host).hasMatch();
}

std::optional<RawTarget> RawTarget::parse(const QString& text)
{
    const QString value = text.trimmed();
    RawTarget target;
    // Empty text is a valid setting and gives the default target; nullopt is kept for text that
    // can't be understood.
    if (value.isEmpty())
        return target;
    if (value.startsWith(kCups, Qt::CaseInsensitive)) {
        const QString rest = value.mid(kCups.size());
        // "cups:caja@srv:631" gives the queue "caja" and the host "srv:631". An "@" with nothing
        // after it is refused, while no "@" at all leaves the host empty.
        const auto at = rest.indexOf(QLatin1Char('@'));
        target.kind = Kind::CupsQueue;
        target.queue = at < 0 ? rest : rest.left(at);
        target.host = at < 0 ? QString() : rest.mid(at + 1);
        if (!isValidQueueName(target.queue) || (at >= 0 && !isValidHostName(target.host)))
            return std::nullopt;
        return target;
    }
    for (const auto& [prefix, kind] : {std::pair{kDevice, Kind::Device}, std::pair{kFile, Kind::File}}) {
        if (value.startsWith(prefix, Qt::CaseInsensitive)) {
            target.kind = kind;
            // The prefix matches in any case, but the path keeps its own. It must be absolute, so
            // that it doesn't depend on the folder the program was started from.
            target.path = value.mid(prefix.size());
            if (target.path.isEmpty() || !QDir::isAbsolutePath(target.path))
                return std::nullopt;
            return target;
        }
    }
    return std::nullopt;
}

// The reverse of parse(), built with the same prefixes, so that a saved target reads back as the
// same one.
QString RawTarget::toString() const
{
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::CupsQueue:
        return kCups + queue + (host.isEmpty() ? QString() : QLatin1Char('@') + host);
    case Kind::Device:
        return kDevice + path;
    case Kind::File:
        return kFile + path;
    }
    return {};
}

// These phrases are set into the sentences of close(), which puts "la" before a queue and "el"
// before a device or a file. A noun of another gender here needs its sentence changed there.
QString RawTarget::describe() const
{
    switch (kind) {
    case Kind::None:
        return QStringLiteral("sin impresora");
    case Kind::CupsQueue:
        return host.isEmpty() ? QStringLiteral("cola %1 de este equipo").arg(queue)
                              : QStringLiteral("cola %1 del servidor %2").arg(queue, host);
    case Kind::Device:
        return QStringLiteral("dispositivo %1").arg(path);
    case Kind::File:
        return QStringLiteral("archivo %1").arg(path);
    }
    return {};
}

QString lpProgram()
{
    const QString& program = lpProgramSetting();
    return program.isEmpty() ? QStringLiteral("lp") : program;
}

void setLpProgram(const QString& program)
{
    lpProgramSetting() = program;
}

// A queue "caja" on "srv" gives -h srv -d caja -o raw. The raw option has CUPS pass the bytes on
// unconverted, which printer control codes need.
QStringList lpArguments(const RawTarget& target)
{
    QStringList arguments;
    if (!target.host.isEmpty())
        arguments << QStringLiteral("-h") << target.host;
    arguments << QStringLiteral("-d") << target.queue << QStringLiteral("-o") << QStringLiteral("raw");
    return arguments;
}

// The kind tells a target that can't be used, found by open(), from a failure to write or send,
// raised by write() and close().
RawPortError::RawPortError(Kind kind, const QString& description)
    : std::runtime_error(description.toStdString()), kind_(kind)
{
}

RawPort::RawPort(RawTarget target) : target_(std::move(target)) {}

// Does not send: a job written but not closed is lost with the port.
RawPort::~RawPort() = default;

void RawPort::open()
{
    using K = RawTarget::Kind;
    // Opening again drops bytes not yet sent. The port counts as closed until every check has
    // passed, so a write after a failed open throws.
    job_.clear();
    open_ = false;
    switch (target_.kind) {
    case K::None:
        throw RawPortError(RawPortError::Kind::NotConfigured,
                           QStringLiteral("El puerto LPT1: no está asociado a una impresora en este equipo"));
    case K::CupsQueue: {
        // Checked again although parse() does it, since a target can also be filled in field by
        // field.
        if (!isValidQueueName(target_.queue) || (!target_.host.isEmpty() && !isValidHostName(target_.host)))
            throw RawPortError(RawPortError::Kind::NotConfigured,
                               QStringLiteral("Nombre de cola de impresión no válido: %1").arg(target_.toString()));
        const QString program = lpProgram();
        // An absolute path is tested as it stands; a bare name such as "lp" is looked up on the
        // PATH.
        const bool found = QDir::isAbsolutePath(program) ? QFileInfo(program).isExecutable()
                                                         : !QStandardPaths::findExecutable(program).isEmpty();
        if (!found)
            throw RawPortError(RawPortError::Kind::NotConfigured,
                               QStringLiteral("No se encontró el programa de impresión %1").arg(program));
        break;
    }
    case K::Device: {
        const QFileInfo info(target_.path);
        if (!info.exists() || !info.isWritable())
            throw RawPortError(RawPortError::Kind::NotConfigured,
                               QStringLiteral("No se puede escribir en el dispositivo %1").arg(target_.path));
        break;
    }
    case K::File: {
        const QFileInfo info(target_.path);
        // Unlike a device, the file may be missing, but its folder must be there, as the writer
        // does not create it.
        if (!info.dir().exists() || info.isDir() || (info.exists() && !info.isWritable()))
            throw RawPortError(RawPortError::Kind::NotConfigured,
                               QStringLiteral("No se puede escribir el archivo %1").arg(target_.path));
        break;
    }
    }
    open_ = true;
}

void RawPort::write(const QByteArray& bytes)
{
    if (!open_)
        throw RawPortError(RawPortError::Kind::Failed, QStringLiteral("El puerto LPT1: no está abierto"));
    job_.append(bytes);
}

void RawPort::writeText(const QString& text)
{
    write(toCp1252(text));
}

void RawPort::writeLine(const QString& text)
{
    write(toCp1252(text) + QByteArrayLiteral("\r\n"));
}

void RawPort::close()
{
    if (!open_)
        return;
    // The port is closed and the job taken out before sending, so a second close() does nothing,
    // even after a failure. To print again, the caller must open the port and write the whole job
    // anew.
    open_ = false;
    const QByteArray job = std::exchange(job_, {});
    using K = RawTarget::Kind;
    switch (target_.kind) {
    case K::None:
        return;
    case K::CupsQueue: {
        const ProgramResult result = runProgram(lpProgram(), lpArguments(target_), job);
        // Kept before the result is checked, so the program's output can be read after a failure
        // too.
        lastOutput_ = QString::fromLocal8Bit(result.output).trimmed();
        if (!result.succeeded())
            throw RawPortError(RawPortError::Kind::Failed,
                               QStringLiteral("La impresión en la %1 falló: %2").arg(target_.describe(), result.description()));
        return;
    }
    case K::Device: {
        QFile device(target_.path);
        // Unbuffered, so the count returned is what the device took and an error shows here rather
        // than when the file closes. A short count is a failure, though part of the job may
        // already be on paper.
        if (!device.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)
            || device.write(job) != job.size())
            throw RawPortError(RawPortError::Kind::Failed,
                               QStringLiteral("La impresión en el %1 falló: %2").arg(target_.describe(), device.errorString()));
        return;
    }
    case K::File: {
        // Each job replaces the file's earlier content. The error is turned into RawPortError so
        // callers handle one type for every target, and it uses description() because describe()
        // already gives the path.
        try {
            writeFileAtomically(target_.path, job);
        } catch (const FileError& e) {
            throw RawPortError(RawPortError::Kind::Failed,
                               QStringLiteral("No se pudo escribir el %1: %2").arg(target_.describe(), e.description()));
        }
        return;
    }
    }
}

}  // namespace kalmeo::platform
