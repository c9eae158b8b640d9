// The login, from "Aceptar" to an accepted attempt, on a campus whose students, enrolments and
// cheques run to 100,000 rows each, against the same work done bare: the very statements it sends
// (traced from the record-set layer, with their values bound) through bare ODBC calls on bare
// connections to the same two databases, plus the Argon2 check of the password alone. Aim: at most
// 1.2 times. The repairs a login runs find their rows through indexes, so the tables' size shows
// in neither side.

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
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using kalmeo::platform::Connection;
using kalmeo::platform::TraceEvent;
using kalmeo::test::TestDatabase;

constexpr int kFilas = 100000;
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
                             "SELECT CONCAT(seq, '-', MOD(seq, 10)), 2012 + MOD(seq, 15), seq, 'SI', "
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

// The login's traffic replayed through bare ODBC: a connection per session the login opened (the
// first on the INI database, the next on the campus), its statements on one handle with their
// values bound as the layer binds them, and its transactions through autocommit as the layer does.
class Repeticion {
public:
    Repeticion(std::vector<TraceEvent> eventos, std::vector<std::string> conexiones)
        : eventos_(std::move(eventos)), conexiones_(std::move(conexiones))
    {
    }

    void ejecuta()
    {
        std::map<const Connection*, std::unique_ptr<Sesion>> abiertas;
        size_t siguiente = 0;
        for (const TraceEvent& e : eventos_) {
            switch (e.kind) {
            case TraceEvent::Kind::Open:
                abiertas[e.connection] = std::make_unique<Sesion>(conexiones_.at(siguiente++));
                break;
            case TraceEvent::Kind::Close:
                abiertas.erase(e.connection);
                break;
            case TraceEvent::Kind::Statement:
                abiertas.at(e.connection)->ejecuta(e.sql.toUtf8(), e.params);
                break;
            case TraceEvent::Kind::Begin:
                abiertas.at(e.connection)->autocommit(false);
                break;
            case TraceEvent::Kind::Commit:
                abiertas.at(e.connection)->termina(SQL_COMMIT);
                break;
            case TraceEvent::Kind::Rollback:
                abiertas.at(e.connection)->termina(SQL_ROLLBACK);
                break;
            }
        }
    }

private:
    // One environment for every bare session, as the layer keeps one for all its connections.
    static SQLHENV entorno()
    {
        static SQLHENV env = [] {
            SQLHENV e = SQL_NULL_HENV;
            kalmeo::bench::BareOdbc::check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &e), "env");
            SQLSetEnvAttr(e, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
            return e;
        }();
        return env;
    }

    class Sesion {
    public:
        explicit Sesion(const std::string& cadena)
        {
            using kalmeo::bench::BareOdbc;
            BareOdbc::check(SQLAllocHandle(SQL_HANDLE_DBC, entorno(), &dbc_), "dbc");
            std::string texto = cadena;
            BareOdbc::check(SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS, nullptr,
                                             0, nullptr, SQL_DRIVER_NOPROMPT),
                            "connect");
            BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt_), "stmt");
        }
        ~Sesion()
        {
            SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
            SQLDisconnect(dbc_);
            SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        }
        Sesion(const Sesion&) = delete;
        Sesion& operator=(const Sesion&) = delete;

        void ejecuta(const QByteArray& sql, const QVariantList& valores)
        {
            kalmeo::bench::executeBound(stmt_, sql, valores);
        }

        void autocommit(bool on)
        {
            SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                              reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0);
        }
        void termina(SQLSMALLINT como)
        {
            kalmeo::bench::BareOdbc::check(SQLEndTran(SQL_HANDLE_DBC, dbc_, como), "end transaction");
            autocommit(true);
        }

    private:
        SQLHDBC dbc_ = SQL_NULL_HDBC;
        SQLHSTMT stmt_ = SQL_NULL_HSTMT;
    };

    std::vector<TraceEvent> eventos_;
    std::vector<std::string> conexiones_;
};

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
        Repeticion repeticion(eventos, {kalmeo::test::mariadbConnectionString(ini.account(), ini.name()).toStdString(),
                                        kalmeo::test::mariadbConnectionString(campus.account(), campus.name()).toStdString()});
        const QString almacenada = campus.connection()
                                       .scalar("SELECT pas_usu FROM usuarios WHERE aut_nombre_usuario = 'ADMIN'")
                                       .toString();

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
        return comparison.exitCode();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_login: %s\n", e.what());
        return 2;
    }
}
