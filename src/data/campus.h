#pragma once
// The campus of a finance row: the first six characters of its campus code. A school's annex or
// pre-kinder unit carries three more letters (QRA001NQX) and shares the school's month rows,
// receipt folios, credit notes and coupon books, so the finance tables are matched and stored by
// these six characters. One rule, in C++ and in SQL, so both always cut alike.

#include <QString>

namespace kalmeo::data {

// "QRA001NQX" gives "QRA001"; a shorter code stays as it is. Characters, not UTF-16 units, are
// counted, as the server's LEFT() counts them.
QString CodigoCampus(const QString& colegio);

// The same rule over a column or expression of a statement: "LEFT(<columna>, 6)".
QString sqlCodigoCampus(const QString& columna);

}  // namespace kalmeo::data
