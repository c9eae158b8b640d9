#include "platform/por_tandas.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using kalmeo::platform::porTandas;

namespace {

struct Tandas {
    const char* name;
    int valores;
    qsizetype n;
    std::vector<qsizetype> tamanos;  // of the slices, in order
};

class PorTandasTest : public ::testing::TestWithParam<Tandas> {};

// The slices cover the values once, in order, none larger than asked and none empty; what each call
// returns is summed.
TEST_P(PorTandasTest, SlicesTheValuesInOrderAndSumsWhatEachReturns)
{
    const Tandas& c = GetParam();
    std::vector<int> valores(static_cast<std::size_t>(c.valores));
    std::iota(valores.begin(), valores.end(), 1);
    std::vector<qsizetype> tamanos;
    std::vector<int> vistos;
    const qint64 suma = porTandas(valores, c.n, [&](std::span<const int> parte) {
        tamanos.push_back(static_cast<qsizetype>(parte.size()));
        vistos.insert(vistos.end(), parte.begin(), parte.end());
        return qint64(parte.size()) * 10;
    });
    EXPECT_EQ(tamanos, c.tamanos);
    EXPECT_EQ(vistos, valores);
    EXPECT_EQ(suma, qint64(c.valores) * 10);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PorTandasTest,
    ::testing::Values(Tandas{"Empty", 0, 3, {}},
                      Tandas{"FewerThanN", 2, 3, {2}},
                      Tandas{"ExactlyN", 3, 3, {3}},
                      Tandas{"NPlusOne", 4, 3, {3, 1}},
                      Tandas{"SeveralSlices", 10, 3, {3, 3, 3, 1}},
                      Tandas{"SeveralFullSlices", 9, 3, {3, 3, 3}},
                      Tandas{"OneAtATime", 3, 1, {1, 1, 1}}),
    [](const ::testing::TestParamInfo<Tandas>& i) { return std::string(i.param.name); });

// A QStringList is sliced as a vector is, and a call that returns nothing leaves nothing to sum.
TEST(PorTandasListaTest, SlicesAStringListWithACallThatReturnsNothing)
{
    const QStringList ruts{QStringLiteral("1-9"), QStringLiteral("2-7"), QStringLiteral("3-5")};
    QList<QStringList> partes;
    porTandas(ruts, 2, [&](std::span<const QString> parte) { partes << QStringList(parte.begin(), parte.end()); });
    EXPECT_EQ(partes, (QList<QStringList>{{QStringLiteral("1-9"), QStringLiteral("2-7")}, {QStringLiteral("3-5")}}));
}

}  // namespace
