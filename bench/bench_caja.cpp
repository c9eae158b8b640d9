// The cash desk's payment window against bare ODBC running the same statements in the same run: the
// fix-ups every opening runs over the whole book (200,000 fee details, 140,000 month rows, a share
// of them out of line before each run) and the guardian search by name over 5,000 guardians as a
// cashier types. Aim: ours at most 1.5 times the bare calls; the fix-ups in at most nine statements.

#include "bench_support.h"
#include "data/mensualidades.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/cashdesk/pago_caja.h"
#include "platform/database.h"
#include "support/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;
using bench::BareOdbc;
using bench::Comparison;

constexpr double kObjetivo = 1.5;
constexpr int kMaxSentencias = 9;
constexpr int kDetalles = 200000;
constexpr int kMeses = 140000;
constexpr int kApoderados = 5000;

// A statement prepared on the bare connection with whole numbers or texts bound, its rows fetched
// as text.
std::vector<std::vector<std::string>> ejecuta(BareOdbc& bare, const std::string& sql, const std::vector<qint64>& numeros,
                                              const std::vector<std::string>& textos = {})
{
    SQLHSTMT st;
    BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc(), &st), "stmt");
    BareOdbc::check(SQLPrepare(st, (SQLCHAR*)sql.c_str(), SQL_NTS), "prepare");
    std::vector<SQLBIGINT> valores(numeros.begin(), numeros.end());
    std::vector<SQLLEN> largos(numeros.size() + textos.size());
    SQLUSMALLINT p = 1;
    for (size_t i = 0; i < valores.size(); ++i, ++p)
        BareOdbc::check(SQLBindParameter(st, p, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &valores[i], 0,
                                         &largos[i]),
                        "bind");
    for (size_t i = 0; i < textos.size(); ++i, ++p) {
        largos[valores.size() + i] = static_cast<SQLLEN>(textos[i].size());
        BareOdbc::check(SQLBindParameter(st, p, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, textos[i].size(), 0,
                                         (SQLPOINTER)textos[i].data(), 0, &largos[valores.size() + i]),
                        "bind");
    }
    BareOdbc::check(SQLExecute(st), "execute");
    std::vector<std::vector<std::string>> filas;
    SQLSMALLINT columnas = 0;
    SQLNumResultCols(st, &columnas);
    while (columnas > 0 && SQL_SUCCEEDED(SQLFetch(st))) {
        std::vector<std::string> fila;
        for (SQLSMALLINT c = 1; c <= columnas; ++c) {
            char buf[256];
            SQLLEN ind = 0;
            SQLGetData(st, c, SQL_C_CHAR, buf, sizeof buf, &ind);
            fila.emplace_back(ind == SQL_NULL_DATA ? "" : std::string(buf));
        }
        filas.push_back(std::move(fila));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return filas;
}

// The book: guardians with ten month rows each across the years 2018 to 2026, one or two fee
// details under each month row, paid, partly paid, unpaid or over-credited; some in frozen states.
void creaLibro(platform::Connection& c)
{
    c.execute(QStringLiteral(
                  "INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, "
                  "estado_mens) SELECT CONCAT(LPAD((seq - 1) DIV 10, 8, '0'), '-K'), 'QRB001', 3 + (seq - 1) MOD 10, "
                  "2018 + ((seq - 1) DIV 10) MOD 9, '2026-03-10', 100000, "
                  "CASE seq MOD 4 WHEN 0 THEN 100000 WHEN 1 THEN 0 WHEN 2 THEN 40000 ELSE 120000 END, "
                  "CASE seq MOD 4 WHEN 0 THEN 'clda' WHEN 1 THEN 'impg' WHEN 2 THEN 'abon' ELSE 'cred' END "
                  "FROM seq_1_to_%1")
                  .arg(kMeses));
    c.execute(QStringLiteral(
                  "INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, "
                  "monto_total, monto_exen_desc, monto_tot_cuota, monto_abono, estado_dtll) "
                  "SELECT m.folio_mens, CONCAT('A', s.seq), 'QRB001', 'esco', m.mes, m.agno, m.fech_venc, 100000, "
                  "IF(s.seq MOD 50 = 0, 5000, 0), 100000, "
                  "CASE s.seq MOD 4 WHEN 0 THEN 100000 WHEN 1 THEN 0 WHEN 2 THEN 40000 ELSE 120000 END, "
                  "CASE WHEN s.seq MOD 97 = 0 THEN 'reti' WHEN s.seq MOD 4 = 0 THEN 'clda' WHEN s.seq MOD 4 = 1 "
                  "THEN 'impg' WHEN s.seq MOD 4 = 2 THEN 'abon' ELSE 'cred' END "
                  "FROM seq_1_to_%1 s JOIN fnza_mensualidad m ON m.folio_mens = 1 + (s.seq - 1) MOD %2")
                  .arg(kDetalles)
                  .arg(kMeses));
    // Guardians with names a cashier types, the first 5,000 of the book.
    c.execute(QStringLiteral(
                  "INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) "
                  "SELECT CONCAT(LPAD(seq - 1, 8, '0'), '-K'), "
                  "ELT(1 + seq MOD 12, 'GONZALEZ', 'MUNOZ', 'ROJAS', 'DIAZ', 'PEREZ', 'SOTO', 'CONTRERAS', 'SILVA', "
                  "'MARTINEZ', 'SEPULVEDA', 'MORALES', 'RODRIGUEZ'), "
                  "ELT(1 + (seq DIV 12) MOD 10, 'LOPEZ', 'FUENTES', 'TORRES', 'ARAYA', 'FLORES', 'ESPINOZA', "
                  "'VALENZUELA', 'CASTILLO', 'TAPIA', 'REYES'), "
                  "ELT(1 + (seq DIV 120) MOD 8, 'MARIA JOSE', 'JUAN PABLO', 'CAROLINA', 'FRANCISCO', 'CONSTANZA', "
                  "'IGNACIO', 'VALENTINA', 'SEBASTIAN') FROM seq_1_to_%1")
                  .arg(kApoderados));
    c.execute("ANALYZE TABLE fnza_mensualidad, fnza_detalle_mensualidad, apoderados");
}

// Before each run: some rows out of line again, as payments and hand corrections leave them.
void desordena(platform::Connection& c)
{
    c.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'impg' WHERE folio_dtll MOD 100 = 7 "
              "AND estado_dtll NOT IN ('reti', 'impg')");
    c.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = 2500 WHERE folio_dtll MOD 400 = 11");
    c.execute("UPDATE fnza_mensualidad SET estado_mens = 'impg' WHERE folio_mens MOD 100 = 7 AND estado_mens <> 'impg'");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    bool sentenciasOk = true;
    try {
        test::TestDatabase campus;
        platform::Connection& cn = campus.connection();
        creaLibro(cn);
        BareOdbc bare(test::mariadbConnectionString(campus.account(), campus.name()).toStdString());

        // Opening fix-ups.
        const QStringList sql = data::sqlArreglaLibroCaja();
        const finance::AjustesCaja ajustes;
        const std::vector<qint64> annos{ajustes.annoArregloEstados, ajustes.annoArregloEstados,
                                        ajustes.annoArregloExenciones};
        int sentencias = 0;
        const std::string arreglos = "Opening fix-ups, 200,000 fee details and 140,000 month rows: ours / bare ODBC";
        compare.atMost(
            arreglos, kObjetivo,
            {[&] {
                 const quint64 antes = platform::statementsExecuted();
                 finance::ArreglaLibroAlAbrir(cn);
                 sentencias = static_cast<int>(platform::statementsExecuted() - antes);
             },
             [&] {
                 for (int i = 0; i < sql.size(); ++i)
                     ejecuta(bare, sql[i].toStdString(), {annos[static_cast<size_t>(i)]});
             },
             [&] { desordena(cn); }},
            {5, 0.1});
        if (compare.wanted(arreglos)) {
            sentenciasOk = sentencias <= kMaxSentencias;
            std::printf("    statements of the fix-ups: %d (aim: at most %d)%s\n", sentencias, kMaxSentencias,
                        sentenciasOk ? "" : "  <-- AIM MISSED");
        }

        // The name search as a cashier types a surname, a second surname and a name.
        const QStringList tecleos{"G", "GO", "GONZ", "GONZALEZ", "GONZALEZ T", "GONZALEZ TORRES C", "S", "SEP",
                                  "SEPULVEDA R", "M", "MUNOZ", "MUNOZ F"};
        compare.atMost("Guardian search by name, 5,000 guardians, twelve keystrokes: ours / bare ODBC", kObjetivo,
                       {[&] {
                            for (const QString& t : tecleos)
                                benchmark::DoNotOptimize(finance::BuscaApoderadosPorNombre(t, cn));
                        },
                        [&] {
                            const std::string s = finance::sqlBuscaApoderadosPorNombre().toStdString();
                            for (const QString& t : tecleos) {
                                std::vector<std::string> nombres;
                                for (const auto& f : ejecuta(bare, s, {}, {finance::patronInicio(t).toStdString()}))
                                    nombres.push_back(f[0] + ' ' + f[1] + ' ' + f[2]);
                                benchmark::DoNotOptimize(nombres);
                            }
                        }});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_caja: %s\n", e.what());
        return 2;
    }
    return compare.exitCode() != 0 || !sentenciasOk ? 1 : 0;
}
