#include "platform/paths.h"
#include "platform/workbook.h"
#include "platform/workbook_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

#include <utility>
#include <vector>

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

// A workbook made by hand, as another program could make it: its members stored or deflated,
// the sheet "transactions" holding `celdas` and the shared strings `textos` (none: no table).
struct MiembroZip {
    QString nombre;
    QByteArray datos;
};

void agregaU16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xFF)).append(char(v >> 8));
}

void agregaU32(QByteArray& b, quint32 v)
{
    for (int k = 0; k < 4; ++k)
        b.append(char((v >> (8 * k)) & 0xFF));
}

QByteArray desinfla(const QByteArray& datos)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out(qsizetype(deflateBound(&z, uLong(datos.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos.data()));
    z.avail_in = uInt(datos.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

QByteArray zipAMano(const std::vector<MiembroZip>& miembros, bool guardados)
{
    QByteArray zip, directorio;
    for (const MiembroZip& m : miembros) {
        const QByteArray nombre = m.nombre.toUtf8();
        const QByteArray datos = guardados ? m.datos : desinfla(m.datos);
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(m.datos.constData()), uInt(m.datos.size())));
        const quint32 local = quint32(zip.size());
        // What the local header and the directory's entry both say: method, sizes and name's length.
        const auto comun = [&](QByteArray& b) {
            agregaU16(b, 0);
            agregaU16(b, guardados ? 0 : 8);
            agregaU32(b, 0);
            agregaU32(b, crc);
            agregaU32(b, quint32(datos.size()));
            agregaU32(b, quint32(m.datos.size()));
            agregaU16(b, quint16(nombre.size()));
        };
        agregaU32(zip, 0x04034b50);
        agregaU16(zip, 20);
        comun(zip);
        agregaU16(zip, 0);
        zip += nombre + datos;
        agregaU32(directorio, 0x02014b50);
        agregaU16(directorio, 20);
        agregaU16(directorio, 20);
        comun(directorio);
        for (int k = 0; k < 4; ++k)
            agregaU16(directorio, 0);
        agregaU32(directorio, 0);
        agregaU32(directorio, local);
        directorio += nombre;
    }
    const quint32 inicio = quint32(zip.size());
    zip += directorio;
    agregaU32(zip, 0x06054b50);
    agregaU32(zip, 0);
    agregaU16(zip, quint16(miembros.size()));
    agregaU16(zip, quint16(miembros.size()));
    agregaU32(zip, quint32(directorio.size()));
    agregaU32(zip, inicio);
    agregaU16(zip, 0);
    return zip;
}

std::vector<MiembroZip> libroAMano(const QByteArray& celdas, const QByteArray& textos = {})
{
    std::vector<MiembroZip> m{
        {"xl/workbook.xml", "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet name=\"transactions\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + celdas + "</sheetData></worksheet>"},
    };
    if (!textos.isNull())
        m.push_back({"xl/sharedStrings.xml", "<sst>" + textos + "</sst>"});
    return m;
}

// The bounds of what a read builds, set for one test.
struct LimitesDeHoja {
    explicit LimitesDeHoja(const SheetLimits& l) { setSheetLimits(l); }
    ~LimitesDeHoja() { setSheetLimits({}); }
};

// A small file that would build millions of strings or cells, or a cell no spreadsheet has, is
// refused as it is read, naming the file and what it held too much of; one at the bounds reads.
TEST(WorkbookReader, WhatASheetWouldBuildIsBounded)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("upago.xlsx");
    const QByteArray unaCelda = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>";
    const auto celdas = [](int n) {
        QByteArray r = "<row r=\"1\">";
        for (int i = 1; i <= n; ++i)
            r += "<c r=\"A" + QByteArray::number(i) + "\"><v>1</v></c>";
        return r + "</row>";
    };
    struct Caso {
        const char* nombre;
        std::vector<MiembroZip> libro;
        SheetLimits limites;
        const char* rechazo;  // empty: it reads
    };
    const SheetLimits programa;
    SheetLimits pocas = programa;
    pocas.cells = 1000;
    SheetLimits cortos = programa;
    cortos.sharedCharacters = 100;
    const Caso casos[] = {
        // 0.6 MB of a million and one tiny strings, with the program's own bounds.
        {"un millón y un textos", libroAMano(unaCelda, QByteArray("<si><t>a</t></si>").repeated(1'000'001)), programa,
         "trae más de 1.000.000 textos compartidos"},
        {"una celda más allá de la última fila", libroAMano("<row r=\"1048577\"><c r=\"A1048577\"><v>1</v></c></row>"),
         programa, "más allá de la última fila o columna"},
        {"una celda más allá de la última columna", libroAMano("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"), programa,
         "más allá de la última fila o columna"},
        {"mil y una celdas", libroAMano(celdas(1001)), pocas, "trae más de 1.000 celdas con datos"},
        {"mil celdas", libroAMano(celdas(1000)), pocas, nullptr},
        {"textos de más caracteres", libroAMano(unaCelda, QByteArray("<si><t>abcdefghij</t></si>").repeated(11)), cortos,
         "trae más de 100 caracteres de textos compartidos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        escribe(ruta, zipAMano(c.libro, false));
        const LimitesDeHoja limites(c.limites);
        if (!c.rechazo) {
            EXPECT_TRUE(readSheet(ruta, "transactions"));
            continue;
        }
        try {
            readSheet(ruta, "transactions");
            ADD_FAILURE() << "read whole";
        } catch (const FileError& e) {
            EXPECT_EQ(e.path(), ruta);
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.rechazo))) << e.description().toStdString();
        }
    }
    // A table that declares more strings than the bound is refused before any is read.
    std::vector<MiembroZip> declara = libroAMano(unaCelda, "<si><t>a</t></si>");
    declara.back().datos = "<sst count=\"14000000\" uniqueCount=\"14000000\"><si><t>a</t></si></sst>";
    escribe(ruta, zipAMano(declara, false));
    EXPECT_THROW(readSheet(ruta, "transactions"), FileError);
}

// A workbook whose members are stored, not deflated, reads; one whose stored sheet declares 4 GiB,
// or more than the file holds, is refused for that, not read as whatever follows it nor taken for
// a workbook without the sheet.
TEST(WorkbookReader, AStoredMemberIsAsLongAsItDeclaresWithinTheFile)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("guardado.xlsx");
    const QByteArray original =
        zipAMano(libroAMano("<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c><c r=\"B2\"><v>25000</v></c></row>",
                            "<si><t>ROJAS SOTO ANA</t></si>"),
                 true);
    escribe(ruta, original);
    const auto hoja = readSheet(ruta, "transactions");
    ASSERT_TRUE(hoja);
    EXPECT_EQ(hoja->cell(2, 1).text, "ROJAS SOTO ANA");
    EXPECT_EQ(hoja->cell(2, 2).text, "25000");

    // The sheet's sizes, in its local header and in the directory.
    const auto declara = [&](quint32 tamano) {
        QByteArray zip = original;
        const qsizetype local = zip.indexOf("xl/worksheets/sheet1.xml") - 30;
        ponU32(zip, local + 18, tamano);
        ponU32(zip, local + 22, tamano);
        const qsizetype central = zip.lastIndexOf("xl/worksheets/sheet1.xml") - 46;
        ponU32(zip, central + 20, tamano);
        ponU32(zip, central + 24, tamano);
        return zip;
    };
    struct Caso {
        quint32 declarado;
        const char* rechazo;
    };
    for (const Caso& c : {Caso{0xFFFFFFFFu, "guardada sin comprimir, declara 4096 MB"},
                          Caso{4'000'000u, "declara 4000000 bytes y el archivo termina antes"}}) {
        SCOPED_TRACE(c.declarado);
        escribe(ruta, declara(c.declarado));
        try {
            readSheet(ruta, "transactions");
            ADD_FAILURE() << "read";
        } catch (const FileError& e) {
            EXPECT_EQ(e.path(), ruta);
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.rechazo))) << e.description().toStdString();
        }
    }
}

}  // namespace
}  // namespace kalmeo::platform
