#pragma once
// The text of a PDF as pdftotext (poppler) reads it, for checking rendered reports.

#include <QString>

namespace kalmeo::test {

// The whole document's text with its layout kept ("-layout"); pages are separated by form feeds.
// Fails the calling test (and returns empty text) when pdftotext can't be run.
QString pdfText(const QString& pdfPath);

}  // namespace kalmeo::test
