// The blacklist window's reads on the shared list, at 20,000 guardian rows and at 2,000: a keystroke
// of the name search (the list of names that begin with the typed text) and a guardian's "Ver" (the
// person's rows, the one of the chosen year and month shown), each against the least work: one
// indexed query written by hand through bare ODBC (the names of that prefix; the person's rows of
// that year and month; the names' query prepared once and run again at each keystroke, its rows
// fetched in blocks, as the program keeps its own prepared and reads in blocks: sent as text at every
// keystroke and read a value at a time, the hand form came out slower than the program, about 0.78
// with 2,000 rows and 0.70 with 20,000 on a quiet machine; as it is now about 1.0, the view with
// 20,000 rows 0.91). Aim at most 1.3 each, the view with 20,000 rows 1.19; statements per keystroke and per "Ver" held at what they send (1 each) at both sizes; the time with
// 20,000 rows at most 1.5 times the time with 2,000 (the search; the view 1.3). Prints the ratios, the statements per unit and
// both times. Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "finance/collection/consulta_lista_negra.h"
#include "students/comunes_prueba.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kFilasListaNegra = 20000;  // the large list; the small one a tenth of it
constexpr double kMetaConsulta = 1.3;
// The view on the larger list, near 1.3 times its ratio there.
constexpr double kMetaVerGrande = 1.19;

// Two rows per guardian, of years 2014 to 2016 and months 3 to 12; the surname carries the
// guardian's number, so a typed prefix of it lists about twenty rows at either size.
void siembraListaNegra(Connection& c, int filas)
{
    c.execute(QStringLiteral(
                  "INSERT INTO fnza_lista_negra_apoderados (ci_apo, nom_apo, ape_apo_pat, ape_apo_mat, colegio, motivo, "
                  "  ci_tit, agno, mes, bloqueado, autorizado, fecha, banco_cheque, numero_cheque, monto_cheque, "
                  "  telefono_cheque, fecha_cheque) "
                  "SELECT CONCAT(LPAD(seq DIV 2, 8, '0'), '-', MOD(seq DIV 2, 10)), 'NOMBRE', "
                  "  CONCAT('PATERNO', LPAD(seq DIV 2, 6, '0')), 'MATERNO', 'QRA001', 'protesto', '', 2014 + MOD(seq, 3), "
                  "  3 + MOD(seq, 10), 1, 0, NOW(), 6, seq, 100000, '2222222', '1111-11-11' FROM seq_0_to_%1")
                  .arg(filas - 1));
    c.execute(QStringLiteral("ANALYZE TABLE fnza_lista_negra_apoderados"));
}

// The person of row 468: 00000234-4, shown in November 2014.
const QString kRutVista = QStringLiteral("00000234-4");
const QString kPrefijo = QStringLiteral("PATERNO00012");

const char* const kNombresAMano =
    "SELECT ci_apo, nombre_busqueda FROM fnza_lista_negra_apoderados WHERE nombre_busqueda LIKE ? "
    "ORDER BY nombre_busqueda, id";
const char* const kVistaAMano =
    "SELECT ci_apo, nom_apo, ape_apo_pat, ape_apo_mat, colegio, motivo, ci_tit, nom_tit, ape_pat_tit, ape_mat_tit, mes, "
    "agno, bloqueado, autorizado, banco_cheque, numero_cheque, monto_cheque, telefono_cheque "
    "FROM fnza_lista_negra_apoderados WHERE ci_apo = ? AND agno = ? AND mes = ? ORDER BY id";

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"2,000 list rows", "20,000 list rows"};
    kalmeo::bench::AtSize teclaEn[2], verEn[2];
    bool ok = true;
    for (int t = 0; t < 2; ++t) {
        const int filas = t == 0 ? kFilasListaNegra / 10 : kFilasListaNegra;
        const auto comunes = kalmeo::test::CreaComunesPrueba();
        Connection& c = comunes->connection();
        siembraListaNegra(c, filas);

        const auto tecla = [&] {
            if (kalmeo::finance::BuscaNombresListaNegra(kalmeo::finance::ListaBloqueo::Apoderados, kPrefijo, c).empty())
                throw std::runtime_error("the name search listed nothing");
        };
        const auto ver = [&] {
            if (!kalmeo::finance::VerApoderado(kRutVista, QStringLiteral("2014"), QStringLiteral("11"), c).carga.mostrada)
                throw std::runtime_error("the view found nothing");
        };
        BareOdbc bare(kalmeo::test::mariadbConnectionString(comunes->account(), comunes->name()).toStdString());
        // Prepared once and run again at each keystroke, as the program keeps its own.
        kalmeo::bench::PreparedBare nombresAMano(bare.dbc(), kNombresAMano);
        const auto teclaAMano = [&] {
            if (nombresAMano.blockRows({kPrefijo + QLatin1Char('%')}).empty())
                throw std::runtime_error("the hand-written search listed nothing");
        };
        const auto verAMano = [&] {
            if (kalmeo::bench::bareRows(bare.dbc(), kVistaAMano, {kRutVista, QVariant(qint64(2014)), QVariant(qint64(11))}).empty())
                throw std::runtime_error("the hand-written view found nothing");
        };

        const std::string en = ", " + tamanos[t];
        const std::string comparacionTecla = "Name search keystroke / hand-written indexed query bare" + en;
        const std::string comparacionVer = "Guardian view (Ver) / hand-written indexed query bare" + en;
        compare.atMost(comparacionTecla, kMetaConsulta, {tecla, teclaAMano}, {9, 0.3});
        compare.atMost(comparacionVer, t == 0 ? kMetaConsulta : kMetaVerGrande, {ver, verAMano}, {9, 0.3});
        teclaEn[t] = {double(kalmeo::bench::statementsOf(tecla)),
                      kalmeo::bench::oursSeconds(compare, comparacionTecla, tecla)};
        verEn[t] = {double(kalmeo::bench::statementsOf(ver)), kalmeo::bench::oursSeconds(compare, comparacionVer, ver)};
    }
    ok &= kalmeo::bench::holdsAtBothSizes("Name search", "keystroke", tamanos, teclaEn, 1, 1.5);
    ok &= kalmeo::bench::holdsAtBothSizes("Guardian view", "Ver", tamanos, verEn, 1, 1.3);
    return compare.exitCode() | (ok ? 0 : 1);
}
