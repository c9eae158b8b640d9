// The CRM board on a campaign of 3,000 web applicants and 15,000 follow-ups, and on twice that;
// the "Todos" search of 10,000 web applicants into the grid against a bare ODBC fetch of the same
// statement.

#include "bench_support.h"
#include "common/conexion.h"
#include "common/ui/listas.h"
#include "students/crm.h"
#include "students/postulantes_web.h"
#include "support/test_database.h"

#include <QApplication>

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

std::unique_ptr<kalmeo::test::TestDatabase> simple, doble, busqueda;
SQLHENV bareEnv = SQL_NULL_HENV;
SQLHDBC bareDbc = SQL_NULL_HDBC;

void llenaCampana(kalmeo::platform::Connection& c, int postulantes, int seguimientosPorPostulante)
{
    kalmeo::platform::Transaction tx(c);
    for (int inicio = 0; inicio < postulantes; inicio += 500) {
        QString sql = "INSERT INTO postulante_web (numero, rut_pos, nombres_pos, ape_pat_pos, ape_mat_pos, fecha_nac, "
                      "direccion, comuna, telefono, curso_pos, colegio_pos, nombres_apo, ape_pat_apo, ape_mat_apo, mail, "
                      "preg1, preg2, fecha, anio, col_pro, rut_apo, telefono_celular, oficina) VALUES ";
        for (int i = inicio; i < std::min(postulantes, inicio + 500); ++i)
            sql += (i == inicio ? "" : ",") +
                   QStringLiteral("(%1, '%2-1', 'NOMBRE %1', 'PATERNO', 'MATERNO', '01-01-2020', 'CALLE %1', 'PUENTE ALTO', "
                                  "'22850000', '%3', 'BRISAL', 'APODERADO', 'PATERNO', 'MATERNO', 'a%1@correo.cl', "
                                  "'Sitio Web', 'Por Valores', '%4-10-2026', %5, 'JARDIN', '9-9', '91234567', 1)")
                       .arg(i + 100)
                       .arg(20000000 + i)
                       .arg(i % 3 == 0 ? "KINDER" : "1 BASICO")
                       .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                       .arg(i % 2 ? 2027 : 2026);
        c.execute(sql);
    }
    for (int s = 0; s < seguimientosPorPostulante; ++s) {
        c.execute(QStringLiteral("INSERT INTO postulante_web_seguimiento (rut_pos, comentario, usuario, fecha, hora, renuncia) "
                                 "SELECT rut_pos, 'Llamada', 'ADMIN', CONCAT(LPAD(%1, 2, '0'), '-11-2026'), '10:00', "
                                 "IF(MOD(numero, 7) = 0, 0, 1) FROM postulante_web")
                      .arg(s + 1));
    }
    tx.commit();
}

void setUp()
{
    simple = std::make_unique<kalmeo::test::TestDatabase>();
    simple->loadDemoData();
    llenaCampana(simple->connection(), 3000, 5);
    doble = std::make_unique<kalmeo::test::TestDatabase>();
    doble->loadDemoData();
    llenaCampana(doble->connection(), 6000, 5);
    busqueda = std::make_unique<kalmeo::test::TestDatabase>();
    llenaCampana(busqueda->connection(), 10000, 0);
    const auto& a = busqueda->account();
    QByteArray text = kalmeo::common::mariadbConnectionString(a.server, busqueda->name(), a.user, a.password).toUtf8();
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &bareEnv);
    SQLSetEnvAttr(bareEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, bareEnv, &bareDbc);
    if (!SQL_SUCCEEDED(SQLDriverConnect(bareDbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr, 0,
                                        nullptr, SQL_DRIVER_NOPROMPT)))
        throw std::runtime_error("connect");
}

void Tablero(benchmark::State& state, kalmeo::test::TestDatabase* db)
{
    auto& c = db->connection();
    const kalmeo::students::CampanaCrm campana = kalmeo::students::LeeCampana(c);
    for (auto _ : state) {
        auto conteos = kalmeo::students::CargaTablero(campana, QStringLiteral("QRB001"), c);
        benchmark::DoNotOptimize(conteos);
    }
}
void TableroSimple(benchmark::State& state) { Tablero(state, simple.get()); }
void TableroDoble(benchmark::State& state) { Tablero(state, doble.get()); }

void BusquedaGrilla(benchmark::State& state)
{
    auto& c = busqueda->connection();
    kalmeo::platform::FlexGrid grilla;
    const auto consulta = kalmeo::students::ConsultaPostulantes(QStringLiteral("Todos"), {});
    for (auto _ : state) {
        const auto filas = kalmeo::students::BuscaPostulantes(*consulta, c);
        kalmeo::common::LlenaGrillaRecordset(grilla, filas, true);
    }
}

void BusquedaBare(benchmark::State& state)
{
    const QByteArray sql = kalmeo::students::ConsultaPostulantes(QStringLiteral("Todos"), {})->sql.toUtf8();
    for (auto _ : state) {
        SQLHSTMT stmt;
        SQLAllocHandle(SQL_HANDLE_STMT, bareDbc, &stmt);
        SQLExecDirect(stmt, (SQLCHAR*)sql.constData(), SQL_NTS);
        SQLSMALLINT columnas = 0;
        SQLNumResultCols(stmt, &columnas);
        std::string celdas;
        char buffer[512];
        SQLLEN indicador;
        while (SQLFetch(stmt) == SQL_SUCCESS)
            for (SQLUSMALLINT col = 1; col <= columnas; ++col) {
                SQLGetData(stmt, col, SQL_C_CHAR, buffer, sizeof buffer, &indicador);
                if (indicador > 0)
                    celdas.append(buffer, static_cast<size_t>(std::min<SQLLEN>(indicador, sizeof buffer - 1)));
            }
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        benchmark::DoNotOptimize(celdas);
    }
}

}  // namespace

BENCHMARK(TableroSimple)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(false);
BENCHMARK(TableroDoble)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BusquedaGrilla)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BusquedaBare)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    setUp();
    kalmeo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int rc = reporter.printRatios({{"TableroDoble", "TableroSimple"}}, 2.5);
    rc |= reporter.printRatios({{"BusquedaGrilla", "BusquedaBare"}}, 2.0);
    SQLDisconnect(bareDbc);
    SQLFreeHandle(SQL_HANDLE_DBC, bareDbc);
    SQLFreeHandle(SQL_HANDLE_ENV, bareEnv);
    simple.reset();
    doble.reset();
    busqueda.reset();
    benchmark::Shutdown();
    return rc;
}
