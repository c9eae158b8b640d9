// The support consoles' all-campus search over two campuses on two servers (the login's on the
// shared private server, the second on the test script's second server, under the same database
// name), each holding 2,000 tickets with their requests, assignments and staff, and at a tenth of
// that: BuscaEnTodos (the `cfg` campuses read on the main connection, then each campus through a
// connection of its own with the short wait, its ticket list read whole and the connection dropped)
// against the least work: the same `cfg` read and, per campus, a bare ODBC connect, the one
// hand-written joined query read whole, and the disconnect. Aim at most 1.5; statements per campus
// at most 3 at both sizes, and the time on the large campuses at most 12 times the small's. Prints
// both times and the ratios. Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/login_state.h"
#include "support/soporte.h"
#include "testkit/servidor_par.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kTicketsSoporte = 2000;  // per campus on the large network; the small one a tenth
constexpr double kMetaSoporte = 1.5;
constexpr double kSentenciasPorColegio = 3;

const QStringList kTablasSoporteBench = {"cfg", "usuarios", "establecimientos", "spte_ticket", "spte_solicitud",
                                         "spte_asignacion", "spte_personal", "spte_respuestas", "spte_respuesta"};

// Fifty requesting users, five staff members, `tickets` requests of every type over the last
// months, each with its ticket in one of the five states and one assignment (every tenth two).
void siembraSoporte(Connection& c, const QString& establecimiento, int tickets)
{
    const QString rutMedio = QStringLiteral("0000000-");
    c.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES (?, ?)", {QStringLiteral("1"), establecimiento});
    c.execute("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu) "
              "SELECT CONCAT(?, seq), CONCAT(?, seq) FROM seq_1_to_50",
              {QStringLiteral("U"), QStringLiteral("USUARIO NUMERO ")});
    c.execute("INSERT INTO spte_personal (rut_personal, nombre_personal, usuario) "
              "SELECT CONCAT(seq, ?, seq), CONCAT(?, seq), CONCAT(?, seq) FROM seq_1_to_5",
              {rutMedio, QStringLiteral("TECNICO "), QStringLiteral("T")});
    c.execute(QStringLiteral("INSERT INTO spte_solicitud (folio, login_usuario, solicitud, fecha) "
                             "SELECT seq, CONCAT(?, MOD(seq, ?) + ?), "
                             "CONCAT(ELT(MOD(seq, ?) + ?, ?, ?, ?, ?, ?, ?), ?, seq), "
                             "CURDATE() - INTERVAL MOD(seq, ?) DAY FROM seq_1_to_%1")
                  .arg(tickets),
              {QStringLiteral("U"), 50, 1, 6, 1, QStringLiteral("h"), QStringLiteral("s"), QStringLiteral("i"),
               QStringLiteral("k"), QStringLiteral("e"), QStringLiteral("o"), QStringLiteral("Solicitud de soporte "),
               120});
    c.execute(QStringLiteral("INSERT INTO spte_ticket (numero_ticket, folio_solicitud, estado_actual) "
                             "SELECT seq, seq, ELT(MOD(seq, ?) + ?, ?, ?, ?, ?, ?) FROM seq_1_to_%1")
                  .arg(tickets),
              {5, 1, QStringLiteral("Abierto"), QStringLiteral("Pendiente"), QStringLiteral("Atendido Sin Solucion"),
               QStringLiteral("Atendido Solucionado"), QStringLiteral("Cerrado")});
    c.execute(QStringLiteral("INSERT INTO spte_asignacion (folio_solicitud, rut_personal_soporte) "
                             "SELECT seq, CONCAT(MOD(seq, ?) + ?, ?, MOD(seq, ?) + ?) FROM seq_1_to_%1 "
                             "UNION ALL SELECT seq, CONCAT(MOD(seq + ?, ?) + ?, ?, MOD(seq + ?, ?) + ?) "
                             "FROM seq_1_to_%1 WHERE MOD(seq, ?) = ?")
                  .arg(tickets),
              {5, 1, rutMedio, 5, 1, 1, 5, 1, rutMedio, 1, 5, 1, 10, 0});
    c.execute("ANALYZE TABLE usuarios, establecimientos, spte_ticket, spte_solicitud, spte_asignacion, spte_personal");
}

// The ticket list as a person would write it for one campus.
const char* const kListaAMano =
    "SELECT es.nom_est, st.numero_ticket, DATE_FORMAT(ss.fecha, ?), u.nombre_completo_usu, ss.solicitud, "
    "st.estado_actual, st.folio_solicitud FROM spte_ticket st JOIN spte_solicitud ss ON ss.folio = st.folio_solicitud "
    "JOIN usuarios u ON u.aut_nombre_usuario = ss.login_usuario JOIN spte_asignacion sa ON sa.folio_solicitud = "
    "st.folio_solicitud JOIN spte_personal sp ON sp.rut_personal = sa.rut_personal_soporte CROSS JOIN establecimientos es";

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    kalmeo::bench::ownSystemFolder();
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"200 tickets a campus", "2,000 tickets a campus"};
    kalmeo::bench::AtSize busquedaEn[2];
    bool ok = true;
    for (int t = 0; t < 2; ++t) {
        const int tickets = t == 0 ? kTicketsSoporte / 10 : kTicketsSoporte;
        kalmeo::test::TestDatabase alfa{QStringList{}};
        kalmeo::test::CampusPar beta(alfa, kTablasSoporteBench);
        siembraSoporte(alfa.connection(), "Colegio Alfa", tickets);
        siembraSoporte(beta.connection(), "Colegio Beta", tickets);
        const QString servidorAlfa = QStringLiteral("127.0.0.1:") + qEnvironmentVariable("KALMEO_DB_PORT");
        alfa.connection().execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES "
                                  "(?, ?, ?, ?), (?, ?, ?, ?)",
                                  {QStringLiteral("IP_1"), servidorAlfa, QStringLiteral("Colegio Alfa"),
                                   QStringLiteral(""), QStringLiteral("IP_2"), beta.servidor(),
                                   QStringLiteral("Colegio Beta"), QStringLiteral("")});
        const std::vector<kalmeo::support::ColegioSoporte> colegios = {{"Colegio Alfa", "ALFA", servidorAlfa},
                                                                       {"Colegio Beta", "BETA", beta.servidor()}};
        kalmeo::support::setColegiosSoporteParaPruebas(&colegios);
        kalmeo::common::loginState().NombreBD = alfa.name();
        const auto principal = alfa.openAnother();

        const kalmeo::support::ConsultaTickets consulta =
            kalmeo::support::TextoConsultaTickets(kalmeo::support::AliasJefe());
        qint64 filas = 0;
        const auto nuestro = [&] {
            const kalmeo::support::BusquedaTickets b = kalmeo::support::BuscaEnTodos(consulta, *principal);
            if (!b.sinConexion.isEmpty())
                throw std::runtime_error("a campus was not reached: " + b.sinConexion.join(", ").toStdString());
            filas = 0;
            for (const auto& rs : b.listas)
                filas += rs.recordCount();
        };

        // The bare side: the main connection's cfg read, then per campus a connect of its own.
        BareOdbc principalBare(
            kalmeo::test::mariadbConnectionString(alfa.account(), alfa.name()).toStdString());
        kalmeo::test::ServerAccount cuenta = kalmeo::test::testServer();
        std::vector<std::string> cadenas;
        for (const QString& servidor : {servidorAlfa, beta.servidor()}) {
            cuenta.server = servidor;
            cadenas.push_back(
                kalmeo::platform::nodeConnectionStrings(kalmeo::test::mariadbConnectionString(cuenta, alfa.name()))
                    .front()
                    .toStdString());
        }
        qint64 filasBare = 0;
        const auto desnudo = [&] {
            const auto campus =
                kalmeo::bench::bareRows(principalBare.dbc(), "SELECT valor, descripcion FROM cfg WHERE param LIKE ?",
                                        {QStringLiteral("IP\\_%")});
            filasBare = 0;
            for (size_t i = 0; i < campus.size() && i < cadenas.size(); ++i) {
                BareOdbc colegio(cadenas[i]);
                filasBare += static_cast<qint64>(kalmeo::bench::bareRows(colegio.dbc(), kListaAMano, {QStringLiteral("%Y-%m-%d")}).size());
            }
        };

        const std::string en = ", " + tamanos[t];
        const std::string comparacion =
            "Busqueda en todos los colegios / bare connect and one hand-written query per campus" + en;
        compare.atMost(comparacion, kMetaSoporte, {nuestro, desnudo}, {5, 0.3});
        const double sentencias = double(kalmeo::bench::statementsOf(nuestro));
        const double porColegio = (sentencias - 1) / 2;
        std::printf("Busqueda en todos los colegios%s: %lld tickets listed (%lld bare), %.0f statements in all\n",
                    en.c_str(), static_cast<long long>(filas), static_cast<long long>(filasBare), sentencias);
        busquedaEn[t] = {porColegio, kalmeo::bench::oursSeconds(compare, comparacion, nuestro)};
        const qint64 esperadas = 2 * (tickets + tickets / 10);
        if (filas != esperadas || filasBare != esperadas) {
            std::printf("FAIL: %lld tickets listed, %lld expected\n", static_cast<long long>(filas),
                        static_cast<long long>(esperadas));
            ok = false;
        }
        kalmeo::support::setColegiosSoporteParaPruebas(nullptr);
    }
    ok &= kalmeo::bench::holdsAtBothSizes("Busqueda en todos los colegios", "campus", tamanos, busquedaEn,
                                          kSentenciasPorColegio);
    return compare.exitCode() | (ok ? 0 : 1);
}
