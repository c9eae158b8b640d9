// The full-scholarship receipts on a seeded campus (1,100 guardians, 1,000 of them with three
// students and ten monthly fees each: 30,000 details; 150 students with a full scholarship in
// March), timed against bare ODBC in interleaved rounds:
//  - booking 150 receipts, each one transaction, against the least work written by hand in bare
//    ODBC: the same receipts, movements, links, credits and audit rows, each statement set-based
//    (an INSERT … SELECT from the locked detail), in the one transaction per receipt that the
//    booking's guarantee needs (a receipt refused leaves the others booked): at most 1.27 times
//    (about 0.98 on a quiet machine);
//  - the statements per receipt at 15 and at 150 receipts: the same, and at most 10 (the start and
//    commit, which the layer sends as connection attributes, left out), and the rows the server reads
//    per receipt the same (about 5); 150 receipts in at most twelve times the time of 15 (each the
//    median of nine runs, the two sizes in turns).
// Prints every round's figures, both times and the statements per receipt; exits 1 when an aim is
// missed.

#include "bench_support.h"

#include "common/login_state.h"
#include "data/mensualidades.h"
#include "finance/cashdesk/becas100.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

constexpr int kApoderados = 1100;
constexpr int kConPlan = 1000;
constexpr int kAlumnosBeca = 3;
constexpr int kBecados = 150;

QString rutApoBeca(int i)
{
    return QStringLiteral("%1-5").arg(10000000 + i);
}

QString rutAluBeca(int i, int a)
{
    return QStringLiteral("%1-2").arg(20000000 + i * kAlumnosBeca + a);
}

// Guardians, students, month rows and details; the first student of the first 150 guardians holds
// a full scholarship in March.
void siembraBecas(platform::Connection& cn)
{
    platform::Transaction tx(cn);
    bench::insertaEnLotes(cn, "INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES ", kApoderados,
                          [](int i) { return QStringLiteral("('%1', 'ANA', 'PEREZ', 'SOTO')").arg(rutApoBeca(i)); });
    const int alumnos = kApoderados * kAlumnosBeca;
    const auto alumno = [](int k) { return rutAluBeca(k / kAlumnosBeca, k % kAlumnosBeca); };
    bench::insertaEnLotes(cn, "INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES ", alumnos,
                          [&](int k) { return QStringLiteral("('%1', 'LUIS', 'PEREZ', 'ROJAS')").arg(alumno(k)); });
    bench::insertaEnLotes(cn, "INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ", alumnos, [&](int k) {
        return QStringLiteral("('%1', '%2', 2024)").arg(alumno(k), rutApoBeca(k / kAlumnosBeca));
    });
    bench::insertaEnLotes(cn, "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) VALUES ",
                          alumnos, [&](int k) { return QStringLiteral("('%1', 2024, '110', 3, 'A', 'SI', '1111-11-11')").arg(alumno(k)); });
    bench::insertaEnLotes(cn, "INSERT INTO fnza_mensualidad (folio_mens, run_apo, colegio, mes, agno, fech_venc, monto_mens, "
                              "estado_mens) VALUES ",
                          kConPlan * 10, [](int k) {
                              const int i = k / 10, m = k % 10 + 3;
                              return QStringLiteral("(%1, '%2', 'QRB001', %3, 2024, '2024-%4-10', %5, '%6')")
                                  .arg(k + 1)
                                  .arg(rutApoBeca(i))
                                  .arg(m)
                                  .arg(m, 2, 10, QLatin1Char('0'))
                                  .arg(i < kBecados && m == 3 ? 200000 : 300000)
                                  .arg("impg");
                          });
    bench::insertaEnLotes(cn, "INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, "
                              "fech_venc, monto_total, monto_exen_bca, monto_tot_cuota, estado_dtll) VALUES ",
                          kConPlan * 10 * kAlumnosBeca, [](int k) {
                              const int a = k % kAlumnosBeca, folioMens = k / kAlumnosBeca, i = folioMens / 10,
                                        m = folioMens % 10 + 3;
                              const bool beca = i < kBecados && m == 3 && a == 0;
                              return QStringLiteral("(%1, '%2', 'QRB001', 'esco', %3, 2024, '2024-%4-10', 100000, %5, %6, "
                                                    "'impg')")
                                  .arg(folioMens + 1)
                                  .arg(rutAluBeca(i, a))
                                  .arg(m)
                                  .arg(m, 2, 10, QLatin1Char('0'))
                                  .arg(beca ? 100000 : 0)
                                  .arg(beca ? 0 : 100000);
                          });
    tx.commit();
    cn.execute("ANALYZE TABLE fnza_detalle_mensualidad, fnza_mensualidad, fnza_movimientos_mensualidad, fnza_boletas");
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Comparison comparacion(argc > 1 ? argv[1] : "");
    try {
        common::LoginState& s = common::loginState();
        s.UsuarioActual = "BENCH";
        s.NombreUsuario = "BENCH";
        test::TestDatabase campus;
        platform::Connection& cn = campus.connection();
        siembraBecas(cn);
        bench::BareOdbc bare(test::mariadbConnectionString(campus.account(), campus.name()).toStdString());
        const std::vector<FilaBeca100> filas = ConsultaBecas100(2024, 3, 1, cn);
        if (filas.size() != static_cast<size_t>(kBecados))
            throw std::runtime_error("the query did not list the seeded scholarships");
        const QDate emision(2024, 3, 15);

        const auto limpia = [&] {
            cn.execute("DELETE FROM fnza_boletas");
            cn.execute("DELETE FROM fnza_movimientos_mensualidad");
            cn.execute("DELETE FROM fnza_dtll_mvto");
            cn.execute("DELETE FROM fnza_historico_log");
            cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'impg', fech_pago = '0000-00-00' "
                       "WHERE agno = 2024 AND mes = 3");
            cn.execute("UPDATE fnza_mensualidad SET estado_mens = 'impg', fech_pago = '0000-00-00' "
                       "WHERE agno = 2024 AND mes = 3");
        };
        const auto programa = [&](int n) {
            for (int i = 0; i < n; ++i)
                if (AgregaBoletaBeca100(filas[static_cast<size_t>(i)], emision, cn).estado != EstadoLineaLibro::Agregada)
                    throw std::runtime_error("a receipt was not booked");
        };
        // The least work, a receipt as a person would book it by hand to be fast (each statement
        // prepared once and run again with the receipt's values) with the same guarantees: the
        // detail locked with its month row (its full scholarship read there), the zero payment and
        // the folio looked for, the receipt inserted, its movement, link and credits taken from the
        // locked rows in set-based statements, the audit row, one transaction each.
        const QString estadoDetalle = data::sqlEstadoDerivado("estado_dtll", "monto_tot_cuota", "monto_abono");
        const QString estadoMes = data::sqlEstadoDerivado("estado_mens", "monto_mens", "abono_mens");
        const QByteArray abona =
            ("UPDATE fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
             "SET d.fech_pago = ?, d.estado_dtll = " + estadoDetalle + ", m.fech_pago = ?, m.estado_mens = " + estadoMes +
             " WHERE d.folio_dtll = ?")
                .toUtf8();
        bench::PreparedStatements preparadas(bare.dbc());
        const auto base = [&](int n) {
            // Each receipt its own transaction: with autocommit off, its first statement begins it.
            preparadas.autocommit(false);
            for (int i = 0; i < n; ++i) {
                const FilaBeca100& f = filas[static_cast<size_t>(i)];
                const QVariant folio = f.folio, dtll = f.folioDtll;
                preparadas.run("SELECT d.monto_total, d.monto_exen_bca, d.monto_tot_cuota, m.estado_mens FROM "
                               "fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
                               "WHERE d.folio_dtll = ? FOR UPDATE",
                               {dtll});
                preparadas.run("SELECT (SELECT 1 FROM fnza_movimientos_mensualidad WHERE folio_dtll = ? AND "
                               "monto_pago = 0 LIMIT 1), (SELECT folio_blta FROM fnza_boletas WHERE "
                               "folio_blta_fisico = ? AND colegio6 = 'QRB001' AND tipo_doc = 'blta' AND tipo_blta = 3 "
                               "AND espejo_2004 = 0 LIMIT 1)",
                               {dtll, folio});
                preparadas.run("INSERT INTO fnza_boletas (fecha_ingreso, usuario_ingreso, folio_blta_fisico, colegio, "
                               "run_apo, run_alu, fecha_blta, fecha_pago, monto_blta, estado_blta, cod_anulacion_blta, "
                               "tipo_doc, tipo_blta) VALUES (NOW(), 'BENCH', ?, 'QRB001', ?, ?, ?, ?, 0, 'aprb', "
                               "'none', 'blta', 3)",
                               {folio, f.rutApo, f.rutAlu, emision, f.vencimiento});
                preparadas.run("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, "
                               "monto_pago, cod_concepto, fech_venc_cptos, estado_pago) SELECT folio_dtll, ?, '', '', 0, "
                               "concepto, fech_venc, 'aprb' FROM fnza_detalle_mensualidad WHERE folio_dtll = ?",
                               {emision, dtll});
                preparadas.run("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) SELECT folio_blta, ?, "
                               "LAST_INSERT_ID() FROM fnza_boletas WHERE folio_blta_fisico = ? AND colegio6 = 'QRB001' "
                               "AND tipo_doc = 'blta' AND tipo_blta = 3 AND espejo_2004 = 0",
                               {dtll, folio});
                preparadas.run(abona, {emision, emision, dtll});
                preparadas.run("INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, Fecha, Hora, ci_alu, "
                               "run_apo, accion, accion_detalle) VALUES ('BENCH', 'BENCH', CURDATE(), CURTIME(), ?, ?, "
                               "'Boletas masivo', CONCAT('Se a generado la boleta con folio ', ?, ' con monto ', ?, "
                               "' para el año 2024'))",
                               {f.rutAlu, f.rutApo, folio, f.exencion.valor()});
                preparadas.commit();
            }
            preparadas.autocommit(true);
        };
        const std::string libro = "booking 150 full-scholarship receipts / set-based by hand in bare ODBC";
        comparacion.atMost(libro, 1.27, {[&] { programa(kBecados); }, [&] { base(kBecados); }, limpia},
                           bench::Rounds{3, 0.1});
        bool bien = true;
        if (comparacion.wanted(libro)) {
            struct Medida {
                double programa = 0, bare = 0, segundos = 0, segundosBare = 0, filas = 0;
            };
            const auto cuenta = [&](int n) {
                Medida m;
                limpia();
                const double vacia = bench::sessionRowsRead(cn);
                const double filasAntes = bench::sessionRowsRead(cn);
                const quint64 antes = platform::statementsExecuted();
                programa(n);
                m.programa = static_cast<double>(platform::statementsExecuted() - antes) / n;
                m.filas = (bench::sessionRowsRead(cn) - filasAntes - (filasAntes - vacia)) / n;
                limpia();
                const quint64 antesBare = preparadas.sent();
                base(n);
                m.bare = static_cast<double>(preparadas.sent() - antesBare) / n;
                return m;
            };
            Medida chico = cuenta(kBecados / 10), grande = cuenta(kBecados);
            // The times: a run of 15 receipts lasts a few milliseconds, so each is the median of
            // several, and the two sizes take turns round by round (each first every other round),
            // so that whatever else the machine and the server do (the purge of the rows the last
            // run's clearing deleted among it) falls on both sizes alike.
            const int rondas = bench::roundsToTime(9);
            std::vector<double> tiempos[4];
            for (int r = 0; r < rondas; ++r) {
                for (int k = 0; k < 2; ++k) {
                    const int n = (r + k) % 2 == 0 ? kBecados / 10 : kBecados;
                    const int i = n == kBecados ? 2 : 0;
                    tiempos[i].push_back(bench::medianTimeOf(1, [&] { programa(n); }, limpia));
                    tiempos[i + 1].push_back(bench::medianTimeOf(1, [&] { base(n); }, limpia));
                }
            }
            limpia();
            const auto mediana = [](std::vector<double> v) {
                std::sort(v.begin(), v.end());
                return v[v.size() / 2];
            };
            chico.segundos = mediana(tiempos[0]);
            chico.segundosBare = mediana(tiempos[1]);
            grande.segundos = mediana(tiempos[2]);
            grande.segundosBare = mediana(tiempos[3]);
            const std::string unidad = "statements per full-scholarship receipt with ";
            bien = bench::withinAim(unidad + std::to_string(kBecados / 10) + " receipts", chico.programa, 10) && bien;
            bien = bench::withinAim(unidad + std::to_string(kBecados) + " receipts", grande.programa, 10) && bien;
            bien = bench::withinAim(unidad + "150 receipts less those with 15", grande.programa - chico.programa, 0) &&
                   bien;
            std::printf("statements per receipt by hand in bare ODBC, with its commit: %.2f and %.2f\n",
                        chico.bare, grande.bare);
            std::printf("rows read per full-scholarship receipt: %.1f with %d receipts, %.1f with %d\n", chico.filas,
                        kBecados / 10, grande.filas, kBecados);
            // What grows faster than the receipts shows here whatever the machine does.
            bien = bench::withinAim("rows read per full-scholarship receipt, 150 receipts less 15",
                                    grande.filas - chico.filas, 0.5) &&
                   bien;
            std::printf("booking %d receipts: %.3f s (by hand %.3f s); %d receipts: %.3f s (by hand %.3f s)\n",
                        kBecados / 10, chico.segundos, chico.segundosBare, kBecados, grande.segundos, grande.segundosBare);
            bien = bench::withinTimeAim("full-scholarship booking, time with 150 receipts / with 15",
                                        grande.segundos / chico.segundos, 12) &&
                   bien;
        }
        return comparacion.exitCode() != 0 || !bien ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_becas100: %s\n", e.what());
        return 2;
    }
}
