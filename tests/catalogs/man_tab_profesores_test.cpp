// The account each teacher gets, and what becomes of it when the teacher goes.
#include "catalogs/man_tab_profesores.h"
#include "common/claves.h"
#include "base_catalogos.h"

using namespace kalmeo;
using namespace kalmeo::catalogs;

namespace {

class CuentasProfesorTest : public test::BaseCatalogos {};

TEST_F(CuentasProfesorTest, AnAccountThatStillWorksKeepsItsPasswordAndOnlyABlockedOneIsReopened)
{
    const QString propia = common::hashPassword("PROPIA");
    ejecuta("INSERT INTO usuarios (aut_nombre_usuario, pas_usu, cargo_usu, priv_usu) "
            "VALUES ('02222222-2', ?, 'DIRECTOR-#ADM#', '111')",
            {propia});
    EXPECT_TRUE(creaCuentaProfesor("02222222-2", "VERA SOTO LUIS", cn()).isEmpty());
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', pas_usu, cargo_usu, priv_usu) FROM usuarios"), propia + "|DIRECTOR-#ADM#|111");

    bloqueaCuentaProfesor("02222222-2", cn());
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', pas_usu, priv_usu) FROM usuarios"), "|000");
    const QString clave = creaCuentaProfesor("02222222-2", "VERA SOTO LUIS", cn());
    ASSERT_EQ(clave.size(), 10);
    EXPECT_EQ(common::checkPassword(clave, uno("SELECT pas_usu FROM usuarios")), common::PasswordCheck::Matches);
    EXPECT_EQ(uno("SELECT cargo_usu FROM usuarios"), "DOCENTE");
}

}  // namespace
