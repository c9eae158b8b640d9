// The login, from "Aceptar" to an accepted attempt, on campuses whose students, enrolments and
// cheques run to 10,000 and to 100,000 rows each, against the least work: the same login written by
// hand through bare ODBC (the baseline's comment below says what it does and leaves out). Aim: at
// most 1.32 times, on either campus (about 1.0 measured on both). A login's time is its two connections and the Argon2 check; the
// repairs it runs find their rows through indexes, so its statements are the same at both sizes
// (exact aim) and its time grows at most 1.6 times for ten times the data. The rows the server reads
// for each statement are held to an aim of their own. Each campus is logged into once before its
// tables are analysed (printed, without an aim), then analysed, then measured; the replay of the
// login's own statements is printed as the layer's overhead, without an aim.

#include "bench_repeticion.h"
#include "bench_sizes.h"
#include "bench_support.h"
#include "common/claves.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/database.h"
#include "platform/database_trace.h"
#include "shell/login.h"
#include "testkit/test_database.h"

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

constexpr int kFilas[] = {10000, 100000};
const std::string kTamanos[] = {"10,000 rows a table", "100,000 rows a table"};
// What one login may ask of the server: its reads, the repairs and the accepted login's audit row.
constexpr double kSentencias = 20;
constexpr double kFilasPorSentencia = 2;
const QString kClave = QStringLiteral("SECRETO");

void llenaCampus(Connection& c, int filas)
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
                  .arg(filas));
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, activo_alu, confirmado, fec_mat_r) "
                             "SELECT CONCAT(seq, '-', MOD(seq, 10)), 2012 + MOD(seq, 15), LPAD(MOD(seq, 100000), 5, '0'), 'SI', "
                             "IF(MOD(seq, 3) = 0, 'NO', 'SI'), '2020-01-01' FROM seq_1_to_%1")
                  .arg(filas));
    c.execute(QStringLiteral("INSERT INTO fnza_cheques_recibidos (run_apo, agno, estado_chq, chq_fecha) "
                             "SELECT CONCAT(seq, '-', MOD(seq, 10)), 2026, IF(MOD(seq, 2) = 0, 'clda', 'cart'), "
                             "IF(MOD(seq, 2) = 0, '2020-01-01', '2999-01-01') FROM seq_1_to_%1")
                  .arg(filas));
}

void preparaEstado()
{
    auto& s = kalmeo::common::loginState();
    s = kalmeo::common::LoginState{};
    s.NombreBDIni = s.NombreBD = "brisa_01";
}

void ejecuta(SQLHDBC dbc, const char* sql)
{
    kalmeo::bench::bareRows(dbc, sql);
}

// The least work of a login, by hand: a connection to the INI database for the campus's place, then
// one to the campus that reads its settings and installation number in one statement and the account
// with its failed attempts in another, checks the password (Argon2), clears the failures, writes the
// accepted login's audit row, and runs
// the same six repairs, each its own statement committed at once under READ COMMITTED, the session's
// level restored after them. Leaves out the report data source the program points at the campus
// and the login state it fills (no statements), and asks nothing that a login never needs.
void loginDesnudo(const std::string& ini, const std::string& campus)
{
    {
        kalmeo::bench::BareOdbc c(ini);
        if (kalmeo::bench::bareRows(c.dbc(), "SELECT valor, agno FROM cfg WHERE param LIKE 'IP_%' "
                                             "AND descripcion = 'Ardessa Brisal' LIMIT 1")
                .empty())
            throw std::runtime_error("the INI database does not place the campus");
    }
    kalmeo::bench::BareOdbc c(campus);
    ejecuta(c.dbc(), "SELECT param, valor FROM cfg WHERE param IN ('ANNO', 'CODVQ', 'CODPK', 'CODCO') "
                     "UNION ALL (SELECT 'INSTAL', NUM_INSTAL FROM instalacion WHERE NUM_INSTAL <> '' LIMIT 1)");
    const auto cuenta = kalmeo::bench::bareRows(
        c.dbc(), "SELECT u.pas_usu, u.Finanzas, u.priv_usu, u.nombre_completo_usu, u.cargo_usu, i.fallidos, "
                 "TIMESTAMPDIFF(SECOND, i.ultimo_fallo, NOW()) FROM usuarios u LEFT JOIN intentos_login i "
                 "ON i.aut_nombre_usuario = u.aut_nombre_usuario WHERE u.aut_nombre_usuario = 'ADMIN'");
    if (cuenta.empty() || kalmeo::common::checkPassword(kClave, QString::fromStdString(cuenta[0][0])) !=
                              kalmeo::common::PasswordCheck::Matches)
        throw std::runtime_error("the stored hash does not match");
    ejecuta(c.dbc(), "DELETE FROM intentos_login WHERE aut_nombre_usuario = 'ADMIN'");
    ejecuta(c.dbc(), "INSERT INTO REG_OPE (aut_nombre_usuario, FEC_OPE, HOR_OPE, COD_OPE, DES_OPE, PC_IP, PC_NOM) "
                     "VALUES ('', CURDATE(), CURTIME(), 'LOGIN', 'Inicio de sesión: ADMIN en campus', '', '')");
    ejecuta(c.dbc(), "SET @nivel = @@SESSION.tx_isolation, SESSION tx_isolation = 'READ-COMMITTED'");
    for (const char* reparacion :
         {"UPDATE fnza_cheques_recibidos SET estado_chq = 'clda' WHERE estado_chq = 'cart' AND chq_fecha < CURDATE()",
          "UPDATE matriculas SET confirmado = 'NO' WHERE anno_mat = 2017 AND confirmado = 'SI' AND fec_mat_r IS NULL",
          "UPDATE matriculas SET confirmado = 'NO' WHERE anno_mat = 2018 AND confirmado = 'SI' AND fec_mat_r IS NULL",
          "UPDATE postulantes SET est_pad = 'Casados', alu_viv_con = 'Los Padres', grupo_viv_en = 'Casa', "
          "ing_fam = '1000', sit_cas = 'Propia' WHERE est_pad = '' AND grupo_viv_en = '' AND sit_cas = ''",
          "UPDATE postulantes SET ciudad_ext = 269413 WHERE ciudad_ext = ''",
          "UPDATE postulantes SET pais_ext = 'B9' WHERE pais_ext = ''"})
        ejecuta(c.dbc(), reparacion);
    ejecuta(c.dbc(), "SET SESSION tx_isolation = @nivel");
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        // Its figures are the server's counters of rows read.
        const kalmeo::bench::ServerOfItsOwn servidor;
        kalmeo::bench::Comparison comparison(argc > 1 ? argv[1] : "");
        bool ok = true;
        kalmeo::bench::AtSize medidas[2];
        for (int t = 0; t < 2; ++t) {
            const QStringList esquema{"common", "students", "finance"};
            TestDatabase ini(esquema, "brisa_01");
            TestDatabase campus(esquema);
            const QString servidor = ini.account().server;
            ini.connection().execute(
                "INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('IP_01', ?, 'Ardessa Brisal', ?)",
                {servidor, campus.name()});
            llenaCampus(campus.connection(), kFilas[t]);
            const std::string textoIni = kalmeo::test::mariadbConnectionString(ini.account(), ini.name()).toStdString();
            const std::string textoCampus =
                kalmeo::test::mariadbConnectionString(campus.account(), campus.name()).toStdString();

            auto login = [&] {
                preparaEstado();
                const auto out = kalmeo::shell::IntentaLogin(servidor, "Ardessa Brisal", "ADMIN", kClave);
                if (out.result != kalmeo::shell::LoginOutcome::Result::Accepted || !out.mensajes.isEmpty())
                    throw std::runtime_error("the login was not accepted plainly");
            };
            auto desnudo = [&] { loginDesnudo(textoIni, textoCampus); };
            login();  // the first login repairs what there is to repair; the ones timed find nothing left
            std::printf("== %s\n", kTamanos[t].c_str());
            kalmeo::bench::onceWithoutAnalyze("login / least work", login, desnudo);
            campus.connection().execute("ANALYZE TABLE postulantes, matriculas, fnza_cheques_recibidos, usuarios, cfg");

            std::vector<TraceEvent> eventos;
            kalmeo::platform::setTraceObserver([&eventos](const TraceEvent& e) { eventos.push_back(e); });
            login();
            kalmeo::platform::setTraceObserver({});
            int sesiones = 0;
            for (const TraceEvent& e : eventos)
                sesiones += e.kind == TraceEvent::Kind::Open;
            if (sesiones != 2)
                throw std::runtime_error("the login was expected to open the INI database, then the campus");
            kalmeo::bench::Repeticion repeticion(eventos, {textoIni, textoCampus});
            const QString almacenada = campus.connection()
                                           .scalar("SELECT pas_usu FROM usuarios WHERE aut_nombre_usuario = 'ADMIN'")
                                           .toString();

            kalmeo::bench::ServerWork trabajo(ini.connection());
            ok &= kalmeo::bench::ServerWork::report("login", trabajo.measure(login), kSentencias, kFilasPorSentencia);
            medidas[t].statementsPerUnit = double(kalmeo::bench::statementsOf(login));

            const std::string comparacion = "login / least work by hand in bare ODBC, " + kTamanos[t];
            ok &= comparison.atMost(comparacion, 1.32, {login, desnudo}, kalmeo::bench::Rounds{7, 0.5}) <=
                  kalmeo::bench::timeAim(1.32);
            comparison.shown("login / its own statements replayed bare + Argon2 check (layer overhead), " +
                                 kTamanos[t],
                             {login, [&] {
                                  repeticion.ejecuta();
                                  if (kalmeo::common::checkPassword(kClave, almacenada) !=
                                      kalmeo::common::PasswordCheck::Matches)
                                      throw std::runtime_error("the stored hash does not match");
                              }},
                             kalmeo::bench::Rounds{3, 0.3});
            medidas[t].seconds = kalmeo::bench::oursSeconds(comparison, comparacion, login);
            kalmeo::common::ConexionBD.reset();
        }
        ok &= kalmeo::bench::holdsAtBothSizes("login", "login", kTamanos, medidas, kSentencias, 1.6);
        return comparison.exitCode() != 0 || !ok ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_login: %s\n", e.what());
        return 2;
    }
}
