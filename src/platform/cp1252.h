#pragma once
// Windows-1252, the code page of the workstation files and of the text files exchanged with banks
// and agencies. Qt 6 brings no codec for it; Latin-1 differs in bytes 0x80-0x9F.

#include <QByteArray>
#include <QString>

namespace kalmeo::platform {

// Characters without a byte in the code page become '?'.
QByteArray toCp1252(const QString& text);
// Whether every character of the text has a byte in the code page (so toCp1252 loses nothing).
bool fitsCp1252(const QString& text);
// Every byte decodes; the five bytes the code page leaves undefined map to U+0081, U+008D, U+008F,
// U+0090 and U+009D, and encode back to themselves, so any byte string survives a round trip.
QString fromCp1252(const QByteArray& bytes);
// A text file written either in UTF-8 (with or without its byte-order mark) or in the code page, as
// files that come from outside are: UTF-8 when it starts with the mark or when its bytes are valid
// UTF-8 (plain ASCII reads the same either way), the code page otherwise. The mark is not part of
// the text.
QString fromUtf8OrCp1252(const QByteArray& bytes);

}  // namespace kalmeo::platform
