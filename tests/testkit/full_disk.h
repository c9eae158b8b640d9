#pragma once
// A real full disk for one test. The test runs again in a child process inside a private mount
// namespace (`unshare -m` as root, `unshare -rm` otherwise), where a small tmpfs is mounted on a
// folder of its own; once the test has put there what must survive, it fills the disk to its last
// byte, and from then on the kernel refuses every byte written there (ENOSPC), as a full disk does.
//
//   TEST(Algo, UnDiscoLlenoNoDejaNada)
//   {
//       const auto disco = kalmeo::test::FullDisk::enter();
//       if (!disco)
//           return;  // the test's own process: the child ran the test and its failures are here
//       escribeAlgo(disco->filePath("viejo.txt"));  // still room
//       disco->fill();
//       EXPECT_THROW(escribeAlgo(disco->filePath("viejo.txt")), kalmeo::platform::FileError);
//   }
//
// Everything before enter() (a fixture's SetUp) runs in both processes; the child makes its own
// test database, as any test does.

#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::test {

class FullDisk {
public:
    static constexpr int kSizeKiB = 256;  // room for what a test keeps there (a PDF with its fonts)

    // In the test's own process: runs the current test again in the child, adds the child's
    // failures (and its output) to this test, and answers nothing. In the child: the disk, mounted
    // and empty.
    static std::optional<FullDisk> enter();

    const QString& path() const { return path_; }
    QString filePath(const QString& name) const;
    // Fills what is left of the disk; a test fails when the disk will still take a byte.
    void fill() const;
    // The files the test has on the disk, hidden ones too (a writer's leftovers), by name.
    QStringList files() const;

private:
    explicit FullDisk(QString path) : path_(std::move(path)) {}
    QString path_;
};

}  // namespace kalmeo::test
