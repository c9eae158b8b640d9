#pragma once
// Boxes that take no more than their column holds (common/anchos.h). Typing stops at the width; a
// value pasted, dropped or sent by an input method that does not fit is refused whole, with a
// message naming the field, and the box keeps what it had. Text the program puts into the box
// (a stored value being loaded) is shown whole, never cut: a value still too long when it is saved
// is refused there, naming the field.
//
//     LimitaCaja(txt_motivo, 100);                          // the field's name comes from its label
//     LimitaCaja(text_Obs, 1000, QStringLiteral("Observaciones"));
//
// Every limited box of the program goes through LimitaCaja; QLineEdit::setMaxLength is not used,
// as it cuts a paste or a setText to the limit without a word.

#include "platform/database.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <source_location>

class QAction;
class QLineEdit;
class QWidget;

namespace kalmeo::common {

// Limits a line edit, an editable combo box, a QPlainTextEdit or a QTextEdit to `largo` characters
// (a character of two UTF-16 units counts once). `campo` names the field in the messages; empty,
// the name is taken from the box's label (its buddy, its row of a form or grid, its group box).
// Called again, the box takes the new limit.
void LimitaCaja(QWidget* caja, int largo, const QString& campo = {},
                std::source_location donde = std::source_location::current());
// The limit of the box (of an editable combo box's own box), 0 when it has none.
int LargoCaja(const QWidget* caja);
// What a window's own key handling types into a limited line edit (a key it turns into another
// letter) stops at the width, as typing does.
void TecleaEnCaja(QLineEdit* caja, const QString& texto);
// Whether the action is the "Pegar" of a box's own menu.
bool EsPegar(const QAction* accion);
// The field as a message about the box names it.
QString CampoDeCaja(const QWidget* caja);
// Every limited box alive (for the checks that go over a window).
QList<QWidget*> CajasLimitadas();
// The source file (from "src/") whose code limited the box.
QString OrigenDeCaja(const QWidget* caja);

// A line edit, or an editable combo box, and the column its text is written to.
struct CajaColumna {
    QWidget* caja;
    const char* columna;
};
// Each box takes no more characters than its column of the table (a number column: its digits with
// their thousands separators and a sign, as an amount is typed); a box the window already limits
// to fewer keeps its own limit. Throws DbError when the widths cannot be read.
void LimitaCajas(const QString& tabla, std::initializer_list<CajaColumna> cajas, platform::Connection& cn,
                 std::source_location donde = std::source_location::current());

}  // namespace kalmeo::common
