// What every maintenance tab reads from its boxes, and how its searches take typed text.
#include "catalogs/mantencion.h"
#include "common/sql_partes.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo::catalogs;
using kalmeo::common::ComodinUsuario;
using kalmeo::common::prefijoLike;

namespace {

TEST(NumerosTecleados, ReadTheChileanWay)
{
    EXPECT_EQ(numeroEntero("30.000"), 30000);
    EXPECT_EQ(numeroEntero("4,5"), 4);
    EXPECT_EQ(numeroEntero(""), 0);
    EXPECT_EQ(numeroEntero("4 0"), 0);
}

TEST(BusquedaPorInicio, OnlyTheWindowsOwnWildcardActsAsOne)
{
    EXPECT_EQ(prefijoLike("A_B\\C%"), "A\\_B\\\\C\\%%");
    EXPECT_EQ(prefijoLike("%A_", ComodinUsuario::Porcentaje), "%A\\_%");

    kalmeo::test::TestDatabase db;
    auto& c = db.connection();
    for (const char* des : {"A_B", "AXB", "C\\D", "CXD", "50% DESC", "50 DESC"})
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens) VALUES (?, ?)",
                  {QString::number(qHash(QString::fromLatin1(des)) % 100000), QString::fromLatin1(des)});
    struct Case {
        const char* tecleado;
        QStringList encontrados;
    };
    const Case cases[] = {
        {"A_", {"A_B"}},           // "_" is no wildcard
        {"C\\", {"C\\D"}},         // a backslash is found, not taken as an escape
        {"%DESC", {"50% DESC", "50 DESC"}},  // the maintenance windows' own "%"
        {"50%", {"50% DESC", "50 DESC"}},
    };
    for (const Case& k : cases) {
        QStringList halladas = buscaDescripciones("codigos_ensenanza", "des_ens", "des_ens", k.tecleado, c);
        halladas.sort();
        QStringList esperadas = k.encontrados;
        esperadas.sort();
        EXPECT_EQ(halladas, esperadas) << k.tecleado;
    }
}

}  // namespace
