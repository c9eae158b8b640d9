// Reading, rounding and writing numbers. Every rounding goes through the value's decimal form, the
// digits a person would write for it, so that binary fractions never decide a tie.

#include "platform/values.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kalmeo::platform {

ConversionError::ConversionError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number)
{
}

// Covers infinity and NaN as well as results too large for the target type.
OverflowError::OverflowError() : ConversionError(6, QStringLiteral("Desbordamiento")) {}

TypeMismatchError::TypeMismatchError() : ConversionError(13, QStringLiteral("No coinciden los tipos"))
{
}

namespace {

// Both marks are looked up at every call, so a change affects how later text is read: with these
// values "1.234" is 1234, with the two swapped it is 1.234.
QChar gDecimal = QLatin1Char(',');
QChar gThousands = QLatin1Char('.');

// value = 0.d1d2d3... x 10^point; digits carry no leading or trailing zeros, none at all for zero.
struct DecimalForm {
    bool negative = false;
    std::string digits;
    // The point may lie outside the digits: 0.05 is "5" with point -1, and 100 is "1" with point
    // 3.
    int point = 0;
};

// Precision is used as the number of significant digits. At 15 digits 2.675, which is stored
// slightly below that value, becomes exactly "2675" with point 1, so later steps see a true tie.
// Zero returns early without a sign, even for -0.0.
DecimalForm decimalForm(double value, Precision precision)
{
    if (!std::isfinite(value))
        throw OverflowError();
    DecimalForm form;
    if (value == 0)
        return form;
    form.negative = value < 0;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, int(precision) - 1);
    const std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            form.digits += text[i];
    }
    // Scientific text has one digit before its point and this form has none, hence the extra 1:
    // 1234.5 is written with e+03 and gets point 4.
    form.point = std::stoi(text.substr(e + 1)) + 1;
    while (!form.digits.empty() && form.digits.back() == '0')
        form.digits.pop_back();
    return form;
}

enum class Rounding { HalfEven, HalfAwayFromZero, Truncate };

// Expects a form without trailing zeros and returns one. Decimals may be negative to round to tens
// or hundreds: 1250 with -2 is "125" with point 4, keeps two digits, and gives 1200 half-even or
// 1300 half away from zero.
DecimalForm rounded(DecimalForm form, int decimals, Rounding rule)
{
    // The number of leading digits that survive. For 12.345 with two decimals it is 2 + 2 = 4, and
    // the fifth digit decides the rounding.
    const int keep = form.point + decimals;
    if (keep >= int(form.digits.size()))
        return form;
    if (keep < 0) {
        // The first digit lies beyond the one after the last kept place: less than a half.
        form.digits.clear();
        return form;
    }
    const char first = form.digits[std::size_t(keep)];
    const bool restNonZero = int(form.digits.size()) > keep + 1;  // no trailing zeros are kept
    bool up = false;
    switch (rule) {
    case Rounding::HalfEven:
        if (first > '5' || (first == '5' && restNonZero))
            up = true;
        else if (first == '5')
            up = keep > 0 && (form.digits[std::size_t(keep - 1)] - '0') % 2 == 1;
        break;
    case Rounding::HalfAwayFromZero:
        up = first >= '5';
        break;
    case Rounding::Truncate:
        break;
    }
    form.digits.resize(std::size_t(keep));
    if (up) {
        // The carry runs left through nines. If it passes the first digit, a new 1 goes in front
        // and the point moves: 9.96 to one decimal goes from "99" to "100" with point 2, which is
        // 10.
        int i = keep - 1;
        while (i >= 0 && form.digits[std::size_t(i)] == '9')
            form.digits[std::size_t(i--)] = '0';
        if (i >= 0) {
            ++form.digits[std::size_t(i)];
        } else {
            form.digits.insert(form.digits.begin(), '1');
            ++form.point;
        }
    }
    // Cutting and carrying can both leave zeros at the end, and rounded and toInt64's callers
    // count on their absence to tell a tie from more than a half.
    while (!form.digits.empty() && form.digits.back() == '0')
        form.digits.pop_back();
    return form;
}

double toDouble(const DecimalForm& form)
{
    if (form.digits.empty())
        return form.negative ? -0.0 : 0.0;
    // A form such as "1234" with point 2 is spelled "0.1234e2" and parsed, which gives the nearest
    // double. from_chars pays no attention to the locale.
    const std::string text = "0." + form.digits + "e" + std::to_string(form.point);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return form.negative ? -value : value;
}

// The whole part of a form already rounded to whole units.
qint64 toInt64(const DecimalForm& form)
{
    if (form.digits.empty())
        return 0;
    // More than 19 whole digits can't fit a qint64, so the loop below runs at most 19 times.
    if (form.point > 19)
        throw OverflowError();
    quint64 magnitude = 0;
    for (int i = 0; i < form.point; ++i) {
        // Trimmed zeros are put back here: 1200 is held as "12" with point 4.
        const int digit = i < int(form.digits.size()) ? form.digits[std::size_t(i)] - '0' : 0;
        if (magnitude > (std::numeric_limits<quint64>::max() - digit) / 10)
            throw OverflowError();
        magnitude = magnitude * 10 + quint64(digit);
    }
    // The negative range reaches one further than the positive one. Negating in unsigned
    // arithmetic below lets that lowest value through without signed overflow.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (form.negative ? 1 : 0);
    if (magnitude > limit)
        throw OverflowError();
    return form.negative ? qint64(0 - magnitude) : qint64(magnitude);
}

// Parses an ASCII number already stripped to [-]digits[.digits][e[-]digits].
double parseClean(const std::string& text, int magnitudeHint)
{
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports too large and too small with the same code and leaves the value alone, so
    // the hint tells them apart: 1e400 throws, 1e-400 becomes 0.
    if (result.ec == std::errc::result_out_of_range) {
        if (magnitudeHint > 0)
            throw OverflowError();
        return 0;
    }
    return value;
}

// Accepts ASCII digits only, which is what makes the callers' narrowing to char lossless;
// QChar::isDigit would let in digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "D" is read like "E", so "1D3" is 1000; assemble writes "e" for both because from_chars knows no
// "D".
bool isExponentLetter(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    return u == u'E' || u == u'D';
}

// Mantissa and exponent as read, turned into a double.
double assemble(bool negative, const std::string& whole, const std::string& fraction,
                bool exponentNegative, const std::string& exponent)
{
    // A zero mantissa ends here, whatever its exponent, and "-0" loses its sign.
    if (whole.find_first_not_of('0') == std::string::npos
        && fraction.find_first_not_of('0') == std::string::npos)
        return 0;
    std::string text = negative ? "-" : "";
    text += whole.empty() ? "0" : whole;
    if (!fraction.empty())
        text += "." + fraction;
    int exponentValue = 0;
    if (!exponent.empty()) {
        text += exponentNegative ? "e-" : "e";
        text += exponent;
        // Long exponents are capped so that std::stoi can't fail. The cap touches only the hint;
        // the text keeps the exponent as read.
        exponentValue = exponent.size() > 6 ? 1000000 : std::stoi(exponent);
        if (exponentNegative)
            exponentValue = -exponentValue;
    }
    const auto firstSignificant = whole.find_first_not_of('0');
    // A rough size, needed only if the parse goes out of range: 1234e400 gives 4 + 400 = 404,
    // which is positive and means overflow.
    const int magnitude = firstSignificant == std::string::npos
                              ? exponentValue
                              : int(whole.size() - firstSignificant) + exponentValue;
    return parseClean(text, magnitude);
}

// Needs at least one digit, which plainNumber ensures. The three cases are a value below one ("5"
// with point -1 gives "0,05"), a whole number that needs its zeros back, and a point among the
// digits.
QString placeDigits(const DecimalForm& form, QChar decimal)
{
    const int length = int(form.digits.size());
    const QString digits = QString::fromLatin1(form.digits.data(), length);
    if (form.point <= 0)
        return QStringLiteral("0") + decimal + QString(-form.point, QLatin1Char('0')) + digits;
    if (form.point >= length)
        return digits + QString(form.point - length, QLatin1Char('0'));
    return digits.left(form.point) + decimal + digits.mid(form.point);
}

QString plainNumber(double value, Precision precision, QChar decimal)
{
    const DecimalForm form = decimalForm(value, precision);
    if (form.digits.empty())
        return QStringLiteral("0");
    const QString sign = form.negative ? QStringLiteral("-") : QString();
    const int exponent = form.point - 1;
    // Very large and very small values switch to exponent form: 0.0001 has exponent -4 and is
    // written out, while 0.00001 becomes "1E-05".
    if (exponent >= int(precision) || exponent < -4) {
        QString mantissa = QString::fromLatin1(form.digits.data(), 1);
        if (form.digits.size() > 1)
            mantissa += decimal + QString::fromLatin1(form.digits.data() + 1, int(form.digits.size()) - 1);
        const QString power = QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
        return sign + mantissa + (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + power;
    }
    return sign + placeDigits(form, decimal);
}

// The text is filled only for literals, and formatNumber makes at most one Point.
struct PatternToken {
    enum Kind { Literal, Zero, Hash, Point } kind;
    QString text;
};

}  // namespace

void ConfiguraSeparadores()
{
    setSeparators(QLatin1Char(','), QLatin1Char('.'));
}

// The two marks must differ, because readNumber tests for the thousands mark first: if both were
// commas, "1,5" would read as 15.
void setSeparators(QChar decimal, QChar thousands)
{
    gDecimal = decimal;
    gThousands = thousands;
}

QChar decimalSeparator()
{
    return gDecimal;
}

QChar thousandsSeparator()
{
    return gThousands;
}

// Reads as much as it can from the start and ignores the rest: "12abc" is 12, "1 2 3" is 123 and
// "abc" is 0. The decimal mark is always the point, so "1,5" gives 1. A number too large for a
// double throws OverflowError.
double val(const QString& text)
{
    // Blanks vanish wherever they stand, so read from a copy without them.
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            s += c;
    }
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        negative = s[i++] == QLatin1Char('-');
    std::string whole, fraction, exponent;
    while (i < s.size() && isDigit(s[i]))
        whole += char(s[i++].unicode());
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            fraction += char(s[i++].unicode());
    }
    if (whole.empty() && fraction.empty())
        return 0;
    bool exponentNegative = false;
    // An exponent letter without digits has no effect here, so "12E" is 12, while readNumber
    // refuses it.
    if (i < s.size() && isExponentLetter(s[i])) {
        qsizetype j = i + 1;
        bool minus = false;
        if (j < s.size() && (s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+')))
            minus = s[j++] == QLatin1Char('-');
        while (j < s.size() && isDigit(s[j]))
            exponent += char(s[j++].unicode());
        exponentNegative = minus;
    }
    return assemble(negative, whole, fraction, exponentNegative, exponent);
}

// Unlike val, the whole text must be a number in the current separators, with only outer spaces
// and tabs forgiven. A number beyond the range of a double throws instead of returning nothing.
std::optional<double> readNumber(const QString& text)
{
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype begin = 0, end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    qsizetype i = begin;
    bool negative = false;
    if (i < end && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    std::string whole, fraction, exponent;
    // Thousands marks are skipped anywhere after the first digit, without checking for groups of
    // three: with "." as the mark, "1.234" is 1234 and "1.5" is 15.
    for (; i < end; ++i) {
        if (isDigit(text[i]))
            whole += char(text[i].unicode());
        else if (!(text[i] == gThousands && !whole.empty()))
            break;
    }
    if (i < end && text[i] == gDecimal) {
        for (++i; i < end && isDigit(text[i]); ++i)
            fraction += char(text[i].unicode());
    }
    // One side of the decimal mark is enough: ",5" and "5," are numbers, a lone "," is not.
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    bool exponentNegative = false;
    if (i < end && isExponentLetter(text[i])) {
        ++i;
        if (i < end && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
            exponentNegative = text[i++] == QLatin1Char('-');
        for (; i < end && isDigit(text[i]); ++i)
            exponent += char(text[i].unicode());
        if (exponent.empty())
            return std::nullopt;
    }
    // Anything left over refuses the text, including a blank between digits.
    if (i != end)
        return std::nullopt;
    return assemble(negative, whole, fraction, exponentNegative, exponent);
}

double toDouble(const QString& text)
{
    const auto value = readNumber(text);
    if (!value)
        throw TypeMismatchError();
    return *value;
}

bool isNumeric(const QString& text)
{
    return readNumber(text).has_value();
}

qint64 roundHalfEven(double value, Precision precision)
{
    return toInt64(rounded(decimalForm(value, precision), 0, Rounding::HalfEven));
}

// With enough digits cut off by the precision, 2.675 to two decimals is a tie after an odd 7 and
// gives 2.68, though its binary value lies below the tie.
double roundHalfEven(double value, int decimals, Precision precision)
{
    return toDouble(rounded(decimalForm(value, precision), decimals, Rounding::HalfEven));
}

double roundHalfAwayFromZero(double value, int decimals, Precision precision)
{
    return toDouble(rounded(decimalForm(value, precision), decimals, Rounding::HalfAwayFromZero));
}

// Cutting the decimal form avoids losing a unit to binary error: 0.29 * 100 is stored just under
// 29, but at 15 digits it reads 29 and truncates to 29.
double truncateDecimals(double value, int decimals, Precision precision)
{
    return toDouble(rounded(decimalForm(value, precision), decimals, Rounding::Truncate));
}

// The range is checked after rounding: 32767.4 fits as 32767, while 32767.5 rounds to 32768 and
// throws.
qint16 roundToInt16(double value)
{
    const qint64 whole = roundHalfEven(value);
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
        throw OverflowError();
    return qint16(whole);
}

qint32 roundToInt32(double value)
{
    const qint64 whole = roundHalfEven(value);
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        throw OverflowError();
    return qint32(whole);
}

qint16 roundToInt16(const QString& text)
{
    return roundToInt16(toDouble(text));
}

qint32 roundToInt32(const QString& text)
{
    return roundToInt32(toDouble(text));
}

QString numberToText(double value, Precision precision)
{
    return plainNumber(value, precision, gDecimal);
}

// val can read this text back whatever separators are set, since both use the point.
QString numberToInvariantText(double value, Precision precision)
{
    return plainNumber(value, precision, QLatin1Char('.'));
}

// Splits the pattern into tokens, counts the placeholders, rounds once to the decimals they allow,
// then fills the tokens in order. In the pattern "." and "," have fixed roles; the output uses the
// current separators.
QString formatNumber(double value, const QString& pattern, Precision precision)
{
    if (pattern.isEmpty())
        return numberToText(value, precision);

    std::vector<PatternToken> tokens;
    bool grouping = false;
    bool seenPoint = false;
    bool seenPlaceholder = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\\')) {
            if (++i < pattern.size())
                tokens.push_back({PatternToken::Literal, QString(pattern[i])});
        } else if (c == QLatin1Char('"')) {
            const qsizetype close = pattern.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = close < 0 ? pattern.size() : close;
            tokens.push_back({PatternToken::Literal, pattern.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            tokens.push_back({c == QLatin1Char('0') ? PatternToken::Zero : PatternToken::Hash, {}});
            seenPlaceholder = true;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            tokens.push_back({PatternToken::Point, {}});
            seenPoint = true;
        } else if (c == QLatin1Char(',')) {
            // A comma turns on grouping only after a placeholder and before the point, as in
            // "#,##0"; elsewhere it is dropped. A second point falls through to the literals.
            if (!seenPoint && seenPlaceholder)
                grouping = true;
        } else {
            tokens.push_back({PatternToken::Literal, QString(c)});
        }
    }

    // For "#,##0.0#" this gives 4 whole slots, at least 1 whole digit, 2 decimals and at least 1
    // decimal. After the first zero every later whole slot counts as required, and the last zero
    // after the point sets the required decimals.
    int wholeSlots = 0, decimals = 0, minWhole = 0, minDecimals = 0;
    {
        bool afterPoint = false;
        bool zeroSeen = false;
        for (const auto& token : tokens) {
            if (token.kind == PatternToken::Point) {
                afterPoint = true;
            } else if (token.kind == PatternToken::Zero || token.kind == PatternToken::Hash) {
                if (afterPoint) {
                    ++decimals;
                    if (token.kind == PatternToken::Zero)
                        minDecimals = decimals;
                } else {
                    ++wholeSlots;
                    zeroSeen = zeroSeen || token.kind == PatternToken::Zero;
                    if (zeroSeen)
                        ++minWhole;
                }
            }
        }
    }

    // The sign follows the value before rounding: -0.04 with "0.0" gives "-0,0".
    const bool negative = value < 0;
    // Rounding comes before the digits are split, so a carry can reach the whole part: 9.96 with
    // "0.0" gives "10,0".
    const DecimalForm form = rounded(decimalForm(value, precision), decimals, Rounding::HalfAwayFromZero);
    const int length = int(form.digits.size());
    QString whole;
    for (int k = 0; k < form.point; ++k)
        whole += k < length ? QChar(form.digits[std::size_t(k)]) : QLatin1Char('0');
    if (whole.size() < minWhole)
        whole = QString(minWhole - whole.size(), QLatin1Char('0')) + whole;
    QString fraction;
    for (int k = 0; k < decimals; ++k) {
        // The index is negative for zeros right after the point: 0.05 has point -1, so the first
        // decimal is "0" and the second is the digit 5.
        const int index = form.point + k;
        fraction += index >= 0 && index < length ? QChar(form.digits[std::size_t(index)]) : QLatin1Char('0');
    }
    // Only zeros in optional places go: 1.5 with "0.00" keeps both decimals, with "0.0#" just one.
    while (fraction.size() > minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    const int wholeLength = int(whole.size());
    // Grouping depends on the distance from the right end of the whole number, so digits written
    // in several pieces get the same marks as if written at once.
    auto wholeDigits = [&](int from, int to) {
        QString out;
        for (int j = from; j < to; ++j) {
            out += whole[j];
            const int right = wholeLength - 1 - j;
            if (grouping && right > 0 && right % 3 == 0)
                out += gThousands;
        }
        return out;
    };

    // The sign goes before everything, literals included: -5 with "$0" gives "-$5".
    QString out = negative ? QStringLiteral("-") : QString();
    int slot = 0;
    int decimalSlot = 0;
    bool wholeWritten = false;
    for (const auto& token : tokens) {
        switch (token.kind) {
        case PatternToken::Literal:
            out += token.text;
            break;
        case PatternToken::Point:
            // Reached only when no placeholder stands before the point: 12.3 with ".00" still
            // shows its whole part, as "12,30".
            if (!wholeWritten) {
                out += wholeDigits(0, wholeLength);
                wholeWritten = true;
            }
            out += gDecimal;
            break;
        case PatternToken::Zero:
        case PatternToken::Hash:
            if (wholeWritten) {
                if (decimalSlot < fraction.size())
                    out += fraction[decimalSlot];
                ++decimalSlot;
            } else {
                // Placeholders take digits from the right; the first also takes any extra ones.
                const int fromRight = wholeSlots - 1 - slot;
                const int index = wholeLength - 1 - fromRight;
                // For 12345 with "##-##" the first slot has index 1 and writes "12", and the
                // others write "3", "4" and "5", giving "123-45". A negative index means the
                // number has no digit for that slot, so nothing is written.
                if (slot == 0 && index > 0)
                    out += wholeDigits(0, index + 1);
                else if (index >= 0)
                    out += wholeDigits(index, index + 1);
                if (++slot == wholeSlots)
                    wholeWritten = true;
            }
            break;
        }
    }
    // A pattern with no whole placeholder and no point gets the whole part after its literals.
    if (!wholeWritten)
        out += wholeDigits(0, wholeLength);
    return out;
}

// Text that is no number in the current separators comes back unchanged.
QString formatNumberText(const QString& text, const QString& pattern, Precision precision)
{
    const auto value = readNumber(text);
    return value ? formatNumber(*value, pattern, precision) : text;
}

QString withoutTrailingZeros(const QString& text)
{
    QString t = text.trimmed();
    // Without this test "100" would shrink to "1". The mark is always the point, whatever
    // setSeparators chose: "1.500" becomes "1.5" and "2.000" becomes "2".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t;
}

}  // namespace kalmeo::platform
