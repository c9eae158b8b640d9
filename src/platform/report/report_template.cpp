/*
 * Turns the text of a report template into a ReportTemplate and answers questions about the
 * result. loadTemplate hands a file's text to parseTemplate, whose TemplateReader cuts a line into
 * tokens, picks a branch by its first word and writes straight into the template. Settings come
 * before the first band; bands and their items follow and are checked against the groups already
 * declared. Aggregates met on the way join one shared list of measures, to which texts, charts,
 * crosstabs and running totals refer by index. Errors inside a line gain the path and line number
 * on their way out, and subreport items load their own templates recursively.
 */
#include "platform/report/report_template.h"

#include "platform/scratch_db.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kalmeo::platform::report {

namespace {

// Thrown by the parsing helpers, which know what is wrong but not where. read() catches it and
// adds the template's path and the line number; parsePattern has no line to name and passes on the
// bare message.
struct LineError {
    QString message;
};

// Splits a template line at blanks. A double-quoted piece is one token (a doubled quote inside it
// stands for one), kept with a marker so that quoted text is never taken for a keyword; an option
// may quote its value (format="dd \de mmmm") to hold blanks.
struct TemplateToken {
    QString text;
    bool quoted = false;
    bool quotedValue = false;  // key="value"
};

// Returns the text between the quotes and moves i just past the closing one, so the caller goes on
// from there. The input "a ""b"" c" gives a "b" c. Reaching the end of the line before a closing
// quote is an error.
QString readQuoted(const QString& line, int& i)
{
    // line[i] is the opening quote.
    QString text;
    const int n = static_cast<int>(line.size());
    int j = i + 1;
    for (;;) {
        if (j >= n)
            throw LineError{QStringLiteral("texto sin comillas de cierre")};
        if (line.at(j) == QLatin1Char('"')) {
            // Two quotes in a row are one quote of the text, so both are skipped and reading goes
            // on. The test on j + 1 keeps the look-ahead inside the line when the closing quote is
            // its last character.
            if (j + 1 < n && line.at(j + 1) == QLatin1Char('"')) {
                text += QLatin1Char('"');
                j += 2;
                continue;
            }
            break;
        }
        text += line.at(j++);
    }
    i = j + 1;
    return text;
}

// Blanks only separate tokens, so a line of blanks gives an empty list. read() skips such lines
// beforehand, which is why it may take tok.at(0) without asking.
std::vector<TemplateToken> tokenizeLine(const QString& line)
{
    std::vector<TemplateToken> tokens;
    int i = 0;
    const int n = static_cast<int>(line.size());
    while (i < n) {
        if (line.at(i).isSpace()) {
            ++i;
            continue;
        }
        TemplateToken t;
        if (line.at(i) == QLatin1Char('"')) {
            t.quoted = true;
            t.text = readQuoted(line, i);
        } else {
            while (i < n && !line.at(i).isSpace()) {
                // Inside a bare word a quote opens a quoted value only right after an equals sign:
                // format="dd mm" becomes the single token format=dd mm with quotedValue set. The
                // break ends the token at the closing quote, so text that follows without a blank
                // starts a new token. A quote anywhere else in a bare word is an ordinary
                // character.
                if (line.at(i) == QLatin1Char('"') && t.text.endsWith(QLatin1Char('='))) {
                    t.text += readQuoted(line, i);
                    t.quotedValue = true;
                    break;
                }
                t.text += line.at(i++);
            }
        }
        tokens.push_back(t);
    }
    return tokens;
}

// A quoted token is refused even when it holds digits: 120 is a number, "120" is text.
int toInt(const TemplateToken& t)
{
    bool ok = false;
    const int v = t.text.toInt(&ok);
    if (!ok || t.quoted)
        throw LineError{QStringLiteral("se esperaba un número y se encontró '%1'").arg(t.text)};
    return v;
}

// For numbers taken from an option's value or from part of a word, where no whole token exists;
// what names the value in the message. Empty text fails too, so reset= without a number is an
// error.
int toInt(const QString& text, const QString& what)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        throw LineError{QStringLiteral("%1 no válido '%2'").arg(what, text)};
    return v;
}

// Splits at the first dot and drops the blanks around both names, so " notas . valor " gives notas
// and valor. Without a dot, left() and mid() both return the whole text, so the dot < 0 test is
// what refuses it.
FieldRef fieldOf(const QString& inside)
{
    const int dot = static_cast<int>(inside.indexOf(QLatin1Char('.')));
    FieldRef f{inside.left(dot).trimmed(), inside.mid(dot + 1).trimmed()};
    if (dot < 0 || !isPlainIdentifier(f.table) || !isPlainIdentifier(f.field))
        throw LineError{QStringLiteral("campo no válido {%1}").arg(inside)};
    return f;
}

// Never returns null: an empty formula is an error, and needsPageCount relies on that when it
// dereferences the template's formulas. The parse and the check share one try block, so a
// FormulaSyntaxError from either comes out as a LineError that quotes the formula. The LineError
// for an empty formula is of another type and passes the handler untouched.
ExprPtr formulaOf(const QString& text)
{
    try {
        ExprPtr e = parseFormula(text);
        if (!e)
            throw LineError{QStringLiteral("falta la fórmula")};
        checkFormula(*e);
        return e;
    } catch (const FormulaSyntaxError& e) {
        throw LineError{QStringLiteral("fórmula no válida (%1, posición %2): %3").arg(e.what).arg(e.position + 1).arg(text)};
    }
}

// The SQL of a from/where/order clause, with its {table.field} turned into quoted names.
QString clauseSql(const QString& text, QList<FieldRef>& fields)
{
    QString out;
    int i = 0;
    while (i < text.size()) {
        const int open = static_cast<int>(text.indexOf(QLatin1Char('{'), i));
        if (open < 0) {
            out += text.mid(i);
            break;
        }
        const int close = static_cast<int>(text.indexOf(QLatin1Char('}'), open));
        if (close < 0)
            throw LineError{QStringLiteral("falta la llave de cierre")};
        // The SQL between fields is copied as it stands. For "{a.x} = {b.y}" the output is built
        // from the column of a.x, then " = ", then the column of b.y.
        out += text.mid(i, open - i);
        const FieldRef f = fieldOf(text.mid(open + 1, close - open - 1));
        // The field is noted as well as written out, so that ReportTemplate::fields() lists it
        // even when no band shows it.
        fields << f;
        out += columnSql(f);
        i = close + 1;
    }
    return out;
}

// "{t.f}" or "{@name}" as a key.
std::optional<GroupKey> keyOf(const QString& token)
{
    // Text without braces is no key and gives nullopt, which lets the caller try another reading.
    // Text within braces has to be a valid field or formula name; anything else there is an error,
    // not a nullopt.
    if (!token.startsWith(QLatin1Char('{')) || !token.endsWith(QLatin1Char('}')))
        return std::nullopt;
    const QString inside = token.mid(1, token.size() - 2).trimmed();
    GroupKey key;
    if (inside.startsWith(QLatin1Char('@'))) {
        // Formula names are kept in lower case, as the formula lines store them, so {@Nota} and
        // {@nota} are the same key.
        key.formula = inside.mid(1).trimmed().toLower();
        if (!isPlainIdentifier(key.formula))
            throw LineError{QStringLiteral("fórmula no válida {%1}").arg(inside)};
    } else {
        key.field = fieldOf(inside);
    }
    return key;
}

// "{a.x}, {@y} desc" as keys; nullopt when the clause is other SQL.
std::optional<std::vector<GroupKey>> keyList(const QString& text)
{
    std::vector<GroupKey> keys;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QStringList words = part.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A part of more than two words is an expression, as {a.x} + 1 with its three, so the
        // clause is not a list of keys. An empty clause or a stray comma gives a part without
        // words and ends the same way.
        if (words.isEmpty() || words.size() > 2)
            return std::nullopt;
        // A call such as coalesce({a.x}, 0) is cut at its comma, but its first piece does not
        // begin with a brace, so the whole clause is given up as keys. Keys gathered from earlier
        // parts are dropped with it, never mixed with SQL.
        auto key = keyOf(words[0]);
        if (!key)
            return std::nullopt;
        if (words.size() == 2) {
            const QString dir = words[1].toLower();
            if (dir != QLatin1String("asc") && dir != QLatin1String("desc"))
                return std::nullopt;
            key->descending = dir == QLatin1String("desc");
        }
        keys.push_back(*key);
    }
    return keys;
}

// Reads "family,size,style,..." on top of base. An empty family or a missing size keeps that of
// base, but the styles start from plain, so an item with its own font does not inherit bold. With
// a base of Serif 10 bold, ",12,italic" gives Serif 12 italic.
FontChoice parseFont(const QString& spec, const FontChoice& base)
{
    FontChoice font = base;
    font.bold = font.italic = font.underline = false;
    const QStringList parts = spec.split(QLatin1Char(','));
    if (!parts.value(0).isEmpty())
        font.family = parts.value(0);
    if (parts.size() > 1) {
        bool ok = false;
        // Sizes may have decimals, as 9.5. Zero and negative sizes are refused along with text
        // that is no number.
        const double size = parts.at(1).toDouble(&ok);
        if (!ok || size <= 0)
            throw LineError{QStringLiteral("tamaño de letra no válido '%1'").arg(parts.at(1))};
        font.points = size;
    }
    for (int i = 2; i < parts.size(); ++i) {
        const QString style = parts.at(i).toLower();
        if (style == QLatin1String("bold"))
            font.bold = true;
        else if (style == QLatin1String("italic"))
            font.italic = true;
        else if (style == QLatin1String("underline"))
            font.underline = true;
        else
            throw LineError{QStringLiteral("estilo de letra no válido '%1'").arg(parts.at(i))};
    }
    return font;
}

// Letter case does not matter here. An unknown name is an error, so a misspelt band is reported at
// its own line.
BandKind bandKind(const QString& name)
{
    static const std::pair<const char*, BandKind> kinds[] = {
        {"report-header", BandKind::ReportHeader}, {"page-header", BandKind::PageHeader},
        {"group-header", BandKind::GroupHeader},   {"detail", BandKind::Detail},
        {"group-footer", BandKind::GroupFooter},   {"page-footer", BandKind::PageFooter},
        {"report-footer", BandKind::ReportFooter},
    };
    for (const auto& [text, kind] : kinds)
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return kind;
    throw LineError{QStringLiteral("sección desconocida '%1'").arg(name)};
}

PaperSize paperOf(const QString& name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("letter") || n == QLatin1String("carta"))
        return PaperSize::Letter;
    if (n == QLatin1String("a4"))
        return PaperSize::A4;
    if (n == QLatin1String("legal") || n == QLatin1String("oficio"))
        return PaperSize::Legal;
    if (n == QLatin1String("folio"))
        return PaperSize::Folio;
    throw LineError{QStringLiteral("tamaño de página desconocido '%1'").arg(name)};
}

// Without quotes the value has to be a colour. With quotes a colour is tried first and anything
// else is parsed as a formula, so color="rojo" is still the fixed red. On return either fixed or
// expr is set.
ColorRule colorRuleOf(const QString& value, bool quoted)
{
    ColorRule rule;
    if (!quoted || parseColor(value)) {
        rule.fixed = parseColor(value);
        if (!rule.fixed)
            throw LineError{QStringLiteral("color no válido '%1'").arg(value)};
    } else {
        rule.expr = formulaOf(value);
    }
    return rule;
}

struct Option {
    QString key;
    QString value;
    // Tells colorRuleOf whether the value may be a formula.
    bool quotedValue = false;
};

Option optionOf(const TemplateToken& t)
{
    Option o;
    o.quotedValue = t.quotedValue;
    // Only the first equals sign splits, so link={a.x}={b.y} has the key link and the value
    // {a.x}={b.y}. A bare flag such as wrap has an empty value. The key is put in lower case; the
    // value stays as written, since it may be a title or a formula.
    const int eq = static_cast<int>(t.text.indexOf(QLatin1Char('=')));
    o.key = (eq < 0 ? t.text : t.text.left(eq)).toLower();
    o.value = eq < 0 ? QString() : t.text.mid(eq + 1);
    return o;
}

// Holds the template by reference and fills it while reading, so the template has to outlive the
// reader and stays half filled when a line fails. Group numbers are checked against the groups
// read up to that moment, which makes the order of the lines part of the format.
class TemplateReader {
public:
    TemplateReader(ReportTemplate& tpl, const QString& folder) : t_(tpl), folder_(folder) {}

    // Returns the measure's index in t_.measures, adding it when its key is new. Two texts that
    // both hold {sum:t.f} share one entry; on a match the expression passed in is dropped and the
    // first one stays. Entries are only appended, so an index once handed out remains good.
    int measure(AggregateFunction function, ExprPtr value, const QString& valueText)
    {
        // Indexed by the numeric value of AggregateFunction, so the names have to stand in the
        // order of that enum; a new function needs its name here at the same place.
        static const char* const names[] = {"sum", "count", "distinctcount", "average", "minimum", "maximum", "countrows"};
        const QString key = QLatin1String(names[static_cast<int>(function)]) + QLatin1Char(':') + valueText;
        for (size_t i = 0; i < t_.measures.size(); ++i)
            if (t_.measures[i].key == key)
                return static_cast<int>(i);
        t_.measures.push_back(Measure{function, std::move(value), key});
        return static_cast<int>(t_.measures.size()) - 1;
    }

    // Every aggregate call inside a formula becomes a measure, keyed by the call's own text.
    void registerCalls(const ExprPtr& e, const QString& text)
    {
        if (!e)
            return;
        if (e->kind == Expr::Kind::Call) {
            if (const auto f = aggregateFunction(e->name)) {
                // The position tells apart several calls within one formula. The same formula text
                // used in two places gives equal keys and so shares the measures, while each
                // parsed tree still gets its own entry in measureOfCall.
                const QString valueText = text + QLatin1Char('#') + QString::number(e->position);
                // The entry is keyed by the node's address, so it serves this very tree and not
                // another parse of the same text.
                t_.measureOfCall.insert(e.get(), measure(*f, e->args[0], valueText));
            }
        }
        for (const ExprPtr& a : e->args)
            registerCalls(a, text);
    }

    // Parses a formula and registers its aggregate calls at once, so that their measures are in
    // the list before a ReportRun works out the totals.
    ExprPtr formula(const QString& text)
    {
        ExprPtr e = formulaOf(text);
        registerCalls(e, text);
        return e;
    }

    // "sum:{t.f}", "average:@nota", "count", "sum:\"{a.x} * 2\"" as a measure.
    int measureOf(const QString& text)
    {
        const int colon = static_cast<int>(text.indexOf(QLatin1Char(':')));
        const QString name = (colon < 0 ? text : text.left(colon)).trimmed().toLower();
        // A bare count counts rows and needs no value. With a colon, as in count:{t.f}, it goes
        // through the same path as the other functions, while a bare sum is refused below.
        if (colon < 0 && name == QLatin1String("count"))
            return measure(AggregateFunction::CountRows, nullptr, QString());
        const auto function = aggregateFunction(name);
        if (!function || colon < 0)
            throw LineError{QStringLiteral("valor no válido '%1': se escribe función:{tabla.campo}").arg(text)};
        const QString what = text.mid(colon + 1).trimmed();
        // The key keeps the value as written, so sum:{t.f} here and {sum:t.f} in a text become two
        // measures with equal results.
        return measure(*function, valueExpr(what), what);
    }

    // {t.f}, @name, {@name} or a formula's text.
    ExprPtr valueExpr(const QString& what)
    {
        // The braces are added so that the formula parser sees {@name}, the form it also gets when
        // the braces were written out.
        if (what.startsWith(QLatin1Char('@')))
            return formula(QLatin1Char('{') + what + QLatin1Char('}'));
        return formula(what);
    }

    // Cuts a text into literal pieces and the fields between braces, in order. "Total:
    // {sum:t.f:report}" gives the literal "Total: " and an aggregate: the first colon ends the
    // function sum, the last one ends the value t.f, and report becomes kReportScope. Aggregates
    // are added to the template's measures on the way.
    std::vector<Segment> pattern(const QString& text)
    {
        std::vector<Segment> segments;
        QString literal;
        // Ends the literal collected so far. It has to run before a field is added, or the literal
        // would land after it; empty literals are left out, so two fields side by side have
        // nothing between them.
        auto flush = [&] {
            if (!literal.isEmpty()) {
                segments.push_back(Segment{Segment::Literal, literal, {}, -1, kBandScope});
                literal.clear();
            }
        };
        int i = 0;
        while (i < text.size()) {
            const QChar c = text.at(i);
            if (c != QLatin1Char('{')) {
                literal += c;
                ++i;
                continue;
            }
            // The first closing brace ends the field, so braces do not nest. A closing brace with
            // no opening one before it is plain text.
            const int close = static_cast<int>(text.indexOf(QLatin1Char('}'), i));
            if (close < 0)
                throw LineError{QStringLiteral("falta la llave de cierre en \"%1\"").arg(text)};
            const QString inside = text.mid(i + 1, close - i - 1).trimmed();
            flush();
            Segment s;
            const QString lower = inside.toLower();
            const int colon = static_cast<int>(inside.indexOf(QLatin1Char(':')));
            // The special forms are tested first because the last branch takes whatever remains as
            // table.field. A word that is none of them, such as {total}, fails there for want of a
            // dot.
            if (inside.startsWith(QLatin1Char('@'))) {
                s.kind = Segment::Formula;
                // Only the form of the name is checked here, not whether the formula exists: the
                // window may supply it through its formula slots when the report runs.
                s.text = lower.mid(1).trimmed();
                if (!isPlainIdentifier(s.text))
                    throw LineError{QStringLiteral("fórmula no válida {%1}").arg(inside)};
            } else if (lower == QLatin1String("count")) {
                s.kind = Segment::Aggregate;
                s.measure = measure(AggregateFunction::CountRows, nullptr, QString());
            } else if (colon > 0 && (aggregateFunction(lower.left(colon)) || lower.startsWith(QLatin1String("count:")))) {
                // {sum:t.f}, {avg:@x}, {count:t.f:report}, {sum:t.f:group1}, {sum:t.f:page}
                QString rest = inside.mid(colon + 1).trimmed();
                // A second colon within the rest separates the scope. In {count:t.f:group1} the
                // rest is t.f:group1, which leaves t.f as the value and level 1 as the scope.
                const int scopeColon = static_cast<int>(rest.lastIndexOf(QLatin1Char(':')));
                if (scopeColon > 0) {
                    s.scope = scopeOf(rest.mid(scopeColon + 1).trimmed().toLower());
                    rest = rest.left(scopeColon).trimmed();
                }
                const auto function = aggregateFunction(lower.left(colon));
                ExprPtr value;
                if (rest.startsWith(QLatin1Char('@'))) {
                    value = formula(QLatin1Char('{') + rest + QLatin1Char('}'));
                } else {
                    // The value is a bare t.f without braces, so its field node is built by hand
                    // and not parsed.
                    auto field = std::make_shared<Expr>();
                    field->kind = Expr::Kind::Field;
                    field->field = fieldOf(rest);
                    value = field;
                }
                s.kind = Segment::Aggregate;
                // The key is put in lower case, so {sum:T.F} and {sum:t.f} share one measure.
                s.measure = measure(*function, value, rest.toLower());
            } else if (lower == QLatin1String("page")) {
                s.kind = Segment::Page;
            } else if (lower == QLatin1String("pages")) {
                s.kind = Segment::Pages;
            } else if (lower == QLatin1String("date")) {
                s.kind = Segment::Date;
            } else if (lower == QLatin1String("time")) {
                s.kind = Segment::Time;
            } else {
                s.kind = Segment::Field;
                s.field = fieldOf(inside);
            }
            segments.push_back(s);
            i = close + 1;
        }
        // Adds the text after the last field; without it "{page} de {pages} hojas" would lose "
        // hojas".
        flush();
        return segments;
    }

    // Expects lower-case text, which pattern() sees to. The number after group has to name a group
    // already declared: with two groups, group2 gives 2, while group0 and group3 are errors, as is
    // group without a number.
    int scopeOf(const QString& text) const
    {
        if (text == QLatin1String("report"))
            return kReportScope;
        if (text == QLatin1String("page"))
            return kPageScope;
        if (text.startsWith(QLatin1String("group"))) {
            const int level = toInt(text.mid(5), QStringLiteral("grupo"));
            if (level < 1 || level > static_cast<int>(t_.groups.size()))
                throw LineError{QStringLiteral("el grupo %1 no está definido").arg(level)};
            return level;
        }
        throw LineError{QStringLiteral("alcance no válido '%1': report, page o groupN").arg(text)};
    }

    // Flags are accepted only with an empty value, so wrap=1 falls through to the unknown option
    // at the end. Options of one kind are tested together with item.kind, which therefore has to
    // be set before the first call; legend on a text is refused as unknown.
    void itemOption(Item& item, const Option& o)
    {
        const QString& v = o.value;
        if (o.key == QLatin1String("align")) {
            const QString a = v.toLower();
            item.align = a == QLatin1String("right")     ? Align::Right
                         : a == QLatin1String("center")  ? Align::Center
                         : a == QLatin1String("left")    ? Align::Left
                         : a == QLatin1String("justify") ? Align::Justify
                                                         : throw LineError{QStringLiteral("alineación no válida '%1'").arg(v)};
        } else if (o.key == QLatin1String("font")) {
            item.font = parseFont(v, t_.font);
        } else if (o.key == QLatin1String("format")) {
            item.format = parseFormat(v);
        } else if (o.key == QLatin1String("wrap") && v.isEmpty()) {
            item.wrap = true;
        } else if (o.key == QLatin1String("fit") && v.isEmpty()) {
            item.fit = true;
        } else if (o.key == QLatin1String("width")) {
            item.penWidth = toInt(v, QStringLiteral("grosor"));
            if (item.penWidth < 0)
                throw LineError{QStringLiteral("grosor no válido '%1'").arg(v)};
        } else if (o.key == QLatin1String("border")) {
            item.border = true;
            // A bare border takes a pen width of 10; border=20 takes 20.
            item.penWidth = v.isEmpty() ? 10 : toInt(v, QStringLiteral("grosor"));
        } else if (o.key == QLatin1String("radius")) {
            item.radius = toInt(v, QStringLiteral("radio"));
        } else if (o.key == QLatin1String("color")) {
            item.color = colorRuleOf(v, o.quotedValue);
        } else if (o.key == QLatin1String("fill")) {
            item.fill = colorRuleOf(v, o.quotedValue);
        } else if (o.key == QLatin1String("suppress-if")) {
            item.suppressIf = formula(v);
        } else if (o.key == QLatin1String("suppress-zero") && v.isEmpty()) {
            item.suppressZero = true;
        } else if (o.key == QLatin1String("suppress-empty") && v.isEmpty()) {
            item.suppressEmpty = true;
        } else if (item.kind == Item::Image && o.key == QLatin1String("source")) {
            item.image.source = valueExpr(v);
        } else if (item.kind == Item::Image && o.key == QLatin1String("stretch") && v.isEmpty()) {
            item.image.stretch = true;
        } else if (item.kind == Item::Chart && o.key == QLatin1String("type")) {
            const QString type = v.toLower();
            if (type != QLatin1String("bar") && type != QLatin1String("pie"))
                throw LineError{QStringLiteral("tipo de gráfico no válido '%1': bar o pie").arg(v)};
            item.chart.type = type == QLatin1String("pie") ? ChartSetup::Pie : ChartSetup::Bar;
        } else if (item.kind == Item::Chart && o.key == QLatin1String("category")) {
            item.chart.category = valueExpr(v);
        } else if (item.kind == Item::Chart && o.key == QLatin1String("value")) {
            item.chart.measure = measureOf(v);
        } else if (item.kind == Item::Chart && o.key == QLatin1String("title")) {
            item.chart.title = v;
        } else if (item.kind == Item::Chart && o.key == QLatin1String("legend") && v.isEmpty()) {
            item.chart.legend = true;
        } else if (item.kind == Item::Crosstab && o.key == QLatin1String("rows")) {
            item.crosstab.rows = valueExpr(v);
        } else if (item.kind == Item::Crosstab && o.key == QLatin1String("columns")) {
            item.crosstab.columns = valueExpr(v);
        } else if (item.kind == Item::Crosstab && o.key == QLatin1String("column-label")) {
            item.crosstab.columnLabel = valueExpr(v);
        } else if (item.kind == Item::Crosstab && o.key == QLatin1String("value")) {
            item.crosstab.measure = measureOf(v);
        } else if (item.kind == Item::Crosstab && o.key == QLatin1String("row-width")) {
            item.crosstab.rowHeaderWidth = toInt(v, QStringLiteral("ancho"));
        } else if (item.kind == Item::Crosstab && o.key == QLatin1String("column-width")) {
            item.crosstab.columnWidth = toInt(v, QStringLiteral("ancho"));
        } else if (item.kind == Item::Crosstab && o.key == QLatin1String("row-height")) {
            item.crosstab.rowHeight = toInt(v, QStringLiteral("alto"));
        } else if (item.kind == Item::Crosstab && o.key == QLatin1String("totals") && v.isEmpty()) {
            item.crosstab.totals = true;
        } else if (item.kind == Item::Subreport && o.key == QLatin1String("link")) {
            // {parent.f}={child.f}
            const QRegularExpression link(QStringLiteral("^\\{([^}]*)\\}=\\{([^}]*)\\}$"));
            // For link={alumno.id}={nota.alumno} the captures are alumno.id, a field of the
            // parent, and nota.alumno, a field of the subreport. The captures exclude closing
            // braces, so the value has to be exactly two fields joined by an equals sign.
            const auto m = link.match(v);
            if (!m.hasMatch())
                throw LineError{QStringLiteral("enlace no válido '%1': link={tabla.campo}={subinforme.campo}").arg(v)};
            // Links are appended, so repeating the option ties the subreport to its parent by
            // several fields.
            item.subreport.links.emplace_back(fieldOf(m.captured(1)), fieldOf(m.captured(2)));
        } else {
            throw LineError{QStringLiteral("opción desconocida '%1'").arg(o.key + (v.isEmpty() ? QString() : QLatin1Char('=') + v))};
        }
    }

    // Builds one item from its word, four numbers, and then options and at most one quoted text in
    // any order. What a kind requires is checked only after the last token, since a value such as
    // source= may come anywhere among them.
    Item item(const std::vector<TemplateToken>& t)
    {
        Item item;
        // The template's font is final by now, because a font line after the first band is
        // refused. The item's own font option also starts from it.
        item.font = t_.font;
        const QString kind = t.at(0).text.toLower();
        static const std::pair<const char*, Item::Kind> kinds[] = {
            {"text", Item::Text},   {"line", Item::Line},         {"box", Item::Box},
            {"image", Item::Image}, {"chart", Item::Chart},       {"crosstab", Item::Crosstab},
            {"subreport", Item::Subreport},
        };
        bool known = false;
        for (const auto& [name, k] : kinds)
            if (kind == QLatin1String(name)) {
                item.kind = k;
                known = true;
            }
        if (!known)
            throw LineError{QStringLiteral("elemento desconocido '%1'").arg(t.at(0).text)};
        if (t.size() < 5)
            throw LineError{QStringLiteral("faltan las coordenadas")};
        const int a = toInt(t[1]), b = toInt(t[2]), c = toInt(t[3]), d = toInt(t[4]);
        // A line's numbers are its two end points, kept in x1 to y2 with their direction; the box
        // around it is derived. For 100 50 20 50 that gives x 20, y 50, width 80 and height 0.
        // Other kinds give x, y, width and height directly.
        if (item.kind == Item::Line) {
            item.x1 = a;
            item.y1 = b;
            item.x2 = c;
            item.y2 = d;
            item.x = std::min(a, c);
            item.y = std::min(b, d);
            item.width = std::abs(c - a);
            item.height = std::abs(d - b);
        } else {
            // Only the size is checked; a position may be negative. Lines need no such check
            // because their width and height are absolute differences.
            if (c < 0 || d < 0)
                throw LineError{QStringLiteral("ancho o alto negativo")};
            item.x = a;
            item.y = b;
            item.width = c;
            item.height = d;
        }
        QString content;
        bool hasContent = false;
        for (size_t i = 5; i < t.size(); ++i) {
            if (t[i].quoted) {
                if (hasContent)
                    throw LineError{QStringLiteral("más de un texto en el elemento")};
                content = t[i].text;
                hasContent = true;
            } else {
                itemOption(item, optionOf(t[i]));
            }
        }
        switch (item.kind) {
        case Item::Text:
            if (!hasContent)
                throw LineError{QStringLiteral("el texto va entre comillas")};
            item.segments = pattern(content);
            break;
        case Item::Image:
            // True when both or neither are given: an image takes its file name in quotes or a
            // source= formula, exactly one of the two.
            if (hasContent == (item.image.source != nullptr))
                throw LineError{QStringLiteral("la imagen lleva el nombre del archivo entre comillas, o source=")};
            if (hasContent) {
                // A relative name starts at the template's folder and not at the program's current
                // one, so a template can be moved together with its pictures.
                const QString file = QFileInfo(content).isAbsolute() ? content : folder_ + QLatin1Char('/') + content;
                item.image.file = resolveLocalPath(file);
                // A missing file is reported while the template is read. A picture named by
                // source= gets no such check here, as its name is known only once a row is
                // evaluated.
                if (!QFileInfo::exists(item.image.file))
                    throw LineError{QStringLiteral("no se encontró la imagen '%1'").arg(file)};
            }
            break;
        case Item::Chart:
            // A negative measure means that value= was not given; measureOf returns an index from
            // 0 up.
            if (!item.chart.category || item.chart.measure < 0)
                throw LineError{QStringLiteral("el gráfico lleva category= y value=")};
            break;
        case Item::Crosstab:
            if (!item.crosstab.rows || !item.crosstab.columns || item.crosstab.measure < 0)
                throw LineError{QStringLiteral("la tabla cruzada lleva rows=, columns= y value=")};
            break;
        case Item::Subreport: {
            if (!hasContent)
                throw LineError{QStringLiteral("el subinforme lleva su plantilla entre comillas")};
            const QString file = QFileInfo(content).isAbsolute() ? content : folder_ + QLatin1Char('/') + content;
            item.subreport.file = resolveLocalPath(file);
            // The nested template is read at once, so its errors appear when the outer one loads.
            // They pass through the outer read(), which puts its own place in front: "Plantilla A,
            // línea 7: Plantilla B, línea 3: ...". Two items that name the same file each load a
            // copy.
            item.subreport.report = std::make_shared<const ReportTemplate>(loadNested(item.subreport.file));
            break;
        }
        default:
            if (hasContent)
                throw LineError{QStringLiteral("una línea o un recuadro no lleva texto")};
        }
        return item;
    }

    ReportTemplate loadNested(const QString& path);

    // Reads the tokens from index from on, past the kind, the group number and the height.
    // can-split and keep-together set the same flag, so the later one wins.
    void bandOptions(Band& b, const std::vector<TemplateToken>& tok, size_t from)
    {
        for (size_t i = from; i < tok.size(); ++i) {
            if (tok[i].quoted)
                throw LineError{QStringLiteral("sección mal escrita")};
            Option o = optionOf(tok[i]);
            if (o.key == QLatin1String("can-split") && o.value.isEmpty())
                b.canSplit = true;
            else if (o.key == QLatin1String("keep-together") && o.value.isEmpty())
                b.canSplit = false;
            else if (o.key == QLatin1String("new-page-before") && o.value.isEmpty())
                b.newPageBefore = true;
            else if (o.key == QLatin1String("new-page-after") && o.value.isEmpty())
                b.newPageAfter = true;
            else if (o.key == QLatin1String("suppress-if"))
                b.suppressIf = formula(o.value);
            else if (o.key == QLatin1String("fill"))
                b.fill = colorRuleOf(o.value, o.quotedValue);
            else
                throw LineError{QStringLiteral("sección mal escrita: '%1'").arg(tok[i].text)};
        }
    }

    // Works through the lines in one pass, so a line can rely only on what stands above it: groups
    // come before the bands, scopes and resets that number them. What no single line can show,
    // such as a missing from or detail, is checked after the loop.
    void read(const QString& text)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The band that receives the items. While it is null the reader is still among the
        // settings, and an item word there counts as an unknown line.
        Band* current = nullptr;
        bool hasFrom = false;
        const QString path = t_.path;
        for (int number = 0; number < lines.size(); ++number) {
            // Trimming also removes the carriage return that a file with Windows line ends leaves
            // after the split.
            const QString line = lines.at(number).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            try {
                const std::vector<TemplateToken> tok = tokenizeLine(line);
                const QString key = tok.at(0).text.toLower();
                // Clauses and formulas are taken from the raw line, because the tokens have lost
                // the blanks and quotes that SQL and expressions need.
                const QString rest = line.mid(tok.at(0).text.size()).trimmed();
                auto single = [&]() -> const TemplateToken& {
                    if (tok.size() != 2)
                        throw LineError{QStringLiteral("'%1' lleva un valor").arg(key)};
                    return tok[1];
                };
                if (key == QLatin1String("band")) {
                    if (tok.size() < 3)
                        throw LineError{QStringLiteral("la sección lleva tipo y alto")};
                    Band b;
                    b.kind = bandKind(tok[1].text);
                    size_t next = 2;
                    if (b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter) {
                        b.group = toInt(tok[next++]);
                        if (b.group < 1 || b.group > static_cast<int>(t_.groups.size()))
                            throw LineError{QStringLiteral("el grupo %1 no está definido").arg(b.group)};
                    }
                    if (next >= tok.size())
                        throw LineError{QStringLiteral("falta el alto de la sección")};
                    b.height = toInt(tok[next++]);
                    if (b.height < 0)
                        throw LineError{QStringLiteral("sección mal escrita")};
                    bandOptions(b, tok, next);
                    // A band is known by its kind and group, so group-header 1 and group-header 2
                    // may both stand, but a second detail may not. The test comes before the
                    // push_back; after it the band would find itself.
                    if (t_.band(b.kind, b.group))
                        throw LineError{QStringLiteral("sección repetida '%1'").arg(tok[1].text)};
                    t_.bands.push_back(b);
                    // push_back may move the bands already stored, so the pointer is taken anew
                    // for each band. Nothing else here adds to the vector while current is in use.
                    current = &t_.bands.back();
                } else if (current && (key == QLatin1String("text") || key == QLatin1String("line") ||
                                       key == QLatin1String("box") || key == QLatin1String("image") ||
                                       key == QLatin1String("chart") || key == QLatin1String("crosstab") ||
                                       key == QLatin1String("subreport"))) {
                    Item it = item(tok);
                    // The space these items need depends on the rows and not on the height in the
                    // template. One of them is enough to mark the whole band.
                    if (it.kind == Item::Crosstab || it.kind == Item::Subreport || (it.kind == Item::Text && it.wrap))
                        current->grows = true;
                    current->items.push_back(std::move(it));
                } else if (current) {
                    // A setting after the first band would come too late, since items already read
                    // have used the font and groups as they stood.
                    throw LineError{QStringLiteral("después de las secciones solo van elementos: '%1'").arg(key)};
                } else if (key == QLatin1String("title")) {
                    t_.title = single().text;
                } else if (key == QLatin1String("source")) {
                    const QString v = single().text.toLower();
                    if (v == QLatin1String("campus"))
                        t_.source = ReportTemplate::Source::Campus;
                    else if (v == QLatin1String("scratch"))
                        t_.source = ReportTemplate::Source::Scratch;
                    else
                        throw LineError{QStringLiteral("origen desconocido '%1'").arg(v)};
                } else if (key == QLatin1String("from")) {
                    t_.from = clauseSql(rest, t_.fromFields);
                    // A from line with nothing after it counts as missing and is reported after
                    // the loop.
                    hasFrom = !rest.isEmpty();
                } else if (key == QLatin1String("where")) {
                    t_.where = clauseSql(rest, t_.fromFields);
                } else if (key == QLatin1String("order")) {
                    // A plain list of keys is kept as keys, which may include formulas; any other
                    // clause is turned into SQL text. An empty clause is no key list either and
                    // leaves t_.order empty.
                    if (auto keys = keyList(rest)) {
                        t_.orderKeys = *keys;
                        // Fields of plain keys join those of the clauses. Formula keys are skipped
                        // because they hold no field of their own.
                        for (const GroupKey& k : *keys)
                            if (k.formula.isEmpty())
                                t_.fromFields << k.field;
                    } else {
                        t_.order = clauseSql(rest, t_.fromFields);
                    }
                } else if (key == QLatin1String("page")) {
                    if (tok.size() < 2 || tok.size() > 3)
                        throw LineError{QStringLiteral("page lleva tamaño y orientación")};
                    t_.paper = paperOf(tok[1].text);
                    if (tok.size() == 3) {
                        const QString o = tok[2].text.toLower();
                        if (o == QLatin1String("landscape"))
                            t_.orientation = PageOrientation::Landscape;
                        else if (o != QLatin1String("portrait"))
                            throw LineError{QStringLiteral("orientación desconocida '%1'").arg(tok[2].text)};
                    }
                } else if (key == QLatin1String("margins")) {
                    if (tok.size() != 5)
                        throw LineError{QStringLiteral("margins lleva cuatro números")};
                    // The order on the line is left, top, right, bottom.
                    t_.marginLeft = toInt(tok[1]);
                    t_.marginTop = toInt(tok[2]);
                    t_.marginRight = toInt(tok[3]);
                    t_.marginBottom = toInt(tok[4]);
                } else if (key == QLatin1String("font")) {
                    if (tok.size() != 3)
                        throw LineError{QStringLiteral("font lleva familia y tamaño")};
                    t_.font = parseFont(tok[1].text + QLatin1Char(',') + tok[2].text, t_.font);
                } else if (key == QLatin1String("formula")) {
                    // Only the first equals sign separates name and expression, so the expression
                    // may hold comparisons. If there is none, left() returns the whole rest, and
                    // the eq < 0 test refuses the line.
                    const int eq = static_cast<int>(rest.indexOf(QLatin1Char('=')));
                    const QString name = rest.left(eq).trimmed().toLower();
                    if (eq < 0 || !isPlainIdentifier(name))
                        throw LineError{QStringLiteral("formula se escribe: formula nombre = expresión")};
                    if (t_.formulas.contains(name))
                        throw LineError{QStringLiteral("fórmula repetida '%1'").arg(name)};
                    t_.formulas.insert(name, formula(rest.mid(eq + 1).trimmed()));
                } else if (key == QLatin1String("running")) {
                    runningLine(tok);
                } else if (key == QLatin1String("group")) {
                    groupLine(tok);
                } else if (key == QLatin1String("columns")) {
                    columnsLine(tok);
                } else {
                    throw LineError{QStringLiteral("línea desconocida '%1'").arg(key)};
                }
            } catch (const LineError& e) {
                // number runs over all lines, blank ones and comments included, so number + 1 is
                // the line an editor shows.
                throw ReportError(QStringLiteral("Plantilla %1, línea %2: %3").arg(path).arg(number + 1).arg(e.message));
            } catch (const ReportError& e) {
                // Errors that already are ReportErrors, such as those of a subreport's template,
                // get the same prefix, so nested messages read from the outer template inwards.
                throw ReportError(QStringLiteral("Plantilla %1, línea %2: %3").arg(path).arg(number + 1).arg(e.message()));
            }
        }
        if (!hasFrom)
            throw ReportError(QStringLiteral("Plantilla %1: falta 'from'").arg(path));
        if (!t_.band(BandKind::Detail))
            throw ReportError(QStringLiteral("Plantilla %1: falta la sección detail").arg(path));
        // Comes last because it needs every line: the column count and page settings for the
        // column width, and the bands with their items for the stretching.
        finish();
    }

    void runningLine(const std::vector<TemplateToken>& tok)
    {
        // running saldo = sum {t.f} [reset=N] [when="cond"]
        if (tok.size() < 5 || tok[2].text != QLatin1String("="))
            throw LineError{QStringLiteral("running se escribe: running nombre = sum {tabla.campo} [reset=N]")};
        RunningTotal r;
        r.name = tok[1].text.toLower();
        if (!isPlainIdentifier(r.name) || t_.formulas.contains(r.name) || t_.runningTotal(r.name))
            throw LineError{QStringLiteral("nombre de total no válido o repetido '%1'").arg(tok[1].text)};
        const QString function = tok[3].text.toLower();
        const QString value = tok[4].text;
        // Catches count followed directly by an option: in running n = count reset=1 the fifth
        // token is reset=1, which would otherwise be taken for the value.
        if (function == QLatin1String("count") && tok[4].text.contains(QLatin1Char('=')))
            throw LineError{QStringLiteral("falta el valor del total")};
        r.measure = measureOf(function + QLatin1Char(':') + value);
        for (size_t i = 5; i < tok.size(); ++i) {
            const Option o = optionOf(tok[i]);
            if (o.key == QLatin1String("reset")) {
                r.resetLevel = toInt(o.value, QStringLiteral("grupo"));
                // Levels start at 1, and the group has to be declared above this line; reset=0 is
                // refused too.
                if (r.resetLevel < 1 || r.resetLevel > static_cast<int>(t_.groups.size()))
                    throw LineError{QStringLiteral("el grupo %1 no está definido").arg(o.value)};
            } else if (o.key == QLatin1String("when")) {
                r.when = formula(o.value);
            } else {
                throw LineError{QStringLiteral("opción desconocida '%1'").arg(tok[i].text)};
            }
        }
        t_.runningTotals.push_back(r);
    }

    void groupLine(const std::vector<TemplateToken>& tok)
    {
        Group g;
        for (size_t i = 1; i < tok.size(); ++i) {
            const QString& f = tok[i].text;
            // Braced tokens are tried first as keys; what is left is a direction or an option. A
            // malformed key in braces ends the line with its own error.
            if (auto key = keyOf(f)) {
                g.keys.push_back(*key);
                continue;
            }
            // asc and desc belong to the key just before them, so {a.x} desc {b.y} turns only a.x
            // round; before the first key they are refused as unknown. reset-page-number also sets
            // newPageBefore, since the numbering can only start again on a fresh page.
            const QString o = f.toLower();
            if (o == QLatin1String("desc") && !g.keys.empty())
                g.keys.back().descending = true;
            else if (o == QLatin1String("asc") && !g.keys.empty())
                g.keys.back().descending = false;
            else if (o == QLatin1String("keep-together"))
                g.keepTogether = true;
            else if (o == QLatin1String("new-page-before"))
                g.newPageBefore = true;
            else if (o == QLatin1String("new-page-after"))
                g.newPageAfter = true;
            else if (o == QLatin1String("repeat-header"))
                g.repeatHeader = true;
            else if (o == QLatin1String("reset-page-number"))
                g.resetPageNumber = g.newPageBefore = true;
            else
                throw LineError{QStringLiteral("el grupo lleva campos entre llaves y opciones conocidas: '%1'").arg(f)};
        }
        if (g.keys.empty())
            throw LineError{QStringLiteral("el grupo lleva campos entre llaves")};
        // The place in this list is the group's number: the first group line is group 1, the
        // outermost.
        t_.groups.push_back(g);
    }

    void columnsLine(const std::vector<TemplateToken>& tok)
    {
        if (tok.size() < 2)
            throw LineError{QStringLiteral("columns lleva el número de columnas")};
        t_.columns.count = toInt(tok[1]);
        // finish() divides by this count, so it has to be at least 1.
        if (t_.columns.count < 1)
            throw LineError{QStringLiteral("columns lleva al menos una columna")};
        for (size_t i = 2; i < tok.size(); ++i) {
            const Option o = optionOf(tok[i]);
            if (o.key == QLatin1String("width"))
                t_.columns.width = toInt(o.value, QStringLiteral("ancho"));
            else if (o.key == QLatin1String("start"))
                t_.columns.start = valueExpr(o.value);
            else
                throw LineError{QStringLiteral("opción desconocida '%1'").arg(tok[i].text)};
        }
    }

    void finish()
    {
        // No width, or one of zero or less, means equal shares of the body for the columns.
        if (t_.columns.width <= 0)
            t_.columns.width = t_.bodyWidth() / t_.columns.count;
        for (Band& b : t_.bands) {
            for (Item& item : b.items) {
                const bool vertical = item.kind == Item::Line && item.x1 == item.x2;
                // A box or an upright line that reaches the band's declared bottom is marked to
                // stretch. In a band of height 300, a box at y 0 with height 300 qualifies and one
                // with height 280 does not. A band of height 0 marks none, as any item at y 0
                // would otherwise reach its bottom.
                item.stretches = (item.kind == Item::Box || vertical) && b.height > 0 && item.y + item.height >= b.height;
            }
        }
    }

    ReportTemplate& t_;
    QString folder_;
};

// Counts the subreport templates being loaded inside one another. Every load makes a new
// TemplateReader, so the depth cannot live in the reader; being per thread, loads on different
// threads do not add up.
thread_local int nestingDepth = 0;

ReportTemplate TemplateReader::loadNested(const QString& path)
{
    // The guard below undoes this on every way out, exceptions included. Without it one failed
    // template would leave the count raised for later loads on the thread.
    ++nestingDepth;
    struct Leave {
        ~Leave() { --nestingDepth; }
    } leave;
    // Four levels below the outer template are accepted and the fifth is refused. This also ends a
    // template that includes itself, which would otherwise recurse without end.
    if (nestingDepth > 4)
        throw LineError{QStringLiteral("demasiados subinformes anidados")};
    return loadTemplate(path);
}

}  // namespace

// Takes #rrggbb or one of the names below, in any letter case and with blanks around it: #FF8000
// gives 255, 128, 0. Anything else gives nullopt and not an error, which colorRuleOf uses to tell
// a colour from a formula.
std::optional<Rgb> parseColor(const QString& text)
{
    const QString t = text.trimmed().toLower();
    static const QRegularExpression hex(QStringLiteral("^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$"));
    // The pattern admits only pairs of hexadecimal digits, so the conversions cannot fail and
    // their result flag is not asked for.
    if (const auto m = hex.match(t); m.hasMatch())
        return Rgb{m.captured(1).toInt(nullptr, 16), m.captured(2).toInt(nullptr, 16), m.captured(3).toInt(nullptr, 16)};
    static const std::pair<const char*, Rgb> names[] = {
        {"black", {0, 0, 0}},         {"negro", {0, 0, 0}},          {"white", {255, 255, 255}},
        {"blanco", {255, 255, 255}},  {"red", {255, 0, 0}},          {"rojo", {255, 0, 0}},
        {"darkred", {139, 0, 0}},     {"maroon", {128, 0, 0}},       {"green", {0, 128, 0}},
        {"verde", {0, 128, 0}},       {"darkgreen", {0, 100, 0}},    {"blue", {0, 0, 255}},
        {"azul", {0, 0, 255}},        {"navy", {0, 0, 128}},         {"darkblue", {0, 0, 139}},
        {"yellow", {255, 255, 0}},    {"amarillo", {255, 255, 0}},   {"orange", {255, 165, 0}},
        {"naranjo", {255, 165, 0}},   {"purple", {128, 0, 128}},     {"morado", {128, 0, 128}},
        {"gray", {128, 128, 128}},    {"grey", {128, 128, 128}},     {"gris", {128, 128, 128}},
        {"silver", {192, 192, 192}},  {"lightgray", {211, 211, 211}}, {"lightgrey", {211, 211, 211}},
        {"darkgray", {169, 169, 169}}, {"teal", {0, 128, 128}},       {"olive", {128, 128, 0}},
    };
    for (const auto& [name, rgb] : names)
        if (t == QLatin1String(name))
            return rgb;
    return std::nullopt;
}

// Both kind and group have to match. Returns nullptr when there is no such band; the pointer is
// good only until a band is added.
const Band* ReportTemplate::band(BandKind kind, int group) const
{
    for (const Band& b : bands)
        if (b.kind == kind && b.group == group)
            return &b;
    return nullptr;
}

// Compares names exactly. They are stored in lower case, so the name asked for has to be in lower
// case too.
const RunningTotal* ReportTemplate::runningTotal(const QString& name) const
{
    for (const RunningTotal& r : runningTotals)
        if (r.name == name)
            return &r;
    return nullptr;
}

int ReportTemplate::sheetWidth() const
{
    // Both tables are indexed by the numeric value of PaperSize and have to follow its order. They
    // hold upright sheets, and landscape swaps them: the first entry is 12240 wide in portrait and
    // 15840 in landscape.
    static const int widths[] = {12240, 11906, 12240, 12240};
    static const int heights[] = {15840, 16838, 20160, 18720};
    const int i = static_cast<int>(paper);
    return orientation == PageOrientation::Portrait ? widths[i] : heights[i];
}

int ReportTemplate::sheetHeight() const
{
    // The same tables as in sheetWidth() with the choice reversed. A new paper size has to be
    // added to both methods.
    static const int widths[] = {12240, 11906, 12240, 12240};
    static const int heights[] = {15840, 16838, 20160, 18720};
    const int i = static_cast<int>(paper);
    return orientation == PageOrientation::Portrait ? heights[i] : widths[i];
}

namespace {

// Searches the whole expression tree, arguments of arguments included, and stops at the first
// match. Empty arguments are skipped.
bool usesWord(const Expr& e, const char* word)
{
    if (e.kind == Expr::Kind::Word && e.name == QLatin1String(word))
        return true;
    for (const ExprPtr& a : e.args)
        if (a && usesWord(*a, word))
            return true;
    return false;
}

}  // namespace

// True when a text shows {pages} or one of the template's formulas uses totalpagecount. With
// neither, PageFacts may keep its count at 0, not known.
bool ReportTemplate::needsPageCount() const
{
    for (const Band& b : bands)
        for (const Item& item : b.items)
            for (const Segment& s : item.segments)
                if (s.kind == Segment::Pages)
                    return true;
    // A formula that calls another needs no following, since each of the template's formulas is
    // visited here itself.
    for (const ExprPtr& f : formulas)
        if (usesWord(*f, "totalpagecount"))
            return true;
    return false;
}

// Lists each database field the template reads from its own rows once, in the order of first
// mention: group keys, then order keys, then the rest. A new kind of item or option that holds an
// expression has to be added here, or its fields will be missing from the list.
QList<FieldRef> ReportTemplate::fields() const
{
    QList<FieldRef> out;
    auto add = [&out](const FieldRef& f) {
        if (!out.contains(f))
            out << f;
    };
    auto addExpr = [&](const ExprPtr& e) {
        if (e) {
            QList<FieldRef> found;
            collectFields(*e, found);
            for (const FieldRef& f : found)
                add(f);
        }
    };
    // Keys that are formulas are skipped, as their field is not set; the fields such a formula
    // uses come in with the template's formulas further down.
    for (const Group& g : groups)
        for (const GroupKey& k : g.keys)
            if (k.formula.isEmpty())
                add(k.field);
    for (const GroupKey& k : orderKeys)
        if (k.formula.isEmpty())
            add(k.field);
    for (const FieldRef& f : fromFields)
        add(f);
    for (const ExprPtr& f : formulas)
        addExpr(f);
    // Covers charts, crosstabs, running totals and aggregates in texts, which hold only an index
    // into this list.
    for (const Measure& m : measures)
        addExpr(m.value);
    for (const RunningTotal& r : runningTotals)
        addExpr(r.when);
    addExpr(columns.start);
    for (const Band& b : bands) {
        addExpr(b.suppressIf);
        addExpr(b.fill.expr);
        for (const Item& item : b.items) {
            for (const Segment& s : item.segments)
                if (s.kind == Segment::Field)
                    add(s.field);
            addExpr(item.color.expr);
            addExpr(item.fill.expr);
            addExpr(item.suppressIf);
            addExpr(item.image.source);
            addExpr(item.chart.category);
            addExpr(item.crosstab.rows);
            addExpr(item.crosstab.columns);
            addExpr(item.crosstab.columnLabel);
            // Only the parent's side of a link is a field of these rows. The other side belongs to
            // the subreport's own template.
            for (const auto& link : item.subreport.links)
                add(link.first);
        }
    }
    return out;
}

// Reads a single text outside a template file. Its aggregates are added to tpl.measures, so the
// segments' indexes make sense only with that same template, and scopes such as group1 need its
// groups. The folder given to the reader plays no part, since a pattern opens no files.
std::vector<Segment> parsePattern(const QString& pattern, ReportTemplate& tpl)
{
    TemplateReader reader(tpl, QStringLiteral("."));
    try {
        return reader.pattern(pattern);
    } catch (const LineError& e) {
        throw ReportError(e.message);
    }
}

// The path serves for messages and for the folder from which relative images and subreports are
// taken; with an empty path that is the current directory. It is set before read(), which copies
// it for its errors.
ReportTemplate parseTemplate(const QString& text, const QString& path)
{
    ReportTemplate t;
    t.path = path;
    const QString folder = path.isEmpty() ? QStringLiteral(".") : QFileInfo(path).absolutePath();
    TemplateReader(t, folder).read(text);
    return t;
}

// Reads the file as UTF-8. It is also the way in for subreports, so a nested template that cannot
// be opened is reported with the outer template's line in front.
ReportTemplate loadTemplate(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("No se pudo abrir la plantilla de informe %1: %2").arg(path, file.errorString()));
    return parseTemplate(QString::fromUtf8(file.readAll()), path);
}

}  // namespace kalmeo::platform::report
