#pragma once
// Template formulas worked out for one row: the formulas a template defines, its conditions
// (suppress-if, colours) and its sort and group keys. The language is formula_language.h; the
// functions are
//   ToText(x) ToText(x, decimals[, thousands[, point]]) ToText(x, 'pattern')   ToNumber(x)
//   UpperCase LowerCase Trim Left(s, n) Right(s, n) Mid(s, start[, n]) Len Replace(s, a, b)
//   IsNull Year Month Day Date(y, m, d) Date(x) MonthName(m) WeekdayName(x) Round(x[, n])
//   Truncate(x[, n]) Abs  IIf(c, a, b)
//   Sum Count DistinctCount Average Minimum Maximum (x[, scope])   scope 0 the report, n group n
// and the words CurrentDate, PageNumber, TotalPageCount, RecordNumber.
// Null takes part in sums as 0 and in joined text as nothing; a comparison with null is false.

#include "platform/report/formula_language.h"
#include "platform/report/report_value.h"

#include <QVariant>

namespace kalmeo::platform::report {

// What a formula reads: the current row's fields, other formulas, aggregates and page facts.
class EvalContext {
public:
    virtual ~EvalContext() = default;
    virtual QVariant field(const FieldRef& field) const = 0;
    // How a text of this field is read as a number.
    virtual TextNumbers reading(const FieldRef&) const { return TextNumbers::Program; }
    virtual QVariant formula(const QString& name) const = 0;
    // A call of Sum, Count, DistinctCount, Average, Minimum or Maximum.
    virtual QVariant aggregate(const Expr& call) const;
    // currentdate, pagenumber, totalpagecount, recordnumber.
    virtual QVariant word(const QString& name) const;
};

// Throws ReportError when a value cannot be worked out (a function given the wrong things).
QVariant evaluate(const Expr& expr, const EvalContext& context);
// A condition's truth: null and zero are false.
bool evaluateCondition(const Expr& expr, const EvalContext& context);
bool truthOf(const QVariant& value);

// Checks names and argument counts once, when the template is read; throws FormulaSyntaxError.
void checkFormula(const Expr& expr);

// The aggregate functions, as they appear both in formulas and in {sum:...} fields.
enum class AggregateFunction { Sum, Count, DistinctCount, Average, Minimum, Maximum, CountRows };
std::optional<AggregateFunction> aggregateFunction(const QString& lowerCaseName);

}  // namespace kalmeo::platform::report
