#pragma once
// The one formula language of reports, read into a tree that two consumers use: record-selection
// formulas become SQL (selection_formula.h) and template formulas, conditions and keys are worked
// out row by row (expression.h). Its shape is the one template authors and windows already write:
//
//   {table.field}  {@formula}  'text' "text"  12  4.5  true false
//   + - * /  &  (text joined)     = <> < <= > >=     and or not (any case)
//   x in [a, b, c]    x in a to b    x startswith 'ab'    x like 'a*b?'
//   if c then a else b            Name(args)             CurrentDate  PageNumber  TotalPageCount
//
// A doubled quote inside a text stands for one. Function and word names ignore case.

#include "platform/report/report_error.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace kalmeo::platform::report {

// What the reader could not understand, and where (counted from 0).
struct FormulaSyntaxError {
    QString what;
    int position = 0;
};

struct Expr;
using ExprPtr = std::shared_ptr<const Expr>;

struct Expr {
    enum class Kind {
        Literal,   // value; numberLiteral when written as a number
        Field,     // field
        Formula,   // name: a formula's name in lower case
        Word,      // name: a bare word such as currentdate, pagenumber
        Paren,     // args[0] in parentheses
        Not,       // args[0]
        Negate,    // args[0]
        Binary,    // name: and or = <> < <= > >= + - * / & ; args[0], args[1]
        Call,      // name: the function in lower case; args
        InList,    // args[0] in [args[1..]]
        InRange,   // args[0] in args[1] to args[2]
        StartsWith,  // args[0] startswith args[1]
        Like,      // args[0] like args[1]
        If,        // if args[0] then args[1] else args[2] (args[2] may be null)
    };
    Kind kind = Kind::Literal;
    int position = 0;
    QVariant value;
    bool numberLiteral = false;
    FieldRef field;
    QString name;
    std::vector<ExprPtr> args;
};

// Reads a whole formula; the empty text gives nullptr. Throws FormulaSyntaxError.
ExprPtr parseFormula(const QString& text);

// Every field the formula names, once each.
void collectFields(const Expr& expr, QList<FieldRef>& fields);

}  // namespace kalmeo::platform::report
