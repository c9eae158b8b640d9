#pragma once
// Laying a report out onto pages. Each band of a row becomes a LaidBand (what it draws, in twips
// from the band's top, with its grown height); a page takes bands until the next does not fit,
// splitting a band only where a line ends. A page is laid out from its start state alone, so the
// pages of a PDF are drawn one after another and the preview lays out only the page it shows:
// nothing holds more than the page at hand.

#include "platform/report/report_run.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QRectF>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace kalmeo::platform::report {

struct ChartData {
    ChartSetup::Type type = ChartSetup::Bar;
    QString title;
    bool legend = false;
    QStringList categories;
    std::vector<double> values;
};

// One thing a band draws.
struct Prim {
    enum Kind { Text, Line, Rect, Image, Chart };
    Kind kind = Text;
    QRectF rect;  // text: where the line went (its advance by the line height); rect, image and chart: their box
    QRectF field;  // text: the box of its item
    QLineF line;
    QString text;
    int font = 0;
    qreal wordSpacing = 0;  // justified lines
    QColor color = Qt::black;  // text, line and border
    QColor fill;               // invalid: none
    qreal penWidth = 0;        // 0: no border
    qreal radius = 0;
    QImage image;
    std::shared_ptr<const ChartData> chart;
    // Backgrounds, borders and stretching lines may be cut where a band splits across pages; the
    // rest moves whole to the next page.
    bool cuttable = false;
    bool stretches = false;
};

struct LaidBand {
    bool suppressed = false;
    qreal height = 0;
    std::vector<Prim> prims;
    std::vector<std::pair<qreal, qreal>> atoms;  // spans a page break must not cut
    bool complete = true;  // false: only the height is known (laid out to paginate)
};

// Where a page begins: the next band to place, how much of it the previous page already took, and
// the label positions to leave empty before the first label.
struct PageState {
    Position pos;
    qreal cut = 0;
    int skipLabels = 0;
};

class PageSink {
public:
    virtual ~PageSink() = default;
    // The part [from, to) of a band, placed with its cut at (x, y) of the printable area.
    virtual void band(const LaidBand& band, qreal x, qreal y, qreal from, qreal to) = 0;
};

class ReportLayout {
public:
    explicit ReportLayout(std::shared_ptr<const ReportRun> run);

    const ReportRun& run() const { return *run_; }
    PageState firstPage() const;

    struct PageEnd {
        PageState next;
        bool last = false;
    };
    // Lays out one page. With a sink the bands are complete and handed to it; without one only
    // their heights are worked out, which is all pagination needs.
    PageEnd layoutPage(const PageState& start, const PageFacts& facts, PageSink* sink);

    // Whether page numbers start again on this page (a group with reset-page-number begins).
    bool startsPageGroup(const PageState& start) const;

    // What the painter was last given, so that a page sets a font or a colour only when it changes:
    // a PDF writes every change.
    struct PaintState {
        int font = -1;
        qreal wordSpacing = 0;
        QColor pen;
        qreal penWidth = -1;
    };
    // Draws a band part; the painter is in twips with its origin at the printable area.
    void paint(QPainter& painter, const LaidBand& band, qreal x, qreal y, qreal from, qreal to, PaintState& state) const;

    const QFont& font(int index) const { return fonts_[static_cast<size_t>(index)]; }

private:
    LaidBand layoutBand(const Band& band, const RowContext& context, bool complete);
    LaidBand layoutSteps(const ReportRun& run, const StepSequence& steps, bool complete);
    void layoutText(const Item& item, const RowContext& context, qreal dy, qreal& grow, LaidBand* out);
    void layoutCrosstab(const Item& item, const RowContext& context, qreal dy, qreal& grow, LaidBand* out);
    void layoutSubreport(const Item& item, const RowContext& context, qreal dy, qreal& grow, LaidBand* out, bool complete);
    void layoutImage(const Item& item, const RowContext& context, qreal dy, LaidBand& out);
    std::shared_ptr<const ChartData> chartData(const Item& item, const RowContext& context) const;
    const Band* bandOf(const ReportRun& run, const Step& step) const;
    int scopeOf(const Step& step) const;
    int fontIndex(const FontChoice& spec);
    int fontIndex(const Item& item);
    const QFontMetricsF& metrics(int index) const { return metrics_[static_cast<size_t>(index)]; }
    QImage imageFor(const QVariant& source, const QSizeF& box, bool stretch);
    qreal cutBefore(const LaidBand& band, qreal from, qreal limit) const;
    qreal groupHeight(int level, int row);
    bool moreToShow(Position pos) const;

    std::shared_ptr<const ReportRun> run_;
    const ReportTemplate& t_;
    std::vector<QFont> fonts_;
    std::vector<QFontMetricsF> metrics_;
    QHash<QString, int> fontOf_;
    QHash<const Item*, int> itemFont_;
    bool pageTotals_ = false;  // the page bands show totals of the page
    QHash<QString, QImage> images_;
    QStringList imageOrder_;
};

}  // namespace kalmeo::platform::report
