// The earlier pre-school evaluations (first generation) against the least work written by hand through
// bare ODBC on the private MariaDB server, each case timed in interleaved rounds, on a course of 5
// and of 50 children (120 items) and over 40,000 and 400,000 detail rows of a level and year:
//   the save of a course with every cell changed
//                                    vs the children's places in the course and the course's rows
//                                       read under lock and one multi-row upsert
//                                       of every cell, in one transaction (the floor leaves out the
//                                       sheet's checks of what changed meanwhile, done in memory)
//   the print's work table of that course
//                                    vs the table made and filled by the same fixed statements and
//                                       every child's name, age and observations set by one UPDATE
//                                       joined to their values, as the program now does too
//   "Guardar" of a tab with 40 items left out
//                                    vs one DELETE ... JOIN for the tab
// Prints each ratio, each path's statements at both sizes (the save and the print: a fixed number a
// course and what each child adds; the purge: the same number) and how its time grows for 10x the
// children or rows (aim: 12x); the seeded tables are analysed before anything is measured, after one
// run as the seeding left them. Exits 1 when an aim is missed.
// The ratios' aims (kMetaGrabacion, kMetaImpresion, kMetaGuardar), each held near its figure so that
// a path twice as slow fails:
//   the save, 5 children: about 0.96, aim 1.25; 50 children: about 0.9, aim 1.18. The hand form, as
//     the program, writes the cells in upserts of up to 800 rows whose statement it keeps prepared
//     from one save to the next, reads the locked rows in blocks and begins its transaction with its
//     first statement (sending all 6,000 cells in one new text of 24,000 bound values, reading the
//     locked rows a value at a time, it made the program run at 0.62 to 0.85 of it);
//   the print, 5 children: about 0.89 to 1.04, aim 1.3 (50 children: about 0.96, aim 1.25).
// "Guardar" is held to 1.15 at 40,000 values and 1.35 at 400,000: both sides send the same DELETE ...
// JOIN, the program's with its values bound, in its transaction, and the honest figure is 1: medians
// 0.88 to 1.05 at 40,000 values and 0.96 to 1.05 at 400,000, each aim 1.3 times its quiet machine's
// median (0.88 and 1.03). The 0.66 and 0.88 once
// read were the measure's: the purge of a run's deleted rows, which the server takes up about once
// a second, fell on whichever run came next (rounds from 0.54 to 1.75), and the hand form ran on a
// session of its own, and a session is fast or slow for its whole life. Now the prepare waits for
// the purge, and the hand form's DELETE runs on the program's session.

#include "academic/sheets/formato_hoja.h"
#include "academic/sheets/hoja_evaluacion.h"
#include "academic/sheets/impresion_hoja.h"
#include "bench_sizes.h"
#include "bench_support.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace {

using namespace kalmeo;
using namespace kalmeo::academic;

constexpr int kNinos[] = {5, 50};  // children of the two courses
constexpr int kItemsHoja = 120;
// The aims of each comparison, at the small size and at the large (the course of 5 and of 50, 40,000
// values and 400,000). Where the program runs faster than its hand-written form the aim is held near
// its figure, so that a path twice as slow fails (see the opening comment); elsewhere 1.5.
constexpr double kMetaGrabacion[2] = {1.25, 1.18};
constexpr double kMetaImpresion[2] = {1.3, 1.25};
constexpr double kMetaGuardar[2] = {1.15, 1.35};
// What each path sends today: a fixed number a course (or a tab) and what each child adds. The save
// writes its cells in multi-row statements of up to 800 rows: a child's 120 cells add at most a fifth
// of one. The print sets its children's rows of its work table in one statement.
constexpr int kFijasGrabacion = 8;
constexpr double kPorNinoGrabacion = 0.2;
constexpr int kFijasImpresion = 9;
constexpr double kPorNinoImpresion = 0;
constexpr double kGuardar = 1;

QString rutAnterior(int n)
{
    return QStringLiteral("%1-0").arg(n, 8, 10, QLatin1Char('0'));
}

const QStringList& tiposAnteriores()
{
    static const QStringList t = {"NA", "NI", "NC", "LVC", "LE"};
    return t;
}

// Kinder `letra` of 2019 with `ninos` children, and the level's format of `items` items.
void creaCursoAnterior(platform::Connection& cn, const QString& letra, int primer, int ninos)
{
    cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES (2019, '010', 3, ?, '16789012-1')",
               {letra});
    std::vector<platform::Params> post, cur;
    for (int i = 0; i < ninos; ++i) {
        post.push_back({rutAnterior(primer + i), QStringLiteral("APELLIDO%1").arg(primer + i), QStringLiteral("M"),
                        QStringLiteral("NOMBRE"), QDate(2013, 1 + i % 12, 1 + i % 28)});
        cur.push_back({rutAnterior(primer + i), 2019, QStringLiteral("010"), 3, letra, QStringLiteral("SI")});
    }
    cn.insertRows("INSERT IGNORE INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, fec_nacalu)", post);
    cn.insertRows("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu)", cur);
}

void creaFormatoAnterior(platform::Connection& cn, int items)
{
    std::vector<platform::Params> cat, fmt;
    for (int k = 0; k < items; ++k) {
        const QString t = tiposAnteriores()[k % tiposAnteriores().size()];
        const int n = 100 + k / static_cast<int>(tiposAnteriores().size());
        cat.push_back({QStringLiteral("010"), t, n, QStringLiteral("Ítem %1").arg(k)});
        fmt.push_back({QStringLiteral("010"), 3, 2019, n, t});
    }
    cn.insertRows("INSERT IGNORE INTO pre_eval_item_des (cod_ens, t_item, n_item, descripcion)", cat);
    cn.insertRows("INSERT IGNORE INTO pre_eval_formato_inf_agno (cod_ens, num_gra, agno, n_item, t_item)", fmt);
    cn.execute("INSERT INTO pre_eval_crit_eval_nivel (cod_ens, num_gra, criterio) SELECT '010', 3, criterio "
               "FROM pre_eval_crit_eval");
}

// 20 sheets a letter (ten children, two periods) of kinder `grado` of 2019, 400 items each, and the tab
// NA's 80 items in the level's format.
void creaNivelPurga(platform::Connection& cn, int grado, int letras, int primerFolio, int primerRut)
{
    std::vector<platform::Params> fmt;
    for (int n = 1; n <= 80; ++n)
        fmt.push_back({QStringLiteral("010"), grado, 2019, n, QStringLiteral("NA")});
    cn.insertRows("INSERT IGNORE INTO pre_eval_formato_inf_agno (cod_ens, num_gra, agno, n_item, t_item)", fmt);
    for (int c = 0; c < letras; ++c) {
        std::vector<platform::Params> cab, det;
        for (int a = 0; a < 20; ++a) {
            const int folio = primerFolio + c * 20 + a;
            cab.push_back({folio, 1 + a % 2, QStringLiteral("A"), rutAnterior(primerRut + c * 10 + a / 2),
                           QStringLiteral("010"), grado, QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0')), 2019});
            for (int n = 1; n <= 400; ++n)
                det.push_back({folio, tiposAnteriores()[n % 5], 1 + n / 5, QStringLiteral("L")});
        }
        cn.insertRows("INSERT INTO pre_eval_cab (folio_persoc, periodo, estado, ci_alu, cod_ens, num_gra, let_cur, agno)",
                      cab);
        cn.insertRows("INSERT IGNORE INTO pre_eval_item_deta (folio_persoc, t_item, n_item, valor)", det);
    }
}

// One course's sheets: loaded, every cell changed to the other end of the level's list each round.
struct Curso {
    data::CursoPeriodo k;
    int ninos;
    std::optional<HojaEvaluacion> hoja;
    int vuelta = 0;

    void edita(platform::Connection& cn)
    {
        hoja = CargaHoja(PerfilPreEval(), k, "QRB001", cn);
        ++vuelta;
        const QStringList lista = hoja->listaEditor();
        for (int f = 0; f < hoja->filas(); ++f)
            for (int i = 0; i < static_cast<int>(hoja->items().size()); ++i)
                hoja->setCelda(f, i, lista[(vuelta + f + i) % (lista.size() - 1)]);
    }
};

const QByteArray kBloqueo = QByteArrayLiteral(
    "SELECT d.folio_persoc, d.t_item, d.n_item, d.valor FROM pre_eval_item_deta d JOIN pre_eval_cab c "
    "ON c.folio_persoc = d.folio_persoc WHERE c.agno = ? AND c.cod_ens = ? AND c.num_gra = ? AND c.let_cur = ? "
    "AND c.periodo = ? ORDER BY d.folio_persoc, d.t_item, d.n_item FOR UPDATE");

// The save by hand: the children's places in the course (none moved or withdrawn since the load)
// and the course's rows read under lock (fetched in blocks), then the cells in upserts of up to 800
// rows, each statement prepared once and run again, on a connection kept out of autocommit (the save
// begins with its first statement and ends with its commit), as the program sends its own.
struct GrabacionDesnuda {
    explicit GrabacionDesnuda(const std::string& cadena)
        : conexion(cadena), sentencias(conexion.dbc()), bloqueo(conexion.dbc(), kBloqueo.toStdString())
    {
        sentencias.autocommit(false);
    }
    bench::BareOdbc conexion;
    bench::PreparedStatements sentencias;
    bench::PreparedBare bloqueo;
};
void grabaDesnuda(GrabacionDesnuda& g, const Curso& c)
{
    const HojaEvaluacion& h = *c.hoja;
    QVariantList lugares{c.k.agno};
    for (const AlumnoHoja& a : h.alumnos())
        lugares << a.ciAlu;
    const QByteArray enSuCurso = "SELECT ci_alu, cod_ens, num_gra, let_cur, activo_alu FROM alu_x_cur WHERE agno = ? "
                                 "AND ci_alu IN (" +
                                 QStringList(lugares.size() - 1, QStringLiteral("?")).join(u',').toUtf8() +
                                 ") ORDER BY ci_alu, id LOCK IN SHARE MODE";
    QVariantList v;
    for (int f = 0; f < h.filas(); ++f)
        for (size_t i = 0; i < h.items().size(); ++i)
            v << h.alumnos()[static_cast<size_t>(f)].folio << h.items()[i].tItem << h.items()[i].nItem
              << h.codigoDeNombre(h.celda(f, static_cast<int>(i)));
    g.sentencias.run(enSuCurso, lugares);
    g.bloqueo.blockRows({c.k.agno, c.k.codEns, c.k.numGra, c.k.letra, c.k.periodo});
    constexpr qsizetype kFilasPorUpsert = 800;
    const qsizetype filas = v.size() / 4;
    for (qsizetype desde = 0; desde < filas; desde += kFilasPorUpsert) {
        const qsizetype cuantas = std::min(kFilasPorUpsert, filas - desde);
        const QByteArray upsert = "INSERT INTO pre_eval_item_deta (folio_persoc, t_item, n_item, valor) VALUES " +
                                  QStringList(cuantas, QStringLiteral("(?,?,?,?)")).join(u',').toUtf8() +
                                  " ON DUPLICATE KEY UPDATE valor = VALUES(valor)";
        g.sentencias.run(upsert, v.mid(desde * 4, cuantas * 4));
    }
    g.sentencias.commit();
}

// The print's work table by hand: made and filled, its teacher set, its children read, and every
// child's name, age and observations set in one UPDATE joined to their values.
void imprimeDesnuda(SQLHSTMT st, const Curso& c, int primerRut)
{
    bench::executeBound(st, "DROP TEMPORARY TABLE IF EXISTS temp_pre_eval_base", {});
    bench::executeBound(
        st,
        "CREATE TEMPORARY TABLE temp_pre_eval_base (cod_ens VARCHAR(5), periodo INT, ci_alu VARCHAR(15), "
        "alumno VARCHAR(60), fec_nacalu VARCHAR(10), rut_prof VARCHAR(15), profesor VARCHAR(60), t_amb VARCHAR(5), "
        "item VARCHAR(100), ord_amb INT, t_item VARCHAR(3), titem VARCHAR(100), ord_nuc INT, n_item INT, "
        "detalle VARCHAR(150), ord_det INT, criterio VARCHAR(5), descripcion VARCHAR(50), observaciones "
        "VARCHAR(1000), edad_ingreso INT, ob1 VARCHAR(145), ob2 VARCHAR(145), ob3 VARCHAR(145), ob4 VARCHAR(145), "
        "ob5 VARCHAR(145) DEFAULT '', KEY (ci_alu)) ENGINE=InnoDB",
        {});
    bench::executeBound(
        st,
        "INSERT INTO temp_pre_eval_base SELECT cab.cod_ens, cab.periodo, cab.ci_alu, '', '1111-11-11', cur.rut_prof, "
        "'', a.t_amb, a.descripcion, a.ordenimp, td.t_item, td.descripcion, td.ordenimp, d.n_item, d.descripcion, "
        "d.n_item, c.criterio, c.descripcion, cab.observaciones, 1, '', '', '', '', '' FROM cursos cur "
        "JOIN pre_eval_cab cab ON cab.cod_ens = cur.cod_ens AND cab.num_gra = cur.num_gra AND cab.let_cur = cur.let_cur "
        "AND cab.agno = cur.agno JOIN pre_eval_item_deta det ON det.folio_persoc = cab.folio_persoc "
        "JOIN pre_eval_titem_des td ON td.t_item = det.t_item JOIN pre_eval_ambito a ON a.t_amb = td.t_amb "
        "JOIN pre_eval_item_des d ON d.t_item = td.t_item AND d.n_item = det.n_item AND d.cod_ens = cab.cod_ens "
        "JOIN pre_eval_crit_eval c ON c.criterio = det.valor WHERE cur.cod_ens = ? AND cur.num_gra = ? "
        "AND cur.let_cur = ? AND cur.agno = ? AND cab.periodo = ? ORDER BY a.ordenimp, td.ordenimp, det.n_item",
        {c.k.codEns, c.k.numGra, c.k.letra, c.k.agno, c.k.periodo});
    bench::executeBound(st, "UPDATE temp_pre_eval_base SET profesor = 'ARAYA CASTILLO PAULINA' WHERE rut_prof = '16789012-1'",
                        {});
    bench::executeBound(st,
                        "SELECT t.ci_alu, MAX(t.observaciones), CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu), "
                        "p.fec_nacalu FROM temp_pre_eval_base t JOIN postulantes p ON p.ci_alu = t.ci_alu GROUP BY t.ci_alu",
                        {});
    QByteArray valores;
    QVariantList v;
    for (int f = 0; f < c.ninos; ++f) {
        valores += f ? " UNION ALL SELECT ?, ?, ?, ?, ?, ?, ?, ?" : "SELECT ? AS ci, ? AS alumno, ? AS fec, ? AS edad, ? AS o1, "
                                                                    "? AS o2, ? AS o3, ? AS o4";
        v << rutAnterior(primerRut + f) << QStringLiteral("APELLIDO NOMBRE") << QStringLiteral("2013-01-01") << 6 << QString()
          << QString() << QString() << QString();
    }
    bench::executeBound(st,
                        "UPDATE temp_pre_eval_base t JOIN (" + valores +
                            ") v ON v.ci = t.ci_alu SET t.alumno = v.alumno, t.fec_nacalu = v.fec, t.edad_ingreso = v.edad, "
                            "t.ob1 = v.o1, t.ob2 = v.o2, t.ob3 = v.o3, t.ob4 = v.o4",
                        v);
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparison(argc > 1 ? argv[1] : "");
        test::TestDatabase db;
        db.loadDemoData({"common", "catalogs", "preescolar_anteriores"});
        platform::Connection& cn = db.connection();
        creaFormatoAnterior(cn, kItemsHoja);
        const int primerRut[2] = {70000000, 70000100};
        Curso cursos[2] = {{{2019, "010", 3, "Y", 1}, kNinos[0]}, {{2019, "010", 3, "Z", 1}, kNinos[1]}};
        for (int t = 0; t < 2; ++t) {
            creaCursoAnterior(cn, cursos[t].k.letra, primerRut[t], kNinos[t]);
            HojaEvaluacion inicial = CargaHoja(PerfilPreEval(), cursos[t].k, "QRB001", cn);
            GrabaHoja(inicial, false, {}, cn);
        }
        // Kinder 4 of 5 letters (40,000 detail rows) and kinder 5 of 50 (400,000).
        const int grados[2] = {4, 5}, letras[2] = {5, 50};
        creaNivelPurga(cn, grados[0], letras[0], 200000, 80000000);
        creaNivelPurga(cn, grados[1], letras[1], 300000, 81000000);
        GrabacionDesnuda grabacionDesnuda(test::mariadbConnectionString(db.account(), db.name()).toStdString());
        // On the program's session, in autocommit: the prepare before every run (the rows put back)
        // is a statement of the program's outside a transaction, which leaves autocommit on.
        SQLHSTMT enSesion = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, bench::sessionOf(cn), &enSesion);

        std::map<QString, std::vector<FilaItemFormato>> tab;
        for (int n = 1; n <= 80; ++n)
            tab["NA"].push_back({n, QString(), true, n > 40});
        const auto purga = [&](int t) {
            // The format keeps its rows: only the purge differs from the floor.
            std::map<QString, std::vector<FilaItemFormato>> copia = tab;
            for (auto& r : copia["NA"])
                r.guardado = r.marcado;
            GuardaFormato(data::Familia::PreEval, {"010", grados[t], 2019}, copia, cn);
        };
        const auto purgaDesnuda = [&](int t) {
            QByteArray sql = "DELETE d FROM pre_eval_item_deta d JOIN pre_eval_cab c ON c.folio_persoc = d.folio_persoc "
                             "WHERE d.t_item = 'NA' AND d.n_item IN (";
            for (int n = 1; n <= 40; ++n)
                sql += (n > 1 ? "," : "") + QByteArray::number(n);
            sql += ") AND c.agno = 2019 AND c.cod_ens = '010' AND c.num_gra = " + QByteArray::number(grados[t]);
            bench::executeBound(enSesion, sql, {});
        };
        // The rows a purge removes come back before every run.
        const auto repone = [&](int t) {
            cn.execute("INSERT IGNORE INTO pre_eval_item_deta (folio_persoc, t_item, n_item, valor) "
                       "SELECT c.folio_persoc, 'NA', f.n_item, 'L' FROM pre_eval_cab c JOIN pre_eval_formato_inf_agno f "
                       "ON f.cod_ens = c.cod_ens AND f.num_gra = c.num_gra AND f.agno = c.agno AND f.t_item = 'NA' "
                       "WHERE c.agno = 2019 AND c.cod_ens = '010' AND c.num_gra = ? AND f.n_item <= 40",
                       {grados[t]});
        };
        const auto graba = [&](int t) { GrabaHoja(*cursos[t].hoja, false, {}, cn); };
        const auto imprime = [&](int t) { PreparaImpresionPreEvalAnterior(PerfilPreEval(), cursos[t].k, "Normal", cn); };

        cursos[1].edita(cn);
        bench::onceWithoutAnalyze("grabación primera generación 50 x 120", [&] { graba(1); },
                                  [&] { grabaDesnuda(grabacionDesnuda, cursos[1]); });
        bench::onceWithoutAnalyze("impresión primera generación 50 x 120", [&] { imprime(1); },
                                  [&] { imprimeDesnuda(enSesion, cursos[1], primerRut[1]); });
        repone(1);
        const double a = bench::secondsOf([&] { purga(1); });
        repone(1);
        const double b = bench::secondsOf([&] { purgaDesnuda(1); });
        std::printf("Guardar con 40 ítems fuera, 400.000 valores, before ANALYZE (once): %.2f ms against %.2f ms, "
                    "ratio %.2f\n",
                    a * 1e3, b * 1e3, a / b);
        cn.execute("ANALYZE TABLE pre_eval_cab, pre_eval_item_deta, pre_eval_formato_inf_agno, postulantes, alu_x_cur, cursos");

        bench::AtSize grabacion[2], impresion[2], guardar[2];
        const int rondas = bench::roundsToTime(5);
        for (int t = 0; t < 2; ++t) {
            Curso& c = cursos[t];
            const std::string tamano = std::to_string(c.ninos) + " x 120";
            c.edita(cn);
            grabacion[t].statementsPerUnit = (double(bench::statementsOf([&] { graba(t); })) - kFijasGrabacion) / c.ninos;
            grabacion[t].seconds = bench::medianTimeOf(rondas, [&] { graba(t); }, [&] { c.edita(cn); });
            comparison.atMost("grabación primera generación " + tamano + " / su bloqueo y un upsert de todo a mano",
                              kMetaGrabacion[t],
                              {[&] { graba(t); }, [&] { grabaDesnuda(grabacionDesnuda, c); }, [&] { c.edita(cn); }});

            impresion[t].statementsPerUnit = (double(bench::statementsOf([&] { imprime(t); })) - kFijasImpresion) / c.ninos;
            impresion[t].seconds = bench::medianSeconds([&] { imprime(t); });
            // The hand form on the program's session, and what the saves before left to purge done
            // before each run: on a session of its own, with the saves' purge falling on whichever
            // run came next, a course of 5 read 0.69 to 1.77 a round.
            comparison.atMost("impresión primera generación " + tamano + " / la tabla hecha a mano, un UPDATE para los niños",
                              kMetaImpresion[t],
                              {[&] { imprime(t); }, [&] { imprimeDesnuda(enSesion, c, primerRut[t]); },
                               [&] { bench::waitForPurge(cn); }});

            const std::string filas = t == 0 ? "40.000" : "400.000";
            repone(t);
            guardar[t].statementsPerUnit = double(bench::statementsOf([&] { purga(t); }));
            guardar[t].seconds = bench::medianTimeOf(rondas, [&] { purga(t); }, [&] { repone(t); });
            comparison.atMost("Guardar con 40 ítems fuera, " + filas + " valores / un DELETE ... JOIN", kMetaGuardar[t],
                              {[&] { purga(t); }, [&] { purgaDesnuda(t); }, [&] {
                                   repone(t);
                                   bench::waitForPurge(cn);
                               }});
        }
        SQLFreeHandle(SQL_HANDLE_STMT, enSesion);
        const std::string ninos[2] = {"5 niños", "50 niños"};
        const std::string valores[2] = {"40.000 valores", "400.000 valores"};
        bool sentenciasOk = bench::holdsAtBothSizes("grabación, además de sus " + std::to_string(kFijasGrabacion) +
                                                        " por curso",
                                                    "niño", ninos, grabacion, kPorNinoGrabacion);
        sentenciasOk &= bench::holdsAtBothSizes("impresión, además de sus " + std::to_string(kFijasImpresion) + " por curso",
                                                "niño", ninos, impresion, kPorNinoImpresion);
        sentenciasOk &= bench::holdsAtBothSizes("Guardar", "pestaña", valores, guardar, kGuardar);
        return sentenciasOk ? comparison.exitCode() : 1;
    } catch (const platform::DbError& e) {
        std::fprintf(stderr, "bench_preescolar_anteriores: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_preescolar_anteriores: %s\n", e.what());
    }
    return 2;
}
