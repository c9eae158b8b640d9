// The bills of exchange against the least work, on campuses of two sizes ten times apart:
//  - "&Imprimir" of the bills list (ImprimeLetras) printing 300 and 3,000 new bills to LPT1 on a
//    file, over a table already holding ten times as many bills of the year before, against the
//    same job by hand through bare ODBC in its fastest form, with the same guarantees: each bill and
//    its audit row in a transaction of its own under the campus's lock row, with the fewest
//    statements (the lock row, one read of the three conditions on the keys the program reads them
//    by: the student still the guardian's, no live bill of the guardian's year and due date, the
//    folio free; the insert returning its internal folio, the audit row), each prepared once and
//    run again for every bill, and the same bytes written to the port's file in one buffered write.
// The program sends the same four statements a bill (and one for the run's settings), each kept
// prepared for the session; a transaction that follows another's commit at once begins without an
// exchange of its own, as the bare side's do (it had cost two more: autocommit set off and on
// again around each, seven exchanges a bill against five, about 1.6 times the bare side's time).
// The read of the three conditions, a union of three keyed reads, went as new text for every bill,
// parsed and planned again each time where the hand form prepares it once: 1.35 to 1.45 times;
// kept prepared, about 1.15. Before every run of either side the bills and audit rows deleted
// are purged (waited for), not left to the server's background during the next run. Prints the
// ratio (aim: at most 1.5 at 3,000 bills), the statements of a print run at both sizes (what it
// sends: four a bill and one for the run) and how the time grows from 300 to 3,000 bills (at most
// 12 times); exits 1 when an aim is missed.

#include "bench_letras_comun.h"
#include "bench_sizes.h"
#include "bench_support.h"

#include "common/impresoras.h"
#include "common/login_state.h"
#include "finance/bills/impresion_letras.h"
#include "platform/database.h"
#include "testkit/env_scope.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kalmeo;

namespace {

// The two sizes; the coarse guard of the test suite prints a third as many, 100 and 1,000 bills.
int letrasDe(int t)
{
    return (bench::coarseGuard() ? 1 : 3) * (t == 0 ? 100 : 1000);
}
constexpr double kObjetivoLetras = 1.5;
// A print run's statements: four a bill and one for the run.
constexpr double kSentenciasPorLetra = 4;
constexpr double kSentenciasPorCorrida = 1;
const QString kColegioBench = QStringLiteral("QRA001");

// Ten bills of 2025 for every bill the run prints, a tenth of them annulled.
void siembraLetras(platform::Connection& c, int letras)
{
    c.execute(QStringLiteral("INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, fecha_letra, "
                             "monto_letra, run_alu, run_apo, periodo_ini, periodo_fin, fecha_emision, estado_letra, "
                             "factoring) SELECT seq, 2025, 'QRA001', LPAD(seq DIV 3, 10, '0'), "
                             "'2025-06-10' + INTERVAL (seq MOD 3) * 3 MONTH, 400000, LPAD(seq DIV 3, 10, '1'), "
                             "LPAD(seq DIV 3, 10, '0'), 3, 6, '2025-03-02', IF(seq MOD 10 = 0, 'A', 'V'), 'N' "
                             "FROM seq_1_to_%1")
                  .arg(letras * 10));
    c.execute("ANALYZE TABLE fnza_letra_cab, fnza_historico_log, kalmeo_bloqueos");
}

// The run's bills: one acceptor each, due in June of 2026, on folios past the seeded ones.
std::vector<finance::FilaLetra> filasBench(int letras)
{
    std::vector<finance::FilaLetra> filas;
    for (int i = 1; i <= letras; ++i) {
        finance::FilaLetra f;
        f.item = i;
        f.folio = 1000000 + i;
        f.rutAceptante = QStringLiteral("%1-K").arg(i, 8, 10, QLatin1Char('0'));
        f.nombreAceptante = QStringLiteral("ACEPTANTE NÚMERO %1 DE LA MEDICIÓN").arg(i);
        f.vencimiento = QDate(2026, 6, 10);
        f.agno = 2026;
        f.valor = 400000 + i;
        f.domicilio = QStringLiteral("AVENIDA LOS AROMOS %1").arg(i);
        f.comuna = QStringLiteral("SAN PEDRO DE LA PAZ");
        f.ciudad = QStringLiteral("CONCEPCIÓN");
        f.rutAlumno = QStringLiteral("%1-2").arg(i, 8, 10, QLatin1Char('0'));
        f.nombreAlumno = QStringLiteral("ALUMNO %1").arg(i);
        f.rutApoderado = f.rutAceptante;
        f.nombreApoderado = f.nombreAceptante;
        f.x = 1;
        f.nMesIni = 3;
        f.nMesFin = 6;
        f.fechaEmision = QDate(2026, 3, 2);
        f.colegio = kColegioBench;
        filas.push_back(f);
    }
    return filas;
}

// Before every run of either side (untimed): the year's bills and their audit rows gone again.
void reponeLetras(platform::Connection& c)
{
    c.execute("DELETE FROM fnza_letra_cab WHERE agno = 2026");
    c.execute("DELETE FROM fnza_historico_log");
}

// The same job by hand, in its fastest form: its four statements prepared once on the connection
// and run again for every bill, each bill in a transaction of its own under the campus's lock row
// (the row taken as the program takes it), one read of the conditions on the keys the program reads
// them by (the student's guardianship of the year, a live bill of the guardian's year and due date,
// the physical folio), the insert returning its internal folio and the audit row; then the job's
// bytes in one write.
void impresionDesnuda(bench::PreparedStatements& b, const std::vector<finance::FilaLetra>& filas,
                      const QByteArray& trabajo, const QString& archivo)
{
    const common::LoginState& s = common::loginState();
    b.autocommit(false);
    for (const finance::FilaLetra& f : filas) {
        b.run("INSERT INTO kalmeo_bloqueos (nombre, dueno, tomado) VALUES ('letras', ?, NOW()) ON DUPLICATE KEY "
              "UPDATE dueno = VALUES(dueno), tomado = VALUES(tomado), vez = vez + 1",
              {s.NombreUsuario});
        const auto impide =
            b.run("SELECT EXISTS (SELECT 1 FROM apo_x_alu WHERE ci_alu = ? AND agno = ? AND rut_apo <> ? LOCK IN SHARE "
                  "MODE) AND NOT EXISTS (SELECT 1 FROM apo_x_alu WHERE ci_alu = ? AND agno = ? AND rut_apo = ? LOCK IN "
                  "SHARE MODE), EXISTS (SELECT 1 FROM fnza_letra_cab WHERE run_apo = ? AND agno = ? AND fecha_letra = ? "
                  "AND estado_letra <> 'A' LOCK IN SHARE MODE), EXISTS (SELECT 1 FROM fnza_letra_cab WHERE "
                  "folio_fisico = ? LOCK IN SHARE MODE)",
                  {f.rutAlumno, f.agno, f.rutApoderado, f.rutAlumno, f.agno, f.rutApoderado, f.rutApoderado, f.agno,
                   f.vencimiento, f.folio});
        if (impide.size() != 1 || impide[0] != std::vector<std::string>{"0", "0", "0"})
            throw std::runtime_error("the bare side found bill " + std::to_string(f.folio) + " kept from its store");
        b.run("INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, fecha_letra, monto_letra, "
              "run_alu, run_apo, periodo_ini, periodo_fin, fecha_emision, estado_letra, factoring) VALUES (?, ?, ?, ?, ?, "
              "?, ?, ?, ?, ?, ?, 'V', 'N') RETURNING folio_interno",
              {f.folio, f.agno, f.colegio, f.rutAceptante, f.vencimiento, f.valor, f.rutAlumno, f.rutApoderado,
               f.nMesIni, f.nMesFin, f.fechaEmision});
        b.run("INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, run_apo, "
              "accion, accion_detalle, folio_inicial, folio_final) VALUES (?, ?, ?, ?, CURDATE(), CURTIME(), ?, ?, "
              "'Generación de letra', ?, ?, ?)",
              {s.UsuarioActual, s.NombreUsuario, s.IPLocal, QStringLiteral("BENCH"), f.rutAlumno, f.rutAceptante,
               QStringLiteral("Se ha generado la letra con folio %1").arg(f.folio), f.folio, f.folio});
        b.commit();
    }
    b.autocommit(true);
    bench::escribeTrabajoDesnudo(archivo, trabajo);
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        bench::cajeraDeLaMedicion();
        QTemporaryDir dir;
        const test::EnvScope sistema("KALMEO_SYSTEM_DIR", dir.path());
        common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("lpt1.prn")));

        bench::AtSize at[2];
        for (int t = 0; t < 2; ++t) {
            const int n = letrasDe(t);
            std::printf("=== %d bills printed\n", n);
            test::TestDatabase db;
            platform::Connection& cn = db.connection();
            siembraLetras(cn, n);
            bench::BareOdbc bare(test::mariadbConnectionString(db.account(), db.name()).toStdString());
            bench::PreparedStatements preparadas(bare.dbc());

            std::vector<finance::FilaLetra> filas;
            const auto prepara = [&] {
                reponeLetras(cn);
                filas = filasBench(n);
                bench::waitForPurge(cn);
            };
            const auto imprime = [&] {
                const finance::CorridaImpresion r = finance::ImprimeLetras(filas, cn);
                if (r.fallo || r.guardadas != n)
                    throw std::runtime_error("the print run stored " + std::to_string(r.guardadas) + " bills: " +
                                             r.fallaDescripcion.toStdString());
            };

            prepara();
            at[t].statementsPerUnit = double(bench::statementsOf(imprime));
            const QByteArray trabajo = bench::trabajoImpreso(dir.filePath("lpt1.prn"));
            const auto imprimeDesnuda = [&] { impresionDesnuda(preparadas, filas, trabajo, dir.filePath("bare.prn")); };
            if (t == 1)
                comparacion.atMost("Printing " + QLocale(QLocale::English).toString(n).toStdString() +
                                       " bills / each stored with its audit row by hand in bare ODBC and one "
                                       "buffered write",
                                   kObjetivoLetras, {imprime, imprimeDesnuda, prepara}, bench::Rounds{5, 0});
            at[t].seconds = bench::medianTimeOf(bench::roundsToTime(5), imprime, prepara);
        }
        const QLocale ingles(QLocale::English);
        const std::string tamanos[2] = {ingles.toString(letrasDe(0)).toStdString() + " bills",
                                        ingles.toString(letrasDe(1)).toStdString() + " bills"};
        const double sentencias[2] = {kSentenciasPorLetra * letrasDe(0) + kSentenciasPorCorrida,
                                      kSentenciasPorLetra * letrasDe(1) + kSentenciasPorCorrida};
        const bool bien = bench::holdsAtBothSizes("printing bills", "print run", tamanos, at, sentencias);
        return comparacion.exitCode() != 0 || !bien ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_letras: %s\n", e.what());
        return 2;
    }
}
