/*
 * Works out the value of a parsed formula tree for one row, and checks such a tree beforehand.
 * checkFormula has to accept a tree first, because Evaluator::call indexes its arguments relying
 * on the counts tested there. evaluate then runs an Evaluator, whose eval calls itself down the
 * tree and asks the EvalContext for what comes from outside it: fields, other formulas, aggregates
 * and words. Intermediate results travel as V, a value with its number reading, and evaluate hands
 * back the bare value. Nothing is kept between evaluations, so one tree can serve row after row.
 */
#include "platform/report/expression.h"

#include "platform/values.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace kalmeo::platform::report {

namespace {

// The argument counts a function takes, both ends included.
struct FunctionShape {
    const char* name;
    int least;
    int most;
};

// Names are in lower case, as the tokenizer delivers them. An entry here also needs a branch in
// Evaluator::call or a name in aggregateFunction; without one the template passes checkFormula and
// fails at the first row with "función desconocida".
const FunctionShape kFunctions[] = {
    {"totext", 1, 4},   {"tonumber", 1, 1},     {"uppercase", 1, 1}, {"ucase", 1, 1},   {"lowercase", 1, 1},
    {"lcase", 1, 1},    {"trim", 1, 1},         {"left", 2, 2},      {"right", 2, 2},   {"mid", 2, 3},
    {"len", 1, 1},      {"length", 1, 1},       {"replace", 3, 3},   {"isnull", 1, 1},  {"year", 1, 1},
    {"month", 1, 1},    {"day", 1, 1},          {"date", 1, 3},      {"monthname", 1, 1}, {"weekdayname", 1, 1},
    {"round", 1, 2},    {"truncate", 1, 2},     {"abs", 1, 1},       {"iif", 3, 3},     {"sum", 1, 2},
    {"count", 1, 2},    {"distinctcount", 1, 2}, {"average", 1, 2},  {"avg", 1, 2},     {"minimum", 1, 2},
    {"min", 1, 2},      {"maximum", 1, 2},      {"max", 1, 2},
};

// These reach EvalContext::word by name, so a word added here also needs an answer there.
const char* const kWords[] = {"currentdate", "pagenumber", "totalpagecount", "recordnumber"};

// For errors found while evaluating. Errors found by checkExpr are FormulaSyntaxError instead,
// which carries a position in the formula.
[[noreturn]] void fail(const QString& what)
{
    throw ReportError(QStringLiteral("Fórmula del informe: %1").arg(what));
}

// A value with the way its text is read as a number, which only fields know.
struct V {
    QVariant v;
    // A field's own reading survives only where eval passes a V on whole, as for parentheses, If
    // and IIf. Computed results and the values of other formulas start again at Program.
    TextNumbers reading = TextNumbers::Program;
};

QString plainText(const QVariant& v)
{
    return formatValue(v);
}

// Null and text that is no number both count as 0 here. binary calls numberOf itself for its
// operands, since it has to tell those two apart.
double numberOrZero(const V& x)
{
    return numberOf(x.v, x.reading).value_or(0.0);
}

QVariant numberValue(double d)
{
    // Whole results become integers: 6 / 2 gives 3, while 7 / 2 stays 3.5. The limit lies below
    // 2^53, where doubles hold whole numbers exactly, and testing it first keeps the cast within
    // the range of qlonglong.
    if (std::isfinite(d) && std::fabs(d) < 9e15 && d == std::floor(d))
        return QVariant(static_cast<qlonglong>(d));
    return QVariant(d);
}

class Evaluator {
public:
    explicit Evaluator(const EvalContext& context) : c_(context) {}

    V eval(const Expr& e)
    {
        switch (e.kind) {
        case Expr::Kind::Literal:
            return {e.value};
        case Expr::Kind::Field:
            return {c_.field(e.field), c_.reading(e.field)};
        case Expr::Kind::Formula:
            return {c_.formula(e.name)};
        case Expr::Kind::Word:
            return {c_.word(e.name)};
        case Expr::Kind::Paren:
            return eval(*e.args[0]);
        case Expr::Kind::Not:
            return {!truthOf(eval(*e.args[0]).v)};
        case Expr::Kind::Negate:
            return {numberValue(-numberOrZero(eval(*e.args[0])))};
        case Expr::Kind::Binary:
            return binary(e);
        case Expr::Kind::Call:
            return call(e);
        case Expr::Kind::InList: {
            const V x = eval(*e.args[0]);
            // Stops at the first match, so later items are not evaluated. A null x is in no list,
            // because equal never matches null.
            for (size_t i = 1; i < e.args.size(); ++i)
                if (equal(x, eval(*e.args[i])))
                    return {true};
            return {false};
        }
        case Expr::Kind::InRange: {
            const V x = eval(*e.args[0]);
            const V from = eval(*e.args[1]), to = eval(*e.args[2]);
            if (x.v.isNull() || from.v.isNull() || to.v.isNull())
                return {false};
            // Both limits belong to the range. Limits given the wrong way round, as in 5 to 1,
            // hold no value.
            return {compare(x, from) >= 0 && compare(x, to) <= 0};
        }
        case Expr::Kind::StartsWith: {
            const V x = eval(*e.args[0]);
            const V prefix = eval(*e.args[1]);
            if (x.v.isNull())
                return {false};
            // Both sides go through collationKey, so the prefix is matched under the same folding
            // that compare uses for texts.
            return {collationKey(plainText(x.v)).startsWith(collationKey(plainText(prefix.v)))};
        }
        case Expr::Kind::Like: {
            const V x = eval(*e.args[0]);
            if (x.v.isNull())
                return {false};
            // wildcardToRegularExpression anchors the pattern at both ends, so the whole text has
            // to match: 'Ana*' accepts 'ANA MARIA', 'Ana' alone does not.
            const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(plainText(eval(*e.args[1]).v)),
                                        QRegularExpression::CaseInsensitiveOption);
            return {re.match(plainText(x.v)).hasMatch()};
        }
        case Expr::Kind::If:
            if (truthOf(eval(*e.args[0]).v))
                return eval(*e.args[1]);
            // The parser leaves the third argument null when there is no else; the result is then
            // a null value.
            return e.args[2] ? eval(*e.args[2]) : V{};
        }
        return {};
    }

private:
    static TextNumbers readingOf(const V& a, const V& b)
    {
        // A text compared with a field of the server's numbers is read as the server writes.
        return a.reading == TextNumbers::Server || b.reading == TextNumbers::Server ? TextNumbers::Server
                                                                                     : TextNumbers::Program;
    }

    // Negative, zero or positive, as a stands to b. Two texts compare as texts even when both look
    // like numbers. A number against a text compares as numbers if the text can be read as one,
    // each text by its own reading. Everything else, dates included, is left to compareValues.
    // Callers deal with null before they come here.
    static int compare(const V& a, const V& b)
    {
        if (a.v.typeId() == QMetaType::QString && b.v.typeId() == QMetaType::QString)
            return collationKey(a.v.toString()).compare(collationKey(b.v.toString()));
        if (isNumber(a.v) && b.v.typeId() == QMetaType::QString) {
            if (const auto y = numberOf(b.v, b.reading))
                return compareValues(a.v, *y);
        }
        if (isNumber(b.v) && a.v.typeId() == QMetaType::QString) {
            if (const auto x = numberOf(a.v, a.reading))
                return compareValues(*x, b.v);
        }
        return compareValues(a.v, b.v, readingOf(a, b));
    }

    static bool equal(const V& a, const V& b)
    {
        // Null equals nothing, not even another null.
        if (a.v.isNull() || b.v.isNull())
            return false;
        return compare(a, b) == 0;
    }

    V binary(const Expr& e)
    {
        const QString& op = e.name;
        // and and or stop as soon as the left side decides, so an error on the right side is not
        // raised then. They must come before the two eval calls below, which work out both sides.
        if (op == QLatin1String("and"))
            return {truthOf(eval(*e.args[0]).v) && truthOf(eval(*e.args[1]).v)};
        if (op == QLatin1String("or"))
            return {truthOf(eval(*e.args[0]).v) || truthOf(eval(*e.args[1]).v)};
        const V a = eval(*e.args[0]);
        const V b = eval(*e.args[1]);
        // & joins even two numbers; + joins only when a side is no number.
        if (op == QLatin1String("&"))
            return {plainText(a.v) + plainText(b.v)};
        if (op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<") ||
            op == QLatin1String("<=") || op == QLatin1String(">") || op == QLatin1String(">=")) {
            // This covers <> too: with a null x, x <> 5 is false, and so is x = 5, but not (x = 5)
            // is true.
            if (a.v.isNull() || b.v.isNull())
                return {false};
            const int c = compare(a, b);
            if (op == QLatin1String("="))
                return {c == 0};
            if (op == QLatin1String("<>"))
                return {c != 0};
            if (op == QLatin1String("<"))
                return {c < 0};
            if (op == QLatin1String("<="))
                return {c <= 0};
            if (op == QLatin1String(">"))
                return {c > 0};
            return {c >= 0};
        }
        // Arithmetic. Dates move by days; texts that are no numbers are joined by +.
        const bool aDate = isDate(a.v), bDate = isDate(b.v);
        // daysTo counts from a to b, so the sign is turned: 10 March minus 1 March gives -9 * -1 =
        // 9. Times of day are dropped.
        if (op == QLatin1String("-") && aDate && bDate)
            return {static_cast<qlonglong>(dateOf(a.v)->date().daysTo(dateOf(b.v)->date()) * -1)};
        // Exactly one side is a date here. The other is a number of days, 0 when it is null or
        // cannot be read as a number. The date may stand on either side of +, but only on the left
        // of -.
        if ((op == QLatin1String("+") || op == QLatin1String("-")) && (aDate || bDate) && !(aDate && bDate)) {
            const V& d = aDate ? a : b;
            const double days = numberOrZero(aDate ? b : a) * (op == QLatin1String("-") ? -1 : 1);
            if (op == QLatin1String("-") && bDate)
                fail(QStringLiteral("no se puede restar una fecha de un número"));
            // Days are whole: adding 1.5 moves the date by 2.
            const QDateTime moved = dateOf(d.v)->addDays(static_cast<qint64>(std::llround(days)));
            // A plain date stays a plain date; a value with a time keeps its time.
            if (d.v.typeId() == QMetaType::QDate)
                return {moved.date()};
            return {moved};
        }
        // Null enters as 0, so an empty optional below can only mean text that is no number.
        const auto x = a.v.isNull() ? std::optional<double>(0.0) : numberOf(a.v, a.reading);
        const auto y = b.v.isNull() ? std::optional<double>(0.0) : numberOf(b.v, b.reading);
        // One unreadable side is enough to join: 'Curso ' + 3 is text. The other operators have no
        // meaning for text and fail below.
        if (op == QLatin1String("+") && (!x || !y))
            return {plainText(a.v) + plainText(b.v)};
        if (!x || !y)
            fail(QStringLiteral("'%1' entre valores que no son números").arg(op));
        if (op == QLatin1String("+"))
            return {numberValue(*x + *y)};
        if (op == QLatin1String("-"))
            return {numberValue(*x - *y)};
        if (op == QLatin1String("*"))
            return {numberValue(*x * *y)};
        // Division by zero gives null instead of an error, and an outer sum counts that as 0: x /
        // 0 + 5 is 5.
        if (*y == 0)
            return {};
        return {numberValue(*x / *y)};
    }

    V call(const Expr& e)
    {
        const QString& f = e.name;
        // The context gets the call unevaluated, since its argument has to be worked out over many
        // rows and not just this one.
        if (aggregateFunction(f))
            return {c_.aggregate(e)};
        // Handled before the arguments are evaluated, so only the chosen branch runs and an error
        // in the other one does no harm.
        if (f == QLatin1String("iif"))
            return truthOf(eval(*e.args[0]).v) ? eval(*e.args[1]) : eval(*e.args[2]);
        std::vector<V> a;
        a.reserve(e.args.size());
        for (const ExprPtr& arg : e.args)
            a.push_back(eval(*arg));
        auto text = [&](size_t i) { return plainText(a[i].v); };
        auto number = [&](size_t i) { return numberOrZero(a[i]); };
        // Counts and positions are rounded, halves away from zero: 2.5 becomes 3.
        auto whole = [&](size_t i) { return static_cast<int>(std::llround(number(i))); };

        if (f == QLatin1String("isnull"))
            return {a[0].v.isNull()};
        if (f == QLatin1String("totext"))
            return {toText(a)};
        if (f == QLatin1String("tonumber")) {
            // Unlike arithmetic, which takes null as 0, this gives null when there is no number to
            // read.
            const auto n = numberOf(a[0].v, a[0].reading);
            return {n ? numberValue(*n) : QVariant()};
        }
        if (f == QLatin1String("uppercase") || f == QLatin1String("ucase"))
            return {text(0).toUpper()};
        if (f == QLatin1String("lowercase") || f == QLatin1String("lcase"))
            return {text(0).toLower()};
        if (f == QLatin1String("trim"))
            return {text(0).trimmed()};
        // Negative counts are raised to 0 because QString::left, right and mid take a negative
        // length as "everything".
        if (f == QLatin1String("left"))
            return {text(0).left(std::max(0, whole(1)))};
        if (f == QLatin1String("right"))
            return {text(0).right(std::max(0, whole(1)))};
        if (f == QLatin1String("mid")) {
            // Positions count from 1 in formulas and from 0 in QString: Mid('abcdef', 2, 3)
            // becomes mid(1, 3), which is 'bcd'. A start below 1 counts as 1.
            const int start = std::max(1, whole(1)) - 1;
            return {a.size() > 2 ? text(0).mid(start, std::max(0, whole(2))) : text(0).mid(start)};
        }
        if (f == QLatin1String("len") || f == QLatin1String("length"))
            return {static_cast<qlonglong>(text(0).size())};
        // Capitals matter here, unlike in Like.
        if (f == QLatin1String("replace"))
            return {text(0).replace(text(1), text(2))};
        if (f == QLatin1String("year") || f == QLatin1String("month") || f == QLatin1String("day")) {
            const auto d = dateOf(a[0].v);
            if (!d)
                return {};
            const QDate date = d->date();
            return {static_cast<qlonglong>(f == QLatin1String("year")    ? date.year()
                                           : f == QLatin1String("month") ? date.month()
                                                                         : date.day())};
        }
        if (f == QLatin1String("date")) {
            if (a.size() == 1) {
                const auto d = dateOf(a[0].v);
                return {d ? QVariant(d->date()) : QVariant()};
            }
            // kFunctions can only state a range from 1 to 3, so two arguments pass checkFormula
            // and are refused here.
            if (a.size() != 3)
                fail(QStringLiteral("Date lleva un valor o año, mes y día"));
            // A day that does not exist, such as 2023, 2, 30, gives null.
            const QDate d(whole(0), whole(1), whole(2));
            return {d.isValid() ? QVariant(d) : QVariant()};
        }
        if (f == QLatin1String("monthname"))
            return {monthName(whole(0))};
        if (f == QLatin1String("weekdayname")) {
            const auto d = dateOf(a[0].v);
            // What dateOf cannot read is taken as the day's number, 1 for Monday to 7 for Sunday
            // as in QDate::dayOfWeek.
            return {d ? weekdayName(d->date().dayOfWeek()) : weekdayName(whole(0))};
        }
        if (f == QLatin1String("round") || f == QLatin1String("truncate")) {
            const int decimals = a.size() > 1 ? whole(1) : 0;
            // Null stays null here, while Abs turns it into 0.
            if (a[0].v.isNull())
                return {};
            const double x = number(0);
            return {numberValue(f == QLatin1String("round") ? roundHalfAwayFromZero(x, decimals)
                                                            : truncateDecimals(x, decimals))};
        }
        if (f == QLatin1String("abs"))
            return {numberValue(std::fabs(number(0)))};
        fail(QStringLiteral("función desconocida '%1'").arg(e.name));
    }

    static QString toText(const std::vector<V>& a)
    {
        const QVariant& x = a[0].v;
        if (a.size() == 1)
            return plainText(x);
        // The type of the second argument picks the form: a text is a pattern, anything else a
        // number of decimals.
        if (a[1].v.typeId() == QMetaType::QString) {
            // A pattern of the program's own language.
            return formatValue(x, parseFormat(a[1].v.toString()), a[0].reading);
        }
        const auto n = numberOf(x, a[0].reading);
        if (!n)
            return plainText(x);
        const int decimals = std::max(0, static_cast<int>(std::llround(numberOrZero(a[1]))));
        const QString thousands = a.size() > 2 ? plainText(a[2].v) : QStringLiteral(".");
        const QString point = a.size() > 3 ? plainText(a[3].v) : QStringLiteral(",");
        // Two decimals, for example, give the pattern #,##0.00.
        QString text = formatNumber(*n, QStringLiteral("#,##0") + (decimals > 0 ? QStringLiteral(".") + QString(decimals, QLatin1Char('0')) : QString()));
        // formatNumber writes the program's separators; put the asked-for ones in their place.
        QString out;
        // One pass over the characters, because two replacements in a row would mix the separators
        // up when they are swapped: turning 1.234,50 into 1,234.50 by first changing the points to
        // commas would leave no way to tell the two commas apart.
        for (QChar c : text) {
            if (c == thousandsSeparator())
                out += thousands;
            else if (c == decimalSeparator())
                out += point;
            else
                out += c;
        }
        return out;
    }

    // Only borrowed: evaluate builds the Evaluator for a single call, during which the context
    // stays alive.
    const EvalContext& c_;
};

void checkExpr(const Expr& e)
{
    if (e.kind == Expr::Kind::Call) {
        const FunctionShape* shape = nullptr;
        for (const auto& s : kFunctions)
            if (e.name == QLatin1String(s.name))
                shape = &s;
        if (!shape)
            throw FormulaSyntaxError{QStringLiteral("función desconocida '%1'").arg(e.name), e.position};
        const int count = static_cast<int>(e.args.size());
        if (count < shape->least || count > shape->most)
            throw FormulaSyntaxError{QStringLiteral("%1 lleva de %2 a %3 argumentos").arg(e.name).arg(shape->least).arg(shape->most),
                                     e.position};
        // The scope must be written as a number in the formula, so that it is known when the
        // template is read and cannot change from row to row.
        if (aggregateFunction(e.name) && count == 2) {
            const Expr& scope = *e.args[1];
            if (scope.kind != Expr::Kind::Literal || !scope.numberLiteral)
                throw FormulaSyntaxError{QStringLiteral("el alcance de %1 es un número: 0 el informe, n el grupo n").arg(e.name),
                                         scope.position};
        }
    } else if (e.kind == Expr::Kind::Word) {
        bool known = false;
        for (const char* w : kWords)
            known = known || e.name == QLatin1String(w);
        if (!known)
            throw FormulaSyntaxError{QStringLiteral("palabra desconocida '%1'").arg(e.name), e.position};
    }
    // Arguments are checked whatever the node's kind, so a bad name is found even in a branch that
    // no row would reach. The missing else of an If is a null pointer and is skipped.
    for (const ExprPtr& a : e.args)
        if (a)
            checkExpr(*a);
}

}  // namespace

// A context with rows to add up overrides this; in any other, an aggregate ends in a ReportError.
QVariant EvalContext::aggregate(const Expr& call) const
{
    fail(QStringLiteral("%1 no se puede calcular aquí").arg(call.name));
}

QVariant EvalContext::word(const QString& name) const
{
    // An override has to answer currentdate itself or call this one. The other words depend on the
    // page or row, so although checkFormula accepts them they fail here.
    if (name == QLatin1String("currentdate"))
        return QDate::currentDate();
    fail(QStringLiteral("'%1' no se puede calcular aquí").arg(name));
}

bool truthOf(const QVariant& value)
{
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (const auto n = numberOf(value, TextNumbers::Program))
        return *n != 0;
    // Text that is no number is true unless blank, so even 'no' counts as true.
    return !value.toString().trimmed().isEmpty();
}

QVariant evaluate(const Expr& expr, const EvalContext& context)
{
    return Evaluator(context).eval(expr).v;
}

bool evaluateCondition(const Expr& expr, const EvalContext& context)
{
    return truthOf(evaluate(expr, context));
}

void checkFormula(const Expr& expr)
{
    checkExpr(expr);
}

std::optional<AggregateFunction> aggregateFunction(const QString& name)
{
    if (name == QLatin1String("sum"))
        return AggregateFunction::Sum;
    if (name == QLatin1String("count"))
        return AggregateFunction::Count;
    // distinct is not in kFunctions, so checkFormula refuses it as a function in a formula.
    if (name == QLatin1String("distinctcount") || name == QLatin1String("distinct"))
        return AggregateFunction::DistinctCount;
    if (name == QLatin1String("average") || name == QLatin1String("avg"))
        return AggregateFunction::Average;
    if (name == QLatin1String("minimum") || name == QLatin1String("min"))
        return AggregateFunction::Minimum;
    if (name == QLatin1String("maximum") || name == QLatin1String("max"))
        return AggregateFunction::Maximum;
    return std::nullopt;
}

}  // namespace kalmeo::platform::report
