/*
 * Poppler's command line tools do the reading and drawing, and the code here parses what they give
 * back. run() turns a tool's failure into a failed test and empty output, so callers carry on with
 * no text or no words. Words from pdfWords() keep their coordinates for pdfLineAt() to gather into
 * lines, and images from pdfPageImage() can go to imageDistance().
 */
#include "testkit/pdf_text.h"

#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace kalmeo::test {

namespace {

QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Also false when the program never started or takes over 60 seconds.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

QString unescaped(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // Must come last: "&amp;lt;" stands for the text "&lt;", and decoding the ampersand first
    // would turn it into "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

}  // namespace

QString pdfText(const QString& pdfPath)
{
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                               QStringLiteral("UTF-8"), pdfPath, QStringLiteral("-")}));
}

std::vector<PdfWord> pdfWords(const QString& pdfPath)
{
    const QString html = QString::fromUtf8(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath,
                                          QStringLiteral("-")}));
    std::vector<PdfWord> words;
    // One pattern finds both page tags and words, so matches come in document order and each word
    // falls under the page last counted. A page tag leaves the five groups empty.
    static const QRegularExpression token(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int page = 0;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.push_back(PdfWord{page, unescaped(m.captured(5)), m.captured(1).toDouble(), m.captured(2).toDouble(),
                                m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

QString pdfLineAt(const std::vector<PdfWord>& words, int page, double top)
{
    // Keyed by left edge, so words come out left to right whatever their order in the list; a
    // second word at the very same edge replaces the first.
    QMap<double, QString> line;
    for (const PdfWord& w : words)
        if (w.page == page && std::fabs(w.y0 - top) < 1.0)
            line.insert(w.x0, w.text);
    return QStringList(line.values()).join(QLatin1Char(' '));
}

QImage pdfPageImage(const QString& pdfPath, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("pagina"));
    // With -singlefile the tool adds no page number to the name, which is why the image is found
    // at prefix plus ".png".
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                     QString::number(page), QStringLiteral("-l"), QString::number(page),
                                     QStringLiteral("-singlefile"), pdfPath, prefix});
    QImage image(prefix + QStringLiteral(".png"));
    if (image.isNull())
        ADD_FAILURE() << "no image of page " << page << " of " << pdfPath.toStdString();
    // The pixels are already in memory, so the image outlives the temporary folder.
    return image.convertToFormat(QImage::Format_RGB32);
}

double imageDistance(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull()) {
        ADD_FAILURE() << "images of different sizes";
        // The largest distance possible, so a check for closeness fails as well.
        return 255;
    }
    // In this format a pixel is one 32-bit QRgb, which the casts of the row pointers below rely
    // on.
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double total = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            total += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col])) +
                     std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    // Averages over three channels per pixel: in a 2x1 image with one pixel 30 apart in each
    // channel, 90 / 6 = 15.
    return total / (3.0 * x.width() * x.height());
}

}  // namespace kalmeo::test
