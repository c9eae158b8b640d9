/*
 * Checks what the program's migrations do with sheet tables that a campus already had. Each case
 * opens a test database held at an earlier version, creates the old tables by hand, fills them and
 * only then calls AplicaMigraciones, so the upgrade meets tables with rows in them. Repeated
 * sheets must make it throw with a message naming the sheet; distinct sheets must keep their data
 * and gain keys that refuse duplicates from then on. The order matters, because the inserts that
 * give no column list are written for the old shape of the tables.
 */
#include "common/migraciones.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

// A campus that kept its sheets in tables made outside the program, before their keys.
void creaHojasAntiguas(platform::Connection& cn)
{
    // Only folio_persoc is unique here, so two folios can hold the same student, course, year and
    // period, which is the state the migration has to detect. The ob pieces are absent too. The
    // inserts below give their ten values in this column order.
    cn.execute("CREATE TABLE desaper_cab (folio_persoc INT NOT NULL, periodo INT, estado VARCHAR(1), ci_alu VARCHAR(15), "
               "rut_prof VARCHAR(15), cod_ens VARCHAR(5), num_gra INT, let_cur VARCHAR(2), agno INT, "
               "observaciones VARCHAR(1000), PRIMARY KEY (folio_persoc)) ENGINE=InnoDB");
}

TEST(MigracionEvaluaciones, RepeatedSheetsStopTheUpgradeNamingThem)
{
    // Holding the database at 2999 leaves the later migrations pending, so the old table can be
    // put in place before they run.
    test::TestDatabase db{test::TestDatabase::Version{2999}};
    platform::Connection& cn = db.connection();
    creaHojasAntiguas(cn);
    // Folios 1 and 2 agree in year, course, student and period and differ only in the remark, so
    // they are one sheet repeated. Folio 3 is period 2 of the same student, a sheet of its own,
    // and the message names period 1.
    cn.execute("INSERT INTO desaper_cab VALUES (1, 1, 'A', '11111111-1', '', '110', 1, 'A', 2024, ''), "
               "(2, 1, 'A', '11111111-1', '', '110', 1, 'A', 2024, 'otra'), "
               "(3, 2, 'A', '11111111-1', '', '110', 1, 'A', 2024, '')");
    try {
        common::AplicaMigraciones(cn, common::MigracionesDelPrograma());
        // FAIL returns from the test, so the message is checked only when the upgrade has thrown.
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
    // CONCAT gives NULL as soon as one argument is NULL, so this result also shows that the new
    // pieces are filled with empty text in the rows that were already there.
    EXPECT_EQ(cn.scalar("SELECT CONCAT(observaciones, '|', ob1, '|', ob5) FROM desaper_cab").toString(), "guardada||");
    // Folio 9 is free, so the primary key has no objection; the refusal comes from the repeated
    // student, course, year and period.
    EXPECT_THROW(cn.execute("INSERT INTO desaper_cab (folio_persoc, periodo, ci_alu, cod_ens, num_gra, let_cur, agno) "
                            "VALUES (9, 1, '11111111-1', '110', 1, 'A', 2024)"),
                 platform::DbError);
}

}  // namespace
}  // namespace kalmeo::academic

namespace kalmeo::academic {
namespace {

TEST(MigracionPreescolarAnteriores, OlderTablesGainTheirKeysAndRepeatedSheetsStopTheUpgrade)
{
    // A campus whose earlier generations' tables were made outside the program, without keys,
    // one of them keeping `orden` in the level's criteria.
    const auto creaAntiguas = [](platform::Connection& cn) {
        cn.execute("CREATE TABLE pre_eval_cab (folio_persoc INT, periodo INT, estado VARCHAR(1), ci_alu VARCHAR(15), "
                   "rut_prof VARCHAR(15), cod_ens VARCHAR(5), num_gra INT, let_cur VARCHAR(2), agno INT, "
                   "observaciones VARCHAR(1000)) ENGINE=InnoDB");
        cn.execute("CREATE TABLE pre_eval_item_deta (folio_persoc INT, t_item VARCHAR(3), n_item INT, valor VARCHAR(5)) "
                   "ENGINE=InnoDB");
        cn.execute("CREATE TABLE pre_sem_eval_crit_eval_nivel (cod_ens VARCHAR(5), num_gra INT, criterio VARCHAR(5), "
                   "orden INT) ENGINE=InnoDB");
    };
    {
        // MySQL commits each DDL statement at once, so an upgrade that stops halfway cannot simply
        // be rolled back. The case that must succeed therefore starts from a database of its own
        // after this block.
        test::TestDatabase db{test::TestDatabase::Version{3099}};
        platform::Connection& cn = db.connection();
        creaAntiguas(cn);
        // A different estado and remark do not make these two sheets distinct.
        cn.execute("INSERT INTO pre_eval_cab VALUES (1, 1, 'A', '22110101-6', '', '010', 1, 'A', 2019, ''), "
                   "(2, 1, 'C', '22110101-6', '', '010', 1, 'A', 2019, 'otra')");
        try {
            common::AplicaMigraciones(cn, common::MigracionesDelPrograma());
            FAIL() << "la actualización siguió con hojas repetidas";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains("pre_eval_cab repite las hojas 2019 010 1A 22110101-6 periodo 1"))
                << e.what();
        }
    }
    test::TestDatabase db{test::TestDatabase::Version{3099}};
    platform::Connection& cn = db.connection();
    creaAntiguas(cn);
    cn.execute("INSERT INTO pre_eval_cab VALUES (1, 1, 'A', '22110101-6', '', '010', 1, 'A', 2019, 'guardada')");
    cn.execute("INSERT INTO pre_eval_item_deta VALUES (1, 'NA', 1, 'L')");
    common::AplicaMigraciones(cn, common::MigracionesDelPrograma());
    EXPECT_EQ(cn.scalar("SELECT observaciones FROM pre_eval_cab").toString(), "guardada");
    // The keys the saves rely on: a second sheet of the student and period, or a second value of
    // the item, is refused.
    EXPECT_THROW(cn.execute("INSERT INTO pre_eval_cab (folio_persoc, periodo, ci_alu, cod_ens, num_gra, let_cur, agno) "
                            "VALUES (9, 1, '22110101-6', '010', 1, 'A', 2019)"),
                 platform::DbError);
    // The key covers folio, item type and item number but not the value, so ED is refused beside
    // the stored L.
    EXPECT_THROW(cn.execute("INSERT INTO pre_eval_item_deta VALUES (1, 'NA', 1, 'ED')"), platform::DbError);
    // information_schema.statistics has one row for each column of an index, so 2 means an index
    // over two columns, not two indexes.
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema = DATABASE() "
                        "AND table_name = 'pre_eval_item_deta' AND index_name = 'pre_eval_item_deta_item'")
                  .toInt(),
              2);
    // The second generation's item types reach their nucleus.
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = DATABASE() "
                        "AND table_name = 'pre_eval_2_titem_des' AND column_name = 't_cod_nuc'")
                  .toInt(),
              1);
}

}  // namespace
}  // namespace kalmeo::academic
