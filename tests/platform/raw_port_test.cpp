/*
 * Follows a raw print job from the workstation's setting text to the bytes that leave the program.
 * RawTarget::parse turns the text into a target, and a RawPort built on it goes through open,
 * writes and close. The same small receipt is sent to a file, a device and a CUPS queue and
 * compared with one expected byte string, so the three routes must agree on encoding and line
 * ends. A target that cannot be used fails at open, while a job that lp rejects fails at close.
 * The lp program is a process-wide setting, which the tests replace through a scope object.
 */
#include "platform/raw_port.h"
#include "testkit/fake_program.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalmeo::platform;
using kalmeo::test::FakeProgram;

namespace {

// A file that cannot be opened reads as "<missing>", so a comparison tells it apart from an empty
// one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

RawTarget fileTarget(const QString& path)
{
    // The optional is dereferenced unchecked, so the path must be absolute: parse refuses
    // "file:relative/path" and would leave nothing to dereference.
    return *RawTarget::parse("file:" + path);
}

// Points the port's lp at a stand-in while it lives.
struct LpScope {
    explicit LpScope(const QString& program) { setLpProgram(program); }
    // Setting an empty program drops the override even when an assertion leaves the test early.
    // Declared after its FakeProgram, the scope is destroyed before it.
    ~LpScope() { setLpProgram({}); }
};

// Mixes the three ways of writing: write passes control bytes through unchanged, writeLine encodes
// and adds CR LF, and writeText encodes without a line end.
void receipt(RawPort& port)
{
    port.write(QByteArray("\x0f"));
    port.writeLine("Recibí de: Muñoz");
    port.writeText("Total $ 45.000");
    port.write(QByteArray("\x1b@"));
}

// In Windows-1252 í is the single byte ED and ñ is F1, where UTF-8 would give two bytes each. The
// first piece must be a QByteArray, since two plain literals cannot be added.
const QByteArray kReceiptBytes = QByteArray("\x0f") + "Recib\xed de: Mu\xf1oz\r\n" + "Total $ 45.000" + "\x1b@";

}  // namespace

TEST(RawTarget, ReadsTheWorkstationSettingAndRefusesWhatCouldReachACommandLine)
{
    struct Case {
        const char* text;
        bool valid;
        RawTarget::Kind kind;
        const char* queue;
        const char* host;
        const char* path;
    };
    using K = RawTarget::Kind;
    // Empty text is valid and means no printer. Outer blanks are trimmed and a host may carry a
    // port. A queue or host starting with "-" is refused because lp would read it as an option.
    const Case cases[] = {
        {"", true, K::None, "", "", ""},
        {"cups:BOLETAS", true, K::CupsQueue, "BOLETAS", "", ""},
        {" cups:matriz_1.caja-2@192.168.1.20 ", true, K::CupsQueue, "matriz_1.caja-2", "192.168.1.20", ""},
        {"cups:BOLETAS@print-srv.colegio.cl:631", true, K::CupsQueue, "BOLETAS", "print-srv.colegio.cl:631", ""},
        {"device:/dev/usb/lp0", true, K::Device, "", "", "/dev/usb/lp0"},
        {"file:/tmp/lpt1.prn", true, K::File, "", "", "/tmp/lpt1.prn"},
        {"cups:", false, K::None, "", "", ""},
        {"cups:BOLETAS; rm -rf ~", false, K::None, "", "", ""},
        {"cups:-oraw", false, K::None, "", "", ""},
        {"cups:BOL ETAS", false, K::None, "", "", ""},
        {"cups:BOLETAS@host;reboot", false, K::None, "", "", ""},
        {"cups:BOLETAS@-h", false, K::None, "", "", ""},
        {"cups:$(id)", false, K::None, "", "", ""},
        {"file:relative/path", false, K::None, "", "", ""},
        {"LPT1:", false, K::None, "", "", ""},
        {"\\\\servidor\\BOLETAS", false, K::None, "", "", ""},
    };
    for (const auto& c : cases) {
        const auto target = RawTarget::parse(c.text);
        ASSERT_EQ(target.has_value(), c.valid) << c.text;
        if (!target)
            continue;
        EXPECT_EQ(target->kind, c.kind) << c.text;
        EXPECT_EQ(target->queue, c.queue) << c.text;
        EXPECT_EQ(target->host, c.host) << c.text;
        EXPECT_EQ(target->path, c.path) << c.text;
        // The text form must parse back to an equal target, even where the original had blanks
        // around it.
        EXPECT_EQ(RawTarget::parse(target->toString()), target) << c.text;
    }
}

TEST(RawTarget, LpGetsQueueAndHostAsSeparateArguments)
{
    // List equality includes order, so each option must stand directly before its value; "-o raw"
    // asks CUPS to pass the bytes on unfiltered.
    EXPECT_EQ(lpArguments(*RawTarget::parse("cups:BOLETAS")), QStringList({"-d", "BOLETAS", "-o", "raw"}));
    EXPECT_EQ(lpArguments(*RawTarget::parse("cups:BOLETAS@10.0.0.5")),
              QStringList({"-h", "10.0.0.5", "-d", "BOLETAS", "-o", "raw"}));
}

TEST(RawPort, FileTargetGetsTheJobInWindows1252WithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lpt1.prn");
    {
        RawPort port(fileTarget(path));
        port.open();
        receipt(port);
        EXPECT_FALSE(QFile::exists(path));  // handed over whole, at close
        port.close();
    }
    EXPECT_EQ(readAll(path), kReceiptBytes);

    // Each job replaces the last, as a port opened for output does.
    RawPort again(fileTarget(path));
    // The second job is 3 bytes against the receipt's 35, so any leftover from the first would
    // show in the comparison.
    again.open();
    again.writeLine("2");
    again.close();
    EXPECT_EQ(readAll(path), QByteArray("2\r\n"));

    // A port dropped while open prints nothing.
    {
        RawPort dropped(fileTarget(path));
        dropped.open();
        dropped.writeLine("never");
    }
    EXPECT_EQ(readAll(path), QByteArray("2\r\n"));
}

TEST(RawPort, APortThatLeadsNowhereFailsAtOpen)
{
    QTemporaryDir dir;
    // A target with no kind, a file in a folder that does not exist, and a device path with
    // nothing there: opening must not create the device.
    const RawTarget targets[] = {
        RawTarget{},
        fileTarget(dir.filePath("no/such/folder/lpt1.prn")),
        *RawTarget::parse("device:" + dir.filePath("lp0")),
    };
    for (const auto& target : targets) {
        RawPort port(target);
        try {
            port.open();
            ADD_FAILURE() << "opened " << target.toString().toStdString();
        } catch (const RawPortError& e) {
            EXPECT_EQ(e.kind(), RawPortError::Kind::NotConfigured) << target.toString().toStdString();
        }
        EXPECT_FALSE(port.isOpen());
        EXPECT_THROW(port.write("x"), RawPortError);
    }
}

TEST(RawPort, DeviceTargetAppendsToTheDevice)
{
    QTemporaryDir dir;
    const QString device = dir.filePath("lp0");
    QFile f(device);
    // The device has to exist before open, so an empty file is made to play its part.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    RawPort port(*RawTarget::parse("device:" + device));
    port.open();
    receipt(port);
    port.close();
    EXPECT_EQ(readAll(device), kReceiptBytes);
}

TEST(RawPort, CupsQueueRunsLpWithTheJobOnItsInput)
{
    FakeProgram lp("lp", 0, "request id is BOLETAS-12 (0 file(s))");
    LpScope scope(lp.path());
    RawPort port(*RawTarget::parse("cups:BOLETAS@10.0.0.5"));
    port.open();
    receipt(port);
    // Writes are held in the port; lp starts at close, when the job is complete.
    EXPECT_FALSE(lp.ran());
    port.close();
    EXPECT_EQ(lp.arguments(), QStringList({"-h", "10.0.0.5", "-d", "BOLETAS", "-o", "raw"}));
    EXPECT_EQ(lp.input(), kReceiptBytes);
    EXPECT_EQ(port.lastOutput(), "request id is BOLETAS-12 (0 file(s))");
}

TEST(RawPort, CupsFailuresAreReportedNotTakenForSuccess)
{
    {
        FakeProgram lp("lp", 1, {}, "lp: The printer or class does not exist.");
        LpScope scope(lp.path());
        RawPort port(*RawTarget::parse("cups:BOLETAS"));
        port.open();
        port.writeLine("x");
        try {
            port.close();
            ADD_FAILURE() << "a failed lp was taken for success";
        } catch (const RawPortError& e) {
            // Failed means lp ran and rejected the job; NotConfigured, below, means there was
            // nothing to run.
            EXPECT_EQ(e.kind(), RawPortError::Kind::Failed);
            EXPECT_TRUE(e.description().contains("The printer or class does not exist")) << e.what();
        }
        // The port ends closed even though close threw.
        EXPECT_FALSE(port.isOpen());
    }
    {
        // Without lp (no cups-client) the port cannot even open.
        QTemporaryDir dir;
        LpScope scope(dir.filePath("lp"));
        RawPort port(*RawTarget::parse("cups:BOLETAS"));
        try {
            port.open();
            ADD_FAILURE() << "opened without lp";
        } catch (const RawPortError& e) {
            EXPECT_EQ(e.kind(), RawPortError::Kind::NotConfigured);
        }
    }
}
