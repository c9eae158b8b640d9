// Grades as the windows write them: whole tenths with a decimal comma, the common ones made once.

#include "common/notas_texto.h"

#include <gtest/gtest.h>

using namespace kalmeo::common;

namespace {

TEST(NotasTexto, TenthsAreWrittenWithADecimalCommaInsideAndBeyondTheOneDigitGrades)
{
    const struct {
        int decimas;
        const char* texto;
    } casos[] = {{0, "0,0"}, {9, "0,9"}, {10, "1,0"}, {40, "4,0"}, {65, "6,5"}, {70, "7,0"}, {99, "9,9"},
                 {100, "10,0"}, {123, "12,3"}};
    for (const auto& c : casos)
        EXPECT_EQ(TextoDecimas(c.decimas), QString::fromLatin1(c.texto)) << c.decimas;
    QString escrito = TextoDecimas(65);
    escrito += QLatin1Char('!');
    EXPECT_EQ(TextoDecimas(65), "6,5") << "a text handed out and changed leaves the next one as it was";
    EXPECT_EQ(TextoPromedioCortado(170, 3), "5,6");
    EXPECT_EQ(TextoPromedioCortado(0, 0), "0,0");
}

}  // namespace
