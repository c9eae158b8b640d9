// Code draws on a table of 300,000 rows against the same draws on one of 3,000: "highest plus one"
// of a folio series and of codes kept as text, and "lowest free" of a catalogue with codes deleted
// here and there, outside and inside a transaction. Through the key's index their time should hardly
// grow with the table: each held at about 1.3 times its growth on a quiet machine (1.01 for the
// highest plus one, 1.08 for the lowest free). The lowest free code of a catalogue with no gap is the one draw whose cost
// follows the table: no index tells where the first gap is without reading the codes below it, so
// its codes are counted; it is held to what counting them costs bare, and to its growth (37 times
// on a quiet machine, held at 48.5).
// The draws on the large table are also held to the least work, bare ODBC as a person would draw
// by hand, at most 1.5 times: the folio series' highest number read through its key (ORDER BY
// ... DESC LIMIT 1; prepared once and run again with the series bound, as the program keeps its
// own prepared: sent as text at every draw it came out slower than the program, about 0.83 on a
// quiet machine, and prepared about 1.2), and the first gap of the catalogue found by walking its
// key from the start (a LEFT JOIN on the next code, LIMIT 1). The program reads the column's type (whole number or
// text, which tells it how to draw) on the first draw only, as the baselines, which know it. Each
// draw's statements are printed at both
// sizes with an exact aim. The tables are analysed before anything is timed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/lookups.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <functional>
#include <string>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::common::CodigoLibre;
using kalmeo::common::SiguienteCodigo;
using kalmeo::platform::Connection;
using kalmeo::platform::Transaction;

namespace {

constexpr int kSmall = 3000;
constexpr int kLarge = 300000;
constexpr int kDraws = 50;
// A catalogue with no gap: its draw against counting its codes bare, and its growth from 3,000 to
// 300,000 codes, which is the count's (a walk of the key searching for the gap grew 90 times).
constexpr double kSinHuecoContando = 1.5;
constexpr double kSinHuecoCreciendo = 48.5;

// Folios in ten series, a catalogue missing every thousandth code, the same catalogue with none
// missing, and codes kept as zero-padded text.
void creaTablas(Connection& c, int rows)
{
    const QString n = QString::number(rows);
    c.execute(QStringLiteral("CREATE TABLE folios_%1 (serie INT, numero INT, glosa VARCHAR(40), "
                             "PRIMARY KEY (serie, numero))").arg(n));
    c.execute(QStringLiteral("INSERT INTO folios_%1 SELECT MOD(seq, 10), seq, 'Boleta' FROM seq_1_to_%1").arg(n));
    c.execute(QStringLiteral("CREATE TABLE catalogo_%1 (cod INT PRIMARY KEY, des VARCHAR(40))").arg(n));
    c.execute(QStringLiteral("INSERT INTO catalogo_%1 SELECT seq, 'Convenio' FROM seq_1_to_%2 WHERE MOD(seq, 1000) <> 0")
                  .arg(n, QString::number(rows + rows / 1000)));
    c.execute(QStringLiteral("CREATE TABLE lleno_%1 (cod INT PRIMARY KEY, des VARCHAR(40))").arg(n));
    c.execute(QStringLiteral("INSERT INTO lleno_%1 SELECT seq, 'Convenio' FROM seq_1_to_%1").arg(n));
    c.execute(QStringLiteral("CREATE TABLE texto_%1 (cod VARCHAR(10) PRIMARY KEY, des VARCHAR(40))").arg(n));
    c.execute(QStringLiteral("INSERT INTO texto_%1 SELECT LPAD(seq, 10, '0'), 'Perfil' FROM seq_1_to_%1").arg(n));
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    bool ok = true;
    {
        kalmeo::test::TestDatabase database{QStringList{}};
        Connection& c = database.connection();
        creaTablas(c, kSmall);
        creaTablas(c, kLarge);
        c.execute("ANALYZE TABLE folios_3000, folios_300000, catalogo_3000, catalogo_300000, lleno_3000, lleno_300000, "
                  "texto_3000, texto_300000");

        auto draws = [&](auto draw, bool transaction) {
            return [&c, draw, transaction] {
                for (int i = 0; i < kDraws; ++i) {
                    if (transaction) {
                        Transaction tx(c);
                        benchmark::DoNotOptimize(draw());
                        tx.commit();
                    } else {
                        benchmark::DoNotOptimize(draw());
                    }
                }
            };
        };
        auto siguiente = [&](int rows) {
            return [&c, rows] {
                return SiguienteCodigo(QStringLiteral("folios_%1").arg(rows), "numero", "serie = ?", {3}, 7, c);
            };
        };
        auto libre = [&](const char* tabla, int rows) {
            return [&c, tabla, rows] { return CodigoLibre(QStringLiteral("%1_%2").arg(tabla).arg(rows), "cod", c); };
        };
        for (bool tx : {false, true}) {
            const std::string where = tx ? ", inside a transaction" : "";
            compare.atMost("SiguienteCodigo, a folio series: 300,000 rows / 3,000" + where, 1.32,
                           {draws(siguiente(kLarge), tx), draws(siguiente(kSmall), tx)});
            compare.atMost("CodigoLibre, codes deleted here and there: 300,000 rows / 3,000" + where, 1.41,
                           {draws(libre("catalogo", kLarge), tx), draws(libre("catalogo", kSmall), tx)});
        }
        auto siguienteTexto = [&](int rows) {
            return [&c, rows] { return SiguienteCodigo(QStringLiteral("texto_%1").arg(rows), "cod", "", {}, 10, c); };
        };
        compare.atMost("SiguienteCodigo, codes kept as text: 300,000 rows / 3,000", 1.31,
                       {draws(siguienteTexto(kLarge), false), draws(siguienteTexto(kSmall), false)});
        compare.atMost("CodigoLibre, no code missing: 300,000 rows / 3,000", kSinHuecoCreciendo,
                       {draws(libre("lleno", kLarge), false), draws(libre("lleno", kSmall), false)}, {3, 0.3});
        BareOdbc bare(kalmeo::test::mariadbConnectionString(database.account(), database.name()).toStdString());
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc(), &stmt), "stmt");
        compare.atMost("CodigoLibre, no code missing, 300,000 rows / counting its codes in bare ODBC", kSinHuecoContando,
                       {draws(libre("lleno", kLarge), false),
                        [&] {
                            for (int i = 0; i < kDraws; ++i)
                                kalmeo::bench::executeBound(stmt, "SELECT COUNT(*) FROM lleno_300000 WHERE cod >= 1", {});
                        }},
                       {3, 0.3});
        // The least work of the draws on the large table. The highest number read as a hand-written
        // program that draws again and again reads it: prepared once, the series bound.
        kalmeo::bench::PreparedBare mayor(bare.dbc(),
                                          "SELECT numero FROM folios_300000 WHERE serie = ? ORDER BY numero DESC LIMIT 1");
        compare.atMost("SiguienteCodigo, a folio series, 300,000 rows / its highest number read bare", 1.5,
                       {draws(siguiente(kLarge), false),
                        [&] {
                            for (int i = 0; i < kDraws; ++i)
                                benchmark::DoNotOptimize(mayor.rows({3}));
                        }});
        compare.atMost("CodigoLibre, codes deleted here and there, 300,000 rows / its first gap found bare", 1.5,
                       {draws(libre("catalogo", kLarge), false),
                        [&] {
                            for (int i = 0; i < kDraws; ++i)
                                kalmeo::bench::executeBound(
                                    stmt,
                                    "SELECT IF(EXISTS (SELECT 1 FROM catalogo_300000 WHERE cod = 1), (SELECT a.cod + 1 "
                                    "FROM catalogo_300000 a LEFT JOIN catalogo_300000 b ON b.cod = a.cod + 1 "
                                    "WHERE b.cod IS NULL ORDER BY a.cod LIMIT 1), 1)",
                                    {});
                        }});
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);

        // The column's type known from the first draw: the draw; the search of the first gap; for
        // codes kept as text, the highest of the widest codes and its check; inside a transaction
        // the free code's check under lock besides.
        struct Sentencias {
            const char* draw;
            std::function<void(int)> una;
            double aim;
        };
        const Sentencias sentencias[] = {
            {"SiguienteCodigo, a folio series", [&](int rows) { siguiente(rows)(); }, 1},
            {"CodigoLibre, codes deleted here and there", [&](int rows) { libre("catalogo", rows)(); }, 1},
            {"SiguienteCodigo, codes kept as text", [&](int rows) { siguienteTexto(rows)(); }, 2},
            {"SiguienteCodigo, a folio series, inside a transaction",
             [&](int rows) {
                 Transaction tx(c);
                 siguiente(rows)();
                 tx.commit();
             },
             1},
            {"CodigoLibre, codes deleted here and there, inside a transaction",
             [&](int rows) {
                 Transaction tx(c);
                 libre("catalogo", rows)();
                 tx.commit();
             },
             2},
        };
        for (const Sentencias& s : sentencias)
            for (int rows : {kSmall, kLarge})
                ok &= kalmeo::bench::withinAim(std::string(s.draw) + ", statements per draw with " + std::to_string(rows) +
                                                   " rows",
                                               double(kalmeo::bench::statementsOf([&] { s.una(rows); })), s.aim);
    }
    return compare.exitCode() | (ok ? 0 : 1);
}
