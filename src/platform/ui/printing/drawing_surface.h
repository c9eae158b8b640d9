#pragma once
// The one drawing surface of the program: pages drawn by coordinates, the way the system printer
// and the print-preview control were driven. Units are twips (1/1440 inch) from the top left
// corner of the printable area, x to the right and y downwards. A text is drawn with its top left
// corner at the current position; afterwards the position moves to the start of the next line
// (x 0, y one line lower), or, with printInline, just past the text.
//
//   surface.setFontSize(10); surface.setFontBold(true);
//   surface.moveTo(100, 200); surface.print("COLEGIO");
//   surface.box(50, 800, 11500, 2300);
//   surface.newPage(); ... surface.endDoc();
//
// A document begins with the first drawing after the previous one ended. Font name, size, bold,
// paper and orientation stay as last set, from one document to the next, as on the printer object
// that lived as long as the program. Fonts are measured at 1440 units per inch so that widths and
// centring are the same on the printer, in a PDF and in the recording used by tests and previews.

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace kalmeo::platform {

// The printer codes the callers use: paper 1 letter, 5 legal; orientation 1 portrait, 2 landscape.
enum class PaperSize { Letter = 1, Legal = 5 };
enum class Orientation { Portrait = 1, Landscape = 2 };

inline constexpr double kTwipsPerInch = 1440.0;

// The surface could not draw: no printer, a picture that cannot be read, a document that could
// not be started.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString& description);
    QString description() const { return QString::fromUtf8(what()); }
};

class DrawingSurface {
public:
    DrawingSurface();
    virtual ~DrawingSurface();
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    // --- Device ------------------------------------------------------------------------------
    // The printer the surface stands for, by the system's name for it. Choosing another one takes
    // effect with the next document.
    virtual QString deviceName() const { return deviceName_; }
    virtual void setDeviceName(const QString& name) { deviceName_ = name; }

    // --- Font -------------------------------------------------------------------------------
    QString fontName() const { return fontName_; }
    void setFontName(const QString& name) { fontName_ = name; }
    double fontSize() const { return fontSize_; }  // points
    void setFontSize(double points);
    bool fontBold() const { return bold_; }
    void setFontBold(bool bold) { bold_ = bold; }
    // The current font as drawn: pixel size in twips, no hinting, so measures do not depend on a
    // screen's resolution.
    QFont currentFont() const;

    // --- Position ---------------------------------------------------------------------------
    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double x) { x_ = x; }
    void setCurrentY(double y) { y_ = y; }
    void moveTo(double x, double y) { x_ = x; y_ = y; }

    // --- Text -------------------------------------------------------------------------------
    // Draws the text at the current position, then moves to the start of the next line. A line
    // break in the text ("\r\n" or "\n") continues the text at x 0 on the next line.
    void print(const QString& text);
    // As print, but the position stays on the line, just past the text.
    void printInline(const QString& text);
    // Draws a value that can be long inside its box, whose top left corner is (x, y): as
    // printInline when it fits, otherwise smaller and, when the box is tall enough, on more lines
    // (text_fit.h), so it is never cut and never runs over its neighbour. The font size in force
    // stays as it was; the position ends just past the text. Returns where the text went.
    QRectF printFitted(double x, double y, double width, double height, const QString& text);
    // Width and height in twips of a text in the current font; the height of an empty text is the
    // height of one line.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = {}) const;

    // --- Lines, boxes, pictures -------------------------------------------------------------
    // Thin black lines. Afterwards the current position is the end point (x2, y2).
    void line(double x1, double y1, double x2, double y2);
    // The outline of the rectangle between two corners, not filled.
    void box(double x1, double y1, double x2, double y2);
    // A picture with its top left corner at (x, y). At its own size when width and height are 0
    // (its pixels at 96 per inch, as pictures were loaded on the workstations); otherwise stretched
    // to width x height twips. A file that cannot be read throws PrintError.
    void paintPicture(const QString& path, double x, double y, double width = 0, double height = 0);
    void paintPicture(const QImage& image, double x, double y, double width = 0, double height = 0);
    static double pictureWidth(const QImage& image);   // its own size in twips
    static double pictureHeight(const QImage& image);

    // --- Page and document ------------------------------------------------------------------
    // The printable area (the scale of the surface) and the whole sheet, in twips, in the current
    // orientation.
    double scaleWidth() const;
    double scaleHeight() const;
    double pageWidth() const;
    double pageHeight() const;
    PaperSize paperSize() const { return paper_; }
    void setPaperSize(PaperSize paper);
    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation orientation);

    // 1 on the first page of a document.
    int page() const { return page_; }
    bool inDocument() const { return inDocument_; }
    // Ends the page and starts the next one (the current position goes to the top left corner).
    void newPage();
    // Ends the document: the printer prints it, a recording keeps it for the preview. Nothing
    // happens when nothing was drawn since the last end.
    void endDoc();

    // Font families a caller can choose from, the metric-compatible stand-ins of the Windows fonts
    // ("Arial", "Times New Roman", "Courier New") listed under their Windows names.
    static QStringList fontFamilies();

protected:
    // What a concrete surface draws. Coordinates are twips from the top left corner of the
    // printable area; text positions are the top left corner of the text.
    virtual void beginDocument() = 0;
    virtual void drawText(double x, double y, const QFont& font, const QString& text) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void drawBox(double x1, double y1, double x2, double y2) = 0;
    virtual void drawPicture(const QImage& image, double x, double y, double width, double height) = 0;
    virtual void startNextPage() = 0;
    virtual void finishDocument() = 0;
    // The printable area and the sheet in twips for the paper and orientation in force; called
    // whenever they are read.
    virtual QSizeF printableSize() const = 0;
    virtual QSizeF sheetSize() const = 0;
    // Paper or orientation changed; takes effect from the next page that starts.
    virtual void pageSetupChanged() {}

private:
    void ensureDocument();
    QString deviceName_;
    void printLines(const QString& text, bool newLineAfter);

    QString fontName_;
    double fontSize_ = 10;
    bool bold_ = false;
    double x_ = 0;
    double y_ = 0;
    PaperSize paper_ = PaperSize::Letter;
    Orientation orientation_ = Orientation::Portrait;
    int page_ = 0;
    bool inDocument_ = false;
};

// A number as printing it directly writes it: a blank in place of the plus sign, or the minus
// sign, then the digits with the program's decimal separator, then one blank (" 6,5 ", "-3 ").
QString printedNumber(double value);

// The sheet of a paper code in twips, portrait.
QSizeF sheetTwips(PaperSize paper);

// The program's system printer: one object for as long as the program runs. Unless something else
// was installed, a PrinterSurface on the workstation's default printer, made on first use.
DrawingSurface& printer();
// Installs a surface (not owned) in place of the printer and returns the previous one; nullptr
// goes back to the system printer. Tests install a RecordingSurface.
DrawingSurface* setPrinter(DrawingSurface* surface);

}  // namespace kalmeo::platform
