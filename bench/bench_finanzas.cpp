// The finance core against bare ODBC on the private MariaDB server, timed in interleaved rounds:
//  - an 11-row receipt recorded and annulled (crear_boleta, AnularBoleta), against the same
//    statements sent through bare ODBC in one transaction;
//  - the debtor check ValidaDeudor over 1,500 students and eight years of fee details (~150,000),
//    against one indexed bare-ODBC query per test (and the same shared-list look-ups on a shared
//    connection opened and closed per check), with the same answers.
// Prints the figures, the statements sent, the min/median/max ratios, and exits 1 when a median
// ratio is above 1.5.

#include "bench_support.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "data/mensualidades.h"
#include "finance/cashdesk/boletas.h"
#include "finance/ledger/deudores.h"
#include "finance/ledger/mensualidades.h"
#include "support/source_tree.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;
using common::Pesos;
using Filas = std::vector<std::vector<std::string>>;

const double kObjetivo = bench::timeAim(1.5);
const int kRondas = bench::roundsToTime(7);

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

bool informa(const char* nombre, const Medida& m)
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
                orden.back(), kObjetivo, mediana <= kObjetivo ? "" : "  <-- above the aim");
    return mediana <= kObjetivo;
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

std::string estado(const std::vector<std::string>& fila)
{
    return data::EstadoDerivado(QString::fromStdString(fila[0]), Pesos(std::stoll(fila[1])), Pesos(std::stoll(fila[2])))
        .value_or(QString::fromStdString(fila[0]))
        .toStdString();
}

// The credit of one detail and its month row, statement for statement as the ledger sends them.
void abonoBare(Bare& b, const std::string& dtll, qint64 monto, const std::string& dia)
{
    b.query("SAVEPOINT kalmeo_sp1");
    const std::string mens = b.query("SELECT folio_mens FROM fnza_detalle_mensualidad WHERE folio_dtll = " + dtll)[0][0];
    b.query("UPDATE fnza_mensualidad SET abono_mens = abono_mens + " + n(monto) + ", fech_pago = '" + dia +
            "' WHERE folio_mens = " + mens);
    b.query("UPDATE fnza_detalle_mensualidad SET colegio = LEFT(colegio, 6), monto_abono = monto_abono + " + n(monto) +
            ", fech_pago = '" + dia + "' WHERE folio_dtll = " + dtll);
    const auto d = b.query("SELECT estado_dtll, monto_tot_cuota, monto_abono, folio_mens FROM fnza_detalle_mensualidad "
                           "WHERE folio_dtll = " + dtll + " FOR UPDATE");
    b.query("UPDATE fnza_detalle_mensualidad SET estado_dtll = '" + estado(d[0]) +
            "', colegio = LEFT(colegio, 6) WHERE folio_dtll = " + dtll);
    const auto m = b.query("SELECT estado_mens, monto_mens, abono_mens FROM fnza_mensualidad WHERE folio_mens = " + mens +
                           " FOR UPDATE");
    b.query("UPDATE fnza_mensualidad SET estado_mens = '" + estado(m[0]) +
            "', colegio = LEFT(colegio, 6) WHERE folio_mens = " + mens);
    b.query("RELEASE SAVEPOINT kalmeo_sp1");
}

void boletaBare(qint64 folio, const std::vector<finance::Folio>& detalles, Bare& b)
{
    const std::string f = n(folio), dia = kDia.toString("yyyy-MM-dd").toStdString();
    b.begin();
    b.query("SELECT folio_blta FROM fnza_boletas WHERE folio_blta_fisico = " + f +
            " AND colegio6 = 'QRB001' AND tipo_doc = 'blta' AND tipo_blta = 3 LIMIT 1");
    b.query("INSERT INTO fnza_boletas (fecha_ingreso, usuario_ingreso, folio_blta_fisico, colegio, run_apo, run_alu, "
            "fecha_blta, fecha_pago, monto_blta, estado_blta, cod_anulacion_blta, tipo_doc, tipo_blta) VALUES (NOW(), "
            "'Bench', " + f + ", 'QRB001', '10987654-2', '22334455-0', '" + dia + "', '" + dia +
            "', 11000, 'aprb', 'none', 'blta', 3)");
    const std::string blta = b.query("SELECT LAST_INSERT_ID()")[0][0];
    for (finance::Folio d : detalles) {
        const std::string dtll = n(d);
        const auto c = b.query("SELECT concepto, fech_venc, monto_tot_cuota - monto_abono FROM fnza_detalle_mensualidad "
                               "WHERE folio_dtll = " + dtll);
        b.query("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, "
                "cod_concepto, fech_venc_cptos, estado_pago) VALUES (" + dtll + ", '" + dia + "', 'caja', 'ctdo', 1000, '" +
                c[0][0] + "', '" + c[0][1] + "', 'aprb')");
        const std::string mvto = b.query("SELECT LAST_INSERT_ID()")[0][0];
        b.query("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (" + blta + ", " + dtll + ", " +
                mvto + ")");
        abonoBare(b, dtll, 1000, dia);
    }
    b.query("SELECT folio_blta, estado_blta FROM fnza_boletas WHERE tipo_blta = 3 AND folio_blta_fisico = " + f +
            " AND estado_blta NOT IN ('nula', 'devo') AND tipo_doc = 'blta' AND colegio6 = 'QRB001' LIMIT 1 FOR UPDATE");
    const auto enlaces =
        b.query("SELECT folio_mvto, folio_dtll FROM fnza_dtll_mvto WHERE folio_blta = " + blta + " ORDER BY folio_mvto");
    for (const auto& e : enlaces) {
        const auto monto =
            b.query("SELECT monto_pago FROM fnza_movimientos_mensualidad WHERE folio_mvto = " + e[0] + " FOR UPDATE");
        b.query("UPDATE fnza_movimientos_mensualidad SET estado_pago = 'nula', fech_pago = '" + dia +
                "' WHERE folio_mvto = " + e[0]);
        b.query("DELETE FROM fnza_chq_mvto WHERE folio_mvto = " + e[0]);
        abonoBare(b, e[1], -std::stoll(monto[0][0]), dia);
    }
    b.query("UPDATE fnza_boletas SET estado_blta = 'nula', cod_anulacion_blta = 'dete', fecha_pago = '" + dia +
            "' WHERE folio_blta = " + blta + " AND tipo_blta = 3 AND tipo_doc = 'blta'");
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
           "AND EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = d.run_alu AND c.agno = d.agno AND c.activo_alu = 'SI') "
           "AND EXISTS (SELECT 1 FROM postulantes p WHERE p.ci_alu = d.run_alu) "
           "AND EXISTS (SELECT 1 FROM apoderados ap WHERE ap.rut_apo = aa.rut_apo) "
           "GROUP BY aa.rut_apo HAVING SUM(d.monto_tot_cuota - d.monto_abono) >= 15000 LIMIT 1";
}

// "alumno", "apoderado", "titular" or "".
std::string deudorBare(const std::string& run, Bare& b, const QString& cadenaComunes)
{
    b.query("SELECT rdb, nom_est FROM establecimientos LIMIT 1");
    if (!b.query(prueba(true, run, 2018, 2024, 2, 12)).empty() || !b.query(prueba(true, run, 2025, 2025, 2, 11)).empty())
        return "alumno";
    const auto apo = b.query("SELECT rut_apo FROM apo_x_alu WHERE ci_alu = '" + run + "' ORDER BY agno DESC LIMIT 1");
    const std::string rutApo = apo.empty() ? "" : apo[0][0];
    if (!rutApo.empty() && (!b.query(prueba(false, rutApo, 2018, 2024, 2, 12)).empty() ||
                            !b.query(prueba(false, rutApo, 2025, 2025, 2, 11)).empty()))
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

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        test::TestDatabase campus;
        test::TestDatabase comunes(QStringList{}, QStringLiteral("comunes_kalmeo"));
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

        // The receipt.
        const std::vector<finance::Folio> detalles = planBoleta(cn);
        Medida boleta;
        constexpr int kBoletas = 20;
        qint64 folioNuestro = 100000, folioBase = 200000;
        for (int ronda = 0; ronda < kRondas; ++ronda) {
            QElapsedTimer t;
            const quint64 antes = platform::statementsExecuted();
            t.start();
            for (int i = 0; i < kBoletas; ++i)
                boletaNuestra(++folioNuestro, detalles, cn);
            boleta.nuestro.push_back(t.nsecsElapsed() / 1e6 / kBoletas);
            boleta.sentenciasNuestro = double(platform::statementsExecuted() - antes) / kBoletas;
            const quint64 antesBase = bare.enviadas;
            t.restart();
            for (int i = 0; i < kBoletas; ++i)
                boletaBare(++folioBase, detalles, bare);
            boleta.base.push_back(t.nsecsElapsed() / 1e6 / kBoletas);
            boleta.sentenciasBase = double(bare.enviadas - antesBase) / kBoletas;
        }
        if (cn.scalar("SELECT SUM(monto_abono) FROM fnza_detalle_mensualidad").toLongLong() != 0)
            throw std::runtime_error("the receipts were not all taken back");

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

        const bool ok1 = informa("11-row receipt recorded and annulled", boleta);
        const bool ok2 = informa("ValidaDeudor, 1,500 students over eight years", deudor);
        return ok1 && ok2 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_finanzas: %s\n", e.what());
        return 2;
    }
}
