// The teaching types: what guards the deletion of one.
#include "catalogs/man_tab_tipos.h"
#include "base_catalogos.h"

using namespace kalmeo;
using namespace kalmeo::catalogs;

namespace {

class TiposEnsenanzaTest : public test::BaseCatalogos {};

TEST_F(TiposEnsenanzaTest, AGuardOnEveryChildTableRefusesTheDeletion)
{
    const char* hijos[] = {"INSERT INTO grados (cod_ens, num_gra, des_gra) VALUES ('110', 1, 'PRIMERO')",
                           "INSERT INTO matriculas_prox (ci_alu, cod_ens) VALUES ('1-9', '110')",
                           "INSERT INTO UNID_EDUC (RDB, COD_ENS) VALUES ('1234-5', '110')"};
    for (const char* hijo : hijos) {
        SCOPED_TRACE(hijo);
        ejecuta("DELETE FROM grados");
        ejecuta("DELETE FROM matriculas_prox");
        ejecuta("DELETE FROM UNID_EDUC");
        ejecuta(hijo);
        EXPECT_TRUE(TipoEnsenanzaEnUso("110", cn()));
    }
}

}  // namespace
