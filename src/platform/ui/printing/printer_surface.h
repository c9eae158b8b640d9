#pragma once
// The drawing surface on a real printer (QPrinter through CUPS) or on a PDF file (QPdfWriter),
// both set to 1440 dots per inch so that one device unit is one twip. At Qt's default 1200 dpi
// every coordinate would land 17% short of its place.

#include "platform/ui/printing/drawing_surface.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QBuffer;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;

namespace kalmeo::platform {

class PrinterSurface final : public DrawingSurface {
public:
    // The named printer of the system; empty text: the system's default printer.
    explicit PrinterSurface(const QString& printerName = {});
    // A PDF file in place of the printer; each document replaces the file. The printable area is
    // the sheet less a quarter inch on each side, as on the office laser printers.
    static std::unique_ptr<PrinterSurface> toPdf(const QString& path);
    ~PrinterSurface() override;

    // The printer's name; empty text for a PDF surface, which cannot change printer.
    QString deviceName() const override;
    void setDeviceName(const QString& name) override;

    // The printers installed on the workstation, in the order the system lists them, and the
    // system's default one (empty text when there is none).
    static QStringList printerNames();
    static QString defaultPrinterName();

    inline static constexpr double kPdfMarginTwips = 360;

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
    void pageSetupChanged() override;

private:
    struct PdfTag {};
    PrinterSurface(PdfTag, const QString& path);
    void applyPageSetup();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QBuffer> pdfBytes_;  // the document, written to pdfPath_ when it ends
    std::unique_ptr<QPdfWriter> pdf_;
    QString pdfPath_;
    QPagedPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    std::optional<QString> pendingName_;
};

}  // namespace kalmeo::platform
