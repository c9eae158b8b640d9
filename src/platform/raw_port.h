#pragma once
// The dot-matrix printer port: what the program wrote to "LPT1:" goes, byte for byte, to one of
// these targets, chosen per workstation:
//   "cups:QUEUE"          a CUPS queue in raw mode on this workstation   (lp -d QUEUE -o raw)
//   "cups:QUEUE@HOST"     a CUPS queue in raw mode on a print server     (lp -h HOST -d QUEUE -o raw)
//   "device:/dev/usb/lp0" a printer device file
//   "file:/some/path"     a plain file, replaced by each print job (tests, diagnosis)
// Queue and host names are checked before use, and lp gets them as separate arguments.
//
//   RawPort port(target);
//   port.open();                 // RawPortError(NotConfigured) when the port leads nowhere
//   port.writeLine(texto);       // Windows-1252, CR LF
//   port.write(QByteArray("\x1b@"));
//   port.close();                // the job is handed over; RawPortError when that failed
//
// The whole job is handed over at close, so a job that could not be handed over is never half
// printed.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace kalmeo::platform {

struct RawTarget {
    enum class Kind { None, CupsQueue, Device, File };
    Kind kind = Kind::None;
    QString queue;  // CupsQueue
    QString host;   // CupsQueue on a print server; empty: this workstation
    QString path;   // Device, File

    // nullopt for a text that names no valid target; the empty text gives Kind::None.
    static std::optional<RawTarget> parse(const QString& text);
    QString toString() const;
    // "cola X en el servidor H", "dispositivo /dev/usb/lp0"...: for the user.
    QString describe() const;
    bool operator==(const RawTarget&) const = default;
};

// CUPS queue names as the program accepts them: [A-Za-z0-9_.-]+, not starting with "-".
bool isValidQueueName(const QString& name);
// Host names and IPv4 addresses, optionally with ":port".
bool isValidHostName(const QString& host);

// The lp command the port runs; tests point it elsewhere.
QString lpProgram();
void setLpProgram(const QString& program);  // empty: "lp"
// The arguments given to lp for a CUPS target: [-h HOST] -d QUEUE -o raw. The job comes on
// standard input.
QStringList lpArguments(const RawTarget& target);

class RawPortError : public std::runtime_error {
public:
    enum class Kind {
        NotConfigured,  // the port leads nowhere: no target, or a target that does not exist
        Failed          // the job could not be handed over
    };
    RawPortError(Kind kind, const QString& description);
    Kind kind() const { return kind_; }
    QString description() const { return QString::fromUtf8(what()); }

private:
    Kind kind_;
};

class RawPort {
public:
    explicit RawPort(RawTarget target);
    ~RawPort();  // a port left open drops its job: nothing is printed by accident
    RawPort(const RawPort&) = delete;
    RawPort& operator=(const RawPort&) = delete;

    const RawTarget& target() const { return target_; }

    // Checks that the target can take a job: a valid queue name and an lp program to run, an
    // existing device, a file that can be written.
    void open();
    bool isOpen() const { return open_; }

    void write(const QByteArray& bytes);
    // Text in Windows-1252, without and with the CR LF line end.
    void writeText(const QString& text);
    void writeLine(const QString& text = {});

    // Hands the job over and closes the port. Throws RawPortError(Failed) when the queue, the
    // device or the file did not take it; the port is closed either way.
    void close();
    // The output of lp for the last job handed to a queue ("request id is ...").
    const QString& lastOutput() const { return lastOutput_; }

private:
    RawTarget target_;
    QByteArray job_;
    bool open_ = false;
    QString lastOutput_;
};

}  // namespace kalmeo::platform
