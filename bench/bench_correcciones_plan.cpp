// The plan corrections of the cash desk on the private MariaDB server, on a ledger of about 150,000
// fee details and on one of about 15,000 (the same 1,000 guardians, ten times the other details):
//  - the 2009 five-per-cent mass run over 1,000 guardians (200 under the coarse guard) (per guardian, one transaction: the
//    early-enrolment group, its discount taken off, Cinco_por_cierto, the audit row) against the
//    least work by hand through bare ODBC (see menosTrabajo: the same rows written and locked, one
//    transaction per guardian, set-based statements); aim: median ratio at most 1.8, not 1.5, for
//    two reads the run needs and the least work leaves out (together about a quarter of a
//    guardian's time): the month rows are read under their lock, in folio order, before their
//    amounts and states are written, where the least work writes them through one UPDATE joined
//    to their totals, locking them in whatever order its join takes and deriving the state in the
//    statement; and the group is read again after its discount is taken off, since the run
//    rebuilds the plan in between (left out here, timed below), which moves the March amounts the
//    discount is priced from, so the students discounted are those the transaction sees then,
//    where the least work, without a rebuild, reads them once. Its statements
//    per guardian at both sizes, exactly as many (aim: the program's count, and the same at both),
//    and how its time grows for ten times the ledger (at most 1.2 times).
//    (The plan rebuild the mass run also calls belongs to the fee schedule and is timed below.)
//  - the whole "Recalcular Mensualidad" of one guardian (group query, discount off, rebuild) on the
//    large ledger against the same on the small one; aim: at most 1.2. Its time is mostly the plan
//    rebuild (RecalculaCuota_Apo), which the fee schedule owns.
// The seeded tables are analysed before anything is measured. Prints the figures and the
// min/median/max ratios; exits 1 when an aim is missed.

#include "bench_support.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "data/bitacoras.h"
#include "data/correcciones_plan.h"
#include "finance/ledger/correcciones_plan.h"
#include "finance/shared/contabilidad.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;
using bench::BareOdbc;
using bench::Comparison;
using platform::Connection;

constexpr int kApoderados = 1000;
constexpr double kObjetivoMasivo = 1.8;  // see the opening comment
// What one guardian's run sends: the group, its discount taken off, the group again with each
// student's enrolment fee, whether it was paid in December, and the campus code; per student two
// statements (March locked, the discount); the month rows' totals, then the rows read under their
// lock and their amounts and states written in one statement, whatever their number; the audit
// row. Counted on a run, so a statement more (or one per month row again) fails the bench.
constexpr quint64 kSentenciasPorApoderado = 3 + 2 + 1 + 2 + 1;
// The guardians a timed run covers: a fifth under the coarse guard, which must stay short.
const int kCorridos = bench::coarseGuard() ? kApoderados / 5 : kApoderados;

QString rut(int i)
{
    return QStringLiteral("G%1").arg(i, 5, 10, QLatin1Char('0'));
}
QString run(int i)
{
    return QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0'));
}

// A campus whose 1,000 guardians each have one early-enrolled student priced for 2009, with the
// enrolment fee paid in December 2008, and `relleno` more fee details of other students and years.
void siembra(Connection& cn, int relleno)
{
    cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
    cn.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES ('QRB001', '1111-1')");
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
    cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, convenio1, "
               "cuota_cero, cuota_cero_d) VALUES ('QRB001', '1105', 2009, 100000, 100000, 15, 10, 100000, 100000)");
    std::vector<platform::Params> apos, posts, mats, axa, meses, dtll, mvto;
    qint64 folioMens = 0, folioDtll = 0;
    for (int i = 0; i < kApoderados; ++i) {
        apos.push_back({rut(i), QStringLiteral("N")});
        posts.push_back({run(i), QStringLiteral("PEREZ"), QDate(2014, 5, 1)});
        mats.push_back({run(i), 2008, QDate(2008, 3, 1), 0});
        mats.push_back({run(i), 2009, QDate(2008, 12, 20), 1});
        axa.push_back({run(i), rut(i), 2008});
        axa.push_back({run(i), rut(i), 2009});
        auto mes = [&](int agno, int m, const char* concepto) {
            meses.push_back({++folioMens, rut(i), QStringLiteral("QRB001"), m, agno, QDate(agno, m, 10), 100000});
            dtll.push_back({++folioDtll, folioMens, run(i), QStringLiteral("QRB001"), QString::fromLatin1(concepto), m,
                            agno, QDate(agno, m, 10), 100000, 100000});
        };
        mes(2008, 12, "esco");
        mes(2009, 2, "ct00");
        mvto.push_back({folioDtll, QDate(2008, 12, 15), 100000});
        for (int m = 3; m <= 12; ++m)
            mes(2009, m, "esco");
    }
    for (int k = 0; k < relleno; ++k) {
        const int otro = kApoderados + k / 12;
        const int m = 1 + k % 12;
        dtll.push_back({++folioDtll, 0, run(otro), QStringLiteral("QRB001"), QStringLiteral("esco"), m, 2010 + (otro % 11),
                        QDate(2010 + (otro % 11), m, 10), 100000, 100000});
    }
    cn.insertRows("INSERT INTO apoderados (rut_apo, cod_conv)", apos);
    cn.insertRows("INSERT INTO postulantes (ci_alu, ape_pat_alu, fec_nacalu)", posts);
    cn.insertRows("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, ind_cup)", mats);
    cn.execute("UPDATE matriculas SET cod_ens = '110', num_gra = 5, activo_alu = 'SI', confirmado = 'SI', "
               "fec_retiro = '1111-11-11'");
    cn.insertRows("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno)", axa);
    cn.insertRows("INSERT INTO fnza_mensualidad (folio_mens, run_apo, colegio, mes, agno, fech_venc, monto_mens)", meses);
    cn.insertRows("INSERT INTO fnza_detalle_mensualidad (folio_dtll, folio_mens, run_alu, colegio, concepto, mes, agno, "
                  "fech_venc, monto_total, monto_tot_cuota)",
                  dtll);
    cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'impg'");
    cn.insertRows("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, monto_pago)", mvto);
    cn.execute("ANALYZE TABLE fnza_detalle_mensualidad, fnza_mensualidad, fnza_movimientos_mensualidad, matriculas, "
               "apo_x_alu, apoderados, postulantes");
}

// Bare ODBC: statements as text, rows as text.
class Bare {
public:
    explicit Bare(const std::string& cadena) : odbc_(cadena) {}
    std::vector<std::vector<std::string>> filas(const QString& sql)
    {
        ++sentencias;
        SQLHSTMT st;
        BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, odbc_.dbc(), &st), "stmt");
        QByteArray texto = sql.toUtf8();
        BareOdbc::check(SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS), texto.constData());
        std::vector<std::vector<std::string>> r;
        SQLSMALLINT columnas = 0;
        SQLNumResultCols(st, &columnas);
        while (columnas > 0 && SQLFetch(st) == SQL_SUCCESS) {
            std::vector<std::string> fila;
            for (SQLSMALLINT c = 1; c <= columnas; ++c) {
                char buffer[256];
                SQLLEN indicador = 0;
                SQLGetData(st, c, SQL_C_CHAR, buffer, sizeof buffer, &indicador);
                fila.emplace_back(indicador >= 0 ? std::string(buffer, static_cast<size_t>(indicador)) : std::string());
            }
            r.push_back(std::move(fila));
        }
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        return r;
    }
    void ejecuta(const QString& sql) { filas(sql); }
    quint64 sentencias = 0;

private:
    BareOdbc odbc_;
};

QString q(const QString& v)
{
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// The least work for one guardian, as a person would write it by hand, with the program's
// guarantees: one transaction; the group read once with what each student needs (the March amount,
// whether the enrolment is confirmed, whether the December enrolment fee was paid, that fee); the
// group's discounts taken off in one UPDATE; the March details of the students to discount locked
// and read in one SELECT (a discount already there is left alone); the discount written for all of
// them in one UPDATE; every month row of March to December given its details' total and the state
// that total gives in one UPDATE joined to the totals; the audit row. Leaves out what the layer and
// the ledger add around it: the month rows are not read back one by one, and a month in a frozen
// state keeps it by the CASE alone.
void menosTrabajo(Bare& b, const QString& apo)
{
    b.ejecuta("START TRANSACTION");
    const auto grupo = b.filas(
        "SELECT x.ci_alu, MIN(d.monto_tot_cuota), EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = x.ci_alu AND "
        "m.anno_mat = x.agno AND m.ind_mbeca = '0' AND m.ind_beca = '0' AND m.confirmado = 'SI'), EXISTS (SELECT 1 FROM "
        "fnza_detalle_mensualidad c JOIN fnza_movimientos_mensualidad v ON v.folio_dtll = c.folio_dtll WHERE c.run_alu = "
        "x.ci_alu AND c.agno = 2009 AND c.concepto = 'ct00' AND v.fech_pago BETWEEN '2008-12-01' AND '2008-12-31'), "
        "(SELECT c.monto_tot_cuota FROM fnza_detalle_mensualidad c WHERE c.run_alu = x.ci_alu AND c.agno = 2009 AND "
        "c.concepto = 'ct00' ORDER BY c.folio_dtll LIMIT 1) FROM apo_x_alu x JOIN fnza_detalle_mensualidad d ON d.run_alu = "
        "x.ci_alu AND d.agno = x.agno AND d.mes = 3 AND d.monto_tot_cuota > 0 WHERE x.rut_apo = " + q(apo) +
        " AND x.agno = 2009 AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = x.ci_alu AND m.anno_mat = x.agno "
        "AND m.ind_mbeca = '0' AND m.ind_beca = '0') AND EXISTS (SELECT 1 FROM fnza_detalle_mensualidad p JOIN "
        "matriculas a ON a.ci_alu = p.run_alu AND a.anno_mat = p.agno AND a.confirmado = 'SI' WHERE p.run_alu = x.ci_alu "
        "AND p.agno = 2008 AND p.mes = 12) GROUP BY x.ci_alu ORDER BY x.ci_alu");
    QStringList todos, elegidos;
    for (const auto& f : grupo) {
        todos << q(QString::fromStdString(f[0]));
        if (f[2] == "1" && f[3] == "1")
            elegidos << q(QString::fromStdString(f[0]));
    }
    if (!todos.isEmpty())
        b.ejecuta("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = 0 WHERE run_alu IN (" + todos.join(",") +
                  ") AND agno = 2009 AND concepto <> 'ct00' AND monto_exen_desc <> 0");
    if (!elegidos.isEmpty()) {
        QSet<std::string> yaTienen;
        for (const auto& m : b.filas("SELECT run_alu, monto_exen_desc FROM fnza_detalle_mensualidad WHERE run_alu IN (" +
                                     elegidos.join(",") + ") AND agno = 2009 AND mes = 3 FOR UPDATE"))
            if (m[1] != "0")
                yaTienen.insert(m[0]);
        QString casos, lista;
        for (const auto& f : grupo) {
            if (f[2] != "1" || f[3] != "1" || yaTienen.contains(f[0]))
                continue;
            const __int128 mensual = std::stoll(f[1]), e = f[4].empty() ? 0 : std::stoll(f[4]);
            const qint64 d = common::Redondea(200 * mensual - 19 * 11 * mensual + 20 * e, 200, common::Redondeo::MitadPar);
            const QString alu = q(QString::fromStdString(f[0]));
            casos += QStringLiteral(" WHEN %1 THEN %2").arg(alu).arg(d);
            lista += (lista.isEmpty() ? "" : ",") + alu;
        }
        if (!lista.isEmpty())
            b.ejecuta("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota = monto_tot_cuota - CASE run_alu" + casos +
                      " END, monto_exen_desc = CASE run_alu" + casos + " END WHERE run_alu IN (" + lista +
                      ") AND agno = 2009 AND mes <> 2");
    }
    b.ejecuta("UPDATE fnza_mensualidad m JOIN (SELECT d.folio_mens, SUM(d.monto_tot_cuota) AS total FROM "
              "fnza_mensualidad n JOIN fnza_detalle_mensualidad d ON d.folio_mens = n.folio_mens AND CHAR_LENGTH(d.colegio) = 6 "
              "WHERE n.run_apo = " + q(apo) + " AND n.agno = 2009 AND n.mes BETWEEN 3 AND 12 GROUP BY d.folio_mens) t "
              "ON t.folio_mens = m.folio_mens SET m.monto_mens = t.total, m.colegio = LEFT(m.colegio, 6), m.estado_mens = "
              "CASE WHEN m.estado_mens IN ('nula', 'reti', 'rpto') THEN m.estado_mens WHEN t.total = m.abono_mens THEN 'clda' "
              "WHEN t.total > m.abono_mens AND m.abono_mens > 0 THEN 'abon' WHEN t.total > m.abono_mens THEN 'impg' "
              "ELSE 'cred' END");
    b.ejecuta("INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, run_apo, accion, "
              "accion_detalle, folio_inicial, folio_final) VALUES ('CAJA1', 'Cajera', '10.0.0.9', 'pc', CURDATE(), "
              "CURTIME(), '', " + q(apo) + ", 'Descuento 5%', 'Generación masiva del 5% del año 2009: 1 alumno(s)', 0, 0)");
    b.ejecuta("COMMIT");
}

void nuestro(Connection& cn, const QString& apo)
{
    platform::Transaction tx(cn);
    QStringList alumnos;
    for (const auto& m : finance::GrupoMatriculaAnticipada(apo, false, cn))
        alumnos << m.runAlu;
    data::QuitaDescuentoAlumnos(alumnos, 2009, cn);
    const int n = finance::Cinco_por_cierto(apo, cn).descontados;
    data::BitacoraFinanzas(QString(), apo, QStringLiteral("Descuento 5%"),
                           QStringLiteral("Generación masiva del 5% del año 2009: %1 alumno(s)").arg(n), 0, 0, cn);
    tx.commit();
}

std::string cadenaBare(const test::TestDatabase& db)
{
    const auto& a = db.account();
    return test::mariadbConnectionString(a, db.name()).toStdString();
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
        s.AccesoFinanzas = true;
        finance::AjustesCaja ajustes;
        finance::setAjustesCajaParaPruebas(&ajustes);

        test::TestDatabase grande;
        siembra(grande.connection(), 138000);
        test::TestDatabase chica;
        siembra(chica.connection(), 3000);
        std::printf("ledgers: %lld and %lld fee details\n",
                    grande.connection().scalar("SELECT COUNT(*) FROM fnza_detalle_mensualidad").toLongLong(),
                    chica.connection().scalar("SELECT COUNT(*) FROM fnza_detalle_mensualidad").toLongLong());

        Comparison compare(argc > 1 ? argv[1] : "");
        bool bien = true;
        // Per ledger: statements per guardian (ours, the least work) and ours' time for the 1,000.
        struct Figuras {
            double nuestras = 0, minimas = 0;
            double segundos = 0;
        };
        std::vector<Figuras> figuras;
        auto cn = grande.openAnother();
        for (test::TestDatabase* base : {&chica, &grande}) {
            auto conexion = base->openAnother();
            Bare bare(cadenaBare(*base));
            const char* tamano = base == &grande ? "150,000 details" : "15,000 details";
            auto limpia = [&] {
                base->connection().execute("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = 0, "
                                           "monto_tot_cuota = monto_total WHERE agno = 2009");
            };
            auto todos = [&] {
                for (int i = 0; i < kCorridos; ++i)
                    nuestro(*conexion, rut(i));
            };
            compare.atMost("2009 mass run over " + std::to_string(kCorridos) + " guardians, " + tamano + ": ours / the least work", kObjetivoMasivo,
                           {todos,
                            [&] {
                                for (int i = 0; i < kCorridos; ++i)
                                    menosTrabajo(bare, rut(i));
                            },
                            limpia},
                           {bench::roundsToTime(5), 0.0});
            Figuras f;
            limpia();
            const quint64 antes = platform::statementsExecuted();
            QElapsedTimer reloj;
            reloj.start();
            todos();
            f.segundos = reloj.nsecsElapsed() / 1e9;
            f.nuestras = double(platform::statementsExecuted() - antes) / kCorridos;
            limpia();
            bare.sentencias = 0;
            for (int i = 0; i < kCorridos; ++i)
                menosTrabajo(bare, rut(i));
            f.minimas = double(bare.sentencias) / kCorridos;
            figuras.push_back(f);
        }
        for (size_t t = 0; t < figuras.size(); ++t) {
            const bool exacto = figuras[t].nuestras == double(kSentenciasPorApoderado);
            std::printf("statements per guardian, %s: ours %.2f (aim: exactly %llu), the least work %.2f%s\n",
                        t ? "150,000 details" : "15,000 details", figuras[t].nuestras,
                        static_cast<unsigned long long>(kSentenciasPorApoderado), figuras[t].minimas,
                        exacto ? "" : "  <-- AIM MISSED");
            bien &= exacto;
        }
        bien &= bench::withinTimeAim("time of the mass run, 150,000 details / 15,000", figuras[1].segundos / figuras[0].segundos,
                                     1.2);

        auto cnChica = chica.openAnother();
        compare.atMost("Recalcular Mensualidad of one guardian: 150,000 / 15,000 details", 1.2,
                       {[&] { finance::RecalculaMensualidad(rut(500), 2009, *cn); },
                        [&] { finance::RecalculaMensualidad(rut(500), 2009, *cnChica); }},
                       {bench::roundsToTime(7), 0.3});
        rc = compare.exitCode() != 0 || !bien ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_correcciones_plan: %s\n", e.what());
        rc = 2;
    }
    return rc;
}
