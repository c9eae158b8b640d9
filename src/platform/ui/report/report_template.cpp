/*
 * Turns the text of a report template, one directive per line, into a ReportTemplate, and formats
 * values by the number and date specs that templates use. loadTemplate reads the file and
 * parseTemplate walks its lines, tokenizing each one and passing it to the helper for its kind.
 * Header lines (page, fonts, groups, SQL clauses) come before the first band; after that, each
 * item joins the band opened last, so the order of lines matters. Helpers report a problem without
 * knowing where it is, and parseTemplate adds the path and line number before it leaves as a
 * ReportError. Lengths are in twips, twenty to a point.
 */
#include "platform/ui/report/report_template.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace kalmeo::platform::report {

namespace {

// Thrown by the parsing helpers with a message only; the catch in parseTemplate knows the line
// being read and builds the final ReportError from it.
struct LineError {
    QString message;
};

// Splits a template line at blanks; a double-quoted piece is one token (a doubled quote inside
// it stands for one), kept with a marker so that quoted text is never taken for a keyword.
struct Token {
    QString text;
    bool quoted = false;
};

// Throws when a quote is left open. A quote opens a quoted piece only at the start of a token: in
// font="Arial" the quotes are ordinary characters of the token. An option such as font=... or
// format=... therefore ends at the first blank.
std::vector<Token> tokenizeLine(const QString& line)
{
    std::vector<Token> tokens;
    int i = 0;
    const int n = line.size();
    while (i < n) {
        if (line.at(i).isSpace()) {
            ++i;
            continue;
        }
        Token t;
        if (line.at(i) == QLatin1Char('"')) {
            t.quoted = true;
            int j = i + 1;
            for (;;) {
                if (j >= n)
                    throw LineError{QStringLiteral("texto sin comillas de cierre")};
                if (line.at(j) == QLatin1Char('"')) {
                    // A doubled quote adds one quote and the scan goes on, so "tubo 5"" x 3" gives
                    // the single token tubo 5" x 3. A quote followed by anything else closes the
                    // token.
                    if (j + 1 < n && line.at(j + 1) == QLatin1Char('"')) {
                        t.text += QLatin1Char('"');
                        j += 2;
                        continue;
                    }
                    break;
                }
                t.text += line.at(j++);
            }
            i = j + 1;
        } else {
            int j = i;
            while (j < n && !line.at(j).isSpace())
                ++j;
            t.text = line.mid(i, j - i);
            i = j;
        }
        tokens.push_back(t);
    }
    return tokens;
}

// Whole numbers only: 12.5 is refused, and so is a quoted "12", because quoted tokens are content
// and never coordinates or sizes.
int toInt(const Token& t)
{
    bool ok = false;
    const int v = t.text.toInt(&ok);
    if (!ok || t.quoted)
        throw LineError{QStringLiteral("se esperaba un número y se encontró '%1'").arg(t.text)};
    return v;
}

// Takes the inside of the braces, without them, and splits at the first dot. With no dot indexOf
// gives -1, which makes left() and mid() both return the whole text; the dot < 0 test below is
// what rejects that case.
FieldRef fieldOf(const QString& inside)
{
    const int dot = inside.indexOf(QLatin1Char('.'));
    FieldRef f{inside.left(dot).trimmed(), inside.mid(dot + 1).trimmed()};
    // Both names must pass isPlainIdentifier here, before clauseSql hands the field to columnSql
    // and puts the result into SQL text.
    if (dot < 0 || !isPlainIdentifier(f.table) || !isPlainIdentifier(f.field))
        throw LineError{QStringLiteral("campo no válido {%1}").arg(inside)};
    return f;
}

// The SQL of a from/where/order clause, with its {table.field} turned into quoted names.
QString clauseSql(const QString& text, QList<FieldRef>& fields)
{
    // Each field met is appended to the caller's list, repeats included; ReportTemplate::fields
    // drops the duplicates later. Text outside braces is copied as written. Braces have no escape,
    // so one inside an SQL string literal is read as a field too.
    QString out;
    int i = 0;
    while (i < text.size()) {
        const int open = text.indexOf(QLatin1Char('{'), i);
        if (open < 0) {
            out += text.mid(i);
            break;
        }
        const int close = text.indexOf(QLatin1Char('}'), open);
        if (close < 0)
            throw LineError{QStringLiteral("falta la llave de cierre")};
        out += text.mid(i, open - i);
        const FieldRef f = fieldOf(text.mid(open + 1, close - open - 1));
        fields << f;
        out += columnSql(f);
        i = close + 1;
    }
    return out;
}

// The spec is family,size,style,... and whatever it leaves out comes from base: ",12,bold" keeps
// the base family and sets 240 twips and bold. Styles are only ever switched on, so a base that is
// already bold stays bold.
QFont parseFont(const QString& spec, const QFont& base)
{
    QFont font = base;
    const QStringList parts = spec.split(QLatin1Char(','));
    if (!parts.value(0).isEmpty())
        font.setFamily(parts.value(0));
    if (parts.size() > 1) {
        bool ok = false;
        const double size = parts.at(1).toDouble(&ok);
        if (!ok || size <= 0)
            throw LineError{QStringLiteral("tamaño de letra no válido '%1'").arg(parts.at(1))};
        font.setPixelSize(qRound(size * 20));  // points to twips: the page is drawn in twips
    }
    for (int i = 2; i < parts.size(); ++i) {
        const QString style = parts.at(i).toLower();
        if (style == QLatin1String("bold"))
            font.setBold(true);
        else if (style == QLatin1String("italic"))
            font.setItalic(true);
        else if (style == QLatin1String("underline"))
            font.setUnderline(true);
        else
            throw LineError{QStringLiteral("estilo de letra no válido '%1'").arg(parts.at(i))};
    }
    return font;
}

// Names are matched without regard to case; an unknown one is an error, so a misspelt band cannot
// silently drop out of the report.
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

QPageSize pageSizeOf(const QString& name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("letter") || n == QLatin1String("carta"))
        return QPageSize(QPageSize::Letter);
    if (n == QLatin1String("a4"))
        return QPageSize(QPageSize::A4);
    if (n == QLatin1String("legal") || n == QLatin1String("oficio"))
        return QPageSize(QPageSize::Legal);
    if (n == QLatin1String("folio"))
        return QPageSize(QPageSize::Folio);
    throw LineError{QStringLiteral("tamaño de página desconocido '%1'").arg(name)};
}

// Applies one unquoted token, either key=value or a bare key, to the item. The key ignores case
// and the value is cut at the first equals sign, so it may contain others. Fonts build on the
// template's font, not on an earlier font option of the same item.
void applyItemOption(Item& item, const QString& option, const QFont& baseFont)
{
    const int eq = option.indexOf(QLatin1Char('='));
    const QString key = (eq < 0 ? option : option.left(eq)).toLower();
    const QString value = eq < 0 ? QString() : option.mid(eq + 1);
    if (key == QLatin1String("align")) {
        const QString v = value.toLower();
        // The last branch throws inside the conditional, so an unknown alignment leaves before
        // anything is assigned.
        item.align = v == QLatin1String("right")    ? Qt::AlignRight
                     : v == QLatin1String("center") ? Qt::AlignHCenter
                     : v == QLatin1String("left")   ? Qt::AlignLeft
                                                    : throw LineError{QStringLiteral("alineación no válida '%1'").arg(value)};
    } else if (key == QLatin1String("font")) {
        item.font = parseFont(value, baseFont);
    } else if (key == QLatin1String("format")) {
        item.format = parseFormat(value);
    } else if (key == QLatin1String("wrap")) {
        // The presence of the key is enough; no value is read.
        item.wrap = true;
    } else if (key == QLatin1String("width")) {
        bool ok = false;
        item.penWidth = value.toInt(&ok);
        if (!ok || item.penWidth < 0)
            throw LineError{QStringLiteral("grosor no válido '%1'").arg(value)};
    } else {
        throw LineError{QStringLiteral("opción desconocida '%1'").arg(option)};
    }
}

// Expects the tokens of a whole line: kind, four integers, then options and at most one quoted
// text in any order. baseFont is copied into the item, so the template's font has to be settled
// before the first item is parsed.
Item parseItem(const std::vector<Token>& t, const QFont& baseFont, const QString& folder)
{
    Item item;
    item.font = baseFont;
    const QString kind = t.at(0).text.toLower();
    if (kind == QLatin1String("text"))
        item.kind = Item::Text;
    else if (kind == QLatin1String("line"))
        item.kind = Item::Line;
    else if (kind == QLatin1String("box"))
        item.kind = Item::Box;
    else if (kind == QLatin1String("image"))
        item.kind = Item::Image;
    else
        throw LineError{QStringLiteral("elemento desconocido '%1'").arg(t.at(0).text)};
    if (t.size() < 5)
        throw LineError{QStringLiteral("faltan las coordenadas")};
    const int a = toInt(t[1]), b = toInt(t[2]), c = toInt(t[3]), d = toInt(t[4]);
    if (item.kind == Item::Line) {
        // For a line the four numbers are two end points, not a corner and a size. Normalizing
        // makes a proper box but loses the direction: (0,0)-(100,50) and (0,50)-(100,0) share the
        // same box. The raw ends are kept beside it to tell them apart.
        item.rect = QRect(QPoint(a, b), QPoint(c, d)).normalized();
        item.x1 = a;
        item.y1 = b;
        item.x2 = c;
        item.y2 = d;
    } else {
        if (c < 0 || d < 0)
            throw LineError{QStringLiteral("ancho o alto negativo")};
        item.rect = QRect(a, b, c, d);
    }
    QString content;
    // Kept apart from content because an empty quoted text is still a text: a text item with "" is
    // accepted and simply has no segments.
    bool hasContent = false;
    for (size_t i = 5; i < t.size(); ++i) {
        if (t[i].quoted) {
            if (hasContent)
                throw LineError{QStringLiteral("más de un texto en el elemento")};
            content = t[i].text;
            hasContent = true;
        } else {
            applyItemOption(item, t[i].text, baseFont);
        }
    }
    if (item.kind == Item::Text) {
        if (!hasContent)
            throw LineError{QStringLiteral("el texto va entre comillas")};
        item.segments = parsePattern(content);
    } else if (item.kind == Item::Image) {
        if (!hasContent)
            throw LineError{QStringLiteral("la imagen lleva el nombre del archivo entre comillas")};
        // Relative names are resolved against the template's folder, not the working directory.
        // The picture is loaded during parsing, so one that cannot be read stops the template with
        // a line number.
        const QString file = QFileInfo(content).isAbsolute() ? content : folder + QLatin1Char('/') + content;
        if (!item.image.load(file))
            throw LineError{QStringLiteral("no se pudo leer la imagen '%1'").arg(file)};
    } else if (hasContent) {
        throw LineError{QStringLiteral("una línea o un recuadro no lleva texto")};
    }
    return item;
}

}  // namespace

// Accepts two families of spec. Numbers are tried first: "#,##0.00" gives grouping and two
// decimals, "0%" gives a percentage with none. Otherwise the spec must contain yy, dd or MM, in
// that case, and is kept whole as a date pattern; "HH:mm" alone is refused. It throws ReportError
// rather than LineError, and parseTemplate catches both.
NumberFormat parseFormat(const QString& spec)
{
    NumberFormat f;
    f.valid = true;
    static const QRegularExpression number(QStringLiteral("^(#,##)?0(\\.(0+))?(%)?$"));
    const auto m = number.match(spec);
    if (m.hasMatch()) {
        f.grouping = m.capturedLength(1) > 0;
        // The decimals are the count of zeros after the point; when that group took no part in the
        // match its length is 0.
        f.decimals = static_cast<int>(m.capturedLength(3));
        f.percent = m.capturedLength(4) > 0;
        return f;
    }
    if (spec.contains(QLatin1String("yy")) || spec.contains(QLatin1String("dd")) || spec.contains(QLatin1String("MM"))) {
        f.datePattern = spec;
        return f;
    }
    throw ReportError(QStringLiteral("formato no válido '%1'").arg(spec));
}

// Null gives an empty text, and a format that is not valid gives the value's own text. A value
// that cannot be read as the date or number its format asks for is also shown as it is, so bad
// data stays visible instead of becoming a zero or a blank.
QString formatValue(const QVariant& value, const NumberFormat& format)
{
    if (value.isNull())
        return {};
    if (!format.valid)
        return value.toString();
    if (!format.datePattern.isEmpty()) {
        const QString text = value.toString();
        // Only the first 19 characters are read, so fractions of a second are ignored. If they are
        // not a date and time, the first ten are tried as a date alone, at midnight.
        QDateTime dt = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime(0, 0));
        return dt.isValid() ? dt.toString(format.datePattern) : text;
    }
    bool ok = false;
    double v = value.toString().trimmed().toDouble(&ok);
    if (!ok)
        return value.toString();
    // Scaled before rounding, so the decimals count on the percentage: 0.125 with "0.0%" becomes
    // 12.5 and prints 12,5%.
    if (format.percent)
        v *= 100;
    // Round half away from zero at the shown decimals, as the old engine did.
    const double scale = std::pow(10.0, format.decimals);
    // The small nudge makes up for decimals that binary stores slightly low: 1.005 * 100 comes out
    // just under 100.5 and would round to 100, but with 1e-9 added it rounds to 101 and prints
    // 1,01.
    v = std::round(v * scale + (v >= 0 ? 1e-9 : -1e-9)) / scale;
    QString digits = QString::number(std::fabs(v), 'f', format.decimals);
    // QString::number writes a point whatever the locale, so splitting at it is reliable. The
    // output then uses a point for thousands and a comma for decimals, the reverse of how the spec
    // is written.
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    const QString fraction = digits.section(QLatin1Char('.'), 1);
    // Works from the right so that earlier insertions do not shift later ones: 1234567 gets a
    // point at 4, then at 1, giving 1.234.567. Stopping at i > 0 keeps 123 from gaining a leading
    // point.
    if (format.grouping)
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char('.'));
    // The sign is taken after rounding: -0.001 at two decimals has become negative zero, which is
    // not below zero, so it prints 0,00 without a minus.
    QString out = (v < 0 ? QStringLiteral("-") : QString()) + whole;
    if (format.decimals > 0)
        out += QLatin1Char(',') + fraction;
    if (format.percent)
        out += QLatin1Char('%');
    return out;
}

// Cuts an item's text into literals and {...} pieces, in order: "Pag. {page} de {pages}" gives
// Literal, Page, Literal, Pages. An opening brace has no escape, while a closing brace on its own
// is plain text.
std::vector<Segment> parsePattern(const QString& pattern)
{
    std::vector<Segment> segments;
    QString literal;
    // Closes the literal gathered so far. Skipping empty ones means adjacent fields, or a field at
    // either end, leave no blank segments.
    auto flush = [&] {
        if (!literal.isEmpty()) {
            segments.push_back(Segment{Segment::Literal, literal, {}});
            literal.clear();
        }
    };
    int i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('{')) {
            literal += c;
            ++i;
            continue;
        }
        const int close = pattern.indexOf(QLatin1Char('}'), i);
        if (close < 0)
            throw LineError{QStringLiteral("falta la llave de cierre en \"%1\"").arg(pattern)};
        const QString inside = pattern.mid(i + 1, close - i - 1).trimmed();
        flush();
        Segment s;
        // Keywords and formula names are compared or stored in lower case, while table and field
        // names are taken from inside and keep their case. A field reference must contain a dot,
        // so it cannot be confused with bare words such as page or count.
        const QString lower = inside.toLower();
        if (inside.startsWith(QLatin1Char('@'))) {
            s.kind = Segment::Formula;
            s.text = lower.mid(1).trimmed();
            if (s.text.isEmpty())
                throw LineError{QStringLiteral("fórmula sin nombre")};
        } else if (lower.startsWith(QLatin1String("sum:"))) {
            s.kind = Segment::Sum;
            s.field = fieldOf(inside.mid(4));
        } else if (lower.startsWith(QLatin1String("count:"))) {
            s.kind = Segment::Count;
            s.field = fieldOf(inside.mid(6));
        } else if (lower == QLatin1String("count")) {
            s.kind = Segment::CountRows;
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
    flush();
    return segments;
}

// Returns null when the template lacks that band. The pointer points into bands, so adding a band
// may invalidate it.
const Band* ReportTemplate::band(BandKind kind, int group) const
{
    for (const Band& b : bands)
        if (b.kind == kind && b.group == group)
            return &b;
    return nullptr;
}

// Lists each field once, in order of first use: groups, then the from, where and order clauses,
// then the items. Formula segments add nothing here, as they carry a name and no field.
QList<FieldRef> ReportTemplate::fields() const
{
    QList<FieldRef> out;
    auto add = [&out](const FieldRef& f) {
        if (!out.contains(f))
            out << f;
    };
    for (const auto& group : groups)
        for (const FieldRef& f : group)
            add(f);
    for (const FieldRef& f : fromFields)
        add(f);
    for (const Band& b : bands)
        for (const Item& item : b.items)
            for (const Segment& s : item.segments)
                if (s.kind == Segment::Field || s.kind == Segment::Sum || s.kind == Segment::Count)
                    add(s.field);
    return out;
}

// Margins are held in twips and QPageLayout is told points: 720 becomes 36.
QPageLayout ReportTemplate::pageLayout() const
{
    return QPageLayout(pageSize, orientation, margins / 20.0, QPageLayout::Point);
}

// Any error ends the parse with an exception, so a template is returned only when every line was
// accepted and both from and detail were found. path is used for messages and for finding
// pictures; with an empty path they are looked for from the working directory.
ReportTemplate parseTemplate(const QString& text, const QString& path)
{
    ReportTemplate t;
    t.path = path;
    t.font = QFont(QStringLiteral("Arial"));
    t.font.setPixelSize(180);
    const QString folder = path.isEmpty() ? QStringLiteral(".") : QFileInfo(path).absolutePath();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Null while header lines are being read. The first band sets it and it is never cleared,
    // which is what bars header directives from then on. Groups and the default font are thus
    // complete before a band or item uses them.
    Band* current = nullptr;
    bool hasFrom = false;
    for (int number = 0; number < lines.size(); ++number) {
        // Trimming also removes the carriage return left by Windows line endings. It leaves no
        // blank-only lines past the next test, so tok.at(0) below always exists.
        const QString line = lines.at(number).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        try {
            const std::vector<Token> tok = tokenizeLine(line);
            const QString key = tok.at(0).text.toLower();
            // The SQL clauses use this raw remainder, because rebuilding them from tokens would
            // lose their quotes and spacing. The line is still tokenized first, so a clause with
            // an unclosed double quote fails too.
            const QString rest = line.mid(tok.at(0).text.size()).trimmed();
            auto single = [&]() -> const Token& {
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
                // Group bands carry a level counted from 1 before the height: in "band
                // group-header 1 400" the level is 1 and the height 400. The level must refer to a
                // group line already read.
                if (b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter) {
                    b.group = toInt(tok[next++]);
                    if (b.group < 1 || b.group > static_cast<int>(t.groups.size()))
                        throw LineError{QStringLiteral("el grupo %1 no está definido").arg(b.group)};
                }
                if (next >= tok.size())
                    throw LineError{QStringLiteral("falta el alto de la sección")};
                b.height = toInt(tok[next++]);
                if (b.height < 0 || next != tok.size())
                    throw LineError{QStringLiteral("sección mal escrita")};
                if (t.band(b.kind, b.group))
                    throw LineError{QStringLiteral("sección repetida '%1'").arg(tok[1].text)};
                t.bands.push_back(b);
                // Taken again after each push_back, since growing the vector may move the bands
                // and leave the former pointer dangling. Adding items to the band does not move
                // it.
                current = &t.bands.back();
            } else if (current && (key == QLatin1String("text") || key == QLatin1String("line") ||
                                   key == QLatin1String("box") || key == QLatin1String("image"))) {
                current->items.push_back(parseItem(tok, t.font, folder));
            } else if (current) {
                throw LineError{QStringLiteral("después de las secciones solo van elementos: '%1'").arg(key)};
            } else if (key == QLatin1String("title")) {
                t.title = single().text;
            } else if (key == QLatin1String("source")) {
                const QString v = single().text.toLower();
                if (v == QLatin1String("campus"))
                    t.source = ReportTemplate::Source::Campus;
                else if (v == QLatin1String("scratch"))
                    t.source = ReportTemplate::Source::Scratch;
                else
                    throw LineError{QStringLiteral("origen desconocido '%1'").arg(v)};
            } else if (key == QLatin1String("from")) {
                t.from = clauseSql(rest, t.fromFields);
                // A from line with nothing after it counts as missing.
                hasFrom = !rest.isEmpty();
            } else if (key == QLatin1String("where")) {
                t.where = clauseSql(rest, t.fromFields);
            } else if (key == QLatin1String("order")) {
                t.order = clauseSql(rest, t.fromFields);
            } else if (key == QLatin1String("page")) {
                if (tok.size() < 2 || tok.size() > 3)
                    throw LineError{QStringLiteral("page lleva tamaño y orientación")};
                t.pageSize = pageSizeOf(tok[1].text);
                if (tok.size() == 3) {
                    const QString o = tok[2].text.toLower();
                    if (o == QLatin1String("landscape"))
                        t.orientation = QPageLayout::Landscape;
                    else if (o != QLatin1String("portrait"))
                        throw LineError{QStringLiteral("orientación desconocida '%1'").arg(tok[2].text)};
                }
            } else if (key == QLatin1String("margins")) {
                if (tok.size() != 5)
                    throw LineError{QStringLiteral("margins lleva cuatro números")};
                // QMarginsF takes left, top, right, bottom, so that is the order on the line.
                t.margins = QMarginsF(toInt(tok[1]), toInt(tok[2]), toInt(tok[3]), toInt(tok[4]));
            } else if (key == QLatin1String("font")) {
                if (tok.size() != 3)
                    throw LineError{QStringLiteral("font lleva familia y tamaño")};
                // Joined into the form parseFont reads, which lets the size token carry styles:
                // "Times New Roman" 10,bold works, and quoting allows blanks in the family.
                t.font = parseFont(tok[1].text + QLatin1Char(',') + tok[2].text, t.font);
            } else if (key == QLatin1String("group")) {
                // One line is one group level, and several fields on it make a compound key. Each
                // field must be a single token, so there can be no blanks within its braces.
                std::vector<FieldRef> keys;
                for (size_t i = 1; i < tok.size(); ++i) {
                    const QString& f = tok[i].text;
                    if (!f.startsWith(QLatin1Char('{')) || !f.endsWith(QLatin1Char('}')))
                        throw LineError{QStringLiteral("el grupo lleva campos entre llaves")};
                    keys.push_back(fieldOf(f.mid(1, f.size() - 2)));
                }
                if (keys.empty())
                    throw LineError{QStringLiteral("el grupo lleva campos entre llaves")};
                t.groups.push_back(keys);
            } else {
                throw LineError{QStringLiteral("línea desconocida '%1'").arg(key)};
            }
        } catch (const LineError& e) {
            throw ReportError(QStringLiteral("Plantilla %1, línea %2: %3").arg(path).arg(number + 1).arg(e.message));
        } catch (const ReportError& e) {
            // Errors from parseFormat arrive as ReportError without a position and get the same
            // prefix here.
            throw ReportError(QStringLiteral("Plantilla %1, línea %2: %3").arg(path).arg(number + 1).arg(e.message()));
        }
    }
    // These two can only be checked once all lines are read, so their messages carry no line
    // number.
    if (!hasFrom)
        throw ReportError(QStringLiteral("Plantilla %1: falta 'from'").arg(path));
    if (!t.band(BandKind::Detail))
        throw ReportError(QStringLiteral("Plantilla %1: falta la sección detail").arg(path));
    return t;
}

// The file is decoded as UTF-8 whatever the system's encoding. Failing to open it raises
// ReportError, as parsing errors do, so callers have one type to catch.
ReportTemplate loadTemplate(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("No se pudo abrir la plantilla de informe %1: %2").arg(path, file.errorString()));
    return parseTemplate(QString::fromUtf8(file.readAll()), path);
}

}  // namespace kalmeo::platform::report
