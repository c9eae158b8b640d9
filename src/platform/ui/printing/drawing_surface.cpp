#include "platform/ui/printing/drawing_surface.h"

#include "platform/ui/printing/printer_surface.h"
#include "platform/ui/printing/text_fit.h"
#include "platform/values.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImageReader>

#include <cmath>
#include <memory>
#include <utility>

namespace kalmeo::platform {

namespace {

DrawingSurface* installedSurface = nullptr;
std::unique_ptr<PrinterSurface> systemPrinter;

// Pictures were sized by the screen's 96 pixels per inch, whatever their files said.
constexpr double kTwipsPerPicturePixel = kTwipsPerInch / 96.0;

}  // namespace

PrintError::PrintError(const QString& description) : std::runtime_error(description.toStdString()) {}

DrawingSurface::DrawingSurface() : fontName_(QStringLiteral("Arial")) {}

DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::setFontSize(double points)
{
    if (points > 0)
        fontSize_ = points;
}

QFont DrawingSurface::currentFont() const
{
    QFont font(fontName_);
    // Twenty twips to the point; a pixel size keeps the measure apart from any screen resolution.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize_ * 20))));
    font.setBold(bold_);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

double DrawingSurface::textWidth(const QString& text) const
{
    return QFontMetricsF(currentFont()).horizontalAdvance(text);
}

double DrawingSurface::textHeight(const QString& text) const
{
    const QFontMetricsF metrics(currentFont());
    const auto lines = std::max<qsizetype>(1, text.count(QLatin1Char('\n')) + 1);
    return metrics.height() * static_cast<double>(lines);
}

void DrawingSurface::ensureDocument()
{
    if (inDocument_)
        return;
    beginDocument();
    inDocument_ = true;
    page_ = 1;
}

void DrawingSurface::printLines(const QString& text, bool newLineAfter)
{
    ensureDocument();
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normalized.split(QLatin1Char('\n'));
    const QFont font = currentFont();
    const double lineHeight = QFontMetricsF(font).height();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            x_ = 0;
            y_ += lineHeight;
        }
        if (!lines[i].isEmpty())
            drawText(x_, y_, font, lines[i]);
        x_ += QFontMetricsF(font).horizontalAdvance(lines[i]);
    }
    if (newLineAfter) {
        x_ = 0;
        y_ += lineHeight;
    }
}

void DrawingSurface::print(const QString& text)
{
    printLines(text, true);
}

void DrawingSurface::printInline(const QString& text)
{
    printLines(text, false);
}

QRectF DrawingSurface::printFitted(double x, double y, double width, double height, const QString& text)
{
    ensureDocument();
    const FittedText fitted = fitText(text, currentFont(), QSizeF(width, height));
    // The smaller size is the one recorded and replayed with each line; the caller's stays.
    const double points = fontSize_;
    fontSize_ = fitted.font.pixelSize() / 20.0;
    for (size_t i = 0; i < fitted.lines.size(); ++i)
        if (!fitted.lines[i].text.isEmpty())
            drawText(x, y + static_cast<double>(i) * fitted.lineHeight, fitted.font, fitted.lines[i].text);
    fontSize_ = points;
    x_ = x + fitted.lines.back().width;
    y_ = y + static_cast<double>(fitted.lines.size() - 1) * fitted.lineHeight;
    return {QPointF(x, y), fitted.size()};
}

void DrawingSurface::line(double x1, double y1, double x2, double y2)
{
    ensureDocument();
    drawLine(x1, y1, x2, y2);
    moveTo(x2, y2);
}

void DrawingSurface::box(double x1, double y1, double x2, double y2)
{
    ensureDocument();
    drawBox(x1, y1, x2, y2);
    moveTo(x2, y2);
}

double DrawingSurface::pictureWidth(const QImage& image)
{
    return image.width() * kTwipsPerPicturePixel;
}

double DrawingSurface::pictureHeight(const QImage& image)
{
    return image.height() * kTwipsPerPicturePixel;
}

void DrawingSurface::paintPicture(const QString& path, double x, double y, double width, double height)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        throw PrintError(QStringLiteral("No se puede leer la imagen %1: %2").arg(path, reader.errorString()));
    paintPicture(image, x, y, width, height);
}

void DrawingSurface::paintPicture(const QImage& image, double x, double y, double width, double height)
{
    if (image.isNull())
        throw PrintError(QStringLiteral("Imagen vacía"));
    ensureDocument();
    drawPicture(image, x, y, width > 0 ? width : pictureWidth(image), height > 0 ? height : pictureHeight(image));
}

double DrawingSurface::scaleWidth() const
{
    return printableSize().width();
}

double DrawingSurface::scaleHeight() const
{
    return printableSize().height();
}

double DrawingSurface::pageWidth() const
{
    return sheetSize().width();
}

double DrawingSurface::pageHeight() const
{
    return sheetSize().height();
}

void DrawingSurface::setPaperSize(PaperSize paper)
{
    paper_ = paper;
    pageSetupChanged();
}

void DrawingSurface::setOrientation(Orientation orientation)
{
    orientation_ = orientation;
    pageSetupChanged();
}

void DrawingSurface::newPage()
{
    ensureDocument();
    startNextPage();
    ++page_;
    moveTo(0, 0);
}

void DrawingSurface::endDoc()
{
    if (!inDocument_)
        return;
    // The document is over even when the device fails to finish it; the next drawing starts anew.
    inDocument_ = false;
    page_ = 0;
    moveTo(0, 0);
    finishDocument();
}

QStringList DrawingSurface::fontFamilies()
{
    QStringList families = QFontDatabase::families();
    // The layouts name the Windows fonts; fontconfig answers them with their metric twins.
    static const std::pair<const char*, const char*> twins[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    for (const auto& [windowsName, twin] : twins) {
        const QString name = QString::fromLatin1(windowsName);
        if (families.contains(name, Qt::CaseInsensitive))
            continue;
        if (QFontInfo(QFont(name)).family().compare(QLatin1String(twin), Qt::CaseInsensitive) == 0)
            families << name;
    }
    families.sort(Qt::CaseInsensitive);
    return families;
}

QString printedNumber(double value)
{
    const QString digits = numberToText(value);
    return (value < 0 ? QString() : QStringLiteral(" ")) + digits + QStringLiteral(" ");
}

QSizeF sheetTwips(PaperSize paper)
{
    switch (paper) {
    case PaperSize::Legal:
        return {8.5 * kTwipsPerInch, 14 * kTwipsPerInch};
    case PaperSize::Letter:
        break;
    }
    return {8.5 * kTwipsPerInch, 11 * kTwipsPerInch};
}

DrawingSurface& printer()
{
    if (installedSurface)
        return *installedSurface;
    if (!systemPrinter) {
        systemPrinter = std::make_unique<PrinterSurface>();
        // The printer goes with the application object, not after it at exit.
        if (QCoreApplication::instance())
            qAddPostRoutine([] { systemPrinter.reset(); });
    }
    return *systemPrinter;
}

DrawingSurface* setPrinter(DrawingSurface* surface)
{
    return std::exchange(installedSurface, surface);
}

}  // namespace kalmeo::platform
