// The sales book of a seeded campus (1,500 students, 30,000 fee details, 15,000 receipts from March
// to December with two movements each) for a month and for ten months, against the same book
// written by hand to be fast: the work tables in one set-based pass each through bare ODBC. Both
// books must come out equal; the program's statements are held to a fixed number whatever the rows,
// and its time for ten months to 11.7 times a month's (the medians of five runs of each range taken
// in turns); the ratio at most 1.37 for a month and 1.36 for ten (1.3 times the worse of two quiet
// runs).

#include "bench_sizes.h"
#include "bench_support.h"

#include "common/login_state.h"
#include "finance/accounting/libro_ventas.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

namespace {

using namespace kalmeo;

constexpr int kRecibosLibro = 15000;
// Two details for each receipt, because movement m pays detail m + 1 and m runs up to 2 *
// kRecibosLibro - 1. Raising the receipts alone would leave movements pointing at details that
// don't exist.
constexpr int kDetallesLibro = 30000;
// A book: each work table made anew in one statement and filled in one more, the lines outside the
// desks, the credit notes read and written to the lines, the campus's name.
constexpr double kSentenciasPorLibro = 8;

// Spreads the receipts evenly over the 306 days from 1 March to 31 December, about 49 a day, with
// dates that never go back as j grows. The product comes before the integer division, which would
// otherwise give 0 for each j. Receipt 0 falls on 1 March; j = 14999 gives 4589694 / 15000 = 305
// days, 31 December; j = 1519 is the last one in March.
QDate fechaReciboLibro(int j)
{
    return QDate(2026, 3, 1).addDays(j * 306 / kRecibosLibro);
}

// Fills the tables in an order that later steps rely on: receipts, movements and links are
// computed from the same index, so their keys agree without reading anything back, and the
// payerless voids lose their movements only once all the links are in.
void siembraLibroVentas(platform::Connection& cn)
{
    cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
    cn.execute("INSERT INTO fnza_cod_forma_pago (forma_pago, descripcion) VALUES ('ctdo', 'Efectivo'), "
               "('chqe', 'Cheques')");
    // The four active desks split folios 1 to 20000 into blocks of 5000, so the seeded folios 1 to
    // 15000 fall in the first three: folio 5001 belongs to desk 2. The fifth range overlaps them
    // all but is inactive, so a book that ignored activo would assign desks differently.
    cn.execute("INSERT INTO fnza_cajas_folios (folio, folio_inicial, folio_final, activo, correlativo_caja) VALUES "
               "(1, 1, 5000, 'SI', 1), (2, 5001, 10000, 'SI', 1), (3, 10001, 15000, 'SI', 1), (4, 15001, 20000, 'SI', 1), "
               "(5, 1, 20000, 'NO', 1)");
    bench::insertaEnLotes(cn,
                          "INSERT INTO fnza_detalle_mensualidad (folio_dtll, colegio, run_alu, agno, mes, concepto, "
                          "monto_total, monto_tot_cuota, monto_abono) VALUES ",
                          kDetallesLibro, [](int i) {
                              // One detail in five is charged 80000 of its 100000, which feeds the
                              // report's becado and excencion columns; the others have equal total
                              // and net and go to NObecado.
                              const int neto = i % 5 == 0 ? 80000 : 100000;
                              // Twenty details a student, ten months of esco and then ten of ct00.
                              // For i = 25: detail 26, student A1, month 3 + 5 = 8, esco, net
                              // 80000. Both %5 places take the net amount.
                              return QStringLiteral("(%1, 'QRB001', 'A%2', 2026, %3, '%4', 100000, %5, %5)")
                                  .arg(i + 1)
                                  .arg(i / 20)
                                  .arg(3 + i % 10)
                                  .arg(i % 20 < 10 ? QStringLiteral("esco") : QStringLiteral("ct00"))
                                  .arg(neto);
                          });
    bench::insertaEnLotes(cn,
                          "INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, colegio, run_apo, run_alu, "
                          "fecha_blta, fecha_pago, estado_blta) VALUES ",
                          kRecibosLibro, [](int j) {
                              const QString fecha = fechaReciboLibro(j).toString(Qt::ISODate);
                              // 155 receipts are void, those whose j is a multiple of 97. The 78
                              // with an even j also carry no payer and no student, so the book
                              // meets both kinds of void; j = 97 keeps its payer and j = 194 has
                              // none.
                              const bool nula = j % 97 == 0;
                              const bool sinPagador = nula && j % 2 == 0;
                              // Ten receipts a student, j / 10, matches the twenty details a
                              // student above: receipt j pays details 2j + 1 and 2j + 2, whose
                              // student is 2j / 20, the same number.
                              return QStringLiteral("(%1, %2, 'QRB001', '%3', '%4', '%5', '%5', '%6')")
                                  .arg(j + 1)
                                  .arg(j + 1)
                                  .arg(sinPagador ? QString() : QStringLiteral("%1-9").arg(j / 10))
                                  .arg(sinPagador ? QString() : QStringLiteral("A%1").arg(j / 10))
                                  .arg(fecha)
                                  .arg(nula ? QStringLiteral("nula") : QStringLiteral("aprb"));
                          });
    // Two movements a receipt (none for the voids without payer); every eleventh receipt pays half
    // of the detail the previous one paid.
    const auto detalleDe = [](int m) {
        const int j = m / 2;
        // Movement 23, the second of receipt index 11, goes to 2 * 10 + 1 = 21, the detail already
        // paid by movement 20; movement 22 keeps its own detail 23. The j > 0 test is needed
        // because 0 is also a multiple of 11 and would give detail -1.
        return j % 11 == 0 && m % 2 == 1 && j > 0 ? 2 * (j - 1) + 1 : m + 1;
    };
    bench::insertaEnLotes(cn,
                          "INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, tipo_pago, monto_pago) "
                          "VALUES ",
                          2 * kRecibosLibro, [&](int m) {
                              return QStringLiteral("(%1, %2, '%3', %4)")
                                  .arg(m + 1)
                                  .arg(detalleDe(m))
                                  .arg(m % 10 == 0 ? QStringLiteral("chqe") : QStringLiteral("ctdo"))
                                  .arg(m % 7 == 0 ? 50000 : 100000);
                          });
    // Uses the same detalleDe as the movements, so a link and its movement name the same detail.
    // Index 23 gives receipt 12, detail 21, movement 24.
    bench::insertaEnLotes(cn, "INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES ",
                          2 * kRecibosLibro, [&](int m) {
                              return QStringLiteral("(%1, %2, %3)").arg(m / 2 + 1).arg(detalleDe(m)).arg(m + 1);
                          });
    // Link and movement go in one statement, since the link is the only path from a receipt to its
    // movement. Afterwards these receipts have no movements, and the book can find them only
    // through fnza_boletas.
    cn.execute("DELETE n, mm FROM fnza_dtll_mvto n JOIN fnza_movimientos_mensualidad mm ON mm.folio_mvto = n.folio_mvto "
               "JOIN fnza_boletas b ON b.folio_blta = n.folio_blta WHERE b.run_apo = ''");
    // One note a day from 1 March to 25 December. Each third one is pending with folio 0, so it
    // must count neither in the lowest and highest folio nor in the amount. For March the folios
    // run from 501 to 529 and the approved amounts add up to 20300.
    bench::insertaEnLotes(cn,
                          "INSERT INTO fnza_ntcr (fecha_ntcr, run_apo, folio_fisico_ntcr, monto_ntcr, estado_ntcr, "
                          "colegio) VALUES ",
                          300, [](int i) {
                              return QStringLiteral("('%1', 'N%2', %3, %4, '%5', 'QRB001')")
                                  .arg(QDate(2026, 3, 1).addDays(i).toString(Qt::ISODate))
                                  .arg(i)
                                  .arg(i % 3 == 0 ? 0 : 500 + i)
                                  .arg(1000 + i)
                                  .arg(i % 3 == 0 ? QStringLiteral("pend") : QStringLiteral("aprb"));
                          });
    // Refreshes the optimizer's statistics after the bulk loads and the delete, so that neither
    // book is planned on figures taken from nearly empty tables.
    cn.execute("ANALYZE TABLE fnza_boletas, fnza_dtll_mvto, fnza_movimientos_mensualidad, fnza_detalle_mensualidad, "
               "fnza_cajas_folios, fnza_ntcr");
}

// The book by hand: each work table in one set-based statement.
const std::string kCajaBare =
    "INSERT INTO b_caja (folio_blta_fisico, dia, monto_pago, caja, correlativo_caja, estado_blta, monto_total, "
    "monto_tot_cuota, monto_abono, orden) SELECT folio, dia, monto_pago, caja, correlativo, estado, monto_total, tot, "
    "abono, MAX(orden0) OVER (PARTITION BY folio) FROM (SELECT v.*, SUM(salto) OVER (ORDER BY dia, folio ROWS "
    "UNBOUNDED PRECEDING) AS orden0 FROM (SELECT u.*, CASE WHEN LAG(folio) OVER w IS NULL OR folio - LAG(folio) "
    "OVER w IN (0, 1) THEN 0 ELSE 1 END AS salto FROM (SELECT t.folio, t.dia, t.monto_pago, t.estado, t.monto_total, "
    "IF(x.folio_dtll IS NULL, t.tot, t.monto_pago) AS tot, IF(x.folio_dtll IS NULL, t.abono, t.monto_pago) AS abono, "
    "COALESCE(f.folio, t.caja0) AS caja, COALESCE(f.correlativo_caja, t.corr0) AS correlativo FROM ("
    "SELECT b.folio_blta_fisico AS folio, DATE_FORMAT(b.fecha_blta, '%d') AS dia, n.folio_dtll, mm.monto_pago, "
    "b.estado_blta AS estado, d.monto_total, d.monto_tot_cuota AS tot, d.monto_abono AS abono, 9 AS caja0, "
    "99999 AS corr0 FROM fnza_boletas b JOIN fnza_dtll_mvto n ON n.folio_blta = b.folio_blta JOIN "
    "fnza_movimientos_mensualidad mm ON mm.folio_mvto = n.folio_mvto LEFT JOIN fnza_detalle_mensualidad d ON "
    "d.folio_dtll = n.folio_dtll WHERE b.fecha_blta BETWEEN ? AND ? UNION ALL SELECT s.folio_blta_fisico, "
    "DATE_FORMAT(s.fecha_blta, '%d'), NULL, NULL, s.estado_blta, NULL, NULL, NULL, 0, 0 FROM fnza_boletas s WHERE "
    "s.fecha_blta BETWEEN ? AND ? AND NOT EXISTS (SELECT 1 FROM fnza_boletas b JOIN fnza_dtll_mvto n ON n.folio_blta "
    "= b.folio_blta JOIN fnza_movimientos_mensualidad mm ON mm.folio_mvto = n.folio_mvto WHERE b.fecha_blta BETWEEN "
    "? AND ? AND b.folio_blta_fisico = s.folio_blta_fisico) UNION ALL SELECT b.folio_blta_fisico, "
    "DATE_FORMAT(b.fecha_blta, '%d'), NULL, 0, b.estado_blta, 0, 0, 0, 9, 0 FROM fnza_boletas b WHERE "
    "b.estado_blta = 'nula' AND b.run_apo = '' AND b.run_alu = '' AND b.fecha_blta > ? AND b.fecha_blta < ?) t "
    "LEFT JOIN (SELECT DISTINCT n.folio_dtll FROM fnza_boletas b JOIN fnza_dtll_mvto n ON n.folio_blta = b.folio_blta "
    "JOIN fnza_movimientos_mensualidad mm ON mm.folio_mvto = n.folio_mvto JOIN fnza_detalle_mensualidad d ON "
    "d.folio_dtll = n.folio_dtll WHERE b.fecha_blta BETWEEN ? AND ? AND b.estado_blta <> 'nula' AND d.monto_total <> "
    "mm.monto_pago AND b.fecha_blta <> (SELECT MIN(b2.fecha_blta) FROM fnza_boletas b2 JOIN fnza_dtll_mvto n2 ON "
    "n2.folio_blta = b2.folio_blta JOIN fnza_movimientos_mensualidad mm2 ON mm2.folio_mvto = n2.folio_mvto WHERE "
    "n2.folio_dtll = n.folio_dtll)) x ON x.folio_dtll = t.folio_dtll LEFT JOIN fnza_cajas_folios f ON f.id = (SELECT "
    "MAX(f2.id) FROM fnza_cajas_folios f2 WHERE f2.activo = 'SI' AND t.folio BETWEEN f2.folio_inicial AND "
    "f2.folio_final)) u WINDOW w AS (ORDER BY dia, folio)) v) z";

// One line for each day, run of folios and desk. The credit notes are a single aggregated row
// joined without a condition, so each line repeats the same three figures. Voids are kept out of
// the sums except abono. The LEAST expression gives the count of distinct void folios, or 0 above
// 10000: 12 stays 12, 10001 becomes 0. The columns are matched to b_rep by position, so both lists
// must change together.
const std::string kReporteBare =
    "INSERT INTO b_rep SELECT ROW_NUMBER() OVER (ORDER BY dia, orden, caja, correlativo_caja), orden, dia, caja, "
    "correlativo_caja, MIN(folio_blta_fisico), MAX(folio_blta_fisico), COALESCE(SUM(CASE WHEN estado_blta <> 'nula' "
    "AND monto_total = monto_tot_cuota THEN monto_pago END), 0), COALESCE(SUM(CASE WHEN estado_blta <> 'nula' AND "
    "monto_total <> monto_tot_cuota THEN monto_tot_cuota END), 0), COALESCE(SUM(monto_abono), 0), COALESCE(SUM(CASE "
    "WHEN estado_blta <> 'nula' THEN monto_pago END), 0), LEAST(COUNT(DISTINCT CASE WHEN estado_blta = 'nula' THEN "
    "folio_blta_fisico END), IF(COUNT(DISTINCT CASE WHEN estado_blta = 'nula' THEN folio_blta_fisico END) > 10000, 0, "
    "10000)), COALESCE(SUM(CASE WHEN estado_blta <> 'nula' THEN monto_total - monto_tot_cuota END), 0), "
    "COUNT(DISTINCT folio_blta_fisico), n.menor, n.mayor, n.monto, 0, 0, 0 FROM b_caja JOIN (SELECT "
    "COALESCE(MIN(NULLIF(folio_fisico_ntcr, 0)), 0) AS menor, COALESCE(MAX(NULLIF(folio_fisico_ntcr, 0)), 0) AS "
    "mayor, COALESCE(SUM(CASE WHEN estado_ntcr = 'aprb' THEN monto_ntcr END), 0) AS monto FROM fnza_ntcr WHERE "
    "fecha_ntcr BETWEEN ? AND ?) n GROUP BY dia, orden, caja, correlativo_caja";

// Reduces a whole book to one value, with the lines ordered by folio so that the order of storage
// doesn't matter. The text ends at FROM for the caller to add the table name. The last three b_rep
// columns, which the hand form fills with 0, are not compared.
const std::string kDigestoLibro =
    "SELECT MD5(GROUP_CONCAT(CONCAT_WS(' ', folio, orden, dia, caja, correlativo_caja, minimo, maximo, NObecado, "
    "becado, abono, monto, bne, excencion, be, menor_ntcr, mayor_ntcr, monto_ntcr) ORDER BY folio SEPARATOR '|')) FROM ";

// Leaves b_rep behind on this connection, where the caller reads its digest; being temporary, it
// can't be seen from another one. Dropping both tables first lets the function run again and again
// on the same handle.
void libroBare(SQLHDBC dbc, const QDate& inicio, const QDate& fin)
{
    bench::bareRows(dbc, "DROP TEMPORARY TABLE IF EXISTS b_caja, b_rep");
    bench::bareRows(dbc, "CREATE TEMPORARY TABLE b_caja (id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                         "folio_blta_fisico INT NOT NULL, dia CHAR(2) NOT NULL, monto_pago BIGINT NULL, caja INT NOT NULL, "
                         "correlativo_caja INT NOT NULL, estado_blta VARCHAR(4) NOT NULL, monto_total BIGINT NULL, "
                         "monto_tot_cuota BIGINT NULL, monto_abono BIGINT NULL, orden BIGINT NULL) ENGINE=InnoDB");
    // Five date pairs in marker order: receipts with movements, receipts without, the NOT EXISTS
    // inside that branch, payerless voids (both limits exclusive), and details paid in part after
    // their first payment date, whose quota and abono become the amount paid. A gap in the folios,
    // sorted by day of the month and folio, raises orden: over ten months day 01 jumps from folio
    // 50 in March to 1521 in April and starts a new run, while March alone has no gap.
    bench::bareRows(dbc, kCajaBare, {inicio, fin, inicio, fin, inicio, fin, inicio, fin, inicio, fin});
    bench::bareRows(dbc, "CREATE TEMPORARY TABLE b_rep (folio BIGINT NOT NULL PRIMARY KEY, orden BIGINT, dia CHAR(2), "
                         "caja INT, correlativo_caja INT, minimo INT, maximo INT, NObecado BIGINT, becado BIGINT, "
                         "abono BIGINT, monto BIGINT, bne BIGINT, excencion BIGINT, be BIGINT, menor_ntcr BIGINT, "
                         "mayor_ntcr BIGINT, monto_ntcr BIGINT, nobecado_ntcr BIGINT, becado_ntcr BIGINT, "
                         "excencion_ntcr BIGINT) ENGINE=InnoDB");
    // The dates here limit only the credit notes. The receipts were already limited when b_caja
    // was filled, so this must come after it and with the same range.
    bench::bareRows(dbc, kReporteBare, {inicio, fin});
    bench::bareRows(dbc, "SELECT nom_est FROM establecimientos LIMIT 1");
}

}  // namespace

// Seeds once, then for each range checks that both books are equal before timing them, and
// compares the growth last. Returns 2 on an exception, 1 when the statement count or growth misses
// its limit, and otherwise the exit code of the ratio comparisons.
int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        auto& login = common::loginState();
        login.NombreUsuario = QStringLiteral("Bench");
        login.UsuarioActual = QStringLiteral("bench");
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        test::TestDatabase base;
        siembraLibroVentas(base.connection());
        auto cn = base.openAnother();
        bench::BareOdbc bare(test::mariadbConnectionString(base.account(), base.name()).toStdString());

        const std::string tamanos[2] = {"a month", "ten months"};
        // Both ranges start on 1 March and include their last day. They hold 1520 and 15000
        // receipts, a growth of 9.87 times, which is the measure for the 11.7 allowed in time.
        const finance::RangoLibroVentas rangos[2] = {{QDate(2026, 3, 1), QDate(2026, 3, 31)},
                                                     {QDate(2026, 3, 1), QDate(2026, 12, 31)}};
        bench::AtSize libro[2];
        for (int t = 0; t < 2; ++t) {
            const auto& rango = rangos[t];
            std::printf("=== the sales book of %s\n", tamanos[t].c_str());
            const auto nuestra = [&] {
                // The seeded folios all lie inside active desks, so a folio reported here means
                // the seed or the book is wrong, and the run stops before any figure is taken from
                // it.
                if (!finance::LibroVentas(rango, *cn).foliosFueraDeCajas.isEmpty())
                    throw std::runtime_error("the seeded receipts fall outside the desks");
            };
            const auto desnuda = [&] { libroBare(bare.dbc(), rango.inicio, rango.fin); };
            if (t == 0)
                bench::onceWithoutAnalyze("sales book", nuestra, desnuda);
            libro[t].statementsPerUnit = double(bench::statementsOf(nuestra));
            desnuda();
            // Read through cn, the connection the program's book was just written on, and before
            // another range replaces its lines.
            const QString nuestro = cn->scalar(QString::fromStdString(kDigestoLibro + "temp_caja_reporte")).toString();
            const auto plano = bench::bareRows(bare.dbc(), kDigestoLibro + "b_rep");
            const qint64 lineas = cn->scalar("SELECT COUNT(*) FROM temp_caja_reporte").toLongLong();
            std::printf("book lines: %lld, digest %s\n", static_cast<long long>(lineas), qPrintable(nuestro));
            // The empty test must come first, as plano[0][0] needs a row. A difference ends the
            // run, since the times of two unequal books can't be compared.
            if (plano.empty() || nuestro.toStdString() != plano[0][0])
                throw std::runtime_error("the two books differ");
            const std::string nombre = "the sales book of " + tamanos[t] + " / least work";
            comparacion.atMost(nombre, t == 0 ? 1.37 : 1.36, {nuestra, desnuda});
        }
        // A month's book and ten months' in turns: timed range after range, each in its comparison's
        // rounds, the growth read 9 in one quiet run and 6 in another.
        const auto libroDe = [&](int t) {
            // The range index is captured by value because the returned object outlives this call;
            // a reference to t would dangle by the time the book is run.
            return bench::Sized{[&, t] {
                if (!finance::LibroVentas(rangos[t], *cn).foliosFueraDeCajas.isEmpty())
                    throw std::runtime_error("the seeded receipts fall outside the desks");
            }};
        };
        const bench::Growth crecimiento = bench::growthInTurns(libroDe(0), libroDe(1), 5);
        // The seconds are filled only here, from the runs in turns, and must be in place before
        // holdsAtBothSizes reads them along with the statement counts stored in the loop.
        libro[0].seconds = crecimiento.small;
        libro[1].seconds = crecimiento.large;
        std::printf("the book: %.1f ms for a month, %.1f ms for ten (medians of runs in turns)\n", crecimiento.small * 1e3,
                    crecimiento.large * 1e3);
        std::printf("=== %s against %s\n", tamanos[1].c_str(), tamanos[0].c_str());
        const bool bien = bench::holdsAtBothSizes("sales book", "book", tamanos, libro, kSentenciasPorLibro, 11.7);
        return bien ? comparacion.exitCode() : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_libro_ventas: %s\n", e.what());
        return 2;
    }
}
