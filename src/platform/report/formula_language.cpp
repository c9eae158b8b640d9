/*
 * Turns the text of a formula into a tree of Expr nodes. tokenize first cuts the whole text into
 * tokens, and Parser then descends through one method per level of precedence, from parseExpr down
 * to parsePrimary. These methods share the token list and pos_, which only moves forward, so a
 * choice is made by looking at the next token and never taken back. Text that does not fit the
 * grammar ends in a FormulaSyntaxError with its position. Function names and argument counts are
 * not judged here; checkFormula does that on the finished tree. collectFields lists the fields
 * such a tree reads.
 */
#include "platform/report/formula_language.h"

namespace kalmeo::platform::report {

namespace {

enum class Tok { End, Field, Formula, String, Number, Word, Op, LParen, RParen, LBracket, RBracket, Comma };

struct Token {
    Tok kind = Tok::End;
    QString text;  // word (lower case), operator, string value, number text, formula name
    FieldRef field;
    // Offset of the token's first character in the formula; nodes inherit it, so later checks can
    // point at the place too.
    int position = 0;
};

[[noreturn]] void fail(const QString& what, int position)
{
    throw FormulaSyntaxError{what, position};
}

QList<Token> tokenize(const QString& text)
{
    QList<Token> tokens;
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.position = i;
        if (c == QLatin1Char('{')) {
            // The first closing brace ends the field, whatever stands between.
            const int close = static_cast<int>(text.indexOf(QLatin1Char('}'), i));
            if (close < 0)
                fail(QStringLiteral("falta la llave de cierre"), i);
            const QString inside = text.mid(i + 1, close - i - 1).trimmed();
            if (inside.startsWith(QLatin1Char('@'))) {
                t.kind = Tok::Formula;
                // Formula names are lowered so that they ignore case; table and field names below
                // keep theirs.
                t.text = inside.mid(1).trimmed().toLower();
                if (!isPlainIdentifier(t.text))
                    fail(QStringLiteral("fórmula no válida {%1}").arg(inside), i);
            } else {
                const int dot = static_cast<int>(inside.indexOf(QLatin1Char('.')));
                t.kind = Tok::Field;
                // Without a dot, left and mid both return the whole text; the test of dot below
                // then rejects it.
                t.field = FieldRef{inside.left(dot).trimmed(), inside.mid(dot + 1).trimmed()};
                if (dot < 0 || !isPlainIdentifier(t.field.table) || !isPlainIdentifier(t.field.field))
                    fail(QStringLiteral("campo no válido {%1}").arg(inside), i);
            }
            i = close + 1;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString value;
            int j = i + 1;
            for (;;) {
                if (j >= n)
                    fail(QStringLiteral("texto sin cerrar"), i);
                // A doubled quote stands for one: 'O''Higgins' gives O'Higgins. The other kind of
                // quote needs no doubling, and '' alone is an empty text.
                if (text.at(j) == c) {
                    if (j + 1 < n && text.at(j + 1) == c) {
                        value += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                value += text.at(j++);
            }
            t.kind = Tok::String;
            t.text = value;
            i = j + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && text.at(i + 1).isDigit())) {
            // Takes every digit and point in a row, so 1.2.3 is a single token, which number()
            // refuses later. A minus sign is not part of it; parseUnary deals with that.
            int j = i;
            while (j < n && (text.at(j).isDigit() || text.at(j) == QLatin1Char('.')))
                ++j;
            t.kind = Tok::Number;
            t.text = text.mid(i, j - i);
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i;
            while (j < n && (text.at(j).isLetterOrNumber() || text.at(j) == QLatin1Char('_')))
                ++j;
            t.kind = Tok::Word;
            // Lowered so that keywords, functions and words ignore case. isWord compares with
            // lower-case names and relies on it.
            t.text = text.mid(i, j - i).toLower();
            i = j;
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('[') || c == QLatin1Char(']') ||
                   c == QLatin1Char(',')) {
            t.kind = c == QLatin1Char('(')   ? Tok::LParen
                     : c == QLatin1Char(')') ? Tok::RParen
                     : c == QLatin1Char('[') ? Tok::LBracket
                     : c == QLatin1Char(']') ? Tok::RBracket
                                             : Tok::Comma;
            ++i;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('-') ||
                   c == QLatin1Char('+') || c == QLatin1Char('*') || c == QLatin1Char('/') || c == QLatin1Char('&')) {
            t.kind = Tok::Op;
            t.text = c;
            ++i;
            // The second character must follow at once: "< =" gives two operators, which the
            // parser refuses.
            if (i < n && c == QLatin1Char('<') && (text.at(i) == QLatin1Char('>') || text.at(i) == QLatin1Char('=')))
                t.text += text.at(i++);
            else if (i < n && c == QLatin1Char('>') && text.at(i) == QLatin1Char('='))
                t.text += text.at(i++);
        } else {
            fail(QStringLiteral("carácter no admitido '%1'").arg(c), i);
        }
        tokens.push_back(t);
    }
    // The End token is there even for an empty text, so peek has something to return after the
    // last real token.
    Token end;
    end.position = n;
    tokens.push_back(end);
    return tokens;
}

// Returned as a changeable Expr, so that the caller can fill in the name, value or arguments
// before passing it on as ExprPtr.
std::shared_ptr<Expr> node(Expr::Kind kind, int position)
{
    auto e = std::make_shared<Expr>();
    e->kind = kind;
    e->position = position;
    return e;
}

// Each level asks the next tighter one for its operands, in this order: if, or, and, not,
// comparison, + - &, * /, unary minus, primary. So a + b * c = d or e reads as ((a + (b * c)) = d)
// or e.
class Parser {
public:
    explicit Parser(const QString& text) : tokens_(tokenize(text)) {}

    ExprPtr parse()
    {
        // Only the End token: an empty or blank formula gives a null pointer, which the caller has
        // to test before using the tree.
        if (tokens_.size() == 1)
            return nullptr;
        ExprPtr e = parseExpr();
        // Catches what is left after a complete expression, such as the second number in "1 2".
        if (peek().kind != Tok::End)
            fail(QStringLiteral("se esperaba el final de la fórmula"), peek().position);
        return e;
    }

private:
    const Token& peek() const { return tokens_.at(pos_); }
    // End is only ever taken by parsePrimary, which throws on it, so pos_ cannot run past the
    // list. A new caller must look at peek first.
    Token take() { return tokens_.at(pos_++); }
    bool isWord(const char* word) const { return peek().kind == Tok::Word && peek().text == QLatin1String(word); }
    bool isOp(const char* op) const { return peek().kind == Tok::Op && peek().text == QLatin1String(op); }

    void expect(Tok kind, const QString& what)
    {
        if (peek().kind != kind)
            fail(QStringLiteral("se esperaba %1").arg(what), peek().position);
        ++pos_;
    }

    void expectWord(const char* word)
    {
        if (!isWord(word))
            fail(QStringLiteral("se esperaba '%1'").arg(QLatin1String(word)), peek().position);
        ++pos_;
    }

    static ExprPtr binary(const QString& op, ExprPtr left, ExprPtr right, int position)
    {
        auto e = node(Expr::Kind::Binary, position);
        e->name = op;
        e->args = {std::move(left), std::move(right)};
        return e;
    }

    ExprPtr parseExpr()
    {
        // if is recognised only where a whole expression may start, so as an operand it needs
        // parentheses: 1 + (if a then b else c).
        if (isWord("if")) {
            const Token t = take();
            auto e = node(Expr::Kind::If, t.position);
            ExprPtr condition = parseExpr();
            expectWord("then");
            // A nested if takes the else that follows it: in "if a then if b then c else d" the
            // else belongs to the inner one.
            ExprPtr then = parseExpr();
            ExprPtr otherwise;
            if (isWord("else")) {
                take();
                otherwise = parseExpr();
            }
            // There are always three arguments, the last one null without an else. Code that walks
            // the tree has to allow for that null.
            e->args = {condition, then, otherwise};
            return e;
        }
        return parseOr();
    }

    ExprPtr parseOr()
    {
        ExprPtr left = parseAnd();
        // Repeated operators group to the left: a or b or c becomes (a or b) or c.
        while (isWord("or")) {
            const Token op = take();
            left = binary(QStringLiteral("or"), left, parseAnd(), op.position);
        }
        return left;
    }

    ExprPtr parseAnd()
    {
        ExprPtr left = parseNot();
        while (isWord("and")) {
            const Token op = take();
            left = binary(QStringLiteral("and"), left, parseNot(), op.position);
        }
        return left;
    }

    ExprPtr parseNot()
    {
        // not covers the whole comparison after it: not a = b means not (a = b).
        if (isWord("not")) {
            const Token t = take();
            auto e = node(Expr::Kind::Not, t.position);
            e->args = {parseNot()};
            return e;
        }
        return parseComparison();
    }

    ExprPtr parseComparison()
    {
        ExprPtr left = parseAdditive();
        const Token& t = peek();
        if (t.kind == Tok::Op && (t.text == QLatin1String("=") || t.text == QLatin1String("<>") ||
                                  t.text == QLatin1String("<") || t.text == QLatin1String("<=") ||
                                  t.text == QLatin1String(">") || t.text == QLatin1String(">="))) {
            const Token op = take();
            // Comparisons do not chain. After a = b a second = is left over, and the caller fails
            // on it.
            return binary(op.text, left, parseAdditive(), op.position);
        }
        if (isWord("in")) {
            const Token in = take();
            // A bracket after in opens a list; anything else starts a range, which must have its
            // to.
            if (peek().kind == Tok::LBracket) {
                take();
                auto e = node(Expr::Kind::InList, in.position);
                e->args.push_back(left);
                if (peek().kind == Tok::RBracket)
                    fail(QStringLiteral("la lista está vacía"), peek().position);
                for (;;) {
                    // Items are read at the additive level, so a comparison inside the list needs
                    // its own parentheses.
                    e->args.push_back(parseAdditive());
                    if (peek().kind != Tok::Comma)
                        break;
                    take();
                }
                expect(Tok::RBracket, QStringLiteral("']'"));
                return e;
            }
            auto e = node(Expr::Kind::InRange, in.position);
            // Limits stop before and and or, so x in 1 to 5 and y reads as (x in 1 to 5) and y.
            ExprPtr from = parseAdditive();
            expectWord("to");
            e->args = {left, from, parseAdditive()};
            return e;
        }
        if (isWord("startswith") || isWord("like")) {
            const Token op = take();
            auto e = node(op.text == QLatin1String("like") ? Expr::Kind::Like : Expr::Kind::StartsWith, op.position);
            e->args = {left, parseAdditive()};
            return e;
        }
        return left;
    }

    ExprPtr parseAdditive()
    {
        ExprPtr left = parseMultiplicative();
        // & shares its level with + and -, so 'a' & 1 + 2 reads as ('a' & 1) + 2 and the sum needs
        // parentheses to be worked out first.
        while (isOp("+") || isOp("-") || isOp("&")) {
            const Token op = take();
            left = binary(op.text, left, parseMultiplicative(), op.position);
        }
        return left;
    }

    ExprPtr parseMultiplicative()
    {
        ExprPtr left = parseUnary();
        // Left to right as well: 12 / 3 * 2 is (12 / 3) * 2 = 8.
        while (isOp("*") || isOp("/")) {
            const Token op = take();
            left = binary(op.text, left, parseUnary(), op.position);
        }
        return left;
    }

    ExprPtr parseUnary()
    {
        if (isOp("-")) {
            const Token t = take();
            // A minus before a number becomes part of the literal, so -5 is one Literal node with
            // value -5. Before anything else it makes a Negate node, and --5 is a Negate around
            // the literal -5.
            if (peek().kind == Tok::Number)
                return number(take(), true);
            auto e = node(Expr::Kind::Negate, t.position);
            e->args = {parseUnary()};
            return e;
        }
        return parsePrimary();
    }

    static ExprPtr number(const Token& t, bool negative)
    {
        bool ok = false;
        auto e = node(Expr::Kind::Literal, t.position);
        e->numberLiteral = true;
        // A point makes the value a double; without one it is a 64-bit integer, and digits beyond
        // that range are refused through ok just like 1.2.3.
        if (t.text.contains(QLatin1Char('.'))) {
            const double d = t.text.toDouble(&ok);
            e->value = negative ? -d : d;
        } else {
            const qlonglong v = t.text.toLongLong(&ok);
            e->value = negative ? -v : v;
        }
        if (!ok)
            fail(QStringLiteral("número no válido"), t.position);
        return e;
    }

    ExprPtr parsePrimary()
    {
        const Token t = take();
        switch (t.kind) {
        case Tok::Field: {
            auto e = node(Expr::Kind::Field, t.position);
            e->field = t.field;
            return e;
        }
        case Tok::Formula: {
            auto e = node(Expr::Kind::Formula, t.position);
            // Only the name is kept; the context looks the formula up when the tree is evaluated.
            e->name = t.text;
            return e;
        }
        case Tok::String: {
            auto e = node(Expr::Kind::Literal, t.position);
            e->value = t.text;
            return e;
        }
        case Tok::Number:
            return number(t, false);
        case Tok::LParen: {
            auto e = node(Expr::Kind::Paren, t.position);
            e->args = {parseExpr()};
            expect(Tok::RParen, QStringLiteral("')'"));
            return e;
        }
        case Tok::Word: {
            if (t.text == QLatin1String("true") || t.text == QLatin1String("false")) {
                auto e = node(Expr::Kind::Literal, t.position);
                e->value = t.text == QLatin1String("true");
                return e;
            }
            static const char* const reserved[] = {"and", "or", "not", "in", "to", "then", "else", "startswith", "like"};
            // These words belong to the grammar. Refusing them here reports "x = then" at the
            // misplaced word instead of taking it for a name.
            for (const char* r : reserved)
                if (t.text == QLatin1String(r))
                    fail(QStringLiteral("palabra fuera de lugar '%1'").arg(t.text), t.position);
            // An opening parenthesis is all that tells a call from a plain word, and spaces before
            // it do not matter.
            if (peek().kind == Tok::LParen) {
                take();
                auto e = node(Expr::Kind::Call, t.position);
                e->name = t.text;
                // An empty argument list is accepted here; checkFormula refuses it, as every
                // function it knows takes at least one.
                if (peek().kind != Tok::RParen) {
                    for (;;) {
                        e->args.push_back(parseExpr());
                        if (peek().kind != Tok::Comma)
                            break;
                        take();
                    }
                }
                expect(Tok::RParen, QStringLiteral("')'"));
                return e;
            }
            auto e = node(Expr::Kind::Word, t.position);
            e->name = t.text;
            return e;
        }
        case Tok::Op:
            fail(QStringLiteral("operador inesperado '%1'").arg(t.text), t.position);
        case Tok::End:
            fail(QStringLiteral("la fórmula termina antes de tiempo"), t.position);
        default:
            fail(QStringLiteral("se esperaba un campo, un texto o un número"), t.position);
        }
    }

    QList<Token> tokens_;
    // Index of the token that peek shows.
    int pos_ = 0;
};

}  // namespace

ExprPtr parseFormula(const QString& text)
{
    // The Parser and its tokens end with this call; the nodes hold their own copies of names and
    // values, so the tree lives on.
    return Parser(text).parse();
}

void collectFields(const Expr& expr, QList<FieldRef>& fields)
{
    // Adds to what the list already holds, without duplicates, so one list can gather the fields
    // of several formulas. A reference to another formula is not followed: the fields that one
    // reads must be collected from its own tree.
    if (expr.kind == Expr::Kind::Field && !fields.contains(expr.field))
        fields << expr.field;
    for (const ExprPtr& a : expr.args)
        if (a)
            collectFields(*a, fields);
}

}  // namespace kalmeo::platform::report
