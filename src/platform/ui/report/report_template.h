#pragma once
// Report templates: one readable text file per report under rpt/ ("<name>.krpt"). A template
// says where its rows come from, how the page is set up and what each band draws:
//
//   # comment
//   title "Informe de Alumnos en Limites de Reprobación"
//   source campus                       campus (the report data source) or scratch (data file 0)
//   from informe_repro                  FROM clause: tables and joins with their real names
//   where {informe_repro.agno} > 0      optional fixed condition (SQL, fields in braces)
//   order {informe_repro.ci_alu}        optional ORDER BY after the groups' own fields
//   page letter portrait                letter | a4 | legal | folio, portrait | landscape
//   margins 720 720 720 720             left top right bottom, twips
//   font "Arial" 9                      default font of the items
//   group {informe_repro.cod_ens} {informe_repro.num_gra}   one line per group level, outermost first
//
//   band report-header 1200             kinds: report-header, page-header, group-header N,
//     text 0 0 10800 300 align=center font=Arial,12,bold "{@nomcol}"   detail, group-footer N,
//     line 0 1180 10800 1180 width=15                                   page-footer, report-footer
//     box 0 0 10800 1200 width=10
//     image 0 0 1200 1200 "logo.png"                 (relative to the template's folder)
//
// Item coordinates are twips inside the band. A text item's quoted pattern mixes literal text with
// {table.field}, {@formula} (the value a window gave that formula), {sum:table.field},
// {count:table.field} (non-null values; {count} counts rows), {page}, {pages}, {date}, {time}.
// Sums and counts run over the band's scope: its group in a group footer, the page in a page
// footer, the whole report elsewhere. Options: align=left|center|right, font=Family,size[,bold]
// [,italic][,underline], format=#,##0.00 (grouping and decimals, "%" to show a ratio as percent,
// or a date pattern such as dd/MM/yyyy), wrap (word-wrap inside the box), width=N (pen, twips).
// Inside a quoted string a doubled quote stands for one.

#include "platform/report/report_error.h"

#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::platform::report {

struct Segment {
    enum Kind { Literal, Field, Formula, Sum, Count, CountRows, Page, Pages, Date, Time };
    Kind kind = Literal;
    QString text;    // Literal: the text; Formula: the name in lower case
    FieldRef field;  // Field, Sum, Count
};

struct NumberFormat {
    bool valid = false;  // no format: values shown as they come
    bool grouping = false;
    int decimals = 0;
    bool percent = false;
    QString datePattern;  // a date format instead of a number
};

struct Item {
    enum Kind { Text, Line, Box, Image };
    Kind kind = Text;
    QRect rect;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Line: its two ends
    Qt::Alignment align = Qt::AlignLeft;
    QFont font;
    bool wrap = false;
    int penWidth = 10;
    NumberFormat format;
    std::vector<Segment> segments;
    QImage image;
};

enum class BandKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

struct Band {
    BandKind kind = BandKind::Detail;
    int group = 0;  // group bands: 1 for the outermost level
    int height = 0;
    std::vector<Item> items;
};

struct ReportTemplate {
    enum class Source { Campus, Scratch };
    QString path;
    QString title;
    Source source = Source::Campus;
    QString from;   // with fields already turned into SQL
    QString where;
    QString order;
    QList<FieldRef> fromFields;  // fields named in where/order (they must be read too)
    QPageSize pageSize = QPageSize(QPageSize::Letter);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(720, 720, 720, 720);  // twips
    QFont font;
    std::vector<std::vector<FieldRef>> groups;
    std::vector<Band> bands;

    const Band* band(BandKind kind, int group = 0) const;
    // Every field the bands, groups and order read, once each.
    QList<FieldRef> fields() const;
    QPageLayout pageLayout() const;
};

// Throws ReportError with the file and line on anything it doesn't understand.
ReportTemplate parseTemplate(const QString& text, const QString& path = {});
ReportTemplate loadTemplate(const QString& path);

// The text of a pattern ("{@nomcol} - {informe_repro.ci_alu}") as segments.
std::vector<Segment> parsePattern(const QString& pattern);

// A value shown under a format: numbers with "." for thousands and "," for decimals.
QString formatValue(const QVariant& value, const NumberFormat& format);
NumberFormat parseFormat(const QString& spec);

}  // namespace kalmeo::platform::report
