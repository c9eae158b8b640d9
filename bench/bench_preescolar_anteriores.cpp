// The earlier pre-school evaluations (first generation) against bare ODBC calls of the same effect on
// the private MariaDB server, each case timed in interleaved rounds in one run:
//   the save of a course of 35 children x 120 items with every cell changed
//                                    vs the course's rows read under lock and one multi-row upsert
//                                       per child, in one transaction
//   "Guardar" of a tab with 40 items left out, over 400,000 detail rows of the level and year
//                                    vs one DELETE ... JOIN for the tab
//   the print's work table of that course
//                                    vs the fixed statements and one update per child
// Prints ratio and statements; exits 1 when a median is above 1.5 or the save's or the print's
// statements grow with the cells.

#include "academic/sheets/formato_hoja.h"
#include "academic/sheets/hoja_evaluacion.h"
#include "academic/sheets/impresion_hoja.h"
#include "bench_support.h"
#include "support/test_database.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

using namespace kalmeo;
using namespace kalmeo::academic;

constexpr int kNinos = 35;
constexpr int kItemsHoja = 120;
constexpr double kMetaAnteriores = 1.5;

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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparison(argc > 1 ? argv[1] : "");
        test::TestDatabase db;
        db.loadDemoData({"common", "catalogs", "preescolar_anteriores"});
        platform::Connection& cn = db.connection();
        creaCursoAnterior(cn, "Z", 70000000, kNinos);
        creaFormatoAnterior(cn, kItemsHoja);
        bench::BareOdbc bare(test::mariadbConnectionString(db.account(), db.name()).toStdString());
        SQLHSTMT st = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc(), &st);
        bool sentenciasOk = true;

        const data::CursoPeriodo k{2019, "010", 3, "Z", 1};
        HojaEvaluacion inicial = CargaHoja(PerfilPreEval(), k, "QRB001", cn);
        GrabaHoja(inicial, false, {}, cn);

        // Every cell changed, to the other end of the level's list each round.
        std::optional<HojaEvaluacion> hoja;
        int vuelta = 0;
        const auto edita = [&] {
            hoja = CargaHoja(PerfilPreEval(), k, "QRB001", cn);
            ++vuelta;
            const QStringList lista = hoja->listaEditor();
            for (int f = 0; f < hoja->filas(); ++f)
                for (int i = 0; i < static_cast<int>(hoja->items().size()); ++i)
                    hoja->setCelda(f, i, lista[(vuelta + f + i) % (lista.size() - 1)]);
        };
        edita();
        const quint64 antes = platform::statementsExecuted();
        GrabaHoja(*hoja, false, {}, cn);
        sentenciasOk &= bench::withinAim("sentencias de la grabación, 35 x 120",
                                         static_cast<double>(platform::statementsExecuted() - antes), 12 + kNinos);

        const QByteArray bloqueo = QByteArrayLiteral(
            "SELECT d.folio_persoc, d.t_item, d.n_item, d.valor FROM pre_eval_item_deta d JOIN pre_eval_cab c "
            "ON c.folio_persoc = d.folio_persoc WHERE c.agno = ? AND c.cod_ens = ? AND c.num_gra = ? AND c.let_cur = ? "
            "AND c.periodo = ? ORDER BY d.folio_persoc, d.t_item, d.n_item FOR UPDATE");
        QByteArray upsert = "INSERT INTO pre_eval_item_deta (folio_persoc, t_item, n_item, valor) VALUES ";
        for (int i = 0; i < kItemsHoja; ++i)
            upsert += i ? ",(?,?,?,?)" : "(?,?,?,?)";
        upsert += " ON DUPLICATE KEY UPDATE valor = VALUES(valor)";
        comparison.atMost("grabación primera generación 35 x 120", kMetaAnteriores,
                          {[&] { GrabaHoja(*hoja, false, {}, cn); },
                           [&] {
                               SQLSetConnectAttr(bare.dbc(), SQL_ATTR_AUTOCOMMIT,
                                                 reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
                               bench::executeBound(st, bloqueo, {k.agno, k.codEns, k.numGra, k.letra, k.periodo});
                               for (int f = 0; f < hoja->filas(); ++f) {
                                   QVariantList v;
                                   for (size_t i = 0; i < hoja->items().size(); ++i)
                                       v << hoja->alumnos()[static_cast<size_t>(f)].folio << hoja->items()[i].tItem
                                         << hoja->items()[i].nItem
                                         << hoja->codigoDeNombre(hoja->celda(f, static_cast<int>(i)));
                                   bench::executeBound(st, upsert, v);
                               }
                               SQLEndTran(SQL_HANDLE_DBC, bare.dbc(), SQL_COMMIT);
                               SQLSetConnectAttr(bare.dbc(), SQL_ATTR_AUTOCOMMIT,
                                                 reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
                           },
                           edita});

        // The print of the course: its work table built.
        const quint64 antesImpresion = platform::statementsExecuted();
        PreparaImpresionPreEvalAnterior(PerfilPreEval(), k, "Normal", cn);
        sentenciasOk &= bench::withinAim("sentencias de la impresión, 35 x 120",
                                         static_cast<double>(platform::statementsExecuted() - antesImpresion),
                                         10 + kNinos);
        const QByteArray crea = QByteArrayLiteral(
            "CREATE TEMPORARY TABLE temp_pre_eval_base (cod_ens VARCHAR(5), periodo INT, ci_alu VARCHAR(15), "
            "alumno VARCHAR(60), fec_nacalu VARCHAR(10), rut_prof VARCHAR(15), profesor VARCHAR(60), t_amb VARCHAR(5), "
            "item VARCHAR(100), ord_amb INT, t_item VARCHAR(3), titem VARCHAR(100), ord_nuc INT, n_item INT, "
            "detalle VARCHAR(150), ord_det INT, criterio VARCHAR(5), descripcion VARCHAR(50), observaciones "
            "VARCHAR(1000), edad_ingreso INT, ob1 VARCHAR(145), ob2 VARCHAR(145), ob3 VARCHAR(145), ob4 VARCHAR(145), "
            "ob5 VARCHAR(145) DEFAULT '', KEY (ci_alu)) ENGINE=InnoDB");
        const QByteArray llena = QByteArrayLiteral(
            "INSERT INTO temp_pre_eval_base SELECT cab.cod_ens, cab.periodo, cab.ci_alu, '', '1111-11-11', cur.rut_prof, "
            "'', a.t_amb, a.descripcion, a.ordenimp, td.t_item, td.descripcion, td.ordenimp, d.n_item, d.descripcion, "
            "d.n_item, c.criterio, c.descripcion, cab.observaciones, 1, '', '', '', '', '' FROM cursos cur "
            "JOIN pre_eval_cab cab ON cab.cod_ens = cur.cod_ens AND cab.num_gra = cur.num_gra AND cab.let_cur = cur.let_cur "
            "AND cab.agno = cur.agno JOIN pre_eval_item_deta det ON det.folio_persoc = cab.folio_persoc "
            "JOIN pre_eval_titem_des td ON td.t_item = det.t_item JOIN pre_eval_ambito a ON a.t_amb = td.t_amb "
            "JOIN pre_eval_item_des d ON d.t_item = td.t_item AND d.n_item = det.n_item AND d.cod_ens = cab.cod_ens "
            "JOIN pre_eval_crit_eval c ON c.criterio = det.valor WHERE cur.cod_ens = ? AND cur.num_gra = ? "
            "AND cur.let_cur = ? AND cur.agno = ? AND cab.periodo = ? ORDER BY a.ordenimp, td.ordenimp, det.n_item");
        const QByteArray alumnos = QByteArrayLiteral(
            "SELECT t.ci_alu, MAX(t.observaciones), CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu), p.fec_nacalu "
            "FROM temp_pre_eval_base t JOIN postulantes p ON p.ci_alu = t.ci_alu GROUP BY t.ci_alu");
        const QByteArray actualiza = QByteArrayLiteral(
            "UPDATE temp_pre_eval_base SET alumno = ?, fec_nacalu = ?, edad_ingreso = ?, ob1 = ?, ob2 = ?, ob3 = ?, "
            "ob4 = ? WHERE ci_alu = ?");
        comparison.atMost("impresión primera generación 35 x 120", kMetaAnteriores,
                          {[&] { PreparaImpresionPreEvalAnterior(PerfilPreEval(), k, "Normal", cn); },
                           [&] {
                               bench::executeBound(st, "DROP TEMPORARY TABLE IF EXISTS temp_pre_eval_base", {});
                               bench::executeBound(st, crea, {});
                               bench::executeBound(st, llena, {k.codEns, k.numGra, k.letra, k.agno, k.periodo});
                               bench::executeBound(st, "UPDATE temp_pre_eval_base SET profesor = 'ARAYA CASTILLO PAULINA' "
                                                       "WHERE rut_prof = '16789012-1'",
                                                   {});
                               bench::executeBound(st, alumnos, {});
                               for (int f = 0; f < kNinos; ++f)
                                   bench::executeBound(st, actualiza,
                                                       {QStringLiteral("APELLIDO NOMBRE"), QStringLiteral("2013-01-01"), 6,
                                                        QString(), QString(), QString(), QString(),
                                                        rutAnterior(70000000 + f)});
                           }});

        // 1,000 sheets of the level and year (50 letters, ten children, two periods) of 400 items:
        // 400,000 detail rows; the tab NA's 80 items, 40 of them left out.
        std::vector<platform::Params> fmt;
        for (int n = 1; n <= 80; ++n)
            fmt.push_back({QStringLiteral("010"), 4, 2019, n, QStringLiteral("NA")});
        cn.insertRows("INSERT IGNORE INTO pre_eval_formato_inf_agno (cod_ens, num_gra, agno, n_item, t_item)", fmt);
        for (int c = 0; c < 50; ++c) {
            std::vector<platform::Params> cab, det;
            for (int a = 0; a < 20; ++a) {
                const int folio = 200000 + c * 20 + a;
                cab.push_back({folio, 1 + a % 2, QStringLiteral("A"), rutAnterior(80000000 + c * 10 + a / 2),
                               QStringLiteral("010"), 4, QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0')), 2019});
                for (int n = 1; n <= 400; ++n)
                    det.push_back({folio, tiposAnteriores()[n % 5], 1 + n / 5, QStringLiteral("L")});
            }
            cn.insertRows("INSERT INTO pre_eval_cab (folio_persoc, periodo, estado, ci_alu, cod_ens, num_gra, let_cur, agno)",
                          cab);
            cn.insertRows("INSERT IGNORE INTO pre_eval_item_deta (folio_persoc, t_item, n_item, valor)", det);
        }
        std::map<QString, std::vector<FilaItemFormato>> tab;
        for (int n = 1; n <= 80; ++n)
            tab["NA"].push_back({n, QString(), true, n > 40});
        QByteArray purga = "DELETE d FROM pre_eval_item_deta d JOIN pre_eval_cab c ON c.folio_persoc = d.folio_persoc "
                           "WHERE d.t_item = 'NA' AND d.n_item IN (";
        for (int n = 1; n <= 40; ++n)
            purga += (n > 1 ? "," : "") + QByteArray::number(n);
        purga += ") AND c.agno = 2019 AND c.cod_ens = '010' AND c.num_gra = 4";
        // The rows a purge removes come back, and the format stays as it was, before every run.
        const auto repone = [&] {
            cn.execute("INSERT IGNORE INTO pre_eval_item_deta (folio_persoc, t_item, n_item, valor) "
                       "SELECT c.folio_persoc, 'NA', f.n_item, 'L' FROM pre_eval_cab c JOIN pre_eval_formato_inf_agno f "
                       "ON f.cod_ens = c.cod_ens AND f.num_gra = c.num_gra AND f.agno = c.agno AND f.t_item = 'NA' "
                       "WHERE c.agno = 2019 AND c.cod_ens = '010' AND c.num_gra = 4 AND f.n_item <= 40");
            for (auto& r : tab["NA"])
                r.guardado = true, r.marcado = r.nItem > 40;
        };
        comparison.atMost("Guardar con 40 ítems fuera, 400.000 valores", kMetaAnteriores,
                          {[&] {
                               // The format keeps its rows: only the purge differs from the baseline.
                               std::map<QString, std::vector<FilaItemFormato>> copia = tab;
                               for (auto& r : copia["NA"])
                                   r.guardado = r.marcado;
                               GuardaFormato(data::Familia::PreEval, {"010", 4, 2019}, copia, cn);
                           },
                           [&] { bench::executeBound(st, purga, {}); },
                           repone});
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        return sentenciasOk ? comparison.exitCode() : 1;
    } catch (const platform::DbError& e) {
        std::fprintf(stderr, "bench_preescolar_anteriores: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_preescolar_anteriores: %s\n", e.what());
    }
    return 2;
}
