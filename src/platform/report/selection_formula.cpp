/*
 * Translates a record selection formula into a SQL condition with "?" marks and the values to bind
 * to them, for MariaDB or with SQLite's functions. The formula is parsed into a tree, and render
 * walks it from the top, calling itself through helpers for the operands. Each step returns a
 * fragment of SQL together with its kind, and the parent uses the kind to accept, combine or
 * refuse it. Parameters are joined in the order in which their marks appear in the SQL; every new
 * fragment must keep that order, or values end up bound to the wrong marks. Whatever can't be
 * translated ends in a ReportError with the position in the formula.
 */
#include "platform/report/selection_formula.h"

#include "platform/report/formula_language.h"

namespace kalmeo::platform::report {

namespace {

// What a piece of the formula turned into, so that Date(...) can recognise its two accepted
// shapes, comparisons know they have two values and arithmetic knows dates from numbers.
struct Sql {
    // Condition fragments carry their own outer brackets, so they can be joined with AND, OR and
    // NOT without regard to precedence. Value covers fields and computed results, whose type isn't
    // known here.
    enum Kind { Value, Condition, NumberLiteral, TextLiteral, DateValue, YearOf, MonthOf, DayOf };
    Kind kind = Value;
    QString sql;
    QVariantList params;
    // Set by bound() alone, so a date that was computed or put in brackets has a null literal.
    QVariant literal;  // literals
    // Kept so that Date(Year(x), Month(x), Day(x)) can go back to x itself.
    QString inner;     // YearOf/MonthOf/DayOf: the SQL of the argument
    QVariantList innerParams;
};

class Translator {
public:
    Translator(const QString& text, SqlDialect dialect, const QDate& today)
        : text_(text), dialect_(dialect), today_(today)
    {
    }

    // Parses, renders and then gathers the fields of the whole tree. A null tree gives an empty
    // result: no SQL, no parameters and no fields. A formula that is just a value, such as a lone
    // flag field, is wrapped into a condition.
    SqlCondition run()
    {
        SqlCondition result;
        ExprPtr tree;
        try {
            tree = parseFormula(text_);
        } catch (const FormulaSyntaxError& e) {
            // Rethrown as a ReportError, so callers see one type of error for bad syntax and for
            // constructs that parse but aren't accepted here.
            error(e.what, e.position);
        }
        if (!tree)
            return result;
        Sql s = render(*tree);
        if (s.kind != Sql::Condition)
            s = truthOf(s);
        result.sql = s.sql;
        result.params = s.params;
        collectFields(*tree, result.fields);
        return result;
    }

private:
    [[noreturn]] void error(const QString& what, int position) const
    {
        throw ReportError(QStringLiteral("La fórmula de selección no es válida (%1, posición %2): %3")
                              .arg(what)
                              .arg(position + 1)
                              .arg(text_));
    }

    bool maria() const { return dialect_ == SqlDialect::MariaDB; }

    static Sql make(Sql::Kind kind, const QString& sql, const QVariantList& params = {})
    {
        Sql s;
        s.kind = kind;
        s.sql = sql;
        s.params = params;
        return s;
    }

    // Literals travel as parameters and never as SQL text. The value is also kept in literal,
    // because Date and ToText must know it while translating.
    static Sql bound(const QVariant& value, Sql::Kind kind)
    {
        Sql s = make(kind, QStringLiteral("?"), {value});
        s.literal = value;
        return s;
    }

    // A bare value used as a condition (a flag field) is true when it is not zero or empty.
    static Sql truthOf(const Sql& s)
    {
        if (s.kind == Sql::Condition)
            return s;
        // COALESCE makes a null flag false instead of unknown. It shows under NOT: for a null
        // field, NOT (COALESCE(f, 0) <> 0) is true and the row is kept, where NOT (f <> 0) would
        // drop it.
        return make(Sql::Condition, QStringLiteral("(COALESCE(%1, 0) <> 0)").arg(s.sql), s.params);
    }

    // Renders an operand that must not be a condition; the caller supplies the message for when it
    // is.
    Sql value(const Expr& e, const QString& what)
    {
        Sql s = render(e);
        if (s.kind == Sql::Condition)
            error(what, e.position);
        return s;
    }

    Sql condition(const Expr& e)
    {
        Sql s = render(e);
        // A bare field or computed value passes as a flag. Literals, dates and a direct Year,
        // Month or Day are refused, since they are more likely a slip than a condition.
        if (s.kind != Sql::Condition && s.kind != Sql::Value)
            error(QStringLiteral("se esperaba una condición"), e.position);
        return truthOf(s);
    }

    // Looks at the tree node and not at rendered SQL, because the caller needs the characters
    // themselves. Text in brackets or built with & is refused.
    QString textLiteral(const Expr& e, const QString& what)
    {
        if (e.kind != Expr::Kind::Literal || e.value.typeId() != QMetaType::QString)
            error(what, e.position);
        return e.value.toString();
    }

    // A LIKE pattern with '!' as escape character (both servers accept it): the text's own % and _
    // are matched as written.
    static QString likeEscaped(const QString& text)
    {
        QString out;
        for (QChar c : text) {
            // The escape character needs escaping too: "5%_!" becomes "5!%!_!!".
            if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('!'))
                out += QLatin1Char('!');
            out += c;
        }
        return out;
    }

    // The central step: one case per kind of node. The cases that end in error() need no break, as
    // it never returns.
    Sql render(const Expr& e)
    {
        switch (e.kind) {
        case Expr::Kind::Literal:
            // Becomes a condition without parameters, so true and false can stand beside and, or
            // and not.
            if (e.value.typeId() == QMetaType::Bool)
                return make(Sql::Condition, e.value.toBool() ? QStringLiteral("(1 = 1)") : QStringLiteral("(1 = 0)"));
            return bound(e.value, e.numberLiteral ? Sql::NumberLiteral : Sql::TextLiteral);
        case Expr::Kind::Field:
            return make(Sql::Value, columnSql(e.field));
        case Expr::Kind::Formula:
            error(QStringLiteral("una fórmula del informe no puede ir en la selección"), e.position);
        case Expr::Kind::Word:
            // Uses the date given by the caller and not the server's clock, so every CurrentDate
            // in one formula is the same day.
            if (e.name == QLatin1String("currentdate"))
                return bound(today_.toString(Qt::ISODate), Sql::DateValue);
            error(QStringLiteral("palabra no admitida '%1'").arg(e.name), e.position);
        case Expr::Kind::Paren: {
            Sql inner = render(*e.args[0]);
            // A number stays a literal without its brackets, so Date((2024), 1, 1) still finds
            // three numbers; a condition already has its own. Below, dates keep their kind and the
            // rest becomes a plain Value, so a bracketed Year(x) no longer fits the Year, Month,
            // Day form of Date.
            if (inner.kind == Sql::Condition || inner.kind == Sql::NumberLiteral)
                return inner;
            const Sql::Kind kind = inner.kind == Sql::DateValue ? Sql::DateValue : Sql::Value;
            return make(kind, QLatin1Char('(') + inner.sql + QLatin1Char(')'), inner.params);
        }
        case Expr::Kind::Not: {
            const Sql inner = condition(*e.args[0]);
            return make(Sql::Condition, QStringLiteral("(NOT %1)").arg(inner.sql), inner.params);
        }
        case Expr::Kind::Negate: {
            const Sql inner = arithmeticOperand(*e.args[0]);
            // The brackets keep a double negation as (-(-?)); without them two hyphens would meet
            // and start a SQL comment.
            return make(Sql::Value, QStringLiteral("(-%1)").arg(inner.sql), inner.params);
        }
        case Expr::Kind::Binary:
            return binary(e);
        case Expr::Kind::Call:
            return function(e);
        case Expr::Kind::InList: {
            const Sql left = value(*e.args[0], QStringLiteral("no se puede comparar una condición"));
            QStringList marks;
            // The left side's parameters go first, then those of the items in list order, matching
            // the marks in "(x IN (?, ?))".
            QVariantList params = left.params;
            for (size_t i = 1; i < e.args.size(); ++i) {
                const Sql item = value(*e.args[i], QStringLiteral("la lista lleva valores"));
                marks << item.sql;
                params += item.params;
            }
            return make(Sql::Condition, QStringLiteral("(%1 IN (%2))").arg(left.sql, marks.join(QStringLiteral(", "))),
                        params);
        }
        case Expr::Kind::InRange: {
            const Sql left = value(*e.args[0], QStringLiteral("no se puede comparar una condición"));
            const Sql from = value(*e.args[1], QStringLiteral("el rango lleva valores"));
            const Sql to = value(*e.args[2], QStringLiteral("el rango lleva valores"));
            // BETWEEN includes both ends.
            return make(Sql::Condition, QStringLiteral("(%1 BETWEEN %2 AND %3)").arg(left.sql, from.sql, to.sql),
                        left.params + from.params + to.params);
        }
        case Expr::Kind::StartsWith:
        case Expr::Kind::Like: {
            const Sql left = value(*e.args[0], QStringLiteral("no se puede comparar una condición"));
            const QString text =
                textLiteral(*e.args[1], QStringLiteral("startswith y like van seguidos de un texto entre comillas"));
            QString pattern;
            if (e.kind == Expr::Kind::StartsWith) {
                // The text is escaped before the wildcard is added: startswith "10%" binds
                // "10!%%", where only the last % is a wildcard.
                pattern = likeEscaped(text) + QLatin1Char('%');
            } else {
                // Translates the formula's wildcards one character at a time, so that a % made
                // from * isn't escaped afterwards. For example "A*_?" becomes "A%!__": any run, a
                // literal underscore, then one character.
                for (QChar c : text) {
                    if (c == QLatin1Char('*'))
                        pattern += QLatin1Char('%');
                    else if (c == QLatin1Char('?'))
                        pattern += QLatin1Char('_');
                    else
                        pattern += likeEscaped(QString(c));
                }
            }
            return make(Sql::Condition, QStringLiteral("(%1 LIKE ? ESCAPE '!')").arg(left.sql), left.params + QVariantList{pattern});
        }
        case Expr::Kind::If:
            error(QStringLiteral("if no se admite en una fórmula de selección"), e.position);
        }
        // Reached by a node kind that has no case above.
        error(QStringLiteral("expresión no admitida"), e.position);
    }

    // Refuses what is certainly not a number or date. A field passes whatever its column holds,
    // since its type isn't known here.
    Sql arithmeticOperand(const Expr& e)
    {
        Sql s = render(e);
        if (s.kind == Sql::Condition)
            error(QStringLiteral("no se puede calcular con una condición"), e.position);
        if (s.kind == Sql::TextLiteral)
            error(QStringLiteral("las cuentas van entre números, campos y fechas"), e.position);
        return s;
    }

    // The sign stands outside brackets around the days, so an expression is negated as a whole.
    // CurrentDate - 30 gives DATE_ADD(?, INTERVAL -(?) DAY) in MariaDB; in SQLite, printf turns
    // -(30) into the modifier '-30 days', with %+d supplying the sign that a positive shift would
    // lack. The date is written first, and so its parameters are too.
    Sql dateShift(const Sql& date, const Sql& days, bool subtract) const
    {
        const QString sign = subtract ? QStringLiteral("-") : QString();
        if (maria())
            return make(Sql::DateValue, QStringLiteral("DATE_ADD(%1, INTERVAL %2(%3) DAY)").arg(date.sql, sign, days.sql),
                        date.params + days.params);
        return make(Sql::DateValue, QStringLiteral("date(%1, printf('%+d days', %2(%3)))").arg(date.sql, sign, days.sql),
                    date.params + days.params);
    }

    Sql binary(const Expr& e)
    {
        const QString& op = e.name;
        if (op == QLatin1String("and") || op == QLatin1String("or")) {
            // Both sides go through condition(), so flag fields work directly: {t.a} and {t.b}
            // tests each one for not being zero.
            const Sql l = condition(*e.args[0]);
            const Sql r = condition(*e.args[1]);
            return make(Sql::Condition, QStringLiteral("(%1 %2 %3)").arg(l.sql, op.toUpper(), r.sql), l.params + r.params);
        }
        if (op == QLatin1String("&")) {
            const Sql l = value(*e.args[0], QStringLiteral("no se puede unir una condición"));
            const Sql r = value(*e.args[1], QStringLiteral("no se puede unir una condición"));
            return make(Sql::Value, maria() ? QStringLiteral("CONCAT(%1, %2)").arg(l.sql, r.sql)
                                            : QStringLiteral("(%1 || %2)").arg(l.sql, r.sql),
                        l.params + r.params);
        }
        if (op == QLatin1String("+") || op == QLatin1String("-") || op == QLatin1String("*") ||
            op == QLatin1String("/")) {
            const Sql l = arithmeticOperand(*e.args[0]);
            const Sql r = arithmeticOperand(*e.args[1]);
            const bool lDate = l.kind == Sql::DateValue, rDate = r.kind == Sql::DateValue;
            // The difference of two dates is a count of days, so it returns a plain Value that can
            // take part in further sums. This must come before the shifts, which expect a date on
            // one side only.
            if (lDate && rDate && op == QLatin1String("-"))
                return make(Sql::Value,
                            maria() ? QStringLiteral("DATEDIFF(%1, %2)").arg(l.sql, r.sql)
                                    : QStringLiteral("CAST(julianday(%1) - julianday(%2) AS INTEGER)").arg(l.sql, r.sql),
                            l.params + r.params);
            if (lDate && (op == QLatin1String("+") || op == QLatin1String("-")) && !rDate)
                return dateShift(l, r, op == QLatin1String("-"));
            // For 5 + date the operands are swapped, because dateShift writes the date first and
            // orders the parameters to match.
            if (rDate && op == QLatin1String("+") && !lDate)
                return dateShift(r, l, false);
            // What is left with a date in it has no meaning in days: date + date, 5 - date, or a
            // date multiplied or divided.
            if (lDate || rDate)
                error(QStringLiteral("con fechas solo se suman o restan días"), e.position);
            return make(Sql::Value, QStringLiteral("(%1 %2 %3)").arg(l.sql, op, r.sql), l.params + r.params);
        }
        // A comparison.
        const Sql l = render(*e.args[0]);
        const Sql r = render(*e.args[1]);
        if (l.kind == Sql::Condition || r.kind == Sql::Condition)
            error(QStringLiteral("no se puede comparar una condición"), e.position);
        // The operator is copied into the SQL as it stands. An operator added to the parser needs
        // its own branch above unless SQL spells it the same way.
        return make(Sql::Condition, QStringLiteral("(%1 %2 %3)").arg(l.sql, op, r.sql), l.params + r.params);
    }

    // Checks the number of arguments before rendering them, so callers can index the list up to
    // least - 1 without looking; beyond that they must check its size.
    QList<Sql> arguments(const Expr& e, int least, int most)
    {
        const int count = static_cast<int>(e.args.size());
        if (count < least || count > most) {
            if (least == most)
                error(QStringLiteral("%1 lleva %2 argumento(s)").arg(e.name).arg(least), e.position);
            error(QStringLiteral("%1 lleva de %2 a %3 argumentos").arg(e.name).arg(least).arg(most), e.position);
        }
        QList<Sql> out;
        for (const ExprPtr& a : e.args)
            out << value(*a, QStringLiteral("%1 no acepta una condición").arg(e.name));
        return out;
    }

    QString datePart(const char* unit, const QString& inner) const
    {
        if (!maria()) {
            const char* format = qstrcmp(unit, "YEAR") == 0 ? "%Y" : qstrcmp(unit, "MONTH") == 0 ? "%m" : "%d";
            // strftime returns text with leading zeros, such as "03"; the cast makes it 3, which
            // compares as a number like MariaDB's MONTH().
            return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(QLatin1String(format), inner);
        }
        return QStringLiteral("%1(%2)").arg(QLatin1String(unit), inner);
    }

    Sql function(const Expr& e)
    {
        const QString& f = e.name;
        if (f == QLatin1String("uppercase") || f == QLatin1String("ucase") || f == QLatin1String("lowercase") ||
            f == QLatin1String("lcase") || f == QLatin1String("trim")) {
            const Sql a = arguments(e, 1, 1).first();
            // The first letter is enough to tell the five names apart: u for UPPER, l for LOWER,
            // and otherwise TRIM. A new name in the condition above has to fit this choice.
            const char* sqlName = f.startsWith(QLatin1Char('u')) ? "UPPER" : f.startsWith(QLatin1Char('l')) ? "LOWER" : "TRIM";
            return make(Sql::Value, QStringLiteral("%1(%2)").arg(QLatin1String(sqlName), a.sql), a.params);
        }
        if (f == QLatin1String("isnull")) {
            const Sql a = arguments(e, 1, 1).first();
            return make(Sql::Condition, QStringLiteral("(%1 IS NULL)").arg(a.sql), a.params);
        }
        if (f == QLatin1String("year") || f == QLatin1String("month") || f == QLatin1String("day")) {
            const Sql a = arguments(e, 1, 1).first();
            const bool year = f == QLatin1String("year"), month = f == QLatin1String("month");
            Sql s = make(year ? Sql::YearOf : month ? Sql::MonthOf : Sql::DayOf,
                         datePart(year ? "YEAR" : month ? "MONTH" : "DAY", a.sql), a.params);
            // The argument is kept next to the extracted part for Date to compare and reuse.
            s.inner = a.sql;
            s.innerParams = a.params;
            return s;
        }
        if (f == QLatin1String("date")) {
            const QList<Sql> a = arguments(e, 3, 3);
            // Three written numbers are joined while translating, so Date(2023, 2, 30) fails here
            // with a position instead of reaching the server. Date(2024, 3, 5) is bound as
            // "2024-03-05".
            if (a[0].kind == Sql::NumberLiteral && a[1].kind == Sql::NumberLiteral && a[2].kind == Sql::NumberLiteral) {
                const QDate d(a[0].literal.toInt(), a[1].literal.toInt(), a[2].literal.toInt());
                if (!d.isValid())
                    error(QStringLiteral("fecha no válida"), e.position);
                return bound(d.toString(Qt::ISODate), Sql::DateValue);
            }
            // Taking the three parts of one value and joining them again just drops its time, so
            // this becomes DATE(x). Equal SQL doesn't prove equal arguments, since two different
            // literals are both "?"; that is why the parameters are compared as well. x appears
            // once in the result, so one copy of its parameters is passed on.
            if (a[0].kind == Sql::YearOf && a[1].kind == Sql::MonthOf && a[2].kind == Sql::DayOf &&
                a[0].inner == a[1].inner && a[1].inner == a[2].inner && a[0].innerParams == a[1].innerParams &&
                a[1].innerParams == a[2].innerParams)
                return make(Sql::DateValue, (maria() ? QStringLiteral("DATE(%1)") : QStringLiteral("date(%1)")).arg(a[0].inner),
                            a[0].innerParams);
            error(QStringLiteral("Date lleva tres números, o Year, Month y Day de un mismo campo"), e.position);
        }
        if (f == QLatin1String("totext"))
            return toText(e);
        error(QStringLiteral("función no admitida '%1'").arg(e.name), e.position);
    }

    // Takes the value and then, optionally, the decimals, the thousands separator and the decimal
    // sign. With the value alone, a known literal is turned into text here and the rest is cast by
    // the server.
    Sql toText(const Expr& e)
    {
        const QList<Sql> a = arguments(e, 1, 4);
        const Sql& x = a[0];
        if (a.size() == 1) {
            if (x.kind == Sql::NumberLiteral || x.kind == Sql::TextLiteral || x.kind == Sql::DateValue) {
                // A shifted or bracketed date has the kind but no stored value, and goes on to the
                // cast.
                if (!x.literal.isNull())
                    return bound(x.literal.toString(), Sql::TextLiteral);
            }
            return make(Sql::Value,
                        (maria() ? QStringLiteral("CAST(%1 AS CHAR)") : QStringLiteral("CAST(%1 AS TEXT)")).arg(x.sql),
                        x.params);
        }
        // The decimals are written into the SQL text and not bound, so they must be a number known
        // now, from 0 to 10.
        if (a[1].kind != Sql::NumberLiteral || a[1].literal.toInt() < 0 || a[1].literal.toInt() > 10)
            error(QStringLiteral("ToText lleva el número de decimales como número"), e.args[1]->position);
        const int decimals = a[1].literal.toInt();
        QString thousands = QStringLiteral(".");
        QString point = QStringLiteral(",");
        if (a.size() > 2)
            thousands = textLiteral(*e.args[2], QStringLiteral("el separador de miles va entre comillas"));
        if (a.size() > 3)
            point = textLiteral(*e.args[3], QStringLiteral("el separador decimal va entre comillas"));
        if (maria()) {
            // FORMAT writes 1,234.50; the separators are swapped through a character no number has.
            return make(Sql::Value,
                        QStringLiteral("REPLACE(REPLACE(REPLACE(FORMAT(%1, %2), ',', CHAR(1)), '.', ?), CHAR(1), ?)")
                            .arg(x.sql)
                            .arg(decimals),
                        x.params + QVariantList{point, thousands});
        }
        // The default separator is ".", so on this side the third argument has to be given as "":
        // ToText(x, 2, "") turns 1234.5 into "1234,50".
        if (!thousands.isEmpty())
            error(QStringLiteral("en la base temporal ToText no agrupa miles: use \"\" como separador"), e.position);
        return make(Sql::Value, QStringLiteral("REPLACE(printf('%.%1f', %2), '.', ?)").arg(decimals).arg(x.sql),
                    x.params + QVariantList{point});
    }

    QString text_;
    SqlDialect dialect_;
    QDate today_;
};

}  // namespace

// Uses a new Translator for each call, so nothing carries over between formulas. A formula that
// can't be translated throws a ReportError.
SqlCondition translateSelectionFormula(const QString& formula, SqlDialect dialect, const QDate& today)
{
    return Translator(formula, dialect, today).run();
}

}  // namespace kalmeo::platform::report
