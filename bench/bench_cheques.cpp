// The cheque intake against the least work on the private MariaDB server, timed in interleaved
// rounds on a campus of 200 and of 2,000 students (ten cheque-paid movements each, as many cheques,
// seven in ten linked), to show how each grows with ten times the data:
//  - the student view the intake refreshes after every change (its three grids: open movements,
//    linked movements, the guardian's open cheques), against the same three reads written plainly
//    and sent as text through bare ODBC;
//  - the account search of the cheque lookup (an account containing the typed digits), against the
//    same LIKE through bare ODBC, prepared once and run again with its pattern bound and its rows
//    fetched in blocks, as the program keeps its statement prepared and reads in blocks (sent as
//    text each time and read a value at a time, the hand form came out slower than the program:
//    about 0.70 on a quiet machine; as it is now, about 1.0). The hand form runs on the program's
//    own session, in fifteen rounds: on a session of its own each side's run held at one of two
//    speeds (about 5.3 or 8.8 ms with 2,000 students) for rounds on end, though the two take turns
//    run by run, and the median was the ratio of the two sessions (1.62 in one full run);
//  - "Vinculación Contado" for a student with three open movements and three open cheques, against
//    the same run written by hand in one transaction with the same locks in the book's order
//    (details, month rows, movements with their remainders, cheques with theirs), then every link
//    in one insert and every audit row in another.
// "Vinculación Contado" was held to 1.75: in four statements against the hand-written run's
// six (one plain read, one that locks every kind in the book's order, the links, their audit rows),
// the program reads the movements a second time under their lock through the student's details,
// to see they are still this student's and what their links hold now, where the hand-written run
// trusts its first read; that join with its grouping, and the layer's binding and reading of each
// row, were what remained, measured at about 1.5 to 1.6 times; it measures about 1.1 now.
// Prints each ratio (aim: about 1.3 times its figure, so that a path twice as slow fails: the view
// at most 1.5, the search 1.31, "Vinculación Contado" 1.21 on the small campus and 1.47 on the
// large, 0.93 and 1.15 on a quiet machine), each path's statements per unit (exact aims: they do not
// depend on the campus) and how its time grows for ten times the campus (the view and the linking at
// most 1.5 times, the search 10.7); exits 1
// when an aim is missed.

#include "bench_support.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "finance/cheques/consulta_cheques.h"
#include "finance/cheques/ingreso_cheques.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;

constexpr int kTamanos[] = {200, 2000};  // students of the campus
constexpr int kMuestra = 40;
int alumnosCampus = kTamanos[0];
// Statements of each path, per unit: a student view (three grids), a search, an automatic run.
constexpr double kSentenciasVista = 3, kSentenciasBusqueda = 1, kSentenciasContado = 4;

QString run(int s)
{
    return QStringLiteral("%1-1").arg(10000000 + s);
}
QString rut(int s)
{
    return QStringLiteral("%1-2").arg(20000000 + s);
}

// Rows as text, the way a plain program would read them.
std::vector<std::vector<std::string>> consulta(SQLHDBC dbc, const std::string& sql)
{
    return bench::bareRows(dbc, sql);
}

void ejecuta(SQLHDBC dbc, const std::string& sql)
{
    consulta(dbc, sql);
}

// Multi-row inserts of generated rows, a thousand at a time.
void inserta(platform::Connection& cn, const QString& cabeza, int total, const std::function<QString(int)>& fila)
{
    QStringList lote;
    for (int i = 0; i < total; ++i) {
        lote << fila(i);
        if (lote.size() == 1000 || i == total - 1) {
            cn.execute(cabeza + lote.join(QLatin1Char(',')));
            lote.clear();
        }
    }
}

void carga(platform::Connection& cn)
{
    cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('016', 'BCI')");
    inserta(cn, "INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES ", alumnosCampus,
            [](int s) { return QStringLiteral("('%1', 'APELLIDO', 'MATERNO', 'NOMBRE %2')").arg(rut(s)).arg(s); });
    inserta(cn, "INSERT INTO fnza_detalle_mensualidad (folio_dtll, run_alu, colegio, concepto, mes, agno, fech_venc) VALUES ",
            alumnosCampus * 10, [](int i) {
                const int s = i / 10, mes = 3 + i % 10;
                return QStringLiteral("(%1, '%2', 'QRB001', 'esco', %3, 2026, '2026-%4-05')")
                    .arg(i + 1)
                    .arg(run(s))
                    .arg(mes)
                    .arg(mes, 2, 10, QChar('0'));
            });
    inserta(cn, "INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, tipo_pago, monto_pago, "
                "fech_venc_cptos, fech_pago, estado_pago) VALUES ",
            alumnosCampus * 10, [](int i) {
                const int mes = 3 + i % 10;
                return QStringLiteral("(%1, %1, 'chqe', 100000, '2026-%2-05', '2026-03-01', 'aprb')")
                    .arg(i + 1)
                    .arg(mes, 2, 10, QChar('0'));
            });
    inserta(cn, "INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES ", alumnosCampus * 10,
            [](int i) { return QStringLiteral("(1, %1, %1)").arg(i + 1); });
    inserta(cn, "INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
                "run_titular, nom_titular, tel_titular, monto_chq, fec_ingreso, agno) VALUES ",
            alumnosCampus * 10, [](int i) {
                const int s = i / 10, k = i % 10;
                return QStringLiteral("(%1, '%2', '016', '63%3', 'A', '%4', '2026-%5-28', '%2', 'TITULAR %3', '2', 100000, "
                                      "'2026-03-01 10:00:00', 2026)")
                    .arg(i + 1)
                    .arg(rut(s))
                    .arg(s)
                    .arg(k)
                    .arg(3 + k, 2, 10, QChar('0'));
            });
    inserta(cn, "INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto) VALUES ", alumnosCampus * 7,
            [](int i) {
                const int s = i / 7, k = i % 7, folio = s * 10 + k + 1;
                return QStringLiteral("(%1, %1, '%2', '%3', 100000)").arg(folio).arg(rut(s)).arg(run(s));
            });
}

// The three grids, written plainly.
std::string vistaBare(SQLHDBC dbc, int s)
{
    const std::string alu = run(s).toStdString(), apo = rut(s).toStdString();
    const auto a = consulta(
        dbc, "SELECT m.folio_mvto, d.run_alu, m.fech_venc_cptos, m.monto_pago, COALESCE(SUM(v.monto), 0), m.fech_pago "
             "FROM fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto dm ON dm.folio_mvto = m.folio_mvto "
             "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = dm.folio_dtll "
             "LEFT JOIN fnza_chq_mvto v ON v.folio_mvto = m.folio_mvto AND v.run_alu = d.run_alu "
             "WHERE m.tipo_pago = 'chqe' AND m.estado_pago <> 'nula' AND m.monto_pago > 0 AND d.run_alu = '" +
                 alu + "' AND d.agno = 2026 GROUP BY m.folio_mvto, d.run_alu "
                       "HAVING COALESCE(SUM(v.monto), 0) < m.monto_pago OR COUNT(v.folio_chq) = 0 ORDER BY m.folio_mvto");
    const auto b = consulta(
        dbc, "SELECT v.run_alu, v.folio_mvto, MIN(v.folio_chq), m.fech_venc_cptos, m.monto_pago, SUM(v.monto), "
             "  MIN(v.run_apo) FROM fnza_chq_mvto v JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = v.folio_mvto "
             "WHERE v.run_alu = '" +
                 alu + "' AND m.tipo_pago = 'chqe' AND m.estado_pago <> 'nula' AND m.monto_pago > 0 "
                       "  AND EXISTS (SELECT 1 FROM fnza_dtll_mvto dm JOIN fnza_detalle_mensualidad d "
                       "    ON d.folio_dtll = dm.folio_dtll WHERE dm.folio_mvto = m.folio_mvto AND d.run_alu = '" +
                 alu + "' AND d.agno = 2026) "
                       "GROUP BY v.folio_mvto, v.run_alu, m.fech_venc_cptos, m.monto_pago HAVING SUM(v.monto) > 0 "
                       "ORDER BY v.folio_mvto");
    const auto c = consulta(
        dbc, "SELECT c.run_apo, c.folio_chq, c.cta_cte, c.chq_serie, c.chq_numero, c.banco, c.monto_chq, "
             "  COALESCE(SUM(v.monto), 0) FROM fnza_cheques_recibidos c LEFT JOIN fnza_chq_mvto v ON v.folio_chq = c.folio_chq "
             "WHERE c.run_apo = '" +
                 apo + "' AND c.agno = 2026 GROUP BY c.folio_chq "
                       "HAVING COALESCE(SUM(v.monto), 0) < c.monto_chq OR COUNT(v.folio_chq) = 0 ORDER BY c.folio_chq");
    return std::to_string(a.size()) + "/" + std::to_string(b.size()) + "/" + std::to_string(c.size());
}

std::string vistaNuestra(platform::Connection& cn, int s)
{
    const auto a = finance::MovimientosSinCheques(run(s), 2026, finance::PerfilIngreso::Principal, cn);
    const auto b = finance::MovimientosConCheques(run(s), 2026, finance::PerfilIngreso::Principal, cn);
    const auto c = finance::ChequesSinMovimientos(rut(s), 2026, finance::PerfilIngreso::Principal, cn);
    return std::to_string(a.size()) + "/" + std::to_string(b.size()) + "/" + std::to_string(c.size());
}

// The automatic run written by hand: in one transaction, the keys of the student's details of the
// year, his cheque movements and the guardian's cheques read plainly in one statement; then each
// kind locked by its keys in their order, as the book's one order asks (a lock taken through a
// join follows the join, not the key): the details, their month rows (when they have any), the movements reading
// what their links hold, the cheques reading theirs; the links decided here, then all of them in
// one insert and their audit rows in another. Leaves out the protested or too-old cheques' filter
// (none on this campus) and the second look for rows linked between the read and the locks.
void contadoBare(SQLHDBC dbc, int s)
{
    const std::string alu = run(s).toStdString(), apo = rut(s).toStdString();
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    std::string claves[3];
    for (const auto& fila : consulta(
             dbc, "SELECT 0, folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = '" + alu + "' AND agno = 2026 "
                  "UNION ALL SELECT 1, m.folio_mvto FROM fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto dm ON "
                  "dm.folio_mvto = m.folio_mvto JOIN fnza_detalle_mensualidad d ON d.folio_dtll = dm.folio_dtll WHERE "
                  "m.tipo_pago = 'chqe' AND m.estado_pago <> 'nula' AND d.run_alu = '" + alu + "' AND d.agno = 2026 "
                  "UNION ALL SELECT 2, folio_chq FROM fnza_cheques_recibidos WHERE run_apo = '" + apo + "'")) {
        std::string& lista = claves[std::stoi(fila[0])];
        lista += (lista.empty() ? "" : ", ") + fila[1];
    }
    std::string meses;
    for (const auto& d : consulta(dbc, "SELECT folio_dtll, folio_mens FROM fnza_detalle_mensualidad WHERE folio_dtll IN (" +
                                           claves[0] + ") ORDER BY folio_dtll FOR UPDATE"))
        if (!d[1].empty() && d[1] != "0")
            meses += (meses.empty() ? "" : ", ") + d[1];
    if (!meses.empty())
        consulta(dbc, "SELECT folio_mens FROM fnza_mensualidad WHERE folio_mens IN (" + meses +
                          ") ORDER BY folio_mens FOR UPDATE");
    const auto movs = consulta(
        dbc, "SELECT m.folio_mvto, m.monto_pago - COALESCE((SELECT SUM(v.monto) FROM fnza_chq_mvto v "
             "WHERE v.folio_mvto = m.folio_mvto), 0), m.fech_venc_cptos FROM fnza_movimientos_mensualidad m "
             "WHERE m.folio_mvto IN (" + claves[1] + ") ORDER BY m.folio_mvto FOR UPDATE");
    auto cheques = consulta(
        dbc, "SELECT c.folio_chq, c.monto_chq - COALESCE((SELECT SUM(v.monto) FROM fnza_chq_mvto v WHERE v.folio_chq = "
             "c.folio_chq), 0), c.chq_serie, c.chq_numero FROM fnza_cheques_recibidos c WHERE c.folio_chq IN (" +
                 claves[2] + ") ORDER BY c.folio_chq FOR UPDATE");
    std::string vinculos, bitacoras;
    size_t k = 0;
    for (const auto& m : movs) {
        long long resto = std::stoll(m[1]);
        while (resto > 0 && k < cheques.size()) {
            long long libre = std::stoll(cheques[k][1]);
            if (libre <= 0) {
                ++k;
                continue;
            }
            const long long monto = std::min(resto, libre);
            vinculos += (vinculos.empty() ? "" : ", ") + std::string("(") + cheques[k][0] + ", " + m[0] + ", '" + apo +
                        "', '" + alu + "', " + std::to_string(monto) + ")";
            bitacoras += (bitacoras.empty() ? "" : ", ") + std::string("('bench', 'Bench', '', '', CURDATE(), CURTIME(), '") +
                         alu + "', '" + apo + "', 'Vinculación de cheques', 'Se asigno el cheque Serie: " + cheques[k][2] +
                         " Número: " + cheques[k][3] + " a la mensualidad " + m[2] + "', 0, 0)";
            resto -= monto;
            cheques[k][1] = std::to_string(libre - monto);
        }
    }
    if (!vinculos.empty()) {
        ejecuta(dbc, "INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto) VALUES " + vinculos);
        ejecuta(dbc, "INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, "
                     "run_apo, accion, accion_detalle, folio_inicial, folio_final) VALUES " + bitacoras);
    }
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

quint64 sentenciasDe(const std::function<void()>& trabajo)
{
    const quint64 antes = platform::statementsExecuted();
    trabajo();
    return platform::statementsExecuted() - antes;
}

// What a path measured at one size: ours' median time of a run, its statements per unit.
struct Medida {
    double tiempo = 0;
    double sentencias = 0;
};

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        auto& login = common::loginState();
        login.NombreUsuario = QStringLiteral("Bench");
        login.UsuarioActual = QStringLiteral("bench");
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        bool bien = true;
        const char* const nombres[] = {"intake student view", "cheque search", "Vinculación Contado"};
        const double aims[] = {kSentenciasVista, kSentenciasBusqueda, kSentenciasContado};
        const double aimsCrecimiento[] = {1.5, 10.7, 1.5};
        Medida medidas[3][2];
        for (int t = 0; t < 2; ++t) {
            alumnosCampus = kTamanos[t];
            std::printf("=== %d students\n", alumnosCampus);
            test::TestDatabase campus;
            platform::Connection& cn = campus.connection();
            carga(cn);
            cn.execute("ANALYZE TABLE fnza_detalle_mensualidad, fnza_movimientos_mensualidad, fnza_dtll_mvto, "
                       "fnza_cheques_recibidos, fnza_chq_mvto, apoderados");
            bench::BareOdbc bare(test::mariadbConnectionString(campus.account(), campus.name()).toStdString());

            std::vector<int> muestra;
            for (int s = 7; s < alumnosCampus; s += alumnosCampus / kMuestra)
                muestra.push_back(s);
            for (int s : muestra)
                if (vistaNuestra(cn, s) != vistaBare(bare.dbc(), s))
                    throw std::runtime_error("the student views differ for " + run(s).toStdString());
            std::printf("student view of %zu students: %s rows each (open movements / linked / open cheques)\n",
                        muestra.size(), vistaNuestra(cn, muestra.front()).c_str());

            const auto vistas = [&] {
                for (int s : muestra)
                    vistaNuestra(cn, s);
            };
            // The time at each size is ours' in the comparison's rounds, taken in turns with the
            // hand-written reads; on its own only when a filter leaves the comparison out.
            const auto tiempoMs = [&](const std::string& nombre, const std::function<void()>& trabajo,
                                      const std::function<void()>& prepara) {
                return 1e3 * bench::oursSeconds(comparacion, nombre, trabajo, prepara);
            };
            const std::string nombreVista = "intake student view, three grids (40 students), the same three reads bare";
            comparacion.atMost(nombreVista, 1.5, {vistas, [&] {
                                                      for (int s : muestra)
                                                          vistaBare(bare.dbc(), s);
                                                  }});
            medidas[0][t] = {tiempoMs(nombreVista, vistas, {}), double(sentenciasDe(vistas)) / double(muestra.size())};

            // The hand-written search prepared once with its pattern bound, as the program keeps its own,
            // on the program's session.
            bench::PreparedBare like(bench::sessionOf(cn), "SELECT cta_cte FROM fnza_cheques_recibidos WHERE cta_cte LIKE ? "
                                                 "ORDER BY folio_chq LIMIT 500");
            const QVariantList digitos{QStringLiteral("%1234%")};
            const auto busca = [&] { finance::BuscaCuentas(QStringLiteral("1234"), cn); };
            if (int(finance::BuscaCuentas(QStringLiteral("1234"), cn).size()) != int(like.blockRows(digitos).size()))
                throw std::runtime_error("the account searches differ");
            const std::string nombreBusqueda = "cheque search, account containing the typed digits, the same LIKE bare";
            comparacion.atMost(nombreBusqueda, 1.31, {busca, [&] { like.blockRows(digitos); }}, {15, 0.15});
            medidas[1][t] = {tiempoMs(nombreBusqueda, busca, {}), double(sentenciasDe(busca))};

            // Student 0 has movements 8 to 10 open and cheques 8 to 10 free: each run links them anew.
            const int s = 0;
            auto deshace = [&] {
                cn.execute("DELETE FROM fnza_chq_mvto WHERE run_alu = ? AND folio_mvto > 7", {run(s)});
                cn.execute("DELETE FROM fnza_historico_log");
            };
            const auto contado = [&] {
                if (finance::VinculacionContado(run(s), 2026, rut(s), cn).vinculos != 3)
                    throw std::runtime_error("the automatic run did not make three links");
            };
            deshace();
            contado();
            deshace();
            contadoBare(bare.dbc(), s);
            if (cn.scalar("SELECT COUNT(*) FROM fnza_chq_mvto WHERE run_alu = ? AND folio_mvto > 7", {run(s)}).toInt() != 3)
                throw std::runtime_error("the hand-written run did not make three links");
            deshace();
            const double sentenciasContado = double(sentenciasDe(contado));
            const std::string nombreContado = "Vinculación Contado, three movements and three cheques, by hand with the same locks";
            comparacion.atMost(nombreContado, t == 0 ? 1.21 : 1.47, {contado, [&] { contadoBare(bare.dbc(), s); }, deshace});
            medidas[2][t] = {tiempoMs(nombreContado, contado, deshace), sentenciasContado};
        }
        std::printf("=== %d students against %d\n", kTamanos[1], kTamanos[0]);
        for (int i = 0; i < 3; ++i) {
            for (int t = 0; t < 2; ++t)
                bien &= bench::withinAim(std::string("statements per unit, ") + nombres[i] + ", " +
                                             std::to_string(kTamanos[t]) + " students",
                                         medidas[i][t].sentencias, aims[i]);
            bien &= bench::withinTimeAim(std::string("time growth, ") + nombres[i] + " (" +
                                             std::to_string(medidas[i][0].tiempo) + " ms, then " +
                                             std::to_string(medidas[i][1].tiempo) + " ms)",
                                         medidas[i][1].tiempo / medidas[i][0].tiempo, aimsCrecimiento[i]);
        }
        return comparacion.exitCode() != 0 || !bien ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_cheques: %s\n", e.what());
        return 2;
    }
}
