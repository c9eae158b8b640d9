#pragma once
// A drawing surface that keeps what is drawn: the print preview shows it (paintPage onto a
// widget's painter), it can be sent on to the printer (replay), and tests read it.

#include "platform/ui/printing/drawing_surface.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

namespace kalmeo::platform {

struct DrawOp {
    enum class Kind { Text, Line, Box, Picture };
    Kind kind = Kind::Text;
    int document = 0;  // counted from 0
    int page = 1;      // page of its document, from 1
    double x = 0, y = 0;
    // Line and box: the second point; picture: width and height; text: the bottom right corner of
    // where it went (its advance and the font's line height), to check it stays in its box.
    double x2 = 0, y2 = 0;
    QString text;
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    QImage image;
};

class RecordingSurface final : public DrawingSurface {
public:
    // Stands for a printer whose printable area is the sheet less marginTwips on each side.
    explicit RecordingSurface(double marginTwips = 360);

    const std::vector<DrawOp>& operations() const { return ops_; }
    // The texts drawn, in order.
    QStringList texts() const;
    // The first text operation with exactly this text; nullptr when none.
    const DrawOp* findText(const QString& text) const;
    // Documents ended so far.
    int endedDocuments() const { return ended_; }
    // Pages recorded, over all documents.
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Sheet size in twips of a recorded page (index from 0), in its orientation.
    QSizeF pageSheet(int pageIndex) const;
    // The blank edge of the sheet on each side, in twips: where the printable area begins.
    double margin() const { return margin_; }
    // Forgets everything recorded; the font and page settings stay.
    void clear();

    // Draws a recorded page (index from 0) with the painter, whose coordinates the caller has
    // scaled to twips with the origin at the top left corner of the printable area.
    void paintPage(QPainter& painter, int pageIndex) const;
    // Draws every recorded operation again on another surface, page by page, ending each document;
    // as one document, the pages of every document follow each other and nothing is ended (a
    // preview printed or saved whole).
    enum class Documents { Apart, AsOne };
    void replay(DrawingSurface& target, Documents documents = Documents::Apart) const;

protected:
    void beginDocument() override;
    void drawText(double x, double y, const QFont& font, const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawBox(double x1, double y1, double x2, double y2) override;
    void drawPicture(const QImage& image, double x, double y, double width, double height) override;
    void startNextPage() override;
    void finishDocument() override;
    QSizeF printableSize() const override;
    QSizeF sheetSize() const override;

private:
    struct PageInfo {
        int document;
        int page;
        PaperSize paper;
        Orientation orientation;
    };
    DrawOp make(DrawOp::Kind kind) const;
    void addPage();

    double margin_;
    std::vector<DrawOp> ops_;
    std::vector<PageInfo> pages_;
    int document_ = 0;
    int ended_ = 0;
};

}  // namespace kalmeo::platform
