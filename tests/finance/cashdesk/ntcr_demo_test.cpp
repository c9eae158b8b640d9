#include "finance/cashdesk/demo.h"
#include "finance/cashdesk/demo_caja.h"
#include "finance/cashdesk/demo_ntcr.h"
#include "finance/cashdesk/academias_fixture.h"
#include "finance/cashdesk/ntcr_emision.h"
#include "finance/finanzas_fixture.h"

#include <QScopeGuard>

using namespace kalmeo;
using kalmeo::test::FinanzasTest;

namespace {

TEST_F(FinanzasTest, LaDemostracionTieneNotasDeCreditoEnCadaEstado)
{
    db.loadDemoData();
    finance::CargaDemoFinanzas(cn);
    finance::CargaDemoCaja(cn);
    finance::CargaDemoNotasCredito(cn);

    // Each item reads state, physical folio, amount, type and count of lines not annulled, so
    // "aprb 4872 47000 3 2" is an issued note of 47000 with two valid lines. A note not yet issued
    // shows folio 0, and the annulled 4873 keeps its 5000 although none of its lines is valid.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', estado_ntcr, folio_fisico_ntcr, monto_ntcr, tipo_ntcr, "
                    "(SELECT COUNT(*) FROM fnza_detalle_ntcr l WHERE l.folio_ntcr = n.folio_ntcr AND l.nulo = 'NO')) "
                    "ORDER BY folio_ntcr SEPARATOR ', ') FROM fnza_ntcr n "
                    "WHERE n.run_apo NOT IN ('13579246-8', '14682579-3')"),
              "aprb 4872 47000 3 2, nula 4873 5000 3 0, penf 0 10000 0 20, pend 0 500 0 1, nula 4869 0 0 0");
    EXPECT_EQ(numero("SELECT COUNT(DISTINCT YEAR(fecha_blta)) FROM fnza_boletas WHERE run_apo = '10987654-2' "
                     "AND estado_blta = 'aprb'"),
              2);
    // No movement gives back more than it paid, and every fee detail's credit is what its
    // movements paid less its valid lines.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto r ON r.folio_mvto = m.folio_mvto "
                     "WHERE m.monto_pago < (SELECT COALESCE(SUM(l.monto_pago), 0) FROM fnza_detalle_ntcr l "
                     "WHERE l.blta_rel = r.folio_blta AND l.folio_dtll_rel = r.folio_dtll AND l.nulo = 'NO')"),
              0);
    // Only movements of receipts in state 'aprb' count as paid. A detail paid 30000 by such
    // receipts, with one valid line of 10000, must carry a credit of 20000; the query counts the
    // details where this fails.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad d WHERE d.folio_dtll IN "
                     "(SELECT folio_dtll_rel FROM fnza_detalle_ntcr) AND d.monto_abono <> "
                     "(SELECT COALESCE(SUM(m.monto_pago), 0) FROM fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto r "
                     "ON r.folio_mvto = m.folio_mvto JOIN fnza_boletas b ON b.folio_blta = r.folio_blta "
                     "WHERE r.folio_dtll = d.folio_dtll AND b.estado_blta = 'aprb') - "
                     "(SELECT COALESCE(SUM(l.monto_pago), 0) FROM fnza_detalle_ntcr l WHERE l.folio_dtll_rel = d.folio_dtll "
                     "AND l.nulo = 'NO')"),
              0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion LIKE '%Nota de Credito%' "
                     "OR accion = 'Notas de Credito'"),
              7);
}

// The demo's accounting stand-in holds the electronic notes the demo campus booked, so the window
// proposes a folio free on both sides.
TEST_F(FinanzasTest, LaContabilidadDeLaDemostracionYElColegioTienenLosMismosFoliosDeNotas)
{
    db.loadDemoData();
    finance::CargaDemoFinanzas(cn);
    finance::CargaDemoCaja(cn);
    finance::CargaDemoNotasCredito(cn);
    const QString base = db.name() + QStringLiteral("_nc");
    cn.execute(QStringLiteral("CREATE DATABASE `%1`").arg(base));
    // Declared right after the CREATE, so the database is dropped even when ASSERT_TRUE below
    // leaves the test early or a statement throws.
    const auto borra = qScopeGuard([&] { cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base)); });
    test::CargaSustitutoContable(cn, base, QStringLiteral("/db/contabilidad/softland_iw_gsaen.sql"));
    test::CargaSustitutoContable(cn, base, QStringLiteral("/db/contabilidad/demo/iw_gsaen_notas.sql"));
    // An UPDATE changes nothing when the row is absent, so this relies on the demo data having
    // loaded a NtcrBaseContable parameter.
    cn.execute("UPDATE cfg SET valor = ? WHERE param = 'NtcrBaseContable'", {base});

    const QString colegio = texto("SELECT valor FROM cfg WHERE param = 'CODVQ'");
    // There is no condition on the state, so an annulled electronic note must have its folio in
    // the accounting table as well.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(folio_fisico_ntcr ORDER BY folio_fisico_ntcr) FROM fnza_ntcr "
                    "WHERE tipo_ntcr = 3 AND colegio = ?",
                    {colegio}),
              texto(QStringLiteral("SELECT GROUP_CONCAT(folio ORDER BY folio) FROM `%1`.iw_gsaen WHERE tipo = 'N'").arg(base)));
    finance::AjustesCaja ajustes;
    ajustes.basesContables = {base};
    ajustes.sustitutoMariaDB = true;
    const auto almacen = finance::AlmacenSustituto(cn);
    const finance::PropuestaFolioNota p = finance::ProponeFolioNota(*almacen, ajustes, cn);
    ASSERT_TRUE(p.folio) << p.problema.toStdString();
    // The folio right after 4873, the highest one listed in the test above.
    EXPECT_EQ(*p.folio, 4874);
    EXPECT_FALSE(finance::FolioNotaUsado(*p.folio, colegio, finance::ClaseNota::Electronica, cn));
}

}  // namespace
