/*
 * Seeds two kinds of teaching and six course calendars before each test, and runs a built
 * statement to give one column of its result as sorted text.
 */
#pragma once
// Course calendars of two years, for the attendance reads and the windows that list them.

#include "attendance/asistencia_calendario.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::test {

class CalendarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'Basica', 2), "
                  "('310', 'Media', 3)");
        // One row has a month that is no month, XYZ, and one belongs to 2024, so that queries can
        // be seen to leave them out.
        c.execute("INSERT INTO CAL_X_CUR (COD_ENS, NUM_GRA, LET_CUR, MES, agno, DIAS) VALUES "
                  "('110', 1, 'A', 'DIC', 2025, 'x'), ('110', 1, 'B', 'MAR', 2025, 'y'), "
                  "('110', 2, 'A', 'MAR', 2025, ''), ('310', 1, 'A', 'MAR', 2025, ''), "
                  "('110', 1, 'A', 'XYZ', 2025, ''), ('110', 1, 'A', 'ABR', 2024, '')");
    }
    // Sorting hides the statement's own order, so tests that care about order must read the rows
    // themselves.
    QStringList lista(const attendance::ConsultaSql& consulta, int columna = 0)
    {
        EXPECT_FALSE(consulta.isEmpty());
        QStringList out;
        const auto rs = c.query(consulta.sql, consulta.valores);
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            out << rs.at(i, columna).toString();
        out.sort();
        return out;
    }
    kalmeo::test::TestDatabase db{{"common", "students", "catalogs", "attendance"}};
    // Refers to the connection inside db, so it must stay declared after db.
    platform::Connection& c = db.connection();
};

}  // namespace kalmeo::test
