#pragma once
// Filling list boxes, combo boxes and grids with rows read by the areas (common/listas.h reads the
// simple ones), and finding an item by its text. The fillers add to what a list or combo box holds;
// callers that refill one clear it first.

#include "common/listas.h"

#include <QString>
#include <QStringList>

#include <functional>

#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::common {

// The combo box is never narrower than its longest entry as entries come and go, also in a layout
// short of room: Qt's own sizing keeps, as the least it may be squeezed to, the width it had while
// empty.
void AnchoDeEntradas(QComboBox& combo);

void LlenaLista(QListWidget& lista, const QStringList& textos);
void LlenaCombo(QComboBox& combo, const QStringList& textos);

// One item per entry showing its text; its code is kept as the item's data (Qt::UserRole) and in
// `codigos`, which ends holding exactly these codes, in item order.
void LlenaComboCodigos(QComboBox& combo, const std::vector<ItemCodigo>& items, QStringList& codigos);

// Clears the grid and gives it one column per caption (the captions, split at ",", blanks kept,
// are the heading; a caption padded with blanks widens its column) and a heading row, then one grid
// row per row of `filas`: the first fields under the captions and every field as the row's data (a
// QStringList). No rows leave the heading and one empty row, with no data from an earlier fill.
void LlenaGrilla(platform::FlexGrid& grilla, const QString& titulos, const ArregloGrilla& filas);
// How LlenaGrillaRecordset lays a record set out.
struct OpcionesGrillaRecordset {
    // Column 0 "Nº" as wide as its widest text; false gives it no width (the numbers are kept).
    bool numerar = true;
    // Told after each record written (from 1) with the number of records: the window moves its
    // progress bar by its own step.
    std::function<void(int registro, int registros)> avance;
    // The records go after the rows of a set the grid already holds, numbered on from its last row,
    // field k in column k + 1 (fields beyond the grid's columns left out): the heading, the columns
    // and their widths stay as the first set made them. A grid that holds no set yet (no fixed
    // row and column) is filled as without it.
    bool anexar = false;
    // Also empties what an earlier listing laid on the grid beyond its texts: column alignments,
    // merged columns, row heights and widths, as a hierarchical grid loses its structure. Without
    // it only the cells are emptied (texts, colours and ticks), as on a plain grid.
    bool estructura = false;
    // A field's heading from its name as the query names it (`rut_apo`): a caption the user reads.
    // Empty, the heading is the name in capitals. Either way the heading row keeps the names, for
    // CampoGrillaRecordset.
    std::function<QString(const QString& campo)> titulo;
    // The fields (named as the query names them) whose whole numbers show their thousands grouped
    // ("13.500"); an export reads them back as numbers (FormatoExportacion::columnasMiles).
    QStringList miles;
    // The fields (named as the query names them) that show the row's number, as "Nº" does, whatever
    // the query gives for them: a query whose rows come in the order they are numbered in selects
    // a placeholder rather than have the server number them.
    QStringList numeradas;
    // The date fields written in this pattern ("dd/MM/yyyy", as the window's date boxes write them),
    // a date and time field in it with its time ("02/05/2026 23:59:59"); empty, as the server gives
    // them ("2026-05-10"). A zero or empty date shows empty.
    QString formatoFecha;
    // A null value shows empty rather than "Null".
    bool nuloVacio = false;
};
// Clears the grid and fills it with a whole record set: a heading row of the field names in capitals
// and a fixed first column "Nº" numbering the rows, "Null" for a null value, every column as wide as
// its widest text with the cell's margins. An empty record set leaves two empty rows and columns
// (with `anexar`, a grid that holds a set keeps it as it is).
void LlenaGrillaRecordset(platform::FlexGrid& grilla, const platform::RecordSet& filas,
                          const OpcionesGrillaRecordset& opciones = {});
// The twips column `col` needs to show its heading and every cell whole, with the margins
// LlenaGrillaRecordset leaves: for a column whose texts changed after the fill.
int AnchoParaVerColumna(const platform::FlexGrid& grilla, int col);
// The name of the field that grid column `columna` (from 1) shows, as the query names it; empty for
// a column LlenaGrillaRecordset did not fill.
QString CampoGrillaRecordset(const platform::FlexGrid& grilla, int columna);
// Field `campo` (from 1) of grid row `fila` as LlenaGrilla kept it; empty when there is none.
QString ArrGrilla(const platform::FlexGrid& grilla, int fila, int campo);

// The one way a look-up's list of names or RUTs chooses a line, in every window: a double click on
// it, or Enter on the line selected; a single click only selects it.
void EligeConDobleClic(QListWidget& lista, std::function<void(QListWidgetItem*)> elige);

// Upper-case comparison of the text with each item from the first; -1 when no item is equal.
bool ExisteEnLista(const QListWidget& lista, const QString& texto);
int IndiceEnLista(const QListWidget& lista, const QString& texto);
int IndiceEnCombo(const QComboBox& combo, const QString& texto);

// Shows the message (OK only, no icon), then enables the text box, focuses it and selects its text
// so the user can type the correction over it.
void AvisaYSelecciona(QLineEdit& caja, const QString& mensaje);

}  // namespace kalmeo::common
