#pragma once
// The rows behind list boxes, combo boxes and grids, read straight from a query; the filling of the
// widgets themselves is in common/ui/listas.h.
//
// Statements are joined from pieces given by code, as in lookups.h; values in `valores` are bound
// to the "?" markers in the order they appear. Each reader throws platform::DbError when the
// statement fails.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::common {

using platform::Params;

// " SELECT <columna> FROM <tabla> <cola>": one text per row, rows whose value is NULL left out.
QStringList ValoresColumna(const QString& tabla, const QString& columna, const QString& cola, const Params& valores,
                           platform::Connection& cn);

// A list entry that shows a text and stands for a code.
struct ItemCodigo {
    QString texto;
    QString codigo;
};
// " SELECT <texto>,<codigo> FROM <tabla>" (the table part carries its own condition and order): one
// entry per row whose text is not NULL.
std::vector<ItemCodigo> ItemsConCodigo(const QString& tabla, const QString& columnaTexto,
                                       const QString& columnaCodigo, const Params& valores,
                                       platform::Connection& cn);

// Every field of every row of a grid fill, shown or not; ArregloGrilla[j][i] is field i of row j + 1.
using ArregloGrilla = std::vector<QStringList>;

// " SELECT <campos> FROM <tabla> Where <condicion>" (the field list is split at ";", so a field may
// hold commas, and joined with ","; no " Where " for an empty condition): every field of every row,
// NULL as empty text. An empty table part reads nothing.
ArregloGrilla FilasGrilla(const QString& tabla, const QString& campos, const QString& condicion,
                          const Params& valores, platform::Connection& cn);

// Upper-case comparison of the text with each entry from the first; -1 when no entry is equal.
int IndiceEnArreglo(const QStringList& arreglo, const QString& texto);

}  // namespace kalmeo::common
