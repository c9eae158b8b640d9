// The academy fee of QRA001's payment window ("Agregar Taller") on the private MariaDB server, on
// a ledger of about 15,000 fee details and on one of about 150,000 (the same 1,000 guardians, ten
// times the other details):
//  - 100 academy fees added, one per guardian under his January row, each its own transaction
//    with its audit row, against the least work by hand through bare ODBC (see menosTrabajo: the
//    January row locked with the student's count of academies read in one SELECT, the detail
//    inserted, the row raised, the audit row); aim: median ratio at most 1.5;
//  - the statements one fee sends, at both sizes, held at what it sends (4; 7 for a guardian who has no
//    January row yet, whose row is made first), and how the time grows for ten times the ledger (at most
//    1.6 times).
// Prints the ratios, the statements per fee and both times; exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"

#include "common/login_state.h"
#include "finance/cashdesk/cargos_caja.h"
#include "finance/shared/contabilidad.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;
using bench::BareOdbc;
using bench::Comparison;
using platform::Connection;

constexpr int kApoderados = 1000;
constexpr int kPorCorrida = 100;  // fees of a timed run
constexpr int kAgno = 2026;
constexpr double kAimRatio = 1.5;
constexpr double kAimSentencias = 4;
constexpr double kAimSentenciasSinEnero = 7;  // a guardian without a January row

QString rut(int i)
{
    return QStringLiteral("G%1").arg(i, 5, 10, QLatin1Char('0'));
}
QString run(int i)
{
    return QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0'));
}

// 1,000 guardians of one student each, with January (an incorporation fee) and March to December
// of 2026, and `relleno` more fee details of other students and years.
void siembra(Connection& cn, int relleno)
{
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRA001')");
    std::vector<platform::Params> meses, dtll;
    qint64 folioMens = 0, folioDtll = 0;
    for (int i = 0; i < kApoderados; ++i) {
        for (int m = 1; m <= 12; ++m) {
            if (m == 2)
                continue;
            meses.push_back({++folioMens, rut(i), QStringLiteral("QRA001"), m, kAgno, QDate(kAgno, m, 10), 50000,
                             QStringLiteral("impg")});
            dtll.push_back({++folioDtll, folioMens, run(i), QStringLiteral("QRA001"),
                            QString::fromLatin1(m == 1 ? "inco" : "esco"), m, kAgno, QDate(kAgno, m, 10), 50000, 50000});
        }
    }
    for (int k = 0; k < relleno; ++k) {
        const int otro = kApoderados + k / 12;
        const int m = 1 + k % 12;
        dtll.push_back({++folioDtll, 0, run(otro), QStringLiteral("QRA001"), QStringLiteral("esco"), m,
                        2010 + (otro % 11), QDate(2010 + (otro % 11), m, 10), 100000, 100000});
    }
    cn.insertRows("INSERT INTO fnza_mensualidad (folio_mens, run_apo, colegio, mes, agno, fech_venc, monto_mens, "
                  "estado_mens)",
                  meses);
    cn.insertRows("INSERT INTO fnza_detalle_mensualidad (folio_dtll, folio_mens, run_alu, colegio, concepto, mes, agno, "
                  "fech_venc, monto_total, monto_tot_cuota)",
                  dtll);
    cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'impg', monto_tot_cuota_d = monto_tot_cuota");
    cn.execute("UPDATE fnza_mensualidad SET monto_mens_d = monto_mens");
    cn.execute("ANALYZE TABLE fnza_detalle_mensualidad, fnza_mensualidad, fnza_historico_log");
}

// The ledger as seeded: the fees of the last run gone, January back at its incorporation fee.
void limpia(Connection& cn)
{
    cn.execute("DELETE FROM fnza_detalle_mensualidad WHERE concepto LIKE 'aca%'");
    cn.execute("DELETE FROM fnza_historico_log");
    cn.execute("DELETE FROM fnza_mensualidad WHERE run_apo LIKE 'N%'");
    cn.execute("UPDATE fnza_mensualidad SET monto_mens = 50000, monto_mens_d = 50000, estado_mens = 'impg' "
               "WHERE mes = 1");
}

finance::PedidoCargoCaja pedido(const QString& apo, const QString& alu)
{
    finance::PedidoCargoCaja p;
    p.clase = finance::ClaseCargoCaja::Academia;
    p.runApo = apo;
    p.runAlu = alu;
    p.agno = kAgno;
    p.monto = QStringLiteral("15000");
    p.taller = QStringLiteral("FUTBOL");
    p.tipoTaller = QStringLiteral("ACADEMIA");
    p.tipoCliente = QStringLiteral("ALUMNO");
    return p;
}

void nuestro(Connection& cn, int i)
{
    if (!finance::AgregaCargoCaja(pedido(rut(i), run(i)), cn).agregado)
        throw std::runtime_error("an academy fee was not added");
}

// The least work for one fee, as a person would write it by hand, with the operation's guarantees:
// one transaction; the January row locked, with the student's academies counted, in one SELECT;
// the detail inserted with its columns; the row raised by the amount, its state by the rule in the
// statement; the audit row. Values bound.
class MenosTrabajo {
public:
    explicit MenosTrabajo(const std::string& cadena) : odbc_(cadena)
    {
        BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, odbc_.dbc(), &st_), "stmt");
    }
    ~MenosTrabajo() { SQLFreeHandle(SQL_HANDLE_STMT, st_); }

    void agrega(int i)
    {
        const QString apo = rut(i), alu = run(i);
        SQLSetConnectAttr(odbc_.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
        const auto mes = bench::bareRows(
            odbc_.dbc(),
            "SELECT m.folio_mens, (SELECT COUNT(*) FROM fnza_detalle_mensualidad d WHERE d.run_alu = ? AND d.agno = ? "
            "AND d.mes = 1 AND d.concepto LIKE 'aca%') FROM fnza_mensualidad m WHERE m.run_apo = ? AND m.colegio6 = "
            "'QRA001' AND m.mes = 1 AND m.agno = ? FOR UPDATE",
            {alu, kAgno, apo, kAgno});
        const qint64 folioMens = std::stoll(mes.at(0).at(0));
        const QString concepto = QStringLiteral("aca") + QString::fromStdString(mes.at(0).at(1));
        bench::executeBound(st_,
                            "INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, fech_venc, "
                            "monto_total, monto_tot_cuota, estado_dtll, mes, agno, monto_tot_cuota_d, taller, tipo_taller, "
                            "monto_taller, tipo_cliente) VALUES (?, ?, 'QRA001', ?, ?, ?, ?, 'impg', 1, ?, ?, ?, ?, ?, ?)",
                            {folioMens, alu, concepto, QDate(kAgno, 1, 10), 15000, 15000, kAgno, 15000, "FUTBOL",
                             "ACADEMIA", 15000, "ALUMNO"});
        bench::executeBound(st_,
                            "UPDATE fnza_mensualidad SET monto_mens = monto_mens + ?, monto_mens_d = monto_mens_d + ?, "
                            "estado_mens = CASE WHEN estado_mens IN ('nula', 'reti', 'rpto') THEN estado_mens "
                            "WHEN abono_mens = monto_mens THEN 'clda' WHEN abono_mens = 0 THEN 'impg' "
                            "WHEN abono_mens < monto_mens THEN 'abon' ELSE 'cred' END WHERE folio_mens = ?",
                            {15000, 15000, folioMens});
        bench::executeBound(st_,
                            "INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, "
                            "run_apo, accion, accion_detalle, folio_inicial, folio_final) VALUES ('CAJA1', 'Cajera', '', "
                            "'', CURDATE(), CURTIME(), ?, ?, 'Agregar Taller', ?, LAST_INSERT_ID(), LAST_INSERT_ID())",
                            {alu, apo, "Academia " + concepto});
        SQLEndTran(SQL_HANDLE_DBC, odbc_.dbc(), SQL_COMMIT);
        SQLSetConnectAttr(odbc_.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    }

private:
    BareOdbc odbc_;
    SQLHSTMT st_ = SQL_NULL_HSTMT;
};

std::string cadenaBare(const test::TestDatabase& db)
{
    return test::mariadbConnectionString(db.account(), db.name()).toStdString();
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int rc = 0;
    try {
        common::LoginState& s = common::loginState();
        s.UsuarioActual = QStringLiteral("CAJA1");
        s.NombreUsuario = QStringLiteral("Cajera");
        finance::AjustesCaja ajustes;
        finance::setAjustesCajaParaPruebas(&ajustes);

        test::TestDatabase chica;
        siembra(chica.connection(), 15000 - 11 * kApoderados);
        test::TestDatabase grande;
        siembra(grande.connection(), 150000 - 11 * kApoderados);
        std::printf("ledgers: %lld and %lld fee details\n",
                    chica.connection().scalar("SELECT COUNT(*) FROM fnza_detalle_mensualidad").toLongLong(),
                    grande.connection().scalar("SELECT COUNT(*) FROM fnza_detalle_mensualidad").toLongLong());

        Comparison compare(argc > 1 && argv[1][0] != '-' ? argv[1] : "");
        bool bien = true;
        const std::string tamanos[2] = {"15,000 details", "150,000 details"};
        bench::AtSize medidas[2];
        int t = 0;
        for (test::TestDatabase* base : {&chica, &grande}) {
            auto conexion = base->openAnother();
            MenosTrabajo bare(cadenaBare(*base));
            const auto prepara = [&] { limpia(base->connection()); };
            const auto nuestros = [&] {
                for (int i = 0; i < kPorCorrida; ++i)
                    nuestro(*conexion, i);
            };
            const std::string comparacion = "academy fee, " + tamanos[t] + ": ours / the least work";
            compare.atMost(comparacion, kAimRatio,
                           {nuestros,
                            [&] {
                                for (int i = 0; i < kPorCorrida; ++i)
                                    bare.agrega(i);
                            },
                            prepara},
                           {bench::roundsToTime(7), 0.2});
            prepara();
            medidas[t].statementsPerUnit = double(bench::statementsOf(nuestros)) / kPorCorrida;
            medidas[t].seconds = bench::oursSeconds(compare, comparacion, nuestros, prepara);
            // A guardian without a January row: the row is made first.
            prepara();
            const double primera = double(bench::statementsOf([&] {
                for (int i = 0; i < 10; ++i)
                    if (!finance::AgregaCargoCaja(pedido(QStringLiteral("N%1").arg(i), run(i)), *conexion).agregado)
                        throw std::runtime_error("an academy fee was not added");
            })) / 10;
            bien &= bench::withinAim("statements per fee of a guardian without a January row, " + tamanos[t], primera,
                                     kAimSentenciasSinEnero);
            ++t;
        }
        bien &= bench::holdsAtBothSizes("academy fee", "fee", tamanos, medidas, kAimSentencias, 1.6);
        rc = compare.exitCode() != 0 || !bien ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_cargos_tol: %s\n", e.what());
        rc = 2;
    }
    return rc;
}
