// A guardian blocked from the blacklist window ("Ingresar"): the row written in the network's shared
// list and in the campus copy with its log row, on a shared list of 2,000 rows and of 20,000,
// against its least work through bare ODBC in interleaved rounds. The least work is the same job
// written by hand to be fast with the same guarantees: a transaction on each database, the
// person's lock row taken in the shared one, the duplicate test under it, the shared row inserted
// (its insertion time read back), the log row, the campus row with the same time, the shared
// commit and then the campus one.
// Aims: the ratio at most 1.51 on the list of 2,000 rows and 1.46 on that of 20,000 (1.3 times the
// 1.16 and 1.12 measured). The hand form keeps its statements prepared and runs them again with the
// next guardian's values, and its transactions begin with their first statement, as the program's
// do right after the last insertion's commits: sent as text on a new handle each time, with
// autocommit set off and on again around each transaction, it took about 1.6 ms where it takes
// 1.1, and the program ran at 0.61 to 0.65 of it. The aims are held near the figures, so that an
// insertion twice as slow fails. The 5 statements an insertion sends, at both sizes; the time on the
// large list at most 1.7 times that on the small (the medians of five runs of ten insertions on each
// list, a pair of databases each, taken in turns). Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"

#include "common/login_state.h"
#include "finance/collection/lista_negra.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace kalmeo;

constexpr int kListaCompartida = 20000;
constexpr double kSentenciasPorIngreso = 5;
// The ratio's, on the list of 2,000 rows and on that of 20,000 (see the opening comment).
constexpr double kMetaIngreso[2] = {1.51, 1.46};

// The check digit of a RUT's number.
QString listaNegraDigito(int numero)
{
    int suma = 0, peso = 2;
    for (int n = numero; n > 0; n /= 10) {
        suma += (n % 10) * peso;
        peso = peso == 7 ? 2 : peso + 1;
    }
    const int r = 11 - suma % 11;
    return r == 11 ? QStringLiteral("0") : r == 10 ? QStringLiteral("K") : QString::number(r);
}

// `desde` to `hasta` rows of guardians, over 40 campuses, six years and every month, a few with
// two cheques in a month; the campus copy holds its campus's share.
void siembraListaNegra(platform::Connection& comunes, platform::Connection& campus, int desde, int hasta)
{
    const auto fila = [](int i) {
        const int persona = 20000000 + i / 3;
        return QStringLiteral("('%1-%2', 'NOMBRE %3', 'PATERNO %4', 'MATERNO %5', 'QRA%6', 'Cheque protestado', '', '', '', "
                              "'', 0, %7, %8, 1, '2024-03-01 10:00:00', %9, '%10', %11, '', '1111-11-11')")
            .arg(persona)
            .arg(listaNegraDigito(persona))
            .arg(i % 977)
            .arg(i % 1499)
            .arg(i % 743)
            .arg(i % 40, 3, 10, QLatin1Char('0'))
            .arg(1 + i % 12)
            .arg(2020 + i % 6)
            .arg(1 + i % 6)
            .arg(i)
            .arg(50000 + i % 9 * 10000);
    };
    const QString cabecera = QStringLiteral(
        "INSERT INTO fnza_lista_negra_apoderados (ci_apo, nom_apo, ape_apo_pat, ape_apo_mat, colegio, motivo, ci_tit, nom_tit, "
        "ape_pat_tit, ape_mat_tit, autorizado, mes, agno, bloqueado, fecha, banco_cheque, numero_cheque, monto_cheque, "
        "telefono_cheque, fecha_cheque) VALUES ");
    bench::insertaEnLotes(comunes, cabecera, hasta - desde, [&](int i) { return fila(desde + i); });
    bench::insertaEnLotes(campus, cabecera, (hasta - desde) / 40, [&](int i) { return fila(desde + i * 40); });
}

finance::CajasApoderado cajasBloqueo(int numero)
{
    finance::CajasApoderado c;
    c.rut = QString::number(numero);
    c.digito = listaNegraDigito(numero);
    c.nombres = QStringLiteral("Ana María");
    c.apellidoPaterno = QStringLiteral("Soto");
    c.apellidoMaterno = QStringLiteral("Rojas");
    c.textoColegio = QStringLiteral("Colegio Norte");
    c.colegio = QStringLiteral("QRA001");
    c.rutTitular = QStringLiteral("7654321");
    c.digitoTitular = QStringLiteral("6");
    c.nombresTitular = QStringLiteral("Luis");
    c.apellidoPaternoTitular = QStringLiteral("Soto");
    c.apellidoMaternoTitular = QStringLiteral("Vera");
    c.agno = QStringLiteral("2025");
    c.mes = QStringLiteral("Marzo");
    c.motivo = QStringLiteral("Cheque protestado");
    c.bloqueado = true;
    c.banco = QStringLiteral("B12");
    c.numeroCheque = QStringLiteral("4411");
    c.monto = QStringLiteral("150.000");
    c.telefono = QStringLiteral("225551234");
    c.fechaCheque = QDate(2025, 3, 5);
    return c;
}

const std::string kColumnasBare =
    "ci_apo, nom_apo, ape_apo_pat, ape_apo_mat, colegio, motivo, ci_tit, nom_tit, ape_pat_tit, ape_mat_tit, autorizado, "
    "mes, agno, bloqueado, banco_cheque, numero_cheque, monto_cheque, telefono_cheque, fecha_cheque";

// The same insertion by hand, each statement prepared once on its connection and run again with the
// next guardian's values, both connections kept out of autocommit by the caller, so that each
// transaction begins with its first statement and ends with its commit.
void ingresoBare(bench::PreparedStatements& comunes, bench::PreparedStatements& campus, int numero)
{
    const QString rut = QStringLiteral("%1-%2").arg(numero, 8, 10, QLatin1Char('0')).arg(listaNegraDigito(numero));
    const QVariantList fila{rut, "Ana María", "Soto", "Rojas", "QRA001", "Cheque protestado", "7654321-6", "Luis", "Soto",
                            "Vera", 0, 3, 2025, 1, 12, "4411", 150000, "225551234", QDate(2025, 3, 5)};
    comunes.run("INSERT INTO kalmeo_bloqueos (nombre, dueno, tomado) VALUES (?, 'bench', NOW()) "
                "ON DUPLICATE KEY UPDATE tomado = VALUES(tomado), vez = vez + 1",
                {QStringLiteral("lista_negra ") + rut});
    const bool repetido = !comunes.run("SELECT 1 FROM fnza_lista_negra_apoderados WHERE ci_apo = ? AND agno = ? "
                                       "AND mes = ? AND motivo = ? AND numero_cheque = ? LIMIT 1",
                                       {rut, 2025, 3, "Cheque protestado", "4411"})
                               .empty();
    if (repetido)
        throw std::runtime_error("the hand-written insertion found its row already there");
    const std::string insercion = "INSERT INTO fnza_lista_negra_apoderados (" + kColumnasBare +
                                  ", fecha) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ";
    const auto hecha = comunes.run(QByteArray::fromStdString(insercion + "NOW()) RETURNING fecha"), fila);
    comunes.run("INSERT INTO fnza_historico_log_bloqueados (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, "
                "ci_alu, run_apo, accion, accion_detalle) VALUES ('bench', 'Bench', '', '', CURDATE(), "
                "CURTIME(), ?, ?, 'Bloqueo de Apoderado', ?)",
                {rut, rut, QStringLiteral("Se bloqueo a apoderado Soto Rojas Ana María con rut ") + rut});
    QVariantList copia = fila;
    copia << QString::fromStdString(hecha.at(0).at(0));
    campus.run(QByteArray::fromStdString(insercion + "?)"), copia);
    comunes.commit();
    campus.commit();
}

// A guardian's row in both copies, its insertion time left out, with its log rows.
QString huellaIngreso(platform::Connection& comunes, platform::Connection& campus, const QString& rut)
{
    const QString sql = QStringLiteral("SELECT CONCAT_WS('|', %1) FROM fnza_lista_negra_apoderados WHERE ci_apo = ?")
                            .arg(QString::fromStdString(kColumnasBare));
    return comunes.scalar(sql, {rut}).toString() + QStringLiteral(" / ") + campus.scalar(sql, {rut}).toString() +
           QStringLiteral(" / ") +
           comunes
               .scalar("SELECT GROUP_CONCAT(accion, accion_detalle) FROM fnza_historico_log_bloqueados WHERE ci_alu = ?",
                       {rut})
               .toString() +
           QStringLiteral(" / ") +
           QString::number(comunes.scalar("SELECT COUNT(*) FROM fnza_lista_negra_apoderados a JOIN fnza_lista_negra_apoderados b "
                                          "ON b.ci_apo = a.ci_apo AND b.id <> a.id WHERE a.ci_apo = ?",
                                          {rut})
                               .toLongLong());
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
        // Each size its own shared list and campus copy, both kept, so that the growth times the
        // insertions on them in turns at the end: timed size after size in the comparison's rounds, it
        // read 0.9 in one quiet run and 1.3 in another.
        struct Listas {
            test::TestDatabase base;
            test::TestDatabase baseComunes{test::TestDatabase::Comunes{}};
            std::shared_ptr<platform::Connection> comunes, campus;
            std::unique_ptr<bench::BareOdbc> bareComunes, bareCampus;
            std::unique_ptr<bench::PreparedStatements> sentenciasComunes, sentenciasCampus;
        };
        std::unique_ptr<Listas> listas[2];
        int siguiente = 30000000;
        const auto inserta = [&](Listas& l) {
            const finance::ResultadoListaNegra r = finance::InsertaApoderado(cajasBloqueo(siguiente++), *l.comunes, *l.campus);
            if (r.estado != finance::ResultadoListaNegra::Estado::Hecho)
                throw std::runtime_error("the insertion was not done: " + r.mensajes.front().text.toStdString());
        };
        const std::string tamanos[2] = {"a shared list of 2,000 rows", "a shared list of 20,000 rows"};
        bench::AtSize ingreso[2];
        for (int t = 0; t < 2; ++t) {
            listas[t] = std::make_unique<Listas>();
            Listas& l = *listas[t];
            test::TestDatabase& base = l.base;
            test::TestDatabase& baseComunes = l.baseComunes;
            test::runSqlFile(baseComunes.connection(), test::sourceDir() + "/db/comunes/comunes_kalmeo.sql");
            l.comunes = baseComunes.openAnother();
            l.campus = base.openAnother();
            const auto& comunes = l.comunes;
            const auto& campus = l.campus;
            l.bareComunes = std::make_unique<bench::BareOdbc>(
                test::mariadbConnectionString(baseComunes.account(), baseComunes.name()).toStdString());
            l.bareCampus =
                std::make_unique<bench::BareOdbc>(test::mariadbConnectionString(base.account(), base.name()).toStdString());
            l.sentenciasComunes = std::make_unique<bench::PreparedStatements>(l.bareComunes->dbc());
            l.sentenciasCampus = std::make_unique<bench::PreparedStatements>(l.bareCampus->dbc());
            bench::PreparedStatements& sentenciasComunes = *l.sentenciasComunes;
            bench::PreparedStatements& sentenciasCampus = *l.sentenciasCampus;
            sentenciasComunes.autocommit(false);
            sentenciasCampus.autocommit(false);
            const int filas = t == 0 ? kListaCompartida / 10 : kListaCompartida;
            siembraListaNegra(baseComunes.connection(), base.connection(), 0, filas);
            std::printf("=== %s\n", tamanos[t].c_str());
            const auto nuestra = [&] { inserta(l); };
            const auto desnuda = [&] { ingresoBare(sentenciasComunes, sentenciasCampus, siguiente++); };
            if (t == 0)
                bench::onceWithoutAnalyze("blacklist insertion", nuestra, desnuda);
            baseComunes.connection().execute("ANALYZE TABLE fnza_lista_negra_apoderados, kalmeo_bloqueos");
            base.connection().execute("ANALYZE TABLE fnza_lista_negra_apoderados");

            // Both sides leave the same rows.
            const int nuestro = siguiente;
            ingreso[t].statementsPerUnit = double(bench::statementsOf(nuestra));
            const int suyo = siguiente;
            desnuda();
            const auto rutDe = [](int n) { return QStringLiteral("%1-%2").arg(n, 8, 10, QLatin1Char('0')).arg(listaNegraDigito(n)); };
            QString a = huellaIngreso(*comunes, *campus, rutDe(nuestro));
            QString b = huellaIngreso(*comunes, *campus, rutDe(suyo));
            std::printf("a blocked guardian in both copies with its log: %s\n", qPrintable(a));
            if (a.replace(rutDe(nuestro), "R") != b.replace(rutDe(suyo), "R") || a.isEmpty())
                throw std::runtime_error("the two insertions differ: " + b.toStdString());

            const std::string nombre =
                "blocking a guardian in both copies with its log, " + tamanos[t] + " / least work";
            comparacion.atMost(nombre, kMetaIngreso[t], {nuestra, desnuda});
        }
        // Each run ten insertions, five runs of each size in turns.
        const auto diez = [&](int t) {
            return bench::Sized{[&, t] {
                for (int i = 0; i < 10; ++i)
                    inserta(*listas[t]);
            }};
        };
        const bench::Growth crecimiento = bench::growthInTurns(diez(0), diez(1), 5);
        ingreso[0].seconds = crecimiento.small / 10;
        ingreso[1].seconds = crecimiento.large / 10;
        std::printf("=== %s against %s\n", tamanos[1].c_str(), tamanos[0].c_str());
        const bool bien =
            bench::holdsAtBothSizes("blacklist insertion", "insertion", tamanos, ingreso, kSentenciasPorIngreso, 1.7);
        return bien ? comparacion.exitCode() : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_lista_negra: %s\n", e.what());
        return 2;
    }
}
