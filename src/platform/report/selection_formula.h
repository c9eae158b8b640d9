#pragma once
// Record-selection formulas as the windows write them, e.g.
//   {informe_repro.rojos} <> 0 OR {informe_repro.morados} <> 0
//   {fnza_mensualidad.RUN_APO}='12345678-9' and {fnza_mensualidad.AGNO}=2024
//   and UpperCase({postulaciones.VIII_SIT_FIN_ALU}) = 'A'
//   (Date (Year({t.f}),Month({t.f}),Day({t.f})) >= (Date(2024,3,5)))
// are parsed and turned into a SQL condition whose every constant is a bound parameter. What the
// grammar doesn't cover is an error, never text passed through to the server.
//
// Supported: fields {table.field}; text constants in single or double quotes (a doubled quote
// stands for one); numbers; true/false; = <> < <= > >=; and, or, not (any case); parentheses;
// UpperCase, LowerCase, Trim, IsNull, Year, Month, Day; Date(y,m,d) of three numbers, and
// Date(Year(x),Month(x),Day(x)) for the calendar day of x.

#include "platform/report/report_error.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace kalmeo::platform::report {

enum class SqlDialect { MariaDB, SQLite };

struct SqlCondition {
    QString sql;          // empty for an empty formula: no condition
    QVariantList params;  // in the order of the ? marks
    QList<FieldRef> fields;
};

// Throws ReportError naming the position and what was expected.
SqlCondition translateSelectionFormula(const QString& formula, SqlDialect dialect);

}  // namespace kalmeo::platform::report
