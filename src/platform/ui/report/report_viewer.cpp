/*
 * Shows printed pages in a dialog and sends them to a printer or a PDF, whether they come from a
 * report document or a recorded drawing. Both sources sit behind one interface that measures in
 * twips, and the dialog keeps the current page, the zoom and the chosen fit. Paging and zooming
 * change that state and then refresh the page widget, which holds no copy and reads the state
 * again at each paint. A fit is a standing choice: resizing or showing the window computes its
 * zoom anew, while picking an explicit zoom ends it. Saving asks for a path, writes the file and
 * remembers the folder only once the write has succeeded.
 */
#include "platform/ui/report/report_viewer.h"

#include "platform/paths.h"
#include "platform/profile_file.h"
#include "platform/text_file.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printing/printer_surface.h"
#include "platform/ui/printing/recording_surface.h"
#include "platform/ui/report/report_document.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kalmeo::platform::report {

namespace {

// Gives every page the same sheet and origin, since both come from the document's single page
// layout and the page number is ignored.
class ReportPages final : public PageSource {
public:
    ReportPages(std::shared_ptr<const ReportDocument> document, QString title)
        : document_(std::move(document)), title_(std::move(title))
    {
    }
    int pageCount() const override { return document_->pageCount(); }
    QSizeF sheetSize(int) const override
    {
        // Qt gives the size in points and a point is 20 twips: a Letter sheet of 612 by 792 points
        // becomes 12240 by 15840.
        const QRectF full = document_->pageLayout().fullRect(QPageLayout::Point);
        return full.size() * 20.0;
    }
    QPointF printableOrigin(int) const override
    {
        const QPageLayout layout = document_->pageLayout();
        return layout.paintRect(QPageLayout::Point).topLeft() * 20.0;
    }
    void paintPage(QPainter& painter, int page) const override { document_->paintPage(painter, page); }
    void print(QPrinter& printer) const override
    {
        // Resolution, layout and name go in before the document draws, because QPrinter refuses
        // such changes once a painter is active on it. The document's own layout replaces the
        // paper and orientation picked in the print dialog.
        printer.setResolution(kTwipsPerInch);
        printer.setPageLayout(document_->pageLayout());
        printer.setDocName(title_);
        document_->print(printer);
    }
    void writePdf(const QString& path) const override { document_->writePdf(path, title_); }

private:
    std::shared_ptr<const ReportDocument> document_;
    QString title_;
};

// Unlike a report, a recording may have a different sheet size on each page, so the page number
// matters in sheetSize. The recording's one margin serves as both the left and the top offset.
class RecordedPages final : public PageSource {
public:
    explicit RecordedPages(std::shared_ptr<const RecordingSurface> recording) : recording_(std::move(recording)) {}
    int pageCount() const override { return recording_->pageCount(); }
    QSizeF sheetSize(int page) const override { return recording_->pageSheet(page); }
    QPointF printableOrigin(int) const override { return {recording_->margin(), recording_->margin()}; }
    void paintPage(QPainter& painter, int page) const override { recording_->paintPage(painter, page); }
    // Every page recorded, whatever the documents it was drawn in: the preview's pages are one job.
    void print(QPrinter& printer) const override
    {
        PrinterSurface target(printer.printerName());
        recording_->replay(target, RecordingSurface::Documents::AsOne);
        target.endDoc();
    }
    void writePdf(const QString& path) const override
    {
        auto target = PrinterSurface::toPdf(path);
        recording_->replay(*target, RecordingSurface::Documents::AsOne);
        target->endDoc();
    }

private:
    std::shared_ptr<const RecordingSurface> recording_;
};

// Where "Guardar PDF" saved last, per workstation.
const QString kSettingsFile = QStringLiteral("KALMEO.INI");
const QString kSettingsSection = QStringLiteral("VistaPrevia");
const QString kFolderKey = QStringLiteral("CarpetaPdf");

// Keep these ascending: zoomIn takes the first step above the current zoom and zoomOut searches
// from the end for the first one below it. They also fill the zoom list after its two fit entries.
constexpr double kZooms[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
// What a window's frame and caption may take beside the window itself.
constexpr int kFrameAllowance = 40;

}  // namespace

std::shared_ptr<PageSource> reportPages(std::shared_ptr<const ReportDocument> document, const QString& title)
{
    return std::make_shared<ReportPages>(std::move(document), title);
}

std::shared_ptr<PageSource> recordedPages(std::shared_ptr<const RecordingSurface> recording)
{
    return std::make_shared<RecordedPages>(std::move(recording));
}

// The sheet on screen: white paper on the scroll area's grey, the page drawn at the zoom.
class ReportViewer::PageView final : public QWidget {
public:
    explicit PageView(ReportViewer& viewer) : viewer_(viewer) { setObjectName(QStringLiteral("hoja")); }

    // The sheet in pixels at the current zoom, rounded up so that a fraction of a pixel still gets
    // room. Letter at zoom 1 on a 96 dpi screen is about 816 by 1056. Without pages a fixed blank
    // size is used, so the source is never asked for a page it doesn't have.
    QSize sheetPixels() const
    {
        if (viewer_.count_ == 0)
            return {200, 260};
        const QSizeF sheet = viewer_.pages_->sheetSize(viewer_.page_);
        const double scale = viewer_.zoom_ * viewer_.screenScale();
        return QSize(static_cast<int>(std::ceil(sheet.width() * scale)), static_cast<int>(std::ceil(sheet.height() * scale)));
    }

    QSize sizeHint() const override { return sheetPixels() + QSize(2 * kEdge, 2 * kEdge); }

    // Draws the sheet with its top left corner at the given pixel. The widget's paint and
    // renderedPage share it, so a rendered image matches what the screen shows.
    void draw(QPainter& painter, const QPoint& at) const
    {
        const QSize sheet = sheetPixels();
        painter.fillRect(QRect(at, sheet), Qt::white);
        if (viewer_.count_ == 0)
            return;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const double scale = viewer_.zoom_ * viewer_.screenScale();
        // The order matters: the offset is in pixels and must come before the scale, the printable
        // origin is in twips and must come after it. With the sheet at 12, a scale of 1/15 and an
        // origin of 720, the page's zero lands on pixel 12 + 48 = 60.
        painter.translate(at);
        painter.scale(scale, scale);
        painter.translate(viewer_.pages_->printableOrigin(viewer_.page_));
        try {
            viewer_.pages_->paintPage(painter, viewer_.page_);
        } catch (const std::exception& e) {
            // A page that cannot be drawn says why on the page itself: nothing may leave a paint.
            painter.resetTransform();
            painter.setPen(Qt::darkRed);
            // This rectangle is in pixels, 20 in from each side of the sheet, which is why the
            // twip transform had to be dropped first.
            painter.drawText(QRect(at + QPoint(20, 20), sheet - QSize(40, 40)), Qt::TextWordWrap,
                             QStringLiteral("No se pudo dibujar la página %1:\n%2").arg(viewer_.page_ + 1).arg(QString::fromUtf8(e.what())));
        }
        painter.restore();
    }

    // Grey pixels kept on each side of the sheet. Both fits subtract it twice, so a change here
    // moves their zoom too.
    static constexpr int kEdge = 12;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        const QSize sheet = sheetPixels();
        // Centres the sheet when the widget is wider than it, and otherwise keeps the edge: 1000
        // pixels with an 816 pixel sheet start it at 92.
        const QPoint at(std::max(kEdge, (width() - sheet.width()) / 2), kEdge);
        // The shadow goes first, so the sheet covers all of it but a strip of 3 pixels at the
        // right and bottom.
        painter.fillRect(QRect(at + QPoint(3, 3), sheet), QColor(0x50, 0x50, 0x50));
        draw(painter, at);
    }

private:
    ReportViewer& viewer_;
};

ReportViewer::ReportViewer(std::shared_ptr<PageSource> pages, QWidget* parent) : QDialog(parent), pages_(std::move(pages))
{
    setObjectName(QStringLiteral("vistaPrevia"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    // Read once: paging is bounded by this count, so pages added to the source later cannot be
    // reached in this viewer.
    count_ = pages_->pageCount();

    auto* bar = new QToolBar(this);
    auto button = [&](const QString& name, const QString& text, const QString& tip, auto slot) {
        auto* b = new QToolButton(bar);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(tip);
        bar->addWidget(b);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    button(QStringLiteral("primera"), QStringLiteral("|<"), QStringLiteral("Primera página"), [this] { setCurrentPage(0); });
    // No check for the first page is needed here, nor for the last one below: setCurrentPage
    // clamps whatever it is given.
    button(QStringLiteral("anterior"), QStringLiteral("<"), QStringLiteral("Página anterior"), [this] { setCurrentPage(page_ - 1); });
    pageBox_ = new QSpinBox(bar);
    pageBox_->setObjectName(QStringLiteral("pagina"));
    // The box counts from 1 and page_ from 0. The range is set before the signal is connected,
    // because setting it can change the value, and setCurrentPage would then use a page view that
    // doesn't exist yet.
    pageBox_->setRange(count_ > 0 ? 1 : 0, std::max(count_, 1));
    bar->addWidget(pageBox_);
    countLabel_ = new QLabel(QStringLiteral(" de %1 ").arg(count_), bar);
    countLabel_->setObjectName(QStringLiteral("paginas"));
    bar->addWidget(countLabel_);
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int v) { setCurrentPage(v - 1); });
    button(QStringLiteral("siguiente"), QStringLiteral(">"), QStringLiteral("Página siguiente"), [this] { setCurrentPage(page_ + 1); });
    button(QStringLiteral("ultima"), QStringLiteral(">|"), QStringLiteral("Última página"), [this] { setCurrentPage(count_ - 1); });
    bar->addSeparator();
    button(QStringLiteral("alejar"), QStringLiteral("-"), QStringLiteral("Alejar"), [this] { zoomOut(); });
    zoomBox_ = new QComboBox(bar);
    zoomBox_->setObjectName(QStringLiteral("zoom"));
    // The two fits must stay at positions 0 and 1: the handler below, fitWidth and fitPage all
    // address them by index.
    zoomBox_->addItem(QStringLiteral("Ancho de página"));
    zoomBox_->addItem(QStringLiteral("Página completa"));
    for (double z : kZooms)
        zoomBox_->addItem(QStringLiteral("%1%").arg(qRound(z * 100)), z);
    bar->addWidget(zoomBox_);
    // activated fires only for the user's choice, so the setCurrentIndex calls in setZoom and the
    // fits don't come back here.
    connect(zoomBox_, &QComboBox::activated, this, [this](int index) {
        if (index == 0)
            fitWidth();
        else if (index == 1)
            fitPage();
        else
            setZoom(zoomBox_->itemData(index).toDouble());
    });
    button(QStringLiteral("acercar"), QStringLiteral("+"), QStringLiteral("Acercar"), [this] { zoomIn(); });
    bar->addSeparator();
    button(QStringLiteral("imprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir el informe"), [this] { printPages(); });
    button(QStringLiteral("guardarPdf"), QStringLiteral("Guardar PDF"), QStringLiteral("Guardar como PDF"), [this] { saveAsPdf(); });
    button(QStringLiteral("cerrar"), QStringLiteral("Cerrar"), QStringLiteral("Cerrar la vista previa"), [this] { close(); });

    view_ = new PageView(*this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("paginas_area"));
    scroll_->setWidget(view_);
    // The view's size is set by refresh from the zoom; a resizable widget would have the scroll
    // area override it.
    scroll_->setWidgetResizable(false);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(scroll_, 1);
    // A sheet's proportions, within the screen's work area (the window's frame outside it).
    const QScreen* onScreen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    QSize size(900, 1000);
    if (onScreen)
        size = size.boundedTo(onScreen->availableGeometry().size() - QSize(kFrameAllowance, kFrameAllowance));
    resize(size);
    // Only the choice is recorded here. The zoom is worked out by refit when the window is resized
    // and shown, as the page area has no final size yet.
    fit_ = Fit::Width;
    zoomBox_->setCurrentIndex(0);
}

ReportViewer::~ReportViewer() = default;

// An inch is 1440 twips, so 96 dpi gives 1/15 of a pixel per twip. The horizontal dpi serves both
// axes, which keeps the sheet's proportions.
double ReportViewer::screenScale() const
{
    return logicalDpiX() / 1440.0;
}

void ReportViewer::refresh()
{
    if (count_ > 0) {
        // Without the block, a page change made by button or key would emit valueChanged and run
        // setCurrentPage a second time.
        const QSignalBlocker block(pageBox_);
        pageBox_->setValue(page_ + 1);
    }
    // At least as wide as the visible area, so that paintEvent has the room in which to centre a
    // narrow sheet.
    view_->resize(view_->sizeHint().expandedTo(QSize(scroll_->viewport()->width(), 0)));
    view_->update();
}

void ReportViewer::setCurrentPage(int page)
{
    if (count_ == 0)
        return;
    page_ = std::clamp(page, 0, count_ - 1);
    // Sheets of a recording can differ in size, so a whole-page fit is computed again for the new
    // page.
    if (fit_ == Fit::Page)
        fitPage();
    refresh();
    scroll_->verticalScrollBar()->setValue(0);
}

void ReportViewer::setZoom(double zoom)
{
    // Ends any fit, so a later resize of the window leaves this zoom alone. The fits write zoom_
    // directly for the same reason.
    fit_ = Fit::None;
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    // The text must be built as in the constructor to be found: 1.25 gives "125%" and selects that
    // entry, while 1.1 gives "110%", which isn't listed, and leaves nothing selected.
    const int index = zoomBox_->findText(QStringLiteral("%1%").arg(qRound(zoom_ * 100)));
    zoomBox_->setCurrentIndex(index >= 0 ? index : -1);
    if (index < 0)
        zoomBox_->setEditText(QStringLiteral("%1%").arg(qRound(zoom_ * 100)));
    refresh();
}

// Goes to the next listed step, also from a zoom between steps: a fit of 0.87 goes to 1.0. The
// small tolerance keeps the current step from being picked again, and at the last step nothing
// happens.
void ReportViewer::zoomIn()
{
    for (double z : kZooms)
        if (z > zoom_ + 1e-6) {
            setZoom(z);
            return;
        }
}

void ReportViewer::zoomOut()
{
    for (auto it = std::rbegin(kZooms); it != std::rend(kZooms); ++it)
        if (*it < zoom_ - 1e-6) {
            setZoom(*it);
            return;
        }
}

void ReportViewer::fitWidth()
{
    if (count_ > 0) {
        // Room for the vertical scroll bar that a page at full width always brings.
        int width = scroll_->viewport()->width();
        // A visible bar is already left out of the viewport's width. Subtracting it only while
        // hidden gives the same zoom before and after it appears. A 900 pixel viewport with a
        // hidden 17 pixel bar leaves 855 for the sheet, about 1.05 for Letter at 96 dpi.
        if (!scroll_->verticalScrollBar()->isVisible())
            width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const double available = width - 2 * PageView::kEdge - 4;
        zoom_ = std::max(0.1, available / (pages_->sheetSize(page_).width() * screenScale()));
    }
    fit_ = Fit::Width;
    zoomBox_->setCurrentIndex(0);
    refresh();
}

void ReportViewer::fitPage()
{
    if (count_ > 0) {
        const QSizeF sheet = pages_->sheetSize(page_) * screenScale();
        const double w = (scroll_->viewport()->width() - 2 * PageView::kEdge - 4) / sheet.width();
        const double h = (scroll_->viewport()->height() - 2 * PageView::kEdge - 4) / sheet.height();
        // The tighter direction decides. For Letter at 96 dpi in an 876 by 960 viewport the width
        // allows 1.04 and the height 0.88, so 0.88 is taken. The floor keeps the zoom positive
        // when the area is smaller than the edges.
        zoom_ = std::max(0.1, std::min(w, h));
    }
    fit_ = Fit::Page;
    zoomBox_->setCurrentIndex(1);
    refresh();
}

bool ReportViewer::printPages()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir %1").arg(windowTitle()));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    pages_->print(printer);
    return true;
}

QString ReportViewer::proposedPdfName() const
{
    // Joins title and subject with " - " only when both have text; if nothing usable remains, the
    // name is "informe.pdf".
    QString name = windowTitle().trimmed();
    if (!subject_.trimmed().isEmpty())
        name += (name.isEmpty() ? QString() : QStringLiteral(" - ")) + subject_.trimmed();
    // What Windows and the file dialogs refuse in a name, and line breaks, become a blank; runs of
    // blanks and the dots a name may not end in go.
    name = safeFileName(name, QLatin1Char(' ')).simplified();
    return (name.isEmpty() ? QStringLiteral("informe") : name) + QStringLiteral(".pdf");
}

bool ReportViewer::saveAsPdf()
{
    const QString title = QStringLiteral("Guardar como PDF");
    QString folder = readProfileString(kSettingsFile, kSettingsSection, kFolderKey).value_or(QString());
    // The remembered folder may have been removed since, so it must still exist; the documents
    // folder and then the home folder stand in for it.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    FileRequest request;
    request.kind = FileRequest::Kind::Save;
    request.title = title;
    request.directory = folder;
    request.fileName = proposedPdfName();
    request.filter = QStringLiteral("PDF (*.pdf)");
    const std::optional<QString> path = dialogs().file(request);
    if (!path || path->isEmpty())
        return false;
    // A bare name is taken inside the proposed folder, not the process's working directory. The
    // extension is added rather than replaced: "notas.v2" becomes "notas.v2.pdf", and "NOTAS.PDF"
    // stays as it is.
    QString target = QDir::cleanPath(QFileInfo(*path).isRelative() ? QDir(folder).filePath(*path) : *path);
    if (!target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        target += QStringLiteral(".pdf");
    try {
        writePdf(target);
    } catch (const std::exception& e) {
        const auto* file = dynamic_cast<const FileError*>(&e);
        // Both texts go in through one arg call, so a "%2" within the path is not mistaken for the
        // second placeholder.
        msgBox(QStringLiteral("No se pudo guardar el PDF en %1.\n%2")
                   .arg(QDir::toNativeSeparators(target), file ? file->description() : QString::fromUtf8(e.what())),
               Icon::Critical, title);
        return false;
    }
    // The folder is a convenience of this workstation: a settings file that can't be written costs
    // only the next dialog's starting place, and the PDF is already saved.
    try {
        writeProfileString(kSettingsFile, kSettingsSection, kFolderKey, QFileInfo(target).absolutePath());
    } catch (const FileError&) {
    }
    msgBox(QStringLiteral("El PDF quedó guardado en:\n%1").arg(QDir::toNativeSeparators(target)), Icon::Information, title);
    return true;
}

void ReportViewer::writePdf(const QString& path) const
{
    pages_->writePdf(path);
}

// The sheet alone at the current zoom, without the grey edge or the shadow, which only paintEvent
// adds.
QImage ReportViewer::renderedPage() const
{
    QImage image(view_->sheetPixels(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view_->draw(painter, QPoint(0, 0));
    return image;
}

void ReportViewer::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        setCurrentPage(page_ + 1);
        return;
    case Qt::Key_PageUp:
        setCurrentPage(page_ - 1);
        return;
    case Qt::Key_Home:
        // Home and End page only with Ctrl; alone they go on to QDialog, as does any key not
        // handled here, such as Escape.
        if (event->modifiers() & Qt::ControlModifier) {
            setCurrentPage(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            setCurrentPage(count_ - 1);
            return;
        }
        break;
    case Qt::Key_Plus:
        zoomIn();
        return;
    case Qt::Key_Minus:
        zoomOut();
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    refit();
}

void ReportViewer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimizing, and
    // must not move the window.
    if (event->spontaneous())
        return;
    // The window's first resize comes before its page area is laid out: the fit is taken again
    // now that the area has its size.
    if (!isMaximized() && !isFullScreen()) {
        if (const QScreen* onScreen = screen()) {
            const QRect workArea = onScreen->availableGeometry();
            const QRect frame = frameGeometry();
            // QRect's right() is the last pixel inside, hence the + 1: a 900 pixel frame at 1500
            // in a work area 1920 wide starting at 0 moves to 1020. The max keeps the upper bound
            // from falling below the lower one, which std::clamp requires, and puts a window too
            // large for the area at its left or top.
            if (!workArea.contains(frame))
                move(std::clamp(frame.x(), workArea.left(), std::max(workArea.left(), workArea.right() + 1 - frame.width())),
                     std::clamp(frame.y(), workArea.top(), std::max(workArea.top(), workArea.bottom() + 1 - frame.height())));
        }
    }
    refit();
}

// With no fit chosen the zoom stays, but the view still needs its width matched to the new area.
void ReportViewer::refit()
{
    if (fit_ == Fit::Width)
        fitWidth();
    else if (fit_ == Fit::Page)
        fitPage();
    else
        refresh();
}

}  // namespace kalmeo::platform::report
