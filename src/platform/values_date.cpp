// Reading and writing dates and times, and the program's two none-dates.

#include "platform/values.h"

#include <QRegularExpression>

#include <vector>

namespace kalmeo::platform {

namespace {

// Turns text into dates and times, and dates and times into text by patterns of letter codes.
// Reading rests on parse, whose result the public functions narrow to a date, a date with time, or
// a yes or no. Writing rests on formatDateAndTime: namedPattern swaps a known name for its
// pattern, tokenizePattern cuts that into tokens, and each token adds its piece of text, with
// names taken from the Spanish tables that start here. The public format functions check validity
// first and return an empty string for an invalid value, because the table lookups further in rely
// on a valid date.
const char16_t* const kMonths[] = {u"enero", u"febrero", u"marzo", u"abril", u"mayo", u"junio",
                                   u"julio", u"agosto", u"septiembre", u"octubre", u"noviembre",
                                   u"diciembre"};
const char16_t* const kMonthsShort[] = {u"ene", u"feb", u"mar", u"abr", u"may", u"jun",
                                        u"jul", u"ago", u"sep", u"oct", u"nov", u"dic"};
// Both weekday tables start on Monday because QDate::dayOfWeek runs from 1 for Monday to 7 for
// Sunday, so the index is that number less one.
const char16_t* const kWeekdays[] = {u"lunes", u"martes", u"miércoles", u"jueves",
                                     u"viernes", u"sábado", u"domingo"};
const char16_t* const kWeekdaysShort[] = {u"lun", u"mar", u"mié", u"jue", u"vie", u"sáb", u"dom"};

// The date part of a bare time value.
const QDate kTimeOnlyDate(1899, 12, 30);

// A trailing 2 means padded to two digits, except in Year2, which is the year's last two digits.
// Month and Month2 are provisional until the end of tokenizePattern, which may turn them into
// minutes.
enum class Field {
    Literal, Day, Day2, WeekdayShort, Weekday, Month, Month2, MonthShort, MonthName, DayOfYear,
    Year2, Year4, Hour, Hour2, Minute, Minute2, Second, Second2, AmPm
};

struct DateToken {
    Field field;
    QString text;  // literal text; for AmPm the case to write ("AM" or "am")
};

// Works in two passes: the first cuts the pattern into tokens by runs of the same letter in either
// case, the second settles whether "m" means month or minute.
std::vector<DateToken> tokenizePattern(const QString& pattern)
{
    std::vector<DateToken> tokens;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const QChar lower = c.toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == lower)
            ++run;
        // The escaped character is taken as it stands and both characters are skipped; a backslash
        // at the very end adds nothing.
        if (c == QLatin1Char('\\')) {
            if (i + 1 < pattern.size())
                tokens.push_back({Field::Literal, QString(pattern[i + 1])});
            i += 2;
            continue;
        }
        if (c == QLatin1Char('"')) {
            const qsizetype close = pattern.indexOf(QLatin1Char('"'), i + 1);
            // A quote that is never closed takes the rest of the pattern as literal text.
            const qsizetype stop = close < 0 ? pattern.size() : close;
            tokens.push_back({Field::Literal, pattern.mid(i + 1, stop - i - 1)});
            i = stop + 1;
            continue;
        }
        // This test must come before the switch, which would otherwise read the "m" in "am/pm" as
        // a month. The case of the first letter decides the case of the mark written.
        if (pattern.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            tokens.push_back({Field::AmPm, c.isUpper() ? QStringLiteral("AM") : QStringLiteral("am")});
            i += 5;
            continue;
        }
        switch (lower.unicode()) {
        case u'd':
            tokens.push_back({run == 1 ? Field::Day : run == 2 ? Field::Day2 : run == 3 ? Field::WeekdayShort
                                                                                       : Field::Weekday, {}});
            break;
        case u'm':
            tokens.push_back({run == 1 ? Field::Month : run == 2 ? Field::Month2 : run == 3 ? Field::MonthShort
                                                                                           : Field::MonthName, {}});
            break;
        case u'y':
            // A single "y" is the day of the year, "yy" and "yyy" give two digits, and four or
            // more give the full year.
            tokens.push_back({run == 1 ? Field::DayOfYear : run < 4 ? Field::Year2 : Field::Year4, {}});
            break;
        case u'h':
            tokens.push_back({run == 1 ? Field::Hour : Field::Hour2, {}});
            break;
        case u'n':
            tokens.push_back({run == 1 ? Field::Minute : Field::Minute2, {}});
            break;
        case u's':
            tokens.push_back({run == 1 ? Field::Second : Field::Second2, {}});
            break;
        default:
            tokens.push_back({Field::Literal, QString(c)});
            // Literals go in one character at a time, so the run is cut back to 1; otherwise "::"
            // would lose its second colon.
            run = 1;
            break;
        }
        i += run;
    }

    // "m" right after an hour or right before seconds counts minutes, literals between aside.
    const auto isHour = [](Field p) { return p == Field::Hour || p == Field::Hour2; };
    const auto isSecond = [](Field p) { return p == Field::Second || p == Field::Second2; };
    // In "dd/mm/yyyy hh:mm:ss" the first "mm" has a day before it and a year after it and stays a
    // month, while the second follows the hour and becomes minutes. Only one- and two-letter runs
    // can change; "mmm" and "mmmm" are always month names.
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].field != Field::Month && tokens[k].field != Field::Month2)
            continue;
        std::size_t before = k;
        while (before > 0 && tokens[before - 1].field == Field::Literal)
            --before;
        std::size_t after = k + 1;
        while (after < tokens.size() && tokens[after].field == Field::Literal)
            ++after;
        if ((before > 0 && isHour(tokens[before - 1].field))
            || (after < tokens.size() && isSecond(tokens[after].field)))
            tokens[k].field = tokens[k].field == Field::Month ? Field::Minute : Field::Minute2;
    }
    return tokens;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

QString namedPattern(const QString& pattern)
{
    if (pattern.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("dd/mm/yyyy");
    // The backslash keeps the "d" of "de" from being read as a day code; "e" is no code and needs
    // none.
    if (pattern.compare(QLatin1String("Long Date"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("dddd, dd \\de mmmm \\de yyyy");
    // Here "mm" comes out as minutes because tokenizePattern finds the hour before it.
    if (pattern.compare(QLatin1String("Short Time"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("hh:mm");
    if (pattern.compare(QLatin1String("Long Time"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("hh:mm:ss");
    return pattern;
}

struct DateAndTime {
    QDate date;
    QTime time;
};

// Gives nothing unless the whole trimmed text is a date with an optional time. Day-first is tried
// before year-first, but the four-digit year keeps them apart: "05/06/2024" is 5 June and
// "2024-06-05" is the same day. The \2 demands the same separator twice, so "05/06-2024" is
// refused.
std::optional<DateAndTime> parse(const QString& text)
{
    static const QRegularExpression dayFirst(QStringLiteral(
        R"(^([0-9]{1,2})([/-])([0-9]{1,2})\2([0-9]{4})(?:\s+([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?$)"));
    static const QRegularExpression yearFirst(QStringLiteral(
        R"(^([0-9]{4})([/-])([0-9]{1,2})\2([0-9]{1,2})(?:\s+([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?$)"));
    const QString t = text.trimmed();
    int day = 0, month = 0, year = 0;
    QRegularExpressionMatch m = dayFirst.match(t);
    if (m.hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(3).toInt();
        year = m.captured(4).toInt();
    } else {
        m = yearFirst.match(t);
        if (!m.hasMatch())
            return std::nullopt;
        year = m.captured(1).toInt();
        month = m.captured(3).toInt();
        day = m.captured(4).toInt();
    }
    const QDate date(year, month, day);
    // QDate refuses days that don't exist, such as 31/02; the year test also turns away texts like
    // "01/01/0050".
    if (!date.isValid() || year < 100)
        return std::nullopt;
    QTime time(0, 0);
    // Both expressions number the time groups 5 to 7, so this step serves either match. Missing
    // seconds capture an empty text, which toInt reads as 0, and an hour such as 25 makes the time
    // invalid.
    if (m.hasCaptured(5))
        time = QTime(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt());
    if (!time.isValid())
        return std::nullopt;
    return DateAndTime{date, time};
}

// Date and time as separate parts: a local QDateTime cannot hold a midnight that daylight saving
// skips, and Chile moves its clocks at midnight.
QString formatDateAndTime(const QDate& date, const QTime& time, const QString& pattern)
{
    const std::vector<DateToken> tokens = tokenizePattern(namedPattern(pattern));
    // The whole pattern is searched first, since an hour usually stands before the am/pm mark that
    // changes how it is written.
    bool twelveHour = false;
    for (const auto& token : tokens)
        twelveHour = twelveHour || token.field == Field::AmPm;
    int hour = time.hour();
    if (twelveHour) {
        // On the twelve-hour clock 0 and 12 are both written 12, and 13 becomes 1. The mark itself
        // is chosen further down from time.hour(), which still tells morning from afternoon.
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }

    QString out;
    for (const auto& token : tokens) {
        switch (token.field) {
        case Field::Literal: out += token.text; break;
        case Field::Day: out += QString::number(date.day()); break;
        case Field::Day2: out += twoDigits(date.day()); break;
        // The short-name tables are read without a range check, so the date must be valid by the
        // time it gets here.
        case Field::WeekdayShort: out += QString::fromUtf16(kWeekdaysShort[date.dayOfWeek() - 1]); break;
        case Field::Weekday: out += weekdayName(date.dayOfWeek()); break;
        case Field::Month: out += QString::number(date.month()); break;
        case Field::Month2: out += twoDigits(date.month()); break;
        case Field::MonthShort: out += QString::fromUtf16(kMonthsShort[date.month() - 1]); break;
        case Field::MonthName: out += monthName(date.month()); break;
        case Field::DayOfYear: out += QString::number(date.dayOfYear()); break;
        case Field::Year2: out += twoDigits(date.year() % 100); break;
        case Field::Year4: out += QString::number(date.year()).rightJustified(4, QLatin1Char('0')); break;
        case Field::Hour: out += QString::number(hour); break;
        case Field::Hour2: out += twoDigits(hour); break;
        case Field::Minute: out += QString::number(time.minute()); break;
        case Field::Minute2: out += twoDigits(time.minute()); break;
        case Field::Second: out += QString::number(time.second()); break;
        case Field::Second2: out += twoDigits(time.second()); break;
        case Field::AmPm: {
            const QString mark = time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += token.text == QLatin1String("AM") ? mark : mark.toLower();
            break;
        }
        }
    }
    return out;
}

}  // namespace

QDate noneDate()
{
    return QDate(1111, 11, 11);
}

bool isNoneDate(const QDate& date)
{
    return date == noneDate();
}

// The time is ignored, so "11/11/1111 10:30" counts too; text that is no date gives false.
bool isNoneDate(const QString& text)
{
    const auto date = parseDate(text);
    return date && isNoneDate(*date);
}

// Compares characters instead of parsing, so only the exact spelling counts, alone or followed by
// a midnight with seconds.
bool isZeroDate(const QString& text)
{
    const QString t = text.trimmed();
    return t == QLatin1String(kZeroDate) || t == QLatin1String(kZeroDate) + QLatin1String(" 00:00:00");
}

std::optional<QDateTime> parseDateTime(const QString& text)
{
    const auto value = parse(text);
    if (!value)
        return std::nullopt;
    // UTC has no clock changes, so a midnight that local time would skip is still a valid value.
    return QDateTime(value->date, value->time, Qt::UTC);
}

// Drops the time, yet a bad time still refuses the text: "05/06/2024 25:00" gives nothing.
std::optional<QDate> parseDate(const QString& text)
{
    const auto value = parse(text);
    if (!value)
        return std::nullopt;
    return value->date;
}

bool isDate(const QString& text)
{
    return parse(text).has_value();
}

// Numbers outside 1 to 12 give an empty string instead of reading past the table.
QString monthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromUtf16(kMonths[month - 1]) : QString();
}

QString weekdayName(int dayOfWeek)
{
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromUtf16(kWeekdays[dayOfWeek - 1]) : QString();
}

QString formatDateTime(const QDateTime& value, const QString& pattern)
{
    if (!value.date().isValid() || !value.time().isValid())
        return {};
    return formatDateAndTime(value.date(), value.time(), pattern);
}

QString formatDate(const QDate& date, const QString& pattern)
{
    return date.isValid() ? formatDateAndTime(date, QTime(0, 0), pattern) : QString();
}

QString formatTime(const QTime& time, const QString& pattern)
{
    return time.isValid() ? formatDateAndTime(kTimeOnlyDate, time, pattern) : QString();
}

QString dateToText(const QDate& date)
{
    return formatDate(date, QStringLiteral("dd/mm/yyyy"));
}

// Midnight is left out, so a value at 00:00 on 5 June 2024 becomes "05/06/2024", which
// parseDateTime reads back as the same midnight.
QString dateTimeToText(const QDateTime& value)
{
    if (!value.date().isValid() || !value.time().isValid())
        return {};
    if (value.time() == QTime(0, 0))
        return dateToText(value.date());
    return formatDateTime(value, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
}

}  // namespace kalmeo::platform
