// The finance core against bare ODBC on the private MariaDB server, timed in interleaved rounds:
//  - an 11-row receipt recorded and annulled (crear_boleta, AnularBoleta), on a ledger of 15,000
//    other details and on one of 150,000, against the least work by hand in the same two
//    transactions (see boletaMenosTrabajo: set-based statements, the same rows written). Aim:
//    median at most 1.32 (kObjetivoBoleta), 1.3 times the highest median measured (0.86 to 1.01),
//    after a round of each side untimed, in 15 rounds of 20 receipts each taken in turns with the
//    least work's, receipt by receipt, each side first every other time: both halves send a fixed number of statements
//    whatever the rows (8 and 11, the least work 7 and 6), and what ours sends beyond it is locks
//    and re-reads under them that the book's guarantees need and the least work goes without. The
//    booking locks the fee details and their month rows before it reads them; the annulment reads
//    plainly what it will lock, locks the details, the month rows and the movements (with their
//    amounts) in the book's order, where the least work locks the receipt alone and lets its
//    UPDATEs lock the rest in whatever order they meet it, and reads the receipt and its links again
//    under those locks, so a receipt annulled or a payment moved meanwhile is seen. Those small
//    reads cost about what the writes do. Its statements per
//    receipt exactly the count named below at both sizes, its time grown at most 2.1 times for ten
//    times the ledger (the medians of five runs of twenty receipts on each ledger, a campus each,
//    taken in turns).
//  - the debtor check ValidaDeudor over 1,500 students and eight years of fee details (~150,000),
//    against one indexed bare-ODBC query per test (and the same shared-list look-ups on a shared
//    connection opened and closed per check), with the same answers. Aim: median at most 1.27
//    (about 0.97 measured).
// The seeded tables are analysed before they are measured. Prints the figures, the statements
// sent, the min/median/max ratios, and exits 1 when an aim is missed.

#include "bench_support.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "finance/cashdesk/boletas.h"
#include "finance/ledger/deudores.h"
#include "finance/ledger/mensualidades.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;
using common::Pesos;
using Filas = std::vector<std::vector<std::string>>;

const double kObjetivo = bench::timeAim(1.27);
const int kRondas = bench::roundsToTime(7);
// What an 11-row receipt recorded and annulled sends, counted on a run: one statement more fails.
// The least work sends 15. Both halves are set-based, whatever the receipt's rows: the booking 7
// statements (the folio's unique key refuses one booked already), the annulment 13 (what the
// receipt's credit notes and cheque protests gave back already is read under lock, as it stays given;
// what it takes back is written for the accounting journal).
constexpr double kSentenciasBoleta = 21;
const double kObjetivoBoleta = bench::timeAim(1.32);
// The receipt's rounds: more than the debtor check's, its ratio being the one that spread.
const int kRondasBoleta = bench::roundsToTime(15);

// A bare ODBC connection: statements as text, rows fetched as text.
class Bare {
public:
    explicit Bare(const QString& cadena)
    {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        QByteArray texto = cadena.toUtf8();
        if (!SQL_SUCCEEDED(SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS, nullptr, 0,
                                            nullptr, SQL_DRIVER_NOPROMPT)))
            throw std::runtime_error("bare connect");
    }
    ~Bare()
    {
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    Filas query(const std::string& sql)
    {
        ++enviadas;
        SQLHSTMT st;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &st);
        if (!SQL_SUCCEEDED(SQLExecDirect(st, (SQLCHAR*)sql.c_str(), SQL_NTS))) {
            SQLCHAR estado[6], mensaje[512];
            SQLINTEGER nativo;
            SQLSMALLINT largo;
            SQLGetDiagRec(SQL_HANDLE_STMT, st, 1, estado, &nativo, mensaje, sizeof mensaje, &largo);
            SQLFreeHandle(SQL_HANDLE_STMT, st);
            throw std::runtime_error(sql + ": " + reinterpret_cast<char*>(mensaje));
        }
        Filas filas;
        SQLSMALLINT columnas = 0;
        SQLNumResultCols(st, &columnas);
        while (columnas > 0 && SQL_SUCCEEDED(SQLFetch(st))) {
            std::vector<std::string> fila;
            for (SQLSMALLINT c = 1; c <= columnas; ++c) {
                char buf[256];
                SQLLEN ind = 0;
                SQLGetData(st, c, SQL_C_CHAR, buf, sizeof buf, &ind);
                fila.emplace_back(ind == SQL_NULL_DATA ? "" : std::string(buf));
            }
            filas.push_back(std::move(fila));
        }
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        return filas;
    }
    void begin() { SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0); }
    void commit()
    {
        SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT);
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    }

    quint64 enviadas = 0;

private:
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
};

std::string n(qint64 v)
{
    return std::to_string(v);
}

struct Medida {
    std::vector<double> nuestro, base;  // milliseconds per operation, one per round
    double sentenciasNuestro = 0, sentenciasBase = 0;
};

bool informa(const char* nombre, const Medida& m, double objetivo = kObjetivo)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < m.nuestro.size(); ++i)
        ratios.push_back(m.nuestro[i] / m.base[i]);
    std::vector<double> orden = ratios;
    std::sort(orden.begin(), orden.end());
    const double mediana = orden[orden.size() / 2];
    auto medianaDe = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("%s\n  ours %.3f ms/op (%.0f statements), bare ODBC %.3f ms/op (%.0f statements)\n", nombre,
                medianaDe(m.nuestro), m.sentenciasNuestro, medianaDe(m.base), m.sentenciasBase);
    std::printf("  ratio min %.2f  median %.2f  max %.2f  (aim: median at most %.2f)%s\n", orden.front(), mediana,
                orden.back(), objetivo, mediana <= objetivo ? "" : "  <-- above the aim");
    return mediana <= objetivo;
}

// --- The receipt ----------------------------------------------------------------------------------

const QString kApo = QStringLiteral("10987654-2");
const QString kAlu = QStringLiteral("22334455-0");
const QDate kDia(2026, 3, 9);

std::vector<finance::Folio> planBoleta(platform::Connection& cn)
{
    std::vector<finance::Folio> folios;
    for (int mes = 2; mes <= 12; ++mes) {
        const finance::Folio f =
            finance::crear_folio_dtll(kAlu, kApo, mes == 2 ? "ct00" : "esco", "QRB001", mes, 2026, cn);
        finance::MontosDetalle m;
        m.total = Pesos(185000);
        finance::fijar_montos_detalle(cn, f, m);
        folios.push_back(f);
    }
    return folios;
}

void boletaNuestra(qint64 folio, const std::vector<finance::Folio>& detalles, platform::Connection& cn)
{
    std::vector<finance::FilaBoleta> filas;
    for (finance::Folio d : detalles)
        filas.push_back({d, Pesos(1000), 1});
    finance::crear_boleta(folio, "QRB001", kApo, kAlu, kDia, kDia, Pesos(11000), "caja", "ctdo", filas, {}, {}, cn);
    finance::AnularBoleta(folio, kDia, cn, "dete", "QRB001");
}

// The folio checked free and the receipt written, as both bare sides begin.
void nuevaBoleta(Bare& b, const std::string& f, const std::string& dia)
{
    b.query("SELECT folio_blta FROM fnza_boletas WHERE folio_blta_fisico = " + f +
            " AND colegio6 = 'QRB001' AND tipo_doc = 'blta' AND tipo_blta = 3 LIMIT 1");
    b.query("INSERT INTO fnza_boletas (fecha_ingreso, usuario_ingreso, folio_blta_fisico, colegio, run_apo, run_alu, "
            "fecha_blta, fecha_pago, monto_blta, estado_blta, cod_anulacion_blta, tipo_doc, tipo_blta) VALUES (NOW(), "
            "'Bench', " + f + ", 'QRB001', '10987654-2', '22334455-0', '" + dia + "', '" + dia +
            "', 11000, 'aprb', 'none', 'blta', 3)");
}

// A state as the ledger derives it, in SQL over the row's amount and credit after the write: a
// frozen state stays, amounts that match no state keep the one there.
std::string estadoSql(const std::string& estado, const std::string& monto, const std::string& abono)
{
    return "CASE WHEN " + estado + " IN ('nula', 'reti', 'rpto') THEN " + estado + " WHEN " + abono + " = " + monto +
           " THEN 'clda' WHEN " + monto + " > " + abono + " AND " + abono + " > 0 THEN 'abon' WHEN " + monto + " < " + abono +
           " AND " + abono + " > 0 THEN 'cred' WHEN " + abono + " = 0 AND " + monto + " > 0 THEN 'impg' ELSE " + estado + " END";
}

// The credit (or, negative, the debit) of each movement of the receipt on its detail and on the
// detail's month row, with their states: two UPDATEs whatever the rows, details first and month
// rows after them, as the ledger locks.
void abonosMenosTrabajo(Bare& b, const std::string& blta, const std::string& signo, const std::string& dia)
{
    b.query("UPDATE fnza_detalle_mensualidad d JOIN fnza_dtll_mvto l ON l.folio_dtll = d.folio_dtll AND l.folio_blta = " +
            blta + " JOIN fnza_movimientos_mensualidad v ON v.folio_mvto = l.folio_mvto SET d.estado_dtll = " +
            estadoSql("d.estado_dtll", "d.monto_tot_cuota", "(d.monto_abono " + signo + " v.monto_pago)") +
            ", d.monto_abono = d.monto_abono " + signo + " v.monto_pago, d.fech_pago = '" + dia +
            "', d.colegio = LEFT(d.colegio, 6)");
    b.query("UPDATE fnza_mensualidad m JOIN (SELECT d.folio_mens, SUM(v.monto_pago) AS pago FROM fnza_dtll_mvto l JOIN "
            "fnza_detalle_mensualidad d ON d.folio_dtll = l.folio_dtll JOIN fnza_movimientos_mensualidad v ON v.folio_mvto = "
            "l.folio_mvto WHERE l.folio_blta = " + blta + " GROUP BY d.folio_mens) t ON t.folio_mens = m.folio_mens SET "
            "m.estado_mens = " + estadoSql("m.estado_mens", "m.monto_mens", "(m.abono_mens " + signo + " t.pago)") +
            ", m.abono_mens = m.abono_mens " + signo + " t.pago, m.fech_pago = '" + dia + "', m.colegio = LEFT(m.colegio, 6)");
}

// The least work for the same receipt, by hand, with the same guarantees: two transactions, the
// booking's and the annulment's, as the desk makes them (a receipt stays booked whatever is done
// with it later); the folio checked free; the receipt, then its movements and their links each in one INSERT ... SELECT
// from the details; the credits and states of the details and then of their month rows in one
// UPDATE each; the annulment the same way: the receipt locked, its movements annulled and their
// cheque links gone in one statement each, the credits taken back, the receipt marked. Leaves out
// the reads the program makes to tell the cashier what went wrong (none goes wrong here), and the
// locks in the book's order with the re-reads under them (see the opening comment).
void boletaMenosTrabajo(qint64 folio, const std::vector<finance::Folio>& detalles, Bare& b)
{
    const std::string f = n(folio), dia = kDia.toString("yyyy-MM-dd").toStdString();
    std::string lista;
    for (finance::Folio d : detalles)
        lista += (lista.empty() ? "" : ", ") + n(d);
    b.begin();
    nuevaBoleta(b, f, dia);
    const std::string blta = b.query("SELECT LAST_INSERT_ID()")[0][0];
    b.query("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, "
            "cod_concepto, fech_venc_cptos, estado_pago) SELECT folio_dtll, '" + dia + "', 'caja', 'ctdo', 1000, concepto, "
            "fech_venc, 'aprb' FROM fnza_detalle_mensualidad WHERE folio_dtll IN (" + lista + ") ORDER BY folio_dtll");
    b.query("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) SELECT " + blta + ", folio_dtll, folio_mvto "
            "FROM fnza_movimientos_mensualidad WHERE folio_mvto >= LAST_INSERT_ID() AND folio_dtll IN (" + lista +
            ") AND estado_pago = 'aprb'");
    abonosMenosTrabajo(b, blta, "+", dia);
    b.commit();
    b.begin();
    b.query("SELECT folio_blta, estado_blta FROM fnza_boletas WHERE folio_blta = " + blta + " FOR UPDATE");
    b.query("(SELECT folio_dtll_rel, SUM(monto_pago) FROM fnza_detalle_ntcr WHERE blta_rel = " + blta +
            " AND nulo = 'NO' GROUP BY folio_dtll_rel FOR UPDATE) UNION ALL (SELECT v.folio_mvto, SUM(v.monto_devuelto) "
            "FROM fnza_dtll_mvto l JOIN fnza_chq_mvto v ON v.folio_mvto = l.folio_mvto WHERE l.folio_blta = " + blta +
            " GROUP BY v.folio_mvto FOR UPDATE)");
    b.query("UPDATE fnza_movimientos_mensualidad v JOIN fnza_dtll_mvto l ON l.folio_mvto = v.folio_mvto AND l.folio_blta = " +
            blta + " SET v.estado_pago = 'nula', v.fech_pago = '" + dia + "'");
    b.query("DELETE c FROM fnza_chq_mvto c JOIN fnza_dtll_mvto l ON l.folio_mvto = c.folio_mvto WHERE l.folio_blta = " + blta);
    abonosMenosTrabajo(b, blta, "-", dia);
    b.query("INSERT INTO fnza_centralizacion_reversos (fecha, documento, folio_blta, folio_mvto, monto) SELECT '" + dia +
            "', 'nula', l.folio_blta, v.folio_mvto, v.monto_pago FROM fnza_dtll_mvto l JOIN fnza_movimientos_mensualidad v "
            "ON v.folio_mvto = l.folio_mvto WHERE l.folio_blta = " + blta + " AND v.monto_pago <> 0");
    b.query("UPDATE fnza_boletas SET estado_blta = 'nula', cod_anulacion_blta = 'dete', fecha_pago = '" + dia +
            "' WHERE folio_blta = " + blta);
    b.commit();
}

// --- The debtor check -----------------------------------------------------------------------------

void cargaDeudores(platform::Connection& cn, platform::Connection& comunes)
{
    cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('24917-3', 'COLEGIO ARDESSA BRISAL')");
    cn.execute("INSERT INTO postulantes (ci_alu) SELECT CONCAT(LPAD(seq, 8, '0'), '-B') FROM seq_1_to_1500");
    cn.execute("INSERT INTO apoderados (rut_apo) SELECT CONCAT('A', LPAD(seq, 7, '0'), '-1') FROM seq_1_to_750");
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) SELECT CONCAT(LPAD(s.seq, 8, '0'), '-B'), "
               "CONCAT('A', LPAD(CEIL(s.seq / 2), 7, '0'), '-1'), y.seq FROM seq_1_to_1500 s, seq_2018_to_2025 y");
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, activo_alu) SELECT CONCAT(LPAD(s.seq, 8, '0'), '-B'), y.seq, 'SI' "
               "FROM seq_1_to_1500 s, seq_2018_to_2025 y");
    // A few details owe something: 15,000, 12,000 or 6,000.
    cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, colegio, monto_total, "
               "monto_tot_cuota, monto_abono, estado_dtll) "
               "SELECT CONCAT(LPAD(s.seq, 8, '0'), '-B'), IF(m.seq = 1, 'inco', IF(m.seq = 2, 'ct00', 'esco')), m.seq, "
               "y.seq, 'QRB001', 185000, 185000, 185000 - CASE WHEN (s.seq * 7919 + y.seq * 31 + m.seq * 17) % 997 = 0 "
               "THEN 15000 WHEN (s.seq * 7919 + y.seq * 31 + m.seq * 17) % 331 = 0 THEN 12000 "
               "WHEN (s.seq * 13 + m.seq) % 7 = 0 THEN 6000 ELSE 0 END, 'clda' "
               "FROM seq_1_to_1500 s, seq_2018_to_2025 y, seq_1_to_12 m");
    cn.execute("ANALYZE TABLE fnza_detalle_mensualidad, apo_x_alu, alu_x_cur");
    comunes.execute("INSERT INTO alumnos_deudores (ci_alu, colegio) SELECT CONCAT(LPAD(seq, 8, '0'), '-B'), "
                    "'ARDESSA TOLVENA' FROM seq_1_to_1500 WHERE seq % 53 = 0");
    comunes.execute("INSERT INTO apoderados_cheques_protestados (ci_apo, ci_tit, colegio) SELECT "
                    "CONCAT('A', LPAD(seq, 7, '0'), '-1'), '', 'ARDESSA CELDRA' FROM seq_1_to_750 WHERE seq % 31 = 0");
}

std::string prueba(bool alumno, const std::string& rut, int desde, int hasta, int mesDesde, int mesHasta)
{
    return "SELECT 1 FROM fnza_detalle_mensualidad d JOIN apo_x_alu aa ON aa.ci_alu = d.run_alu AND aa.agno = d.agno "
           "WHERE " + std::string(alumno ? "d.run_alu" : "aa.rut_apo") + " = '" + rut + "' AND d.agno BETWEEN " + n(desde) +
           " AND " + n(hasta) + " AND d.mes BETWEEN " + n(mesDesde) + " AND " + n(mesHasta) +
           " AND d.monto_tot_cuota - d.monto_abono > 10000 "
           "AND COALESCE(d.fech_venc, STR_TO_DATE(CONCAT(d.agno, '-', d.mes, '-10'), '%Y-%c-%d')) <= CURDATE() "
           "AND EXISTS (SELECT 1 FROM postulantes p WHERE p.ci_alu = d.run_alu) "
           "AND EXISTS (SELECT 1 FROM apoderados ap WHERE ap.rut_apo = aa.rut_apo) "
           "GROUP BY aa.rut_apo HAVING SUM(d.monto_tot_cuota - d.monto_abono) >= 15000 LIMIT 1";
}

// "alumno", "apoderado", "titular" or "".
std::string deudorBare(const std::string& run, Bare& b, const QString& cadenaComunes)
{
    b.query("SELECT rdb, nom_est FROM establecimientos LIMIT 1");
    // The running year: the day's (no working year is set), the setting's 2025 at the least.
    const int curso = std::max(QDate::currentDate().year(), 2025);
    if (!b.query(prueba(true, run, 2018, curso - 1, 2, 12)).empty() ||
        !b.query(prueba(true, run, curso, curso, 2, 12)).empty())
        return "alumno";
    const auto apo = b.query("SELECT rut_apo FROM apo_x_alu WHERE ci_alu = '" + run + "' ORDER BY agno DESC LIMIT 1");
    const std::string rutApo = apo.empty() ? "" : apo[0][0];
    if (!rutApo.empty() && (!b.query(prueba(false, rutApo, 2018, curso - 1, 2, 12)).empty() ||
                            !b.query(prueba(false, rutApo, curso, curso, 2, 12)).empty()))
        return "apoderado";
    Bare comunes(cadenaComunes);
    auto hay = [&](const std::string& sql) {
        ++b.enviadas;
        return !comunes.query(sql).empty();
    };
    if (hay("SELECT colegio FROM alumnos_deudores WHERE ci_alu = '" + run + "' LIMIT 1"))
        return "alumno";
    if (hay("SELECT colegio FROM apoderados_deudores WHERE ci_apo = '" + rutApo + "' LIMIT 1"))
        return "apoderado";
    std::string quien;
    if (hay("SELECT colegio FROM apoderados_cheques_protestados WHERE ci_apo = '" + rutApo + "' LIMIT 1"))
        quien = "apoderado";
    if (hay("SELECT colegio FROM apoderados_cheques_protestados WHERE ci_tit = '" + rutApo + "' LIMIT 1"))
        quien = "titular";
    return quien;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        test::TestDatabase campus;
        // The network's shared database under a name of the program's own, which its KALMEO.INI gives.
        test::TestDatabase comunes{test::TestDatabase::Comunes{}};
        QDir dir(kalmeo::test::sourceDir() + QStringLiteral("/db/comunes"));
        for (const QString& nombre : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(nombre));
            f.open(QIODevice::ReadOnly);
            for (const QString& sentencia : test::splitStatements(QString::fromUtf8(f.readAll())))
                comunes.connection().execute(sentencia);
        }
        common::loginState().NombreUsuario = QStringLiteral("Bench");
        common::loginState().ServidorBD = campus.account().server;
        platform::Connection& cn = campus.connection();
        const auto& a = campus.account();
        Bare bare(test::mariadbConnectionString(a, campus.name()));
        const QString cadenaComunes = test::mariadbConnectionString(a, comunes.name());

        // The receipt, on a ledger of 15,000 other details and on one of 150,000: ours against the
        // least work. Each ledger a campus of its own, both kept, so that the growth times the
        // receipts on them in turns at the end: timed ledger after ledger in the comparison's rounds,
        // it read 0.8 in one quiet run and 1.6 in another.
        test::TestDatabase campusChico;
        Bare bareChico(test::mariadbConnectionString(campusChico.account(), campusChico.name()));
        platform::Connection* const libros[2] = {&campusChico.connection(), &cn};
        Bare* const baresLibro[2] = {&bareChico, &bare};
        const std::vector<finance::Folio> detallesDe[2] = {planBoleta(campusChico.connection()), planBoleta(cn)};
        constexpr int kBoletas = 20;
        qint64 folioNuestro = 100000, folioBase = 200000;
        std::vector<Medida> boletas;
        const int rellenos[2] = {15000, 150000};
        for (int l = 0; l < 2; ++l) {
            platform::Connection& libro = *libros[l];
            const std::vector<finance::Folio>& detalles = detallesDe[l];
            libro.execute(QString::fromStdString(
                "INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, colegio, monto_total, monto_tot_cuota, "
                "monto_abono, estado_dtll) SELECT CONCAT('R', seq), 'esco', 1 + seq % 12, 2020 + seq % 6, 'QRB001', 1000, "
                "1000, 0, 'impg' FROM seq_1_to_" + n(rellenos[l])));
            libro.execute("ANALYZE TABLE fnza_detalle_mensualidad, fnza_mensualidad, fnza_boletas, fnza_movimientos_mensualidad, "
                          "fnza_dtll_mvto");
            // Milliseconds of one receipt of either side.
            const auto una = [&](bool nuestra) {
                QElapsedTimer t;
                t.start();
                if (nuestra)
                    boletaNuestra(++folioNuestro, detalles, libro);
                else
                    boletaMenosTrabajo(++folioBase, detalles, *baresLibro[l]);
                return t.nsecsElapsed() / 1e6;
            };
            // A round of each side untimed first: the server's plans and buffers, the layer's prepared
            // texts and the table's new pages are there for both before anything counts (without it
            // the first round of the smaller ledger alone spread the rounds from 0.96 to 1.55).
            for (int i = 0; i < kBoletas; ++i) {
                una(true);
                una(false);
            }
            Medida boleta;
            for (int ronda = 0; ronda < kRondasBoleta; ++ronda) {
                const quint64 antes = platform::statementsExecuted();
                const quint64 antesBase = bare.enviadas;
                double nuestra = 0, base = 0;
                // Receipt by receipt in turns, each side first every other time: a pause of the
                // machine falls on both, and both book on the same details and tables as they grow.
                for (int i = 0; i < kBoletas; ++i) {
                    if ((ronda + i) % 2 == 0) {
                        nuestra += una(true);
                        base += una(false);
                    } else {
                        base += una(false);
                        nuestra += una(true);
                    }
                }
                boleta.nuestro.push_back(nuestra / kBoletas);
                boleta.base.push_back(base / kBoletas);
                boleta.sentenciasNuestro = double(platform::statementsExecuted() - antes) / kBoletas;
                boleta.sentenciasBase = double(bare.enviadas - antesBase) / kBoletas;
            }
            if (libro.scalar("SELECT SUM(monto_abono) FROM fnza_detalle_mensualidad").toLongLong() != 0)
                throw std::runtime_error("the receipts were not all taken back");
            boletas.push_back(boleta);
        }

        // The debtor check.
        cargaDeudores(cn, comunes.connection());
        std::vector<std::string> muestra;
        for (int s = 1; s <= 1500; s += 10)
            muestra.push_back(QString("%1-B").arg(s, 8, 10, QChar('0')).toStdString());
        int deudores = 0;
        for (const std::string& run : muestra) {
            const finance::ResultadoDeudor r = finance::ValidaDeudor(QString::fromStdString(run), cn);
            const std::string base = deudorBare(run, bare, cadenaComunes);
            if ((r.deudor ? r.titular.quien.toStdString() : std::string()) != base)
                throw std::runtime_error("different answers for " + run + ": " + r.titular.quien.toStdString() +
                                         " / " + base);
            deudores += r.deudor;
        }
        std::printf("debtor check: %d of %zu students sampled are debtors, %lld fee details\n", deudores, muestra.size(),
                    cn.scalar("SELECT COUNT(*) FROM fnza_detalle_mensualidad").toLongLong());
        Medida deudor;
        for (int ronda = 0; ronda < kRondas; ++ronda) {
            QElapsedTimer t;
            const quint64 antes = platform::statementsExecuted();
            t.start();
            for (const std::string& run : muestra)
                finance::ValidaDeudor(QString::fromStdString(run), cn);
            deudor.nuestro.push_back(t.nsecsElapsed() / 1e6 / muestra.size());
            deudor.sentenciasNuestro = double(platform::statementsExecuted() - antes) / muestra.size();
            const quint64 antesBase = bare.enviadas;
            t.restart();
            for (const std::string& run : muestra)
                deudorBare(run, bare, cadenaComunes);
            deudor.base.push_back(t.nsecsElapsed() / 1e6 / muestra.size());
            deudor.sentenciasBase = double(bare.enviadas - antesBase) / muestra.size();
        }

        bool ok1 = true;
        const char* tamanos[] = {"15,000", "150,000"};
        for (size_t t = 0; t < boletas.size(); ++t) {
            ok1 &= informa((std::string("11-row receipt recorded and annulled, ") + tamanos[t] +
                            " other details: ours / the least work").c_str(),
                           boletas[t], kObjetivoBoleta);
            // A round's first receipt may also send a session's one-time reads (a column's type, the
            // packet size): what each receipt sends is the rounded mean.
            const bool exacto = std::round(boletas[t].sentenciasNuestro) == kSentenciasBoleta;
            std::printf("  statements per receipt: %.2f (aim: exactly %.0f)%s\n", boletas[t].sentenciasNuestro,
                        kSentenciasBoleta, exacto ? "" : "  <-- AIM MISSED");
            ok1 &= exacto;
        }
        auto mediana = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        // Each run twenty receipts, five runs of each ledger in turns.
        const auto veinte = [&](int l) {
            return bench::Sized{[&, l] {
                for (int i = 0; i < kBoletas; ++i)
                    boletaNuestra(++folioNuestro, detallesDe[l], *libros[l]);
            }};
        };
        const bench::Growth crecimiento = bench::growthInTurns(veinte(0), veinte(1), 5);
        std::printf("a receipt: %.2f ms with 15,000 other details, %.2f ms with 150,000 (medians of runs in turns; the "
                    "rounds' %.2f ms and %.2f ms)\n",
                    crecimiento.small * 1e3 / kBoletas, crecimiento.large * 1e3 / kBoletas, mediana(boletas[0].nuestro),
                    mediana(boletas[1].nuestro));
        ok1 &= bench::withinTimeAim("time of a receipt, 150,000 other details / 15,000", crecimiento.ratio(), 2.1);
        const bool ok2 = informa("ValidaDeudor, 1,500 students over eight years", deudor);
        return ok1 && ok2 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_finanzas: %s\n", e.what());
        return 2;
    }
}
