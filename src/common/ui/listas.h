#pragma once
// Filling list boxes, combo boxes and grids with rows read by the areas (common/listas.h reads the
// simple ones), and finding an item by its text. The fillers add to what a list or combo box holds;
// callers that refill one clear it first.

#include "common/listas.h"

#include <QString>
#include <QStringList>

#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;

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
// Clears the grid and fills it with a whole record set: a heading row of the field names in capitals
// and a fixed first column "Nº" numbering the rows (width 0 when `numerar` is false), "Null" for a
// null value, every column as wide as its widest text plus 100 twips. An empty record set leaves two
// empty rows and columns.
void LlenaGrillaRecordset(platform::FlexGrid& grilla, const platform::RecordSet& filas, bool numerar);
// Becoming the one filler of a whole record set (LlenaGrillaConsulta of grilla_consulta.h and its
// callers move here, and it goes):
//   struct OpcionesGrillaRecordset {
//       bool numerar = true;          // column 0 "Nº" sized, else width 0
//       bool soloCeldas = false;      // clears the cells only, the structure kept
//       QString nulo = "Null";        // the text of a null value
//       std::function<void(qint64 fila, qint64 total)> avance;  // each row written (the callers'
//                                     // progress: steps of common/avance.h's PasoAvance)
//   };
//   void LlenaGrillaRecordset(platform::FlexGrid& grilla, const platform::RecordSet& filas,
//                             const OpcionesGrillaRecordset& opciones = {});
// Field `campo` (from 1) of grid row `fila` as LlenaGrilla kept it; empty when there is none.
QString ArrGrilla(const platform::FlexGrid& grilla, int fila, int campo);

// Upper-case comparison of the text with each item from the first; -1 when no item is equal.
bool ExisteEnLista(const QListWidget& lista, const QString& texto);
int IndiceEnLista(const QListWidget& lista, const QString& texto);
int IndiceEnCombo(const QComboBox& combo, const QString& texto);

// Shows the message (OK only, no icon), then enables the text box, focuses it and selects its text
// so the user can type the correction over it.
void AvisaYSelecciona(QLineEdit& caja, const QString& mensaje);

}  // namespace kalmeo::common
