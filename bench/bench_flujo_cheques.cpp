// The collection flow's search ("Todos" over a year) on campuses of 2,000 cheques with 2,600
// links and of 20,000 cheques with 26,000 links, against its least work through bare ODBC in
// interleaved rounds, the seeded tables analysed first (each side run once before, printed). A
// search is what "Ver" runs and the grid reads: the work table made, filled, totalled and marked,
// and its rows read. The least work is the same job written by hand to be fast: the same table
// made anew in one statement, its fill as one INSERT … SELECT (each row's course looked up through
// the student's enrolments of the year: a join on the year's first enrolments, ranked over every
// enrolment, took about 30% longer on the small campus and 40% on the large, so the program beat
// it), the totals and the marks as one UPDATE each, and the rows read in blocks; it leaves out the
// group count that moves the bar.
// Aims: the ratio at most 1.36 on the small campus and 1.22 on the large (1.04 on the small campus
// of a quiet machine; on the large about 1.0 since the floor reads its rows in blocks, 0.85 before); the 6 statements a search sends, at both sizes; the time on the
// large campus at most 12 times the small's (the medians of five searches of each campus taken in
// turns, small and large, after the comparisons: one search of the small campus lasts a few tens of
// milliseconds, and timed size after size a busy moment of the machine moved the growth from 9
// to 12.7). Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"

#include "finance/cheques/flujo_cheques.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace kalmeo;

constexpr double kSentenciasBusqueda = 6;
const QDate kDesdeFlujo(2026, 1, 1), kHastaFlujo(2026, 12, 31);

// A campus of `cheques`: three in five dated in the year searched, the rest the next; four in five
// in portfolio. Every cheque pays one movement of one student; three in ten a second one, of a
// sibling for half of them, of the same student for the other half. A student in eight has no
// applicant's row, one in six no course row.
struct CampusFlujo {
    int cheques;
    int alumnos() const { return cheques / 4; }
};

QString runFlujo(int alumno)
{
    return QStringLiteral("%1-3").arg(30000000 + alumno);
}

void cargaFlujo(platform::Connection& cn, const CampusFlujo& k)
{
    cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE'), ('012', 'BANCO ESTADO'), "
               "('016', 'BCI'), ('037', 'SANTANDER')");
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, cod_des) VALUES ('B10', 'Educación General Básica', 'EB'), "
               "('B31', 'Educación Media H/C niños y jóvenes', 'EM')");
    bench::insertaEnLotes(cn, "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES ", k.alumnos(),
                          [](int i) {
                              return i % 8 == 7 ? QStringLiteral("('%1-X', '', '', '')").arg(30000000 + i)
                                                : QStringLiteral("('%1', 'APELLIDO%2', 'MATERNO', 'NOMBRE')")
                                                      .arg(runFlujo(i))
                                                      .arg(i);
                          });
    bench::insertaEnLotes(cn, "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) VALUES ",
                          k.alumnos(), [](int i) {
                              return QStringLiteral("('%1', 2026, '%2', %3, 'SI', '2026-01-15')")
                                  .arg(runFlujo(i), i % 3 ? QStringLiteral("B10") : QStringLiteral("B31"))
                                  .arg(1 + i % 8);
                          });
    bench::insertaEnLotes(cn, "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, activo_alu) VALUES ",
                          k.alumnos(), [](int i) {
                              return QStringLiteral("('%1', %2, '%3', %4, '%5', '2026-01-15', 'SI')")
                                  .arg(runFlujo(i))
                                  .arg(i % 6 == 5 ? 2025 : 2026)
                                  .arg(i % 3 ? QStringLiteral("B10") : QStringLiteral("B31"))
                                  .arg(1 + i % 8)
                                  .arg(QChar(u'A' + i % 3));
                          });
    static const char* bancos[] = {"001", "012", "016", "037"};
    bench::insertaEnLotes(cn, "INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, banco, cta_cte, chq_serie, chq_numero, "
                              "chq_fecha, run_titular, nom_titular, tel_titular, monto_chq, estado_chq) VALUES ",
                          k.cheques, [](int i) {
                              const QDate fecha = i % 5 < 3 ? kDesdeFlujo.addDays(i % 365) : QDate(2027, 1, 1).addDays(i % 365);
                              return QStringLiteral("(%1, '%2', '%3', '%4', 'A', '%1', '%5', '%2', 'TITULAR %6', '22%1', %7, '%8')")
                                  .arg(i + 1)
                                  .arg(runFlujo(i % 5000))
                                  .arg(QLatin1String(bancos[i % 4]))
                                  .arg(QStringLiteral("%1").arg(i % 1999, 6, 10, QLatin1Char('0')))
                                  .arg(fecha.toString(Qt::ISODate))
                                  .arg(i % 1999)
                                  .arg(50000 + i % 7 * 1000)
                                  .arg(i % 5 == 4 ? QStringLiteral("clda") : QStringLiteral("cart"));
                          });
    const int dobles = k.cheques * 3 / 10;
    bench::insertaEnLotes(cn, "INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_alu, monto) VALUES ", k.cheques + dobles,
                          [&](int i) {
                              if (i < k.cheques)
                                  return QStringLiteral("(%1, %2, '%3', 50000)").arg(i + 1).arg(i + 1).arg(runFlujo(i % k.alumnos()));
                              const int c = (i - k.cheques) * 10 / 3;  // three in ten cheques
                              const int alumno = (i % 2 ? c + 1 : c) % k.alumnos();
                              return QStringLiteral("(%1, %2, '%3', 50000)").arg(c + 1).arg(i + 1).arg(runFlujo(alumno));
                          });
}

void busquedaNuestra(platform::Connection& cn)
{
    finance::SeleccionFlujo s;
    s.desde = kDesdeFlujo;
    s.hasta = kHastaFlujo;
    finance::BuscaFlujo(finance::VerFlujo::Todos, s, {}, cn);
    finance::LeeGrillaFlujo(cn);
}

const std::string kTablaFlujoBare =
    "CREATE OR REPLACE TEMPORARY TABLE fnza_flujocheques_temp (dia_cobro DATE NOT NULL DEFAULT '0000-00-00', "
    "monto_cheque BIGINT NOT NULL DEFAULT 0, folio_chq BIGINT NOT NULL DEFAULT 0, folio_mvto BIGINT NOT NULL DEFAULT 0, "
    "banco VARCHAR(50) NOT NULL DEFAULT '', numero_cheque VARCHAR(40) NOT NULL DEFAULT '', "
    "rut_titular VARCHAR(10) NOT NULL DEFAULT '', nombre_titular VARCHAR(20) NOT NULL DEFAULT '', "
    "fono_titular VARCHAR(12) NOT NULL DEFAULT '', run_alu VARCHAR(50) NOT NULL DEFAULT '', "
    "nom_alu VARCHAR(50) NOT NULL DEFAULT '', marca BIGINT NOT NULL DEFAULT 0, cta_cte VARCHAR(50) NOT NULL DEFAULT '', "
    "curso VARCHAR(6) NOT NULL DEFAULT '', cont_chq_dia BIGINT NOT NULL DEFAULT 0, acum_chq_dia BIGINT NOT NULL DEFAULT 0, "
    "cont_chq_tot BIGINT NOT NULL DEFAULT 0, acum_chq_tot BIGINT NOT NULL DEFAULT 0, cant_banco BIGINT NOT NULL DEFAULT 0, "
    "monto_banco BIGINT NOT NULL DEFAULT 0, PRIMARY KEY (folio_chq, folio_mvto, dia_cobro), "
    "UNIQUE KEY unique_index_fnza_flujocheques_temp (folio_chq, folio_mvto, dia_cobro)) ENGINE=InnoDB";

// The same search by hand: the table, one fill, one UPDATE for every total, one for the marks, the
// rows read.
void busquedaBare(SQLHDBC dbc)
{
    bench::bareRows(dbc, kTablaFlujoBare);
    bench::bareRows(
        dbc,
        "INSERT INTO fnza_flujocheques_temp (dia_cobro, monto_cheque, folio_chq, folio_mvto, banco, numero_cheque, "
        "rut_titular, nombre_titular, fono_titular, run_alu, nom_alu, cta_cte, curso) "
        "SELECT f.chq_fecha, f.monto_chq, f.folio_chq, f.folio_mvto, LEFT(b.descripcion, 50), LEFT(f.numero, 40), "
        "LEFT(COALESCE(f.run_titular, ''), 10), LEFT(f.nom_titular, 20), LEFT(f.tel_titular, 12), f.run_alu, "
        "LEFT(COALESCE(CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu), ''), 50), f.cta_cte, "
        "COALESCE((SELECT IF(x.let_cur IS NULL, '', LEFT(CONCAT(m.num_gra, ' ', x.let_cur, ' ', e.cod_des), 6)) "
        "  FROM matriculas m JOIN codigos_ensenanza e ON e.cod_ens = m.cod_ens LEFT JOIN alu_x_cur x "
        "  ON x.ci_alu = m.ci_alu AND x.agno = m.anno_mat AND x.fec_mat = m.fec_mat AND x.activo_alu = m.activo_alu "
        "  AND x.cod_ens = m.cod_ens AND x.num_gra = m.num_gra WHERE m.ci_alu = f.run_alu AND m.anno_mat = ? "
        "  ORDER BY m.fec_mat, x.id LIMIT 1), '') "
        "FROM (SELECT c.folio_chq, v.folio_mvto, c.chq_fecha, c.monto_chq, c.banco, CONCAT(c.chq_serie, ' ', c.chq_numero) "
        "  AS numero, c.run_titular, c.nom_titular, c.tel_titular, v.run_alu, c.cta_cte, ROW_NUMBER() OVER (PARTITION BY "
        "  c.cta_cte, c.chq_serie, c.chq_numero, v.run_alu ORDER BY c.folio_chq, v.folio_mvto) AS n "
        "  FROM fnza_cheques_recibidos c JOIN fnza_chq_mvto v ON v.folio_chq = c.folio_chq "
        "  WHERE c.estado_chq = 'cart' AND c.chq_fecha BETWEEN ? AND ?) f "
        "JOIN fnza_cod_banco b ON b.banco = f.banco LEFT JOIN postulantes p ON p.ci_alu = f.run_alu "
        "WHERE f.n = 1",
        {kHastaFlujo.year(), kDesdeFlujo, kHastaFlujo});
    bench::bareRows(dbc,
                    "UPDATE fnza_flujocheques_temp t "
                    "JOIN (SELECT dia_cobro, COUNT(*) n, SUM(monto_cheque) s FROM fnza_flujocheques_temp GROUP BY dia_cobro) d "
                    "ON d.dia_cobro = t.dia_cobro "
                    "JOIN (SELECT dia_cobro, banco, COUNT(*) n, SUM(monto_cheque) s FROM fnza_flujocheques_temp "
                    "GROUP BY dia_cobro, banco) b ON b.dia_cobro = t.dia_cobro AND b.banco = t.banco "
                    "JOIN (SELECT COUNT(*) n, SUM(monto_cheque) s FROM fnza_flujocheques_temp) w "
                    "SET t.cont_chq_dia = d.n, t.acum_chq_dia = d.s, t.cont_chq_tot = IF(w.s > 0, w.n, 0), "
                    "t.acum_chq_tot = IF(w.s > 0, w.s, 0), t.cant_banco = b.n, t.monto_banco = b.s");
    bench::bareRows(dbc,
                    "UPDATE fnza_flujocheques_temp t JOIN (SELECT folio_chq, folio_mvto, dia_cobro, ROW_NUMBER() OVER "
                    "(PARTITION BY cta_cte, numero_cheque ORDER BY folio_chq, folio_mvto, dia_cobro) n "
                    "FROM fnza_flujocheques_temp) f ON f.folio_chq = t.folio_chq AND f.folio_mvto = t.folio_mvto "
                    "AND f.dia_cobro = t.dia_cobro SET t.marca = 1 WHERE f.n = 1");
    // The grid's rows fetched in blocks, as the program's record set fetches them (read a value at a
    // time, they made the program run at 0.85 of this floor on the large campus of a quiet machine).
    bench::bareBlockRows(dbc, "SELECT dia_cobro, run_alu, nom_alu, banco, monto_cheque, numero_cheque, rut_titular, "
                              "nombre_titular, fono_titular FROM fnza_flujocheques_temp ORDER BY dia_cobro, folio_chq, "
                              "folio_mvto");
}

const char* kResumenFlujo = "SELECT COUNT(*), SUM(marca), SUM(cont_chq_dia), SUM(cant_banco), MAX(acum_chq_tot), "
                            "SUM(curso <> ''), SUM(nom_alu <> '') FROM fnza_flujocheques_temp";

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        const CampusFlujo campus[2] = {{2000}, {20000}};
        const std::string tamanos[2] = {"2,000 cheques", "20,000 cheques"};
        bench::AtSize busqueda[2];
        // Both campuses stay, so that the growth times their searches in turns at the end.
        std::unique_ptr<test::TestDatabase> bases[2];
        std::shared_ptr<platform::Connection> conexiones[2];
        for (int t = 0; t < 2; ++t) {
            const CampusFlujo& k = campus[t];
            std::printf("=== %s, %d links\n", tamanos[t].c_str(), k.cheques + k.cheques * 3 / 10);
            bases[t] = std::make_unique<test::TestDatabase>();
            test::TestDatabase& base = *bases[t];
            cargaFlujo(base.connection(), k);
            conexiones[t] = base.openAnother();
            platform::Connection* cn = conexiones[t].get();
            bench::BareOdbc bare(test::mariadbConnectionString(base.account(), base.name()).toStdString());

            const auto nuestra = [&] { busquedaNuestra(*cn); };
            const auto desnuda = [&] { busquedaBare(bare.dbc()); };
            bench::onceWithoutAnalyze("flow search", nuestra, desnuda);
            base.connection().execute("ANALYZE TABLE fnza_cheques_recibidos, fnza_chq_mvto, matriculas, alu_x_cur, "
                                      "postulantes");

            // Both sides list the same rows with the same totals, marks, courses and names.
            busqueda[t].statementsPerUnit = double(bench::statementsOf(nuestra));
            desnuda();
            const platform::RecordSet r = cn->query(QString::fromLatin1(kResumenFlujo));
            const auto b = bench::bareRows(bare.dbc(), kResumenFlujo);
            QStringList nuestro, plano;
            for (int c = 0; c < r.columnCount(); ++c) {
                nuestro << r.field(c).toString();
                plano << QString::fromStdString(b.at(0).at(static_cast<size_t>(c)));
            }
            std::printf("rows, marks, day counts, day-and-bank counts, total, courses, names: %s\n",
                        qPrintable(nuestro.join(QLatin1Char(' '))));
            if (nuestro != plano || r.field(0).toLongLong() == 0)
                throw std::runtime_error("the two searches differ: " + plano.join(QLatin1Char(' ')).toStdString());

            comparacion.atMost("flow search \"Todos\" over a year, " + tamanos[t] + " / least work", t == 0 ? 1.36 : 1.22,
                               {nuestra, desnuda});
        }
        const auto busca = [&](int t) { return bench::Sized{[&, t] { busquedaNuestra(*conexiones[t]); }}; };
        const bench::Growth crecimiento = bench::growthInTurns(busca(0), busca(1), 5);
        busqueda[0].seconds = crecimiento.small;
        busqueda[1].seconds = crecimiento.large;
        std::printf("=== %s against %s\n", tamanos[1].c_str(), tamanos[0].c_str());
        const bool bien = bench::holdsAtBothSizes("flow search", "search", tamanos, busqueda, kSentenciasBusqueda);
        return bien ? comparacion.exitCode() : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_flujo_cheques: %s\n", e.what());
        return 2;
    }
}
