/*
 * Runs tables of inputs and expected results through the conversions between texts, numbers, dates
 * and times, and so pins down their exact output. The number functions share two process-wide
 * separators, one for decimals and one for thousands, which the fixture configures around each
 * test; these make 1234.5 come out as "1.234,50". Two strictnesses of reading are kept apart: one
 * takes what it can from the start of a text, the other accepts the whole text or nothing.
 * Rounding is checked on the decimal digits a value shows, not on its binary expansion, and
 * failures are checked by exception type, in places with number and description.
 */
#include "platform/values.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

using namespace kalmeo::platform;

namespace {

// Every test starts and ends with the program's separators, whatever a test changed.
class Values : public ::testing::Test {
protected:
    // Separators are process state, so a test that changes them would alter the results of those
    // run after it. Setting them on both sides also covers a test that leaves early through an
    // ASSERT.
    void SetUp() override { ConfiguraSeparadores(); }
    void TearDown() override { ConfiguraSeparadores(); }
};

struct TextToNumber {
    const char* text;
    double expected;
};

// Blanks are skipped even between digits, so "1 2 3" gives 123, and reading stops at the first
// character that cannot continue the number. No text is refused here: one without a leading number
// gives 0.
TEST_F(Values, ValReadsTheLeadingNumberWithAPoint)
{
    // In "-1.5e2x" the exponent counts and the x ends the number, giving -150. "1e" has an
    // exponent without digits, so only the 1 counts. D works as an exponent letter too, and a
    // comma ends the number: "33,3" gives 33.
    const TextToNumber cases[] = {
        {"", 0},           {"  12abc", 12},   {"6,5", 6},          {" P", 0},
        {"EX", 0},         {"1 2 3", 123},    {"\t\n- 7", -7},     {"-1.5e2x", -150},
        {"+.5", 0.5},      {"1.2.3", 1.2},    {"1e", 1},           {"12 dias", 12},
        {"1D3", 1000},     {"--5", 0},        {".", 0},            {"33,3", 33},
        {"0012", 12},      {"2.5E-1", 0.25},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(val(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Unlike val, readNumber takes the whole text or returns no value, and isNumeric must agree with
// it on every text listed here.
TEST_F(Values, ReadNumberUsesTheProgramSeparators)
{
    const TextToNumber numbers[] = {
        {"6,5", 6.5},        {"1.234,5", 1234.5}, {"-1.234.567", -1234567}, {" 12 ", 12},
        {"1,5E3", 1500},     {",5", 0.5},         {"5,", 5},                {"+7", 7},
        // The point groups thousands wherever it stands, so a point typed as a decimal is lost.
        {"6.5", 65},         {"12.345.678", 12345678},
    };
    for (const auto& c : numbers) {
        const auto value = readNumber(QString::fromUtf8(c.text));
        // The value is dereferenced on the next line, so an empty optional has to end the test
        // here.
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*value, c.expected) << c.text;
        EXPECT_TRUE(isNumeric(QString::fromUtf8(c.text))) << c.text;
    }
    // Several of these are near misses of accepted forms. ",5" reads as 0.5 but ".5" is refused,
    // since a thousands separator needs a digit before it. "1e", which val reads as 1, is refused
    // for its unfinished exponent, and "1 000" for its inner blank, although blanks at the ends
    // are allowed.
    for (const char* text : {"", " ", "abc", "12-3", "12345678-9", "1e", "1,5,5", ".5", "1 000", "-", "6,5x"}) {
        EXPECT_FALSE(readNumber(QString::fromUtf8(text)).has_value()) << text;
        EXPECT_FALSE(isNumeric(QString::fromUtf8(text))) << text;
    }
}

TEST_F(Values, ToDoubleRefusesATextThatIsNoNumber)
{
    // The point groups thousands, so this is forty-five thousand and one, not 45 and a fraction.
    EXPECT_DOUBLE_EQ(toDouble(QStringLiteral("45.001")), 45001);
    try {
        toDouble(QString());
        FAIL() << "the empty text is no number";
    } catch (const TypeMismatchError& e) {
        EXPECT_EQ(e.number(), 13);
        EXPECT_EQ(e.description(), QStringLiteral("No coinciden los tipos"));
    }
    // EXPECT_THROW also accepts classes derived from the one named, so this line fixes the family
    // of the error and not its number or text.
    EXPECT_THROW(toDouble(QStringLiteral("1,5 P")), ConversionError);
}

TEST_F(Values, SeparatorsAreProcessWideAndConfiguraSeparadoresRestoresThem)
{
    // The decimal separator goes first and the thousands separator second. Patterns keep their own
    // notation: in "#,##0.00" the comma means grouping and the point means decimals whichever
    // separators are set.
    setSeparators(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(formatNumber(1234.5, QStringLiteral("#,##0.00")), QStringLiteral("1,234.50"));
    // The optional is compared directly with the number. An empty one would compare unequal and
    // fail, so no separate check for a value is needed.
    EXPECT_EQ(readNumber(QStringLiteral("1,234.5")), 1234.5);
    EXPECT_EQ(numberToText(5.5), QStringLiteral("5.5"));
    // The start-up check: formatting 0.1 with "." yields the decimal separator.
    EXPECT_EQ(formatNumber(0.1, QStringLiteral(".")), QStringLiteral("."));

    ConfiguraSeparadores();
    EXPECT_EQ(decimalSeparator(), QLatin1Char(','));
    EXPECT_EQ(thousandsSeparator(), QLatin1Char('.'));
    EXPECT_EQ(formatNumber(0.1, QStringLiteral(".")), QStringLiteral(","));
    EXPECT_EQ(formatNumber(1234.5, QStringLiteral("#,##0.00")), QStringLiteral("1.234,50"));
    // val never follows the separators.
    EXPECT_DOUBLE_EQ(val(QStringLiteral("1,5")), 1);
}

// A tie goes to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2, with negatives
// mirrored. 32767.5 gives 32768 because this function returns 64 bits; the 16-bit limit belongs to
// roundToInt16.
TEST_F(Values, RoundHalfEvenToWholeNumbers)
{
    const struct {
        double value;
        qint64 expected;
    } cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},     {-2.5, -2},   {-3.5, -4},  {2.4999, 2},
        {56.5, 56}, {57.5, 58}, {32767.5, 32768},
        // Binary products just below or above a half are judged on their decimal form.
        {0.575 * 100, 58},  // 57.49999999999999 in binary
        {2.345 * 100, 234}, // 234.50000000000003 in binary
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
    // 1e19 is above the largest qint64, about 9.22e18, and a NaN has no whole value; both are
    // reported as overflow.
    EXPECT_THROW(roundHalfEven(1e19), OverflowError);
    EXPECT_THROW(roundHalfEven(std::numeric_limits<double>::quiet_NaN()), OverflowError);
}

TEST_F(Values, RoundingToDecimalsWorksOnTheDecimalForm)
{
    // The three results differ only where a digit is dropped. For 2.665 at two decimals, the tie
    // goes to the even 2.66, away from zero to 2.67, and the cut leaves 2.66. A carry may run
    // through the whole part, as 99.95 to 100, and negative decimals round to the left of the
    // point: -1 takes 1234.5 to the tens, 1230.
    const struct {
        double value;
        int decimals;
        double halfEven, halfAway, cut;
    } cases[] = {
        {2.675, 2, 2.68, 2.68, 2.67},   // binary 2.67499999999999982236431605997495353221893310546875
        {2.665, 2, 2.66, 2.67, 2.66},
        {1.005, 2, 1.0, 1.01, 1.0},
        {5.45, 1, 5.4, 5.5, 5.4},
        {5.44, 1, 5.4, 5.4, 5.4},
        {-2.5, 0, -2, -3, -2},
        {-5.666, 1, -5.7, -5.7, -5.6},
        {57.0 / 10, 1, 5.7, 5.7, 5.7},
        {(0.7 + 0.1) * 10, 0, 8, 8, 8},  // 7.999999999999999 in binary: the cut must not give 7
        {0.04, 1, 0, 0, 0},
        {0.96, 1, 1, 1, 0.9},
        {99.95, 1, 100, 100, 99.9},
        {1234.5, -1, 1230, 1230, 1230},
    };
    for (const auto& c : cases) {
        // EXPECT_EQ compares exactly, so a result must be the very double that the literal stands
        // for, with no residue from scaling.
        EXPECT_EQ(roundHalfEven(c.value, c.decimals), c.halfEven) << c.value << " " << c.decimals;
        EXPECT_EQ(roundHalfAwayFromZero(c.value, c.decimals), c.halfAway) << c.value << " " << c.decimals;
        EXPECT_EQ(truncateDecimals(c.value, c.decimals), c.cut) << c.value << " " << c.decimals;
    }
}

// A float widened to double brings digits it never held. At seven digits 5.45f is 5.450000, a tie
// that goes up to 5.5; at the default precision it is 5.44999980926514, which goes down to 5.4.
// Callers with a float therefore have to pass Precision::Single.
TEST_F(Values, SinglePrecisionValuesCountSevenDigits)
{
    const float average = 5.45f;  // 5.449999809265137 as a double
    EXPECT_EQ(roundHalfAwayFromZero(average, 1, Precision::Single), 5.5);
    EXPECT_EQ(roundHalfAwayFromZero(average, 1), 5.4);
    EXPECT_EQ(formatNumber(average, QStringLiteral("#0.0"), Precision::Single), QStringLiteral("5,5"));
    EXPECT_EQ(numberToText(average, Precision::Single), QStringLiteral("5,45"));
    EXPECT_EQ(numberToText(average), QStringLiteral("5,44999980926514"));
    // Eight whole digits do not fit in seven, so the text turns to exponent form and its last
    // digit is rounded: 1.2345678 becomes 1,234568.
    EXPECT_EQ(numberToText(12345678.0f, Precision::Single), QStringLiteral("1,234568E+07"));
}

TEST_F(Values, WholeNumberConversionsReportOverflow)
{
    EXPECT_EQ(roundToInt16(32767.4), 32767);
    EXPECT_EQ(roundToInt16(-32768.5), -32768);
    EXPECT_EQ(roundToInt16(22500.5), 22500);
    EXPECT_EQ(roundToInt32(2147483646.5), 2147483646);
    EXPECT_EQ(roundToInt32(-2147483648.0), std::numeric_limits<qint32>::min());
    EXPECT_EQ(roundToInt16(QStringLiteral("12,5")), 12);
    EXPECT_EQ(roundToInt32(QStringLiteral(" 1.234.567 ")), 1234567);

    for (double outside : {32767.5, -32769.0, 40000.0})
        EXPECT_THROW(roundToInt16(outside), OverflowError) << outside;
    for (double outside : {2147483647.5, -2147483649.0, 1e300})
        EXPECT_THROW(roundToInt32(outside), OverflowError) << outside;
    try {
        roundToInt16(65534.0 / 2 + 0.5);
        FAIL() << "32767.5 rounds to 32768, outside 16 bits";
    } catch (const OverflowError& e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_EQ(e.description(), QStringLiteral("Desbordamiento"));
    }
    // A text that is no number fails while being read, before any range counts, so the error is a
    // type mismatch and not an overflow.
    EXPECT_THROW(roundToInt16(QStringLiteral("doce")), TypeMismatchError);
}

// Ties go away from zero here, unlike in roundHalfEven: 2.5 with "0" gives "3".
TEST_F(Values, FormatNumberWithThePatternsOfTheProgram)
{
    // A 0 in the pattern forces a digit and a # shows one only if it is significant, so zero with
    // "##" is empty. The decimal separator is written whenever the pattern has a point, even with
    // nothing after it: 5 with "#.##" gives "5,". The minus sign goes before literal text such as
    // "$ " and survives rounding to zero, as in "-0". Quotes and a backslash make literals, and an
    // empty pattern writes the plain number.
    const struct {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {1234.5, "#,##0", "1.235"},
        {0, "#,##0", "0"},
        {-1234567, "#,##0", "-1.234.567"},
        {1234567890, "###,###,##0", "1.234.567.890"},
        {125000, "###,###,###", "125.000"},
        {0, "###,###,###", ""},
        {1234567, "#,#", "1.234.567"},
        {1e20, "#,##0", "100.000.000.000.000.000.000"},
        {2.5, "0", "3"},
        {-0.4, "0", "-0"},
        {7, "00", "07"},
        {123, "00", "123"},
        {5, "000", "005"},
        {1234567, "00000000", "01234567"},
        {6.25, "0.0", "6,3"},
        {5.45, "0.0", "5,5"},
        {5.44, "0.0", "5,4"},
        {0.07, "0.0", "0,1"},
        {6, "#0.0", "6,0"},
        {6, "#.0", "6,0"},
        {0, "#.0", ",0"},
        {0.5, "#.0", ",5"},
        {2.675, "0.00", "2,68"},
        {1.005, "0.00", "1,01"},
        {3.24, "#0.00", "3,24"},
        {1234.5, "#,##0.00", "1.234,50"},
        {5.51, "0.0000", "5,5100"},
        {40000 / 36865.37, "00.00000", "01,08503"},
        {6, ".00", "6,00"},
        {0, "##", ""},
        {7, "##", "7"},
        {10, "##", "10"},
        {5.95, ".", "6,"},
        {5, "#.##", "5,"},
        {5.25, "#.##", "5,25"},
        {1234, "##,###,##0.-", "1.234,-"},
        {125000, "$ #,##0", "$ 125.000"},
        {-125000, "$ #,##0", "-$ 125.000"},
        {1.5, "\"UF \"0.00", "UF 1,50"},
        {12, "\\#0", "#12"},
        {5.5, "", "5,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.pattern)).toStdString(), c.expected)
            << c.value << " with " << c.pattern;
}

// A text that does not read as a number comes back unchanged, blanks included, so marks such as "
// P" can share a column with numbers.
TEST_F(Values, FormatNumberTextFormatsOnlyNumbers)
{
    EXPECT_EQ(formatNumberText(QStringLiteral("6,5"), QStringLiteral("#0.0")), QStringLiteral("6,5"));
    EXPECT_EQ(formatNumberText(QStringLiteral("6"), QStringLiteral("#.0")), QStringLiteral("6,0"));
    EXPECT_EQ(formatNumberText(QStringLiteral("3,245"), QStringLiteral("#0.00")), QStringLiteral("3,25"));
    EXPECT_EQ(formatNumberText(QString(), QStringLiteral("#0.0")), QString());
    EXPECT_EQ(formatNumberText(QStringLiteral(" P"), QStringLiteral("#0.0")), QStringLiteral(" P"));
}

TEST_F(Values, NumberToTextWritesTheShortestFormUpToFifteenDigits)
{
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {5.5, "5,5"},     {6, "6"},         {0.25, "0,25"},   {-3, "-3"},     {0, "0"},
        {0.1 + 0.2, "0,3"},  // 0.30000000000000004 in binary
        {40000 / 36865.37, "1,08502912082532"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},  {-1.5e16, "-1,5E+16"},
        {0.0001, "0,0001"},  {0.000015, "1,5E-05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberToText(c.value).toStdString(), c.expected) << c.value;
    // The invariant form keeps the point while the program's decimal separator is the comma.
    EXPECT_EQ(numberToInvariantText(5.3), QStringLiteral("5.3"));
    EXPECT_EQ(numberToInvariantText(-0.5), QStringLiteral("-0.5"));
    EXPECT_THROW(numberToText(std::numeric_limits<double>::infinity()), OverflowError);
}

// Letter case does not matter in date patterns. The backslash in "\de" keeps the d from being read
// as the day, and the e is no pattern letter. A QDate has no time, so hour fields give zeros.
TEST_F(Values, FormatDateWithThePatternsOfTheProgram)
{
    const QDate date(2024, 3, 5);  // a Tuesday
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"DD/MM/YYYY", "05/03/2024"},
        {"yyyy/mm/dd", "2024/03/05"},
        {"yyyy-mm-dd", "2024-03-05"},
        {"dd-mm-yyyy", "05-03-2024"},
        {"YYYYMMDD", "20240305"},
        {"yyyymm", "202403"},
        {"mmyy", "0324"},
        {"ddmmyy", "050324"},
        {"mm-dd", "03-05"},
        {"yyyy", "2024"},
        {"d", "5"},
        {"mmmm", "marzo"},
        {"dd \\de Mmmm \\de yyyy", "05 de marzo de 2024"},
        {"dddd, d mmmm yyyy", "martes, 5 marzo 2024"},
        {"Long Date", "martes, 05 de marzo de 2024"},
        {"Short Date", "05/03/2024"},
        {"yyyy-mm-dd hh:mm:ss", "2024-03-05 00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDate(date, QString::fromUtf8(c.pattern)).toStdString(), c.expected) << c.pattern;
    EXPECT_EQ(formatDate(QDate(2024, 9, 1), QStringLiteral("mmmm dddd")), QStringLiteral("septiembre domingo"));
    EXPECT_EQ(formatDate(QDate(2024, 1, 3), QStringLiteral("mmmm dddd")), QStringLiteral("enero miércoles"));
    EXPECT_EQ(formatDate(QDate(), QStringLiteral("dd/mm/yyyy")), QString());
}

// The same mm means minutes after an hour field or before seconds, and the month elsewhere;
// "yyyy/mm/dd hh:mm:ss" uses both meanings. nn stands for minutes directly. An AM/PM mark switches
// to the twelve-hour clock and is written in the pattern's own case.
TEST_F(Values, FormatTimesAndTellMinutesFromMonths)
{
    const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 7, 9));
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"hh:mm:ss", "14:07:09"},
        {"HH:MM", "14:07"},
        {"HH:mm:ss", "14:07:09"},
        {"hhmmss", "140709"},
        {"mm:ss", "07:09"},
        {"yyyy/mm/dd hh:mm:ss", "2024/03/05 14:07:09"},
        {"yyyy-mm-dd HH:MM:SS", "2024-03-05 14:07:09"},
        {"dd/mm/yyyy hh:nn", "05/03/2024 14:07"},
        {"hh:mm AM/PM", "02:07 PM"},
        {"h:mm am/pm", "2:07 pm"},
        {"Long Time", "14:07:09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDateTime(afternoon, QString::fromUtf8(c.pattern)).toStdString(), c.expected) << c.pattern;
    // On the twelve-hour clock the hour 0 is written as 12, so half past midnight is 12:30 AM and
    // noon is 12:00 PM.
    EXPECT_EQ(formatTime(QTime(0, 30), QStringLiteral("hh:mm AM/PM")), QStringLiteral("12:30 AM"));
    EXPECT_EQ(formatTime(QTime(12, 0), QStringLiteral("hh:mm AM/PM")), QStringLiteral("12:00 PM"));
}

// The year may come first or last, but in four digits and with the same separator twice. Day and
// month are not swapped to rescue an impossible date.
TEST_F(Values, ParseDateReadsTheProgramsDateTexts)
{
    const struct {
        const char* text;
        QDate expected;
    } dates[] = {
        {"05/03/2024", QDate(2024, 3, 5)},
        {"5/3/2024", QDate(2024, 3, 5)},
        {"05-03-2024", QDate(2024, 3, 5)},
        {"2024-03-05", QDate(2024, 3, 5)},
        {"2024/3/5", QDate(2024, 3, 5)},
        {" 2024-03-05 ", QDate(2024, 3, 5)},
        {"2024-03-05 14:07:09", QDate(2024, 3, 5)},
        {"29/02/2024", QDate(2024, 2, 29)},
        {"11/11/1111", QDate(1111, 11, 11)},
    };
    for (const auto& c : dates) {
        EXPECT_EQ(parseDate(QString::fromUtf8(c.text)), c.expected) << c.text;
        EXPECT_TRUE(isDate(QString::fromUtf8(c.text))) << c.text;
    }
    // A valid date with an invalid time, such as "2024-03-05 25:00", is refused whole, not read as
    // the date alone.
    for (const char* text : {"", "31/02/2024", "29/02/2023", "0000-00-00", "05/03/24", "2024/03-05",
                             "2024-03-05x", "13/13/2024", "2024-03-05 25:00", "Null"}) {
        EXPECT_FALSE(parseDate(QString::fromUtf8(text)).has_value()) << text;
        EXPECT_FALSE(isDate(QString::fromUtf8(text))) << text;
    }

    const auto value = parseDateTime(QStringLiteral("2024-03-05 9:05"));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->date(), QDate(2024, 3, 5));
    EXPECT_EQ(value->time(), QTime(9, 5));
    // A text without a time reads as midnight.
    EXPECT_EQ(parseDateTime(QStringLiteral("05/03/2024"))->time(), QTime(0, 0));
}

TEST_F(Values, MidnightsThatDaylightSavingSkipsStillReadAndWrite)
{
    // Chile moves its clocks forward at midnight: 2024-09-08 00:00 never happened there.
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", "America/Santiago");
    // The C library takes up a changed TZ when tzset runs, so it follows each change of the
    // variable here.
    tzset();
    const QDate skipped(2024, 9, 8);
    EXPECT_EQ(formatDate(skipped, QStringLiteral("dd/mm/yyyy")), QStringLiteral("08/09/2024"));
    EXPECT_EQ(dateToText(skipped), QStringLiteral("08/09/2024"));
    const auto value = parseDateTime(QStringLiteral("08/09/2024"));
    ASSERT_TRUE(value.has_value());
    // The skipped midnight has to stay 00:00, neither moved to 01:00 nor turned into an invalid
    // value.
    EXPECT_EQ(formatDateTime(*value, QStringLiteral("yyyy-mm-dd hh:mm")), QStringLiteral("2024-09-08 00:00"));
    // A null array means that TZ was not set, which differs from set but empty, so the variable is
    // removed instead of being written back as an empty text.
    if (previous.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", previous);
    tzset();
}

TEST_F(Values, NoneAndZeroDates)
{
    EXPECT_EQ(noneDate(), QDate(1111, 11, 11));
    // The constant and the date function state the same day separately; this keeps them equal.
    EXPECT_EQ(QString::fromLatin1(kNoneDate), formatDate(noneDate(), QStringLiteral("yyyy-mm-dd")));
    // Grids show it as the workstation writes dates, and read it back as none.
    EXPECT_EQ(dateToText(noneDate()), QStringLiteral("11/11/1111"));
    for (const char* text : {"1111-11-11", "11/11/1111", "1111-11-11 00:00:00", " 1111/11/11"})
        EXPECT_TRUE(isNoneDate(QString::fromUtf8(text))) << text;
    for (const char* text : {"1111-11-12", "", "Null", "0000-00-00"})
        EXPECT_FALSE(isNoneDate(QString::fromUtf8(text))) << text;

    // "0000-00-00" is no calendar date and parseDate refuses it, so it needs a test of its own,
    // apart from the none date.
    for (const char* text : {"0000-00-00", "0000-00-00 00:00:00", " 0000-00-00 "})
        EXPECT_TRUE(isZeroDate(QString::fromUtf8(text))) << text;
    for (const char* text : {"0000-00-01", "", "1111-11-11"})
        EXPECT_FALSE(isZeroDate(QString::fromUtf8(text))) << text;
}

TEST_F(Values, DateValuesAsText)
{
    EXPECT_EQ(dateTimeToText(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), QStringLiteral("05/03/2024 14:07:09"));
    // A time of midnight is left out of the text. The value is in UTC and must be written with its
    // own date and time, not converted to the local zone.
    EXPECT_EQ(dateTimeToText(QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC)), QStringLiteral("05/03/2024"));
    EXPECT_EQ(dateToText(QDate()), QString());
    EXPECT_EQ(monthName(12), QStringLiteral("diciembre"));
    EXPECT_EQ(monthName(0), QString());
    EXPECT_EQ(monthName(13), QString());
    // Weekdays count from Monday as 1, as in QDate::dayOfWeek, and months from 1. A number outside
    // the range gives an empty text.
    EXPECT_EQ(weekdayName(6), QStringLiteral("sábado"));
    EXPECT_EQ(weekdayName(0), QString());
}

}  // namespace
