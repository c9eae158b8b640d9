#pragma once
// Record-selection formulas as the windows write them, e.g.
//   {informe_repro.rojos} <> 0 OR {informe_repro.morados} <> 0
//   {fnza_mensualidad.RUN_APO}='12345678-9' and {fnza_mensualidad.AGNO}=2024
//   and UpperCase({postulaciones.VIII_SIT_FIN_ALU}) = 'A'
//   (Date (Year({t.f}),Month({t.f}),Day({t.f})) >= (Date(2024,3,5)))
//   {t.curso} in ['1A', '1B']   {t.nota} in 4 to 7   {t.nombre} startswith 'MU'   {t.rut} like '12*'
//   {t.fecha} >= CurrentDate - 30   ToText({t.agno}) = '2024'   {t.monto} * 2 > {t.tope}
// are read (formula_language.h) and turned into a SQL condition whose every constant is a bound
// parameter. What has no SQL form here is an error, never text passed through to the server.
//
// Supported: fields {table.field}; texts in single or double quotes (a doubled quote stands for
// one); numbers; true/false; = <> < <= > >=; and, or, not (any case); parentheses; + - * / on
// numbers and on dates and days; & to join texts; in [list]; in a to b; startswith and like (with
// * and ? as wildcards) against a text; UpperCase, LowerCase, Trim, IsNull, Year, Month, Day;
// Date(y,m,d) of three numbers, and Date(Year(x),Month(x),Day(x)) for the calendar day of x;
// CurrentDate (the workstation's date, bound); ToText(x) and ToText(x, decimals[, thousands
// [, decimal point]]).

#include "platform/report/report_error.h"

#include <QDate>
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

// Throws ReportError naming the position and what was expected. today stands for CurrentDate.
SqlCondition translateSelectionFormula(const QString& formula, SqlDialect dialect,
                                       const QDate& today = QDate::currentDate());

}  // namespace kalmeo::platform::report
