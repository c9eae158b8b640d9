/*
 * Turns an .xlsx on disk into plain maps and lists that tests can compare. The three public
 * readers share one way in: the file is loaded whole, its worksheet part is taken out, and a
 * missing file or part fails the test and gives an empty result. The cell and column readers then
 * resolve style numbers through the table built from the styles part, and the cell reader also
 * loads the shared texts before it walks the cells. Nothing is kept between calls, so each one
 * opens and parses the file again.
 */
#include "testkit/xlsx_lectura.h"

#include "platform/workbook_reader.h"

#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace kalmeo::test {

namespace {

// One member of the zip, through the program's own reader of workbooks.
std::optional<QByteArray> miembro(const QByteArray& zip, const QString& nombre)
{
    return platform::zipMember(zip, nombre);
}

// Splits a cell reference into (row, column), reading the letters as a base 26 number whose digits
// run from 1 to 26. "AB12" gives A = 1, then 1 * 26 + 2 = 28, so the result is {12, 28}. An empty
// reference gives {0, 0}.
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
        // ADD_FAILURE records the failure and lets the function go on to return a value; the
        // ASSERT macros only work in functions that return void.
        ADD_FAILURE() << "cannot open " << ruta.toStdString();
        return std::nullopt;
    }
    QByteArray zip = f.readAll();
    // The sheet is found by its part name, without consulting the order of sheets in the workbook
    // part.
    auto hoja = miembro(zip, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (!hoja) {
        ADD_FAILURE() << "no first worksheet in " << ruta.toStdString();
        return std::nullopt;
    }
    // The zip travels with the sheet because the callers still need its styles and shared texts.
    return std::pair{std::move(zip), std::move(*hoja)};
}

// What each cell style (the "s" or "style" attribute indexes cellXfs) shows: its number format (the
// workbook's own codes or the built-in ones the program's workbooks may use), its font's weight and
// size, its fill and the colour of its borders.
struct EstiloXlsx {
    QString formato;
    bool negrita = false;
    double tamano = 0;
    QString relleno;
    QString borde;
    bool centrado = false;
};

QString colorRgb(const QXmlStreamAttributes& a)
{
    // Eight digits are alpha plus colour, so "FF336699" becomes "336699". A colour given without
    // an rgb attribute comes out empty.
    const QString rgb = a.value(QLatin1String("rgb")).toString();
    return rgb.size() == 8 ? rgb.mid(2) : rgb;
}

// Builds the style table in a single pass, which relies on the order of the styles part: number
// formats, fonts, fills and borders come before the cellXfs entries that refer to them by
// position. Without a styles part the table is empty and cells keep their default look.
std::vector<EstiloXlsx> estilosDeLibro(const QByteArray& zip)
{
    // Codes declared by the workbook are written over these, so a workbook's own definition of an
    // id wins.
    std::map<int, QString> codigos{{0, {}},         {1, "0"},         {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"},
                                   {14, "mm-dd-yy"}, {22, "m/d/yy h:mm"}, {49, "@"}};
    std::vector<EstiloXlsx> estilos;
    const auto xml = miembro(zip, QStringLiteral("xl/styles.xml"));
    if (!xml)
        return estilos;
    std::vector<std::pair<bool, double>> fuentes;
    std::vector<QString> rellenos;
    std::vector<QString> bordes;
    QXmlStreamReader x(*xml);
    QString seccion;
    while (!x.atEnd()) {
        x.readNext();
        const auto nombre = x.name();
        if (x.isStartElement()) {
            if (nombre == QLatin1String("numFmt")) {
                codigos[x.attributes().value(QLatin1String("numFmtId")).toInt()] =
                    x.attributes().value(QLatin1String("formatCode")).toString();
            } else if (nombre == QLatin1String("fonts") || nombre == QLatin1String("fills") ||
                       nombre == QLatin1String("borders") || nombre == QLatin1String("cellXfs") ||
                       nombre == QLatin1String("cellStyleXfs")) {
                // A copy, because the name is a view into the reader that does not outlive the
                // next read. The section tells apart elements that share a name, such as the xf of
                // cellStyleXfs and that of cellXfs.
                seccion = nombre.toString();
            } else if (seccion == QLatin1String("fonts") && nombre == QLatin1String("font")) {
                // Each font gets an entry even when it declares nothing, since its position is the
                // fontId the styles use. Fills and borders follow the same rule.
                fuentes.emplace_back(false, 0);
            } else if (seccion == QLatin1String("fonts") && nombre == QLatin1String("b") && !fuentes.empty()) {
                fuentes.back().first = true;
            } else if (seccion == QLatin1String("fonts") && nombre == QLatin1String("sz") && !fuentes.empty()) {
                fuentes.back().second = x.attributes().value(QLatin1String("val")).toDouble();
            } else if (seccion == QLatin1String("fills") && nombre == QLatin1String("fill")) {
                rellenos.emplace_back();
            } else if (seccion == QLatin1String("fills") && nombre == QLatin1String("fgColor") && !rellenos.empty()) {
                rellenos.back() = colorRgb(x.attributes());
            } else if (seccion == QLatin1String("borders") && nombre == QLatin1String("border")) {
                bordes.emplace_back();
            } else if (seccion == QLatin1String("borders") && nombre == QLatin1String("color") && !bordes.empty() &&
                       bordes.back().isEmpty()) {
                // Keeps the first side that yields a colour; later sides of the same border are
                // ignored.
                bordes.back() = colorRgb(x.attributes());
            } else if (seccion == QLatin1String("cellXfs") && nombre == QLatin1String("xf")) {
                const auto a = x.attributes();
                EstiloXlsx e;
                const auto it = codigos.find(a.value(QLatin1String("numFmtId")).toInt());
                // An id with no known code shows as "#" and its number, for example "#9", so it
                // cannot be mistaken for General, which is empty.
                e.formato = it != codigos.end() ? it->second : QStringLiteral("#%1").arg(a.value(QLatin1String("numFmtId")));
                const size_t f = size_t(a.value(QLatin1String("fontId")).toInt());
                if (f < fuentes.size()) {
                    e.negrita = fuentes[f].first;
                    e.tamano = fuentes[f].second;
                }
                const size_t r = size_t(a.value(QLatin1String("fillId")).toInt());
                if (r < rellenos.size())
                    e.relleno = rellenos[r];
                const size_t b = size_t(a.value(QLatin1String("borderId")).toInt());
                if (b < bordes.size())
                    e.borde = bordes[b];
                estilos.push_back(e);
            } else if (seccion == QLatin1String("cellXfs") && nombre == QLatin1String("alignment") && !estilos.empty()) {
                // The alignment is nested in its xf, so it belongs to the style added last.
                estilos.back().centrado = x.attributes().value(QLatin1String("horizontal")) == QLatin1String("center");
            }
        } else if (x.isEndElement() && nombre.toString() == seccion) {
            // Leaving the section keeps later fonts, fills and borders, such as those of
            // conditional formats, from being added and shifting the positions.
            seccion.clear();
        }
    }
    return estilos;
}

std::vector<QString> formatosDeEstilo(const QByteArray& zip)
{
    std::vector<QString> formatos;
    for (const EstiloXlsx& e : estilosDeLibro(zip))
        formatos.push_back(e.formato);
    return formatos;
}

QString formatoDe(const std::vector<QString>& formatos, QStringView estilo)
{
    // A missing style attribute converts to 0 and so takes the first style. A negative number
    // becomes a huge size_t and fails the range check.
    const size_t i = size_t(estilo.toInt());
    return i < formatos.size() ? formatos[i] : QString();
}

}  // namespace

// An empty list means no merged ranges or an unreadable file; only the latter fails the test.
std::vector<QString> LeeCombinadasXlsx(const QString& ruta)
{
    std::vector<QString> rangos;
    const auto libro = abre(ruta);
    if (!libro)
        return rangos;
    QXmlStreamReader x(libro->second);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("mergeCell"))
            rangos.push_back(x.attributes().value(QLatin1String("ref")).toString());
    }
    return rangos;
}

std::map<std::pair<int, int>, CeldaXlsx> LeeHojaXlsx(const QString& ruta)
{
    std::map<std::pair<int, int>, CeldaXlsx> celdas;
    const auto libro = abre(ruta);
    if (!libro)
        return celdas;
    const auto& [zip, hoja] = *libro;
    const std::vector<EstiloXlsx> estilos = estilosDeLibro(zip);
    std::vector<QString> textos;
    if (const auto compartidos = miembro(zip, QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader x(*compartidos);
        while (!x.atEnd()) {
            x.readNext();
            // Each si opens one entry, and its t pieces are joined, so a text split into runs
            // stays one string at the index cells refer to.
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
            // Starts afresh so that a formula mark or style from the previous cell does not carry
            // over.
            celda = {};
            celda.tipo = x.attributes().value(QLatin1String("t")).toString();
            if (celda.tipo.isEmpty())
                celda.tipo = QStringLiteral("n");
            const size_t estilo = size_t(x.attributes().value(QLatin1String("s")).toInt());
            if (estilo < estilos.size()) {
                const EstiloXlsx& e = estilos[estilo];
                celda.formato = e.formato;
                celda.negrita = e.negrita;
                celda.tamano = e.tamano;
                celda.relleno = e.relleno;
                celda.borde = e.borde;
                celda.centrado = e.centrado;
            }
        } else if (x.isStartElement() && x.name() == QLatin1String("f")) {
            // Only the presence of a formula is noted; the value comes from the stored result in
            // v.
            celda.formula = true;
        } else if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t"))) {
            celda.valor = x.readElementText();
            // For shared texts the value read is an index: "3" is replaced by the fourth text, and
            // an index out of range gives an empty string.
            if (celda.tipo == QLatin1String("s")) {
                const size_t i = size_t(celda.valor.toInt());
                celda.valor = i < textos.size() ? textos[i] : QString();
            }
        } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
            // Stored at the closing tag, once value and formula are known. A cell with a style but
            // no value is kept too, with an empty valor.
            celdas[actual] = celda;
        }
    }
    // Malformed XML fails the test, but the cells read up to that point are still returned.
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
                // A stored 10.7109375 is 74.98 pixels; less 5 and divided by 7 it is 9.9967, shown
                // as 10. Widths smaller than the padding are held at 0.
                columna.ancho = std::round(std::max(0.0, (guardado * digito - relleno) / digito) * 100) / 100;
            }
            columna.formato = formatoDe(formatos, a.value(QLatin1String("style")));
            // One col element can describe a run of columns: min 2 and max 4 fill keys 2, 3 and 4
            // with the same data.
            for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                columnas[c] = columna;
        } else if (x.isEndElement() && x.name() == QLatin1String("cols")) {
            // The column descriptions come before the rows, so stopping here avoids parsing all
            // the cells.
            break;
        }
    }
    if (x.hasError())
        ADD_FAILURE() << "worksheet XML: " << x.errorString().toStdString();
    return columnas;
}

}  // namespace kalmeo::test
