/*
 * Writes a list to a spreadsheet and builds such a list from a record set. ListaDeRecordset types
 * each column once and converts its values to match; EscribeListaLibro then picks the cell writer
 * from that type, going through headings, records and totals from top to bottom. While writing, it
 * keeps the longest text length seen in each column, and it sets the widths from those at the end,
 * just before the book is closed.
 */
#include "common/libro_lista.h"

#include "platform/workbook.h"

#include <QDateTime>

#include <algorithm>

namespace kalmeo::common {

namespace {

constexpr int kRojoEncabezado = 0xFF0000;

double anchoColumnaLista(int caracteres)
{
    // Two characters of margin, kept between 8 and 60: a length of 3 gives 8, 20 gives 22 and 70
    // gives 60.
    return std::clamp(caracteres + 2, 8, 60);
}

}  // namespace

void EscribeListaLibro(const QString& ruta, const ListaLibro& lista, const std::function<void(int, int)>& avance)
{
    // The extra step stands for finishing the file: with 3 records the progress runs from 0 to 4.
    const int total = static_cast<int>(lista.filas.size()) + 1;
    if (avance)
        avance(0, total);
    platform::Workbook libro(ruta);
    platform::CellFormat encabezado{.bold = true};
    if (lista.encabezadoDestacado) {
        encabezado.size = 12;
        encabezado.border = kRojoEncabezado;
    }
    const int n = static_cast<int>(lista.columnas.size());
    std::vector<int> anchos(n, 0);
    for (int c = 0; c < n; ++c) {
        platform::CellFormat f = encabezado;
        // With a setting of 2, columns 0 and 1 keep the common heading format and those from 2 on
        // get -1 as their border. A negative setting leaves all the headings alike.
        if (lista.encabezadosConBorde >= 0 && c >= lista.encabezadosConBorde)
            f.border = -1;
        libro.writeText(0, c, lista.columnas[c].titulo, f);
        anchos[c] = lista.columnas[c].titulo.size();
    }
    // Rows count from 0 and the headings took row 0, so the first record goes in row 1.
    int fila = 1;
    for (const std::vector<QVariant>& registro : lista.filas) {
        // Bounded by both sizes: a short record leaves its last cells empty, and values beyond the
        // last column are ignored.
        for (int c = 0; c < n && c < static_cast<int>(registro.size()); ++c) {
            const QVariant& v = registro[c];
            const ColumnaLista& col = lista.columnas[c];
            // Tested before the conversions below, which would turn a null number into a written
            // 0.
            if (v.isNull())
                continue;
            switch (col.tipo) {
            case TipoColumnaLista::Entero:
            case TipoColumnaLista::Monto: {
                const qint64 numero = v.toLongLong();
                libro.writeNumber(fila, c, static_cast<double>(numero),
                                  {.numbers = col.tipo == TipoColumnaLista::Monto ? QStringLiteral("#,##0") : QString()});
                // A third is added to the digits to leave room for thousands separators: 185000
                // has 6 digits and counts as 8.
                anchos[c] = std::max(anchos[c], static_cast<int>(QString::number(numero).size() * 4 / 3));
                break;
            }
            case TipoColumnaLista::Decimal: {
                const QString texto = v.toString();
                libro.writeNumber(fila, c, v.toDouble());
                anchos[c] = std::max(anchos[c], static_cast<int>(texto.size()));
                break;
            }
            case TipoColumnaLista::Fecha: {
                // The value's own type decides, not the column's: a plain date has no time of day,
                // while anything else is written as a date-time.
                if (v.typeId() == QMetaType::QDate)
                    libro.writeDate(fila, c, v.toDate(), {.numbers = col.patronFecha});
                else
                    libro.writeDateTime(fila, c, v.toDateTime(), {.numbers = col.patronFecha});
                // The pattern's length stands for the date as shown: "dd/mm/yyyy" counts as 10.
                anchos[c] = std::max(anchos[c], static_cast<int>(col.patronFecha.size()));
                break;
            }
            case TipoColumnaLista::Texto: {
                const QString texto = v.toString();
                libro.writeText(fila, c, texto);
                anchos[c] = std::max(anchos[c], static_cast<int>(texto.size()));
                break;
            }
            }
        }
        ++fila;
        // `fila` has already moved on, so fila - 1 is the number of records written so far.
        if (avance)
            avance(fila - 1, total);
    }
    // `fila` now points at the row after the last record. An empty `totales` writes nothing, and a
    // list shorter than the columns leaves the rest blank.
    for (int c = 0; c < n && c < static_cast<int>(lista.totales.size()); ++c) {
        const QVariant& v = lista.totales[c];
        if (v.isNull())
            continue;
        // Only a QString is written as text. Other values go as whole numbers, with separators
        // where the column holds amounts.
        if (v.typeId() == QMetaType::QString)
            libro.writeText(fila, c, v.toString(), {.bold = true});
        else
            libro.writeNumber(fila, c, static_cast<double>(v.toLongLong()),
                              {.bold = true,
                               .numbers = lista.columnas[c].tipo == TipoColumnaLista::Monto ? QStringLiteral("#,##0")
                                                                                            : QString()});
    }
    // The spreadsheet's own fit is not at hand: each column as wide as its widest text.
    for (int c = 0; c < n; ++c)
        libro.setColumns(c, c, anchoColumnaLista(anchos[c]));
    // The last progress call waits for close() to return, so a failure there never shows as a
    // finished list.
    libro.close();
    if (avance)
        avance(total, total);
}

ListaLibro ListaDeRecordset(const platform::RecordSet& filas, const QString& patronFecha)
{
    ListaLibro l;
    for (int c = 0; c < filas.columnCount(); ++c) {
        ColumnaLista col{filas.columnName(c)};
        // The column's kind decides the type once for all its rows; kinds without a case here keep
        // the default, Texto.
        switch (filas.columnKind(c)) {
        case platform::ColumnKind::Integer:
            col.tipo = TipoColumnaLista::Entero;
            break;
        case platform::ColumnKind::Date:
            col.tipo = TipoColumnaLista::Fecha;
            col.patronFecha = patronFecha;
            break;
        default:
            break;
        }
        l.columnas.push_back(col);
    }
    for (qsizetype r = 0; r < filas.recordCount(); ++r) {
        std::vector<QVariant> registro;
        for (int c = 0; c < filas.columnCount(); ++c) {
            const platform::Field f = filas.at(r, c);
            // The empty QVariant keeps the later values of the record under their own columns;
            // leaving it out would shift them left.
            if (f.isNull()) {
                registro.emplace_back();
                continue;
            }
            switch (l.columnas[c].tipo) {
            case TipoColumnaLista::Entero:
                registro.emplace_back(f.toLongLong());
                break;
            case TipoColumnaLista::Fecha:
                // One date column can hold dates and date-times, so each value is checked. The
                // first 19 characters end at the seconds: "2024-03-05 10:20:30.000" loses its
                // fraction, which the pattern would not accept.
                registro.emplace_back(f.kind() == platform::ValueKind::DateTime
                                          ? QVariant(QDateTime::fromString(f.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                                          : QVariant(f.toDate()));
                break;
            default:
                registro.emplace_back(f.toString());
            }
        }
        l.filas.push_back(std::move(registro));
    }
    return l;
}

}  // namespace kalmeo::common
