#pragma once
// The spreadsheet of a list: headings in row 1, one row per record from row 2, numbers, amounts and
// dates as typed cells (a text from the data stays text, whatever it starts with), and, where the
// list asks for them, the headings in 12 points with red borders and a totals row counted here.
// The file is written whole or not at all (platform/workbook.h).
//
//   ListaLibro l;
//   l.columnas = {{"Folio", TipoColumnaLista::Entero}, {"Monto", TipoColumnaLista::Monto}};
//   l.filas.push_back({qint64(1001), qint64(185000)});
//   l.totales = {QStringLiteral("Tot. monto"), qint64(185000)};
//   EscribeListaLibro(ruta, l, [&](int hecho, int total) { barra.setValue(hecho); });

#include "platform/database.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace kalmeo::common {

enum class TipoColumnaLista { Texto, Entero, Monto, Fecha, Decimal };

struct ColumnaLista {
    QString titulo;
    TipoColumnaLista tipo = TipoColumnaLista::Texto;
    QString patronFecha;  // a date column's pattern ("dd/mm/yyyy", "yyyy-mm-dd hh:mm:ss")
};

struct ListaLibro {
    std::vector<ColumnaLista> columnas;
    std::vector<std::vector<QVariant>> filas;  // a null value leaves its cell empty
    bool encabezadoDestacado = false;  // headings in 12 points, red borders round them
    int encabezadosConBorde = -1;      // with the above, only the first this many get the borders; -1 all
    // The totals row after the last record, in bold, counted by the caller: texts as text, numbers
    // as numbers in their column's format; a null value leaves its cell empty. Empty: no row.
    std::vector<QVariant> totales;
};

// `avance` is told (done, total) from 0 to the number of records plus one.
void EscribeListaLibro(const QString& ruta, const ListaLibro& lista, const std::function<void(int, int)>& avance = {});

// A list of a whole record set: its column names as headings, each column typed by the column's
// kind (whole numbers, decimals as numbers, dates and date-times with `patronFecha`).
ListaLibro ListaDeRecordset(const platform::RecordSet& filas, const QString& patronFecha);

}  // namespace kalmeo::common
