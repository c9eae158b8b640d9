#include "platform/paths.h"
#include "platform/workbook.h"
#include "platform/workbook_reader.h"

#include <QFile>
#include <QFileInfo>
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

// The bound on what a member may inflate to, set for one test.
struct LimiteDeParte {
    explicit LimiteDeParte(qint64 bytes) { setWorkbookMemberLimit(bytes); }
    ~LimiteDeParte() { setWorkbookMemberLimit(0); }
};

QByteArray contenido(const QString& ruta)
{
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void escribe(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void ponU32(QByteArray& b, qsizetype i, quint32 v)
{
    for (int k = 0; k < 4; ++k)
        b[i + k] = char((v >> (8 * k)) & 0xFF);
}

// Every member of the zip declared, in its local header and in the directory, as `tamano` bytes.
QByteArray conTamanosDeclarados(QByteArray zip, quint32 tamano)
{
    for (qsizetype i = 0; (i = zip.indexOf("PK\x03\x04", i)) >= 0; i += 4)
        ponU32(zip, i + 22, tamano);
    for (qsizetype i = 0; (i = zip.indexOf("PK\x01\x02", i)) >= 0; i += 4)
        ponU32(zip, i + 24, tamano);
    return zip;
}

// A small workbook whose directory lies about the members' sizes is read by what they really hold,
// with no more memory than a small bound allows.
TEST(WorkbookReader, SizesTheArchiveDeclaresAreNotTrusted)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("pagos.xlsx");
    {
        Workbook libro(ruta, "transactions");
        libro.writeText(0, 0, "Cliente");
        libro.writeText(1, 0, "ROJAS SOTO ANA");
        libro.writeNumber(1, 1, 25000);
        libro.close();
    }
    const QByteArray original = contenido(ruta);
    const LimiteDeParte limite(64 * 1024);
    for (const quint32 declarado : {40'000'000u, 0xFFFFFFF0u, 0u}) {
        SCOPED_TRACE(declarado);
        escribe(ruta, conTamanosDeclarados(original, declarado));
        const auto hoja = readSheet(ruta, "transactions");
        ASSERT_TRUE(hoja);
        EXPECT_EQ(hoja->cell(2, 1).text, "ROJAS SOTO ANA");
        EXPECT_EQ(hoja->cell(2, 2).text, "25000");
        EXPECT_EQ(hoja->lastRow(), 2);
    }
}

// A small file that inflates past the bound is refused, saying so; under the default bound the
// same file reads.
TEST(WorkbookReader, AMemberThatInflatesPastTheBoundIsRefused)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("bomba.xlsx");
    {
        Workbook libro(ruta, "transactions", Workbook::Memory::Streamed);
        for (int fila = 0; fila < 20000; ++fila)
            libro.writeNumber(fila, 0, 25000);
        libro.close();
    }
    ASSERT_LT(QFileInfo(ruta).size(), 128 * 1024);
    {
        const LimiteDeParte limite(256 * 1024);
        try {
            readSheet(ruta, "transactions");
            ADD_FAILURE() << "read past the bound";
        } catch (const FileError& e) {
            EXPECT_EQ(e.path(), ruta);
            EXPECT_TRUE(e.description().startsWith("El archivo es demasiado grande o está dañado"))
                << e.description().toStdString();
        }
    }
    const auto hoja = readSheet(ruta, "transactions");
    ASSERT_TRUE(hoja);
    EXPECT_EQ(hoja->lastRow(), 20000);
}

}  // namespace
}  // namespace kalmeo::platform
