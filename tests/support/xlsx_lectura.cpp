#include "support/xlsx_lectura.h"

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
            codigos[x.attributes().value(QLatin1String("numFmtId")).toInt()] =
                x.attributes().value(QLatin1String("formatCode")).toString();
        } else if (x.isStartElement() && x.name() == QLatin1String("cellXfs")) {
            enCeldas = true;
        } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
            enCeldas = false;
        } else if (enCeldas && x.isStartElement() && x.name() == QLatin1String("xf")) {
            const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
            const auto it = codigos.find(id);
            formatos.push_back(it != codigos.end() ? it->second : QStringLiteral("#%1").arg(id));
        }
    }
    return formatos;
}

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
    std::vector<QString> textos;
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
            celda = {};
            celda.tipo = x.attributes().value(QLatin1String("t")).toString();
            if (celda.tipo.isEmpty())
                celda.tipo = QStringLiteral("n");
            celda.formato = formatoDe(formatos, x.attributes().value(QLatin1String("s")));
        } else if (x.isStartElement() && x.name() == QLatin1String("f")) {
            celda.formula = true;
        } else if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t"))) {
            celda.valor = x.readElementText();
            if (celda.tipo == QLatin1String("s")) {
                const size_t i = size_t(celda.valor.toInt());
                celda.valor = i < textos.size() ? textos[i] : QString();
            }
        } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
            celdas[actual] = celda;
        }
    }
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
                columna.ancho = std::round(std::max(0.0, (guardado * digito - relleno) / digito) * 100) / 100;
            }
            columna.formato = formatoDe(formatos, a.value(QLatin1String("style")));
            for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                columnas[c] = columna;
        } else if (x.isEndElement() && x.name() == QLatin1String("cols")) {
            break;
        }
    }
    if (x.hasError())
        ADD_FAILURE() << "worksheet XML: " << x.errorString().toStdString();
    return columnas;
}

}  // namespace kalmeo::test
