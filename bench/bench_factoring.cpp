// The factoring window's sale on a register of 50,000 cheques: a holder listed ("Ver") and every one of the
// holder's cheques marked and sold to a company ("Exportar Excel", the workbook left out), for a holder of 20
// cheques and one of 200, against its least work through bare ODBC in interleaved rounds, the seeded tables
// analysed first (each side run once before, printed). The least work is the same job written by hand to be
// fast with the same guarantees: the same listing query, then one transaction that holds the company, locks
// the chosen cheques in folio order reading whether each still qualifies (no company, a state named "Vigente"
// or "Factoring"), and sells them and writes their audit rows in one UPDATE and one INSERT … SELECT. Aims:
// the ratio at most 1.42 for 200 cheques and 1.57 for 20 (1.06 to 1.18 and 1.19 to 1.2 measured, 1.09
// and 1.2 on a quiet machine). The hand
// form prepares each statement once and runs it again with the next sale's values, and keeps its
// connection out of autocommit, so that a sale begins with its first statement and ends with its commit,
// as the program's does right after the last one: preparing each statement anew and setting autocommit
// off and on again around the transaction, an exchange each, it ran slower than the program (about 0.84
// to 0.92 of it with 20 cheques). Each aim is held near its figure and a sale twice as slow fails. The statements of a sale held at what it sends, 6,
// the same at both sizes (set-based: one per cheque would grow); the time for 200 cheques at most 7.5 times
// that for 20. Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "finance/cheques/factoring.h"
#include "finance/cheques/venta_factoring.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

namespace {

using namespace kalmeo;

constexpr int kRegistroFactoring = 50000;
constexpr double kSentenciasVenta = 6;  // of a sale, whatever its cheques
// Against the least work for a holder of 20 cheques and of 200 (see above).
constexpr double kMetaVenta[2] = {1.57, 1.42};
const finance::EmpresaFactoring kEmpresaFactoring{123, QStringLiteral("123 - Factoring Ciento Veintitrés")};

// The holder of the sale at each size, and the cheques the holder signed.
struct TitularVenta {
    QString run;
    int cheques;
};
const TitularVenta kTitularesVenta[2] = {{QStringLiteral("5000020-1"), 20}, {QStringLiteral("5000200-2"), 200}};

// The register: the two holders' cheques, in states 1 and 5 ("Vigente", "Factoring"), none sold;
// the rest spread over 4,000 holders, one in ten already sold to company 7, the others in states 1
// to 5.
void cargaFactoring(platform::Connection& cn)
{
    cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE'), ('012', 'BANCO ESTADO'), "
               "('016', 'BCI'), ('037', 'SANTANDER')");
    cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (7, 'Factoring Siete'), (12, 'Doce Capital'), "
               "(123, 'Factoring Ciento Veintitrés')");
    static const char* bancos[] = {"001", "012", "016", "037"};
    int propios = 0;
    for (const TitularVenta& t : kTitularesVenta)
        propios += t.cheques;
    bench::insertaEnLotes(
        cn,
        "INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, agno, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
        "run_titular, nom_titular, monto_chq, estado_chq, cod_estado, cod_factoring, verificacion) VALUES ",
        kRegistroFactoring, [&](int i) {
            QString titular = QStringLiteral("%1-K").arg(10000000 + i % 4000);
            int estado = 1 + i % 5;
            QString empresa = i % 10 == 3 ? QStringLiteral("7") : QStringLiteral("NULL");
            if (i < propios) {
                titular = i < kTitularesVenta[0].cheques ? kTitularesVenta[0].run : kTitularesVenta[1].run;
                estado = i % 4 == 0 ? 5 : 1;
                empresa = QStringLiteral("NULL");
            }
            return QStringLiteral("(%1, '9-9', 2026, '%2', '%3', 'A', '%4', '%5', '%6', 'TITULAR %7', %8, 'cart', %9, %10, "
                                  "%11)")
                .arg(i + 1)
                .arg(QLatin1String(bancos[i % 4]))
                .arg(QStringLiteral("%1").arg(i % 997, 7, 10, QLatin1Char('0')))
                .arg(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')))
                .arg(QDate(2026, 1, 1).addDays(i % 365).toString(Qt::ISODate))
                .arg(titular)
                .arg(i % 4000)
                .arg(50000 + i % 7 * 1000)
                .arg(estado)
                .arg(empresa)
                .arg(i % 3 ? QStringLiteral("'V%1'").arg(i % 100) : QStringLiteral("NULL"));
        });
}

// Every cheque of the two holders back to unsold, the audit emptied: untimed, before each run.
void deshaceVentas(platform::Connection& cn)
{
    cn.execute("UPDATE fnza_cheques_recibidos SET cod_estado = IF(folio_chq % 4 = 1, 5, 1), cod_factoring = NULL, "
               "fecha_factoring = NULL WHERE run_titular IN (?, ?)",
               {kTitularesVenta[0].run, kTitularesVenta[1].run});
    cn.execute("DELETE FROM fnza_historico_log");
}

// What the window does: the holder's listing as its grid shows it, every row marked, the rows to
// sell chosen and sold.
int ventaNuestra(const TitularVenta& t, platform::Connection& cn)
{
    const platform::RecordSet rs = finance::ChequesFactoringDeTitular(t.run, cn);
    std::vector<QStringList> grilla;
    grilla.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        QStringList fila{QString::number(i + 1)};
        for (int c = 0; c < rs.columnCount(); ++c) {
            const platform::Field campo = rs.at(i, c);
            fila << (campo.isNull() ? QStringLiteral("Null") : common::textoCampo(campo));
        }
        fila.last() = QStringLiteral("SI");
        grilla.push_back(std::move(fila));
    }
    return static_cast<int>(
        finance::VendeChequesFactoring(finance::ChequesParaVender(grilla), kEmpresaFactoring, cn).vendidos.size());
}

const std::string kListadoBare =
    "SELECT c.folio_chq, c.run_titular, c.nom_titular, b.descripcion, c.chq_numero, c.verificacion, c.banco_plaza, "
    "c.cta_cte, DATE_FORMAT(c.chq_fecha, '%d-%M-%Y'), c.monto_chq, e.estado, COALESCE(f.factoring, ''), "
    "COALESCE(d.estado, ''), 'NO' FROM fnza_cheques_recibidos c JOIN fnza_cod_banco b ON b.banco = c.banco "
    "JOIN fnza_estados_cheques e ON e.cod_est = c.cod_estado LEFT JOIN fnza_factoring f ON f.cod_fac = c.cod_factoring "
    "LEFT JOIN fnza_codigos_cheque_devuelto d ON d.cod_est = c.cod_devuelto "
    "WHERE c.run_titular = ? AND c.cod_factoring IS NULL";

// The same by hand: the listing read, then one transaction: the company held, the chosen cheques
// locked in folio order with what still qualifies read under the lock, one UPDATE, one INSERT …
// SELECT of the audit rows, the commit. Each statement prepared once on the connection and run again
// with new values, and the connection kept out of autocommit (`sentencias` set so by its caller), so
// that a sale begins with its first statement and ends with its commit, as a hand-written program
// selling again and again would send it.
int ventaBare(bench::PreparedStatements& sentencias, const TitularVenta& t)
{
    QVariantList elegidos;
    for (const auto& fila : sentencias.run(QByteArray::fromStdString(kListadoBare), {t.run}))
        if (fila[10] == "Vigente" || fila[10] == "Factoring")
            elegidos << QVariant(std::stoll(fila[0]));
    if (elegidos.isEmpty()) {
        sentencias.commit();
        return 0;
    }
    sentencias.run("SELECT cod_fac FROM fnza_factoring WHERE cod_fac = ? LOCK IN SHARE MODE", {kEmpresaFactoring.codigo});
    QVariantList vendibles;
    for (const auto& fila : sentencias.run(
             QByteArray::fromStdString(
                 "SELECT folio_chq FROM fnza_cheques_recibidos WHERE folio_chq IN (" + bench::marcasIn(elegidos.size()) +
                 ") AND cod_factoring IS NULL AND cod_estado IN (SELECT cod_est FROM fnza_estados_cheques WHERE "
                 "estado IN ('Vigente', 'Factoring')) ORDER BY folio_chq FOR UPDATE"),
             elegidos))
        vendibles << QVariant(std::stoll(fila[0]));
    const int n = static_cast<int>(vendibles.size());
    if (n > 0) {
        sentencias.run(QByteArray::fromStdString(
                           "UPDATE fnza_cheques_recibidos SET cod_estado = 5, cod_factoring = ?, fecha_factoring = NOW() "
                           "WHERE folio_chq IN (" + bench::marcasIn(n) + ")"),
                       QVariantList{kEmpresaFactoring.codigo} + vendibles);
        sentencias.run(QByteArray::fromStdString(
                           "INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, "
                           "run_apo, accion, accion_detalle, folio_inicial, folio_final) SELECT 'bench', 'Bench', '', '', "
                           "CURDATE(), CURTIME(), run_titular, run_titular, 'Cambio de Estado', CONCAT('Se ha cambiado a "
                           "factoring ', ?, ' el cheque del titular con rut ', run_titular, ' CTA. CTE. ', cta_cte, "
                           "' N° cheque ', chq_numero, ' con fecha ', DATE_FORMAT(chq_fecha, '%d-%M-%Y'), ' y monto ', "
                           "monto_chq), folio_chq, folio_chq FROM fnza_cheques_recibidos WHERE folio_chq IN (" +
                           bench::marcasIn(n) + ") ORDER BY folio_chq"),
                       QVariantList{kEmpresaFactoring.entrada} + vendibles);
    }
    sentencias.commit();
    return n;
}

// What a sale left: the cheques sold with their company, and their audit rows' folios and texts.
QString resumenVenta(platform::Connection& cn)
{
    return cn
        .scalar("SELECT CONCAT((SELECT COUNT(*) FROM fnza_cheques_recibidos WHERE cod_factoring = 123 AND cod_estado = 5 "
                "AND fecha_factoring IS NOT NULL), ' / ', (SELECT MD5(GROUP_CONCAT(folio_inicial, folio_final, ci_alu, "
                "run_apo, accion_detalle ORDER BY folio_inicial)) FROM fnza_historico_log))")
        .toString();
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        auto& login = common::loginState();
        login.NombreUsuario = QStringLiteral("Bench");
        login.UsuarioActual = QStringLiteral("bench");
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        test::TestDatabase base;
        platform::Connection& siembra = base.connection();
        cargaFactoring(siembra);
        auto cn = base.openAnother();
        bench::BareOdbc bare(test::mariadbConnectionString(base.account(), base.name()).toStdString());
        // The month's Spanish name in the listing's date, as the program's sessions have it.
        bench::bareRows(bare.dbc(), "SET lc_time_names = 'es_CL'");
        bench::PreparedStatements sentencias(bare.dbc());
        sentencias.autocommit(false);

        const std::string tamanos[2] = {"20 cheques", "200 cheques"};
        bench::AtSize venta[2];
        for (int t = 0; t < 2; ++t) {
            const TitularVenta& titular = kTitularesVenta[t];
            std::printf("=== a holder of %s, a register of %d\n", tamanos[t].c_str(), kRegistroFactoring);
            const auto nuestra = [&] {
                if (ventaNuestra(titular, *cn) != titular.cheques)
                    throw std::runtime_error("the sale did not sell every cheque of the holder");
            };
            const auto desnuda = [&] {
                if (ventaBare(sentencias, titular) != titular.cheques)
                    throw std::runtime_error("the hand-written sale did not sell every cheque of the holder");
            };
            const auto deshace = [&] { deshaceVentas(siembra); };
            if (t == 0) {
                deshace();
                bench::onceWithoutAnalyze("factoring sale", nuestra, [&] {
                    deshace();
                    desnuda();
                });
                siembra.execute("ANALYZE TABLE fnza_cheques_recibidos, fnza_factoring, fnza_estados_cheques");
            }

            // Both sides sell the same cheques with the same audit rows.
            deshace();
            venta[t].statementsPerUnit = double(bench::statementsOf(nuestra));
            const QString nuestro = resumenVenta(siembra);
            deshace();
            desnuda();
            const QString plano = resumenVenta(siembra);
            std::printf("cheques sold / audit rows' digest: %s\n", qPrintable(nuestro));
            if (nuestro != plano)
                throw std::runtime_error("the two sales differ: " + plano.toStdString());

            const std::string deVenta =
                "listing a holder and selling " + tamanos[t] + " to a company, register of 50,000 / least work";
            comparacion.atMost(deVenta, kMetaVenta[t], {nuestra, desnuda, deshace});
            venta[t].seconds = bench::oursSeconds(comparacion, deVenta, nuestra, deshace);
        }
        std::printf("=== %s against %s\n", tamanos[1].c_str(), tamanos[0].c_str());
        const bool bien = bench::holdsAtBothSizes("factoring sale", "sale", tamanos, venta, kSentenciasVenta, 7.5);
        return bien ? comparacion.exitCode() : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_factoring: %s\n", e.what());
        return 2;
    }
}
