// The missing-folio report and the income query on a seeded campus (150,000 receipts over thirteen
// years, about 11,500 a year, a folio skipped every thousand, one and a half payment movements per
// receipt on fee details of their own), and on one a tenth of its size, each against the least
// work: one hand-written query through bare ODBC (the gaps between the distinct folios; a year's
// movements of approved receipts summed by year and month). Both sides must give the same runs and
// the same totals. Aims: the folios at most 1.5 times the hand-written query (1.11 to 1.24
// measured), the income at most 1.34 with 15,000 receipts and 1.35 with 150,000 (about 1.03); a fixed number of statements
// whatever the receipts (2 for the folios, 1 for the income); ten times the receipts at most 12
// times the time. Prints the ratios, the statements per unit and both times. Exits 1 when an aim
// is missed.
// The report does more than the hand query: it makes its temporary table again and fills it by an
// INSERT ... SELECT, which share-locks every receipt it reads (150,135 rows on the large campus)
// where the plain SELECT reads a snapshot; about 1.15 to 1.2 times at both sizes. The gaps query
// runs on the program's own session (a session is fast or slow for its whole life: on one of its
// own a round's ratio read 0.98 to 1.89), in fifteen rounds of at least two pairs each.

#include "bench_sizes.h"
#include "bench_support.h"

#include "common/login_state.h"
#include "finance/cashdesk/folios_faltantes.h"
#include "finance/cashdesk/ingresos_consulta.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

namespace {

using namespace kalmeo;

constexpr int kBoletasFolios = 150000;  // the large campus; the small one a tenth of it
constexpr double kMetaFolios = 1.5;
constexpr double kMetaIngresos[] = {1.34, 1.35};
constexpr double kSentenciasFolios = 2;
constexpr double kSentenciasIngresos = 1;

// Receipts 1..n on folios that skip one every thousand, dated evenly from 2014 to 2026 (one in
// fifty annulled); detail, movement and link k for k in 0..1.5n, receipt k·2/3 paying it.
void siembraFoliosIngresos(platform::Connection& cn, int boletas)
{
    const int detalles = boletas * 3 / 2;
    cn.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, colegio, run_apo, run_alu, "
                              "  fecha_blta, fecha_pago, monto_blta, estado_blta) "
                              "SELECT seq + 1, seq + 1 + seq DIV 1000, 'QRB001', CONCAT('A', seq DIV 8), "
                              "  CONCAT('S', seq DIV 8), DATE '2014-01-01' + INTERVAL (seq * 4748 DIV ?) DAY, "
                              "  DATE '2014-01-01' + INTERVAL (seq * 4748 DIV ?) DAY, 150000, "
                              "  IF(seq MOD 50 = 0, 'nula', 'aprb') FROM seq_0_to_%1")
                   .arg(boletas - 1),
               {boletas, boletas});
    cn.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (folio_dtll, colegio, run_alu, agno, mes, concepto, "
                              "  monto_total, monto_tot_cuota, monto_abono) "
                              "SELECT seq + 1, 'QRB001', CONCAT('D', seq), 2020, 1 + seq MOD 12, 'esco', 100000, 100000, "
                              "  100000 FROM seq_0_to_%1")
                   .arg(detalles - 1));
    cn.execute(QStringLiteral("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, fech_pago, proc_pago, "
                              "  tipo_pago, monto_pago, estado_pago) "
                              "SELECT seq + 1, seq + 1, DATE '2020-01-01', 'caja', 'ctdo', 100000 - seq MOD 7 * 1000, "
                              "  'aprb' FROM seq_0_to_%1")
                   .arg(detalles - 1));
    cn.execute(QStringLiteral("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) "
                              "SELECT seq * 2 DIV 3 + 1, seq + 1, seq + 1 FROM seq_0_to_%1")
                   .arg(detalles - 1));
    cn.execute(QStringLiteral("ANALYZE TABLE fnza_boletas, fnza_detalle_mensualidad, fnza_movimientos_mensualidad, "
                              "fnza_dtll_mvto"));
}

const char* const kHuecosAMano =
    "SELECT CONCAT(anterior + 1, ' a ', folio - 1) FROM ("
    "  SELECT folio_blta_fisico AS folio, LAG(folio_blta_fisico) OVER (ORDER BY folio_blta_fisico) AS anterior "
    "  FROM fnza_boletas WHERE colegio6 = ? AND colegio = ? AND tipo_doc = ? AND folio_blta_fisico <> 0) g "
    "WHERE folio > anterior + 1 ORDER BY folio";

const char* const kIngresosAMano =
    "SELECT YEAR(b.fecha_blta), MONTH(b.fecha_blta), SUM(m.monto_pago) FROM fnza_boletas b "
    "JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta "
    "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
    "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = m.folio_dtll "
    "WHERE b.fecha_blta BETWEEN ? AND ? AND b.estado_blta = ? GROUP BY 1, 2 ORDER BY 1, 2";

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        auto& login = common::loginState();
        login.NombreUsuario = QStringLiteral("Bench");
        login.UsuarioActual = QStringLiteral("bench");
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        const std::string tamanos[2] = {"15,000 receipts", "150,000 receipts"};
        bench::AtSize folios[2], ingresos[2];
        const QDate desde(2025, 1, 1), hasta(2025, 12, 31);
        for (int t = 0; t < 2; ++t) {
            const int boletas = t == 0 ? kBoletasFolios / 10 : kBoletasFolios;
            std::printf("=== %s\n", tamanos[t].c_str());
            test::TestDatabase base;
            siembraFoliosIngresos(base.connection(), boletas);
            auto cn = base.openAnother();
            bench::BareOdbc bare(test::mariadbConnectionString(base.account(), base.name()).toStdString());

            const auto nuestrosFolios = [&] {
                if (finance::GeneraFoliosFaltantes(QStringLiteral("QRB001"), *cn).aviso)
                    throw std::runtime_error("the seeded campus reads as having no folios");
            };
            const QVariantList filtro{QStringLiteral("QRB001"), QStringLiteral("QRB001"), QStringLiteral("blta")};
            const auto foliosAMano = [&] {
                if (bench::bareRows(bench::sessionOf(*cn), kHuecosAMano, filtro).empty())
                    throw std::runtime_error("the hand-written gaps query found none");
            };
            nuestrosFolios();
            const QStringList nuestros = [&] {
                QStringList l;
                for (platform::RecordSet rs = cn->query("SELECT intervalo FROM fnza_libro_folios_faltantes ORDER BY num");
                     !rs.eof(); rs.moveNext())
                    l << rs.field(0).toString();
                return l;
            }();
            QStringList aMano;
            for (const auto& fila : bench::bareRows(bare.dbc(), kHuecosAMano, filtro))
                aMano << QString::fromStdString(fila[0]);
            std::printf("missing-folio runs: %lld\n", static_cast<long long>(nuestros.size()));
            if (nuestros != aMano)
                throw std::runtime_error("the two missing-folio listings differ");

            const auto nuestrosIngresos = [&] {
                if (finance::ConsultaIngresos(desde, hasta, *cn).recordCount() == 0)
                    throw std::runtime_error("the income query found nothing");
            };
            const QVariantList periodo{desde, hasta, QStringLiteral("aprb")};
            const auto ingresosAMano = [&] {
                if (bench::bareRows(bare.dbc(), kIngresosAMano, periodo).empty())
                    throw std::runtime_error("the hand-written income query found nothing");
            };
            qint64 total = 0, nuestroTotal = 0;
            for (const auto& fila : bench::bareRows(bare.dbc(), kIngresosAMano, periodo))
                total += std::stoll(fila[2]);
            const platform::RecordSet totales = finance::ConsultaIngresos(desde, hasta, *cn);
            for (qsizetype i = 0; i < totales.recordCount(); ++i)
                nuestroTotal += totales.at(i, 2).toString().remove(QLatin1Char(',')).toLongLong();
            std::printf("a year's income: %lld months, %lld pesos\n", static_cast<long long>(totales.recordCount()),
                        static_cast<long long>(nuestroTotal));
            if (nuestroTotal != total || totales.recordCount() != 12)
                throw std::runtime_error("the two income totals differ");

            const std::string deFolios = "missing folios of " + tamanos[t] + " / hand-written gaps query bare";
            const std::string deIngresos = "a year's income of " + tamanos[t] + " / hand-written grouped query bare";
            comparacion.atMost(deFolios, kMetaFolios, {nuestrosFolios, foliosAMano}, {15, 0.15});
            comparacion.atMost(deIngresos, kMetaIngresos[t], {nuestrosIngresos, ingresosAMano});
            folios[t] = {double(bench::statementsOf(nuestrosFolios)),
                         bench::oursSeconds(comparacion, deFolios, nuestrosFolios)};
            ingresos[t] = {double(bench::statementsOf(nuestrosIngresos)),
                           bench::oursSeconds(comparacion, deIngresos, nuestrosIngresos)};
        }
        bool bien = bench::holdsAtBothSizes("missing folios", "report", tamanos, folios, kSentenciasFolios);
        bien &= bench::holdsAtBothSizes("income", "query", tamanos, ingresos, kSentenciasIngresos);
        return bien ? comparacion.exitCode() : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_folios_ingresos: %s\n", e.what());
        return 2;
    }
}
