#include "platform/paths.h"
#include "platform/workbook.h"
#include "platform/workbook_reader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::platform {
namespace {

TEST(WorkbookReader, ReadsTheNamedSheetOfAnXlsxWithItsKindsOfCell)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("pagos.xlsx");
    {
        Workbook libro(ruta, "transactions");
        libro.writeText(0, 0, "Cliente");
        libro.writeText(1, 0, "=PEÑA");  // text, never a formula
        libro.writeNumber(1, 1, 25000);
        libro.writeDate(1, 2, QDate(2026, 4, 2));
        libro.writeDateTime(1, 3, QDateTime(QDate(2026, 4, 2), QTime(10, 31)));
        libro.writeText(1, 4, "$25.000");
        libro.close();
    }
    const auto hoja = readSheet(ruta, "Transactions");
    ASSERT_TRUE(hoja);
    EXPECT_EQ(hoja->cell(1, 1).text, "Cliente");
    EXPECT_EQ(hoja->cell(2, 1).text, "=PEÑA");
    EXPECT_EQ(hoja->cell(2, 1).kind, SheetCell::Kind::Text);
    EXPECT_EQ(hoja->cell(2, 2).kind, SheetCell::Kind::Number);
    EXPECT_EQ(hoja->cell(2, 2).text, "25000");
    EXPECT_EQ(hoja->cell(2, 3).kind, SheetCell::Kind::Date);
    EXPECT_EQ(hoja->cell(2, 3).text, "2026-04-02");
    EXPECT_EQ(hoja->cell(2, 4).kind, SheetCell::Kind::DateTime);
    EXPECT_EQ(hoja->cell(2, 4).moment, QDateTime(QDate(2026, 4, 2), QTime(10, 31)));
    EXPECT_EQ(hoja->cell(2, 5).text, "$25.000");
    EXPECT_TRUE(hoja->cell(9, 9).isEmpty());
    EXPECT_FALSE(readSheet(ruta, "Hoja1"));
}

TEST(WorkbookReader, WhatIsNoWorkbookIsAClearError)
{
    QTemporaryDir carpeta;
    struct Caso {
        const char* nombre;
        QByteArray contenido;
    };
    for (const Caso& c : {Caso{"pagina.xls", "<html><body><table></table></body></html>"},
                          Caso{"lista.xls", "a;b;c\r\n1;2;3\r\n"}, Caso{"roto.xlsx", "PK\x03\x04roto"},
                          Caso{"vacio.xls", ""}}) {
        const QString ruta = carpeta.filePath(c.nombre);
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.contenido);
        f.close();
        EXPECT_THROW(readSheet(ruta, "transactions"), FileError) << c.nombre;
    }
    EXPECT_THROW(readSheet(carpeta.filePath("no_existe.xlsx"), "transactions"), FileError);
}

}  // namespace
}  // namespace kalmeo::platform
