// The desk listing of "Manejo de Cajas": a desk's folio ranges over a book of receipts, its free
// folios counted and its `cerrado` marks rewritten, against the least work written by hand
// (listadoAMano below: the ranges read, each range's receipts counted through the folio index in
// one statement, and one UPDATE of the marks from the counts read, in one transaction), through
// bare ODBC. Aim at most 1.34 (about 1.3 times its figure, 1.02). On a book of 30,000 receipts in
// 10 ranges and of 300,000 in 100; the tables analysed before anything is timed, after the listing
// and its baseline ran once without. Prints the statements per listing at both sizes with an exact
// aim (three, as by hand: the ranges, their counts, the marks), and the listing's time on the large
// book against the small (at most 12 times: the medians of five runs of three listings on each
// book, both kept open, taken in turns). Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "finance/cashdesk/cajas.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <map>
#include <memory>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

// The large book; the small one a tenth of it.
constexpr int kBoletasCajas = 300000;
constexpr int kRangosCaja = 100;
constexpr double kListadoCajas = 1.34;

// The desk listing as a person would write it by hand to be fast, in one transaction: one SELECT of
// the desk's ranges; one SELECT that counts each range's receipts by its own bounds, bound as
// values (a look-up of the folio index over that range's folios alone: a count correlated with the
// range row, or a join on BETWEEN, gets no such look-up and reads the whole book once a range); and
// one UPDATE of the marks from the counts just read, every range's value in one CASE.
void listadoAMano(SQLHDBC dbc, SQLHSTMT stmt, qint64 caja, const char* colegio)
{
    kalmeo::bench::bareTransaction(dbc, [&] {
        const auto rangos = kalmeo::bench::bareRows(
            dbc,
            "SELECT folio_asig, fecha_asig, folio_ini, folio_fin, fecha_mod FROM fnza_caja_folios WHERE folio_caja = ? "
            "ORDER BY folio_ini DESC",
            {caja});
        if (rangos.empty())
            return;
        std::string cuenta;
        QVariantList valores;
        for (const auto& r : rangos) {
            cuenta += std::string(cuenta.empty() ? "" : " UNION ALL ") +
                      "SELECT ?, COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico BETWEEN ? AND ? AND colegio = ?";
            valores << std::stoll(r[0]) << std::stoll(r[2]) << std::stoll(r[3]) << QString::fromLatin1(colegio);
        }
        std::map<std::string, long long> usados;
        for (const auto& f : kalmeo::bench::bareRows(dbc, cuenta, valores))
            usados[f[0]] = std::stoll(f[1]);
        std::string marcas = "UPDATE fnza_caja_folios SET cerrado = CASE folio_asig";
        QVariantList cerrados;
        for (const auto& r : rangos) {
            const long long libres = std::stoll(r[3]) - std::stoll(r[2]) + 1 - usados[r[0]];
            marcas += " WHEN ? THEN ?";
            cerrados << std::stoll(r[0]) << QString::fromLatin1(libres < 1 ? "SI" : "NO");
        }
        marcas += " ELSE cerrado END WHERE folio_caja = ?";
        cerrados << caja;
        kalmeo::bench::executeBound(stmt, QByteArray::fromStdString(marcas), cerrados);
    });
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"30,000 receipts", "300,000 receipts"};
    kalmeo::bench::AtSize listadoEn[2];
    // Both books kept open, so that the growth times their listings in turns at the end: timed book
    // after book in the comparison's rounds, it read 10.8 and 11.2 in two quiet runs and 15.9 in a
    // third.
    std::unique_ptr<kalmeo::test::TestDatabase> libros[2];
    qint64 cajas[2] = {0, 0};
    for (int t = 0; t < 2; ++t) {
        const int boletas = t == 0 ? kBoletasCajas / 10 : kBoletasCajas, rangos = t == 0 ? kRangosCaja / 10 : kRangosCaja;
        libros[t] = std::make_unique<kalmeo::test::TestDatabase>(QStringList{});
        kalmeo::test::TestDatabase& database = *libros[t];
        Connection& c = database.connection();
        c.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, estado_blta) "
                                 "SELECT seq, 'QRB001', IF(MOD(seq, 7) = 0, 'nula', 'aprb') FROM seq_1_to_%1")
                      .arg(boletas));
        c.execute("INSERT INTO fnza_caja (colegio, nombre, cajero, ubicacion) VALUES ('QRB001', 'CAJA 1', 'Ana', 'Hall')");
        const qint64 caja = c.lastInsertId();
        cajas[t] = caja;
        const int ancho = boletas / rangos;
        c.execute(QStringLiteral("INSERT INTO fnza_caja_folios (folio_caja, folio_ini, folio_fin, fecha_asig, fecha_mod) "
                                 "SELECT ?, (seq - 1) * %1 + 1, seq * %1 - IF(MOD(seq, 2) = 0, 0, 10), NOW(), NOW() "
                                 "FROM seq_1_to_%2")
                      .arg(ancho)
                      .arg(rangos),
                  {caja});

        BareOdbc bare(kalmeo::test::mariadbConnectionString(database.account(), database.name()).toStdString());
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc(), &stmt), "stmt");
        const auto nuestro = [&] { benchmark::DoNotOptimize(kalmeo::finance::CargaFoliosCaja(caja, "QRB001", c)); };
        const auto desnudo = [&] { listadoAMano(bare.dbc(), stmt, caja, "QRB001"); };
        const std::string en = ", " + tamanos[t];
        kalmeo::bench::onceWithoutAnalyze("CargaFoliosCaja" + en, nuestro, desnudo);
        c.execute("ANALYZE TABLE fnza_boletas, fnza_caja_folios");
        const std::string comparacion =
            "CargaFoliosCaja, " + std::to_string(rangos) + " ranges / its least work by hand" + en;
        compare.atMost(comparacion, kListadoCajas, {nuestro, desnudo}, {5, 0.3});
        listadoEn[t].statementsPerUnit = double(kalmeo::bench::statementsOf(nuestro));
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    }
    // Three listings a run: one on the small book (some 40 ms) moved by a tenth with a busy moment.
    const auto tres = [&](int t) {
        return kalmeo::bench::Sized{[&, t] {
            for (int vez = 0; vez < 3; ++vez)
                benchmark::DoNotOptimize(kalmeo::finance::CargaFoliosCaja(cajas[t], "QRB001", libros[t]->connection()));
        }};
    };
    const kalmeo::bench::Growth crecimiento = kalmeo::bench::growthInTurns(tres(0), tres(1), 5);
    listadoEn[0].seconds = crecimiento.small / 3;
    listadoEn[1].seconds = crecimiento.large / 3;
    // The listing and the marks.
    const bool ok = kalmeo::bench::holdsAtBothSizes("CargaFoliosCaja", "listing", tamanos, listadoEn, 3);
    return compare.exitCode() | (ok ? 0 : 1);
}
