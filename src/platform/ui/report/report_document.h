#pragma once
// A report ready to be drawn: its run (rows, groups, totals) and the layout that puts it on pages.
// Pages are laid out when they are drawn. Printing and PDF stream them one after another; when a
// template shows the page count, a first pass finds where every page begins (heights only, no
// drawing) and the pages are drawn after it. The preview draws the page it shows from where that
// page begins. It paints onto any paged device in twips: at 1440 dots per inch one device unit is
// one twip.

#include "platform/report/report_run.h"
#include "platform/ui/report/report_layout.h"

#include <QPageLayout>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace kalmeo::platform::report {

inline constexpr int kTwipsPerInch = 1440;

class ReportDocument {
public:
    explicit ReportDocument(std::shared_ptr<const ReportRun> run);

    // Lays every page out once (heights only) the first time it is asked.
    int pageCount() const;
    QPageLayout pageLayout() const;
    const ReportTemplate& reportTemplate() const { return run_->tpl(); }
    const ReportRun& run() const { return *run_; }

    // Draws one page with the painter's origin at the top left of the printable area, in twips.
    void paintPage(QPainter& painter, int page) const;
    // Sets nothing on the device; draws every page onto it, one at a time.
    void print(QPagedPaintDevice& device) const;
    // Only pages firstPage to lastPage (from 1; 0 leaves that end open).
    void print(QPagedPaintDevice& device, int firstPage, int lastPage) const;
    void writePdf(const QString& path, const QString& title) const;

    // Every text placed on a page, in the order it is placed (for checks without a PDF).
    QStringList pageTexts(int page) const;
    // The same with where each went and the box of its item, in twips from the top left corner
    // of the printable area.
    struct PlacedText {
        QString text;
        QRectF drawn;
        QRectF field;
        qreal points = 0;
    };
    std::vector<PlacedText> placedTexts(int page) const;

private:
    struct PageInfo {
        PageState start;
        int number = 1;  // within its page group
        int count = 0;
    };
    void paginate() const;
    PageFacts factsOf(int page) const;
    void numberPages() const;

    std::shared_ptr<const ReportRun> run_;
    mutable ReportLayout layout_;
    mutable std::vector<PageInfo> pages_;
    mutable bool paginated_ = false;
};

// The page layout of a template: its paper, orientation and margins.
QPageLayout pageLayoutOf(const ReportTemplate& tpl);

}  // namespace kalmeo::platform::report
