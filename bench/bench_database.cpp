// The record-set layer against bare ODBC doing the same work on the same rows of the private
// MariaDB server: a lookup by key through a statement prepared once, the same text sent again and
// again (which the layer keeps prepared) and texts sent once each, fetches of
// 10,000 and 100,000 rows into the same cells, 30,000 ledger rows inserted in batches (and row by
// row, and prepared row by row), and reading a field by name against by index.
//
// A lookup makes the same driver calls either way (execute, fetch, get the value, close the
// cursor): the layer prepares nothing again and, sent as it comes, neither encodes the same text
// again nor asks again what its value is; what it adds is the values' list and the value handed on
// as a QVariant, a few hundred instructions against a round trip to the server, so the lookups'
// ratios move with what else the machine does more than with the layer.

#include "bench_support.h"
#include "common/conexion.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;
using kalmeo::platform::Params;

namespace {

constexpr int kRows = 100000;
constexpr int kStudents = 1500;
constexpr int kInstalments = 20;

// One instalment of a student's fee plan, as fee-plan generation writes them.
struct Cuota {
    std::string rut;
    int agno;
    int cuota;
    std::string vencimiento;
    long long monto;
    std::string glosa;
    std::string estado;
};

std::vector<Cuota> planDeCuotas()
{
    std::vector<Cuota> cuotas;
    cuotas.reserve(kStudents * kInstalments);
    for (int a = 0; a < kStudents; ++a) {
        for (int c = 1; c <= kInstalments; ++c) {
            char rut[16], fecha[16], glosa[64];
            std::snprintf(rut, sizeof rut, "%d-%d", 10000000 + a * 37, a % 10);
            std::snprintf(fecha, sizeof fecha, "2026-%02d-05", (c - 1) % 12 + 1);
            std::snprintf(glosa, sizeof glosa, "Colegiatura cuota %d de %d, año 2026", c, kInstalments);
            cuotas.push_back({rut, 2026, c, fecha, 125000 + (a % 7) * 1000, glosa, "P"});
        }
    }
    return cuotas;
}

const char* kCreaCuotas =
    "CREATE TABLE cuotas (rut VARCHAR(12) NOT NULL, agno SMALLINT NOT NULL, cuota TINYINT NOT NULL, "
    "vencimiento DATE NOT NULL, monto BIGINT NOT NULL, glosa VARCHAR(60) NOT NULL, estado CHAR(1) NOT NULL, "
    "pagado BIGINT NULL, PRIMARY KEY (rut, agno, cuota), KEY (vencimiento))";
const char* kInsertaCuotas = "INSERT INTO cuotas (rut, agno, cuota, vencimiento, monto, glosa, estado, pagado)";
constexpr int kColumns = 8;

class Bench {
public:
    Bench() : database_(QStringList{"common"})
    {
        Connection& c = database_.connection();
        c.execute("CREATE TABLE b (id INT PRIMARY KEY, nombre VARCHAR(60), monto INT, fecha DATE)");
        std::vector<Params> rows;
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            rows.push_back({i, QStringLiteral("Alumno Nº %1 Muñoz Pérez").arg(i), i * 1000,
                            QDate(2024, 1, 1).addDays(i % 365)});
        c.insertRows("INSERT INTO b (id, nombre, monto, fecha)", rows);
        c.execute(kCreaCuotas);
        cuotas_ = planDeCuotas();
        // The bare session is the layer's: the same connection string with the same timeouts (with
        // a read timeout set, the client library waits for each answer with poll()).
        const auto& a = database_.account();
        const kalmeo::platform::SessionLimits limits = kalmeo::platform::defaultSessionLimits();
        bare_ = std::make_unique<BareOdbc>(
            (kalmeo::common::mariadbConnectionString(a.server, database_.name(), a.user, a.password) +
             QStringLiteral("CONN_TIMEOUT=%1;READ_TIMEOUT=%2;WRITE_TIMEOUT=%3;")
                 .arg(limits.connectSeconds)
                 .arg(limits.readSeconds)
                 .arg(limits.writeSeconds))
                .toStdString());
    }

    int run(const std::string& filter)
    {
        Comparison compare(filter);
        lookup(compare);
        fetch(compare, 10000);
        fetch(compare, kRows);
        inserts(compare);
        byName(compare);
        return compare.exitCode() != 0 || !ok_ ? 1 : 0;
    }

private:
    bool ok_ = true;  // the counted aims
    Connection& c() { return database_.connection(); }

    void lookup(Comparison& compare)
    {
        const char* sql = "SELECT nombre FROM b WHERE id = ?";
        auto prepared = c().prepare(QString::fromLatin1(sql));
        // Both sides on the layer's own session: a session is fast or slow for its whole life, so two
        // sessions would compare the sessions, not the layer.
        const auto sesion = static_cast<SQLHDBC>(c().odbcConnection());
        SQLHSTMT stmt;
        BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, sesion, &stmt), "stmt");
        BareOdbc::check(SQLPrepare(stmt, (SQLCHAR*)sql, SQL_NTS), "prepare");
        SQLBIGINT id = 0;
        SQLLEN idIndicator = sizeof id;
        SQLBindParameter(stmt, 1, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &id, sizeof id, &idIndicator);
        int next = 0;
        constexpr int kLookups = 200;
        const auto barePrepared = [&] {
            for (int i = 0; i < kLookups; ++i) {
                id = next;
                BareOdbc::check(SQLExecute(stmt), "execute");
                // The value handed on as the layer hands it: as text.
                char buffer[256];
                SQLLEN indicator = 0;
                QString value;
                if (SQLFetch(stmt) == SQL_SUCCESS &&
                    SQL_SUCCEEDED(SQLGetData(stmt, 1, SQL_C_CHAR, buffer, sizeof buffer, &indicator)) && indicator >= 0)
                    value = QString::fromUtf8(buffer, static_cast<qsizetype>(indicator));
                SQLFreeStmt(stmt, SQL_CLOSE);
                benchmark::DoNotOptimize(value);
                next = (next + 7919) % kRows;
            }
        };
        compare.atMost("lookup by key: layer prepared once / bare prepared once", 1.1,
                       {[&] {
                            for (int i = 0; i < kLookups; ++i) {
                                benchmark::DoNotOptimize(prepared.scalar({next}));
                                next = (next + 7919) % kRows;
                            }
                        },
                        barePrepared});
        // The same text sent again and again as it comes: the layer keeps it prepared after its
        // second time, so it should cost what the statement prepared once by hand does.
        compare.atMost("lookup by key sent again by its text: layer / bare prepared once", 1.1,
                       {[&] {
                            for (int i = 0; i < kLookups; ++i) {
                                benchmark::DoNotOptimize(c().scalar(QString::fromLatin1(sql), {next}));
                                next = (next + 7919) % kRows;
                            }
                        },
                        barePrepared});
        // A text that comes once (what a one-off lookup costs; this driver prepares, runs and closes
        // it on the server in one exchange): each text here is new, as a statement with its values
        // written in would be.
        int vez = 0;
        compare.atMost("lookup by key: layer one-off / bare one-off", 1.1,
                     {[&] {
                          for (int i = 0; i < kLookups; ++i) {
                              benchmark::DoNotOptimize(
                                  c().scalar(QString::fromLatin1(sql) + QStringLiteral(" /* %1 */").arg(++vez), {next}));
                              next = (next + 7919) % kRows;
                          }
                      },
                      [&] {
                          for (int i = 0; i < kLookups; ++i) {
                              SQLHSTMT once;
                              SQLAllocHandle(SQL_HANDLE_STMT, sesion, &once);
                              SQLBIGINT key = next;
                              SQLLEN keyIndicator = sizeof key;
                              SQLBindParameter(once, 1, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &key,
                                               sizeof key, &keyIndicator);
                              const std::string text = std::string(sql) + " /* " + std::to_string(++vez) + " */";
                              BareOdbc::check(SQLExecDirect(once, (SQLCHAR*)text.c_str(), SQL_NTS), "exec");
                              char buffer[256];
                              SQLLEN indicator = 0;
                              QString value;
                              if (SQLFetch(once) == SQL_SUCCESS &&
                                  SQL_SUCCEEDED(SQLGetData(once, 1, SQL_C_CHAR, buffer, sizeof buffer, &indicator)) &&
                                  indicator >= 0)
                                  value = QString::fromUtf8(buffer, static_cast<qsizetype>(indicator));
                              SQLFreeHandle(SQL_HANDLE_STMT, once);
                              benchmark::DoNotOptimize(value);
                              next = (next + 7919) % kRows;
                          }
                      }});
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    }

    // The bare side binds the four columns in blocks of 256 rows, the whole numbers in binary
    // (written out as text, as the layer does, rather than formatted by the driver), reserves its
    // cells for the rows the driver says it holds, and keeps every value as the layer does: an
    // offset and length per cell, the bytes in one string. (Bound all as text, its cells grown as
    // they came, the layer ran at 0.87 of it on a quiet machine.)
    //
    // The layer is held to a tenth over it. Alone on a quiet machine it takes 0.89 to 0.98 of the
    // bare fetch's time (the median of 15 rounds), while one round's ratio moves between 0.67 and
    // 1.19 with what the server and the allocator do at that moment; held to 1.00, it missed once
    // in a full run of every benchmark at 1.006 with nothing changed. Fifteen rounds rather than
    // five keep the median from resting on two or three of them.
    void fetch(Comparison& compare, int rows)
    {
        const std::string sql = "SELECT id, nombre, monto, fecha FROM b WHERE id < " + std::to_string(rows);
        const QString text = QString::fromStdString(sql);
        size_t layerBytes = 0, bareBytes = 0;
        compare.atMost("fetch " + std::to_string(rows) + " rows: layer / bare block fetch, same cells", 1.1,
                       {[&] {
                            auto rs = c().query(text);
                            qint64 total = 0;
                            for (qsizetype r = 0; r < rs.recordCount(); ++r)
                                total += rs.at(r, 2).toLongLong();
                            layerBytes = static_cast<size_t>(rs.recordCount());
                            benchmark::DoNotOptimize(total);
                        },
                        [&] {
                            struct Cell {
                                long long offset;
                                int length;
                            };
                            constexpr SQLULEN kBlock = 256;
                            // The whole numbers (id, monto) bound in binary and written as text
                            // here, the name and the date as text.
                            const bool whole[4] = {true, false, true, false};
                            const SQLLEN widths[4] = {sizeof(SQLBIGINT), 241, sizeof(SQLBIGINT), 32};
                            std::vector<char> buffers[4];
                            std::vector<SQLLEN> indicators[4];
                            SQLHSTMT stmt;
                            SQLAllocHandle(SQL_HANDLE_STMT, bare_->dbc(), &stmt);
                            BareOdbc::check(SQLExecDirect(stmt, (SQLCHAR*)sql.c_str(), SQL_NTS), "exec");
                            for (int col = 0; col < 4; ++col) {
                                buffers[col].resize(static_cast<size_t>(widths[col]) * kBlock);
                                indicators[col].resize(kBlock);
                                SQLBindCol(stmt, static_cast<SQLUSMALLINT>(col + 1), whole[col] ? SQL_C_SBIGINT : SQL_C_CHAR,
                                           buffers[col].data(), widths[col], indicators[col].data());
                            }
                            SQLULEN fetched = 0;
                            SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBlock), 0);
                            SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
                            std::vector<Cell> cells;
                            std::string data;
                            SQLLEN expected = 0;
                            SQLRowCount(stmt, &expected);
                            if (expected > 0) {
                                cells.reserve(static_cast<size_t>(expected) * 4);
                                data.reserve(static_cast<size_t>(expected) * 48);
                            }
                            long long total = 0;
                            while (SQLFetchScroll(stmt, SQL_FETCH_NEXT, 0) != SQL_NO_DATA) {
                                for (SQLULEN row = 0; row < fetched; ++row) {
                                    for (int col = 0; col < 4; ++col) {
                                        const SQLLEN indicator = indicators[col][row];
                                        if (indicator == SQL_NULL_DATA) {
                                            cells.push_back({0, -1});
                                            continue;
                                        }
                                        const char* value = buffers[col].data() + row * static_cast<size_t>(widths[col]);
                                        if (whole[col]) {
                                            SQLBIGINT n;
                                            std::memcpy(&n, value, sizeof n);
                                            char text[24];
                                            const auto written = std::to_chars(text, text + sizeof text, static_cast<long long>(n));
                                            const auto length = static_cast<int>(written.ptr - text);
                                            cells.push_back({static_cast<long long>(data.size()), length});
                                            data.append(text, static_cast<size_t>(length));
                                            continue;
                                        }
                                        cells.push_back({static_cast<long long>(data.size()), static_cast<int>(indicator)});
                                        data.append(value, static_cast<size_t>(indicator));
                                    }
                                    const Cell& monto = cells[cells.size() - 2];
                                    long long n = 0;
                                    std::from_chars(data.data() + monto.offset, data.data() + monto.offset + monto.length, n);
                                    total += n;
                                }
                            }
                            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
                            bareBytes = cells.size() / 4;
                            benchmark::DoNotOptimize(total);
                        }},
                       {15, 0.3});
        if (layerBytes != bareBytes)
            std::printf("  (the two sides read %zu and %zu rows)\n", layerBytes, bareBytes);
    }

    void inserts(Comparison& compare)
    {
        auto vacia = [this] { c().execute("TRUNCATE TABLE cuotas"); };
        auto fila = [](const Cuota& q) -> Params {
            return {QString::fromStdString(q.rut), q.agno, q.cuota, QString::fromStdString(q.vencimiento), q.monto,
                    QString::fromStdString(q.glosa), QString::fromStdString(q.estado), QVariant()};
        };
        auto porLotes = [&] {
            kalmeo::platform::BatchInsert batch(c(), QString::fromLatin1(kInsertaCuotas));
            for (const Cuota& q : cuotas_)
                batch.add(fila(q));
            batch.finish();
        };

        // Bare: one statement of 1,000 rows (as many as the layer puts in one) prepared once, its
        // 8,000 markers bound once to arrays refilled for every statement, all in one transaction.
        // The layer's batch sends the same: 30 statements of 1,000 rows, the statement prepared once
        // and its markers bound once (again only where a text outgrows its buffer), in one
        // transaction; what it adds is each value's QVariant read and its text made UTF-8.
        constexpr int kPerStatement = 1000;
        std::string sql = kInsertaCuotas;
        sql += " VALUES ";
        for (int r = 0; r < kPerStatement; ++r)
            sql += r ? ", (?, ?, ?, ?, ?, ?, ?, ?)" : "(?, ?, ?, ?, ?, ?, ?, ?)";
        struct Buffers {
            char rut[kPerStatement][16];
            SQLBIGINT agno[kPerStatement], cuota[kPerStatement], monto[kPerStatement];
            char vencimiento[kPerStatement][16];
            char glosa[kPerStatement][256];
            char estado[kPerStatement][4];
            SQLLEN rutLength[kPerStatement], vencimientoLength[kPerStatement], glosaLength[kPerStatement];
            SQLLEN fixed = sizeof(SQLBIGINT), one = 1, null = SQL_NULL_DATA;
        };
        auto buffers = std::make_unique<Buffers>();
        Buffers& b = *buffers;
        SQLHSTMT stmt;
        SQLAllocHandle(SQL_HANDLE_STMT, bare_->dbc(), &stmt);
        BareOdbc::check(SQLPrepare(stmt, (SQLCHAR*)sql.c_str(), SQL_NTS), "prepare");
        for (int r = 0; r < kPerStatement; ++r) {
            const SQLUSMALLINT p = static_cast<SQLUSMALLINT>(r * kColumns + 1);
            SQLBindParameter(stmt, p, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 12, 0, b.rut[r], 16, &b.rutLength[r]);
            SQLBindParameter(stmt, p + 1, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &b.agno[r], 0, &b.fixed);
            SQLBindParameter(stmt, p + 2, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &b.cuota[r], 0, &b.fixed);
            SQLBindParameter(stmt, p + 3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10, 0, b.vencimiento[r], 16,
                             &b.vencimientoLength[r]);
            SQLBindParameter(stmt, p + 4, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &b.monto[r], 0, &b.fixed);
            SQLBindParameter(stmt, p + 5, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, b.glosa[r], 256,
                             &b.glosaLength[r]);
            SQLBindParameter(stmt, p + 6, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, b.estado[r], 4, &b.one);
            SQLBindParameter(stmt, p + 7, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, b.estado[r], 4, &b.null);
        }
        auto bare = [&] {
            SQLSetConnectAttr(bare_->dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
            for (size_t start = 0; start < cuotas_.size(); start += kPerStatement) {
                for (int r = 0; r < kPerStatement; ++r) {
                    const Cuota& q = cuotas_[start + static_cast<size_t>(r)];
                    std::memcpy(b.rut[r], q.rut.c_str(), q.rut.size() + 1);
                    b.rutLength[r] = static_cast<SQLLEN>(q.rut.size());
                    b.agno[r] = q.agno;
                    b.cuota[r] = q.cuota;
                    std::memcpy(b.vencimiento[r], q.vencimiento.c_str(), q.vencimiento.size() + 1);
                    b.vencimientoLength[r] = static_cast<SQLLEN>(q.vencimiento.size());
                    b.monto[r] = q.monto;
                    std::memcpy(b.glosa[r], q.glosa.c_str(), q.glosa.size() + 1);
                    b.glosaLength[r] = static_cast<SQLLEN>(q.glosa.size());
                    std::memcpy(b.estado[r], q.estado.c_str(), q.estado.size() + 1);
                }
                BareOdbc::check(SQLExecute(stmt), "insert");
            }
            SQLEndTran(SQL_HANDLE_DBC, bare_->dbc(), SQL_COMMIT);
            SQLSetConnectAttr(bare_->dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        };
        compare.atMost("30,000 ledger rows: layer batch insert / bare multi-row insert", 1.3, {porLotes, bare, vacia},
                       {5, 0.5});
        {
            vacia();
            const quint64 antes = kalmeo::platform::statementsExecuted();
            porLotes();
            // 30 statements of 1,000 rows.
            ok_ = kalmeo::bench::withinAim("30,000 ledger rows: statements of the layer's batch insert",
                                           double(kalmeo::platform::statementsExecuted() - antes), 30) && ok_;
        }
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);

        // Row by row as the program wrote before batches: one statement per row, one transaction.
        auto filaPorFila = [&] {
            kalmeo::platform::Transaction tx(c());
            const QString insert = QString::fromLatin1(kInsertaCuotas) + QStringLiteral(" VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            for (const Cuota& q : cuotas_)
                c().execute(insert, fila(q));
            tx.commit();
        };
        // Row by row shown, not held: what it costs is 30,000 round trips to the server, so how many
        // times faster the batch is follows the machine's round trip (row by row took 1.8 s for these
        // rows, eight times the batch, on one machine, and 0.9 s, three times, on another where the
        // batch took as long). The batch is held to the least work instead, the bare multi-row insert.
        compare.shown("30,000 ledger rows: layer batch insert / layer row by row", {porLotes, filaPorFila, vacia},
                      {3, 0.1});
        // The best a row at a time can do: one statement prepared once.
        auto preparadaPorFila = [&] {
            kalmeo::platform::Transaction tx(c());
            auto insert = c().prepare(QString::fromLatin1(kInsertaCuotas) + QStringLiteral(" VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const Cuota& q : cuotas_)
                insert.execute(fila(q));
            tx.commit();
        };
        compare.shown("30,000 ledger rows: layer batch insert / layer prepared row by row",
                      {porLotes, preparadaPorFila, vacia}, {3, 0.1});
    }

    void byName(Comparison& compare)
    {
        QString sql = QStringLiteral("SELECT ");
        for (int i = 0; i < 30; ++i)
            sql += QStringLiteral("%1monto + %2 AS campo_%2").arg(i ? ", " : "").arg(i);
        auto rs = c().query(sql + QStringLiteral(" FROM b WHERE id < 10000"));
        // A name is looked up once per record set's shape: what is left is the hash of the name.
        compare.atMost("reading fields: by name / by index, 30 columns", 2.82,
                     {[&] {
                          long long total = 0;
                          for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                              total += rs["campo_3"].isNull() + rs["campo_17"].isNull() + rs["campo_29"].isNull();
                          benchmark::DoNotOptimize(total);
                      },
                      [&] {
                          long long total = 0;
                          for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                              total += rs.field(3).isNull() + rs.field(17).isNull() + rs.field(29).isNull();
                          benchmark::DoNotOptimize(total);
                      }});
    }

    kalmeo::test::TestDatabase database_;
    std::unique_ptr<BareOdbc> bare_;
    std::vector<Cuota> cuotas_;
};

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int rc = 0;
    {
        Bench bench;
        rc = bench.run(argc > 1 ? argv[1] : "");
    }
    return rc;
}
