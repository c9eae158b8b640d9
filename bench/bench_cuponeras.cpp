// The coupon books' file runs, timed against bare ODBC in interleaved rounds:
//  - the bank order run over 5,000 pending coupons (500 books), against a bare ODBC joined select
//    of the same coupons, the same file written, and one update of the coupons and one of the
//    books: at most 1.5 times;
//  - the agency's payments file of 10,000 lines loaded into the shared database, against bare ODBC
//    multi-row inserts of 500 rows in one transaction: at most 1.5 times; and the load's statements
//    grow with the lines by at most one multi-row insert per 500 lines.
// Prints every round's figures and the minimum, median and maximum ratios; exits 1 when an aim is
// missed.

#include "bench_support.h"

#include "common/login_state.h"
#include "finance/coupons/archivos_bci.h"
#include "finance/coupons/archivos_cuponeras.h"
#include "finance/coupons/carga_convenios.h"
#include "platform/cp1252.h"
#include "platform/text_file.h"
#include "support/source_tree.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace kalmeo;

namespace {

constexpr int kLibros = 500;
constexpr int kCuponesPorLibro = 10;

void preparaCampus(platform::Connection& cn)
{
    cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRA001', '', ''), "
               "('CODPK', 'PKA001', '', ''), ('CodConvBCIVQ', '7301', '', ''), ('CtaCteVQ', '63000123', '', '')");
    cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRA001', 'COLEGIO BRISA')");
    cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base) VALUES ('QRA001', '1101', 2026, 185000)");
    platform::Transaction tx(cn);
    for (int inicio = 0; inicio < kLibros; inicio += 250) {
        QString apos = "INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES ";
        QString libros = "INSERT INTO fnza_cuponeras (folio_cuponera, rut_apo, colegio, agno, mes_1, banco, can_cupon, "
                         "esta_fin, loginusuario, concepto) VALUES ";
        QString cupones = "INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, ubicacion, folio_cuponera, "
                          "loginusuario) VALUES ";
        for (int i = inicio; i < inicio + 250; ++i) {
            const QString rut = QStringLiteral("%1-5").arg(10000000 + i);
            apos += QStringLiteral("%1('%2', 'PEREZ', 'SOTO', 'ANA MARIA %3')").arg(i == inicio ? "" : ",", rut).arg(i);
            libros += QStringLiteral("%1(%2, '%3', 'QRA001', 2026, 3, '16', 10, 'GE', 'BENCH', 'esco')")
                          .arg(i == inicio ? "" : ",")
                          .arg(i + 1)
                          .arg(rut);
            for (int m = 3; m <= 12; ++m)
                cupones += QStringLiteral("%1('2026%2', %3, '2026-%4-10', 185000, 'GE', %5, %6, 'BENCH')")
                               .arg(i == inicio && m == 3 ? "" : ",")
                               .arg(m - 2, 2, 10, QLatin1Char('0'))
                               .arg(m)
                               .arg(m, 2, 10, QLatin1Char('0'))
                               .arg(m - 2)
                               .arg(i + 1);
        }
        cn.execute(apos);
        cn.execute(libros);
        cn.execute(cupones);
    }
    tx.commit();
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

void ordenesBase(SQLHDBC dbc, const QString& ruta)
{
    const auto filas = ejecuta(
        dbc,
        "SELECT d.folio_cupon, d.numero, d.valor, d.vcto, c.rut_apo, CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo) "
        "FROM fnza_deta_cupones d JOIN fnza_cuponeras c ON c.folio_cuponera = d.folio_cuponera "
        "JOIN apoderados a ON a.rut_apo = c.rut_apo WHERE c.colegio = 'QRA001' AND d.estado = 'GE' "
        "AND d.loginusuario = 'BENCH' AND c.agno = 2026 ORDER BY c.folio_cuponera, d.vcto, d.folio_cupon",
        6);
    QStringList lineas{finance::RegistroCabeceraBCI({"7301", "COLEGIO BRISA", "63000123", common::Pesos(185000)},
                                                    QDate(2026, 12, 15))};
    for (const auto& f : filas)
        lineas << finance::RegistroGeneracionBCI(QString::fromStdString(f[4]), QString::fromUtf8(f[5].c_str()),
                                                 common::Pesos(std::stoll(f[2])), QString::fromStdString(f[1]),
                                                 QDate::fromString(QString::fromStdString(f[3]), Qt::ISODate));
    platform::writeTextFile(ruta, lineas);
    ejecuta(dbc, "UPDATE fnza_deta_cupones SET estado = 'PE' WHERE estado = 'GE' AND loginusuario = 'BENCH'");
    ejecuta(dbc, "UPDATE fnza_cuponeras SET esta_fin = 'PE' WHERE esta_fin = 'GE' AND loginusuario = 'BENCH' "
                 "AND colegio = 'QRA001' AND agno = 2026");
}

QString archivoPagos(const QString& carpeta, int lineas)
{
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("pagos_%1.txt").arg(lineas));
    QStringList t;
    for (int i = 0; i < lineas; ++i)
        t << QStringLiteral("%1-5\t%2\t%3\t%4\t%5/%6/2026")
                 .arg(10000000 + i / 4)
                 .arg(7000 + i / 4)
                 .arg(i % 4 + 1)
                 .arg(95000 + i % 7)
                 .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                 .arg(1 + i % 12, 2, 10, QLatin1Char('0'));
    platform::writeTextFile(ruta, t);
    return ruta;
}

std::string literal(const QString& s)
{
    return "'" + s.toStdString() + "'";
}

void cargaBase(SQLHDBC dbc, const QString& ruta)
{
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    const QStringList lineas = platform::fromCp1252(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ejecuta(dbc, "START TRANSACTION");
    for (qsizetype i = 0; i < lineas.size(); i += 500) {
        std::string sql = "INSERT INTO pagos (rut_cli, nro_conv, nro_cta_conv, monto_canc, fecha_canc) VALUES ";
        for (qsizetype k = i; k < std::min(lineas.size(), i + 500); ++k) {
            const QStringList c = lineas[k].split('\t');
            const QDate d = QDate::fromString(c[4], "dd/MM/yyyy");
            sql += (k == i ? "(" : ",(") + literal(c[0]) + "," + literal(c[1]) + "," + c[2].toStdString() + "," +
                   c[3].toStdString() + ",'" + d.toString(Qt::ISODate).toStdString() + "')";
        }
        sql += " ON DUPLICATE KEY UPDATE monto_canc = VALUES(monto_canc)";
        ejecuta(dbc, sql);
    }
    ejecuta(dbc, "COMMIT");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Comparison comparacion(argc > 1 ? argv[1] : "");
    try {
        test::TestDatabase campus;
        test::TestDatabase comunes(QStringList{}, QStringLiteral("comunes_kalmeo"));
        comunes.connection().execute("DROP TABLE IF EXISTS convenios, pagos, pagos_cuotas_cuponeras");
        QFile esquema(kalmeo::test::sourceDir() + QStringLiteral("/db/comunes/convenios.sql"));
        esquema.open(QIODevice::ReadOnly);
        for (const QString& s : test::splitStatements(QString::fromUtf8(esquema.readAll())))
            comunes.connection().execute(s);
        common::loginState().UsuarioActual = QStringLiteral("BENCH");
        platform::Connection& cn = campus.connection();
        preparaCampus(cn);
        bench::BareOdbc bare(test::mariadbConnectionString(campus.account(), campus.name()).toStdString());
        bench::BareOdbc bareComunes(test::mariadbConnectionString(comunes.account(), comunes.name()).toStdString());
        QTemporaryDir dir;
        int corrida = 0;

        auto reinicia = [&] {
            cn.execute("UPDATE fnza_deta_cupones SET estado = 'GE'");
            cn.execute("UPDATE fnza_cuponeras SET esta_fin = 'GE'");
            for (const QString& f : QDir(dir.path()).entryList({"*.bci"}, QDir::Files))
                QFile::remove(QDir(dir.path()).filePath(f));
        };
        comparacion.atMost("orden de archivos del banco, 5.000 cupones", 1.5,
                           {[&] {
                                const auto r = finance::GeneraArchivosBanco(
                                    cn, dir.path(), QDateTime(QDate(2026, 12, 15), QTime(0, 0)).addSecs(++corrida));
                                if (r.registros != kLibros * kCuponesPorLibro)
                                    throw std::runtime_error("the run wrote " + std::to_string(r.registros));
                            },
                            [&] { ordenesBase(bare.dbc(), QDir(dir.path()).filePath(QStringLiteral("base.bci"))); },
                            reinicia});

        const QString pagos = archivoPagos(dir.path(), 10000);
        platform::Connection& cc = comunes.connection();
        comparacion.atMost("carga de convenios, 10.000 líneas", 1.5,
                           {[&] {
                                const auto r = finance::CargaArchivoConvenios(finance::CargaConvenio::Pagos, pagos, cc);
                                if (!r.cargado)
                                    throw std::runtime_error(r.aviso.text.toStdString());
                            },
                            [&] { cargaBase(bareComunes.dbc(), pagos); }, [&] { cc.execute("DELETE FROM pagos"); }});

        // Statements per load: one multi-row insert more per 500 lines, nothing per line.
        auto sentencias = [&](int lineas) {
            const QString ruta = archivoPagos(dir.path(), lineas);
            cc.execute("DELETE FROM pagos");
            const quint64 antes = platform::statementsExecuted();
            finance::CargaArchivoConvenios(finance::CargaConvenio::Pagos, ruta, cc);
            return platform::statementsExecuted() - antes;
        };
        const quint64 s5 = sentencias(5000), s10 = sentencias(10000);
        const bool bien = s10 - s5 <= 10;
        std::printf("sentencias de la carga: 5.000 líneas %llu, 10.000 líneas %llu (aim: at most 10 more) %s\n",
                    static_cast<unsigned long long>(s5), static_cast<unsigned long long>(s10), bien ? "ok" : "MISSED");
        return comparacion.exitCode() != 0 || !bien ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_cuponeras: %s\n", e.what());
        return 2;
    }
}
