#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/workbook.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::platform {
namespace {

TEST(TextFile, Windows1252LinesEndedByCrLfAndNothingLeftBehindOnFailure)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("lista.txt");
    writeTextFile(ruta, {"ÑUÑOA", "", "€ 5"});
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xd1U\xd1OA\r\n\r\n\x80 5\r\n"));
    f.close();

    EXPECT_THROW(writeTextFile(carpeta.filePath("no/existe/lista.txt"), {"x"}), FileError);
    EXPECT_FALSE(QFile::exists(carpeta.filePath("no/existe/lista.txt")));
}

TEST(TextFile, SafeFileNames)
{
    EXPECT_EQ(safeFileName("110-1A.txt"), "110-1A.txt");
    EXPECT_EQ(safeFileName("Notas 1º A/B: \"x\"?.xlsx"), "Notas 1º A_B_ _x__.xlsx");
    EXPECT_EQ(safeFileName("curso. "), "curso");
    EXPECT_EQ(safeFileName(QString("a\tb")), "a_b");
}

TEST(Workbook, TheFileAppearsOnlyWhenClosed)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("libro.xlsx");
    {
        Workbook libro(ruta);
        libro.writeText(0, 0, "=SUMA(A1)", {true, 12});
        libro.writeNumber(1, 0, 6.5);
    }
    EXPECT_FALSE(QFile::exists(ruta));
    Workbook libro(ruta);
    libro.writeText(0, 0, "Nombre");
    libro.close();
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(2), QByteArray("PK"));
    EXPECT_THROW(libro.writeText(1, 0, "tarde"), FileError);
}

}  // namespace
}  // namespace kalmeo::platform
