#pragma once
// The on-screen viewer of printed pages: a report's pages, or a recording of the drawing surface
// (the receipt and certificate previews). The user pages through, zooms, prints and saves a PDF.
// It draws only the page it shows: a report lays that page out when it is shown.
//
//   auto viewer = std::make_unique<ReportViewer>(reportPages(document, title));
//   viewer->setWindowTitle(title); viewer->show();

#include <QDialog>
#include <QSizeF>

#include <memory>

class QComboBox;
class QLabel;
class QPainter;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace kalmeo::platform {
class RecordingSurface;
}

namespace kalmeo::platform::report {

class ReportDocument;

// Pages to show, whatever drew them.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual int pageCount() const = 0;
    // The whole sheet and where its printable area begins, in twips.
    virtual QSizeF sheetSize(int page) const = 0;
    virtual QPointF printableOrigin(int page) const = 0;
    // The painter is in twips with its origin at the page's printable area.
    virtual void paintPage(QPainter& painter, int page) const = 0;
    // Every page onto a printer the user chose, or into a PDF file.
    virtual void print(QPrinter& printer) const = 0;
    virtual void writePdf(const QString& path) const = 0;
};

std::shared_ptr<PageSource> reportPages(std::shared_ptr<const ReportDocument> document, const QString& title);
// The pages recorded so far on a recording surface; the viewer keeps the surface alive.
std::shared_ptr<PageSource> recordedPages(std::shared_ptr<const RecordingSurface> recording);

class ReportViewer : public QDialog {
    Q_OBJECT
public:
    explicit ReportViewer(std::shared_ptr<PageSource> pages, QWidget* parent = nullptr);
    ~ReportViewer() override;

    const PageSource& pages() const { return *pages_; }
    int pageCount() const { return count_; }
    int currentPage() const { return page_; }  // from 0
    void setCurrentPage(int page);
    // Pixels per twip over the screen's own: 1.0 is the paper's real size.
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();

    // Asks for a printer and prints; false when the user cancelled.
    bool printPages();
    // What the pages are about (a course, a student, a guardian), for the file name "Guardar PDF"
    // proposes beside the window's title.
    void setSubject(const QString& subject) { subject_ = subject; }
    // Asks where (through the dialogs seam), starting in the folder of the last PDF saved on this
    // workstation or else the user's documents, writes the PDF and says where it went; false when
    // the user cancelled or the file could not be written (said to the user, nothing left behind).
    bool saveAsPdf();
    // The file name proposed for the PDF: the title and the subject, without what a file name can't hold.
    QString proposedPdfName() const;
    // Every page into the PDF file, without asking (what "Guardar PDF" does once it knows where).
    Q_INVOKABLE void writePdf(const QString& path) const;

    // The page as it is shown, for checks.
    QImage renderedPage() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class PageView;
    void refresh();
    void refit();  // the fit chosen, taken again for the page area's size
    double screenScale() const;  // pixels per twip at zoom 1

    std::shared_ptr<PageSource> pages_;
    QString subject_;
    int count_ = 0;
    int page_ = 0;
    double zoom_ = 1.0;
    enum class Fit { None, Width, Page } fit_ = Fit::Width;
    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
};

}  // namespace kalmeo::platform::report
