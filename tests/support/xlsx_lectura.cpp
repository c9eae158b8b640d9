/*
 * Takes the parts of an .xlsx out of its zip with zlib and walks their XML with QXmlStreamReader.
 * Both public readers load the file and its first worksheet through abre(), build the style
 * tables, and then scan the sheet, turning style indexes into format codes and border colours. The
 * tables must come first, because the sheet holds just the indexes. Nothing is kept between calls.
 * An unreadable file or broken worksheet XML fails the running test, while an absent styles part
 * merely leaves formats and borders empty.
 */
#include "support/xlsx_lectura.h"

#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace kalmeo::test {

namespace {

// Little-endian: bytes 50 4b 05 06 give 0x06054b50. The quint8 casts stop a byte of 0x80 or more
// from being sign-extended over the others. b must reach i + 3.
quint32 u32(const QByteArray& b, qsizetype i)
{
    return quint32(quint8(b[i])) | quint32(quint8(b[i + 1])) << 8 | quint32(quint8(b[i + 2])) << 16 |
           quint32(quint8(b[i + 3])) << 24;
}

quint16 u16(const QByteArray& b, qsizetype i)
{
    return quint16(quint8(b[i]) | quint8(b[i + 1]) << 8);
}

// One member of the zip, found through the central directory and inflated.
std::optional<QByteArray> miembro(const QByteArray& zip, const QString& nombre)
{
    // The end record takes 22 bytes and may be followed by a comment, so its signature is sought
    // backwards from the last place it fits. A shorter file starts below zero and gives nothing.
    qsizetype fin = zip.size() - 22;
    while (fin >= 0 && u32(zip, fin) != 0x06054b50)
        --fin;
    if (fin < 0)
        return std::nullopt;
    // The end record gives the directory's offset at 16 and its number of entries at 10.
    qsizetype p = u32(zip, fin + 16);
    for (int n = u16(zip, fin + 10); n > 0; --n) {
        if (u32(zip, p) != 0x02014b50)
            return std::nullopt;
        const int metodo = u16(zip, p + 10);
        // Sizes come from the directory because a local header may hold zeros when the sizes are
        // written after the data.
        const quint32 comprimido = u32(zip, p + 20), tamano = u32(zip, p + 24);
        const int largoNombre = u16(zip, p + 28), extra = u16(zip, p + 30), comentario = u16(zip, p + 32);
        const quint32 local = u32(zip, p + 42);
        if (QString::fromUtf8(zip.mid(p + 46, largoNombre)) == nombre) {
            // The local header's own name and extra lengths are used, as its extra field can
            // differ from the directory's. With the header at 0, a 24-byte name and no extra
            // field, the data starts at 54.
            const qsizetype datos = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
            const QByteArray crudo = zip.mid(datos, comprimido);
            // Method 0 is stored as is; anything else is tried as deflate.
            if (metodo == 0)
                return crudo;
            // Room for the whole member, so one inflate() call with Z_FINISH can complete it.
            QByteArray salida(qsizetype(tamano), '\0');
            z_stream z{};
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(crudo.constData()));
            z.avail_in = uInt(crudo.size());
            z.next_out = reinterpret_cast<Bytef*>(salida.data());
            z.avail_out = uInt(salida.size());
            // Negative window bits mean raw deflate: zip members carry no zlib header.
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
                return std::nullopt;
            const int r = inflate(&z, Z_FINISH);
            // Released before the result is checked, so a failed inflate frees its state too.
            inflateEnd(&z);
            if (r != Z_STREAM_END)
                return std::nullopt;
            return salida;
        }
        // An entry is 46 fixed bytes plus three fields of varying length; leaving one out would
        // land the next read off its signature.
        p += 46 + largoNombre + extra + comentario;
    }
    return std::nullopt;
}

// Turns a cell reference into (row, column), with the letters as base 26 without a zero: "AB12"
// gives column 1 * 26 + 2 = 28, so {12, 28}.
std::pair<int, int> posicion(const QString& ref)
{
    int col = 0, i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    return {ref.mid(i).toInt(), col};
}

// The whole file and its first worksheet; nothing (and the test failed) when either is missing.
std::optional<std::pair<QByteArray, QByteArray>> abre(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << ruta.toStdString();
        return std::nullopt;
    }
    QByteArray zip = f.readAll();
    auto hoja = miembro(zip, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (!hoja) {
        ADD_FAILURE() << "no first worksheet in " << ruta.toStdString();
        return std::nullopt;
    }
    // The zip goes along with the sheet so that callers can take styles and shared texts without
    // opening the file again.
    return std::pair{std::move(zip), std::move(*hoja)};
}

// The number format of each cell style (the "s" or "style" attribute indexes cellXfs): the format
// code of the workbook's own formats, or of the built-in ones the program's workbooks may use.
std::vector<QString> formatosDeEstilo(const QByteArray& zip)
{
    std::map<int, QString> codigos{{0, {}},         {1, "0"},         {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"},
                                   {14, "mm-dd-yy"}, {22, "m/d/yy h:mm"}, {49, "@"}};
    std::vector<QString> formatos;
    const auto estilos = miembro(zip, QStringLiteral("xl/styles.xml"));
    if (!estilos)
        return formatos;
    QXmlStreamReader x(*estilos);
    bool enCeldas = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("numFmt")) {
            // The workbook's own formats precede cellXfs in the part, so the codes are known by
            // the time the styles are read.
            codigos[x.attributes().value(QLatin1String("numFmtId")).toInt()] =
                x.attributes().value(QLatin1String("formatCode")).toString();
        } else if (x.isStartElement() && x.name() == QLatin1String("cellXfs")) {
            // cellStyleXfs holds xf elements too; counting those would shift the indexes that
            // cells use.
            enCeldas = true;
        } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
            enCeldas = false;
        } else if (enCeldas && x.isStartElement() && x.name() == QLatin1String("xf")) {
            const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
            const auto it = codigos.find(id);
            // An unknown id stays visible, such as "#9", instead of passing for the general
            // format's empty code.
            formatos.push_back(it != codigos.end() ? it->second : QStringLiteral("#%1").arg(id));
        }
    }
    return formatos;
}

// The border colour of each cell style ("" for none): the first edge drawn of its border.
std::vector<QString> bordesDeEstilo(const QByteArray& zip)
{
    std::vector<QString> bordes, deEstilo;
    const auto estilos = miembro(zip, QStringLiteral("xl/styles.xml"));
    if (!estilos)
        return deEstilo;
    QXmlStreamReader x(*estilos);
    bool enBordes = false, enCeldas = false, conLinea = false;
    while (!x.atEnd()) {
        x.readNext();
        const auto nombre = x.name();
        if (x.isStartElement() && nombre == QLatin1String("borders")) {
            enBordes = true;
        } else if (x.isEndElement() && nombre == QLatin1String("borders")) {
            enBordes = false;
        } else if (enBordes && x.isStartElement() && nombre == QLatin1String("border")) {
            // A border without lines also gets an entry, since borderId is a position in this
            // list.
            bordes.emplace_back();
        } else if (enBordes && x.isStartElement() && !bordes.empty() &&
                   (nombre == QLatin1String("left") || nombre == QLatin1String("right") ||
                    nombre == QLatin1String("top") || nombre == QLatin1String("bottom"))) {
            // An edge without a style is not drawn, so its colour must not count.
            conLinea = !x.attributes().value(QLatin1String("style")).isEmpty();
        } else if (enBordes && conLinea && x.isStartElement() && nombre == QLatin1String("color") &&
                   bordes.back().isEmpty()) {
            // Reads rgb alone: an edge coloured by theme or index leaves the text empty, and a
            // later edge can still fill it.
            bordes.back() = x.attributes().value(QLatin1String("rgb")).toString();
            conLinea = false;
        } else if (x.isStartElement() && nombre == QLatin1String("cellXfs")) {
            enCeldas = true;
        } else if (x.isEndElement() && nombre == QLatin1String("cellXfs")) {
            enCeldas = false;
        } else if (enCeldas && x.isStartElement() && nombre == QLatin1String("xf")) {
            const size_t id = size_t(x.attributes().value(QLatin1String("borderId")).toInt());
            deEstilo.push_back(id < bordes.size() ? bordes[id] : QString());
        }
    }
    return deEstilo;
}

// Serves formats and borders alike. A missing attribute converts to 0, the first style; an index
// outside the table gives an empty text.
QString formatoDe(const std::vector<QString>& formatos, QStringView estilo)
{
    const size_t i = size_t(estilo.toInt());
    return i < formatos.size() ? formatos[i] : QString();
}

}  // namespace

std::map<std::pair<int, int>, CeldaXlsx> LeeHojaXlsx(const QString& ruta)
{
    std::map<std::pair<int, int>, CeldaXlsx> celdas;
    const auto libro = abre(ruta);
    if (!libro)
        return celdas;
    const auto& [zip, hoja] = *libro;
    const std::vector<QString> formatos = formatosDeEstilo(zip);
    const std::vector<QString> bordes = bordesDeEstilo(zip);
    std::vector<QString> textos;
    // The part is optional: without it the table stays empty, and inline texts and numbers still
    // read normally.
    if (const auto compartidos = miembro(zip, QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader x(*compartidos);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si"))
                textos.emplace_back();
            else if (x.isStartElement() && x.name() == QLatin1String("t") && !textos.empty())
                textos.back() += x.readElementText();
        }
    }
    QXmlStreamReader x(hoja);
    std::pair<int, int> actual;
    CeldaXlsx celda;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            actual = posicion(x.attributes().value(QLatin1String("r")).toString());
            // Cleared for each cell; otherwise an empty styled cell would keep the previous one's
            // value and formula mark.
            celda = {};
            celda.tipo = x.attributes().value(QLatin1String("t")).toString();
            if (celda.tipo.isEmpty())
                celda.tipo = QStringLiteral("n");
            celda.formato = formatoDe(formatos, x.attributes().value(QLatin1String("s")));
            celda.borde = formatoDe(bordes, x.attributes().value(QLatin1String("s")));
        } else if (x.isStartElement() && x.name() == QLatin1String("f")) {
            celda.formula = true;
        } else if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t"))) {
            celda.valor = x.readElementText();
            if (celda.tipo == QLatin1String("s")) {
                // For a shared text the value is a position in the table, replaced here by the
                // text itself; the kind stays "s".
                const size_t i = size_t(celda.valor.toInt());
                celda.valor = i < textos.size() ? textos[i] : QString();
            }
        } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
            // Stored at the closing tag, once value and formula are read. A cell with a style and
            // no value is kept too, with an empty text.
            celdas[actual] = celda;
        }
    }
    // An XML error also ends the loop, so the cells read up to there are returned, with the test
    // failed.
    if (x.hasError())
        ADD_FAILURE() << "worksheet XML: " << x.errorString().toStdString();
    return celdas;
}

std::map<int, ColumnaXlsx> LeeColumnasXlsx(const QString& ruta)
{
    std::map<int, ColumnaXlsx> columnas;
    const auto libro = abre(ruta);
    if (!libro)
        return columnas;
    const auto& [zip, hoja] = *libro;
    const std::vector<QString> formatos = formatosDeEstilo(zip);
    // The stored width adds the cell padding (5 pixels) to the characters (7 pixels per digit of
    // the default font); the spreadsheet shows it without, to two decimals.
    constexpr double digito = 7, relleno = 5;
    QXmlStreamReader x(hoja);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("col")) {
            const auto a = x.attributes();
            ColumnaXlsx columna;
            if (a.hasAttribute(QLatin1String("width"))) {
                const double guardado = a.value(QLatin1String("width")).toDouble();
                // A stored 10.7109375 gives (74.9765625 - 5) / 7 = 9.9967, rounded to 10. Widths
                // smaller than the padding become 0.
                columna.ancho = std::round(std::max(0.0, (guardado * digito - relleno) / digito) * 100) / 100;
            }
            columna.formato = formatoDe(formatos, a.value(QLatin1String("style")));
            // One element can describe a run of columns: min 2 and max 4 fill 2, 3 and 4 alike.
            for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                columnas[c] = columna;
        } else if (x.isEndElement() && x.name() == QLatin1String("cols")) {
            // The column list comes before the cells, so the rest of the sheet need not be parsed.
            break;
        }
    }
    if (x.hasError())
        ADD_FAILURE() << "worksheet XML: " << x.errorString().toStdString();
    return columnas;
}

}  // namespace kalmeo::test
