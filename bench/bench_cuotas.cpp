// The fee plan rebuild of a two-child guardian on a ledger of about 15,000 and of 150,000 details
// (the rebuild only reads and writes the guardian's rows, so the larger ledger should cost about
// the same), and the cheque list of the enrolled-by-payment-form window on a year's data and on
// four times as much. On both ledgers, too, the rebuild against its own statements replayed bare:
// traced from the record-set layer with their values bound, sent through bare ODBC calls in one
// transaction; and, since a replayed baseline pays for a needless statement or a scan as the
// rebuild does, the statements one rebuild sends and the rows the server reads for each. Prints
// times, counts and ratios; exits 1 when an aim is missed.

#include "bench_repeticion.h"
#include "bench_support.h"

#include "common/login_state.h"
#include "finance/ledger/listados_pagos.h"
#include "finance/ledger/recalcula_cuota.h"
#include "platform/database.h"
#include "platform/database_trace.h"
#include "support/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace kalmeo;

namespace {

// What one rebuild may ask of the server.
constexpr double kSentencias = 397;
constexpr double kFilasPorSentencia = 4;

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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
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
        recalcula(chico.connection());
        recalcula(grande.connection());
        // On the larger ledger, where a scan of the details would show.
        bench::ServerWork servidor(chico.connection());
        const bool conteosOk = bench::ServerWork::report(
            "RecalculaCuota_Apo on 150,000 details", servidor.measure([&] { recalcula(grande.connection()); }),
            kSentencias, kFilasPorSentencia);
        comparacion.atMost("RecalculaCuota_Apo, 150,000 against 15,000 details", 1.2,
                           {[&] { recalcula(grande.connection()); }, [&] { recalcula(chico.connection()); }});

        // The rebuild against its statements replayed bare. Both sides run in a transaction rolled
        // back at the end, so every run finds the ledger the first one found (the replay binds the
        // values the traced run bound, folios included).
        auto recalculaYDeshace = [](platform::Connection& cn) {
            platform::Transaction tx(cn);
            if (!finance::RecalculaCuota_Apo("G1", 2026, cn).valor)
                throw std::runtime_error("the rebuild stopped");
            tx.rollback();
        };
        for (auto [db, nombre] : {std::pair{&chico, "15,000"}, std::pair{&grande, "150,000"}}) {
            const std::string titulo =
                std::string("RecalculaCuota_Apo / its statements in bare ODBC, ") + nombre + " details";
            if (!comparacion.wanted(titulo))
                continue;
            platform::Connection& cn = db->connection();
            std::vector<platform::TraceEvent> eventos;
            platform::setTraceObserver([&](const platform::TraceEvent& e) {
                if (e.connection == &cn)
                    eventos.push_back(e);
            });
            recalculaYDeshace(cn);
            platform::setTraceObserver({});
            int sentencias = 0, transacciones = 0;
            for (const auto& e : eventos) {
                sentencias += e.kind == platform::TraceEvent::Kind::Statement;
                transacciones += e.kind == platform::TraceEvent::Kind::Begin;
                if (e.kind == platform::TraceEvent::Kind::Open || e.kind == platform::TraceEvent::Kind::Close)
                    throw std::runtime_error("the rebuild was expected to work on the connection it was given");
            }
            if (transacciones != 1 || eventos.back().kind != platform::TraceEvent::Kind::Rollback)
                throw std::runtime_error("the rebuild was expected to run in the one transaction rolled back");
            std::printf("%s details: %d statements replayed in one transaction\n", nombre, sentencias);
            bench::Repeticion repeticion(
                eventos, {}, {{&cn, test::mariadbConnectionString(db->account(), db->name()).toStdString()}});
            comparacion.atMost(titulo, 1.5, {[&] { recalculaYDeshace(cn); }, [&] { repeticion.ejecuta(); }});
        }

        // The cheque list: a year's 450 cheque-paying families against four times as many.
        const finance::FiltroFormaPago filtro{"Cheques", "Todos", QDate(2026, 1, 1), QDate(2026, 1, 31)};
        test::TestDatabase cuatro;
        siembra(cuatro.connection(), 1800);
        comparacion.atMost("Cheque list, four times a year's data against one", 5.0,
                           {[&] { finance::AlumnosPorFormaPago(filtro, cuatro.connection()); },
                            [&] { finance::AlumnosPorFormaPago(filtro, chico.connection()); }},
                           {5, 0.3});
        return comparacion.exitCode() != 0 || !conteosOk ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_cuotas: %s\n", e.what());
        return 2;
    }
}
