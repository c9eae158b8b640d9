#include "platform/cp1252.h"

#include <QStringDecoder>

namespace kalmeo::platform {

namespace {

// Bytes 0x80 to 0x9F; the undefined ones stand for the control character of the same number.
constexpr char16_t high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char encode(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (high[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

QByteArray toCp1252(const QString& text)
{
    // Never more bytes than characters: written in place, not appended one by one (a print run's
    // forms are thousands of lines).
    QByteArray out(text.size(), Qt::Uninitialized);
    char* const bytes = out.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character outside the basic plane is one '?', not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes[n++] = '?';
            ++i;
            continue;
        }
        bytes[n++] = c.isSurrogate() ? '?' : encode(c.unicode());
    }
    out.truncate(n);
    return out;
}

bool fitsCp1252(const QString& text)
{
    for (const QChar c : text)
        if (c.isSurrogate() || (encode(c.unicode()) == '?' && c != QLatin1Char('?')))
            return false;
    return true;
}

QString fromCp1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        out.append(u >= 0x80 && u <= 0x9F ? QChar(high[u - 0x80]) : QChar(u));
    }
    return out;
}

QString fromUtf8OrCp1252(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString texto = utf8(bytes);
    return utf8.hasError() ? fromCp1252(bytes) : texto;
}

}  // namespace kalmeo::platform
