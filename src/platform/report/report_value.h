#pragma once
// Values as reports read, compare and write them.
//
// A report value is a QVariant: a number (qlonglong or double), a date (QDate or QDateTime), text,
// bytes (a picture), a bool, or null. Numbers that reach a report as text are read by where the
// text comes from: staged text and any text column is written the program's way ("1.500.000",
// "4,5": platform::readNumber); a column whose type the server did not tell comes as the server
// writes numbers ("4.50").
//
// Texts compare as the server sorts them: without regard to case, accents or trailing blanks, so
// "1a", "1A" and "1A " are one group.
//
// Formats are the program's one pattern language (platform/values.h): "#,##0", "0.0", "0.00%"
// (a "%" shows the value times a hundred), "dd/mm/yyyy", "dd \de mmmm \de yyyy", "Long Date".

#include <QString>
#include <QVariant>

#include <optional>

namespace kalmeo::platform::report {

enum class TextNumbers {
    Program,  // "1.500.000", "4,5"
    Server,   // "1500000", "4.5"
};

// The number a value stands for; nullopt for null, blank or non-numeric text, dates and bytes.
std::optional<double> numberOf(const QVariant& value, TextNumbers reading = TextNumbers::Program);
// The date a value stands for (QDate, QDateTime or a text the program reads as a date); the time
// is midnight for a plain date.
std::optional<QDateTime> dateOf(const QVariant& value);
bool isNumber(const QVariant& value);
bool isDate(const QVariant& value);

// The key two texts share when the server's collation takes them as equal.
QString collationKey(const QString& text);
// Orders two values as a sort does: nulls first, numbers by value, dates by time, the rest by
// collation key. text numbers are read with the given reading when the other side is a number.
int compareValues(const QVariant& a, const QVariant& b, TextNumbers reading = TextNumbers::Program);
bool sameGroup(const QVariant& a, const QVariant& b);

struct ValueFormat {
    bool valid = false;  // no format: values shown in the program's plain way
    QString pattern;
    bool date = false;     // a date pattern
    bool percent = false;  // a number pattern with "%": the value is shown times 100
};

// Throws ReportError for a pattern that is neither a number nor a date pattern, or that writes a
// decimal comma ("0,00": the decimal point of the patterns is ".").
ValueFormat parseFormat(const QString& spec);

// A value under a format. Unformatted: numbers as numberToText ("4,5", "1500"), dates as
// dd/mm/yyyy (with the time when it is not midnight), texts as they are, null as empty text.
// A text under a number format is read with the given reading; a text that is no number, or no
// date under a date format, is shown as it is.
QString formatValue(const QVariant& value, const ValueFormat& format, TextNumbers reading = TextNumbers::Server);
QString formatValue(const QVariant& value);

}  // namespace kalmeo::platform::report
