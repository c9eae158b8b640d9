#pragma once
// What the tabs of the two table-maintenance windows (Form_man_tab, Form_man_tab2) share below their
// widgets: the failure a check returns, the keys their boxes take, the reading of a typed number,
// and the table operations behind a tab (guard a deletion, search by description, read a row,
// insert with the lowest free code). Each tab's own reads and writes build on these.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::catalogs {

// A check that failed: the message for the user and the control the focus goes back to.
struct Fallo {
    QString mensaje;
    QString control;
};

// --- Keys ---------------------------------------------------------------------------------------------

// The characters a maintenance window lets through, after turning them into capitals: letters, the
// accented capital vowels, "Ñ", digits, Backspace, Enter, the space and "%", plus the extra ones
// ("-#" in the first maintenance window). Esc and every other mark are swallowed.
bool pasaFiltroVentana(QChar c, const QString& extras);
// The keys a numeric box keeps: digits, Backspace and the space.
bool esTeclaNumerica(QChar c);
// Letters A to Z, digits, Backspace, the space, and "%" only as the first character: the
// narrower set of the descriptions that drop accents, "Ñ" and marks.
bool esTeclaDescripcionSimple(QChar c, const QString& textoActual);

// Not empty and nothing but the digits 0 to 9: a RUT body, an RBD, a phone as the windows take them.
bool soloDigitos(const QString& texto);

// The characters a box takes besides the window's filter, as the key typed at that position.
using ReglaCaja = std::function<bool(QChar c, qsizetype posicion)>;
// The first character of a text (already in capitals, as the window turns every key) that the
// window's filter, or the box's own rule when it has one, would not have let through; nullopt when
// every one passes. So text pasted into a box is held to what typing it would have allowed.
std::optional<QChar> caracterNoAdmitido(const QString& texto, const QString& extras, const ReglaCaja& regla = {});
// The rules of the numeric boxes (digits and the blank) and of the plain descriptions
// (esTeclaDescripcionSimple: "%" only as the first character).
ReglaCaja reglaNumerica();
ReglaCaja reglaDescripcionSimple();

// The whole number a text holds, read in the Chilean way ("30.000" is thirty thousand); 0 for
// an empty text or one that is not a number.
qint64 numeroEntero(const QString& texto);

// The numeric value of a box as the maintenance windows read it: the leading number (blanks are
// passed over, reading stops at the first character that can't continue it: "12A" is 12, "1 5" is
// 15). nullopt when no number leads ("ABC", "", "-"), so such text is refused, never taken for 0.
std::optional<qint64> numeroInicial(const QString& texto);
// The refusal of a box whose text has no leading number ("ABC"); an empty box passes when
// `vacioEsCero` (it is stored as 0), and is refused otherwise.
std::optional<Fallo> ValidaNumero(const QString& texto, const QString& campo, const QString& control,
                                  bool vacioEsCero = false);

// --- Table operations -----------------------------------------------------------------------------

// A table that refers to a row: its columns hold the row's key values, in order.
struct TablaAsociada {
    QString tabla;
    QStringList columnas;
};

// True when any of the tables holds the values. A failing look-up throws (never taken for "no row").
bool tieneAsociados(const std::vector<TablaAsociada>& asociadas, const platform::Params& valores,
                    platform::Connection& cn);

// Descriptions whose column begins with the text as typed ("%" is the user's wildcard), in order.
QStringList buscaDescripciones(const QString& tabla, const QString& columna, const QString& orden,
                               const QString& texto, platform::Connection& cn);

// The first row (by `orden`) whose column equals the value; nullopt when there is none.
std::optional<platform::RecordSet> leeFila(const QString& tabla, const QString& columna, const QVariant& valor,
                                           const QString& orden, platform::Connection& cn);

// Inserts with the lowest free code of the key column, drawing and inserting inside one transaction
// that locks the rows read, so that two workstations saving at once never draw the same code. Each
// retry of common::insertaConCodigo (the key refusing the row) draws again in a new transaction.
// Returns the code written, committed.
qint64 insertaConCodigoLibre(const QString& tabla, const QString& columnaCodigo,
                             const std::function<void(qint64)>& inserta, platform::Connection& cn);

}  // namespace kalmeo::catalogs
