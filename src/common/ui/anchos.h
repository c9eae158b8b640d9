#pragma once
// Boxes that take no more than their column holds (common/anchos.h): typed or pasted text stops at
// the column's width instead of being cut when it is saved.

#include "platform/database.h"

#include <QString>

#include <initializer_list>

class QWidget;

namespace kalmeo::common {

// A line edit, or an editable combo box, and the column its text is written to.
struct CajaColumna {
    QWidget* caja;
    const char* columna;
};
// Each box takes no more characters than its column of the table; a box the window already limits
// to fewer keeps its own limit. Throws DbError when the widths cannot be read.
void LimitaCajas(const QString& tabla, std::initializer_list<CajaColumna> cajas, platform::Connection& cn);

}  // namespace kalmeo::common
