// The support consoles' all-campus search over a network of twenty campuses, each holding 2,000
// tickets with their requests, assignments and staff, and at a tenth of that: BuscaEnTodos (the
// `cfg` campuses read on the main connection, then every campus at once, each on a thread and a
// connection of its own with the workstation's short wait, its ticket list read whole and the
// connection dropped) against the least work: the same `cfg` read and every campus asked side by
// side on a thread of its own, each a bare ODBC connect with the same time limits (the connect, the
// client's reads and writes, and one SET for the server's statement and lock waits), the one
// hand-written joined query read whole, and the disconnect.
//
// A console reaches a campus by its server's address, always in the login's database: the twenty
// campuses are the test script's two servers, each under ten addresses of its own (spellings of
// 127.0.0.1 the resolver reads as it: octets with leading zeros, the first one in octal), so every
// campus is a connection and a list of its own, as on a network, and half of them fall on each
// server.
//
// A silent campus is measured as a campus meets one, with the wait at one second
// ([Soporte] TiempoConexion=1):
// - its tables held: the server answers the connect but another session holds its ticket table
//   (a backup, a table being altered); the list's statement gives up on the lock at the wait. The
//   held campuses are those on the second server, its table locked; the rest on the first.
// - no answer at all: the address takes the connection but the database never greets it (a server
//   hung or gone under a host that still answers); the connect gives up at the wait.
// (A server that refuses the connection outright is told at once and costs no wait.)
//
// Aims, from what the work must do:
// - Twenty answering: the least work is twenty connects and twenty lists at once, bounded by the
//   slowest campus; the program does the same work with its session set-up and a record set per
//   campus: at most 1.31 with 200 tickets a campus and 1.41 with 2,000 (1.3 times the 1.0 and about
//   1.08 measured). Statements per campus at most 2, as the least work's (the
//   session's SET with its waits, and the list), and the time with ten times the tickets at most
//   8 times the small's.
// - With 1 or 5 silent: no search can end before the silent campus's wait, and the answering
//   campuses are listed meanwhile, so the least work is one wait plus little. The program asks
//   side by side as well, so it takes one wait however many are silent, never one per campus: its
//   time at most 1.2 times the least work's (the wait is the same on both sides and the program's
//   extra over twenty answering campuses is a fraction of it; a campus waited after another would
//   double it), and with 5 silent at most 1.25 times its time with 1 silent of the same kind (five
//   waits one after another would be five times).
// Prints the times and the ratios. Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "support/soporte.h"
#include "testkit/servidor_par.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kTicketsSoporte = 2000;  // per campus on the large network; the small one a tenth
constexpr int kColegios = 20;
constexpr int kEsperaSegundos = 1;  // the workstation's wait for a campus, in this run
constexpr double kMetaSoporte[2] = {1.31, 1.41};  // 200 and 2,000 tickets a campus
constexpr double kMetaSilenciosos = 1.2;
constexpr double kMetaCincoContraUno = 1.25;
constexpr double kSentenciasPorColegio = 2;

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


// `n` addresses of the server at "127.0.0.1:port", each spelled apart (the same address to the
// resolver).
QStringList direccionesDe(const QString& servidor, int n)
{
    const QString puerto = servidor.section(QLatin1Char(':'), 1);
    const QStringList primeros = {QStringLiteral("127"), QStringLiteral("0177")};
    const QStringList ceros = {QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("000")};
    const QStringList unos = {QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("001")};
    QStringList direcciones;
    for (const QString& a : primeros)
        for (const QString& b : ceros)
            for (const QString& c : ceros)
                for (const QString& d : unos) {
                    if (direcciones.size() < n)
                        direcciones << QStringLiteral("%1.%2.%3.%4:%5").arg(a, b, c, d, puerto);
                }
    return direcciones;
}

// An address that takes the connection and never says a word: a campus whose database does not
// answer at all.
class ServidorMudo {
public:
    ServidorMudo()
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof a;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd_, 128) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &largo) != 0)
            throw std::runtime_error("no silent server");
        servidor_ = QStringLiteral("127.0.0.1:%1").arg(ntohs(a.sin_port));
        hilo_ = std::thread([this] {
            for (;;) {
                const int c = accept(fd_, nullptr, nullptr);
                if (c < 0)
                    return;
                const std::lock_guard lock(m_);
                tomadas_.push_back(c);
            }
        });
    }
    ~ServidorMudo()
    {
        shutdown(fd_, SHUT_RDWR);
        hilo_.join();
        close(fd_);
        for (int c : tomadas_)
            close(c);
    }
    ServidorMudo(const ServidorMudo&) = delete;
    ServidorMudo& operator=(const ServidorMudo&) = delete;
    const QString& servidor() const { return servidor_; }

private:
    int fd_ = -1;
    QString servidor_;
    std::thread hilo_;
    std::mutex m_;
    std::vector<int> tomadas_;
};

// One campus done bare: a connect with the program's limits, one SET for the server's waits, the
// list read whole, the disconnect. The rows, or nothing when the campus did not answer in time.
std::optional<size_t> listaDesnuda(SQLHENV env, const std::string& cadena)
{
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(kEsperaSegundos)),
                      0);
    std::string texto = cadena;
    std::optional<size_t> filas;
    if (SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS, nullptr, 0,
                                       nullptr, SQL_DRIVER_NOPROMPT))) {
        try {
            kalmeo::bench::bareRows(dbc, "SET innodb_lock_wait_timeout = " + std::to_string(kEsperaSegundos) +
                                             ", max_statement_time = " + std::to_string(kEsperaSegundos) +
                                             ", lock_wait_timeout = " + std::to_string(kEsperaSegundos));
            filas = kalmeo::bench::bareRows(dbc, kListaAMano, {QStringLiteral("%Y-%m-%d")}).size();
        } catch (const std::runtime_error&) {
        }
        SQLDisconnect(dbc);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    return filas;
}

enum class Silencio { Ninguno, Tomado, Mudo };

struct Escenario {
    std::string nombre;
    Silencio silencio;
    int silenciosos;
};

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    kalmeo::bench::ownSystemFolder();
    kalmeo::common::EscribeIni("KALMEO.INI", "Soporte", "TiempoConexion", QString::number(kEsperaSegundos));
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"200 tickets a campus", "2,000 tickets a campus"};
    kalmeo::bench::AtSize busquedaEn[2];
    bool ok = true;
    SQLHENV env = SQL_NULL_HENV;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    ServidorMudo mudos[5];
    std::map<std::pair<Silencio, int>, double> segundos;  // ours' time by kind and count of silent campuses
    for (int t = 0; t < 2; ++t) {
        const int tickets = t == 0 ? kTicketsSoporte / 10 : kTicketsSoporte;
        kalmeo::test::TestDatabase alfa{QStringList{}};
        kalmeo::test::CampusPar beta(alfa, kTablasSoporteBench);
        siembraSoporte(alfa.connection(), "Colegio Alfa", tickets);
        siembraSoporte(beta.connection(), "Colegio Beta", tickets);
        const QString servidorAlfa = QStringLiteral("127.0.0.1:") + qEnvironmentVariable("KALMEO_DB_PORT");
        const QStringList enAlfa = direccionesDe(servidorAlfa, kColegios);
        const QStringList enBeta = direccionesDe(beta.servidor(), kColegios);
        kalmeo::common::loginState().NombreBD = alfa.name();
        const auto principal = alfa.openAnother();
        BareOdbc principalBare(kalmeo::test::mariadbConnectionString(alfa.account(), alfa.name()).toStdString());

        // Twenty answering at both sizes; the silent ones on the large network.
        std::vector<Escenario> escenarios = {{"20 answering", Silencio::Ninguno, 0}};
        if (t == 1) {
            escenarios.push_back({"1 of 20 with its tables held", Silencio::Tomado, 1});
            escenarios.push_back({"5 of 20 with their tables held", Silencio::Tomado, 5});
            escenarios.push_back({"1 of 20 not answering", Silencio::Mudo, 1});
            escenarios.push_back({"5 of 20 not answering", Silencio::Mudo, 5});
        }
        for (const Escenario& e : escenarios) {
            // The campuses: the silent last; the held ones on the second server, the rest on the
            // first; otherwise every other one on each.
            QStringList servidores;
            for (int i = 0; i < kColegios; ++i) {
                const int silencioso = i - (kColegios - e.silenciosos);
                if (silencioso >= 0 && e.silencio == Silencio::Mudo)
                    servidores << mudos[silencioso].servidor();
                else if (silencioso >= 0)
                    servidores << enBeta.at(i);
                else if (e.silencio == Silencio::Tomado)
                    servidores << enAlfa.at(i);
                else
                    servidores << (i % 2 ? enBeta : enAlfa).at(i);
            }
            std::vector<kalmeo::support::ColegioSoporte> colegios;
            alfa.connection().execute("DELETE FROM cfg WHERE param LIKE ?", {QStringLiteral("IP\\_%")});
            std::map<std::string, std::string> cadenas;
            kalmeo::test::ServerAccount cuenta = kalmeo::test::testServer();
            QStringList filasCfg;
            kalmeo::platform::Params valoresCfg;
            for (int i = 0; i < kColegios; ++i) {
                const QString nombre = QStringLiteral("Colegio %1").arg(i + 1, 2, 10, QLatin1Char('0'));
                colegios.push_back({nombre, QStringLiteral("C%1").arg(i + 1), servidores.at(i)});
                filasCfg << QStringLiteral("(?, ?, ?, ?)");
                valoresCfg << QStringLiteral("IP_%1").arg(i + 1) << servidores.at(i) << nombre << QString();
                cuenta.server = servidores.at(i);
                cadenas[servidores.at(i).toStdString()] =
                    kalmeo::platform::nodeConnectionStrings(kalmeo::test::mariadbConnectionString(cuenta, alfa.name()))
                        .front()
                        .toStdString() +
                    ";CONN_TIMEOUT=" + std::to_string(kEsperaSegundos) + ";READ_TIMEOUT=" +
                    std::to_string(kEsperaSegundos + 5) + ";WRITE_TIMEOUT=" + std::to_string(kEsperaSegundos + 5) + ";";
            }
            // The campuses' rows in one statement.
            alfa.connection().execute(QStringLiteral("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ") +
                                          filasCfg.join(QLatin1Char(',')),
                                      valoresCfg);
            kalmeo::support::setColegiosSoporteParaPruebas(&colegios);
            if (e.silencio == Silencio::Tomado)
                beta.connection().execute("LOCK TABLES spte_ticket WRITE");

            const kalmeo::support::ConsultaTickets consulta =
                kalmeo::support::TextoConsultaTickets(kalmeo::support::AliasJefe());
            qint64 filas = 0;
            bool comoSeEspera = true;
            const auto nuestro = [&] {
                const kalmeo::support::BusquedaTickets b = kalmeo::support::BuscaEnTodos(consulta, *principal);
                filas = 0;
                for (const auto& rs : b.listas)
                    filas += rs.recordCount();
                const qsizetype omitidos = e.silencio == Silencio::Mudo ? b.sinConexion.size() : b.sinRespuesta.size();
                comoSeEspera &= omitidos == e.silenciosos && b.sinConexion.size() + b.sinRespuesta.size() == omitidos;
            };
            qint64 filasBare = 0;
            const auto desnudo = [&] {
                const auto campus = kalmeo::bench::bareRows(
                    principalBare.dbc(), "SELECT valor, descripcion FROM cfg WHERE param LIKE ?", {QStringLiteral("IP\\_%")});
                std::vector<std::optional<size_t>> listas(campus.size());
                std::vector<std::thread> hilos;
                for (size_t i = 0; i < campus.size(); ++i)
                    hilos.emplace_back([&, i] { listas[i] = listaDesnuda(env, cadenas.at(campus[i][0])); });
                for (std::thread& h : hilos)
                    h.join();
                filasBare = 0;
                for (const auto& l : listas)
                    filasBare += static_cast<qint64>(l.value_or(0));
            };

            const std::string en = ", " + e.nombre + ", " + tamanos[t];
            const std::string comparacion =
                "Busqueda en todos los colegios / bare, the campuses side by side" + en;
            const bool silencio = e.silencio != Silencio::Ninguno;
            compare.atMost(comparacion, silencio ? kMetaSilenciosos : kMetaSoporte[t], {nuestro, desnudo},
                           silencio ? kalmeo::bench::Rounds{3, 0} : kalmeo::bench::Rounds{5, 0.3});
            if (compare.wanted(comparacion))
                segundos[{e.silencio, e.silenciosos}] = compare.lastOursSeconds();
            if (!silencio) {
                const double sentencias = double(kalmeo::bench::statementsOf(nuestro));
                std::printf("Busqueda en todos los colegios%s: %lld tickets listed (%lld bare), %.0f statements in all\n",
                            en.c_str(), static_cast<long long>(filas), static_cast<long long>(filasBare), sentencias);
                busquedaEn[t] = {(sentencias - 1) / kColegios,
                                 kalmeo::bench::oursSeconds(compare, comparacion, nuestro)};
            } else if (compare.wanted(comparacion)) {
                std::printf("Busqueda en todos los colegios%s: %lld tickets listed (%lld bare), %.2f s (%.2f s bare)\n",
                            en.c_str(), static_cast<long long>(filas), static_cast<long long>(filasBare),
                            compare.lastOursSeconds(), compare.lastBaselineSeconds());
            }
            std::fflush(stdout);
            if (e.silencio == Silencio::Tomado)
                beta.connection().execute("UNLOCK TABLES");
            const qint64 esperadas = (kColegios - e.silenciosos) * (tickets + tickets / 10);
            if (compare.wanted(comparacion) && (filas != esperadas || filasBare != esperadas || !comoSeEspera)) {
                std::printf("FAIL: %lld tickets listed (%lld bare), %lld expected%s\n", static_cast<long long>(filas),
                            static_cast<long long>(filasBare), static_cast<long long>(esperadas),
                            comoSeEspera ? "" : "; the silent campuses not told as such");
                ok = false;
            }
            kalmeo::support::setColegiosSoporteParaPruebas(nullptr);
        }
    }
    ok &= kalmeo::bench::holdsAtBothSizes("Busqueda en todos los colegios", "campus", tamanos, busquedaEn,
                                          kSentenciasPorColegio, 8.0);
    for (const auto& [silencio, tipo] : {std::pair{Silencio::Tomado, "with their tables held"},
                                         std::pair{Silencio::Mudo, "not answering"}}) {
        const auto uno = segundos.find({silencio, 1}), cinco = segundos.find({silencio, 5});
        const std::string nombre =
            std::string("Busqueda en todos los colegios, time with 5 silent campuses / with 1, ") + tipo;
        if (uno == segundos.end() || cinco == segundos.end()) {
            // A filter that leaves out either side leaves this figure out; say so rather than drop it.
            std::printf("%s: not measured (a filter left out one side)\n", nombre.c_str());
            continue;
        }
        if (uno->second > 0)
            ok &= kalmeo::bench::withinTimeAim(nombre, cinco->second / uno->second, kMetaCincoContraUno);
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return compare.exitCode() | (ok ? 0 : 1);
}
