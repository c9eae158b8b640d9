// The cheque state windows on campuses of 5,000 and of 50,000 cheques, each figure against its
// least work through bare ODBC in interleaved rounds, the seeded tables analysed first (each path
// run once before, printed):
//  - the opening passes of the management and follow-up windows (cleared cheques and the sixty-day
//    rule) with 4% of the cheques due (200 and 2,000), the due ones put back untimed before every
//    run of either side;
//  - the follow-up workbook of a fifth of them (1,000 and 10,000), against a bare fetch of the same
//    rows in blocks writing the same cells in the same kind of workbook;
//  - the follow-up grid of a tenth of them (500 and 5,000), against a bare fetch in blocks setting
//    the same cells in the grid in one pass of its rows.
// Aims: the opening passes at most 1.36 on the small campus and 1.28 on the large, the workbook 1.2,
// the grid 1.39 and 1.27 (1.3 times the large campus's 0.94 and 0.98 on a quiet machine); each
// path's statements per run at both sizes (exact aims, the campus does not change them) and its time
// on the large campus at most 12 times the small's. The workbook's and the grid's hand forms fetch
// 256 rows a call, as the program's record set does, and the grid's fills its rows at once, as the
// program's does: read a value a call and set a cell at a time they were slower than the program
// (the grid about 0.7 of it, the smaller workbook 0.9); as they are, the program sits near 1.0 of
// them. The passes' hand form keeps its statements prepared on a session of its own out of
// autocommit (see pasesBare); the program's medians on the large campus spread from 0.86 to 1.06 of
// it over six runs on a busy machine (median 0.99), and its aim is 1.3 times that. On the large
// campus the medians spread from run to run (the workbook 0.89 to 1.08, the grid 0.69 to 1.07), so
// each of those aims is 1.3 times the highest median of its last measure (workbook 0.92, grid 1.07),
// above 1.05 times the highest seen before, and a path twice as slow fails.
// Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/listas.h"
#include "finance/cheques/estados_cheques.h"
#include "finance/cheques/seguimiento_cheques.h"
#include "platform/ui/grid.h"
#include "platform/workbook.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;

// A campus of `cheques`: folios 1 to 4% of them due in portfolio, dated a year and a half ago; the
// next fifth the workbook's range (June 2025), the next tenth the grid's (July 2025), cleared; the
// rest not due yet, in portfolio.
struct CampusCheques {
    int cheques;
    int vencidos() const { return cheques / 25; }
    int finPlanilla() const { return vencidos() + cheques / 5; }
    int finGrilla() const { return finPlanilla() + cheques / 10; }
};
// Statements of a run of each path, whatever the campus: the passes' lock, log, move and sixty-day
// rule; the workbook's clearing of the date-free work table and its one SELECT; the grid's SELECT.
constexpr double kSentenciasPases = 4, kSentenciasPlanilla = 2, kSentenciasGrilla = 1;
const QDate kDesdePlanilla(2025, 6, 1), kHastaPlanilla(2025, 6, 30);
const QDate kDesdeGrilla(2025, 7, 1), kHastaGrilla(2025, 7, 31);

QString rutEstados(int i)
{
    return QStringLiteral("%1-2").arg(20000000 + i % 5000);
}

QString fechaEstados(const CampusCheques& k, int folio)
{
    if (folio <= k.vencidos())
        return QStringLiteral("2025-05-10");
    if (folio <= k.finPlanilla())
        return kDesdePlanilla.addDays((folio - k.vencidos()) % 30).toString(Qt::ISODate);
    if (folio <= k.finGrilla())
        return kDesdeGrilla.addDays(folio % 31).toString(Qt::ISODate);
    return QStringLiteral("2027-03-10");
}

void cargaEstados(platform::Connection& cn, const CampusCheques& k)
{
    cn.execute("INSERT INTO establecimientos (nom_est) VALUES ('COLEGIO BRISA')");
    cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('016', 'BCI')");
    bench::insertaEnLotes(cn, "INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES ", 5000, [](int i) {
        return QStringLiteral("('%1', 'APELLIDO', 'MATERNO', 'NOMBRE %2')").arg(rutEstados(i)).arg(i);
    });
    // The due ones and those not due yet in portfolio with follow-up 1; the rest cleared ("Cobrado", 4).
    bench::insertaEnLotes(cn, "INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, banco, cta_cte, chq_serie, chq_numero, "
                              "chq_fecha, run_titular, nom_titular, monto_chq, estado_chq, cod_estado, agno) VALUES ",
                          k.cheques, [&](int i) {
                              const int folio = i + 1;
                              const bool cartera = folio <= k.vencidos() || folio > k.finGrilla();
                              return QStringLiteral("(%1, '%2', '016', '%3', 'A', '%1', '%4', '%2', 'TITULAR %1', %5, '%6', %7, 2025)")
                                  .arg(folio)
                                  .arg(rutEstados(i))
                                  .arg(QStringLiteral("%1").arg(i % 997, 5, 10, QLatin1Char('0')))
                                  .arg(fechaEstados(k, folio))
                                  .arg(100000 + i)
                                  .arg(cartera ? QStringLiteral("cart") : QStringLiteral("clda"))
                                  .arg(cartera ? 1 : 4);
                          });
}

void reponeVencidos(platform::Connection& cn, int cuantos)
{
    cn.execute("UPDATE fnza_cheques_recibidos SET estado_chq = 'cart', cod_estado = 1 WHERE folio_chq <= ?", {cuantos});
    cn.execute("DELETE FROM fnza_chq_log");
}

// The two passes by hand with the same guarantees: in one transaction the due cheques locked and
// logged by one INSERT ... SELECT ... FOR UPDATE (a second workstation waits, then finds them
// moved) and moved by one UPDATE; then the sixty-day rule in one UPDATE, committed on its own. Each
// statement prepared once on a connection of their own kept out of autocommit (the caller sets it
// so), so that each transaction begins with its first statement, as the program keeps its
// statements and begins its transactions (sent as new texts on new handles, with autocommit set
// off and on around them, the program ran at 0.71 of them on the large campus of a quiet machine).
// Leaves out nothing.
void pasesBare(bench::PreparedStatements& preparadas)
{
    preparadas.run("INSERT INTO fnza_chq_log (folio_chq, estado_anterior, estado_actual, fecha, usuario, ip, proceso) "
                   "SELECT folio_chq, 'cart', 'clda', NOW(), 'bench', '', 'cambio masivo' FROM fnza_cheques_recibidos "
                   "WHERE estado_chq = 'cart' AND chq_fecha < CURDATE() ORDER BY folio_chq FOR UPDATE");
    preparadas.run("UPDATE fnza_cheques_recibidos SET estado_chq = 'clda' WHERE estado_chq = 'cart' "
                   "AND chq_fecha < CURDATE()");
    preparadas.commit();
    preparadas.run("UPDATE fnza_cheques_recibidos SET cod_estado = 3 WHERE cod_estado = 1 "
                   "AND chq_fecha < CURDATE() - INTERVAL 61 DAY");
    preparadas.commit();
}

void pasesNuestros(platform::Connection& cn)
{
    finance::cambio_masivo_cobrados(cn);
    finance::cambio_masivo_60_dias(cn);
}

// The workbook's query, as the export sends it, with the range written in.
std::string planillaSql(const QDate& desde, const QDate& hasta)
{
    return "SELECT e.nom_est, c.run_titular, c.nom_titular, c.run_apo, CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo), "
           "s.run_alu, CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu), b.descripcion, c.cta_cte, "
           "CONCAT(c.chq_serie, '-', c.chq_numero), c.chq_fecha, c.monto_chq, ec.estado, COALESCE(f.factoring, ''), "
           "COALESCE(d.estado, '') FROM fnza_cheques_recibidos c JOIN apoderados a ON a.rut_apo = c.run_apo "
           "JOIN fnza_cod_banco b ON b.banco = c.banco JOIN fnza_estados_cheques ec ON ec.cod_est = c.cod_estado "
           "JOIN (SELECT nom_est FROM establecimientos LIMIT 1) e "
           "LEFT JOIN fnza_codigos_cheque_devuelto d ON d.cod_est = c.cod_devuelto "
           "LEFT JOIN fnza_factoring f ON f.cod_fac = c.cod_factoring "
           "LEFT JOIN (SELECT DISTINCT v.folio_chq, v.run_alu FROM fnza_chq_mvto v "
           "JOIN postulantes q ON q.ci_alu = v.run_alu) s ON s.folio_chq = c.folio_chq "
           "LEFT JOIN postulantes p ON p.ci_alu = s.run_alu WHERE c.chq_fecha BETWEEN '" +
           desde.toString(Qt::ISODate).toStdString() + "' AND '" + hasta.toString(Qt::ISODate).toStdString() + "'";
}

// The workbook by hand: the range's cheques with their guardian, students, bank and codes in one
// SELECT fetched in blocks (a row per cheque and student of its links, as the export lists them),
// written cell by cell in the same kind of workbook, the date and amount typed. Leaves out the
// titles' texts.
qint64 planillaBare(SQLHDBC dbc, const QString& ruta)
{
    const auto filas = bench::bareBlockRows(dbc, planillaSql(kDesdePlanilla, kHastaPlanilla));
    platform::Workbook libro(ruta);
    platform::CellFormat miles;
    miles.numbers = QStringLiteral("#,##0");
    for (int col = 0; col < 15; ++col)
        libro.writeText(0, col, QStringLiteral("Columna"));
    for (size_t i = 0; i < filas.size(); ++i) {
        const int fila = static_cast<int>(i) + 1;
        for (int col = 0; col < 15; ++col) {
            const QString texto = QString::fromStdString(filas[i][static_cast<size_t>(col)]);
            if (col == 10)
                libro.writeDate(fila, col, QDate::fromString(texto, Qt::ISODate));
            else if (col == 11)
                libro.writeNumber(fila, col, texto.toDouble(), miles);
            else
                libro.writeText(fila, col, texto);
        }
    }
    libro.close();
    return static_cast<qint64>(filas.size());
}

std::string grillaSql()
{
    return "SELECT c.folio_chq, c.cta_cte, CONCAT(c.chq_serie, ' ', c.chq_numero), c.monto_chq, c.chq_fecha, "
           "c.run_titular, c.nom_titular, e.estado, COALESCE(f.factoring, ''), COALESCE(d.estado, '') "
           "FROM fnza_cheques_recibidos c JOIN fnza_estados_cheques e ON e.cod_est = c.cod_estado "
           "LEFT JOIN fnza_factoring f ON f.cod_fac = c.cod_factoring "
           "LEFT JOIN fnza_codigos_cheque_devuelto d ON d.cod_est = c.cod_devuelto "
           "WHERE c.chq_fecha BETWEEN '" +
           kDesdeGrilla.toString(Qt::ISODate).toStdString() + "' AND '" + kHastaGrilla.toString(Qt::ISODate).toStdString() +
           "'";
}

// The grid by hand: the month's cheques with their codes' names in one SELECT fetched in blocks,
// set into the grid in one pass of its rows (each row's number in the first column, as the window
// shows it). Leaves out the record set the window keeps for its later edits.
void grillaBare(SQLHDBC dbc, platform::FlexGrid& g)
{
    const auto filas = bench::bareBlockRows(dbc, grillaSql());
    g.clear();
    g.setRows(1);
    g.setCols(11);
    g.fillRows(1, static_cast<int>(filas.size()), [&](int r, int c) {
        if (c == 0)
            return QString::number(r + 1);
        return QString::fromStdString(filas[static_cast<size_t>(r)][static_cast<size_t>(c - 1)]);
    });
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        auto& login = common::loginState();
        login.NombreUsuario = QStringLiteral("Bench");
        login.UsuarioActual = QStringLiteral("bench");
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        const CampusCheques campus[2] = {{5000}, {50000}};
        const std::string tamanos[2] = {"5,000 cheques", "50,000 cheques"};
        bench::AtSize pases[2], planilla[2], grilla[2];
        QTemporaryDir carpeta;
        for (int t = 0; t < 2; ++t) {
            const CampusCheques& k = campus[t];
            std::printf("=== %s\n", tamanos[t].c_str());
            test::TestDatabase base;
            platform::Connection& cn = base.connection();
            cargaEstados(cn, k);
            bench::BareOdbc bare(test::mariadbConnectionString(base.account(), base.name()).toStdString());
            bench::BareOdbc barePases(test::mariadbConnectionString(base.account(), base.name()).toStdString());
            bench::PreparedStatements preparadas(barePases.dbc());
            preparadas.autocommit(false);

            const auto repone = [&] { reponeVencidos(cn, k.vencidos()); };
            const auto nuestros = [&] { pasesNuestros(cn); };
            const auto desnudos = [&] { pasesBare(preparadas); };
            const QString nuestra = QDir(carpeta.path()).filePath(QStringLiteral("nuestra.xlsx"));
            const QString plana = QDir(carpeta.path()).filePath(QStringLiteral("plana.xlsx"));
            qint64 filas = 0;
            const auto exporta = [&] {
                filas = finance::exporta_planilla_cheques(finance::ExportaPor::Fechas, kDesdePlanilla, kHastaPlanilla,
                                                          nuestra, {}, cn);
            };
            const auto exportaBare = [&] { planillaBare(bare.dbc(), plana); };
            platform::FlexGrid laGrilla, grillaPlana;
            const auto llena = [&] {
                common::LlenaGrillaRecordset(laGrilla,
                                             finance::ChequesSeguimientoPorFecha(kDesdeGrilla, kHastaGrilla, cn));
            };
            const auto llenaBare = [&] { grillaBare(bare.dbc(), grillaPlana); };

            repone();
            bench::onceWithoutAnalyze("opening passes", [&] { nuestros(); repone(); }, desnudos);
            bench::onceWithoutAnalyze("follow-up workbook", exporta, exportaBare);
            bench::onceWithoutAnalyze("follow-up grid", llena, llenaBare);
            cn.execute("ANALYZE TABLE fnza_cheques_recibidos, apoderados, fnza_chq_mvto, fnza_chq_log");

            // Every due cheque logged once, by both sides; the same rows in both workbooks and grids.
            repone();
            pases[t].statementsPerUnit = double(bench::statementsOf(nuestros));
            const qint64 logueados = cn.scalar("SELECT COUNT(*) FROM fnza_chq_log").toLongLong();
            repone();
            desnudos();
            if (logueados != k.vencidos() || cn.scalar("SELECT COUNT(*) FROM fnza_chq_log").toLongLong() != k.vencidos())
                throw std::runtime_error("a due cheque was not logged once");
            planilla[t].statementsPerUnit = double(bench::statementsOf(exporta));
            if (filas != planillaBare(bare.dbc(), plana) || filas != k.cheques / 5)
                throw std::runtime_error("the workbooks differ in rows");
            grilla[t].statementsPerUnit = double(bench::statementsOf(llena));
            llenaBare();
            if (laGrilla.rows() != k.cheques / 10 + 1 || grillaPlana.rows() != laGrilla.rows())
                throw std::runtime_error("the grids differ in rows");

            const std::string dePases =
                "opening passes, " + std::to_string(k.vencidos()) + " of " + tamanos[t] + " due / least work";
            const std::string dePlanilla = "follow-up workbook, " + std::to_string(k.cheques / 5) + " cheques / least work";
            const std::string deGrilla = "follow-up grid, " + std::to_string(k.cheques / 10) + " cheques / least work";
            comparacion.atMost(dePases, t == 0 ? 1.36 : 1.28, {nuestros, desnudos, repone});
            comparacion.atMost(dePlanilla, 1.2, {exporta, exportaBare});
            comparacion.atMost(deGrilla, t == 0 ? 1.39 : 1.27, {llena, llenaBare});
            pases[t].seconds = bench::oursSeconds(comparacion, dePases, nuestros, repone);
            planilla[t].seconds = bench::oursSeconds(comparacion, dePlanilla, exporta);
            grilla[t].seconds = bench::oursSeconds(comparacion, deGrilla, llena);
        }
        std::printf("=== %s against %s\n", tamanos[1].c_str(), tamanos[0].c_str());
        // The passes' and the grid's growth held at 1.3 times their worse quiet figure.
        bool bien = bench::holdsAtBothSizes("opening passes", "run", tamanos, pases, kSentenciasPases, 8.2);
        bien &= bench::holdsAtBothSizes("follow-up workbook", "export", tamanos, planilla, kSentenciasPlanilla);
        bien &= bench::holdsAtBothSizes("follow-up grid", "fill", tamanos, grilla, kSentenciasGrilla, 9.5);
        return bien ? comparacion.exitCode() : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_estados_cheques: %s\n", e.what());
        return 2;
    }
}
