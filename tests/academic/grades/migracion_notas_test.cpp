#include "common/migraciones.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

TEST(MigracionNotas, AveragesLeftNullReadZeroAndDoubledRowsKeepTheLaterOne)
{
    test::TestDatabase db{test::TestDatabase::Version{1}};
    platform::Connection& cn = db.connection();
    // Two workstations saved the same student before the key existed; an older release left NULLs.
    cn.execute(
        "INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, p2, pg, nf) VALUES "
        "('12345678-9', 2025, '110', 1, 'A', '0020', 2, 5.0, NULL, 5.0, 5.0), "
        "('12345678-9', 2025, '110', 1, 'A', '0020', 2, 5.5, NULL, NULL, 5.5), "
        "('11111111-1', 2025, '110', 1, 'A', '0020', 2, NULL, NULL, NULL, NULL)");
    common::AplicaMigraciones(cn, common::MigracionesDelPrograma());

    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM promedios").toLongLong(), 2);
    EXPECT_EQ(cn.scalar("SELECT CONCAT(p1, ' ', p2, ' ', pg, ' ', nf, ' ', tipo_eva) FROM promedios "
                        "WHERE ci_alu = '12345678-9'")
                  .toString(),
              "5.5 0.0 0.0 5.5 0");
    EXPECT_EQ(cn.scalar("SELECT CONCAT(p1, ' ', ne) FROM promedios WHERE ci_alu = '11111111-1'").toString(), "0.0 0.0");
    // The key now refuses a second row; a formative row of the same subject is another row.
    EXPECT_THROW(
        cn.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi) VALUES "
                   "('11111111-1', 2025, '110', 1, 'A', '0020', 2)"),
        platform::DbError);
    cn.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, tipo_eva) VALUES "
               "('11111111-1', 2025, '110', 1, 'A', '0020', 2, 1)");

    // A grade string keeps its trailing blanks.
    cn.execute(
        "INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota) "
        "VALUES ('11111111-1', '110', 1, 'A', '0020', 2, 0, 0, 2025, '65    ')");
    EXPECT_EQ(cn.scalar("SELECT CONCAT('[', nota, ']') FROM notas").toString(), "[65    ]");
    EXPECT_EQ(cn.scalar("SELECT cerrado FROM notas").toLongLong(), 0);
}

}  // namespace
}  // namespace kalmeo::academic
