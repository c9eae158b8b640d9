// The desk listing of "Manejo de Cajas": a desk with 100 folio ranges over a book of 300,000
// receipts, its free folios counted and its `cerrado` marks rewritten, against the same two
// statements run bare. One grouped count and one set-based update, whatever the number of ranges.

#include "bench_support.h"
#include "data/cajas.h"
#include "finance/cashdesk/cajas.h"
#include "support/test_database.h"

#include <QCoreApplication>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kBoletasCajas = 300000;
constexpr int kRangosCaja = 100;
constexpr double kListadoCajas = 1.5;

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    {
        kalmeo::test::TestDatabase database{QStringList{}};
        Connection& c = database.connection();
        c.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, estado_blta) "
                                 "SELECT seq, 'QRB001', IF(MOD(seq, 7) = 0, 'nula', 'aprb') FROM seq_1_to_%1")
                      .arg(kBoletasCajas));
        c.execute("INSERT INTO fnza_caja (colegio, nombre, cajero, ubicacion) VALUES ('QRB001', 'CAJA 1', 'Ana', 'Hall')");
        const qint64 caja = c.lastInsertId();
        const int ancho = kBoletasCajas / kRangosCaja;
        c.execute(QStringLiteral("INSERT INTO fnza_caja_folios (folio_caja, folio_ini, folio_fin, fecha_asig, fecha_mod) "
                                 "SELECT ?, (seq - 1) * %1 + 1, seq * %1 - IF(MOD(seq, 2) = 0, 0, 10), NOW(), NOW() "
                                 "FROM seq_1_to_%2")
                      .arg(ancho)
                      .arg(kRangosCaja),
                  {caja});
        c.execute("ANALYZE TABLE fnza_boletas, fnza_caja_folios");

        BareOdbc bare(kalmeo::test::mariadbConnectionString(database.account(), database.name()).toStdString());
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc(), &stmt), "stmt");
        // The listing's two statements, as the desk layer sends them.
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
        compare.atMost("CargaFoliosCaja, 100 ranges over 300,000 receipts / the same statements bare", kListadoCajas,
                       {[&] { benchmark::DoNotOptimize(kalmeo::finance::CargaFoliosCaja(caja, "QRB001", c)); },
                        [&] {
                            kalmeo::bench::executeBound(stmt, "START TRANSACTION", {});
                            kalmeo::bench::executeBound(stmt, listado, valores);
                            kalmeo::bench::executeBound(stmt, marca, valores);
                            kalmeo::bench::executeBound(stmt, "COMMIT", {});
                        }},
                       {5, 0.3});
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    }
    return compare.exitCode();
}
