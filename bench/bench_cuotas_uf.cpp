// The UF repricing of QRA001's guardians on the private MariaDB server, on a ledger of about 15,000
// fee details and on one of about 150,000 (the same 200 two-student guardians, ten times the other
// details):
//  - ActualizaCuotasUF of 40 guardians (10 under the coarse guard), each with two students of
//    5.5 UF gross and 5 UF net a month from March to December, priced at 100,000 before every run,
//    so each run writes every fee, every month row, the settlement of the rounding and the audit
//    row, against the least work by hand through bare ODBC (see menosTrabajo: one transaction per
//    guardian, the plan locked in the book's order, set-based UPDATEs, values bound); aim: median
//    ratio at most 1.37 with 15,000 details and 1.5 with 150,000;
//  - its statements per guardian at both sizes: a fixed number, at most 8, the same at both;
//  - the same of guardians whose March the repricing leaves with nothing to pay (its UF net 0), so
//    that March's coupon, at the bank, leaves collection in the same transaction: at most 14;
//  - the same repricing on the large ledger against the small one: at most 1.2.
// The seeded tables are analysed before anything is measured. Prints the figures and the
// min/median/max ratios; exits 1 when an aim is missed.

#include "bench_support.h"

#include "common/dinero.h"
#include "common/login_state.h"
#include "finance/cashdesk/cuotas_uf.h"
#include "finance/shared/contabilidad.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;
using bench::BareOdbc;
using bench::Comparison;
using common::Pesos;
using common::UF;
using platform::Connection;

constexpr int kApoderados = 200;
constexpr int kAgno = 2024;
constexpr quint64 kSentenciasMaximas = 8;
constexpr quint64 kSentenciasConCupon = 14;
const int kCorridos = bench::coarseGuard() ? 10 : 40;
const QDate kDia(2024, 3, 8);
const QString kValor = QStringLiteral("30000.50");

QString rut(int i)
{
    return QStringLiteral("G%1").arg(i, 5, 10, QLatin1Char('0'));
}
// The guardians whose March the repricing settles: the second half, each with a coupon book.
int saldado(int i)
{
    return kApoderados / 2 + i;
}
// Two students a guardian, numbered so their RUN order is their order here.
QString run(int i)
{
    return QStringLiteral("%1-1").arg(10000000 + i);
}

// Guardian i has month rows 3 to 12 at QRA001 with a detail of each of his two students; the first
// kApoderados × 20 details, folios 1 on, are theirs. `relleno` more details of other years follow.
void siembra(Connection& cn, int relleno)
{
    cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES (?, ?)", {kDia, kValor});
    std::vector<platform::Params> axa, meses, dtll;
    qint64 folioMens = 0, folioDtll = 0;
    for (int i = 0; i < kApoderados; ++i) {
        for (int a = 0; a < 2; ++a)
            axa.push_back({run(2 * i + a), rut(i), kAgno});
        for (int m = 3; m <= 12; ++m) {
            meses.push_back({++folioMens, rut(i), QStringLiteral("QRA001"), m, kAgno, QDate(kAgno, m, 10), 200000,
                             QStringLiteral("impg")});
            for (int a = 0; a < 2; ++a)
                dtll.push_back({++folioDtll, folioMens, run(2 * i + a), QStringLiteral("QRA001"), QStringLiteral("esco"),
                                m, kAgno, QDate(kAgno, m, 10), 100000, 100000, QStringLiteral("impg"),
                                QStringLiteral("5.5"), QStringLiteral("5")});
        }
    }
    for (int k = 0; k < relleno; ++k) {
        const int otro = 2 * kApoderados + k / 12;
        const int m = 1 + k % 12;
        dtll.push_back({++folioDtll, 0, run(otro), QStringLiteral("QRA001"), QStringLiteral("esco"), m,
                        2010 + (otro % 11), QDate(2010 + (otro % 11), m, 10), 100000, 100000, QStringLiteral("clda"),
                        QStringLiteral("5.5"), QStringLiteral("5")});
    }
    // The second half's March exempted whole in UF, and a coupon at the bank for each of their months.
    std::vector<platform::Params> libros, cupones;
    for (int i = kApoderados / 2; i < kApoderados; ++i) {
        libros.push_back({i + 1, rut(i), QStringLiteral("QRA001"), kAgno, QStringLiteral("16"), QStringLiteral("PE")});
        for (int m = 3; m <= 12; ++m)
            cupones.push_back({QStringLiteral("%1%2").arg(kAgno).arg(m - 2, 2, 10, QLatin1Char('0')), m,
                               QDate(kAgno, m, 10), 200000, QStringLiteral("PE"), i + 1});
    }
    for (auto& d : dtll)
        if (d[6].toInt() == kAgno && d[5].toInt() == 3 && d[1].toLongLong() > (kApoderados / 2) * 10)
            d[12] = QStringLiteral("0");
    cn.insertRows("INSERT INTO fnza_cuponeras (folio_cuponera, rut_apo, colegio, agno, banco, esta_fin)", libros);
    cn.insertRows("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera)", cupones);
    cn.insertRows("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno)", axa);
    cn.insertRows("INSERT INTO fnza_mensualidad (folio_mens, run_apo, colegio, mes, agno, fech_venc, monto_mens, "
                  "estado_mens)",
                  meses);
    cn.insertRows("INSERT INTO fnza_detalle_mensualidad (folio_dtll, folio_mens, run_alu, colegio, concepto, mes, agno, "
                  "fech_venc, monto_total, monto_tot_cuota, estado_dtll, monto_total_UF, monto_tot_cuota_UF)",
                  dtll);
    cn.execute("ANALYZE TABLE fnza_detalle_mensualidad, fnza_mensualidad, apo_x_alu, fnza_valor_uf, fnza_cuponeras, "
               "fnza_deta_cupones");
}

// Every guardian's plan back at 100,000 a fee, priced at no UF value, so each run has all of it to
// price again (a fee that stands at the day's value keeps its pesos untouched).
void reinicia(Connection& cn)
{
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_total = 100000, monto_exen_desc = 0, monto_tot_cuota = 100000, "
               "valor_uf_cuota = 0 WHERE folio_dtll <= ?",
               {kApoderados * 20});
    cn.execute("UPDATE fnza_mensualidad SET monto_mens = 200000 WHERE folio_mens <= ?", {kApoderados * 10});
    cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'impg' WHERE folio_dtll <= ?", {kApoderados * 20});
    cn.execute("UPDATE fnza_mensualidad SET estado_mens = 'impg' WHERE folio_mens <= ?", {kApoderados * 10});
    cn.execute("UPDATE fnza_deta_cupones SET estado = 'PE'");
    cn.execute("DELETE FROM fnza_cupones_retirados");
    cn.execute("DELETE FROM fnza_elimina_cobranza");
    cn.execute("DELETE FROM fnza_log_cuponeras");
}

// Bare ODBC, values bound; counts its statements.
class Bare {
public:
    explicit Bare(const std::string& cadena) : odbc_(cadena) {}
    std::vector<std::vector<std::string>> filas(const std::string& sql, const QVariantList& valores = {})
    {
        ++sentencias;
        return bench::bareRows(odbc_.dbc(), sql, valores);
    }
    quint64 sentencias = 0;

private:
    BareOdbc odbc_;
};

// The least work for one guardian, as a person would write it by hand, with the program's
// guarantees: one transaction; the UF value; the guardian's details, then his month rows, locked in
// key order and read (what chooses a fee: its student, concept, state, UF amounts); the open UF fees
// of his students priced in one UPDATE (the server's ROUND of an exact product, half away from zero,
// the value it stands at, and the state from the credit); S, T, P and the last student worked out
// from the locked rows; the settlement in one UPDATE; every month row given its details' total and
// state in one UPDATE joined to the totals; the audit row.
void menosTrabajo(Bare& b, const QString& apo)
{
    b.filas("START TRANSACTION");
    const std::string v = b.filas("SELECT CAST(valor AS CHAR) FROM fnza_valor_uf WHERE fecha = ?", {kDia})[0][0];
    const QString valorTexto = QString::fromStdString(v);
    const UF valor = *UF::deTexto(valorTexto);
    const auto detalles = b.filas(
        "SELECT d.folio_dtll, d.run_alu, d.mes, d.monto_tot_cuota_UF, "
        "d.concepto = 'esco' AND d.estado_dtll IN ('impg', 'abon') AND x.ci_alu IS NOT NULL "
        "AND (d.monto_total_UF <> 0 OR d.monto_tot_cuota_UF <> 0) FROM fnza_mensualidad m "
        "JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens "
        "LEFT JOIN apo_x_alu x ON x.ci_alu = d.run_alu AND x.agno = m.agno AND x.rut_apo = m.run_apo "
        "WHERE m.run_apo = ? AND m.agno = ? ORDER BY d.folio_dtll FOR UPDATE",
        {apo, kAgno});
    const auto meses = b.filas("SELECT folio_mens, mes, estado_mens FROM fnza_mensualidad WHERE run_apo = ? AND agno = ? "
                               "ORDER BY folio_mens FOR UPDATE",
                               {apo, kAgno});
    b.filas("UPDATE fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
            "JOIN apo_x_alu x ON x.ci_alu = d.run_alu AND x.agno = m.agno AND x.rut_apo = m.run_apo "
            "SET d.monto_total = ROUND(d.monto_total_UF * CAST(? AS DECIMAL(12,2))), "
            "d.monto_tot_cuota = ROUND(d.monto_tot_cuota_UF * CAST(? AS DECIMAL(12,2))), "
            "d.monto_exen_desc = ROUND(d.monto_total_UF * CAST(? AS DECIMAL(12,2))) - "
            "ROUND(d.monto_tot_cuota_UF * CAST(? AS DECIMAL(12,2))), d.valor_uf_cuota = ?, "
            "d.estado_dtll = CASE WHEN d.monto_abono = 0 THEN 'impg' WHEN d.monto_abono = d.monto_tot_cuota THEN 'clda' "
            "WHEN d.monto_abono < d.monto_tot_cuota THEN 'abon' ELSE 'cred' END "
            "WHERE m.run_apo = ? AND m.agno = ? AND d.concepto = 'esco' AND d.estado_dtll IN ('impg', 'abon') "
            "AND (d.monto_total_UF <> 0 OR d.monto_tot_cuota_UF <> 0)",
            {valorTexto, valorTexto, valorTexto, valorTexto, valorTexto, apo, kAgno});
    // S from each student's earliest open fee, P the earliest open month's, all of them open here.
    std::map<std::string, std::pair<int, UF>> primera;
    std::map<int, Pesos> porMes;
    std::string ultimo;
    for (const auto& d : detalles) {
        if (d[4] != "1")
            continue;
        const int mes = std::stoi(d[2]);
        const UF neto = *UF::deTexto(QString::fromStdString(d[3]));
        auto [p, nueva] = primera.try_emplace(d[1], mes, neto);
        if (!nueva && mes < p->second.first)
            p->second = {mes, neto};
        porMes[mes] += neto.enPesos(valor, common::Redondeo::MitadArriba);
        ultimo = std::max(ultimo, d[1]);
    }
    UF s;
    for (const auto& [alu, p] : primera)
        s = s + p.second;
    int mesAbierto = 99;
    for (const auto& m : meses)
        if (std::stoi(m[1]) > 2 && m[2] != "clda" && m[2] != "cred")
            mesAbierto = std::min(mesAbierto, std::stoi(m[1]));
    const std::optional<Pesos> d = finance::AjusteRedondeoUF(s, valor, porMes[mesAbierto],
                                                             static_cast<int>(primera.size()), 10);
    if (d)
        b.filas("UPDATE fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
                "SET d.monto_total = d.monto_total + ?, d.monto_tot_cuota = d.monto_tot_cuota + ? "
                "WHERE m.run_apo = ? AND m.agno = ? AND m.mes > 2 AND m.estado_mens IN ('impg', 'abon') "
                "AND d.run_alu = ? AND d.concepto = 'esco' AND d.estado_dtll IN ('impg', 'abon') "
                "AND (d.monto_total_UF <> 0 OR d.monto_tot_cuota_UF <> 0)",
                {d->valor(), d->valor(), apo, kAgno, QString::fromStdString(ultimo)});
    b.filas("UPDATE fnza_mensualidad m JOIN (SELECT d.folio_mens, SUM(d.monto_tot_cuota) AS total "
            "FROM fnza_mensualidad n JOIN fnza_detalle_mensualidad d ON d.folio_mens = n.folio_mens "
            "WHERE n.run_apo = ? AND n.agno = ? GROUP BY d.folio_mens) t ON t.folio_mens = m.folio_mens "
            "SET m.monto_mens = t.total, m.estado_mens = CASE WHEN m.estado_mens IN ('nula', 'reti', 'rpto') "
            "THEN m.estado_mens WHEN t.total = m.abono_mens THEN 'clda' WHEN m.abono_mens = 0 THEN 'impg' "
            "WHEN t.total > m.abono_mens THEN 'abon' ELSE 'cred' END WHERE m.monto_mens <> t.total",
            {apo, kAgno});
    b.filas("INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, run_apo, accion, "
            "accion_detalle, folio_inicial, folio_final) VALUES (?, ?, '10.0.0.9', 'pc', CURDATE(), CURTIME(), '', ?, "
            "'Cuotas UF', ?, 0, 0)",
            {QStringLiteral("CAJA1"), QStringLiteral("Cajera"), apo,
             QStringLiteral("Cuotas del año %1 a la UF del %2 (%3)").arg(kAgno).arg(kDia.toString("dd/MM/yyyy"), kValor)});
    b.filas("COMMIT");
}

void nuestro(Connection& cn, int i)
{
    finance::ActualizaCuotasUF(rut(i), kDia, kAgno, cn, finance::PerfilCuotasUF::Ventana(finance::ajustesCaja()));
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
        siembra(chica.connection(), 15000 - kApoderados * 20);
        test::TestDatabase grande;
        siembra(grande.connection(), 150000 - kApoderados * 20);
        std::printf("ledgers: %lld and %lld fee details\n",
                    chica.connection().scalar("SELECT COUNT(*) FROM fnza_detalle_mensualidad").toLongLong(),
                    grande.connection().scalar("SELECT COUNT(*) FROM fnza_detalle_mensualidad").toLongLong());

        Comparison compare(argc > 1 ? argv[1] : "");
        bool bien = true;
        std::vector<double> segundos;
        std::vector<std::shared_ptr<Connection>> conexiones;
        for (test::TestDatabase* base : {&chica, &grande}) {
            auto cn = base->openAnother();
            conexiones.push_back(cn);
            Bare bare(test::mariadbConnectionString(base->account(), base->name()).toStdString());
            const std::string tamano = base == &grande ? "150,000 details" : "15,000 details";
            const auto prepara = [&] { reinicia(base->connection()); };
            compare.atMost("UF repricing of " + std::to_string(kCorridos) + " guardians, " + tamano +
                               ": ours / the least work",
                           base == &grande ? 1.5 : 1.37,
                           {[&] {
                                for (int i = 0; i < kCorridos; ++i)
                                    nuestro(*cn, i);
                            },
                            [&] {
                                for (int i = 0; i < kCorridos; ++i)
                                    menosTrabajo(bare, rut(i));
                            },
                            prepara},
                           {bench::roundsToTime(5), 0.0});

            // Both once more, counted and timed.
            prepara();
            const quint64 antes = platform::statementsExecuted();
            QElapsedTimer reloj;
            reloj.start();
            for (int i = 0; i < kCorridos; ++i)
                nuestro(*cn, i);
            const double nuestras = double(platform::statementsExecuted() - antes) / kCorridos;
            segundos.push_back(reloj.nsecsElapsed() / 1e9);
            prepara();
            bare.sentencias = 0;
            for (int i = 0; i < kCorridos; ++i)
                menosTrabajo(bare, rut(i));
            const bool fijo = nuestras == double(static_cast<quint64>(nuestras)) && nuestras <= kSentenciasMaximas;
            std::printf("statements per guardian, %s: ours %.2f (aim: a whole number, at most %llu), the least work "
                        "%.2f%s\n",
                        tamano.c_str(), nuestras, static_cast<unsigned long long>(kSentenciasMaximas),
                        double(bare.sentencias) / kCorridos, fijo ? "" : "  <-- AIM MISSED");
            std::printf("a guardian, %s: ours %.2f ms\n", tamano.c_str(), segundos.back() * 1e3 / kCorridos);
            bien &= fijo;
            static double primeras = nuestras;
            if (nuestras != primeras) {
                std::printf("statements per guardian differ between the ledgers  <-- AIM MISSED\n");
                bien = false;
            }

            // Guardians whose March the repricing settles: its coupon leaves collection with it. One
            // first, uncounted, as the comparison above ran the other path before its count.
            prepara();
            nuestro(*cn, saldado(kCorridos));
            prepara();
            const quint64 antesCupon = platform::statementsExecuted();
            for (int i = 0; i < kCorridos; ++i)
                nuestro(*cn, saldado(i));
            const double conCupon = double(platform::statementsExecuted() - antesCupon) / kCorridos;
            const qint64 retirados =
                base->connection().scalar("SELECT COUNT(*) FROM fnza_deta_cupones WHERE estado = 'DE'").toLongLong();
            const bool fijoCupon = conCupon == double(static_cast<quint64>(conCupon)) &&
                                   conCupon <= kSentenciasConCupon && retirados == kCorridos;
            std::printf("statements per guardian whose March is left with nothing to pay, %s: ours %.2f (aim: a whole "
                        "number, at most %llu), %lld coupons taken out of collection (aim: %d)%s\n",
                        tamano.c_str(), conCupon, static_cast<unsigned long long>(kSentenciasConCupon),
                        static_cast<long long>(retirados), kCorridos, fijoCupon ? "" : "  <-- AIM MISSED");
            bien &= fijoCupon;
            static double primerasConCupon = conCupon;
            if (conCupon != primerasConCupon) {
                std::printf("statements per guardian with a coupon differ between the ledgers  <-- AIM MISSED\n");
                bien = false;
            }
        }
        compare.atMost("UF repricing of " + std::to_string(kCorridos) + " guardians: 150,000 / 15,000 details", 1.2,
                       {[&] {
                            for (int i = 0; i < kCorridos; ++i)
                                nuestro(*conexiones[1], i);
                        },
                        [&] {
                            for (int i = 0; i < kCorridos; ++i)
                                nuestro(*conexiones[0], i);
                        },
                        [&] {
                            reinicia(grande.connection());
                            reinicia(chica.connection());
                        }},
                       {bench::roundsToTime(5), 0.0});
        rc = compare.exitCode() != 0 || !bien ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_cuotas_uf: %s\n", e.what());
        rc = 2;
    }
    return rc;
}
