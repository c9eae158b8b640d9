#pragma once
// Report templates: one readable text file per report under rpt/ ("<name>.krpt"), read into plain
// data. rpt/README.md describes every line and option with an example; in short:
//
//   title "Informe de Alumnos en Limites de Reprobación"
//   source campus                       campus (the report data source) or scratch (data file 0)
//   from informe_repro                  FROM clause: tables and joins with their real names
//   where {informe_repro.agno} > 0      optional fixed condition (SQL, fields in braces)
//   order {informe_repro.ci_alu}        ORDER BY after the groups' own keys; {@formula} allowed
//   page letter portrait                letter | a4 | legal | folio, portrait | landscape
//   margins 720 720 720 720             left top right bottom, twips
//   font "Arial" 9                      default font of the items
//   formula nota_roja = {notas.nota} < 4          a formula of the template (a window's slot wins)
//   running saldo = sum "{m.cargo} - {m.abono}" reset=1     a running total
//   group {informe_repro.cod_ens} new-page-before reset-page-number repeat-header keep-together
//   columns 3 width=3840 start={@inicio}           detail bands across the page (label sheets)
//
//   band report-header 1200 [can-split] [suppress-if="…"] [new-page-before] [new-page-after]
//     text 0 0 10800 300 align=center font=Arial,12,bold color="…" "{@nomcol}"
//     line 0 1180 10800 1180 width=15
//     box 0 0 10800 1200 width=10 radius=120 fill=#eeeeee
//     image 0 0 1200 1200 "logo.png"          or source={t.foto}: a file name or the picture's bytes
//     chart 0 0 5000 3000 type=bar category={t.asig} value=average:{t.nota}
//     crosstab 0 0 10800 2000 rows={a.nombre} columns={a.mes} value=sum:{a.dias}
//     subreport 0 0 10800 400 "apoderados.krpt" link={alumnos.ci_alu}={apoderados.ci_alu}
//
// Coordinates are twips inside the band. Errors name the file and the line.

#include "platform/report/expression.h"
#include "platform/report/formula_language.h"
#include "platform/report/report_value.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace kalmeo::platform::report {

struct FontChoice {
    QString family = QStringLiteral("Arial");
    double points = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontChoice&) const = default;
};

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// "red", "black", … or "#rrggbb"; nullopt for anything else (the empty text included).
std::optional<Rgb> parseColor(const QString& text);

// A colour fixed in the template or worked out per row by a formula that gives a colour's name.
struct ColorRule {
    std::optional<Rgb> fixed;
    ExprPtr expr;
    bool isSet() const { return fixed.has_value() || expr != nullptr; }
};

enum class Align { Left, Center, Right, Justify };

// A value summed, counted, averaged… over the rows of a scope. Measures are numbered per template.
struct Measure {
    AggregateFunction function = AggregateFunction::Sum;
    ExprPtr value;  // nullptr for counting rows
    QString key;    // the same function of the same value is one measure
};

// Scopes of aggregates: the band's own (its group in group bands, the page in the page footer,
// the report elsewhere), the page, the report (0) or group n (n >= 1).
inline constexpr int kBandScope = -2;
inline constexpr int kPageScope = -1;
inline constexpr int kReportScope = 0;

struct Segment {
    enum Kind { Literal, Field, Formula, Aggregate, Page, Pages, Date, Time };
    Kind kind = Literal;
    QString text;  // Literal: the text; Formula: the name in lower case
    FieldRef field;
    int measure = -1;  // Aggregate
    int scope = kBandScope;
};

struct ImageSetup {
    QString file;    // a fixed picture, resolved against the template's folder
    ExprPtr source;  // or a value per row: a file name or the picture's bytes
    bool stretch = false;  // fill the box; otherwise scaled to fit it, keeping its shape, centred
};

struct ChartSetup {
    enum Type { Bar, Pie };
    Type type = Bar;
    ExprPtr category;
    int measure = -1;
    QString title;
    bool legend = false;
};

struct CrosstabSetup {
    ExprPtr rows;
    ExprPtr columns;
    ExprPtr columnLabel;  // optional: the heading of a column, from its first row
    int measure = -1;
    int rowHeaderWidth = 2400;
    int columnWidth = 600;
    int rowHeight = 240;
    bool totals = false;
};

struct ReportTemplate;

struct SubreportSetup {
    QString file;
    std::shared_ptr<const ReportTemplate> report;
    std::vector<std::pair<FieldRef, FieldRef>> links;  // parent field, child field
};

struct Item {
    enum Kind { Text, Line, Box, Image, Chart, Crosstab, Subreport };
    Kind kind = Text;
    int x = 0, y = 0, width = 0, height = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Line: its two ends
    Align align = Align::Left;
    FontChoice font;
    bool wrap = false;  // word-wrapped inside its width; the band grows with the lines
    bool fit = false;   // kept inside its box: smaller, or wrapped within its height; the band does not grow
    ValueFormat format;
    std::vector<Segment> segments;
    ColorRule color;   // text, line or border colour
    ColorRule fill;    // background of a text or box
    int penWidth = 10;  // lines and boxes; a text's border when border=N is given
    bool border = false;
    int radius = 0;  // rounded boxes
    ExprPtr suppressIf;
    bool suppressZero = false;   // a text whose value is zero is not shown
    bool suppressEmpty = false;  // a text is not shown when its fields and formulas are all empty
    ImageSetup image;
    ChartSetup chart;
    CrosstabSetup crosstab;
    SubreportSetup subreport;
    // Boxes and vertical lines that reach the band's bottom stretch with it when it grows.
    bool stretches = false;
    bool grows() const { return (kind == Text && wrap) || kind == Crosstab || kind == Subreport; }
};

enum class BandKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

struct Band {
    BandKind kind = BandKind::Detail;
    int group = 0;  // group bands: 1 for the outermost level
    int height = 0;
    std::vector<Item> items;
    bool canSplit = false;  // may break across pages at a line; otherwise kept whole when it fits a page
    bool newPageBefore = false;
    bool newPageAfter = false;
    ExprPtr suppressIf;
    ColorRule fill;
    bool grows = false;  // some item can grow
};

struct GroupKey {
    FieldRef field;   // a field, or
    QString formula;  // a formula's name (lower case)
    bool descending = false;
};

struct Group {
    std::vector<GroupKey> keys;
    bool keepTogether = false;
    bool newPageBefore = false;
    bool newPageAfter = false;
    bool repeatHeader = false;
    bool resetPageNumber = false;  // {page} and {pages} count within the group; implies new-page-before
};

struct RunningTotal {
    QString name;  // lower case; read as {@name}
    int measure = -1;
    int resetLevel = 0;  // 0: never; n: at each new group of level n
    ExprPtr when;        // rows counted; all when null
};

struct Columns {
    int count = 1;
    int width = 0;
    ExprPtr start;  // the first label used, from 1
};

enum class PaperSize { Letter, A4, Legal, Folio };
enum class PageOrientation { Portrait, Landscape };

struct ReportTemplate {
    enum class Source { Campus, Scratch };
    QString path;
    QString title;
    Source source = Source::Campus;
    QString from;   // with fields already turned into SQL
    QString where;
    QString order;  // SQL; empty when orderKeys says it all
    std::vector<GroupKey> orderKeys;  // a plain list of keys, when the order line is one
    QList<FieldRef> fromFields;  // fields named in where/order (they must be read too)
    PaperSize paper = PaperSize::Letter;
    PageOrientation orientation = PageOrientation::Portrait;
    int marginLeft = 720, marginTop = 720, marginRight = 720, marginBottom = 720;  // twips
    FontChoice font;
    std::vector<Group> groups;
    QHash<QString, ExprPtr> formulas;  // by lower-case name
    std::vector<RunningTotal> runningTotals;
    std::vector<Measure> measures;
    QHash<const Expr*, int> measureOfCall;  // aggregate calls inside formulas
    Columns columns;
    std::vector<Band> bands;

    const Band* band(BandKind kind, int group = 0) const;
    // Every field the template reads, once each.
    QList<FieldRef> fields() const;
    // The sheet and the printable area in twips, in the template's orientation.
    int sheetWidth() const;
    int sheetHeight() const;
    int bodyWidth() const { return sheetWidth() - marginLeft - marginRight; }
    int bodyHeight() const { return sheetHeight() - marginTop - marginBottom; }
    // Templates that show {pages} (or TotalPageCount) need every page laid out before the first is
    // drawn.
    bool needsPageCount() const;
    // The running total of that name, or nullptr.
    const RunningTotal* runningTotal(const QString& lowerCaseName) const;
};

// Throws ReportError with the file and line on anything it doesn't understand.
ReportTemplate parseTemplate(const QString& text, const QString& path = {});
ReportTemplate loadTemplate(const QString& path);

// The text of a pattern ("{@nomcol} - {informe_repro.ci_alu}") as segments; aggregates are
// registered in the template's measures.
std::vector<Segment> parsePattern(const QString& pattern, ReportTemplate& tpl);

}  // namespace kalmeo::platform::report
