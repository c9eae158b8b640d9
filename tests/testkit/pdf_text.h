#pragma once
// The text of a PDF as pdftotext (poppler) reads it, for checking rendered reports; where each word
// stands; and a page drawn as pdftoppm draws it, for comparing colours and pictures.

#include <QImage>
#include <QString>

#include <vector>

namespace kalmeo::test {

// The whole document's text with its layout kept ("-layout"); pages are separated by form feeds.
// Fails the calling test (and returns empty text) when pdftotext can't be run.
QString pdfText(const QString& pdfPath);

// A word and its box, in points from the page's top left corner; pages from 1.
struct PdfWord {
    int page = 0;
    QString text;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
std::vector<PdfWord> pdfWords(const QString& pdfPath);
// The words of one line of the page (same top within a point), left to right, joined by blanks.
QString pdfLineAt(const std::vector<PdfWord>& words, int page, double top);

// One page (from 1) drawn at the given resolution; a null image (and a failed test) when pdftoppm
// can't be run.
QImage pdfPageImage(const QString& pdfPath, int page, int dpi);

// How far two images of the same size are apart: the mean difference of their channels (0 to 255).
double imageDistance(const QImage& a, const QImage& b);

}  // namespace kalmeo::test
