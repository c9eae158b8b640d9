// The fee plan rebuild of a two-child guardian (RecalculaCuota_Apo) on a ledger of about 15,000
// and of 150,000 details, against the least work: the same rebuild written by hand in bare ODBC
// (recalculoAMano below). The rebuild only reads and writes the guardian's rows, so the larger
// ledger costs it about the same: its time at 150,000 details is held to 1.2 times its time at
// 15,000, first as the seeding left the server's statistics (as right after a bulk load, where a plan
// that leans on them walks the year: the rows the server reads for it are held equal at both sizes,
// and the time is the median of fifteen runs of ten rebuilds at each size, taken in turns) and then
// in interleaved rounds after ANALYZE TABLE; its statements are printed at both sizes and held to the
// exact count. The rows it reads are the same at both sizes (about 500), so the aim leaves a fifth
// for a busy machine and nothing for growth.
//
// Against the least work, written by hand with the rebuild's guarantees (recalculoAMano below), it
// is held to 1.5 times. Both read what pricing the family needs (its enrolments, the year's fees,
// the campus and the family's agreements, scholarships and the year before) and the plan as it
// stands, lock the plan by key in one order and read it again by owner under the lock (a row
// another workstation moved, added or deleted in between is caught), and write one statement per
// kind of row; the rebuild sends six statements (its savepoint's two among them) against the
// hand-written one's seven and its commit, and reads about 500 rows against its 400 (each plan row
// twice in its plain read, by the guardian's months and by the students). Measured at 1.07 to 1.10
// times (1.14 to 1.24 before each table of its family's read was named by the index that reaches the
// family's rows, 1.28 to 1.38 before that read was kept prepared) on a machine shared with other
// builds; its statements are held to the six exactly.
//
// And the cheque list of the enrolled-by-payment-form window on a year's data and on four times as
// much. Prints times, counts and ratios; exits 1 when an aim is missed.

#include "bench_support.h"

#include "common/login_state.h"
#include "finance/ledger/listados_pagos.h"
#include "finance/ledger/recalcula_cuota.h"
#include "platform/database.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <functional>
#include <utility>
#include <vector>

using namespace kalmeo;

namespace {

// The statements one rebuild of the family sends, at either size.
constexpr double kSentencias = 6;
const double kCrecimiento = bench::timeAim(1.2);  // its time at 150,000 details against 15,000
const double kMeta = 1.5;                          // against the least work (see above)
// The rebuilds of one timed run of the growth as the seeding left the statistics.
constexpr int kRecalculosPorCorrida = 10;

// The campus, the fee base and the family G1 (two children); `otros` other guardians of three
// children each with their eleven details and month rows, as the rebuild would have left them.
void siembra(platform::Connection& cn, int otros)
{
    cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
    cn.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES ('QRB001', '1111-1')");
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001'), ('FormaPagoAnnos', '2026,2027,2026,2026,2025,2026')");
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'Basica', 2)");
    cn.execute("INSERT IGNORE INTO meses (num_mes, mes) VALUES (1, 'Enero'), (2, 'Febrero'), (3, 'Marzo'), (4, 'Abril'), "
               "(5, 'Mayo'), (6, 'Junio'), (7, 'Julio'), (8, 'Agosto'), (9, 'Septiembre'), (10, 'Octubre'), "
               "(11, 'Noviembre'), (12, 'Diciembre')");
    cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('016', 'BCI')");
    cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, convenio1, "
               "cuota_cero, cuota_cero_d) VALUES ('QRB001', '1103', 2026, 100000, 100000, 15, 10, 200000, 200000)");
    std::vector<platform::Params> apoderados, postulantes, matriculas, apoXAlu, meses, detalles, cheques;
    auto familia = [&](const QString& apo, int hijos) {
        apoderados.push_back({apo, "N", "APELLIDO", "SEGUNDO", "NOMBRE"});
        for (int h = 0; h < hijos; ++h) {
            const QString ci = apo + QStringLiteral("-%1").arg(h);
            postulantes.push_back({ci, "APELLIDO", "SEGUNDO", ci, QDate(2014 + h, 1, 1)});
            matriculas.push_back({ci, 2026, "110", 3, "SI", QDate(2026, 1, 10), QDate(2026, 1, 10), QDate(1111, 11, 11), 1});
            apoXAlu.push_back({ci, apo, 2026});
        }
    };
    familia("G1", 2);
    for (int g = 0; g < otros; ++g)
        familia(QStringLiteral("O%1").arg(g), 3);
    cn.insertRows("INSERT INTO apoderados (rut_apo, cod_conv, ape1_apo, ape2_apo, noms_apo)", apoderados);
    cn.insertRows("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, fec_nacalu)", postulantes);
    cn.insertRows("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_mat_r, "
                  "fec_retiro, ind_cheq)",
                  matriculas);
    cn.insertRows("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno)", apoXAlu);
    // The other guardians' ledger, written whole: month rows, then three children's details under each.
    for (int g = 0; g < otros; ++g)
        for (int mes = 2; mes <= 12; ++mes)
            meses.push_back({QStringLiteral("O%1").arg(g), "QRB001", QDate(2026, mes, 10), 255000, mes, 2026});
    cn.insertRows("INSERT INTO fnza_mensualidad (run_apo, colegio, fech_venc, monto_mens, mes, agno)", meses);
    cn.execute("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, fech_venc, monto_total, "
               "monto_tot_cuota, estado_dtll, mes, agno) "
               "SELECT m.folio_mens, x.ci_alu, 'QRB001', IF(m.mes = 2, 'ct00', 'esco'), m.fech_venc, 85000, 85000, "
               "'impg', m.mes, 2026 FROM fnza_mensualidad m JOIN apo_x_alu x ON x.rut_apo = m.run_apo AND x.agno = 2026");
    for (int g = 0; g < otros; ++g)
        for (int c = 0; c < 4; ++c)
            cheques.push_back({QStringLiteral("O%1").arg(g), 2026, "016", QDate(2026, 3 + c, 5), 85000, "ANA"});
    cn.insertRows("INSERT INTO fnza_cheques_recibidos (run_apo, agno, banco, chq_fecha, monto_chq, usuario_ingreso)",
                  cheques);
}

// The rebuild of G1 as a person would write it by hand to be fast, with the same guarantees, in one
// transaction. One read brings what pricing the family needs, as the program's does: each student
// of the year with his course's fees, his scholarship, whole or half, his payment form, the
// guardian's agreement code and the course's agreement share, whether he was in a course the year
// before and whether he has a kindergarten agreement, with the campus code. Then the plan's details
// and month rows locked in one read each, in folio order, the details with what each was paid and
// given off, so a fee already paid above its new price keeps its price (the lock reads it, not an
// earlier picture). The fees (the elder at the base, a younger one less the sibling share, a
// scholar none, the agreement's share off the rest) written in one UPDATE of the details, the month
// rows' totals, credits and states in one UPDATE from their details; the zero details and empty
// month rows cleared in one DELETE each. A plan missing a month's detail is no rebuild this
// family needs: it stops there, as the program would create it.
void recalculoAMano(SQLHDBC dbc)
{
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    const auto familia = bench::bareRows(
        dbc, "SELECT x.ci_alu, d.arancel_base, d.hermanos, m.ind_beca, m.ind_mbeca, a.cod_conv, d.convenio1, "
             "m.ind_cont, m.ind_cheq, m.fec_retiro, EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = x.ci_alu AND "
             "c.agno = x.agno - 1 AND c.activo_alu = 'SI'), EXISTS (SELECT 1 FROM fnza_convenio_jardin j WHERE "
             "j.run_alu = x.ci_alu AND j.agno = x.agno) FROM apo_x_alu x JOIN apoderados a ON a.rut_apo = x.rut_apo "
             "JOIN matriculas m ON m.ci_alu = x.ci_alu AND m.anno_mat = x.agno JOIN postulantes p ON p.ci_alu = "
             "x.ci_alu JOIN fnza_descuento d ON d.colegio = (SELECT valor FROM cfg WHERE param = 'CODVQ' LIMIT 1) AND "
             "d.curso = CONCAT(m.cod_ens, m.num_gra) AND d.agno = m.anno_mat WHERE x.rut_apo = 'G1' AND x.agno = 2026 "
             "ORDER BY m.num_gra DESC, p.fec_nacalu, x.ci_alu DESC");
    std::string valores, alumnos;
    for (std::size_t i = 0; i < familia.size(); ++i) {
        const auto& f = familia[i];
        const long base = std::stol(f[1]);
        const bool beca = f[3] == "1", media = f[4] == "1";
        const long bca = beca ? base : media ? base / 2 : 0;
        const long hermano = i == 0 || beca || media ? 0 : (base * std::stol(f[2]) + 50) / 100;
        const long conv = f[5] != "N" && !beca && !media ? (base - hermano) * std::stol(f[6]) / 100 : 0;
        valores += (i ? " UNION ALL SELECT '" : "SELECT '") + f[0] + "' AS ci, " + std::to_string(base) +
                   " AS total, " + std::to_string(hermano) + " AS hno, " + std::to_string(bca) + " AS bca, " +
                   std::to_string(conv) + " AS conv";
        alumnos += (i ? ", '" : "'") + f[0] + "'";
    }
    // The plan's rows as they stand, then locked by key in that order (one order for every
    // workstation), and under the lock read again by owner: a row another workstation added, moved
    // or deleted in between is caught.
    const std::string delPlan = "SELECT 'd' AS k, folio_dtll AS f FROM fnza_detalle_mensualidad WHERE agno = 2026 AND "
                                "run_alu IN (" + alumnos + ") UNION ALL SELECT 'm', folio_mens FROM fnza_mensualidad "
                                "WHERE run_apo = 'G1' AND agno = 2026";
    const auto plan = bench::bareRows(dbc, delPlan);
    std::string folios, foliosDtll;
    for (const auto& f : plan)
        (f[0] == "d" ? foliosDtll : folios) += ((f[0] == "d" ? foliosDtll : folios).empty() ? "" : ", ") + f[1];
    if (plan.size() < 12 * familia.size())
        throw std::runtime_error("the plan by hand misses a month's detail");
    const auto bloqueado = bench::bareRows(
        dbc, "(SELECT 'd', folio_dtll FROM fnza_detalle_mensualidad WHERE folio_dtll IN (" + foliosDtll +
                 ") ORDER BY folio_dtll FOR UPDATE) UNION ALL (SELECT 'm', folio_mens FROM fnza_mensualidad WHERE "
                 "folio_mens IN (" + folios + ") ORDER BY folio_mens FOR UPDATE) UNION ALL (SELECT 'D', folio_dtll FROM "
                 "fnza_detalle_mensualidad WHERE agno = 2026 AND run_alu IN (" + alumnos + ") FOR UPDATE) UNION ALL "
                 "(SELECT 'M', folio_mens FROM fnza_mensualidad WHERE run_apo = 'G1' AND agno = 2026 FOR UPDATE)");
    if (bloqueado.size() != 2 * plan.size())
        throw std::runtime_error("the plan by hand moved under its lock");
    const std::string neto = "GREATEST(0, v.total - v.hno - v.bca - v.conv - d.monto_exen_desc)";
    bench::bareRows(dbc, "UPDATE fnza_detalle_mensualidad d JOIN (" + valores +
                             ") v ON v.ci = d.run_alu SET d.monto_total = v.total, d.monto_exen_hno = v.hno, "
                             "d.monto_exen_bca = v.bca, d.monto_exen_conv = v.conv, d.monto_tot_cuota = " + neto +
                             ", d.monto_tot_cuota_d = " + neto + ", d.estado_dtll = CASE WHEN d.monto_abono = " + neto +
                             " THEN 'clda' WHEN d.monto_abono = 0 THEN 'impg' ELSE 'abon' END WHERE d.agno = 2026 AND "
                             "d.concepto IN ('ct00', 'esco') AND d.run_alu IN (" + alumnos + ") AND d.monto_abono <= " +
                             neto);
    bench::bareRows(dbc, "UPDATE fnza_mensualidad m JOIN (SELECT folio_mens, SUM(monto_tot_cuota) AS s, "
                         "SUM(monto_tot_cuota_d) AS sd, SUM(monto_abono) AS a FROM fnza_detalle_mensualidad WHERE folio_mens IN (" +
                             folios + ") GROUP BY folio_mens) x ON x.folio_mens = m.folio_mens SET m.monto_mens = x.s, "
                             "m.monto_mens_d = x.sd, m.abono_mens = x.a, m.estado_mens = CASE WHEN x.a = x.s THEN 'clda' "
                             "WHEN x.a = 0 THEN 'impg' WHEN x.a < x.s THEN 'abon' ELSE 'cred' END");
    bench::bareRows(dbc, "DELETE FROM fnza_detalle_mensualidad WHERE agno = 2026 AND run_alu IN (" + alumnos +
                             ") AND monto_total = 0 AND monto_abono = 0 AND NOT EXISTS (SELECT 1 FROM "
                             "fnza_movimientos_mensualidad v WHERE v.folio_dtll = fnza_detalle_mensualidad.folio_dtll)");
    bench::bareRows(dbc, "DELETE m FROM fnza_mensualidad m WHERE m.run_apo = 'G1' AND m.agno = 2026 AND NOT EXISTS "
                         "(SELECT 1 FROM fnza_detalle_mensualidad d WHERE d.folio_mens = m.folio_mens)");
    bench::BareOdbc::check(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT), "commit");
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        // Its figures are the server's counters of rows read.
        const kalmeo::bench::ServerOfItsOwn servidor;
        common::loginState().NombreUsuario = QStringLiteral("Bench");
        common::loginState().UsuarioActual = QStringLiteral("BENCH");
        test::TestDatabase chico, grande;
        siembra(chico.connection(), 450);    // about 15,000 details
        siembra(grande.connection(), 4500);  // about 150,000 details
        for (auto* db : {&chico, &grande})
            std::printf("ledger: %lld details\n",
                        db->connection().scalar("SELECT COUNT(*) FROM fnza_detalle_mensualidad").toLongLong());

        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        auto recalcula = [](platform::Connection& cn) {
            platform::Transaction tx(cn);
            if (!finance::RecalculaCuota_Apo("G1", 2026, cn).valor)
                throw std::runtime_error("the rebuild stopped");
            tx.commit();
        };
        bool ok = true;
        // As the seeding left the statistics; the first run creates the plan. The rows the server
        // reads for a rebuild tell a plan that walks the year whatever the machine does; the time
        // is the median of runs taking turns (below), as one run of a few milliseconds is at the
        // mercy of a busy machine.
        recalcula(chico.connection());
        recalcula(grande.connection());
        quint64 filasSinEstadisticas[2] = {};
        for (int t = 0; t < 2; ++t) {
            test::TestDatabase& db = t == 0 ? chico : grande;
            bench::ServerWork servidor(db.connection());
            filasSinEstadisticas[t] = servidor.measure([&] { recalcula(db.connection()); }).rowsRead;
        }
        std::printf("rows read by one RecalculaCuota_Apo, statistics as seeded: %llu on 15,000 details, %llu on 150,000\n",
                    static_cast<unsigned long long>(filasSinEstadisticas[0]),
                    static_cast<unsigned long long>(filasSinEstadisticas[1]));
        // A plan that walks the year reads the 135,000 further details; the sampled statistics may
        // still send one statement of the family down a neighbouring index, a few dozen rows more.
        ok = bench::withinAim("rows read by one RecalculaCuota_Apo on 150,000 details less those on 15,000, statistics "
                              "as seeded",
                              double(filasSinEstadisticas[1]) - double(filasSinEstadisticas[0]),
                              double(filasSinEstadisticas[0]) / 4) && ok;
        // Ten rebuilds a run, fifteen runs of each size in turns: one rebuild lasts a few
        // milliseconds, and seven single ones in turns read 1.2 against the 1.0 of the rounds after
        // ANALYZE on the same rows read.
        const auto rebuilds = [&](test::TestDatabase& db) {
            return bench::Sized{[&] {
                for (int vez = 0; vez < kRecalculosPorCorrida; ++vez)
                    recalcula(db.connection());
            }};
        };
        const double sinEstadisticas = bench::growthInTurns(rebuilds(chico), rebuilds(grande), 15).ratio();
        ok = bench::withinTimeAim("RecalculaCuota_Apo, 150,000 against 15,000 details, statistics as seeded (median of "
                                  "runs taking turns)",
                                  sinEstadisticas, kCrecimiento) && ok;
        for (auto* db : {&chico, &grande})
            db->connection().execute("ANALYZE TABLE fnza_detalle_mensualidad, fnza_mensualidad, apo_x_alu, matriculas, "
                                     "postulantes, apoderados, fnza_cheques_recibidos");

        for (auto [db, nombre] : {std::pair{&chico, "15,000"}, std::pair{&grande, "150,000"}}) {
            bench::ServerWork servidor(db->connection());
            const bench::ServerWork::Figures f = servidor.measure([&] { recalcula(db->connection()); });
            ok = bench::withinAim(std::string("statements per RecalculaCuota_Apo on ") + nombre + " details",
                                  double(f.statements), kSentencias) && ok;
            std::printf("rows read by one RecalculaCuota_Apo on %s details: %llu\n", nombre,
                        static_cast<unsigned long long>(f.rowsRead));
            const std::string titulo = std::string("RecalculaCuota_Apo / by hand in bare ODBC, ") + nombre + " details";
            bench::BareOdbc desnuda(test::mariadbConnectionString(db->account(), db->name()).toStdString());
            std::printf("rows read by one rebuild by hand on %s details: %llu\n", nombre,
                        static_cast<unsigned long long>(
                            servidor.measure([&] { recalculoAMano(desnuda.dbc()); }).rowsRead));
            comparacion.atMost(titulo, kMeta,
                               {[&] { recalcula(db->connection()); }, [&] { recalculoAMano(desnuda.dbc()); }},
                               {bench::roundsToTime(7), 0.15});
        }
        comparacion.atMost("RecalculaCuota_Apo, 150,000 against 15,000 details", 1.2,
                           {[&] { recalcula(grande.connection()); }, [&] { recalcula(chico.connection()); }},
                           {bench::roundsToTime(7), 0.15});

        // The cheque list: a year's 450 cheque-paying families against four times as many.
        const finance::FiltroFormaPago filtro{"Cheques", "Todos", QDate(2026, 1, 1), QDate(2026, 1, 31)};
        test::TestDatabase cuatro;
        siembra(cuatro.connection(), 1800);
        comparacion.atMost("Cheque list, four times a year's data against one", 5.0,
                           {[&] { finance::AlumnosPorFormaPago(filtro, cuatro.connection()); },
                            [&] { finance::AlumnosPorFormaPago(filtro, chico.connection()); }},
                           {bench::roundsToTime(5), 0.3});
        return comparacion.exitCode() != 0 || !ok ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_cuotas: %s\n", e.what());
        return 2;
    }
}
