// Reading a typed UF value, and the years the UF window offers.
#include "catalogs/form_ingreso_uf.h"

#include "testkit/qt_printers.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using catalogs::LeeValorUF;

TEST(LeeValorUF, TypedValuesFollowTheChileanFormat)
{
    const struct {
        const char* texto;
        std::optional<QString> valor;
    } casos[] = {
        {"39.512,34", QString("39512.34")},
        {"39512,34", QString("39512.34")},
        {" 39512 ", QString("39512.00")},
        {"0", QString("0.00")},
        {"1.234.567,8", QString("1234567.80")},
        {"39512,345", std::nullopt},          // a third decimal is refused, never rounded
        {"9.999.999.999,99", QString("9999999999.99")},  // the most the column holds
        {"39512.34", std::nullopt},           // a point groups thousands; this would read 3.951.234
        {"39.51,2", std::nullopt},
        {"12,3,4", std::nullopt},
        {"-5", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"UF", std::nullopt},
        {"99.999.999.999", std::nullopt},     // more than the column holds
    };
    for (const auto& c : casos)
        EXPECT_EQ(LeeValorUF(QString::fromUtf8(c.texto)), c.valor) << c.texto;

    // The reader's reason comes back for the window; an empty or negative value has none.
    QString rechazo;
    LeeValorUF("39512,345", &rechazo);
    EXPECT_EQ(rechazo, "El monto de «Valor U.F.» no es válido: \"39512,345\" tiene más de 2 decimales.");
    LeeValorUF("-5", &rechazo);
    EXPECT_EQ(rechazo, "");
}

TEST(AnnosUF, FromTwoThousandFiveToThisYear)
{
    EXPECT_EQ(catalogs::AnnosUF(QDate(2003, 6, 1)), QStringList{"2005"});
    const QStringList annos = catalogs::AnnosUF(QDate(2026, 12, 16));
    EXPECT_EQ(annos.size(), 22);
    EXPECT_EQ(annos.front(), "2005");
    EXPECT_EQ(annos.back(), "2026");
}

