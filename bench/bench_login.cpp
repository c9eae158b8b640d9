// The login, from "Aceptar" to an accepted attempt, on a campus whose students, enrolments and
// cheques run to 100,000 rows each, against the same work done bare: the very statements it sends
// (traced from the record-set layer, with their values bound) through bare ODBC calls on bare
// connections to the same two databases, plus the Argon2 check of the password alone. Aim: at most
// 1.2 times. The repairs a login runs find their rows through indexes, so the tables' size shows
// in neither side; the statements a login sends and the rows the server reads for each (a
// needless statement or a scan costs the replay as much) are held to aims of their own.

#include "bench_repeticion.h"
#include "bench_support.h"
#include "common/claves.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/database.h"
#include "platform/database_trace.h"
#include "shell/login.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using kalmeo::platform::Connection;
using kalmeo::platform::TraceEvent;
using kalmeo::test::TestDatabase;

constexpr int kFilas = 100000;
// What one login may ask of the server.
constexpr double kSentencias = 19;
constexpr double kFilasPorSentencia = 2;
const QString kClave = QStringLiteral("SECRETO");

void llenaCampus(Connection& c)
{
    c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('ANNO', '2026', ''), ('CODVQ', 'QRB001', '')");
    c.execute("INSERT INTO instalacion (NUM_INSTAL) VALUES ('57')");
    c.execute("INSERT INTO usuarios (aut_nombre_usuario, pas_usu, nombre_completo_usu, cargo_usu, priv_usu, Finanzas) "
              "VALUES ('ADMIN', ?, 'Ana Pérez', 'DIRECTORA-#ADM#', '1', 1)",
              {kalmeo::common::hashPassword(kClave)});
    // Records as a campus keeps them after years of logins: nothing left to repair.
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, nom_alu, est_pad, alu_viv_con, grupo_viv_en, ing_fam, "
                             "sit_cas, ciudad_ext, pais_ext) SELECT CONCAT(seq, '-', MOD(seq, 10)), CONCAT('ALUMNO ', seq), "
                             "'Casados', 'Los Padres', 'Casa', '1000', 'Propia', '269413', 'B9' FROM seq_1_to_%1")
                  .arg(kFilas));
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, activo_alu, confirmado, fec_mat_r) "
                             "SELECT CONCAT(seq, '-', MOD(seq, 10)), 2012 + MOD(seq, 15), LPAD(MOD(seq, 100000), 5, '0'), 'SI', "
                             "IF(MOD(seq, 3) = 0, 'NO', 'SI'), '2020-01-01' FROM seq_1_to_%1")
                  .arg(kFilas));
    c.execute(QStringLiteral("INSERT INTO fnza_cheques_recibidos (run_apo, agno, estado_chq, chq_fecha) "
                             "SELECT CONCAT(seq, '-', MOD(seq, 10)), 2026, IF(MOD(seq, 2) = 0, 'clda', 'cart'), "
                             "IF(MOD(seq, 2) = 0, '2020-01-01', '2999-01-01') FROM seq_1_to_%1")
                  .arg(kFilas));
    c.execute("ANALYZE TABLE postulantes, matriculas, fnza_cheques_recibidos");
}

void preparaEstado()
{
    auto& s = kalmeo::common::loginState();
    s = kalmeo::common::LoginState{};
    s.NombreBDIni = s.NombreBD = "brisa_01";
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        kalmeo::bench::Comparison comparison(argc > 1 ? argv[1] : "");
        const QStringList esquema{"common", "students", "finance"};
        TestDatabase ini(esquema, "brisa_01");
        TestDatabase campus(esquema);
        const QString servidor = ini.account().server;
        ini.connection().execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('IP_01', ?, 'Ardessa Brisal', ?)",
                                 {servidor, campus.name()});
        llenaCampus(campus.connection());

        auto login = [&] {
            preparaEstado();
            const auto out = kalmeo::shell::IntentaLogin(servidor, "Ardessa Brisal", "ADMIN", kClave);
            if (out.result != kalmeo::shell::LoginOutcome::Result::Accepted || !out.mensajes.isEmpty())
                throw std::runtime_error("the login was not accepted plainly");
        };
        login();  // the first login repairs what there is to repair; the ones timed find nothing left

        std::vector<TraceEvent> eventos;
        kalmeo::platform::setTraceObserver([&eventos](const TraceEvent& e) { eventos.push_back(e); });
        login();
        kalmeo::platform::setTraceObserver({});
        int sesiones = 0, sentencias = 0;
        for (const TraceEvent& e : eventos) {
            sesiones += e.kind == TraceEvent::Kind::Open;
            sentencias += e.kind == TraceEvent::Kind::Statement;
        }
        if (sesiones != 2)
            throw std::runtime_error("the login was expected to open the INI database, then the campus");
        std::printf("Un inicio de sesión: %d sesiones, %d sentencias; tablas de %d filas\n", sesiones, sentencias, kFilas);
        kalmeo::bench::Repeticion repeticion(eventos, {kalmeo::test::mariadbConnectionString(ini.account(), ini.name()).toStdString(),
                                        kalmeo::test::mariadbConnectionString(campus.account(), campus.name()).toStdString()});
        const QString almacenada = campus.connection()
                                       .scalar("SELECT pas_usu FROM usuarios WHERE aut_nombre_usuario = 'ADMIN'")
                                       .toString();

        kalmeo::bench::ServerWork trabajo(ini.connection());
        const bool conteosOk =
            kalmeo::bench::ServerWork::report("login", trabajo.measure(login), kSentencias, kFilasPorSentencia);

        comparison.atMost("login / its statements in bare ODBC + Argon2 check", 1.2,
                          {login,
                           [&] {
                               repeticion.ejecuta();
                               if (kalmeo::common::checkPassword(kClave, almacenada) !=
                                   kalmeo::common::PasswordCheck::Matches)
                                   throw std::runtime_error("the stored hash does not match");
                           }},
                          kalmeo::bench::Rounds{7, 0.5});
        kalmeo::common::ConexionBD.reset();
        return comparison.exitCode() != 0 || !conteosOk ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_login: %s\n", e.what());
        return 2;
    }
}
