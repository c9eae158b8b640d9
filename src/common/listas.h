#pragma once
// Filling list boxes, combo boxes and grids straight from a query, and finding an item by its text.
//
// Statements are joined from pieces given by code, as in lookups.h; values in `valores` are bound
// to the "?" markers in the order they appear. The fillers add to what a list or combo box holds
// (callers that refill one clear it first) and throw platform::DbError when the statement fails,
// leaving what was added before the failure.

#include "platform/database.h"
#include "platform/grid.h"

#include <QString>
#include <QStringList>

#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace kalmeo::common {

using platform::Params;

// " SELECT <columna> FROM <tabla> <cola>": one item per row, rows whose value is NULL left out.
void LlenaLista(QListWidget& lista, const QString& tabla, const QString& columna, const QString& cola,
                const Params& valores, platform::Connection& cn);
void LlenaCombo(QComboBox& combo, const QString& tabla, const QString& columna, const QString& cola,
                const Params& valores, platform::Connection& cn);

// " SELECT <texto>,<codigo> FROM <tabla>" (the table part carries its own condition and order): one
// item per row showing the first column; its code (second column) is kept as the item's data
// (Qt::UserRole) and in `codigos`, which ends holding exactly this call's codes, in item order.
void LlenaComboCodigos(QComboBox& combo, const QString& tabla, const QString& columnaTexto,
                       const QString& columnaCodigo, QStringList& codigos, const Params& valores,
                       platform::Connection& cn);

// Every field of every row of a grid fill, shown or not; ArregloGrilla[j][i] is field i of row j + 1.
using ArregloGrilla = std::vector<QStringList>;

// Clears the grid and gives it one column per caption (the captions, split at ",", blanks kept,
// are the heading; a caption padded with blanks widens its column) and a heading row and one empty
// row. With a table part it runs " SELECT <campos> FROM <tabla> Where <condicion>" (the field
// list is split at ";", so a field may hold commas, and joined with ","; no " Where " for an empty
// condition) and writes one grid row per result row: the first fields under the captions, NULL as
// empty text, and every field as the row's data (a QStringList). Returns the same rows. No result
// row leaves the heading and one empty row, with no data from an earlier fill.
ArregloGrilla LlenaGrilla(platform::FlexGrid& grilla, const QString& titulos, const QString& tabla,
                          const QString& campos, const QString& condicion, const Params& valores,
                          platform::Connection& cn);
// Field `campo` (from 1) of grid row `fila` as LlenaGrilla kept it; empty when there is none.
QString ArrGrilla(const platform::FlexGrid& grilla, int fila, int campo);

// Upper-case comparison of the text with each item from the first; -1 when no item is equal.
bool ExisteEnLista(const QListWidget& lista, const QString& texto);
int IndiceEnLista(const QListWidget& lista, const QString& texto);
int IndiceEnCombo(const QComboBox& combo, const QString& texto);
int IndiceEnArreglo(const QStringList& arreglo, const QString& texto);

// Shows the message (OK only, no icon), then enables the text box, focuses it and selects its text
// so the user can type the correction over it.
void AvisaYSelecciona(QLineEdit& caja, const QString& mensaje);

}  // namespace kalmeo::common
