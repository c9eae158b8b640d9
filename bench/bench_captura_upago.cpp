// "Captura Upago" against the least work, on campuses of two sizes ten times apart: a workbook of
// 150 collected fee payments into a store of 3,000 captured lines, then 1,500 into 30,000, each
// line a fee of one guardian among as many, whose plan of ten monthly fees is seeded. Ours: the
// workbook read, the lines into the work table, the new ones chosen, read again under the capture's
// lock with their fees locked, stored, queued with the audit row in one transaction, then the try
// marked on the queue (with the count of the network's rows like its first, so that a try whose
// commit here fails after the network's is not sent twice), sent to the network's payments
// database in one transaction there and the queue emptied. The least work:
// the same workbook read bare, each amount read as the program reads it, the lines sent in
// multi-row inserts into the work table, the fees locked in one statement, the new paid lines
// copied in one INSERT ... SELECT with the audit row in one transaction, and the payments database's
// rows in one multi-row insert in one transaction of its own. Ours held at most 1.5 times at 150
// lines and 1.45 at 1,500 (about 1.3 times their 1.35 and 1.11 on a quiet machine), the
// statements of a capture held at what it sends at each size (27 and 34: the same at both sizes
// but for a statement per slice of lines), and its time grown at most 10.2 times for ten times the
// data. Exits 1 when an aim is missed.

#include "bench_support.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/rut.h"
#include "finance/collection/captura_upago.h"
#include "finance/collection/etiquetas_upago.h"
#include "platform/marcas_sql.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/pasarela_upago.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::bench::executeBound;
using kalmeo::platform::Connection;
using namespace kalmeo;

namespace {

constexpr int kLineasUpago[] = {150, 1500};
constexpr int kGuardadasUpago[] = {3000, 30000};
// The capture's aim at each size, near 1.3 times its ratio to the hand-written form.
constexpr double kUpagoAim[] = {1.5, 1.45};
constexpr double kSentenciasUpago[] = {27, 34};  // of a capture, by size
const char* const kMesesUpago[] = {"Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre",
                                   "Noviembre", "Diciembre"};

// A payer's RUT with its true check digit: the capture refuses any other.
QString rutUpago(int i)
{
    const QString cuerpo = QStringLiteral("1%1").arg(i, 7, 10, QLatin1Char('0'));
    return cuerpo + QLatin1Char('-') + kalmeo::common::DigitoVerificador(cuerpo);
}

struct MedidaUpago {
    double sentencias = 0;
    double ms = 0;
};

MedidaUpago capturaUpagoEnTamano(Comparison& compare, int lineas, int guardadas, const QString& carpeta)
{
    test::TestDatabase database{QStringList{}};
    Connection& c = database.connection();
    c.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRB001', '', ''), "
              "('CodConvUPAGOVQ', '777', '', '')");
    // Each guardian's plan of 2024: ten month rows, a detail under each.
    c.execute(QStringLiteral("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) "
                             "SELECT CONCAT('1', LPAD(g.seq, 7, '0'), '-', g.seq MOD 10), 'QRB001', m.seq, 2024, 150000 "
                             "FROM seq_1_to_%1 g JOIN seq_3_to_12 m")
                  .arg(lineas));
    c.execute("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, monto_total, "
              "monto_tot_cuota) SELECT folio_mens, CONCAT('2', SUBSTRING(run_apo, 2)), colegio, 'esco', mes, agno, "
              "150000, 150000 FROM fnza_mensualidad");
    c.execute(QStringLiteral("INSERT INTO fnza_upago_recaudado (concepto, cuenta, cliente, rut, deuda, monto, "
                             "vencimiento, estado, fecha_pago) SELECT 'Colegiatura', 'Colegiatura', CONCAT('OTRO ', seq), "
                             "CONCAT(seq, '-1'), 'QRB Cuota Marzo 2023', 150000, '2023-03-05', 'PAGADO', '2023-06-04' "
                             "FROM seq_1_to_%1")
                  .arg(guardadas));
    for (const char* t : {"fnza_mensualidad", "fnza_detalle_mensualidad", "fnza_upago_recaudado"})
        c.execute(QStringLiteral("ANALYZE TABLE %1").arg(QLatin1String(t)));
    const QString pagosRed = database.name() + QStringLiteral("_pagos");
    test::CreaBasePagosRed(c, pagosRed, database.account().server);

    std::vector<test::PagoPasarelaUpago> pagos;
    for (int i = 1; i <= lineas; ++i) {
        test::PagoPasarelaUpago p;
        p.id = QString::number(i);
        p.clienteId = QStringLiteral("C%1").arg(i);
        p.cliente = QStringLiteral("APODERADO %1").arg(i);
        p.rut = rutUpago(i);
        p.email = QStringLiteral("apoderado%1@correo.cl").arg(i);
        p.consumoId = QString::number(70000 + i);
        p.concepto = QStringLiteral("Colegiatura");
        p.deudaId = QString::number(50000 + i);
        p.deuda = QStringLiteral("QRB Cuota %1 2024").arg(QLatin1String(kMesesUpago[i % 10]));
        p.vencimiento = QDate(2024, 3 + i % 10, 5);
        p.cobrado = p.monto = test::MontoTextoPasarela(150000);
        p.pagoCliente = QDateTime(QDate(2024, 12, 3), QTime(10, 31));
        p.fechaPago = QDate(2024, 12, 4);
        pagos.push_back(p);
    }
    const QString ruta = carpeta + QStringLiteral("/upago_%1.xlsx").arg(lineas);
    test::EscribePagosPasarela(ruta, pagos);

    BareOdbc bare(test::mariadbConnectionString(database.account(), database.name()).toStdString());
    BareOdbc bareRed(test::mariadbConnectionString(database.account(), pagosRed).toStdString());
    SQLHSTMT stmt = SQL_NULL_HSTMT, stmtRed = SQL_NULL_HSTMT;
    BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc(), &stmt), "stmt");
    BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, bareRed.dbc(), &stmtRed), "stmt");
    auto red = std::make_shared<Connection>();
    red->open(test::mariadbConnectionString(database.account(), pagosRed));

    const auto nuestra = [&] {
        const auto r = finance::CapturaUpago(ruta, c);
        if (r.nuevos != lineas || r.envio.falla)
            throw std::runtime_error("the capture did not store and send every line");
    };
    const auto deshace = [&] {
        c.execute(QStringLiteral("DELETE FROM fnza_upago_recaudado WHERE fila > %1").arg(guardadas));
        c.execute("DELETE FROM fnza_upago_por_enviar");
        c.execute("DELETE FROM fnza_historico_log");
        red->execute("DELETE FROM pagos_bci");
    };
    const auto aMano = [&] {
        const auto hoja = platform::readSheet(ruta, QStringLiteral("transactions"));
        QVariantList valores, red, cuotas;
        QStringList marcas, marcasRed, marcasCuotas;
        for (int f = 2; !hoja->cell(f, 3).isEmpty(); ++f) {
            const auto texto = [&](int col) { return hoja->cell(f, col).text.trimmed(); };
            const auto monto = finance::LeeMontoPasarela(texto(16), finance::FormaMontoPasarela::CuotasUpago);
            const auto cobrado = finance::LeeMontoPasarela(texto(11), finance::FormaMontoPasarela::CuotasUpago);
            const QDate vence = hoja->cell(f, 10).moment.date(), pago = hoja->cell(f, 20).moment.date();
            valores << f << texto(7) << texto(7) << texto(3) << texto(4) << texto(9) << monto->valor.valor() << vence
                    << texto(19) << pago << texto(8) << texto(1) << texto(2) << texto(5) << texto(6)
                    << cobrado->valor.valor() << texto(18) << hoja->cell(f, 17).moment;
            marcas << QLatin1Char('(') + platform::marcasSql(18) + QLatin1Char(')');
            const auto e = finance::LeeEtiquetaUpago(texto(9));
            red << texto(4) << e.cabBol << QString::number(e.numCup) << 777 << pago << vence << monto->valor.valor()
                << monto->valor.valor() << "E" << "UPAGO" << "0";
            marcasRed << QLatin1Char('(') + platform::marcasSql(11) + QLatin1Char(')');
            cuotas << texto(4) << e.cabBol.toInt() << e.numCup + 2;
            marcasCuotas << QStringLiteral("SELECT ? r, ? a, ? m");
        }
        executeBound(stmt, "CREATE TEMPORARY TABLE IF NOT EXISTS temp_upago_recaudado LIKE fnza_upago_recaudado", {});
        executeBound(stmt, "DELETE FROM temp_upago_recaudado", {});
        executeBound(stmt, "START TRANSACTION", {});
        const QString columnas = QStringLiteral(
            "concepto, cuenta, cliente, rut, deuda, monto, vencimiento, estado, fecha_pago, deuda_id, id, cliente_id, "
            "email, consumo_id, cobrado, pasarela_pago, pago_cliente");
        constexpr qsizetype kPorInsert = 1000, kColumnas = 18, kPorCuotas = 500;
        for (qsizetype desde = 0; desde < marcas.size(); desde += kPorInsert) {
            const qsizetype n = std::min(kPorInsert, marcas.size() - desde);
            executeBound(stmt,
                         ("INSERT INTO temp_upago_recaudado (fila, " + columnas + ") VALUES " +
                          marcas.mid(desde, n).join(QLatin1Char(',')))
                             .toUtf8(),
                         valores.mid(desde * kColumnas, n * kColumnas));
        }
        for (qsizetype desde = 0; desde < marcasCuotas.size(); desde += kPorCuotas) {
            const qsizetype n = std::min(kPorCuotas, marcasCuotas.size() - desde);
            executeBound(stmt,
                         ("SELECT d.monto_tot_cuota - d.monto_abono FROM (" +
                          marcasCuotas.mid(desde, n).join(QStringLiteral(" UNION ALL ")) +
                          ") k JOIN fnza_mensualidad m ON m.run_apo = k.r AND m.agno = k.a AND m.mes = k.m "
                          "JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens ORDER BY d.folio_dtll "
                          "FOR UPDATE")
                             .toUtf8(),
                         cuotas.mid(desde * 3, n * 3));
        }
        executeBound(stmt,
                     ("INSERT INTO fnza_upago_recaudado (" + columnas + ") SELECT " + columnas +
                      " FROM temp_upago_recaudado t WHERE t.monto > 0 AND NOT EXISTS (SELECT 1 FROM "
                      "fnza_upago_recaudado f WHERE f.rut <=> t.rut AND f.fecha_pago <=> t.fecha_pago AND f.monto <=> "
                      "t.monto AND f.vencimiento <=> t.vencimiento AND f.estado <=> t.estado AND f.deuda <=> t.deuda "
                      "AND f.concepto <=> t.concepto AND f.cuenta <=> t.cuenta AND f.cliente <=> t.cliente)")
                         .toUtf8(),
                     {});
        executeBound(stmt, "INSERT INTO fnza_historico_log (login_usuario, ci_alu, accion, Fecha, Hora) "
                           "VALUES ('BENCH', '11111111-1', 'Captura de Upago0', CURDATE(), CURTIME())",
                     {});
        executeBound(stmt, "COMMIT", {});
        executeBound(stmtRed, "START TRANSACTION", {});
        executeBound(stmtRed,
                     ("INSERT INTO pagos_bci (rut_cli, cab_bol, num_cup, convenio, fech_rec, fech_ven, monto, monto_tot, "
                      "tipo_pago, origen, colegio) VALUES " +
                      marcasRed.join(QLatin1Char(',')))
                         .toUtf8(),
                     red);
        executeBound(stmtRed, "COMMIT", {});
    };
    const std::string nombre = "CapturaUpago, " + std::to_string(lineas) + " lines into " + std::to_string(guardadas) +
                               " stored / the same capture by hand";
    compare.atMost(nombre, kUpagoAim[lineas == kLineasUpago[0] ? 0 : 1], {nuestra, aMano, deshace}, {5, 0.3});
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    SQLFreeHandle(SQL_HANDLE_STMT, stmtRed);
    MedidaUpago m;
    deshace();
    {
        test::CuentaSentencias cuenta;
        nuestra();
        m.sentencias = cuenta.cuantas();
    }
    m.ms = 1e3 * bench::oursSeconds(compare, nombre, nuestra, deshace);
    deshace();
    c.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(pagosRed));
    return m;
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
        MedidaUpago medidas[2];
        for (int t = 0; t < 2; ++t)
            medidas[t] = capturaUpagoEnTamano(compare, kLineasUpago[t], kGuardadasUpago[t], carpeta.path());
        for (int t = 0; t < 2; ++t) {
            bien &= bench::withinAim("statements of a capture of " + std::to_string(kLineasUpago[t]) + " lines",
                                     medidas[t].sentencias, kSentenciasUpago[t]);
        }
        // Ten times the lines add a statement for each slice of them (a thousand lines to an insert,
        // a thousand fees to a read), never one per line.
        bien &= bench::withinAim("statements added by ten times the lines", medidas[1].sentencias - medidas[0].sentencias,
                                 8);
        bien &= bench::withinTimeAim("time growth of the capture (" + std::to_string(medidas[0].ms) + " ms, then " +
                                         std::to_string(medidas[1].ms) + " ms)",
                                     medidas[1].ms / medidas[0].ms, 10.2);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_captura_upago: %s\n", e.what());
        return 2;
    }
    return compare.exitCode() != 0 || !bien ? 1 : 0;
}
