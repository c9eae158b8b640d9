// The desk listing of "Manejo de Cajas": a desk's folio ranges over a book of receipts, its free
// folios counted and its `cerrado` marks rewritten, against the least work: one transaction of one
// SELECT of the ranges with their receipts used and one UPDATE of the marks from the same counts,
// through bare ODBC. The counts are one sweep of the book's folios in order, the desk layer's own
// (a count per range joining the book by BETWEEN, as one might write it first, took 30 s on the
// large book against under one). Aim at most 1.5. On a book of 30,000 receipts in 10 ranges and of 300,000 in 100; the tables analysed before
// anything is timed, after the listing and its baseline ran once without. Prints the statements per
// listing at both sizes with an exact aim, and the listing's time on the large book against the
// small (at most 12 times). Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "data/cajas.h"
#include "finance/cashdesk/cajas.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

// The large book; the small one a tenth of it.
constexpr int kBoletasCajas = 300000;
constexpr int kRangosCaja = 100;
constexpr double kListadoCajas = 1.5;

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"30,000 receipts", "300,000 receipts"};
    kalmeo::bench::AtSize listadoEn[2];
    for (int t = 0; t < 2; ++t) {
        const int boletas = t == 0 ? kBoletasCajas / 10 : kBoletasCajas, rangos = t == 0 ? kRangosCaja / 10 : kRangosCaja;
        kalmeo::test::TestDatabase database{QStringList{}};
        Connection& c = database.connection();
        c.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, estado_blta) "
                                 "SELECT seq, 'QRB001', IF(MOD(seq, 7) = 0, 'nula', 'aprb') FROM seq_1_to_%1")
                      .arg(boletas));
        c.execute("INSERT INTO fnza_caja (colegio, nombre, cajero, ubicacion) VALUES ('QRB001', 'CAJA 1', 'Ana', 'Hall')");
        const qint64 caja = c.lastInsertId();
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
        // The ranges with the receipts used in each, and the marks rewritten from the same counts:
        // the count is the desk layer's sweep of the book's folios, the least work found (a count per
        // range joining the book by BETWEEN took 30 s on 300,000 receipts).
        const QVariantList valores{QStringLiteral("QRB001"), caja, caja, caja};
        const QByteArray listado =
            QStringLiteral("SELECT r.folio_asig, r.fecha_asig, r.folio_ini, r.folio_fin, r.fecha_mod, u.usados "
                           "FROM fnza_caja_folios r JOIN %1 u ON u.folio_asig = r.folio_asig WHERE r.folio_caja = ? "
                           "ORDER BY r.folio_ini DESC")
                .arg(kalmeo::data::SqlBoletasPorRangoCaja())
                .toUtf8();
        const QByteArray marca =
            QStringLiteral("UPDATE fnza_caja_folios r JOIN %1 u ON u.folio_asig = r.folio_asig "
                           "SET r.cerrado = IF(r.folio_fin - r.folio_ini + 1 - u.usados < 1, 'SI', 'NO') "
                           "WHERE r.folio_caja = ?")
                .arg(kalmeo::data::SqlBoletasPorRangoCaja())
                .toUtf8();
        const auto nuestro = [&] { benchmark::DoNotOptimize(kalmeo::finance::CargaFoliosCaja(caja, "QRB001", c)); };
        const auto desnudo = [&] {
            kalmeo::bench::executeBound(stmt, "START TRANSACTION", {});
            kalmeo::bench::executeBound(stmt, listado, valores);
            kalmeo::bench::executeBound(stmt, marca, valores);
            kalmeo::bench::executeBound(stmt, "COMMIT", {});
        };
        const std::string en = ", " + tamanos[t];
        kalmeo::bench::onceWithoutAnalyze("CargaFoliosCaja" + en, nuestro, desnudo);
        c.execute("ANALYZE TABLE fnza_boletas, fnza_caja_folios");
        const std::string comparacion =
            "CargaFoliosCaja, " + std::to_string(rangos) + " ranges / one SELECT and one UPDATE bare" + en;
        compare.atMost(comparacion, kListadoCajas, {nuestro, desnudo}, {5, 0.3});
        listadoEn[t] = {double(kalmeo::bench::statementsOf(nuestro)),
                        kalmeo::bench::oursSeconds(compare, comparacion, nuestro)};
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    }
    // The listing and the marks.
    const bool ok = kalmeo::bench::holdsAtBothSizes("CargaFoliosCaja", "listing", tamanos, listadoEn, 2);
    return compare.exitCode() | (ok ? 0 : 1);
}
