// What every maintenance tab reads from its boxes.
#include "catalogs/mantencion.h"

#include <gtest/gtest.h>

using namespace kalmeo::catalogs;

namespace {

TEST(NumerosTecleados, ReadTheChileanWay)
{
    EXPECT_EQ(numeroEntero("30.000"), 30000);
    EXPECT_EQ(numeroEntero("4,5"), 4);
    EXPECT_EQ(numeroEntero(""), 0);
    EXPECT_EQ(numeroEntero("4 0"), 0);
}

}  // namespace
