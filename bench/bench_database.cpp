// The record-set layer against bare ODBC calls on the same rows of the private MariaDB server:
// fetching 10,000 rows, and a single-value lookup by key.

#include "bench_support.h"
#include "common/conexion.h"
#include "support/test_database.h"

#include <QApplication>

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kRows = 10000;

std::unique_ptr<kalmeo::test::TestDatabase> database;
SQLHENV bareEnv = SQL_NULL_HENV;
SQLHDBC bareDbc = SQL_NULL_HDBC;

void checkBare(SQLRETURN rc, const char* what)
{
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        throw std::runtime_error(what);
}

void setUp()
{
    database = std::make_unique<kalmeo::test::TestDatabase>(QStringList{"common"});
    auto& c = database->connection();
    c.execute("CREATE TABLE b (id INT PRIMARY KEY, nombre VARCHAR(60), monto INT, fecha DATE)");
    {
        kalmeo::platform::Transaction tx(c);
        for (int start = 0; start < kRows; start += 500) {
            QString sql = "INSERT INTO b VALUES ";
            kalmeo::platform::Params params;
            for (int i = start; i < start + 500; ++i) {
                sql += (i == start ? "" : ",") + QStringLiteral("(?, ?, ?, ?)");
                params << i << QStringLiteral("Alumno Nº %1 Muñoz Pérez").arg(i) << i * 1000
                       << QDate(2024, 1, 1).addDays(i % 365);
            }
            c.execute(sql, params);
        }
        tx.commit();
    }
    const auto& a = database->account();
    QByteArray text = kalmeo::common::mariadbConnectionString(a.server, database->name(), a.user, a.password).toUtf8();
    checkBare(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &bareEnv), "env");
    SQLSetEnvAttr(bareEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    checkBare(SQLAllocHandle(SQL_HANDLE_DBC, bareEnv, &bareDbc), "dbc");
    checkBare(SQLDriverConnect(bareDbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr, 0,
                               nullptr, SQL_DRIVER_NOPROMPT),
              "connect");
}

void FetchRowsLayer(benchmark::State& state)
{
    auto& c = database->connection();
    for (auto _ : state) {
        auto rs = c.query("SELECT id, nombre, monto, fecha FROM b");
        qint64 total = 0;
        for (; !rs.eof(); rs.moveNext())
            total += rs.field(2).toLongLong();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void FetchRowsBare(benchmark::State& state)
{
    const char* sql = "SELECT id, nombre, monto, fecha FROM b";
    for (auto _ : state) {
        SQLHSTMT stmt;
        checkBare(SQLAllocHandle(SQL_HANDLE_STMT, bareDbc, &stmt), "stmt");
        checkBare(SQLExecDirect(stmt, (SQLCHAR*)sql, SQL_NTS), "exec");
        std::string cells;
        char buffer[256];
        SQLLEN indicator;
        qint64 total = 0;
        while (SQLFetch(stmt) == SQL_SUCCESS) {
            for (SQLUSMALLINT col = 1; col <= 4; ++col) {
                SQLGetData(stmt, col, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
                if (indicator > 0)
                    cells.append(buffer, static_cast<size_t>(indicator));
                if (col == 3)
                    total += std::atoll(buffer);
            }
        }
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void LookupLayer(benchmark::State& state)
{
    auto& c = database->connection();
    int id = 0;
    for (auto _ : state) {
        QVariant v = c.scalar("SELECT nombre FROM b WHERE id = ?", {id});
        benchmark::DoNotOptimize(v);
        id = (id + 7919) % kRows;
    }
}

void LookupBare(benchmark::State& state)
{
    const char* sql = "SELECT nombre FROM b WHERE id = ?";
    SQLBIGINT id = 0;
    for (auto _ : state) {
        SQLHSTMT stmt;
        checkBare(SQLAllocHandle(SQL_HANDLE_STMT, bareDbc, &stmt), "stmt");
        SQLLEN idIndicator = sizeof id;
        SQLBindParameter(stmt, 1, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &id, sizeof id, &idIndicator);
        checkBare(SQLExecDirect(stmt, (SQLCHAR*)sql, SQL_NTS), "exec");
        char buffer[256];
        SQLLEN indicator = 0;
        if (SQLFetch(stmt) == SQL_SUCCESS)
            SQLGetData(stmt, 1, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        benchmark::DoNotOptimize(buffer);
        id = (id + 7919) % kRows;
    }
}

}  // namespace

BENCHMARK(FetchRowsLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(FetchRowsBare)->Unit(benchmark::kMillisecond);
BENCHMARK(LookupLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(LookupBare)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    setUp();
    kalmeo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int rc = reporter.printRatios({{"FetchRowsLayer", "FetchRowsBare"}, {"LookupLayer", "LookupBare"}}, 1.3);
    SQLDisconnect(bareDbc);
    SQLFreeHandle(SQL_HANDLE_DBC, bareDbc);
    SQLFreeHandle(SQL_HANDLE_ENV, bareEnv);
    database.reset();
    benchmark::Shutdown();
    return rc;
}
