#include "platform/report/selection_formula.h"

#include <QDate>

namespace kalmeo::platform::report {

bool isPlainIdentifier(const QString& name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_'))
            return false;
    return true;
}

QString quoteIdentifier(const QString& name)
{
    if (!isPlainIdentifier(name))
        throw ReportError(QStringLiteral("Nombre de tabla o campo no válido: %1").arg(name));
    return QLatin1Char('`') + name + QLatin1Char('`');
}

QString columnSql(const FieldRef& field)
{
    return quoteIdentifier(field.table) + QLatin1Char('.') + quoteIdentifier(field.field);
}

namespace {

enum class Tok { End, Field, String, Number, Word, Op, LParen, RParen, Comma };

struct Token {
    Tok kind = Tok::End;
    QString text;   // word, operator, string value, number text
    FieldRef field;
    int position = 0;
};

// What an expression turned out to be, so that Date(...) can recognise its two accepted shapes and
// comparisons know they have two values.
struct Node {
    enum Kind { Value, Boolean, NumberLiteral, YearOf, MonthOf, DayOf };
    Kind kind = Value;
    QString sql;
    QVariantList params;
    QVariant literal;  // NumberLiteral
    QString inner;     // YearOf/MonthOf/DayOf: the SQL of the argument
    QVariantList innerParams;
};

class Parser {
public:
    Parser(const QString& text, SqlDialect dialect) : text_(text), dialect_(dialect) { tokenize(); }

    SqlCondition parse()
    {
        SqlCondition result;
        if (tokens_.size() == 1)  // only End
            return result;
        Node n = parseOr();
        if (peek().kind != Tok::End)
            error(QStringLiteral("se esperaba el final de la fórmula"), peek().position);
        if (n.kind != Node::Boolean)
            n = truthOf(n);
        result.sql = n.sql;
        result.params = n.params;
        result.fields = fields_;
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

    void tokenize()
    {
        int i = 0;
        const int n = text_.size();
        while (i < n) {
            const QChar c = text_.at(i);
            if (c.isSpace()) {
                ++i;
                continue;
            }
            Token t;
            t.position = i;
            if (c == QLatin1Char('{')) {
                const int close = text_.indexOf(QLatin1Char('}'), i);
                if (close < 0)
                    error(QStringLiteral("falta la llave de cierre"), i);
                const QString inside = text_.mid(i + 1, close - i - 1).trimmed();
                const int dot = inside.indexOf(QLatin1Char('.'));
                t.kind = Tok::Field;
                t.field = FieldRef{inside.left(dot).trimmed(), inside.mid(dot + 1).trimmed()};
                if (dot < 0 || !isPlainIdentifier(t.field.table) || !isPlainIdentifier(t.field.field))
                    error(QStringLiteral("campo no válido {%1}").arg(inside), i);
                i = close + 1;
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                QString value;
                int j = i + 1;
                for (;;) {
                    if (j >= n)
                        error(QStringLiteral("texto sin cerrar"), i);
                    if (text_.at(j) == c) {
                        if (j + 1 < n && text_.at(j + 1) == c) {
                            value += c;
                            j += 2;
                            continue;
                        }
                        break;
                    }
                    value += text_.at(j++);
                }
                t.kind = Tok::String;
                t.text = value;
                i = j + 1;
            } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && text_.at(i + 1).isDigit())) {
                int j = i;
                while (j < n && (text_.at(j).isDigit() || text_.at(j) == QLatin1Char('.')))
                    ++j;
                t.kind = Tok::Number;
                t.text = text_.mid(i, j - i);
                i = j;
            } else if (c.isLetter() || c == QLatin1Char('_')) {
                int j = i;
                while (j < n && (text_.at(j).isLetterOrNumber() || text_.at(j) == QLatin1Char('_')))
                    ++j;
                t.kind = Tok::Word;
                t.text = text_.mid(i, j - i).toLower();
                i = j;
            } else if (c == QLatin1Char('(')) {
                t.kind = Tok::LParen;
                ++i;
            } else if (c == QLatin1Char(')')) {
                t.kind = Tok::RParen;
                ++i;
            } else if (c == QLatin1Char(',')) {
                t.kind = Tok::Comma;
                ++i;
            } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>') ||
                       c == QLatin1Char('-')) {
                t.kind = Tok::Op;
                t.text = c;
                ++i;
                if (i < n && c == QLatin1Char('<') && (text_.at(i) == QLatin1Char('>') || text_.at(i) == QLatin1Char('=')))
                    t.text += text_.at(i++);
                else if (i < n && c == QLatin1Char('>') && text_.at(i) == QLatin1Char('='))
                    t.text += text_.at(i++);
            } else {
                error(QStringLiteral("carácter no admitido '%1'").arg(c), i);
            }
            tokens_.push_back(t);
        }
        Token end;
        end.position = n;
        tokens_.push_back(end);
    }

    const Token& peek() const { return tokens_.at(pos_); }
    Token take() { return tokens_.at(pos_++); }
    bool isWord(const char* word) const { return peek().kind == Tok::Word && peek().text == QLatin1String(word); }

    void expect(Tok kind, const QString& what)
    {
        if (peek().kind != kind)
            error(QStringLiteral("se esperaba %1").arg(what), peek().position);
        ++pos_;
    }

    static Node boolean(const QString& sql, const QVariantList& params)
    {
        Node n;
        n.kind = Node::Boolean;
        n.sql = sql;
        n.params = params;
        return n;
    }

    // A bare value used as a condition (a flag field) is true when it is not zero or empty.
    Node truthOf(const Node& n) const
    {
        if (n.kind == Node::Boolean)
            return n;
        return boolean(QStringLiteral("(COALESCE(%1, 0) <> 0)").arg(n.sql), n.params);
    }

    Node requireBoolean(const Node& n, int position) const
    {
        if (n.kind != Node::Boolean && n.kind != Node::Value)
            error(QStringLiteral("se esperaba una condición"), position);
        return truthOf(n);
    }

    Node parseOr()
    {
        int position = peek().position;
        Node left = parseAnd();
        while (isWord("or")) {
            take();
            int rightPosition = peek().position;
            Node right = parseAnd();
            Node l = requireBoolean(left, position), r = requireBoolean(right, rightPosition);
            left = boolean(QStringLiteral("(%1 OR %2)").arg(l.sql, r.sql), l.params + r.params);
        }
        return left;
    }

    Node parseAnd()
    {
        int position = peek().position;
        Node left = parseNot();
        while (isWord("and")) {
            take();
            int rightPosition = peek().position;
            Node right = parseNot();
            Node l = requireBoolean(left, position), r = requireBoolean(right, rightPosition);
            left = boolean(QStringLiteral("(%1 AND %2)").arg(l.sql, r.sql), l.params + r.params);
        }
        return left;
    }

    Node parseNot()
    {
        if (isWord("not")) {
            take();
            int position = peek().position;
            Node inner = requireBoolean(parseNot(), position);
            return boolean(QStringLiteral("(NOT %1)").arg(inner.sql), inner.params);
        }
        return parseComparison();
    }

    Node parseComparison()
    {
        Node left = parsePrimary();
        if (peek().kind == Tok::Op && peek().text != QLatin1String("-")) {
            const Token op = take();
            Node right = parsePrimary();
            if (left.kind == Node::Boolean || right.kind == Node::Boolean)
                error(QStringLiteral("no se puede comparar una condición"), op.position);
            return boolean(QStringLiteral("(%1 %2 %3)").arg(left.sql, op.text, right.sql), left.params + right.params);
        }
        return left;
    }

    Node literal(const QVariant& value, Node::Kind kind = Node::Value)
    {
        Node n;
        n.kind = kind;
        n.sql = QStringLiteral("?");
        n.params = {value};
        n.literal = value;
        return n;
    }

    Node number(const Token& t, bool negative)
    {
        bool ok = false;
        QVariant value;
        if (t.text.contains(QLatin1Char('.'))) {
            double d = t.text.toDouble(&ok);
            value = negative ? -d : d;
        } else {
            qlonglong v = t.text.toLongLong(&ok);
            value = negative ? -v : v;
        }
        if (!ok)
            error(QStringLiteral("número no válido"), t.position);
        return literal(value, Node::NumberLiteral);
    }

    QList<Node> arguments(int expected, const QString& function)
    {
        expect(Tok::LParen, QStringLiteral("'(' después de %1").arg(function));
        QList<Node> args;
        if (peek().kind != Tok::RParen) {
            for (;;) {
                args << parseOr();
                if (peek().kind != Tok::Comma)
                    break;
                take();
            }
        }
        const int position = peek().position;
        expect(Tok::RParen, QStringLiteral("')'"));
        if (args.size() != expected)
            error(QStringLiteral("%1 lleva %2 argumento(s)").arg(function).arg(expected), position);
        for (const Node& a : args)
            if (a.kind == Node::Boolean)
                error(QStringLiteral("%1 no acepta una condición").arg(function), position);
        return args;
    }

    QString datePart(const char* unit, const QString& inner) const
    {
        if (dialect_ == SqlDialect::SQLite) {
            const char* format = qstrcmp(unit, "YEAR") == 0 ? "%Y" : qstrcmp(unit, "MONTH") == 0 ? "%m" : "%d";
            return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(QLatin1String(format), inner);
        }
        return QStringLiteral("%1(%2)").arg(QLatin1String(unit), inner);
    }

    Node function(const Token& name)
    {
        const QString& f = name.text;
        if (f == QLatin1String("uppercase") || f == QLatin1String("ucase") || f == QLatin1String("lowercase") ||
            f == QLatin1String("lcase") || f == QLatin1String("trim")) {
            const Node a = arguments(1, name.text).first();
            Node n;
            const char* sqlName = f.startsWith(QLatin1Char('u')) ? "UPPER" : f.startsWith(QLatin1Char('l')) ? "LOWER" : "TRIM";
            n.sql = QStringLiteral("%1(%2)").arg(QLatin1String(sqlName), a.sql);
            n.params = a.params;
            return n;
        }
        if (f == QLatin1String("isnull")) {
            const Node a = arguments(1, name.text).first();
            return boolean(QStringLiteral("(%1 IS NULL)").arg(a.sql), a.params);
        }
        if (f == QLatin1String("year") || f == QLatin1String("month") || f == QLatin1String("day")) {
            const Node a = arguments(1, name.text).first();
            Node n;
            n.kind = f == QLatin1String("year") ? Node::YearOf : f == QLatin1String("month") ? Node::MonthOf : Node::DayOf;
            n.sql = datePart(f == QLatin1String("year") ? "YEAR" : f == QLatin1String("month") ? "MONTH" : "DAY", a.sql);
            n.params = a.params;
            n.inner = a.sql;
            n.innerParams = a.params;
            return n;
        }
        if (f == QLatin1String("date")) {
            const QList<Node> a = arguments(3, name.text);
            if (a[0].kind == Node::NumberLiteral && a[1].kind == Node::NumberLiteral && a[2].kind == Node::NumberLiteral) {
                const QDate d(a[0].literal.toInt(), a[1].literal.toInt(), a[2].literal.toInt());
                if (!d.isValid())
                    error(QStringLiteral("fecha no válida"), name.position);
                return literal(d.toString(Qt::ISODate));
            }
            if (a[0].kind == Node::YearOf && a[1].kind == Node::MonthOf && a[2].kind == Node::DayOf &&
                a[0].inner == a[1].inner && a[1].inner == a[2].inner && a[0].innerParams == a[1].innerParams &&
                a[1].innerParams == a[2].innerParams) {
                Node n;
                n.sql = dialect_ == SqlDialect::SQLite ? QStringLiteral("date(%1)").arg(a[0].inner)
                                                       : QStringLiteral("DATE(%1)").arg(a[0].inner);
                n.params = a[0].innerParams;
                return n;
            }
            error(QStringLiteral("Date lleva tres números, o Year, Month y Day de un mismo campo"), name.position);
        }
        error(QStringLiteral("función no admitida '%1'").arg(name.text), name.position);
    }

    Node parsePrimary()
    {
        const Token t = take();
        switch (t.kind) {
        case Tok::Field: {
            fields_ << t.field;
            Node n;
            n.sql = columnSql(t.field);
            return n;
        }
        case Tok::String:
            return literal(t.text);
        case Tok::Number:
            return number(t, false);
        case Tok::Op:
            if (t.text == QLatin1String("-") && peek().kind == Tok::Number)
                return number(take(), true);
            error(QStringLiteral("operador inesperado '%1'").arg(t.text), t.position);
        case Tok::LParen: {
            Node inner = parseOr();
            expect(Tok::RParen, QStringLiteral("')'"));
            if (inner.kind == Node::Boolean || inner.kind == Node::NumberLiteral)
                return inner;
            inner.sql = QLatin1Char('(') + inner.sql + QLatin1Char(')');
            inner.kind = Node::Value;
            return inner;
        }
        case Tok::Word:
            if (t.text == QLatin1String("true"))
                return boolean(QStringLiteral("(1 = 1)"), {});
            if (t.text == QLatin1String("false"))
                return boolean(QStringLiteral("(1 = 0)"), {});
            if (peek().kind == Tok::LParen)
                return function(t);
            error(QStringLiteral("palabra no admitida '%1'").arg(t.text), t.position);
        case Tok::End:
            error(QStringLiteral("la fórmula termina antes de tiempo"), t.position);
        default:
            error(QStringLiteral("se esperaba un campo, un texto o un número"), t.position);
        }
    }

    QString text_;
    SqlDialect dialect_;
    QList<Token> tokens_;
    int pos_ = 0;
    QList<FieldRef> fields_;
};

}  // namespace

SqlCondition translateSelectionFormula(const QString& formula, SqlDialect dialect)
{
    return Parser(formula, dialect).parse();
}

}  // namespace kalmeo::platform::report
