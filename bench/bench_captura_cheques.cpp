// The capture of a cheque rendition against the least work, on a store of 20,000 captured rows:
// a workbook of 100 and of 1,000 cheque rows captured as a new rendition (the work table filled,
// the one-user check, the copy and the audit row under the rendition's lock row), against the same
// workbook read, its cells turned into text by the rendition's rule, and the rows sent straight
// into the store in multi-row inserts with the lock row, the look-up under it and the audit row in
// one transaction through bare ODBC, each statement prepared once and run again, as the program's
// layer keeps its texts prepared (sent to be prepared anew, the hand form took longer than the
// program at 1,000 rows, 0.75 to 0.98 of it). Its ratio at most about 1.3 times its figure at each
// size (about 1.05 and 1.0: 1.37 and 1.29), so that a capture twice as slow fails. The statements
// of a capture the same at both sizes, the 10 it sends (set-based: one per row would grow), its
// time grown at most 9.4 times for ten times the rows. Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/login_state.h"
#include "finance/cheques/captura_cheques.h"
#include "platform/workbook.h"
#include "platform/workbook_reader.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <string>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;
using namespace kalmeo;

namespace {

constexpr int kFilasCaptura[] = {100, 1000};
constexpr int kGuardadasCaptura = 20000;
constexpr int kRendicionBench = 500;
// Against the hand-written form at each size (see above).
constexpr double kCapturaAim[] = {1.37, 1.29};
constexpr double kSentenciasCaptura = 10;

void libroCapturaBench(const QString& ruta, int filas)
{
    platform::Workbook libro(ruta, QStringLiteral("Hoja1"));
    libro.writeText(1, 0, QStringLiteral("Rendición de prueba"));
    libro.writeDate(3, 0, QDate(2026, 3, 5));
    for (int f = 0; f < filas; ++f) {
        const int r = 5 + f;
        libro.writeText(r, 0, QStringLiteral("%1-%2").arg(10000000 + f).arg(f % 10));
        libro.writeText(r, 1, QStringLiteral("APODERADO %1").arg(f));
        libro.writeText(r, 2, QStringLiteral("%1-K").arg(20000000 + f));
        libro.writeText(r, 3, QStringLiteral("TITULAR %1").arg(f));
        libro.writeText(r, 4, QStringLiteral("22%1").arg(f, 7, 10, QLatin1Char('0')));
        libro.writeText(r, 5, QStringLiteral("BANCO ESTADO"));
        libro.writeText(r, 6, QStringLiteral("%1").arg(f, 8, 10, QLatin1Char('0')));
        libro.writeText(r, 7, QStringLiteral("A"));
        libro.writeNumber(r, 8, 1000 + f);
        libro.writeDate(r, 9, QDate(2026, 4, 1).addDays(f % 60));
        libro.writeNumber(r, 10, 50000 + f);
        libro.writeText(r, 11, QStringLiteral("V%1").arg(f));
        libro.writeText(r, 12, QStringLiteral("SANTIAGO"));
        libro.writeDate(r, 13, QDate(2026, 5, 1).addDays(f % 60));
        libro.writeText(r, 14, QStringLiteral("05-03-2026"));
        libro.writeText(r, 15, QStringLiteral("CAJERA BENCH"));
    }
    libro.close();
}

bench::AtSize capturaEnTamano(Comparison& compare, int filas, const QString& carpeta)
{
    test::TestDatabase database{QStringList{}};
    Connection& c = database.connection();
    c.execute(QStringLiteral("INSERT INTO fnza_captura_cheques (run_apo, apoderado, run_tit, banco, cta_cte, serie, "
                             "numero, fecha, monto, usuario_ingreso, num_rendicion, agno, rendicion) SELECT "
                             "CONCAT(seq, '-1'), CONCAT('APODERADO ', seq), CONCAT(seq, '-K'), 'BANCO ESTADO', "
                             "LPAD(seq, 8, '0'), 'A', seq, '01-03-2026', '50000', 'OTRA CAJERA', seq DIV 50, "
                             "YEAR(CURDATE()), 'Anterior' FROM seq_1_to_%1")
                  .arg(kGuardadasCaptura));
    c.execute(QStringLiteral("ANALYZE TABLE fnza_captura_cheques"));
    const QString ruta = carpeta + QStringLiteral("/rendicion_%1.xlsx").arg(filas);
    libroCapturaBench(ruta, filas);

    BareOdbc bare(test::mariadbConnectionString(database.account(), database.name()).toStdString());
    // Each statement prepared once and run again with its values, as the program's layer keeps the
    // texts it sends again from one capture to the next.
    bench::PreparedStatements preparadas(bare.dbc());

    const auto nuestra = [&] {
        const finance::LecturaRendicion l = finance::LeeRendicionCheques(ruta);
        const finance::PreparacionCaptura p = finance::PreparaCapturaCheques(l, kRendicionBench, c);
        if (l.error || p.rechazo || p.existe || !finance::GrabaCapturaCheques(l, p, false, c).grabado)
            throw std::runtime_error("the capture did not store the rendition");
    };
    const auto aMano = [&] {
        const auto hoja = platform::readSheet(ruta, QStringLiteral("Hoja1"));
        QVariantList valores;
        QStringList marcas;
        const QString rendicion = *finance::TextoCeldaRendicion(hoja->cell(2, 1));
        const QString fecha = *finance::TextoCeldaRendicion(hoja->cell(4, 1));
        for (int f = 6; !hoja->cell(f, 1).isEmpty(); ++f) {
            for (int col = 1; col <= 16; ++col)
                valores << *finance::TextoCeldaRendicion(hoja->cell(f, col));
            valores << kRendicionBench << fecha << rendicion;
            marcas << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, YEAR(CURDATE()), ?)");
        }
        preparadas.run("START TRANSACTION");
        preparadas.run("INSERT INTO kalmeo_bloqueos (nombre, dueno, tomado) VALUES ('captura_cheques bench', "
                       "'BENCH', NOW()) ON DUPLICATE KEY UPDATE tomado = VALUES(tomado), vez = vez + 1");
        preparadas.run("SELECT 1 FROM fnza_captura_cheques WHERE agno = YEAR(CURDATE()) AND num_rendicion = 500 "
                       "LIMIT 1 FOR UPDATE");
        constexpr qsizetype kPorInsert = 250, kColumnas = 19;
        for (qsizetype desde = 0; desde < marcas.size(); desde += kPorInsert) {
            const qsizetype n = std::min(kPorInsert, marcas.size() - desde);
            preparadas.run(("INSERT INTO fnza_captura_cheques (run_apo, apoderado, run_tit, nom_tit, tel_tit, banco, "
                            "cta_cte, serie, numero, fecha, monto, verificacion, banco_plaza, fec_venc, fec_ingreso, "
                            "usuario_ingreso, num_rendicion, fecha_rendicion, agno, rendicion) VALUES " +
                            marcas.mid(desde, n).join(QLatin1Char(',')))
                               .toUtf8(),
                           valores.mid(desde * kColumnas, n * kColumnas));
        }
        preparadas.run("INSERT INTO fnza_historico_log (login_usuario, ci_alu, accion, Fecha, Hora) VALUES "
                       "('BENCH', '11111111-1', 'Captura de cheques rendicion 500', CURDATE(), CURTIME())");
        preparadas.run("COMMIT");
    };
    const auto deshace = [&] {
        c.execute(QStringLiteral("DELETE FROM fnza_captura_cheques WHERE num_rendicion = ?"), {kRendicionBench});
    };
    const std::string nombre = "Captura de cheques, " + std::to_string(filas) + " rows into " +
                               std::to_string(kGuardadasCaptura) + " stored / the same capture by hand";
    compare.atMost(nombre, kCapturaAim[filas == kFilasCaptura[0] ? 0 : 1], {nuestra, aMano, deshace}, {5, 0.3});

    bench::AtSize at;
    deshace();
    const quint64 sentencias = bench::statementsOf(nuestra);
    at.statementsPerUnit = double(sentencias);
    std::printf("Captura de cheques, statements of a capture of %d rows: %llu (%.3f per row)\n", filas,
                static_cast<unsigned long long>(sentencias), double(sentencias) / filas);
    at.seconds = bench::oursSeconds(compare, nombre, nuestra, deshace);
    return at;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    common::loginState().UsuarioActual = QStringLiteral("BENCH");
    common::loginState().NombreUsuario = QStringLiteral("Bench");
    QTemporaryDir carpeta;
    bool bien = true;
    try {
        bench::AtSize en[2];
        for (int t = 0; t < 2; ++t)
            en[t] = capturaEnTamano(compare, kFilasCaptura[t], carpeta.path());
        const std::string tamanos[2] = {std::to_string(kFilasCaptura[0]) + " rows",
                                        std::to_string(kFilasCaptura[1]) + " rows"};
        bien &= bench::holdsAtBothSizes("Captura de cheques", "capture", tamanos, en, kSentenciasCaptura, 9.4);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_captura_cheques: %s\n", e.what());
        return 2;
    }
    return compare.exitCode() != 0 || !bien ? 1 : 0;
}
