/*
 * Checks the files the program writes for users: plain text lists, names made fit for a file, and
 * xlsx workbooks. Results are read back from disk, as raw bytes for text and through the testkit's
 * xlsx readers for widths and formats. A workbook must be closed before its file exists, and it
 * refuses changes afterwards.
 */
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/workbook.h"
#include "testkit/xlsx_lectura.h"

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
    // Ñ is D1 and € is 80 in Windows-1252. The empty line is a bare CR LF, and the last line is
    // ended too.
    EXPECT_EQ(f.readAll(), QByteArray("\xd1U\xd1OA\r\n\r\n\x80 5\r\n"));
    f.close();

    EXPECT_THROW(writeTextFile(carpeta.filePath("no/existe/lista.txt"), {"x"}), FileError);
    EXPECT_FALSE(QFile::exists(carpeta.filePath("no/existe/lista.txt")));
}

TEST(TextFile, SafeFileNames)
{
    EXPECT_EQ(safeFileName("110-1A.txt"), "110-1A.txt");
    // Each forbidden character becomes its own underscore, so the quote and question mark after x
    // give two; º is kept.
    EXPECT_EQ(safeFileName("Notas 1º A/B: \"x\"?.xlsx"), "Notas 1º A_B_ _x__.xlsx");
    // Trailing dots and blanks are dropped, not replaced.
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
    // The first workbook went out of scope without close, so it left no file.
    EXPECT_FALSE(QFile::exists(ruta));
    Workbook libro(ruta);
    libro.writeText(0, 0, "Nombre");
    libro.close();
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An xlsx file is a zip archive, which starts with PK.
    EXPECT_EQ(f.read(2), QByteArray("PK"));
    EXPECT_THROW(libro.writeText(1, 0, "tarde"), FileError);
}

// A column given a width and the text format shows that width, and its cells written without a
// format of their own take the column's, so what the user types there later stays text as well.
TEST(Workbook, ColumnsGetAWidthAndANumberFormat)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("libro.xlsx");
    Workbook libro(ruta);
    // Workbook counts rows and columns from 0 and the readers from 1: columns 1 to 2 are read back
    // as 2 and 3, and column 6 as 7.
    libro.setColumns(1, 2, 12);
    libro.setColumns(6, 6, 20, {.text = true});
    libro.writeText(0, 6, "CHQ_FECHA", {.bold = true, .size = 12});
    libro.writeText(1, 6, "2026-04-30");
    libro.writeText(1, 0, "2026-04-30");
    libro.close();

    const auto columnas = test::LeeColumnasXlsx(ruta);
    ASSERT_EQ(columnas.size(), 3u);
    EXPECT_DOUBLE_EQ(columnas.at(2).ancho, 12);
    EXPECT_DOUBLE_EQ(columnas.at(3).ancho, 12);
    EXPECT_EQ(columnas.at(3).formato, "");
    EXPECT_DOUBLE_EQ(columnas.at(7).ancho, 20);
    EXPECT_EQ(columnas.at(7).formato, "@");

    const auto celdas = test::LeeHojaXlsx(ruta);
    // "@" is the spreadsheet text format, taken here from the column because the cell was written
    // without one.
    EXPECT_EQ(celdas.at({2, 7}).formato, "@");
    EXPECT_EQ(celdas.at({2, 1}).formato, "") << "other columns keep the general format";
    EXPECT_EQ(celdas.at({1, 7}).formato, "") << "a heading keeps its own format";

    EXPECT_THROW(libro.setColumns(0, 0, 10), FileError);
}

}  // namespace
}  // namespace kalmeo::platform
