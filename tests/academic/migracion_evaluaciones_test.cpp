/*
 * Lays an old desaper_cab table in a test database, runs the program's migrations over it and
 * reads the outcome back in SQL. The table has to exist before AplicaMigraciones is called, so
 * that the upgrade meets sheets already stored. One case expects a thrown error, the other new
 * columns and a key.
 */
#include "common/migraciones.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

// A campus that kept its sheets in tables made outside the program, before their keys.
void creaHojasAntiguas(platform::Connection& cn)
{
    // Only folio_persoc is unique here, so the table accepts two sheets of one student and period.
    cn.execute("CREATE TABLE desaper_cab (folio_persoc INT NOT NULL, periodo INT, estado VARCHAR(1), ci_alu VARCHAR(15), "
               "rut_prof VARCHAR(15), cod_ens VARCHAR(5), num_gra INT, let_cur VARCHAR(2), agno INT, "
               "observaciones VARCHAR(1000), PRIMARY KEY (folio_persoc)) ENGINE=InnoDB");
}

TEST(MigracionEvaluaciones, RepeatedSheetsStopTheUpgradeNamingThem)
{
    test::TestDatabase db{test::TestDatabase::Version{2999}};
    platform::Connection& cn = db.connection();
    creaHojasAntiguas(cn);
    // Sheets 1 and 2 differ only in folio and observaciones; sheet 3 is of another period and
    // repeats nothing.
    cn.execute("INSERT INTO desaper_cab VALUES (1, 1, 'A', '11111111-1', '', '110', 1, 'A', 2024, ''), "
               "(2, 1, 'A', '11111111-1', '', '110', 1, 'A', 2024, 'otra'), "
               "(3, 2, 'A', '11111111-1', '', '110', 1, 'A', 2024, '')");
    try {
        common::AplicaMigraciones(cn, common::MigracionesDelPrograma());
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "la actualización siguió con hojas repetidas";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("desaper_cab repite las hojas 2024 110 1A 11111111-1 periodo 1"))
            << e.what();
    }
}

TEST(MigracionEvaluaciones, AnOlderSheetTableGainsItsPrintPiecesAndItsKey)
{
    test::TestDatabase db{test::TestDatabase::Version{2999}};
    platform::Connection& cn = db.connection();
    creaHojasAntiguas(cn);
    cn.execute("INSERT INTO desaper_cab VALUES (1, 1, 'A', '11111111-1', '', '110', 1, 'A', 2024, 'guardada')");
    common::AplicaMigraciones(cn, common::MigracionesDelPrograma());
    // CONCAT gives NULL if one argument is NULL, so this also shows ob1 and ob5 filled with empty
    // text.
    EXPECT_EQ(cn.scalar("SELECT CONCAT(observaciones, '|', ob1, '|', ob5) FROM desaper_cab").toString(), "guardada||");
    // Folio 9 is free, so the primary key cannot be what refuses this row.
    EXPECT_THROW(cn.execute("INSERT INTO desaper_cab (folio_persoc, periodo, ci_alu, cod_ens, num_gra, let_cur, agno) "
                            "VALUES (9, 1, '11111111-1', '110', 1, 'A', 2024)"),
                 platform::DbError);
}

}  // namespace
}  // namespace kalmeo::academic
