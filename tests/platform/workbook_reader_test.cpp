#include "platform/paths.h"
#include "platform/workbook.h"
#include "platform/workbook_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "testkit/source_tree.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <functional>
#include <iostream>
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
    // A member too large to hold before it is written: its deflated bytes and its size, made a
    // slice at a time (desinflaPorTrozos).
    QByteArray desinflado = {};
    quint32 tamano = 0;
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
        const bool hecho = !m.desinflado.isEmpty();
        const QByteArray datos = hecho ? m.desinflado : guardados ? m.datos : desinfla(m.datos);
        const quint32 crc =
            hecho ? 0 : quint32(crc32(0, reinterpret_cast<const Bytef*>(m.datos.constData()), uInt(m.datos.size())));
        const quint32 local = quint32(zip.size());
        // What the local header and the directory's entry both say: method, sizes and name's length.
        const auto comun = [&](QByteArray& b) {
            agregaU16(b, 0);
            agregaU16(b, guardados && !hecho ? 0 : 8);
            agregaU32(b, 0);
            agregaU32(b, crc);
            agregaU32(b, quint32(datos.size()));
            agregaU32(b, hecho ? m.tamano : quint32(m.datos.size()));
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


// A member's deflated bytes made a slice at a time from what `trozo` gives (false once it has given
// all), so that a member of hundreds of megabytes is never held whole to build it; its size beside.
MiembroZip desinflaPorTrozos(const QString& nombre, const std::function<bool(QByteArray&)>& trozo)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    MiembroZip m{nombre, {}};
    QByteArray entrada;
    char salida[64 * 1024];
    bool queda = true;
    qint64 tamano = 0;
    while (queda) {
        entrada.clear();
        queda = trozo(entrada);
        tamano += entrada.size();
        z.next_in = reinterpret_cast<Bytef*>(entrada.data());
        z.avail_in = uInt(entrada.size());
        int r = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(salida);
            z.avail_out = sizeof salida;
            r = deflate(&z, queda ? Z_NO_FLUSH : Z_FINISH);
            m.desinflado.append(salida, qsizetype(sizeof salida - z.avail_out));
        } while (z.avail_out == 0 || (!queda && r != Z_STREAM_END));
    }
    deflateEnd(&z);
    m.tamano = quint32(tamano);
    return m;
}

// The member `cabeza`, then `relleno` `veces` times, then `cola`.
MiembroZip parteRellena(const QString& nombre, const QByteArray& cabeza, const QByteArray& relleno, qint64 veces,
                        const QByteArray& cola)
{
    qint64 hechas = -1;
    const QByteArray bloque = relleno.repeated(std::max<qsizetype>(1, (1 << 20) / std::max<qsizetype>(1, relleno.size())));
    const qint64 porBloque = bloque.size() / relleno.size();
    return desinflaPorTrozos(nombre, [&](QByteArray& b) {
        if (hechas < 0) {
            b = cabeza;
            hechas = 0;
            return true;
        }
        if (hechas < veces) {
            const qint64 n = std::min(porBloque, veces - hechas);
            b = n == porBloque ? bloque : relleno.repeated(n);
            hechas += n;
            return true;
        }
        b = cola;
        return false;
    });
}

qint64 kilobytesDe(const char* linea)
{
    QFile estado("/proc/self/status");
    if (!estado.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : estado.readAll().split('\n'))
        if (l.startsWith(linea))
            return l.mid(qsizetype(std::strlen(linea))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// What reading a workbook took: the memory the process held at its peak above what it held as the
// read began, the read made in a copy of the process of its own (so that memory another read freed
// and the heap kept is not reused unseen), and what it said.
struct PicoDeLectura {
    qint64 megas = -1;
    bool leyo = false;
    QString dijo;
};

PicoDeLectura picoDeLectura(const QString& ruta)
{
    // What this process freed goes back to the system, so that the copy must take it again.
    malloc_trim(0);
    int tubo[2];
    if (::pipe(tubo) != 0)
        return {};
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::close(tubo[0]);
        QByteArray informe;
        QFile borra("/proc/self/clear_refs");
        // "5" sets the peak back to what the process holds now.
        if (!borra.open(QIODevice::WriteOnly) || borra.write("5") != 1) {
            informe = "-1\n0\nclear_refs";
        } else {
            borra.close();
            const qint64 antes = kilobytesDe("VmRSS:");
            QString dijo = QStringLiteral("leído");
            bool leyo = false;
            try {
                leyo = bool(readSheet(ruta, QString()));
            } catch (const FileError& e) {
                dijo = e.description();
            }
            const qint64 pico = kilobytesDe("VmHWM:");
            informe = QByteArray::number((pico - antes + 1023) / 1024) + '\n' + (leyo ? "1" : "0") + '\n' + dijo.toUtf8();
        }
        for (qsizetype hecho = 0; hecho < informe.size();) {
            const ssize_t n = ::write(tubo[1], informe.constData() + hecho, size_t(informe.size() - hecho));
            if (n <= 0)
                break;
            hecho += n;
        }
        ::_exit(0);
    }
    ::close(tubo[1]);
    QByteArray informe;
    char b[4096];
    for (ssize_t n; (n = ::read(tubo[0], b, sizeof b)) > 0;)
        informe.append(b, n);
    ::close(tubo[0]);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    const QList<QByteArray> partes = informe.split('\n');
    PicoDeLectura p;
    p.megas = partes.value(0).toLongLong();
    p.leyo = partes.value(1) == "1";
    p.dijo = QString::fromUtf8(partes.mid(2).join('\n'));
    return p;
}

// Files small on disk that would hold gigabytes once read: each read stays within a fixed bound of
// memory above what the program held, whatever its parts hold or declare, and the hostile ones are
// refused, naming what they held too much of; a large workbook of real shape reads. The peak of
// every file is printed.
TEST(WorkbookReader, AWholeReadStaysWithinAFixedMemoryWhateverItsPartsHold)
{
    constexpr qint64 kMegasSobreElPrograma = 300;
    QTemporaryDir carpeta;
    const QByteArray hoja = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>";
    const QByteArray libroXml = "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
    const QByteArray hojas = "<sheets><sheet name=\"transactions\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray blancos(1 << 20, ' ');
    // Each part of a workbook with 150 MB of blanks between its elements.
    const auto rellenas = [&] {
        const qint64 veces = 150;
        return std::vector<MiembroZip>{
            parteRellena("xl/workbook.xml", libroXml, blancos, veces, hojas),
            parteRellena("xl/_rels/workbook.xml.rels", "<Relationships>", blancos, veces,
                         "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"),
            parteRellena("xl/styles.xml", "<styleSheet>", blancos, veces, "</styleSheet>"),
            parteRellena("xl/sharedStrings.xml", "<sst><si><t>a</t></si>", blancos, veces, "</sst>"),
            parteRellena("xl/worksheets/sheet1.xml", "<worksheet><sheetData>", blancos, veces,
                         hoja + "</sheetData></worksheet>"),
        };
    };
    // The sheet's own part built a slice at a time: `cuantas` cells of `celda(n)`.
    const auto celdas = [](qint64 cuantas, const std::function<QByteArray(qint64)>& celda) {
        qint64 n = -1;
        return desinflaPorTrozos("xl/worksheets/sheet1.xml", [=](QByteArray& b) mutable {
            if (n < 0) {
                b = "<worksheet><sheetData><row r=\"1\">";
                n = 0;
                return true;
            }
            for (; n < cuantas && b.size() < (1 << 20); ++n)
                b += celda(n);
            if (n < cuantas)
                return true;
            b += "</row></sheetData></worksheet>";
            return false;
        });
    };
    const auto conHoja = [&](MiembroZip sheet, std::vector<MiembroZip> otras = {}) {
        std::vector<MiembroZip> m = libroAMano(hoja);
        m[2] = std::move(sheet);
        for (MiembroZip& o : otras)
            m.push_back(std::move(o));
        return m;
    };
    const auto referencia = [](qint64 n) {
        QByteArray col;
        for (qint64 c = n % 16384 + 1; c > 0; c = (c - 1) / 26)
            col.prepend(char('A' + (c - 1) % 26));
        return col + QByteArray::number(n / 16384 + 1);
    };

    struct Caso {
        const char* nombre;
        std::function<void(const QString&)> escribe;
        const char* rechazo;  // null: it reads
    };
    const auto zip = [](const std::function<std::vector<MiembroZip>()>& miembros) {
        return [=](const QString& ruta) { escribe(ruta, zipAMano(miembros(), false)); };
    };
    const Caso casos[] = {
        {"catorce millones de textos cortos",
         zip([&] {
             std::vector<MiembroZip> m = libroAMano(hoja);
             m.push_back(parteRellena("xl/sharedStrings.xml", "<sst>", "<si><t>a</t></si>", 14'000'000, "</sst>"));
             return m;
         }),
         "textos compartidos"},
        {"cinco partes rellenas de blancos", zip(rellenas), "trae un texto de más de 1 MB"},
        {"un texto de 200 MB en una celda",
         zip([&] {
             return conHoja(parteRellena("xl/worksheets/sheet1.xml",
                                         "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>",
                                         QByteArray(1 << 20, 'a'), 200, "</t></is></c></row></sheetData></worksheet>"));
         }),
         "trae un texto de más de 1 MB"},
        {"diez millones de elementos anidados",
         zip([&] {
             return conHoja(parteRellena("xl/worksheets/sheet1.xml", "<worksheet><sheetData>", "<a>", 10'000'000,
                                         "</sheetData></worksheet>"));
         }),
         "anida más de"},
        {"un millón novecientas mil celdas",
         zip([&] {
             return conHoja(celdas(1'900'000, [&](qint64 n) {
                 return "<c r=\"" + referencia(n) + "\"><v>" + QByteArray::number(100000 + n) + "</v></c>";
             }));
         }),
         "memoria que el programa dedica a leer un libro"},
        {"novecientos mil textos y un millón y medio de celdas",
         zip([&] {
             qint64 n = -1;
             MiembroZip textos = desinflaPorTrozos("xl/sharedStrings.xml", [&](QByteArray& b) {
                 if (n < 0) {
                     b = "<sst>";
                     n = 0;
                     return true;
                 }
                 for (; n < 900'000 && b.size() < (1 << 20); ++n)
                     b += "<si><t>APODERADO NUMERO " + QByteArray::number(1000000000 + n) + "</t></si>";
                 if (n < 900'000)
                     return true;
                 b += "</sst>";
                 return false;
             });
             return conHoja(celdas(1'500'000,
                                   [&](qint64 i) {
                                       return "<c r=\"" + referencia(i) + "\" t=\"s\"><v>" +
                                              QByteArray::number(i % 900'000) + "</v></c>";
                                   }),
                            {std::move(textos)});
         }),
         "memoria que el programa dedica a leer un libro"},
        {"un .xls que declara 65.536 filas por 256 columnas",
         [](const QString& ruta) {
             // The cheque rendition of the capture's tests, its sheet's dimensions (rows from 0 to 8,
             // columns from 0 to 16) made the largest the format has.
             QByteArray xls = contenido(kalmeo::test::sourceDir() + "/tests/golden/captura_cheques/normal.xls");
             const QByteArray dimensiones = QByteArray::fromHex("00020e00000000000800000000001000");
             const qsizetype i = xls.indexOf(dimensiones);
             ASSERT_GT(i, 0);
             ponU32(xls, i + 8, 65536);
             xls[i + 14] = char(0);
             xls[i + 15] = char(1);
             escribe(ruta, xls);
         },
         "celdas que declaran sus hojas"},
        {"cuarenta mil filas de veinte celdas",
         [](const QString& ruta) {
             Workbook libro(ruta, "transactions", Workbook::Memory::Streamed);
             for (int fila = 0; fila < 40000; ++fila)
                 for (int col = 0; col < 20; ++col) {
                     if (col % 2)
                         libro.writeNumber(fila, col, 25000 + fila);
                     else
                         libro.writeText(fila, col, QStringLiteral("APODERADO %1").arg(fila * 20 + col));
                 }
             libro.close();
         },
         nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta =
            carpeta.filePath(QString::fromUtf8(c.nombre).startsWith("un .xls") ? "libro.xls" : "libro.xlsx");
        c.escribe(ruta);
        const PicoDeLectura p = picoDeLectura(ruta);
        std::cout << "pico de memoria al leer " << c.nombre << " (" << QFileInfo(ruta).size() / 1024 << " KB): " << p.megas
                  << " MB; " << p.dijo.toStdString() << std::endl;
        ASSERT_GE(p.megas, 0) << p.dijo.toStdString();
        EXPECT_LT(p.megas, kMegasSobreElPrograma);
        if (c.rechazo) {
            EXPECT_FALSE(p.leyo);
            EXPECT_TRUE(p.dijo.contains(QString::fromUtf8(c.rechazo))) << p.dijo.toStdString();
        } else {
            EXPECT_TRUE(p.leyo) << p.dijo.toStdString();
        }
        QFile::remove(ruta);
    }
}

}  // namespace
}  // namespace kalmeo::platform
