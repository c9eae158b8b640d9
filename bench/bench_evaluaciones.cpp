// The evaluation sheets against the least work of the same effect, bare ODBC calls on the private
// MariaDB server, each case timed in interleaved rounds (ours, then the floor) in one run:
//   the load of a course (x 60 items, personal development; x 100 items, pre-school)
//       vs one SELECT each of the items, students and stored values with their sheets' students
//          (it leaves out the sheets' state and remarks, which ours reads with the roll, and the
//          scale and the level's list, which ours reads with the items)
//   the save of such a course with every cell changed
//       vs in one transaction the students' places in the course and the course's rows read under
//          lock (the check that none was moved or withdrawn since the load) and multi-row upserts of every
//          cell, a thousand a statement, each statement prepared once and run again with the next
//          round's values as the program keeps its own (it leaves out the sheets' headers, which
//          exist already, and the merge of cells changed elsewhere, which finds none)
//   the purge of a tab's items over a year of courses
//       vs one DELETE ... JOIN per tab
// The save's statements are counted besides its INSERTs of 1,000 cells each, as the record-set layer
// cuts a multi-row INSERT. Each on a campus of 4 and of 40 (students of the course, courses of the year): the seeded tables
// analysed before anything is measured, after each case is run once as the seeding left the
// statistics. Prints ratio (aim 1.5, the load of personal development for 40 students 1.45, but
// where the program runs faster than its hand-written form,
// below), each case's statements at both sizes (exact aims: the same for any number of students or
// courses) and how its time grows for 10x the data (aim 12x; the loads 4.3x and 5.2x and the purge
// 9.9x, 1.3 times the worse of two quiet runs; the loads' as the medians of five runs of ten loads
// on each campus taken in turns, the purge's of five purges on each); exits 1 when an aim is missed.
// The save's hand form reads its locked cells in blocks, as the program's record set does, and runs
// on a connection kept out of autocommit, so that a save begins with its first statement; the save
// of 40 students measures about 1.03 for personal development and 1.09 for pre-school (0.85 and 0.88
// while the hand form read a value at a time and set autocommit off and on around each save): at
// most 1.23 and 1.17 (0.95 and 0.9 on a quiet machine); of 4 students 1.12 and 1.03: 1.46 and 1.34.
// The purge, the same DELETE on both sides, the hand form's on the program's own session (on a
// session of its own it measured about 0.83 over 4 courses and, over 40, 0.6 to 1.02 from run to
// run, 0.88 on a quiet machine: the two sessions as much as the two ways); now 1.06 to 1.10 over 4
// and 1.01 to 1.04 over 40 on a busy machine, each aim 1.3 times that: at most 1.41 and 1.34.
// The save's growth is held to 12x or to its least work's own growth on the same data, whichever is
// larger: the server's cost of a written cell grows with the cells of the transaction (measured on
// the pre-school sheet: about 6 us a cell at 400 cells, 9 us at 4,000, the same with 250, 500 or
// 1,000 rows a statement and without the lock), so with the save's fixed cost (its locked read and
// its commit) the least work grows 11 to 13 times there too.

#include "academic/sheets/formato_hoja.h"
#include "academic/sheets/hoja_evaluacion.h"
#include "bench_sizes.h"
#include "bench_support.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>

namespace {

using namespace kalmeo;
using namespace kalmeo::academic;

constexpr int kTamanos[] = {4, 40};
const double kMetaEvaluaciones = 1.5;
// The load's aim, personal development and pre-school, with 4 and with 40 students.
constexpr double kMetaCarga[2][2] = {{kMetaEvaluaciones, 1.45}, {kMetaEvaluaciones, kMetaEvaluaciones}};
// Against the least work at 4 and at 40 (see above): the save of each sheet and the purge.
constexpr double kMetaGrabacion[2][2] = {{1.46, 1.23}, {1.34, 1.17}};
constexpr double kMetaPurga[] = {1.41, 1.34};
// Statements of each case, for any number of students or courses.
constexpr int kSentenciasCarga = 3;
constexpr int kSentenciasGrabacion = 8;  // and one INSERT per 1,000 cells
constexpr int kSentenciasPurga = 1;

QString rutBench(int n)
{
    return QStringLiteral("%1-0").arg(n, 8, 10, QLatin1Char('0'));
}

void filasBench(platform::Connection& cn, const QString& cabecera, const std::vector<platform::Params>& filas)
{
    cn.insertRows(cabecera, filas);
}

// A course of `alumnos` students and a format of `items` items of five types, for one family.
void creaCursoBench(platform::Connection& cn, data::Familia f, const QString& codEns, const QString& letra, int primer,
                    int alumnos, int items)
{
    const QString p = data::PrefijoTablas(f);
    cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES (2026, ?, 1, ?, '13456789-9')",
               {codEns, letra});
    std::vector<platform::Params> post, cur;
    for (int i = 0; i < alumnos; ++i) {
        post.push_back({rutBench(primer + i), QStringLiteral("APELLIDO%1").arg(primer + i), QStringLiteral("M"),
                        QStringLiteral("NOMBRE")});
        cur.push_back({rutBench(primer + i), 2026, codEns, 1, letra, QStringLiteral("SI")});
    }
    filasBench(cn, "INSERT IGNORE INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu)", post);
    filasBench(cn, "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu)", cur);
    const QStringList tipos = f == data::Familia::Desarrollo ? QStringList{"FE", "ACP", "DP", "RPE", "CFC"}
                                                             : QStringList{"IA", "CC", "LV", "PM", "EEN"};
    std::vector<platform::Params> cat, fmt;
    for (int k = 0; k < items; ++k) {
        const QString t = tipos[k % tipos.size()];
        const int n = 100 + k / static_cast<int>(tipos.size());
        if (f == data::Familia::Desarrollo)
            cat.push_back({t, n, QStringLiteral("Ítem %1").arg(k)});
        else
            cat.push_back({codEns, t, n, QStringLiteral("Ítem %1").arg(k)});
        fmt.push_back({codEns, 1, 2026, n, t});
    }
    if (f == data::Familia::Desarrollo)
        filasBench(cn, "INSERT IGNORE INTO desaper_item_des (t_item, n_item, descripcion)", cat);
    else
        filasBench(cn, "INSERT IGNORE INTO preeval_item_des (cod_ens, t_item, n_item, descripcion)", cat);
    filasBench(cn, QStringLiteral("INSERT IGNORE INTO ") + p + QStringLiteral("formato_inf_agno (cod_ens, num_gra, agno, n_item, t_item)"),
               fmt);
}

struct CasoHoja {
    const PerfilHoja* perfil;
    data::CursoPeriodo curso;
    const char* nombre;
};

struct Figuras {
    bench::AtSize carga[2], grabacion[2], purga;
    double grabacionDesnuda[2] = {};  // the save's least work, seconds a run
};

// Each case's sheet load on one campus, ten loads a run, and the purge, for the growth to time in
// turns with the other campus's.
struct CargasHoja {
    bench::Sized carga[2];
    bench::Sized purga;
};

// `luego` gets the loads with the campus still open, so that the other size can be measured inside
// it and both campuses' loads timed in turns.
Figuras mide(bench::Comparison& comparison, int tamano, const std::function<void(const CargasHoja&)>& luego)
{
    test::TestDatabase db;
    db.loadDemoData({"common", "catalogs", "evaluaciones"});
    platform::Connection& cn = db.connection();
    const int kAlumnos = tamano, kCursosPurga = tamano;
    creaCursoBench(cn, data::Familia::Desarrollo, "110", "Z", 50000000, kAlumnos, 60);
    creaCursoBench(cn, data::Familia::Preescolar, "010", "Z", 51000000, kAlumnos, 100);
    bench::BareOdbc bare(test::mariadbConnectionString(db.account(), db.name()).toStdString());
    SQLHSTMT st = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc(), &st);
    // The save's statements by hand, each prepared once and run again with the next round's values,
    // as the program keeps its own, on a connection kept out of autocommit: a save begins with its
    // first statement and ends with its commit.
    bench::BareOdbc bareGrabacion(test::mariadbConnectionString(db.account(), db.name()).toStdString());
    bench::PreparedStatements preparadas(bareGrabacion.dbc());
    preparadas.autocommit(false);
    Figuras figuras;
    const std::string tam = " (" + std::to_string(tamano) + ")";
    int caso = 0;

    const CasoHoja casos[] = {{&PerfilDesarrollo(), {2026, "110", 1, "Z", 1}, "desarrollo x 60 ítems"},
                              {&PerfilPreescolar(), {2026, "010", 1, "Z", 1}, "preescolar x 100 ítems"}};
    for (const CasoHoja& c : casos) {
        const QString p = data::PrefijoTablas(c.perfil->familia);
        const QByteArray items = (QStringLiteral("SELECT f.t_item, f.n_item, i.descripcion FROM ") + p +
                                  QStringLiteral("formato_inf_agno f JOIN ") + p +
                                  QStringLiteral("item_des i ON i.t_item = f.t_item AND i.n_item = f.n_item "
                                                 "WHERE f.cod_ens = ? AND f.num_gra = ? AND f.agno = ? "
                                                 "ORDER BY f.t_item, f.n_item"))
                                     .toUtf8();
        const QByteArray alumnos = QByteArrayLiteral(
            "SELECT a.ci_alu, CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu) FROM alu_x_cur a "
            "JOIN postulantes p ON p.ci_alu = a.ci_alu WHERE a.agno = ? AND a.cod_ens = ? AND a.num_gra = ? "
            "AND a.let_cur = ? AND a.activo_alu = 'SI' ORDER BY 2");
        const QByteArray valores = (QStringLiteral("SELECT d.folio_persoc, d.t_item, d.n_item, d.valor, "
                                                   "c.ci_alu FROM ") +
                                    p + QStringLiteral("item_deta d JOIN ") + p +
                                    QStringLiteral("cab c ON c.folio_persoc = d.folio_persoc WHERE c.agno = ? "
                                                   "AND c.cod_ens = ? AND c.num_gra = ? AND c.let_cur = ? "
                                                   "AND c.periodo = ? ORDER BY d.folio_persoc, d.t_item, d.n_item"))
                                       .toUtf8();
        const data::CursoPeriodo& k = c.curso;
        // The sheets exist before timing: a first save makes them.
        HojaEvaluacion inicial = CargaHoja(*c.perfil, k, "QRA001", cn);
        GrabaHoja(inicial, false, {}, cn);

        const auto carga = [&] { CargaHoja(*c.perfil, k, "QRA001", cn); };
        const auto cargaDesnuda = [&] {
            bench::executeBound(st, items, {k.codEns, k.numGra, k.agno});
            bench::executeBound(st, alumnos, {k.agno, k.codEns, k.numGra, k.letra});
            bench::executeBound(st, valores, {k.agno, k.codEns, k.numGra, k.letra, k.periodo});
        };
        bench::onceWithoutAnalyze(std::string("carga ") + c.nombre + tam, carga, cargaDesnuda);

        // Every cell changed, to the other end of the level's list each round.
        std::optional<HojaEvaluacion> hoja;
        int vuelta = 0;
        std::vector<std::pair<int, std::pair<QString, int>>> celdas;
        const auto edita = [&] {
            hoja = CargaHoja(*c.perfil, k, "QRA001", cn);
            ++vuelta;
            const QStringList lista = hoja->listaEditor();
            for (int f = 0; f < hoja->filas(); ++f)
                for (int i = 0; i < static_cast<int>(hoja->items().size()); ++i)
                    hoja->setCelda(f, i, lista[(vuelta + f + i) % (lista.size() - 1)]);
        };
        const QByteArray bloqueo = (QStringLiteral("SELECT d.folio_persoc, d.t_item, d.n_item, d.valor FROM ") + p +
                                    QStringLiteral("item_deta d JOIN ") + p +
                                    QStringLiteral("cab c ON c.folio_persoc = d.folio_persoc WHERE c.agno = ? "
                                                   "AND c.cod_ens = ? AND c.num_gra = ? AND c.let_cur = ? "
                                                   "AND c.periodo = ? ORDER BY d.folio_persoc, d.t_item, d.n_item "
                                                   "FOR UPDATE"))
                                       .toUtf8();
        const QString upsert = QStringLiteral("INSERT INTO ") + p + QStringLiteral("item_deta (folio_persoc, t_item, n_item, valor)");
        // The locked read of the sheet's cells fetched in blocks, as the program's record set fetches it.
        bench::PreparedBare bloqueoPreparado(bareGrabacion.dbc(), bloqueo.toStdString());
        const auto grabacionDesnuda = [&] {
            QVariantList lugares{k.agno};
            for (const AlumnoHoja& a : hoja->alumnos())
                lugares << a.ciAlu;
            preparadas.run((QStringLiteral("SELECT ci_alu, cod_ens, num_gra, let_cur, activo_alu FROM alu_x_cur "
                                           "WHERE agno = ? AND ci_alu IN (") +
                            QStringList(lugares.size() - 1, QStringLiteral("?")).join(u',') +
                            QStringLiteral(") ORDER BY ci_alu, id LOCK IN SHARE MODE"))
                               .toUtf8(),
                           lugares);
            bloqueoPreparado.blockRows({k.agno, k.codEns, k.numGra, k.letra, k.periodo});
            QVariantList celdasFila;
            for (int f = 0; f < hoja->filas(); ++f)
                for (size_t i = 0; i < hoja->items().size(); ++i)
                    celdasFila << hoja->alumnos()[static_cast<size_t>(f)].folio << hoja->items()[i].tItem
                               << hoja->items()[i].nItem << hoja->codigoDeNombre(hoja->celda(f, static_cast<int>(i)));
            // A thousand cells a statement: one statement of every cell costs the server more.
            const int filas = int(celdasFila.size() / 4);
            for (int desde = 0; desde < filas; desde += 1000) {
                const int cuantas = std::min(1000, filas - desde);
                const QString sql = upsert + QStringLiteral(" VALUES ") +
                                    QStringList(cuantas, QStringLiteral("(?, ?, ?, ?)")).join(u',') +
                                    QStringLiteral(" ON DUPLICATE KEY UPDATE valor = VALUES(valor)");
                preparadas.run(sql.toUtf8(), celdasFila.mid(desde * 4, cuantas * 4));
            }
            preparadas.commit();
        };
        const auto grabacion = [&] { GrabaHoja(*hoja, false, {}, cn); };
        bench::onceWithoutAnalyze(std::string("carga, edición y grabación ") + c.nombre + tam,
                                  [&] { edita(); grabacion(); }, [&] { edita(); grabacionDesnuda(); });
        cn.execute(QStringLiteral("ANALYZE TABLE alu_x_cur, postulantes, %1formato_inf_agno, %1item_des, %1cab, %1item_deta")
                           .arg(p));
        figuras.carga[caso].statementsPerUnit = double(bench::statementsOf(carga));
        comparison.atMost(std::string("carga ") + c.nombre + tam, kMetaCarga[caso][tamano == kTamanos[0] ? 0 : 1],
                          {carga, cargaDesnuda});
        edita();
        // Besides the multi-row INSERTs, one per 1,000 cells the record-set layer puts in a statement.
    const int enHoja = hoja->filas() * int(hoja->items().size());
    figuras.grabacion[caso].statementsPerUnit = double(bench::statementsOf(grabacion)) - (enHoja + 999) / 1000;
        // The save's times at each size, ours and its least work's, are the comparison's, taken in
        // turns; when a filter leaves out its comparison at either size, each is timed on its own.
        const auto nombreGrabacion = [&](int t) {
            return std::string("grabación ") + c.nombre + " (" + std::to_string(kTamanos[t]) + ")";
        };
        const int enTamano = tamano == kTamanos[0] ? 0 : 1;
        comparison.atMost(nombreGrabacion(enTamano), kMetaGrabacion[caso][enTamano],
                          {grabacion, grabacionDesnuda, edita});
        if (comparison.wanted(nombreGrabacion(0)) && comparison.wanted(nombreGrabacion(1))) {
            figuras.grabacion[caso].seconds = comparison.lastOursSeconds();
            figuras.grabacionDesnuda[caso] = comparison.lastBaselineSeconds();
        } else {
            figuras.grabacion[caso].seconds = bench::medianTimeOf(5, grabacion, edita);
            figuras.grabacionDesnuda[caso] = bench::medianTimeOf(5, grabacionDesnuda, edita);
        }
        ++caso;
    }

    // A year of 40 courses of a 9th grade, ten students each, every item of the format valued.
    for (int c = 0; c < kCursosPurga; ++c) {
        const QString letra = QStringLiteral("%1").arg(QChar('A' + c % 26)) + (c >= 26 ? QStringLiteral("2") : QString());
        cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES (2026, '110', 9, ?, '')",
                   {letra.left(2)});
        std::vector<platform::Params> cab, det;
        for (int a = 0; a < 10; ++a) {
            const int folio = 100000 + c * 10 + a;
            cab.push_back({folio, 1, QStringLiteral("A"), rutBench(60000000 + folio), QStringLiteral("110"), 9,
                           letra.left(2), 2026});
            for (int n = 1; n <= 20; ++n)
                det.push_back({folio, QStringLiteral("FE"), n, QStringLiteral("L")});
        }
        filasBench(cn, "INSERT INTO desaper_cab (folio_persoc, periodo, estado, ci_alu, cod_ens, num_gra, let_cur, agno)",
                   cab);
        filasBench(cn, "INSERT INTO desaper_item_deta (folio_persoc, t_item, n_item, valor)", det);
    }
    std::map<QString, std::vector<FilaItemFormato>> tab;
    for (int n = 1; n <= 20; ++n)
        tab["FE"].push_back({n, QString(), false, n % 2 == 0});
    const QByteArray purga = QByteArrayLiteral(
        "DELETE d FROM desaper_item_deta d JOIN desaper_cab c ON c.folio_persoc = d.folio_persoc WHERE d.t_item = ? "
        "AND d.n_item IN (1, 3, 5, 7, 9, 11, 13, 15, 17, 19) AND c.agno = ? AND c.cod_ens = ? AND c.num_gra = ?");
    // The rows a purge removes come back before every run of either side.
    const auto repone = [&] {
        cn.execute("INSERT IGNORE INTO desaper_item_deta (folio_persoc, t_item, n_item, valor) "
                   "SELECT c.folio_persoc, 'FE', n.n, 'L' FROM desaper_cab c JOIN (SELECT 1 n UNION SELECT 3 UNION "
                   "SELECT 5 UNION SELECT 7 UNION SELECT 9 UNION SELECT 11 UNION SELECT 13 UNION SELECT 15 UNION "
                   "SELECT 17 UNION SELECT 19) n WHERE c.agno = 2026 AND c.num_gra = 9");
    };
    const auto purgaNuestra = [&] { PurgaFormato(data::Familia::Desarrollo, {"110", 9, 2026}, tab, cn); };
    // On the program's own session, in autocommit as the rows' refill leaves it: on a session of its
    // own the one DELETE measured the two sessions as much as the two ways (the program at 0.87 of
    // it on a quiet machine).
    SQLHSTMT enSesion = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, bench::sessionOf(cn), &enSesion);
    const auto purgaDesnuda = [&] {
        bench::executeBound(enSesion, purga, {QStringLiteral("FE"), 2026, QStringLiteral("110"), 9});
    };
    repone();
    bench::onceWithoutAnalyze("purga de un ítem por pestaña, cursos" + tam, purgaNuestra, [&] { repone(); purgaDesnuda(); });
    cn.execute("ANALYZE TABLE desaper_cab, desaper_item_deta");
    repone();
    figuras.purga.statementsPerUnit = double(bench::statementsOf(purgaNuestra));
    // Its time at each size timed in turns with the other campus's (the rows put back before each
    // run): timed campus after campus in the comparison's rounds, its growth read 9.9 in one quiet
    // run and 13 in another; a single run once grew 17 times where the rounds grow 8.
    const auto nombrePurga = [](int t) {
        return "purga de un ítem por pestaña, cursos (" + std::to_string(kTamanos[t]) + ")";
    };
    const int enTamano = tamano == kTamanos[0] ? 0 : 1;
    comparison.atMost(nombrePurga(enTamano), kMetaPurga[enTamano], {purgaNuestra, purgaDesnuda, repone});
    CargasHoja cargas;
    // The rows put back, and the last run's deleted rows purged by the server before the next is
    // timed, so that neither size's clean-up falls on the other's run.
    cargas.purga = bench::Sized{purgaNuestra, [&] {
                                    repone();
                                    bench::waitForPurge(cn);
                                }};
    for (int i = 0; i < 2; ++i)
        cargas.carga[i] = bench::Sized{[&, i] {
            for (int vez = 0; vez < 10; ++vez)
                CargaHoja(*casos[i].perfil, casos[i].curso, "QRA001", cn);
        }};
    luego(cargas);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    SQLFreeHandle(SQL_HANDLE_STMT, enSesion);
    return figuras;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparison(argc > 1 ? argv[1] : "");
        // Each case's load at both sizes timed in turns, both campuses open: campus after campus, the
        // pre-school load's growth read 4 in one quiet run and 2.9 in another.
        Figuras chico, grande;
        bench::Growth enCarga[2], enPurga;
        chico = mide(comparison, kTamanos[0], [&](const CargasHoja& enChico) {
            grande = mide(comparison, kTamanos[1], [&](const CargasHoja& enGrande) {
                for (int c = 0; c < 2; ++c)
                    enCarga[c] = bench::growthInTurns(enChico.carga[c], enGrande.carga[c], 5);
                enPurga = bench::growthInTurns(enChico.purga, enGrande.purga, 5);
            });
        });
        chico.purga.seconds = enPurga.small;
        grande.purga.seconds = enPurga.large;
        for (int c = 0; c < 2; ++c) {
            chico.carga[c].seconds = enCarga[c].small / 10;
            grande.carga[c].seconds = enCarga[c].large / 10;
        }
        bool ok = true;
        const std::string alumnos[2] = {"4 alumnos", "40 alumnos"}, cursos[2] = {"4 cursos", "40 cursos"};
        const char* nombres[2] = {"desarrollo", "preescolar"};
        for (int c = 0; c < 2; ++c) {
            const bench::AtSize carga[2] = {chico.carga[c], grande.carga[c]};
            const bench::AtSize grabacion[2] = {chico.grabacion[c], grande.grabacion[c]};
            ok &= bench::holdsAtBothSizes(std::string("carga ") + nombres[c], "hoja", alumnos, carga, kSentenciasCarga,
                                          c == 0 ? 4.3 : 5.2);
            const double crecimientoDesnudo = grande.grabacionDesnuda[c] / std::max(chico.grabacionDesnuda[c], 1e-9);
            std::printf("grabación %s, least work: %.2f ms with %s, %.2f ms with %s, time %.1f times\n", nombres[c],
                        chico.grabacionDesnuda[c] * 1e3, alumnos[0].c_str(), grande.grabacionDesnuda[c] * 1e3,
                        alumnos[1].c_str(), crecimientoDesnudo);
            ok &= bench::holdsAtBothSizes(std::string("grabación ") + nombres[c], "hoja", alumnos, grabacion,
                                          kSentenciasGrabacion, std::max(12.0, crecimientoDesnudo));
        }
        const bench::AtSize purga[2] = {chico.purga, grande.purga};
        ok &= bench::holdsAtBothSizes("purga", "pestaña", cursos, purga, kSentenciasPurga, 9.9);
        return comparison.exitCode() != 0 || !ok ? 1 : 0;
    } catch (const platform::DbError& e) {
        std::fprintf(stderr, "bench_evaluaciones: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_evaluaciones: %s\n", e.what());
    }
    return 2;
}
