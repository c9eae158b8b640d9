#pragma once
// Numbers and dates as the program reads, rounds and writes them.
//
// Two readings of a text as a number:
//   val("6,5")                 -> 6      leading number, "." the only decimal point, never fails
//   toDouble("1.234,5")        -> 1234.5 the program's separators (decimal ",", thousands "."),
//                                        throws TypeMismatchError for a text that is no number
// Rounding is decided on the value's decimal form (15 significant digits, 7 for a value held in
// single precision), so 2.675 rounds like the 2.675 it was meant to be, not like its binary neighbour.
//   roundHalfEven(2.5) -> 2, roundHalfEven(2.675, 2) -> 2.68, roundToInt16(40000.0) throws OverflowError
//   formatNumber(1234.5, "#,##0.00") -> "1.234,50"   (halves away from zero, as the patterns round)
//   formatDate(d, "dd/mm/yyyy"), formatDate(d, "dd \\de mmmm \\de yyyy") -> "05 de marzo de 2024"
// The none-dates: 1111-11-11 (not withdrawn, pending) is a real date, noneDate(); the zero date
// 0000-00-00 (no payment date) cannot be a QDate and lives on as the text kZeroDate.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <stdexcept>

namespace kalmeo::platform {

// A conversion that cannot give a value: number 6 (overflow) or 13 (type mismatch), with the
// description the user is shown.
class ConversionError : public std::runtime_error {
public:
    ConversionError(int number, const QString& description);
    int number() const { return number_; }
    QString description() const { return QString::fromUtf8(what()); }

private:
    int number_;
};

// A whole number outside the range of its type (16, 32 or 64 bits), or a value that is no number.
class OverflowError final : public ConversionError {
public:
    OverflowError();
};

// A text that does not read as a number where one is required.
class TypeMismatchError final : public ConversionError {
public:
    TypeMismatchError();
};

// How many significant digits of a value count when it is rounded or written: a double's 15 or
// the 7 of a value the program keeps in single precision (grade averages).
enum class Precision { Double = 15, Single = 7 };

// --- Separators -----------------------------------------------------------------------------------
// Process-wide, like the workstation setting the program relied on; the system locale is never
// read or changed. They start as the program forces them.

// Decimal "," and thousands ".".
void ConfiguraSeparadores();
void setSeparators(QChar decimal, QChar thousands);
QChar decimalSeparator();
QChar thousandsSeparator();

// --- Reading numbers ------------------------------------------------------------------------------

// The leading number of a text: blanks, tabs and line feeds are skipped wherever they stand, then
// an optional sign, digits, one "." and digits, and an exponent (E or D); reading stops at the
// first character that cannot continue the number. No digits give 0. "6,5" gives 6, " P" gives 0.
double val(const QString& text);

// The text as a number with the program's separators, blanks around it allowed: "6,5", "-1.234,5",
// "12.345.678", "1,5E3". Thousands separators are not checked for position, so "6.5" reads 65.
// nullopt for anything else, the empty text included.
std::optional<double> readNumber(const QString& text);
// As readNumber, but a text that is no number throws TypeMismatchError.
double toDouble(const QString& text);
// True when readNumber gives a value.
bool isNumeric(const QString& text);

// --- Rounding -------------------------------------------------------------------------------------

// Nearest whole number, a half to the even neighbour. OverflowError outside 64 bits or for NaN.
qint64 roundHalfEven(double value, Precision precision = Precision::Double);
// Nearest multiple of 10^-decimals, a half to the even neighbour (2.665 -> 2.66, 2.675 -> 2.68).
double roundHalfEven(double value, int decimals, Precision precision = Precision::Double);
// Nearest multiple of 10^-decimals, a half away from zero: the rounding of the number patterns.
double roundHalfAwayFromZero(double value, int decimals, Precision precision = Precision::Double);
// Cut after `decimals` decimals of the decimal form, towards zero: 5.7 stays 5.7, 5.666 -> 5.6.
double truncateDecimals(double value, int decimals, Precision precision = Precision::Double);

// Rounded half to even into a 16-bit (-32768..32767) or 32-bit whole number; OverflowError
// outside. The text forms read the text with toDouble first (TypeMismatchError when no number).
qint16 roundToInt16(double value);
qint32 roundToInt32(double value);
qint16 roundToInt16(const QString& text);
qint32 roundToInt32(const QString& text);

// --- Writing numbers ------------------------------------------------------------------------------

// The plain text of a number: up to 15 (or 7) significant digits, the decimal separator, no
// grouping and no trailing zeros ("5,5", "6", "0,25", "-3"); scientific from 1E+15 and below 1E-4.
QString numberToText(double value, Precision precision = Precision::Double);
// As numberToText with "." as decimal point whatever the separators: numbers stored as text and
// written to files ("5.3").
QString numberToInvariantText(double value, Precision precision = Precision::Double);
// A decimal text of the server ("92.5000", "6.0") without the zeros after its point, nor the point
// when nothing is left after it ("92.5", "6"); blanks around it dropped, any other text as it is.
QString withoutTrailingZeros(const QString& text);

// A number written with a pattern:
//   "0"  a digit, "0" when there is none;  "#"  a digit, nothing when there is none
//   "."  the decimal separator (kept even when no decimal follows: ".-" after 1234 gives "1.234,-")
//   ","  between digit placeholders: group thousands
//   "\x" the character x;  "text" in double quotes as it stands;  any other character as it stands
// The value is rounded, halves away from zero, to the pattern's decimals; more whole digits than
// placeholders are all written. A negative value gets "-" in front of the whole text. The empty
// pattern gives numberToText.
//   1234.5 "#,##0" -> "1.235"    0 "###,###,###" -> ""    6 "#.0" -> "6,0"    0 "#.0" -> ",0"
//   7 "00" -> "07"    125000 "$ #,##0" -> "$ 125.000"
QString formatNumber(double value, const QString& pattern, Precision precision = Precision::Double);
// A text given to a pattern: a text that reads as a number (readNumber) is formatted, any other
// text, the empty one included, comes back unchanged.
QString formatNumberText(const QString& text, const QString& pattern,
                         Precision precision = Precision::Double);

// --- Dates ----------------------------------------------------------------------------------------

// The none-date 1111-11-11 (not withdrawn, never changed course, pending).
inline constexpr char kNoneDate[] = "1111-11-11";
// The zero date of the database (no payment date): text only, there is no such QDate.
inline constexpr char kZeroDate[] = "0000-00-00";

QDate noneDate();
bool isNoneDate(const QDate& date);
// The none-date in any form the program writes it: "1111-11-11", "11/11/1111", with a time or not.
bool isNoneDate(const QString& text);
// "0000-00-00", alone or followed by a zero time.
bool isZeroDate(const QString& text);

// Reads "dd/mm/yyyy", "dd-mm-yyyy", "yyyy-mm-dd" or "yyyy/mm/dd" (day and month of one or two
// digits, blanks around allowed), optionally followed by a blank and "hh:mm" or "hh:mm:ss"
// (24-hour). nullopt for anything else or a day that does not exist (the zero date included).
// The result is the wall-clock value as written, held as Qt::UTC so that no daylight-saving change
// of the workstation can void or move it (Chile moves its clocks at midnight); compare it with
// values made the same way, not with QDateTime::currentDateTime().
std::optional<QDateTime> parseDateTime(const QString& text);
// The date part of parseDateTime.
std::optional<QDate> parseDate(const QString& text);
bool isDate(const QString& text);

// Spanish names as Spanish writes them, in lower case: "enero".."diciembre" for 1..12, "lunes"..
// "domingo" for Qt's 1 (Monday)..7; empty outside.
QString monthName(int month);
QString weekdayName(int dayOfWeek);

// A date and time written with a pattern. Letters are read in either case:
//   d dd      day (5, 05)            ddd dddd  weekday ("lun", "lunes")
//   m mm      month (3, 03)          mmm mmmm  month name ("mar", "marzo")
//   yy yyyy   year (24, 2024)        y         day of the year
//   h hh      hour, 0-23 (1-12 with AM/PM)      n nn  minutes; m mm right after an hour or right
//   s ss      seconds                           before seconds are minutes too
//   AM/PM am/pm   the half of the day in that case
//   /  the date separator "/"        :  the time separator ":"
//   \x  the character x              "text"  as it stands; any other character as it stands
// Named forms of the workstation: "Short Date" (dd/mm/yyyy), "Long Date" (lunes, 05 de marzo de
// 2024), "Short Time" (hh:mm), "Long Time" (hh:mm:ss). An invalid date or time gives the empty text.
QString formatDateTime(const QDateTime& value, const QString& pattern);
QString formatDate(const QDate& date, const QString& pattern);
QString formatTime(const QTime& time, const QString& pattern);

// A date as the workstation writes it (short date, dd/mm/yyyy); a date and time adds the long
// time unless the time is midnight.
QString dateToText(const QDate& date);
QString dateTimeToText(const QDateTime& value);

}  // namespace kalmeo::platform
