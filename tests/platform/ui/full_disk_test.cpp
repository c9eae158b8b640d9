// Every way the program writes a file, on a real full disk: each one fails, says so, and leaves
// the file that was there as it was, with nothing beside it.

#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/ui/printing/drawing_surface.h"
#include "platform/ui/printing/printer_surface.h"
#include "platform/workbook.h"
#include "testkit/full_disk.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>

using namespace kalmeo::platform;

namespace {

// Opened without text translation, so the "\r\n" of the old content is compared byte for byte; a
// file that can't be opened gives "<missing>", which tells a lost file from an emptied one.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(FullDisk, EveryWriterFailsAndKeepsTheOldFile)
{
    const auto disk = kalmeo::test::FullDisk::enter();
    if (!disk)
        return;
    struct Case {
        const char* file;
        std::function<void(const QString&)> write;
    };
    const Case cases[] = {
        {"settings.cfg", [](const QString& p) { writeFileAtomically(p, QByteArray(300, 'n')); }},
        {"streamed.pdf",
         [](const QString& p) {
             // The result of each write is ignored, so a failure in any of the 64 pieces (64000
             // bytes in all) has to come out of streamFileAtomically itself.
             streamFileAtomically(p, [](QIODevice& d) {
                 for (int i = 0; i < 64; ++i)
                     d.write(QByteArray(1000, 'n'));
             });
         }},
        {"orders.bci", [](const QString& p) { writeTextFile(p, {QString(78, QLatin1Char('2')), "otro"}); }},
        {"log.txt", [](const QString& p) { appendToFile(p, QByteArray(8192, 'n')); }},
        {"list.xlsx",
         [](const QString& p) {
             Workbook book(p);
             book.writeText(0, 0, "Nombre");
             book.close();
         }},
        {"report.pdf",
         [](const QString& p) {
             auto pdf = PrinterSurface::toPdf(p);
             pdf->print("NUEVO");
             pdf->endDoc();
         }},
    };
    const QByteArray old = "lo que habia\r\n";
    QStringList names;
    for (const Case& c : cases) {
        // The old files go in before fill(), while this same writer still has room to succeed.
        writeFileAtomically(disk->filePath(c.file), old);
        names << c.file;
    }
    disk->fill();

    for (const Case& c : cases) {
        const QString path = disk->filePath(c.file);
        try {
            c.write(path);
            // Reached only when nothing was thrown; it doesn't end the test, so the old content is
            // still checked below and the remaining cases run.
            ADD_FAILURE() << c.file << ": written on a full disk";
        } catch (const FileError& e) {
            EXPECT_EQ(e.path(), path);
            EXPECT_FALSE(e.description().isEmpty()) << c.file;
        } catch (const PrintError& e) {
            // A PrintError is asked for the path within its description, where a FileError is
            // asked for it through path().
            EXPECT_TRUE(e.description().contains(path)) << e.what();
        }
        EXPECT_EQ(contents(path), old) << c.file;
    }
    // QStringList compares in order, so the names go from case order to sorted, list.xlsx first
    // and streamed.pdf last; one extra or lost file makes the lists differ.
    names.sort();
    EXPECT_EQ(disk->files(), names) << "nothing left beside the old files";
}

}  // namespace
