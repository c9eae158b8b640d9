// The program's database account can do what the program does on its campus databases, and nothing
// else on the server; schema changes belong to the set-up account.
#include "common/conexion.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

using kalmeo::platform::Connection;
using kalmeo::platform::DbError;
using kalmeo::test::TestDatabase;

namespace {

TEST(CuentaDelPrograma, ReadsAndWritesRowsAndNothingOnTheServer)
{
    TestDatabase db;
    db.connection().execute("CREATE TABLE prueba_cuentas (id INT PRIMARY KEY, t VARCHAR(10))");
    auto programa = db.openAnother();
    EXPECT_EQ(programa->scalar("SELECT CURRENT_USER()").toString().section('@', 0, 0),
              qEnvironmentVariable("KALMEO_DB_USER"));

    // What the program does: rows, and per-connection work tables for its reports.
    programa->execute("INSERT INTO prueba_cuentas VALUES (1, 'a')");
    programa->execute("UPDATE prueba_cuentas SET t = 'b' WHERE id = 1");
    EXPECT_EQ(programa->scalar("SELECT t FROM prueba_cuentas").toString(), "b");
    programa->execute("CREATE TEMPORARY TABLE temp_informe (x INT)");
    programa->execute("INSERT INTO temp_informe VALUES (1)");
    programa->execute("DELETE FROM prueba_cuentas");

    // What it must not: change the schema, reach the server's own data or other databases, run the
    // server, make accounts, read or write the server's files.
    const char* rechazadas[] = {
        "CREATE TABLE otra (id INT)",
        "ALTER TABLE prueba_cuentas ADD COLUMN z INT",
        "DROP TABLE prueba_cuentas",
        "SELECT user, password FROM mysql.user",
        "CREATE USER 'intruso'@'%' IDENTIFIED BY 'x'",
        "GRANT ALL PRIVILEGES ON *.* TO CURRENT_USER()",
        "SHUTDOWN",
        "SELECT 1 INTO OUTFILE '/tmp/kalmeo-fuera.txt'",
        "CREATE DATABASE otra_base",
        "SET GLOBAL max_connections = 1",
    };
    for (const char* sql : rechazadas) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(programa->execute(sql), DbError);
    }
    EXPECT_TRUE(programa->scalar("SELECT LOAD_FILE('/etc/passwd')").isNull()) << "no server file is read";
    const auto& cuenta = db.account();
    Connection fuera;
    EXPECT_THROW(fuera.open(kalmeo::common::mariadbConnectionString(cuenta.server, "mysql", cuenta.user,
                                                                    cuenta.password)),
                 DbError);
}

}  // namespace
