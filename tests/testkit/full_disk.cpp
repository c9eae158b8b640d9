/*
 * Each test that wants a full disk runs twice, and the two processes tell themselves apart in
 * enter() by a pair of environment variables. The parent finds no match, launches the child
 * through runInChild() and turns its exit state and output into failures of its own. The child
 * finds the folder and its own test name there, proves the folder with isSmallTmpfs() and gets the
 * FullDisk whose fill() and files() work on it.
 */
#include "testkit/full_disk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace kalmeo::test {

namespace {

const char* const kFolderVariable = "KALMEO_DISCO_LLENO";
const char* const kTestVariable = "KALMEO_DISCO_LLENO_PRUEBA";
const QString kFiller = QStringLiteral(".relleno");

// The form "Suite.Name" is what --gtest_filter takes, so the same text picks the test in the child
// and identifies it in enter(). Empty outside a running test.
QString currentTest()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info->name())
                : QString();
}

// Compares the total size, not the free space: 256 KiB is 262144 bytes, or 64 blocks of 4096.
bool isSmallTmpfs(const QString& path)
{
    struct statfs fs {};
    if (::statfs(QFile::encodeName(path).constData(), &fs) != 0)
        return false;
    return fs.f_type == TMPFS_MAGIC &&
           static_cast<qint64>(fs.f_blocks) * static_cast<qint64>(fs.f_bsize) <= FullDisk::kSizeKiB * 1024;
}

void runInChild(const QString& test)
{
    QTemporaryDir mountPoint;
    if (!mountPoint.isValid()) {
        ADD_FAILURE() << "no folder for the full disk";
        return;
    }
    // Mounting needs privileges; -r maps an ordinary user to root in a new user namespace, which
    // allows it there.
    QStringList arguments = ::geteuid() == 0 ? QStringList{"-m"} : QStringList{"-r", "-m"};
    // The second "sh" is the script's $0, so folder, program and test arrive as $1, $2 and $3, and
    // quoting keeps paths with blanks whole. exec leaves the test's exit code as the one seen
    // here.
    arguments << "--"
              << "sh"
              << "-c"
              << QStringLiteral("mount -t tmpfs -o size=%1k kalmeo-disco-lleno \"$1\" && exec \"$2\" \"--gtest_filter=$3\"")
                     .arg(FullDisk::kSizeKiB)
              << "sh" << mountPoint.path() << QCoreApplication::applicationFilePath() << test;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kFolderVariable), mountPoint.path());
    environment.insert(QLatin1String(kTestVariable), test);
    // An inherited value would make the child write its report where the parent's goes.
    environment.remove(QStringLiteral("GTEST_OUTPUT"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("unshare"), arguments);
    if (!child.waitForStarted()) {
        ADD_FAILURE() << "unshare does not start: " << child.errorString().toStdString();
        return;
    }
    const bool finished = child.waitForFinished(240'000);
    if (!finished) {
        // unshare and sh both replace themselves by exec, so this reaches the test program itself
        // once it runs.
        child.kill();
        child.waitForFinished();
    }
    const std::string output = child.readAll().toStdString();
    // Exit code 0 is not enough: a filter that matches nothing, or a skipped test, also ends with
    // 0.
    if (!finished)
        ADD_FAILURE() << "the test on the full disk did not end:\n" << output;
    else if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        ADD_FAILURE() << "the test failed on the full disk (exit " << child.exitCode() << "):\n" << output;
    else if (output.find("[  PASSED  ] 1 test.") == std::string::npos)
        ADD_FAILURE() << "the test did not run on the full disk:\n" << output;
}

}  // namespace

std::optional<FullDisk> FullDisk::enter()
{
    const QString test = currentTest();
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (!folder.isEmpty() && qEnvironmentVariable(kTestVariable) == test) {
        // The child: only a real small tmpfs will do, never the folder it was mounted on.
        if (!isSmallTmpfs(folder)) {
            ADD_FAILURE() << folder.toStdString() << " is not the small tmpfs of the full disk";
            return std::nullopt;
        }
        return FullDisk(folder);
    }
    runInChild(test);
    return std::nullopt;
}

QString FullDisk::filePath(const QString& name) const
{
    return QDir(path_).filePath(name);
}

void FullDisk::fill() const
{
    const QByteArray filler = QFile::encodeName(filePath(kFiller));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const QByteArray block(4096, 'x');
    int error = 0;
    // A short write near the end is no error; the loop goes on until the kernel refuses one.
    for (;;) {
        const ssize_t written = ::write(fd, block.constData(), static_cast<size_t>(block.size()));
        if (written < 0) {
            error = errno;
            break;
        }
    }
    ::close(fd);
    EXPECT_EQ(error, ENOSPC) << std::strerror(error);
    struct statfs fs {};
    ASSERT_EQ(::statfs(QFile::encodeName(path_).constData(), &fs), 0);
    EXPECT_EQ(fs.f_bavail, 0u) << "the disk still has room";
}

QStringList FullDisk::files() const
{
    QStringList names = QDir(path_).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // The filler's leading dot makes it hidden, and hidden files are listed here.
    names.removeAll(kFiller);
    return names;
}

}  // namespace kalmeo::test
