/*
 * Reads, compares, groups and writes report values held in a QVariant. numberOf and dateOf turn a
 * value into a double or a UTC date-time, or nullopt when it can't be read; comparison and
 * formatting are built on those two and fall back to text on nullopt. collationKey gives the text
 * form that sorting and grouping share, so a change there moves both the order of rows and the
 * limits of groups. parseFormat checks and classifies a pattern, and formatValue then relies on
 * the flags it set. The functions keep no state between calls apart from constant tables and
 * expressions.
 */
#include "platform/report/report_value.h"

#include "platform/report/report_error.h"
#include "platform/values.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace kalmeo::platform::report {

namespace {

std::optional<double> serverNumber(const QString& text)
{
    // The whole text must be one number with a point as decimal sign: "4.50" gives 4.5, while
    // "1.500.000" and "4,5" give nullopt instead of a partly read number. The check below on ok
    // catches what has the right shape but doesn't fit a double, such as "1e400".
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?\\s*$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Bool is left out on purpose of the callers' logic: numberOf reads it apart, and formatValue
// writes it as a word.
bool isNumericType(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Outside quotes and backslash escapes: the pattern's own characters.
QString unquotedPart(const QString& pattern)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\\')) {
            // Skips the escaped character too: "\de" leaves just "e", so that d doesn't count as a
            // day.
            ++i;
        } else if (c == QLatin1Char('"')) {
            const qsizetype close = pattern.indexOf(QLatin1Char('"'), i + 1);
            // A quote that is never closed swallows the rest of the pattern.
            i = close < 0 ? pattern.size() : close;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

bool isNumber(const QVariant& value)
{
    return !value.isNull() && isNumericType(value.typeId());
}

bool isDate(const QVariant& value)
{
    return !value.isNull() && (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime);
}

std::optional<double> numberOf(const QVariant& value, TextNumbers reading)
{
    if (value.isNull())
        return std::nullopt;
    if (isNumericType(value.typeId()))
        return value.toDouble();
    // True counts as -1, not 1, so a sum of flags comes out negative.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    if (reading == TextNumbers::Server)
        return serverNumber(text);
    return readNumber(text);
}

std::optional<QDateTime> dateOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QDate) {
        if (!value.toDate().isValid())
            return std::nullopt;
        return QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
    }
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return std::nullopt;
        // Keeps the clock reading and drops the original zone without converting. A plain date
        // becomes midnight UTC above, so 10:30 in any zone still falls on its own day and compares
        // directly with plain dates.
        return QDateTime(dt.date(), dt.time(), Qt::UTC);
    }
    if (value.typeId() == QMetaType::QString)
        return parseDateTime(value.toString());
    return std::nullopt;
}

QString collationKey(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    // Pure ASCII text has no accents to strip, so it skips the costly decomposition and gets the
    // same key.
    bool plain = true;
    for (qsizetype i = 0; i < end && plain; ++i)
        plain = text.at(i).unicode() < 128;
    if (plain)
        return text.left(end).toCaseFolded();
    // Accents go with the server's collation: á sorts and groups with a, ñ with n.
    const QString decomposed = text.left(end).normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out.toCaseFolded();
}

// Only the sign of the result has meaning. A number against text that can't be read as one, or a
// date against text that is no date, falls through to the comparison of texts at the end.
int compareValues(const QVariant& a, const QVariant& b, TextNumbers reading)
{
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn)
        return an == bn ? 0 : an ? -1 : 1;
    if (isNumber(a) || isNumber(b)) {
        const auto x = numberOf(a, reading), y = numberOf(b, reading);
        if (x && y)
            return *x < *y ? -1 : *x > *y ? 1 : 0;
    }
    if (isDate(a) || isDate(b)) {
        const auto x = dateOf(a), y = dateOf(b);
        if (x && y)
            return *x < *y ? -1 : *x > *y ? 1 : 0;
    }
    if (a.typeId() == QMetaType::Bool && b.typeId() == QMetaType::Bool)
        return int(a.toBool()) - int(b.toBool());
    const QString x = collationKey(a.toString()), y = collationKey(b.toString());
    return x.compare(y);
}

bool sameGroup(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // Two texts are never read as numbers here: "4.5" and "4.50" are separate groups, though
    // either one equals the number 4.5 in the last line. Identical texts return before any key is
    // built, which matters because neighbouring rows often repeat the value.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        const QString& x = *static_cast<const QString*>(a.constData());
        const QString& y = *static_cast<const QString*>(b.constData());
        if (x == y)
            return true;
        return collationKey(x) == collationKey(y);
    }
    return compareValues(a, b, TextNumbers::Server) == 0;
}

ValueFormat parseFormat(const QString& spec)
{
    ValueFormat f;
    f.valid = true;
    f.pattern = spec;
    static const QStringList named = {QStringLiteral("short date"), QStringLiteral("long date"),
                                      QStringLiteral("short time"), QStringLiteral("long time")};
    if (named.contains(spec.trimmed().toLower())) {
        f.date = true;
        return f;
    }
    const QString own = unquotedPart(spec);
    const bool digits = own.contains(QLatin1Char('0')) || own.contains(QLatin1Char('#'));
    static const QRegularExpression dateLetters(QStringLiteral("[dDmMyYhHnNsS]"));
    const bool dateParts = own.contains(dateLetters);
    // Equal flags mean both kinds of placeholder or neither, and both are refused. Quoted text
    // doesn't count, so #,##0 "días" is a number pattern in spite of its d and s.
    if (digits == dateParts)
        throw ReportError(QStringLiteral("formato no válido '%1'").arg(spec));
    if (dateParts) {
        f.date = true;
        return f;
    }
    // The grouping comma stands before a group of three placeholders: "0,00" is a decimal comma
    // that the pattern would take for grouping.
    static const QRegularExpression badComma(QStringLiteral(",(?![#0]{3}(?![#0]))"));
    const QString head = own.section(QLatin1Char('.'), 0, 0);
    if (head.contains(badComma) || own.section(QLatin1Char('.'), 1).contains(QLatin1Char(',')))
        throw ReportError(QStringLiteral("formato no válido '%1': el punto decimal de los formatos es '.'").arg(spec));
    f.percent = own.contains(QLatin1Char('%'));
    return f;
}

QString formatValue(const QVariant& value)
{
    return formatValue(value, ValueFormat{});
}

QString formatValue(const QVariant& value, const ValueFormat& format, TextNumbers reading)
{
    if (value.isNull())
        return {};
    const int type = value.typeId();
    if (!format.valid) {
        if (isNumericType(type)) {
            if (type == QMetaType::Double || type == QMetaType::Float)
                return numberToText(value.toDouble());
            return QString::number(value.toLongLong());
        }
        if (type == QMetaType::QDate)
            return dateToText(value.toDate());
        if (type == QMetaType::QDateTime)
            return dateTimeToText(value.toDateTime());
        // Bytes have no text form, so a picture shown as text comes out blank.
        if (type == QMetaType::QByteArray)
            return {};
        if (type == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
        return value.toString();
    }
    if (format.date) {
        const auto date = dateOf(value);
        if (!date)
            return value.toString();
        return formatDateTime(*date, format.pattern);
    }
    const auto number = numberOf(value, reading);
    // Text that is no number is shown unchanged; other types, such as a date under a number
    // pattern, take the plain form.
    if (!number)
        return type == QMetaType::QString ? value.toString() : formatValue(value);
    // With percent set, 0.125 reaches formatNumber as 12.5.
    return formatNumber(format.percent ? *number * 100 : *number, format.pattern);
}

}  // namespace kalmeo::platform::report
