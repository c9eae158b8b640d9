// The coupon books' file runs against the least work, each at two sizes ten times apart, the
// seeded tables analysed before anything is timed (after one run of each without):
//  - the bank order run ("Generar archivos") over 500 and over 5,000 pending coupons (50 and 500
//    books of ten), against the same run by hand (below): one transaction that reads the coupons
//    under lock, writes the file under a temporary name, moves the coupons and the books in one
//    update each, commits and gives the file its name. Its statements per run are the same at both
//    sizes (held exactly);
//  - the agency's payments file of 1,000 and of 10,000 lines loaded into the shared database,
//    against the same file read, its RUTs checked and sent by hand in multi-row upserts of a
//    thousand lines in one transaction, one statement prepared once with its markers bound once to
//    arrays refilled for each (CargaPagosBare): the load's statements are its fixed ones and one per
//    thousand lines (held exactly). Its aims, 1.48 and 1.54, are 1.3 times the 1.13 and 1.18
//    measured on a quiet machine: the program makes each line's values as QVariants and checks every field. (Against
//    literal upserts sent as text after START TRANSACTION the program measured 0.79 to 0.86.)
//  - the agency's withdrawal file over 500 and over 5,000 families, each with an unsent withdrawal
//    of March and fees of ten months: half owe March again (their withdrawal goes back to the
//    agency's hands), half paid it (their withdrawal is sent). Its statements are its fixed ones and
//    one per 500 withdrawals sent (held exactly), and its time grows with its data: at most 12 times
//    for ten times the families (each withdrawal summing the month's fees for itself grew with
//    their square: six files over 5,000 families took more than eight minutes).
// The order run's ratio at most 1.46 over 500 coupons and 1.45 over 5,000 (over 5,000 coupons it sits
// at about 0.88 to 1.07 of its hand form, over 500 at up to 1.13, and up to 1.2 on a busy machine: 1.3
// times the worse of two quiet runs), and each time grown at most 12 times for ten times the data (the
// order run's 10.2).
// Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"

#include "common/dinero.h"
#include "common/login_state.h"
#include "common/rut.h"
#include "finance/coupons/archivos_bci.h"
#include "finance/coupons/archivos_cuponeras.h"
#include "finance/coupons/carga_convenios.h"
#include "platform/cp1252.h"
#include "platform/text_file.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace kalmeo;

namespace {

constexpr int kLibros[] = {50, 500};
// The order run's aim at each size (see above).
constexpr double kAimOrden[] = {1.46, 1.45};
constexpr int kCuponesPorLibro = 10;
constexpr int kLineasPagos[] = {1000, 10000};
// The load against its hand form, at both sizes: the program sits at about 0.8 of it.
// The payments load's aims with 1,000 and with 10,000 lines.
constexpr double kMetaCarga[2] = {1.48, 1.54};
// The order run's statements, whatever the coupons: the pending coupons of every pass and the two
// companies in one read, the bank header's settings, campus name and fee values, the coupons read
// under lock and the two state moves.
constexpr int kSentenciasOrdenes = 7;
// The withdrawal file's, whatever the families: the settings, the session's level and back, the
// campus lock, the month's payments marked (a read and an update, its work table made and dropped),
// the unsent withdrawals reopened month by month (one month here), the withdrawals read under lock,
// their state moved, 500 to a statement.
constexpr int kFamiliasRetiro[] = {500, 5000};
constexpr int kSentenciasFijasRetiro = 19;
double sentenciasRetiro(int familias)
{
    const int enviados = familias / 2;
    return kSentenciasFijasRetiro + (enviados + 499) / 500;
}
// The load's: the settings, its savepoint and release, and one upsert per thousand lines.
constexpr int kSentenciasFijasCarga = 2;
double sentenciasCarga(int lineas)
{
    return kSentenciasFijasCarga + (lineas + 999) / 1000;
}

// A campus of `libros` books of ten pending ('GE') coupons each, for as many guardians.
void preparaCampus(platform::Connection& cn, int libros)
{
    cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRA001', '', ''), "
               "('CODPK', 'PKA001', '', ''), ('CodConvBCIVQ', '7301', '', ''), ('CtaCteVQ', '63000123', '', '')");
    cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRA001', 'COLEGIO BRISA')");
    cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base) VALUES ('QRA001', '1101', 2026, 185000)");
    const auto rut = [](int i) { return QStringLiteral("%1-5").arg(10000000 + i); };
    bench::insertaEnLotes(cn, "INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES ", libros,
                          [&](int i) { return QStringLiteral("('%1', 'PEREZ', 'SOTO', 'ANA MARIA %2')").arg(rut(i)).arg(i); });
    bench::insertaEnLotes(cn, "INSERT INTO fnza_cuponeras (folio_cuponera, rut_apo, colegio, agno, mes_1, banco, can_cupon, "
                              "esta_fin, loginusuario, concepto) VALUES ",
                          libros, [&](int i) {
                              return QStringLiteral("(%1, '%2', 'QRA001', 2026, 3, '16', 10, 'GE', 'BENCH', 'esco')")
                                  .arg(i + 1)
                                  .arg(rut(i));
                          });
    bench::insertaEnLotes(cn, "INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, ubicacion, folio_cuponera, "
                              "loginusuario) VALUES ",
                          libros * kCuponesPorLibro, [](int k) {
                              const int m = 3 + k % kCuponesPorLibro;
                              return QStringLiteral("('2026%1', %2, '2026-%3-10', 185000, 'GE', %4, %5, 'BENCH')")
                                  .arg(m - 2, 2, 10, QLatin1Char('0'))
                                  .arg(m)
                                  .arg(m, 2, 10, QLatin1Char('0'))
                                  .arg(m - 2)
                                  .arg(k / kCuponesPorLibro + 1);
                          });
}

// Runs a statement through bare ODBC; the rows' first `columnas` columns as text.
std::vector<std::vector<std::string>> ejecuta(SQLHDBC dbc, const std::string& sql, int columnas = 0)
{
    SQLHSTMT st;
    bench::BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st), "stmt");
    std::vector<std::vector<std::string>> filas;
    if (!SQL_SUCCEEDED(SQLExecDirect(st, (SQLCHAR*)sql.c_str(), SQL_NTS))) {
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        throw std::runtime_error("bare ODBC: " + sql.substr(0, 80));
    }
    if (columnas > 0) {
        char buffer[512];
        SQLLEN largo;
        while (SQL_SUCCEEDED(SQLFetch(st))) {
            std::vector<std::string> fila;
            for (int c = 1; c <= columnas; ++c) {
                SQLGetData(st, c, SQL_C_CHAR, buffer, sizeof buffer, &largo);
                fila.emplace_back(largo == SQL_NULL_DATA ? "" : std::string(buffer));
            }
            filas.push_back(std::move(fila));
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return filas;
}

// The order run by hand: the bank header's settings, the campus name and the year's fee values in
// one read; then one transaction: the user's pending coupons of the campus's year read under lock
// with their guardians' names, the file written whole under a temporary name (the header and a
// line per coupon, the program's bytes), the coupons and the books moved in one update each, the
// commit, and the file given its name. Leaves out the pending count the program shows progress
// against and its passes over the other states and the pre-kinder company, which this campus has
// none of.
void ordenesAMano(SQLHDBC dbc, const QString& ruta)
{
    const auto cabecera = ejecuta(
        dbc,
        "SELECT (SELECT valor FROM cfg WHERE param = 'CodConvBCIVQ' AND agno = ''), (SELECT valor FROM cfg WHERE "
        "param = 'CtaCteVQ' AND agno = ''), (SELECT nombre FROM hist_cod_colegio WHERE colegio = 'QRA001'), COUNT(*), "
        "SUM(arancel_base) FROM fnza_descuento WHERE colegio = 'QRA001' AND agno = 2026",
        5);
    const auto& h = cabecera.at(0);
    const common::Pesos arancel(common::Redondea(std::stoll(h[4]), std::stoll(h[3]), common::Redondeo::MitadPar));
    ejecuta(dbc, "START TRANSACTION");
    const auto filas = ejecuta(
        dbc,
        "SELECT d.folio_cupon, d.numero, d.valor, d.vcto, c.rut_apo, CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo) "
        "FROM fnza_deta_cupones d JOIN fnza_cuponeras c ON c.folio_cuponera = d.folio_cuponera "
        "JOIN apoderados a ON a.rut_apo = c.rut_apo WHERE c.colegio = 'QRA001' AND d.estado = 'GE' "
        "AND d.loginusuario = 'BENCH' AND c.agno = 2026 ORDER BY c.folio_cuponera, d.vcto, d.folio_cupon FOR UPDATE",
        6);
    QStringList lineas{finance::RegistroCabeceraBCI({QString::fromStdString(h[0]), QString::fromStdString(h[2]),
                                                     QString::fromStdString(h[1]), arancel},
                                                    QDate(2026, 12, 15))};
    for (const auto& f : filas)
        lineas << finance::RegistroGeneracionBCI(QString::fromStdString(f[4]), QString::fromUtf8(f[5].c_str()),
                                                 common::Pesos(std::stoll(f[2])), QString::fromStdString(f[1]),
                                                 QDate::fromString(QString::fromStdString(f[3]), Qt::ISODate));
    const QString temporal = ruta + QStringLiteral(".tmp");
    platform::writeTextFile(temporal, lineas);
    ejecuta(dbc, "UPDATE fnza_deta_cupones d JOIN fnza_cuponeras c ON c.folio_cuponera = d.folio_cuponera SET "
                 "d.estado = 'PE' WHERE d.estado = 'GE' AND d.loginusuario = 'BENCH' AND c.colegio = 'QRA001' AND "
                 "c.agno = 2026");
    ejecuta(dbc, "UPDATE fnza_cuponeras SET esta_fin = 'PE' WHERE esta_fin = 'GE' AND loginusuario = 'BENCH' "
                 "AND colegio = 'QRA001' AND agno = 2026");
    ejecuta(dbc, "COMMIT");
    QFile::rename(temporal, ruta);
}

// The order run at one size, on a campus of its own: ours against the least work.
bench::AtSize ordenesEnTamano(bench::Comparison& comparacion, int libros, double aim)
{
    test::TestDatabase campus;
    platform::Connection& cn = campus.connection();
    preparaCampus(cn, libros);
    bench::BareOdbc bare(test::mariadbConnectionString(campus.account(), campus.name()).toStdString());
    QTemporaryDir dir;
    int corrida = 0;
    const int cupones = libros * kCuponesPorLibro;
    const auto reinicia = [&] {
        cn.execute("UPDATE fnza_deta_cupones SET estado = 'GE'");
        cn.execute("UPDATE fnza_cuponeras SET esta_fin = 'GE'");
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(QDir(dir.path()).filePath(f));
    };
    const auto nuestra = [&] {
        const auto r = finance::GeneraArchivosBanco(cn, dir.path(),
                                                    QDateTime(QDate(2026, 12, 15), QTime(0, 0)).addSecs(++corrida));
        if (r.registros != cupones)
            throw std::runtime_error("the run wrote " + std::to_string(r.registros));
    };
    const auto aMano = [&] { ordenesAMano(bare.dbc(), QDir(dir.path()).filePath(QStringLiteral("a_mano.bci"))); };
    const std::string nombre = "orden de archivos del banco, " + std::to_string(cupones) + " cupones";
    reinicia();
    bench::onceWithoutAnalyze(nombre, nuestra, [&] {
        reinicia();
        aMano();
    });
    cn.execute("ANALYZE TABLE fnza_deta_cupones, fnza_cuponeras, apoderados, fnza_descuento");
    const std::string comparacionOrden = nombre + " / the same run by hand";
    comparacion.atMost(comparacionOrden, aim, {nuestra, aMano, reinicia}, {5, 0.3});
    reinicia();
    bench::AtSize at;
    at.statementsPerUnit = double(bench::statementsOf(nuestra));
    at.seconds = bench::oursSeconds(comparacion, comparacionOrden, nuestra, reinicia);
    return at;
}

// The withdrawal file at one size, on a campus of its own.
bench::AtSize retirosEnTamano(int familias)
{
    test::TestDatabase campus;
    platform::Connection& cn = campus.connection();
    cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CCVQ', 'CV77', '', '')");
    const auto rut = [](const char* serie, int i) { return QStringLiteral("%1%2-5").arg(QLatin1String(serie)).arg(i, 7, 10, QLatin1Char('0')); };
    bench::insertaEnLotes(cn, "INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, comuna_apo) VALUES ", familias,
                          [&](int i) { return QStringLiteral("('%1', 'PEREZ', 'SOTO', 'ANA', '13119')").arg(rut("1", i)); });
    bench::insertaEnLotes(cn, "INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ", familias,
                          [&](int i) { return QStringLiteral("('%1', '%2', 2026)").arg(rut("2", i), rut("1", i)); });
    bench::insertaEnLotes(cn, "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                              "VALUES ",
                          familias, [&](int i) {
                              return QStringLiteral("('%1', 2026, '110', 3, 'B', '2026-03-01', '1111-11-11', 'SI')").arg(rut("2", i));
                          });
    // Ten months a student, March paid by every other family.
    bench::insertaEnLotes(cn, "INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, fech_venc, "
                              "monto_total, monto_tot_cuota, monto_abono, estado_dtll) VALUES ",
                          familias * 10, [&](int k) {
                              const int i = k / 10, mes = 3 + k % 10;
                              const bool pagado = mes == 3 && i % 2 == 0;
                              return QStringLiteral("('%1', 'QRA001', 'esco', %2, 2026, '2026-%3-10', 100000, 100000, %4, '%5')")
                                  .arg(rut("2", i))
                                  .arg(mes)
                                  .arg(mes, 2, 10, QLatin1Char('0'))
                                  .arg(pagado ? 100000 : 0)
                                  .arg(pagado ? QStringLiteral("clda") : QStringLiteral("impg"));
                          });
    bench::insertaEnLotes(cn, "INSERT INTO fnza_cobranza (rut_cli, monto_total, moneda, producto, num_cuota, fech_venc, colegio, "
                              "nro_cli, estado, agno, mes) VALUES ",
                          familias, [&](int i) {
                              return QStringLiteral("('%1', 100000, 1, 'CUP', 1, '2026-03-10', 'QRA001', '202601', 'DE', 2026, 3)")
                                  .arg(rut("1", i));
                          });
    cn.execute("ANALYZE TABLE apoderados, apo_x_alu, alu_x_cur, fnza_detalle_mensualidad, fnza_cobranza");
    QTemporaryDir dir;
    const auto reinicia = [&] {
        cn.execute("UPDATE fnza_cobranza SET estado = 'DE', fecha_eliminacion = '1111-11-11 00:00:00'");
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    };
    const auto nuestra = [&] {
        const auto r = finance::GeneraCobranza(2026, 4, false, cn, dir.path(), QDate(2026, 5, 4));
        if (r.registros != familias / 2)
            throw std::runtime_error("the withdrawal file sent " + std::to_string(r.registros));
    };
    reinicia();
    nuestra();
    reinicia();
    bench::AtSize at;
    at.statementsPerUnit = double(bench::statementsOf(nuestra));
    at.seconds = bench::medianTimeOf(5, nuestra, reinicia);
    return at;
}

QString archivoPagos(const QString& carpeta, int lineas)
{
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("pagos_%1.txt").arg(lineas));
    QStringList t;
    // Each debtor under a true RUT: the load refuses a file with one that names nobody.
    for (int i = 0; i < lineas; ++i)
        t << QStringLiteral("%1-%2\t%3\t%4\t%5\t%6/%7/2026")
                 .arg(10000000 + i / 4)
                 .arg(common::DigitoVerificador(QString::number(10000000 + i / 4)))
                 .arg(7000 + i / 4)
                 .arg(i % 4 + 1)
                 .arg(95000 + i % 7)
                 .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                 .arg(1 + i % 12, 2, 10, QLatin1Char('0'));
    platform::writeTextFile(ruta, t);
    return ruta;
}

// The agency's payments file loaded by hand: the file read and each line's RUT checked (the load
// refuses a file with one that names nobody), then, in one transaction, upserts of a thousand lines
// each: one statement prepared once, its 5,000 markers bound once to arrays refilled for every
// statement, the connection kept out of autocommit from one load to the next, as a hand-written
// loader that runs again and again would send it.
class CargaPagosBare {
public:
    explicit CargaPagosBare(SQLHDBC dbc) : dbc_(dbc), b_(std::make_unique<Buffers>())
    {
        std::string sql = "INSERT INTO pagos (rut_cli, nro_conv, nro_cta_conv, monto_canc, fecha_canc) VALUES ";
        for (int r = 0; r < kPorSentencia; ++r)
            sql += r ? ", (?, ?, ?, ?, ?)" : "(?, ?, ?, ?, ?)";
        sql += " ON DUPLICATE KEY UPDATE monto_canc = VALUES(monto_canc)";
        bench::BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt_), "stmt");
        bench::BareOdbc::check(SQLPrepare(stmt_, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), "prepare");
        Buffers& b = *b_;
        for (int r = 0; r < kPorSentencia; ++r) {
            const auto p = static_cast<SQLUSMALLINT>(r * 5 + 1);
            SQLBindParameter(stmt_, p, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 12, 0, b.rut[r], 16, &b.rutLargo[r]);
            SQLBindParameter(stmt_, p + 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 20, 0, b.convenio[r], 24,
                             &b.convenioLargo[r]);
            SQLBindParameter(stmt_, p + 2, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &b.cuota[r], 0, &b.fijo);
            SQLBindParameter(stmt_, p + 3, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &b.monto[r], 0, &b.fijo);
            SQLBindParameter(stmt_, p + 4, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10, 0, b.fecha[r], 16, &b.fechaLargo);
        }
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    }
    ~CargaPagosBare()
    {
        SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    }
    CargaPagosBare(const CargaPagosBare&) = delete;
    CargaPagosBare& operator=(const CargaPagosBare&) = delete;

    void carga(const QString& ruta)
    {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        const QStringList lineas = platform::fromCp1252(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
        if (lineas.size() % kPorSentencia != 0)
            throw std::runtime_error("the hand-written load takes whole thousands of lines");
        Buffers& b = *b_;
        for (qsizetype i = 0; i < lineas.size(); i += kPorSentencia) {
            for (int r = 0; r < kPorSentencia; ++r) {
                const QStringList c = lineas[i + r].split('\t');
                if (common::FallaRut(c[0]))
                    throw std::runtime_error("the hand-written load found a RUT that names nobody");
                const QByteArray rut = c[0].toLatin1(), convenio = c[1].toLatin1(), d = c[4].toLatin1();
                std::memcpy(b.rut[r], rut.constData(), static_cast<size_t>(rut.size()));
                b.rutLargo[r] = rut.size();
                std::memcpy(b.convenio[r], convenio.constData(), static_cast<size_t>(convenio.size()));
                b.convenioLargo[r] = convenio.size();
                b.cuota[r] = c[2].toLongLong();
                b.monto[r] = c[3].toLongLong();
                // dd/MM/yyyy to yyyy-MM-dd
                const char iso[10] = {d[6], d[7], d[8], d[9], '-', d[3], d[4], '-', d[0], d[1]};
                std::memcpy(b.fecha[r], iso, sizeof iso);
            }
            bench::BareOdbc::check(SQLExecute(stmt_), "upsert");
        }
        bench::BareOdbc::check(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT), "commit");
    }

private:
    static constexpr int kPorSentencia = 1000;
    struct Buffers {
        char rut[kPorSentencia][16];
        char convenio[kPorSentencia][24];
        SQLBIGINT cuota[kPorSentencia], monto[kPorSentencia];
        char fecha[kPorSentencia][16];
        SQLLEN rutLargo[kPorSentencia], convenioLargo[kPorSentencia];
        SQLLEN fijo = sizeof(SQLBIGINT), fechaLargo = 10;
    };
    SQLHDBC dbc_;
    SQLHSTMT stmt_ = SQL_NULL_HSTMT;
    std::unique_ptr<Buffers> b_;
};

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Comparison comparacion(argc > 1 ? argv[1] : "");
    try {
        common::loginState().UsuarioActual = QStringLiteral("BENCH");
        bool bien = true;
        bench::AtSize ordenes[2];
        for (int t = 0; t < 2; ++t)
            ordenes[t] = ordenesEnTamano(comparacion, kLibros[t], kAimOrden[t]);
        const std::string tamanosOrdenes[2] = {std::to_string(kLibros[0] * kCuponesPorLibro) + " coupons",
                                               std::to_string(kLibros[1] * kCuponesPorLibro) + " coupons"};
        bien &= bench::holdsAtBothSizes("orden de archivos del banco", "run", tamanosOrdenes, ordenes, kSentenciasOrdenes,
                                        10.2);
        bench::AtSize retiros[2];
        for (int t = 0; t < 2; ++t)
            retiros[t] = retirosEnTamano(kFamiliasRetiro[t]);
        const std::string tamanosRetiros[2] = {std::to_string(kFamiliasRetiro[0]) + " families",
                                               std::to_string(kFamiliasRetiro[1]) + " families"};
        const double sentenciasRetiros[2] = {sentenciasRetiro(kFamiliasRetiro[0]), sentenciasRetiro(kFamiliasRetiro[1])};
        bien &= bench::holdsAtBothSizes("archivo de eliminación de cobranza", "file", tamanosRetiros, retiros,
                                        sentenciasRetiros);

        // The network's shared database under a name of the program's own, which its KALMEO.INI gives.
        test::TestDatabase comunes{test::TestDatabase::Comunes{}};
        platform::Connection& cc = comunes.connection();
        cc.execute("DROP TABLE IF EXISTS convenios, pagos, pagos_cuotas_cuponeras");
        QFile esquema(kalmeo::test::sourceDir() + QStringLiteral("/db/comunes/convenios.sql"));
        esquema.open(QIODevice::ReadOnly);
        for (const QString& s : test::splitStatements(QString::fromUtf8(esquema.readAll())))
            cc.execute(s);
        bench::BareOdbc bareComunes(test::mariadbConnectionString(comunes.account(), comunes.name()).toStdString());
        CargaPagosBare cargaBare(bareComunes.dbc());
        QTemporaryDir dir;
        double ms[2] = {};
        for (int t = 0; t < 2; ++t) {
            const int lineas = kLineasPagos[t];
            const QString pagos = archivoPagos(dir.path(), lineas);
            const auto carga = [&] {
                const auto r = finance::CargaArchivoConvenios(finance::CargaConvenio::Pagos, pagos, cc);
                if (!r.cargado)
                    throw std::runtime_error(r.aviso.text.toStdString());
            };
            const auto vacia = [&] { cc.execute("DELETE FROM pagos"); };
            const std::string nombre = "carga de convenios, " + std::to_string(lineas) + " líneas";
            vacia();
            bench::onceWithoutAnalyze(nombre, carga, [&] {
                vacia();
                cargaBare.carga(pagos);
            });
            cc.execute("ANALYZE TABLE pagos");
            const std::string comparacionCarga = nombre + " / the same load by hand";
            comparacion.atMost(comparacionCarga, kMetaCarga[t],
                               {carga, [&] { cargaBare.carga(pagos); }, vacia}, {5, 0.3});
            vacia();
            cc.maxPacketBytes();  // the session's one-time read
            bien &= bench::withinAim("statements of " + nombre, double(bench::statementsOf(carga)),
                                     sentenciasCarga(lineas));
            ms[t] = 1e3 * bench::oursSeconds(comparacion, comparacionCarga, carga, vacia);
        }
        bien &= bench::withinTimeAim("time of the load with " + std::to_string(kLineasPagos[1]) + " lines / with " +
                                         std::to_string(kLineasPagos[0]) + " (" + std::to_string(ms[0]) + " ms, " +
                                         std::to_string(ms[1]) + " ms)",
                                     ms[1] / ms[0], 12);
        return comparacion.exitCode() != 0 || !bien ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_cuponeras: %s\n", e.what());
        return 2;
    }
}
