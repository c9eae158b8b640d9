/*
 * Draws on the printing surfaces and checks where things land, in twips of 1/1440 inch counted
 * from the corner of the printable area. A RecordingSurface keeps its drawing as a list of
 * operations, so layout, fonts and page counts are checked without a printer. A PrinterSurface
 * writes a PDF, whose words are read back with pdftotext and compared in points, 20 twips to the
 * point. Both share the same pen, font and page rules, and a recording can be replayed onto
 * another surface or painted as a preview. Drawing opens a document by itself and endDoc closes
 * it.
 */
#include "platform/ui/printing/drawing_surface.h"
#include "platform/ui/printing/printer_surface.h"
#include "platform/ui/printing/recording_surface.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalmeo::platform;

namespace {

// Words of a PDF with their boxes in points, from pdftotext -bbox.
struct Word {
    QString text;
    // The origin is the sheet's top left corner and y grows downward, so these compare directly
    // with surface coordinates once the margin is added.
    double xMin, yMin, xMax, yMax;
};

// Needs the pdftotext program on the machine. Returns the words of the whole document in one list
// with no mark of their page; `pageSize`, when given, receives the first page's size in points, or
// an empty string if none was found.
std::vector<Word> pdfWords(const QString& pdf, QString* pageSize = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A fatal assertion can't be used in a function that returns a value, so on failure this
    // records it and goes on with whatever output there is, possibly none.
    EXPECT_TRUE(p.waitForFinished(20000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression page(QStringLiteral(R"re(<page width="([0-9.]+)" height="([0-9.]+)")re"));
    if (pageSize) {
        const auto m = page.match(html);
        *pageSize = m.hasMatch() ? m.captured(1) + "x" + m.captured(2) : QString();
    }
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    std::vector<Word> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The pattern's fifth group is the text and the first four are the box, whereas the struct
        // begins with the text.
        out.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                       m.captured(4).toDouble()});
    }
    return out;
}

// Gives the first word equal to `text`, or null. The pointer leads into the caller's vector, so
// that vector has to outlive it.
const Word* find(const std::vector<Word>& words, const QString& text)
{
    for (const auto& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

}  // namespace

TEST(DrawingSurface, WindowsFontNamesMeasureWithTheirMetricTwins)
{
    // Arial's advances in 1/2048 em: H 1479, e 1139, l 455, o 1139. At 10 points (200 twips to the
    // em) "Hello" is 455.8 twips wide; a surface measuring at a screen resolution would be far off.
    RecordingSurface surface;
    surface.setFontName("Arial");
    surface.setFontSize(10);
    EXPECT_NEAR(surface.textWidth("Hello"), 4667.0 / 2048 * 200, 1.0);
    surface.setFontSize(20);
    EXPECT_NEAR(surface.textWidth("Hello"), 4667.0 / 2048 * 400, 2.0);
    surface.setFontBold(true);
    // Bold has to be measured with its own wider letters; the margin of 5 twips keeps rounding
    // from passing for a real difference.
    EXPECT_GT(surface.textWidth("Hello"), 4667.0 / 2048 * 400 + 5);

    EXPECT_EQ(QFontInfo(surface.currentFont()).family(), "Liberation Sans");
    const QStringList families = DrawingSurface::fontFamilies();
    // The Windows names must be offered for choosing although another family does the drawing.
    for (const char* name : {"Arial", "Times New Roman", "Courier New"})
        EXPECT_TRUE(families.contains(name)) << name;
}

TEST(DrawingSurface, PrintMovesToTheNextLineAndLinesEndAtTheirEndPoint)
{
    RecordingSurface s;
    s.setFontSize(10);
    const double lineHeight = s.textHeight();
    // Ten points are 200 twips, and a line is somewhat taller than its letters. The range catches
    // a height given in pixels or points before the positions below rely on it.
    ASSERT_GT(lineHeight, 200);
    ASSERT_LT(lineHeight, 260);

    s.moveTo(500, 1000);
    s.print("uno");
    // The pen returns to x 0, not to the 500 where the text began; printInline, below, leaves it
    // right after the text on the same line.
    EXPECT_DOUBLE_EQ(s.currentX(), 0);
    EXPECT_DOUBLE_EQ(s.currentY(), 1000 + lineHeight);

    s.moveTo(500, 2000);
    s.printInline("dos");
    EXPECT_DOUBLE_EQ(s.currentX(), 500 + s.textWidth("dos"));
    EXPECT_DOUBLE_EQ(s.currentY(), 2000);

    // A line break inside the text goes on at x 0 on the next line.
    s.moveTo(700, 3000);
    s.print("tres\r\ncuatro");
    const DrawOp* tres = s.findText("tres");
    const DrawOp* cuatro = s.findText("cuatro");
    ASSERT_TRUE(tres && cuatro);
    EXPECT_EQ(tres->x, 700);
    EXPECT_EQ(cuatro->x, 0);
    EXPECT_DOUBLE_EQ(cuatro->y, 3000 + lineHeight);
    // Two lines down, not three: "\r\n" counts as one break, and the end of print adds the other.
    EXPECT_DOUBLE_EQ(s.currentY(), 3000 + 2 * lineHeight);

    s.line(50, 100, 11500, 100);
    EXPECT_EQ(s.currentX(), 11500);
    EXPECT_EQ(s.currentY(), 100);
    s.box(50, 800, 11500, 2300);
    EXPECT_EQ(s.currentX(), 11500);
    // A box leaves the pen at its second corner, as a line does at its end point.
    EXPECT_EQ(s.currentY(), 2300);

    EXPECT_EQ(s.texts(), QStringList({"uno", "dos", "tres", "cuatro"}));
}

TEST(DrawingSurface, TextsKeepTheFontInForceWhenDrawn)
{
    RecordingSurface s;
    s.setFontName("Courier New");
    s.setFontSize(8);
    s.setFontBold(true);
    s.print("A");
    s.setFontBold(false);
    s.setFontSize(10.5);
    s.print("B");
    // Both texts are looked up after the font has changed, so an operation that referred to the
    // current font instead of keeping its own values would show the second text's settings for
    // "A".
    const DrawOp* a = s.findText("A");
    const DrawOp* b = s.findText("B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->fontName, "Courier New");
    EXPECT_TRUE(a->bold);
    EXPECT_EQ(a->fontSize, 8);
    EXPECT_FALSE(b->bold);
    EXPECT_EQ(b->fontSize, 10.5);
}

TEST(DrawingSurface, PrintableAndSheetSizesFollowPaperAndOrientation)
{
    struct Case {
        PaperSize paper;
        Orientation orientation;
        double scaleWidth, scaleHeight, pageWidth;
    };
    // The printable area is the sheet less 360 twips on each side: Letter is 12240 wide, and 12240
    // - 720 = 11520. Landscape exchanges width and height, and the margins stay the same.
    const Case cases[] = {
        {PaperSize::Letter, Orientation::Portrait, 11520, 15120, 12240},
        {PaperSize::Letter, Orientation::Landscape, 15120, 11520, 15840},
        {PaperSize::Legal, Orientation::Portrait, 11520, 19440, 12240},
        {PaperSize::Legal, Orientation::Landscape, 19440, 11520, 20160},
    };
    for (const auto& c : cases) {
        RecordingSurface s;
        s.setPaperSize(c.paper);
        s.setOrientation(c.orientation);
        EXPECT_EQ(s.scaleWidth(), c.scaleWidth);
        EXPECT_EQ(s.scaleHeight(), c.scaleHeight);
        EXPECT_EQ(s.pageWidth(), c.pageWidth);
    }
}

TEST(DrawingSurface, PagesAndDocumentsAreCounted)
{
    RecordingSurface s;
    EXPECT_EQ(s.page(), 0);
    s.endDoc();  // nothing drawn: no document
    EXPECT_EQ(s.endedDocuments(), 0);

    s.print("p1");
    // The first drawing opens the document and its first page; until then the page number is 0.
    EXPECT_EQ(s.page(), 1);
    s.moveTo(3000, 4000);
    s.newPage();
    EXPECT_EQ(s.page(), 2);
    EXPECT_EQ(s.currentX(), 0);
    EXPECT_EQ(s.currentY(), 0);
    // Page 2 is already open, so the new orientation applies from the next page on. The sheets
    // checked below, indexed from 0, are 12240 wide for page 2 and 15840 for page 3.
    s.setOrientation(Orientation::Landscape);
    s.newPage();
    s.print("p3");
    s.endDoc();
    s.print("second document");
    s.endDoc();

    EXPECT_EQ(s.endedDocuments(), 2);
    // The recording counts pages across documents, three and one, while an operation's `page`
    // starts again at 1 in each document and its `document` counts from 0.
    ASSERT_EQ(s.pageCount(), 4);
    EXPECT_EQ(s.findText("p3")->page, 3);
    EXPECT_EQ(s.findText("second document")->document, 1);
    EXPECT_EQ(s.findText("second document")->page, 1);
    EXPECT_EQ(s.pageSheet(1).width(), 12240);
    EXPECT_EQ(s.pageSheet(2).width(), 15840);
    // Settings carry over to the next document, as on the printer object.
    EXPECT_EQ(s.orientation(), Orientation::Landscape);
}

TEST(DrawingSurface, PicturesTakeTheirOwnSizeAtNinetySixPerInch)
{
    QTemporaryDir dir;
    QImage image(96, 48, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setDotsPerMeterX(11811);  // 300 dpi in the file: not what sizes it
    const QString path = dir.filePath("logo.gif");
    // The content is PNG under a .gif name, so the picture loads only if its format is told from
    // the content.
    ASSERT_TRUE(image.save(path, "PNG"));

    RecordingSurface s;
    s.paintPicture(path, 10000, 980);
    const DrawOp& op = s.operations().back();
    EXPECT_EQ(op.kind, DrawOp::Kind::Picture);
    EXPECT_EQ(op.x, 10000);
    EXPECT_EQ(op.y, 980);
    // For a picture these two fields hold width and height, not the far corner: 96 pixels make an
    // inch, 1440 twips, and 48 make half of one.
    EXPECT_EQ(op.x2, 1440);
    EXPECT_EQ(op.y2, 720);

    s.paintPicture(path, 0, 0, 500, 300);
    EXPECT_EQ(s.operations().back().x2, 500);

    EXPECT_THROW(s.paintPicture(dir.filePath("missing.gif"), 0, 0), PrintError);
}

// A value that can be long stays inside its box: as it is when it fits, a little smaller on one
// line when that is enough, wrapped within the height of the box when that gives clearly larger
// type than one line would. The size in force stays.
TEST(DrawingSurface, ALongValueIsDrawnInsideItsBox)
{
    const QString nombre = QStringLiteral("FERNÁNDEZ-ÑÚÑEZ DE LA FUENTE PAZ MARÍA JOSÉ DE LOS ÁNGELES");
    const QString monto = QStringLiteral("Novecientos noventa y nueve millones novecientos noventa y nueve mil "
                                         "novecientos noventa y nueve pesos");
    struct Caso {
        QString texto;
        double ancho, alto;
        size_t lineas;
        bool igual;  // drawn at the size in force
    };
    // The same subject shows both ways out: in 3500 twips it shrinks slightly to stay on one line,
    // in 2500 it keeps its 8 points on two. The name has 200 twips of height for two lines, under
    // 100 each, so it must shrink as well as wrap.
    const Caso casos[] = {
        {QStringLiteral("LENGUAJE"), 3500, 420, 1, true},
        {nombre, 2500, 200, 2, false},
        {QStringLiteral("HISTORIA, GEOGRAFÍA Y CIENCIAS SOCIALES"), 3500, 420, 1, false},
        {QStringLiteral("HISTORIA, GEOGRAFÍA Y CIENCIAS SOCIALES"), 2500, 420, 2, true},
        {monto, 2415, 420, 3, false},
    };
    for (const Caso& c : casos) {
        RecordingSurface s;
        s.setFontSize(8);
        const QRectF caja(1000, 2000, c.ancho, c.alto);
        const QRectF dibujado = s.printFitted(caja.x(), caja.y(), caja.width(), caja.height(), c.texto);
        EXPECT_EQ(s.fontSize(), 8);
        QStringList partes;
        size_t lineas = 0;
        for (const DrawOp& op : s.operations()) {
            ++lineas;
            partes << op.text;
            EXPECT_TRUE(caja.contains(QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2))))
                    << op.text.toStdString() << " " << op.x2 << "," << op.y2;
            EXPECT_EQ(op.fontSize == 8, c.igual) << op.fontSize;
        }
        EXPECT_EQ(lineas, c.lineas) << c.texto.toStdString();
        // Joining the pieces with a blank must give back the value, so nothing is dropped and
        // lines break only at blanks.
        EXPECT_EQ(partes.join(QLatin1Char(' ')), c.texto);
        EXPECT_TRUE(caja.contains(dibujado));
        EXPECT_EQ(s.currentX(), s.operations().back().x2);
    }
}

TEST(DrawingSurface, NumbersPrintedDirectlyCarryTheirSignPlaceAndATrailingBlank)
{
    // The first place is the sign's: a blank in " 6,5 ", the minus in "-3,25 ". Text placed after
    // a number depends on these blanks for its position.
    const std::pair<double, const char*> cases[] = {{6.5, " 6,5 "}, {7, " 7 "}, {0, " 0 "}, {-3.25, "-3,25 "}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(printedNumber(value), text) << value;
}

TEST(PrinterSurface, PdfPlacesTextsByTwipsFromThePrintableArea)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("page.pdf");
    auto surface = PrinterSurface::toPdf(pdf);
    EXPECT_EQ(surface->scaleWidth(), 11520);
    EXPECT_EQ(surface->pageWidth(), 12240);

    surface->setFontName("Arial");
    surface->setFontSize(10);
    surface->moveTo(100, 200);
    surface->print("COLEGIO");
    surface->moveTo(9800, 400);
    surface->print("FECHA");
    const double w = surface->textWidth("CENTRADO");
    // Half of 11520 is 5760; with the 360 of margin the centre falls at 6120 twips, which is the
    // 306 points expected below, half of a 612-point sheet.
    surface->moveTo(surface->scaleWidth() / 2 - w / 2, 1000);
    surface->print("CENTRADO");
    surface->box(50, 800, 11500, 2300);
    surface->newPage();
    surface->moveTo(0, 0);
    surface->print("SEGUNDA");
    // The PDF is complete only once the document is ended, so this has to come before the words
    // are read.
    surface->endDoc();

    QString size;
    const auto words = pdfWords(pdf, &size);
    EXPECT_EQ(size, "612.000000x792.000000");
    // A quarter inch margin is 18 points; a twip is 1/20 point.
    const Word* colegio = find(words, "COLEGIO");
    const Word* fecha = find(words, "FECHA");
    const Word* centrado = find(words, "CENTRADO");
    ASSERT_TRUE(colegio && fecha && centrado);
    // The 100 twips are 5 points, so the word should start at 23. The tolerance takes in the small
    // gap between the pen's position and the letter's edge.
    EXPECT_NEAR(colegio->xMin, 18 + 100 / 20.0, 1.5);
    EXPECT_NEAR(colegio->yMin, 18 + 200 / 20.0, 1.5);
    EXPECT_NEAR(fecha->xMin, 18 + 9800 / 20.0, 1.5);
    EXPECT_NEAR(fecha->yMin, 18 + 400 / 20.0, 1.5);
    // Measured and drawn widths agree: the centred word sits in the middle of the sheet.
    EXPECT_NEAR((centrado->xMin + centrado->xMax) / 2, 306, 1.5);
    EXPECT_NEAR(centrado->xMax - centrado->xMin, w / 20.0, 1.5);
    ASSERT_TRUE(find(words, "SEGUNDA"));

    // Font sizes are true points: 10-point capitals are about 7 points high.
    EXPECT_NEAR(fecha->yMax - fecha->yMin, 11.5, 1.5);
}

TEST(PrinterSurface, ASecondDocumentReplacesThePdfAndAnUnwritablePathFails)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("doc.pdf");
    auto surface = PrinterSurface::toPdf(pdf);
    surface->print("PRIMERO");
    surface->endDoc();
    // Set between two documents, the orientation applies to the second one from its first page,
    // hence the exchanged page size below.
    surface->setOrientation(Orientation::Landscape);
    surface->print("SEGUNDO");
    surface->endDoc();
    QString size;
    const auto words = pdfWords(pdf, &size);
    EXPECT_FALSE(find(words, "PRIMERO"));
    EXPECT_TRUE(find(words, "SEGUNDO"));
    EXPECT_EQ(size, "792.000000x612.000000");

    // Creating the surface doesn't touch the file. The path is tried when the first drawing opens
    // the document, so callers must expect the error from print.
    auto broken = PrinterSurface::toPdf(dir.filePath("no/such/folder/doc.pdf"));
    EXPECT_THROW(broken->print("x"), PrintError);
}

TEST(RecordingSurface, ReplaysOntoAnotherSurfaceAndPaintsAPreview)
{
    RecordingSurface recorded;
    recorded.setFontSize(12);
    recorded.setFontBold(true);
    recorded.moveTo(1000, 1000);
    recorded.print("TITULO");
    recorded.line(50, 1500, 11500, 1500);
    recorded.newPage();
    recorded.setFontBold(false);
    recorded.moveTo(200, 300);
    recorded.printInline("pie");
    recorded.endDoc();

    RecordingSurface copy;
    recorded.replay(copy);
    // The sizes are asserted first because the loop indexes both lists with the same number.
    ASSERT_EQ(copy.operations().size(), recorded.operations().size());
    for (size_t i = 0; i < copy.operations().size(); ++i) {
        const auto& a = recorded.operations()[i];
        const auto& b = copy.operations()[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.page, b.page);
        EXPECT_EQ(a.bold, b.bold);
        EXPECT_EQ(a.fontSize, b.fontSize);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
    }
    // Replaying also ends the document, so the caller doesn't have to call endDoc on the target.
    EXPECT_EQ(copy.endedDocuments(), 1);

    // The preview draws the page in twips on whatever scale the widget sets.
    QImage page(612, 792, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.scale(1 / 20.0, 1 / 20.0);
    // After the scaling, the shift is in twips: 360 of them move the drawing 18 pixels. In the
    // opposite order it would move 360 pixels.
    painter.translate(360, 360);
    recorded.paintPage(painter, 0);
    painter.end();
    int dark = 0;
    for (int x = 0; x < page.width(); ++x)
        dark += qGray(page.pixel(x, 18 + 1500 / 20)) < 128;
    EXPECT_GT(dark, 500);  // the rule across the page
}
