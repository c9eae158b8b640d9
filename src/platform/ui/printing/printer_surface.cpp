/*
 * Draws the pages of DrawingSurface with a QPainter, either on a QPrinter or on a QPdfWriter that
 * fills a buffer in memory. The constructor settles which of the two it is, and device_ points to
 * it so that page setup and page changes are written once for both. A painter lives for one
 * document: beginDocument creates it, the draw methods need it, startNextPage keeps it, and
 * finishDocument ends it and, for a PDF, writes the buffer to the file. A failure to begin, to
 * change page or to finish is thrown as PrintError.
 */
#include "platform/ui/printing/printer_surface.h"

#include "platform/file_writer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

namespace kalmeo::platform {

namespace {

constexpr int kDpi = 1440;
// A thin line: about a fifth of a point, one dot of the office printers.
constexpr double kLineWidthTwips = 4;

QPageSize qtPageSize(PaperSize paper)
{
    return QPageSize(paper == PaperSize::Legal ? QPageSize::Legal : QPageSize::Letter);
}

QPageLayout::Orientation qtOrientation(Orientation orientation)
{
    return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

PrinterSurface::PrinterSurface(const QString& printerName)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    if (!printerName.isEmpty())
        printer_->setPrinterName(printerName);
    printer_->setResolution(kDpi);
    // With full page off, the painter's origin is the corner of the printable area, where the
    // coordinates of DrawingSurface start.
    printer_->setFullPage(false);
    // applyPageSetup works through device_, so it has to be set before that call.
    device_ = printer_.get();
    applyPageSetup();
}

// The PDF is drawn in memory and put in its file through the checked writer when the document
// ends: QPdfWriter says nothing of a disk that filled up under it.
PrinterSurface::PrinterSurface(PdfTag, const QString& path) : pdfBytes_(std::make_unique<QBuffer>()), pdfPath_(path)
{
    pdfBytes_->open(QIODevice::WriteOnly);
    // The writer keeps a plain pointer to the buffer; pdfBytes_ is declared before pdf_ in the
    // class and therefore outlives it.
    pdf_ = std::make_unique<QPdfWriter>(pdfBytes_.get());
    pdf_->setResolution(kDpi);
    pdf_->setCreator(QStringLiteral("Kalmeo"));
    device_ = pdf_.get();
    applyPageSetup();
}

std::unique_ptr<PrinterSurface> PrinterSurface::toPdf(const QString& path)
{
    return std::unique_ptr<PrinterSurface>(new PrinterSurface(PdfTag{}, path));
}

PrinterSurface::~PrinterSurface()
{
    // Closes a document left open while its device still exists. For a PDF nothing reaches the
    // file this way, since only finishDocument writes it.
    if (painter_ && painter_->isActive())
        painter_->end();
}

QString PrinterSurface::deviceName() const
{
    if (!printer_)
        return {};
    // A name held back during a document is already the one reported, although the pages still go
    // to the earlier printer.
    return pendingName_ ? *pendingName_ : printer_->printerName();
}

void PrinterSurface::setDeviceName(const QString& name)
{
    if (!printer_)
        return;
    // A printer cannot change in the middle of a document; the next one goes to the new printer.
    if (painter_ && painter_->isActive()) {
        pendingName_ = name;
        return;
    }
    printer_->setPrinterName(name);
    printer_->setResolution(kDpi);
    applyPageSetup();
}

QStringList PrinterSurface::printerNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString PrinterSurface::defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

void PrinterSurface::applyPageSetup()
{
    device_->setPageSize(qtPageSize(paperSize()));
    device_->setPageOrientation(qtOrientation(orientation()));
    if (pdf_) {
        const QMarginsF margins(kPdfMarginTwips, kPdfMarginTwips, kPdfMarginTwips, kPdfMarginTwips);
        // A point is 20 twips, so the margin of 360 becomes 18 points. Only the PDF is given
        // margins here.
        device_->setPageMargins(margins / 20.0, QPageLayout::Point);
    }
}

void PrinterSurface::pageSetupChanged()
{
    applyPageSetup();
}

void PrinterSurface::beginDocument()
{
    if (pendingName_) {
        // Emptied before the call. With no painter active between documents, setDeviceName
        // switches the printer now instead of holding the name back again.
        const QString name = *std::exchange(pendingName_, std::nullopt);
        setDeviceName(name);
    }
    if (printer_ && printer_->outputFormat() == QPrinter::NativeFormat && !printer_->isValid())
        throw PrintError(QStringLiteral("No hay una impresora instalada"));
    if (pdf_) {
        // The file is written when the document ends; a place it can never go is refused now.
        const QFileInfo target(pdfPath_);
        const QFileInfo folder(target.absolutePath());
        if (!folder.isDir() || !folder.isWritable() || target.isDir() || (target.exists() && !target.isWritable()))
            throw PrintError(QStringLiteral("No se puede escribir el archivo %1").arg(pdfPath_));
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_)) {
        // With the painter gone, finishDocument returns at once and setDeviceName acts directly,
        // so a failed start leaves no half-open document here.
        painter_.reset();
        throw PrintError(pdf_ ? QStringLiteral("No se puede escribir el archivo %1").arg(pdfPath_)
                              : QStringLiteral("No se puede imprimir en %1").arg(deviceName()));
    }
    QPen pen(Qt::black);
    pen.setWidthF(kLineWidthTwips);
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    painter_->setRenderHint(QPainter::Antialiasing, false);
}

void PrinterSurface::drawText(double x, double y, const QFont& font, const QString& text)
{
    painter_->setFont(font);
    // QPainter places text by its baseline, while y is the top of the text. With y 200 and an
    // ascent of 180 the baseline is at 380.
    painter_->drawText(QPointF(x, y + QFontMetricsF(font).ascent()), text);
}

void PrinterSurface::drawLine(double x1, double y1, double x2, double y2)
{
    painter_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PrinterSurface::drawBox(double x1, double y1, double x2, double y2)
{
    // The corners may come in any order: (5000, 900) and (100, 300) give a box at (100, 300), 4900
    // wide and 600 high.
    painter_->drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
}

void PrinterSurface::drawPicture(const QImage& image, double x, double y, double width, double height)
{
    painter_->drawImage(QRectF(x, y, width, height), image);
}

void PrinterSurface::startNextPage()
{
    // Paper and orientation given since the last page apply to the new one.
    applyPageSetup();
    if (!device_->newPage())
        throw PrintError(QStringLiteral("No se puede comenzar una nueva página"));
}

void PrinterSurface::finishDocument()
{
    if (!painter_)
        return;
    const bool ended = painter_->end();
    // Dropped before the result is looked at, so that a refused document does not keep the next
    // one from starting.
    painter_.reset();
    if (!ended)
        throw PrintError(QStringLiteral("La impresora no aceptó el documento"));
    if (pdf_) {
        // The next document starts a new file.
        pdfBytes_->close();
        // The bytes are taken out first, then the buffer is emptied while closed, because QBuffer
        // ignores setData when open. It is open again before the file is written, so a failed
        // write still leaves it ready for the next document.
        const QByteArray document = pdfBytes_->data();
        pdfBytes_->setData(QByteArray());
        pdfBytes_->open(QIODevice::WriteOnly);
        try {
            writeFileAtomically(pdfPath_, document);
        } catch (const FileError& e) {
            throw PrintError(QStringLiteral("No se puede escribir el archivo %1: %2").arg(pdfPath_, e.description()));
        }
    }
}

QSizeF PrinterSurface::printableSize() const
{
    // At 1440 per inch these pixels are twips: a portrait Letter PDF gives 12240 - 720 = 11520 by
    // 15840 - 720 = 15120.
    return device_->pageLayout().paintRectPixels(kDpi).size().toSizeF();
}

QSizeF PrinterSurface::sheetSize() const
{
    return device_->pageLayout().fullRectPixels(kDpi).size().toSizeF();
}

}  // namespace kalmeo::platform
