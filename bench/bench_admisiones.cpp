// The admissions windows' heavy reads, timed against bare ODBC in interleaved rounds:
//  - the CRM board's load (its follow-up tables rebuilt and its ten counts) on a campaign of 3,000
//    web applicants and 15,000 follow-ups, against the very statements it sends (traced from the
//    record-set layer, with their values bound) run through bare ODBC calls: at most 1.5 times;
//  - the same load on twice that campaign: at most 2.5 times the single one;
//  - the "Todos" search of 10,000 web applicants into the grid, against a bare ODBC fetch of every
//    cell of the same statement: at most 2 times.
// Each round times every piece (the best of three runs) one after the other; prints every round's
// figures and the minimum, median and maximum ratios. The board's statements and the rows the server
// reads for each are held to aims too: the replay pays for a needless statement or a scan as the
// board does. Exits 1 when an aim is missed.

#include "bench_support.h"
#include "common/conexion.h"
#include "common/ui/listas.h"
#include "platform/database_trace.h"
#include "platform/ui/grid.h"
#include "students/admissions/crm.h"
#include "students/admissions/postulantes_web.h"
#include "support/test_database.h"

#include <QApplication>
#include <QElapsedTimer>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kalmeo::platform::Connection;
using kalmeo::test::TestDatabase;

const int kRondas = kalmeo::bench::roundsToTime(7);
constexpr int kIntentos = 3;
// What one board load may ask of the server.
constexpr double kSentencias = 17;
constexpr double kFilasPorSentencia = 4600;

void llenaCampana(Connection& c, int postulantes, int seguimientosPorPostulante)
{
    kalmeo::platform::Transaction tx(c);
    for (int inicio = 0; inicio < postulantes; inicio += 500) {
        QString sql = "INSERT INTO postulante_web (numero, rut_pos, nombres_pos, ape_pat_pos, ape_mat_pos, fecha_nac, "
                      "direccion, comuna, telefono, curso_pos, colegio_pos, nombres_apo, ape_pat_apo, ape_mat_apo, mail, "
                      "preg1, preg2, fecha, anio, col_pro, rut_apo, telefono_celular, oficina) VALUES ";
        kalmeo::platform::Params valores;
        for (int i = inicio; i < std::min(postulantes, inicio + 500); ++i) {
            sql += (i == inicio ? "" : ",") +
                   QStringLiteral("(?, ?, ?, 'PATERNO', 'MATERNO', '01-01-2020', ?, 'PUENTE ALTO', '22850000', ?, "
                                  "'BRISAL', 'APODERADO', 'PATERNO', 'MATERNO', ?, 'Sitio Web', 'Por Valores', ?, ?, "
                                  "'JARDIN', '9-9', '91234567', 1)");
            // Numbers after the demo's; the dates spread over November, half the families of each year.
            valores << i + 100 << QStringLiteral("%1-1").arg(20000000 + i) << QStringLiteral("NOMBRE %1").arg(i)
                    << QStringLiteral("CALLE %1").arg(i) << (i % 3 == 0 ? "KINDER" : "1 BASICO")
                    << QStringLiteral("a%1@correo.cl").arg(i) << QStringLiteral("%1-11-2026").arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    << (i % 2 ? 2027 : 2026);
        }
        c.execute(sql, valores);
    }
    for (int s = 0; s < seguimientosPorPostulante; ++s)
        c.execute(QStringLiteral("INSERT INTO postulante_web_seguimiento (rut_pos, comentario, usuario, fecha, hora, "
                                 "renuncia) SELECT rut_pos, 'Llamada', 'ADMIN', CONCAT(LPAD(?, 2, '0'), '-11-2026'), "
                                 "'10:00', IF(MOD(numero, 7) = 0, 0, 1) FROM postulante_web WHERE numero >= 100"),
                  {s + 1});
    tx.commit();
}

// A bare ODBC connection to a test database.
class Bare {
public:
    explicit Bare(const TestDatabase& db)
    {
        const auto& a = db.account();
        QByteArray texto = kalmeo::common::mariadbConnectionString(a.server, db.name(), a.user, a.password).toUtf8();
        comprueba(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_), "env");
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        comprueba(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_), "dbc");
        comprueba(SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS, nullptr, 0, nullptr,
                                   SQL_DRIVER_NOPROMPT),
                  "connect");
    }
    ~Bare()
    {
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    // Runs the statement and reads every cell of its result, if any, as text.
    std::size_t ejecuta(const QByteArray& sql)
    {
        SQLHSTMT stmt;
        comprueba(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt), "stmt");
        comprueba(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.constData())), SQL_NTS),
                  sql.constData());
        SQLSMALLINT columnas = 0;
        SQLNumResultCols(stmt, &columnas);
        std::size_t leidos = 0;
        char buffer[1024];
        SQLLEN indicador;
        while (columnas > 0 && SQLFetch(stmt) == SQL_SUCCESS)
            for (SQLUSMALLINT col = 1; col <= columnas; ++col) {
                SQLGetData(stmt, col, SQL_C_CHAR, buffer, sizeof buffer, &indicador);
                leidos += indicador > 0 ? std::size_t(indicador) : 0;
            }
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return leidos;
    }

    // A traced statement, its values bound.
    void ejecuta(const QByteArray& sql, const QVariantList& valores)
    {
        SQLHSTMT stmt;
        comprueba(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt), "stmt");
        kalmeo::bench::executeBound(stmt, sql, valores);
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    }
    void empieza() { SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0); }
    void termina(SQLSMALLINT como)
    {
        comprueba(SQLEndTran(SQL_HANDLE_DBC, dbc_, como), "end transaction");
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    }

private:
    static void comprueba(SQLRETURN rc, const char* que)
    {
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
            throw std::runtime_error(std::string("ODBC: ") + que);
    }
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
};

// What the board's load sends on its connection: statements with their values, and transactions.
std::vector<kalmeo::platform::TraceEvent> sentenciasDelTablero(TestDatabase& db, const kalmeo::students::CampanaCrm& campana)
{
    Connection& c = db.connection();
    std::vector<kalmeo::platform::TraceEvent> sentencias;
    kalmeo::platform::setTraceObserver([&](const kalmeo::platform::TraceEvent& e) {
        if (e.connection == &c)
            sentencias.push_back(e);
    });
    kalmeo::students::CargaTablero(campana, QStringLiteral("QRB001"), c);
    kalmeo::platform::setTraceObserver({});
    if (sentencias.size() < 10)
        throw std::runtime_error("the trace did not give the board's statements");
    return sentencias;
}

void repite(Bare& bare, const std::vector<kalmeo::platform::TraceEvent>& sentencias)
{
    using Kind = kalmeo::platform::TraceEvent::Kind;
    for (const auto& e : sentencias) {
        switch (e.kind) {
        case Kind::Statement:
            bare.ejecuta(e.sql.toUtf8(), e.params);
            break;
        case Kind::Begin:
            bare.empieza();
            break;
        case Kind::Commit:
            bare.termina(SQL_COMMIT);
            break;
        case Kind::Rollback:
            bare.termina(SQL_ROLLBACK);
            break;
        default:
            break;
        }
    }
}

double ms(const std::function<void()>& trabajo)
{
    QElapsedTimer t;
    t.start();
    trabajo();
    return double(t.nsecsElapsed()) / 1e6;
}

// The best of a few runs: a round's figure is not a moment when the machine was busy elsewhere.
double mejor(const std::function<void()>& trabajo)
{
    double m = ms(trabajo);
    for (int i = 1; i < kIntentos; ++i)
        m = std::min(m, ms(trabajo));
    return m;
}

struct Serie {
    const char* nombre;
    double meta;
    std::vector<double> razones;
};

bool informa(Serie& s)
{
    std::sort(s.razones.begin(), s.razones.end());
    const double mediana = s.razones[s.razones.size() / 2];
    const double meta = kalmeo::bench::timeAim(s.meta);
    std::printf("%-44s min %.2f  mediana %.2f  max %.2f  (meta: a lo más %.2f)%s\n", s.nombre, s.razones.front(),
                mediana, s.razones.back(), meta, mediana <= meta ? "" : "  <-- sobre la meta");
    return mediana <= meta;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    try {
        TestDatabase simple, doble, busqueda;
        simple.loadDemoData();
        llenaCampana(simple.connection(), 3000, 5);
        doble.loadDemoData();
        llenaCampana(doble.connection(), 6000, 5);
        llenaCampana(busqueda.connection(), 10000, 0);
        std::printf("Campaña: %s postulantes web, %s seguimientos; doble: %s y %s; búsqueda: %s filas\n",
                    qPrintable(simple.connection().scalar("SELECT COUNT(*) FROM postulante_web").toString()),
                    qPrintable(simple.connection().scalar("SELECT COUNT(*) FROM postulante_web_seguimiento").toString()),
                    qPrintable(doble.connection().scalar("SELECT COUNT(*) FROM postulante_web").toString()),
                    qPrintable(doble.connection().scalar("SELECT COUNT(*) FROM postulante_web_seguimiento").toString()),
                    qPrintable(busqueda.connection().scalar("SELECT COUNT(*) FROM postulante_web").toString()));

        const auto campana = kalmeo::students::LeeCampana(simple.connection());
        const auto campanaDoble = kalmeo::students::LeeCampana(doble.connection());
        const auto sentencias = sentenciasDelTablero(simple, campana);
        kalmeo::bench::ServerWork servidor(doble.connection());
        const bool conteosOk = kalmeo::bench::ServerWork::report(
            "board load", servidor.measure([&] { kalmeo::students::CargaTablero(campana, "QRB001", simple.connection()); }),
            kSentencias, kFilasPorSentencia);
        Bare bareTablero(simple), bareBusqueda(busqueda);
        const auto consulta = kalmeo::students::ConsultaPostulantes(QStringLiteral("Todos"), {});
        const QByteArray sqlBusqueda = consulta->sql.toUtf8();
        kalmeo::platform::FlexGrid grilla;

        Serie tablero{"tablero / mismas sentencias en ODBC", 1.5, {}};
        Serie dobleSerie{"tablero doble / tablero", 2.5, {}};
        Serie busquedaSerie{"búsqueda \"Todos\" a la grilla / ODBC", 2.0, {}};
        std::printf("%-7s %11s %11s %11s %11s %36s\n", "ronda", "tablero", "ODBC", "doble", "búsqueda", "ODBC");
        for (int ronda = 0; ronda <= kRondas; ++ronda) {
            const double nuestro = mejor([&] { kalmeo::students::CargaTablero(campana, "QRB001", simple.connection()); });
            const double bare = mejor([&] { repite(bareTablero, sentencias); });
            const double dob = mejor([&] { kalmeo::students::CargaTablero(campanaDoble, "QRB001", doble.connection()); });
            // The search's two halves apart: the statement into a record set, then the grid.
            double lectura = 1e9;
            const double grid = mejor([&] {
                kalmeo::platform::RecordSet filas;
                lectura = std::min(lectura, ms([&] {
                    filas = kalmeo::students::BuscaPostulantes(*consulta, busqueda.connection());
                }));
                kalmeo::common::LlenaGrillaRecordset(grilla, filas, true);
            });
            const double fetch = mejor([&] { bareBusqueda.ejecuta(sqlBusqueda); });
            std::printf("%-7s %9.1fms %9.1fms %9.1fms %9.1fms (lectura %6.1fms, grilla %6.1fms) %9.1fms\n",
                        ronda == 0 ? "calent." : std::to_string(ronda).c_str(), nuestro, bare, dob, grid, lectura,
                        grid - lectura, fetch);
            if (ronda == 0)
                continue;  // the first round warms the caches
            tablero.razones.push_back(nuestro / bare);
            dobleSerie.razones.push_back(dob / nuestro);
            busquedaSerie.razones.push_back(grid / fetch);
        }
        bool ok = informa(tablero);
        ok = informa(dobleSerie) && ok;
        ok = informa(busquedaSerie) && ok;
        return ok && conteosOk ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_admisiones: %s\n", e.what());
        return 2;
    }
}
