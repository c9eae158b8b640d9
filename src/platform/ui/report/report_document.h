#pragma once
// A report laid out into pages: the template's bands placed for every row, with every text
// already resolved. It paints onto any paged device (the preview's printer, the real printer, a
// PDF writer) in twips; at 1440 dots per inch one device unit is one twip.

#include "platform/report/formula_fields.h"
#include "platform/ui/report/report_template.h"
#include "platform/scratch_db.h"

#include <QDateTime>
#include <QHash>
#include <QPageLayout>

#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace kalmeo::platform::report {

inline constexpr int kTwipsPerInch = 1440;

struct ReportData {
    Rows rows;
    QHash<QString, int> columnOf;  // FieldRef::key() -> column of rows
};

class ReportDocument {
public:
    // formulas: by lower-case name. now: the moment shown by {date} and {time}.
    ReportDocument(std::shared_ptr<const ReportTemplate> tpl, const ReportData& data,
                   const QHash<QString, FormulaValue>& formulas, const QDateTime& now);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    QPageLayout pageLayout() const { return template_->pageLayout(); }
    const ReportTemplate& reportTemplate() const { return *template_; }

    // Draws one page with the painter's origin at the top left of the printable area, in twips.
    void paintPage(QPainter& painter, int page) const;
    // Sets the device's page layout and resolution where it can, then draws every page.
    void print(QPagedPaintDevice& device) const;
    void writePdf(const QString& path, const QString& title) const;

    // Every text placed on a page, top to bottom (for checks without a PDF).
    QStringList pageTexts(int page) const;

private:
    struct Placed {
        const Band* band;
        int y;
        std::vector<QString> texts;  // one per item; empty for lines, boxes and images
    };
    struct Page {
        std::vector<Placed> bands;
    };
    void layout(const ReportData& data, const QHash<QString, FormulaValue>& formulas, const QDateTime& now);

    std::shared_ptr<const ReportTemplate> template_;
    std::vector<Page> pages_;
};

}  // namespace kalmeo::platform::report
