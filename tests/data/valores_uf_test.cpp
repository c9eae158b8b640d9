/*
 * Saves one value for a date already stored and one for a new date, then checks the values and
 * that no row was deleted on the way.
 */
#include "data/valores_uf.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo;

namespace {

class ValoresUFTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 1 March 2026 is the date saved again below; 3 March is missing on purpose, so that the
        // second save has to insert.
        db.connection().execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES ('2026-03-02', 39956.53), "
                                "('2026-03-01', 39950.41), ('2026-04-01', 40010.00), ('2025-03-01', 38400.10)");
    }
    QString uno(const QString& sql) { return db.connection().scalar(sql).toString(); }

    test::TestDatabase db{{"common", "catalogs"}};
};

TEST_F(ValoresUFTest, UpsertByDateReplacesTheValueWithoutDeletingTheRow)
{
    auto& c = db.connection();
    // A REPLACE would delete the day's row and insert it again.
    c.execute("CREATE TABLE uf_borrados (fecha DATE)");
    // The trigger leaves a trace the table itself can't give: after a delete and a new insert, the
    // value and the count of rows for the day would look just the same.
    c.execute("CREATE TRIGGER uf_borrado BEFORE DELETE ON fnza_valor_uf FOR EACH ROW "
              "INSERT INTO uf_borrados (fecha) VALUES (OLD.fecha)");

    data::GuardaValorUF(QDate(2026, 3, 1), "39999.99", c);
    data::GuardaValorUF(QDate(2026, 3, 3), "39960.00", c);
    EXPECT_EQ(uno("SELECT valor FROM fnza_valor_uf WHERE fecha = '2026-03-01'"), "39999.99");
    EXPECT_EQ(uno("SELECT valor FROM fnza_valor_uf WHERE fecha = '2026-03-03'"), "39960.00");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_valor_uf WHERE fecha = '2026-03-01'"), "1");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM uf_borrados"), "0");
}

}  // namespace
