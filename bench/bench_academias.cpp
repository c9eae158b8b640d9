// The academy receipts against the least work, each on a campus of two sizes ten times apart, the
// seeded tables analysed before anything is timed (after one run of each without):
//  - "Captura Academias": the gateway's workbook captured into the store, at 200 lines into 3,000
//    stored rows and at 2,000 into 30,000, against the same workbook read, each line's amount read
//    as the program reads it, the lines sent in multi-row inserts into the work table, the new paid
//    lines copied in one INSERT ... SELECT and the audit row, in one transaction (it leaves out the
//    program's text-length checks and its progress reports);
//  - "Masivo Academias" (CorreAcademias) of 50 and of 500 paid inscriptions, and its "Agregar al
//    Libro" (AgregaLibroAcademias) of those receipts, each against the same job by hand (below):
//    the run one transaction of its claims and work table, the booking one transaction of every
//    receipt with the run re-read under lock, as the program's.
// Each path's statements at both sizes held exactly (none per receipt or line beyond a statement
// for a thousand of them), its time grown for ten times the data at most 12 times (the capture),
// 8.4 (the run, the medians of five runs of each size taken in turns) and 6.7 (the booking), 1.3
// times the worse of two quiet runs, and its ratio at most about 1.3 times its figure, so that a
// path grown twice as slow fails. The hand forms keep
// each statement prepared from one run to the next, as the program's layer keeps the texts it sends
// again (sent to be prepared anew, the capture's and the run's hand forms took longer than the
// program's, 0.71 to 0.93 of them); the booking's fetches its reads of many rows in blocks, as the
// program's record set does (read a value at a time, they made the program's booking of 500 run at
// 0.81 of it on a quiet machine), and reads the inscriptions again under their locks with the
// receipts in force that hold them, as the program does (without that read the program measured
// 1.26 to 1.68 of it). Figures on a busy machine: the capture about 0.91 to 0.94 at 200 lines and
// 0.95 to 1.07 at 2,000, the run 1.05 to 1.11 at 50 and 0.97 to 1.11 at 500 inscriptions, the
// booking 1.01 to 1.20 at 50 and 0.85 to 1.19 (median about 1.0) at 500; on a quiet machine the
// capture 0.99 and 0.92, the run 1.11 and 0.88, the booking 1.03 at 50, and the aims near 1.3 times
// those (capture 1.2 and 1.2, run 1.44 and 1.15, booking 1.38 and 1.3). Exits 1 when an aim is
// missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "data/academias.h"
#include "finance/cashdesk/academias.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/coupons/captura_academias.h"
#include "platform/text_file.h"
#include "platform/workbook.h"
#include "platform/workbook_reader.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;
using namespace kalmeo;

namespace {

constexpr int kLineasCaptura[] = {200, 2000};   // lines of the workbook
constexpr int kGuardadasCaptura[] = {3000, 30000};  // rows the store holds before
// A capture's statements: the settings, the work table made and emptied, the batch's savepoint and
// its release, the capture's lock row, the sum of what the copy stores, the copy and the audit row,
// and the lines sent a thousand or so to a statement (as many as a statement takes).
constexpr int kSentenciasCaptura = 9;
double sentenciasCaptura(int lineas)
{
    return kSentenciasCaptura + (lineas + 999) / 1000;
}
constexpr int kGuardadas = 30000;
constexpr int kInscripciones = 500;
// The capture's aims at each size, near its ratio to the hand-written form (see above).
constexpr double kCapturaAim[] = {1.20, 1.20};

QString rutAcademia(char letra, int i)
{
    return QStringLiteral("%1%2-%3").arg(QLatin1Char(letra)).arg(i, 7, 10, QLatin1Char('0')).arg(i % 10);
}

void libroBench(const QString& ruta, int lineas)
{
    kalmeo::platform::Workbook libro(ruta, QStringLiteral("transactions"));
    for (int c = 0; c < 20; ++c)
        libro.writeText(0, c, QStringLiteral("T%1").arg(c));
    for (int f = 1; f <= lineas; ++f) {
        libro.writeText(f, 0, QString::number(f));
        libro.writeText(f, 2, QStringLiteral("CLIENTE %1").arg(f));
        libro.writeText(f, 3, rutAcademia('9', f));
        libro.writeText(f, 6, QStringLiteral("ACADEMIAS"));
        libro.writeText(f, 8, QStringLiteral("DEUDA %1").arg(f));
        libro.writeDate(f, 9, QDate(2026, 4, 30));
        libro.writeText(f, 10, QStringLiteral("$25.000"));
        libro.writeText(f, 15, QStringLiteral("$25.000"));
        libro.writeDateTime(f, 16, QDateTime(QDate(2026, 4, 2), QTime(10, 0)));
        libro.writeText(f, 18, QStringLiteral("PAGADO"));
        libro.writeDate(f, 19, QDate(2026, 4, 2));
    }
    libro.close();
}

// The capture at one size, on its own database: ours against the least work; ours' statements
// and median time of a run.
struct MedidaCaptura {
    double sentencias = 0;
    double ms = 0;
};

MedidaCaptura capturaEnTamano(Comparison& compare, int lineas, int guardadas, double aim, const QString& carpeta)
{
    kalmeo::test::TestDatabase database{QStringList{}};
    Connection& c = database.connection();
    c.execute(QStringLiteral("INSERT INTO fnza_upago_recaudado_academias (concepto, cuenta, cliente, rut, deuda, "
                             "monto, vencimiento, estado, fecha_pago) SELECT 'ACADEMIAS', 'ACADEMIAS', "
                             "CONCAT('OTRO ', seq), CONCAT('0', seq, '-1'), CONCAT('DEUDA ', seq), 25000, "
                             "'2025-04-30', 'PAGADO', '2025-04-02' FROM seq_1_to_%1")
                  .arg(guardadas));
    c.execute("ANALYZE TABLE fnza_upago_recaudado_academias");
    const QString ruta = carpeta + QStringLiteral("/upago_%1.xlsx").arg(lineas);
    libroBench(ruta, lineas);
    BareOdbc bare(kalmeo::test::mariadbConnectionString(database.account(), database.name()).toStdString());
    // Each statement prepared once and run again with its values, as the program's layer keeps the
    // texts it sends again from one capture to the next.
    kalmeo::bench::PreparedStatements preparadas(bare.dbc());
    const auto nuestra = [&] { benchmark::DoNotOptimize(kalmeo::finance::CapturaAcademias(ruta, c)); };
    const auto deshace = [&] {
        c.execute(QStringLiteral("DELETE FROM fnza_upago_recaudado_academias WHERE fila > %1").arg(guardadas));
    };
    const std::string nombre = "CapturaAcademias, " + std::to_string(lineas) + " lines into " +
                               std::to_string(guardadas) + " stored / the same capture by hand";
    compare.atMost(nombre, aim,
                   {nuestra,
                    [&] {
                        const auto hoja = kalmeo::platform::readSheet(ruta, QStringLiteral("transactions"));
                        QVariantList valores;
                        QStringList marcas;
                        const auto fecha = [&](int f, int col) {
                            const QDate d = hoja->cell(f, col).moment.date();
                            return d.isValid() ? QVariant(d) : QVariant();
                        };
                        for (int f = 2; !hoja->cell(f, 3).isEmpty(); ++f) {
                            const auto texto = [&](int col) { return hoja->cell(f, col).text.trimmed(); };
                            const auto monto = kalmeo::finance::MontoPasarelaAcademia(texto(16));
                            const auto cobrado = texto(11).isEmpty()
                                                     ? std::nullopt
                                                     : kalmeo::finance::MontoPasarelaAcademia(texto(11));
                            const QDateTime pago = hoja->cell(f, 17).moment;
                            valores << texto(7) << texto(7) << texto(3) << texto(4) << texto(9) << monto->valor()
                                    << fecha(f, 10) << texto(19) << fecha(f, 20) << texto(8) << texto(1) << texto(2)
                                    << texto(5) << texto(6)
                                    << (cobrado ? QVariant(cobrado->valor()) : QVariant()) << texto(18)
                                    << (pago.isValid() ? QVariant(pago) : QVariant());
                            marcas << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
                        }
                        preparadas.run("CREATE TEMPORARY TABLE IF NOT EXISTS temp_upago_recaudado_academias LIKE "
                                       "fnza_upago_recaudado_academias");
                        preparadas.run("DELETE FROM temp_upago_recaudado_academias");
                        preparadas.run("START TRANSACTION");
                        const QString columnas = QStringLiteral(
                            "concepto, cuenta, cliente, rut, deuda, monto, vencimiento, estado, fecha_pago, deuda_id, "
                            "id, cliente_id, email, consumo_id, cobrado, pasarela_pago, pago_cliente");
                        // In slices of a thousand lines: a statement binds fewer than 32,768 values.
                        constexpr qsizetype kPorInsert = 1000, kColumnas = 17;
                        for (qsizetype desde = 0; desde < marcas.size(); desde += kPorInsert) {
                            const qsizetype n = std::min(kPorInsert, marcas.size() - desde);
                            preparadas.run(("INSERT INTO temp_upago_recaudado_academias (" + columnas + ") VALUES " +
                                            marcas.mid(desde, n).join(QLatin1Char(',')))
                                               .toUtf8(),
                                           valores.mid(desde * kColumnas, n * kColumnas));
                        }
                        preparadas.run("INSERT INTO kalmeo_bloqueos (nombre, dueno, tomado) VALUES "
                                       "('captura_academias', 'Bench', NOW()) ON DUPLICATE KEY UPDATE dueno = "
                                       "VALUES(dueno), tomado = VALUES(tomado), vez = vez + 1");
                        const QString nuevas = QStringLiteral(
                            " FROM temp_upago_recaudado_academias t WHERE t.monto > 0 AND NOT EXISTS (SELECT 1 "
                            "FROM fnza_upago_recaudado_academias f WHERE f.rut <=> t.rut AND f.fecha_pago <=> "
                            "t.fecha_pago AND f.monto <=> t.monto AND f.vencimiento <=> t.vencimiento AND "
                            "f.estado <=> t.estado AND f.deuda <=> t.deuda AND f.concepto <=> t.concepto AND "
                            "f.cuenta <=> t.cuenta AND f.cliente <=> t.cliente)");
                        preparadas.run(("SELECT COALESCE(SUM(t.monto), 0)" + nuevas + " LOCK IN SHARE MODE").toUtf8());
                        preparadas.run(("INSERT INTO fnza_upago_recaudado_academias (" + columnas + ") SELECT " +
                                        columnas + nuevas)
                                           .toUtf8());
                        preparadas.run("INSERT INTO fnza_historico_log (login_usuario, ci_alu, accion, Fecha, Hora) "
                                       "VALUES ('BENCH', '11111111-1', 'Captura de Upago0', CURDATE(), CURTIME())");
                        preparadas.run("COMMIT");
                    },
                    deshace},
                   {5, 0.3});
    MedidaCaptura m;
    deshace();
    {
        kalmeo::test::CuentaSentencias cuenta(&c);
        nuestra();
        m.sentencias = cuenta.cuantas();
        if (m.sentencias > sentenciasCaptura(lineas))
            std::printf("%s\n", qPrintable(cuenta.textos().join(QLatin1Char('\n')).left(3000)));
    }
    m.ms = 1e3 * kalmeo::bench::oursSeconds(compare, nombre, nuestra, deshace);
    return m;
}


// --- "Masivo Academias" and "Agregar al Libro" ------------------------------------------------------

constexpr int kInscripcionesAcademias[] = {50, 500};
// The run's and the booking's aims at each size, near 1.3 times their ratios to the hand-written
// forms (see above).
struct AimsAcademias {
    double corrida, libro;
};
constexpr AimsAcademias kAimsAcademias[] = {{1.44, 1.38}, {1.15, 1.3}};
// The run's statements: the settings and the campus, the RUTs padded, the selection, the folio
// checks in the accounting system, the book and the claims, the server's time, the claims, the
// work table emptied and filled (a savepoint and its release).
constexpr int kSentenciasCorrida = 13;
// The booking's: the run, the settings with the warehouses and the campus, the accounting day read
// and copied (made, emptied, filled), the three checks, the run under lock, the receipts, the
// inscriptions under lock, the movements, links and paid marks, the inscriptions' receipts kept, the
// audit row, and the one-time reads of a session's first batch.
constexpr int kSentenciasLibro = 18;

std::string apoderadoAcademia(int i)
{
    return QStringLiteral("1%1-1").arg(i, 7, 10, QLatin1Char('0')).toStdString();
}

// The unpaid inscriptions' earliest payments, the run's one read.
const char* const kSeleccionCorrida =
    "SELECT i.id, r.vencimiento, r.monto, r.deuda, ap.rut_apo, CONCAT_WS(' ', ap.ape1_apo, ap.ape2_apo, "
    "ap.noms_apo), ap.email, ap.dir_apo, x.ci_alu, CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu), "
    "g.comuna, e.des_ens_abrev, m.cod_ens, m.num_gra, r.fila, i.pagado, r.fecha_pago, EXISTS (SELECT 1 FROM "
    "fnza_academias_boletas xb JOIN fnza_boletas b ON b.folio_blta = xb.folio_blta WHERE xb.id_inscripcion = "
    "i.id AND b.estado_blta = 'aprb') FROM fnza_upago_recaudado_academias r JOIN apo_x_alu x "
    "ON x.rut_apo = r.rut AND x.agno = 2026 JOIN inscripciones_academias i ON i.rut = x.ci_alu JOIN "
    "academias a ON a.id = i.academia_id JOIN apoderados ap ON ap.rut_apo = x.rut_apo JOIN postulantes p ON "
    "p.ci_alu = x.ci_alu JOIN matriculas m ON m.ci_alu = x.ci_alu AND m.anno_mat = x.agno LEFT JOIN "
    "codigos__geograficos g ON g.cod_geo = ap.comuna_apo JOIN codigos_ensenanza e ON e.cod_ens = m.cod_ens "
    "WHERE r.fecha_pago >= '2026-04-01' AND r.fecha_pago <= '2026-04-30' AND "
    "(SUBSTRING(r.deuda, 12) = a.nombre OR SUBSTRING(r.deuda, 10) = a.nombre) AND i.agno = 2026 AND "
    "LEFT(r.deuda, 8) = LEFT(i.rut, 8) AND i.id NOT IN (959) AND NOT EXISTS (SELECT 1 FROM "
    "fnza_academias_boletas xb WHERE xb.fila_pago = r.fila) AND NOT EXISTS (SELECT 1 FROM "
    "fnza_pagos_por_devolver xd WHERE xd.origen = 'ACADEMIA' AND xd.rut_apo = x.rut_apo AND xd.cab_bol = "
    "CAST(r.fila AS CHAR)) ORDER BY i.id, r.fecha_pago, r.fila";

// "Masivo Academias" by hand: the RUTs padded; the unpaid inscriptions' earliest payments in one
// read (the program's rule for the current season, its exclusions bound as the program's settings
// give them); the series checked in the accounting system and in the book and the claims in one
// read each; then one transaction of the claims (a multi-row insert, the server's time in it) and
// the work table emptied and filled; the import file written, the previous one kept under a dated
// name. Each statement prepared once and run again (the read fetched in blocks), as the program's
// layer keeps the texts it sends again. Leaves out the program's settings and campus reads (known
// here) and its check of an earlier run not booked (the bench confirms the replacement).
void corridaAMano(SQLHDBC dbc, bench::PreparedStatements& ps, bench::PreparedBare& seleccion, const std::string& base,
                  int primero, const QString& ruta, const QString& detalleB2)
{
    ps.run("UPDATE fnza_upago_recaudado_academias SET rut = CONCAT('0', rut) WHERE CHAR_LENGTH(rut) = 9");
    const auto sel = seleccion.blockRows();
    std::vector<data::BoletaAcademia> boletas;
    for (const auto& f : sel) {
        if ((!boletas.empty() && boletas.back().idAcademia == std::stoi(f[0])) || f[15] != "0" || f[17] != "0")
            continue;
        data::BoletaAcademia b;
        b.idAcademia = std::stoi(f[0]);
        b.folio = primero + qint64(boletas.size());
        b.fechaPago = QDate(2026, 4, 15);
        b.vencimiento = QDate::fromString(QString::fromStdString(f[1]), Qt::ISODate);
        b.monto = common::Pesos(std::stoll(f[2]));
        b.deuda = QString::fromUtf8(f[3].c_str());
        b.rutApo = QString::fromStdString(f[4]);
        b.apoderado = QString::fromUtf8(f[5].c_str());
        b.email = QString::fromStdString(f[6]);
        b.dirApo = QString::fromUtf8(f[7].c_str());
        b.ciAlu = QString::fromStdString(f[8]);
        b.alumno = QString::fromUtf8(f[9].c_str());
        b.comuna = QString::fromUtf8(f[10].c_str());
        b.curso = finance::TextoCursoAcademia(QString::fromStdString(f[11]), QString::fromStdString(f[12]),
                                              std::stoi(f[13]));
        boletas.push_back(std::move(b));
    }
    const qlonglong desde = primero, hasta = primero + qlonglong(boletas.size()) - 1;
    const QString baseContable = QString::fromStdString(base);
    if (!ps.run(QByteArray::fromStdString("SELECT DISTINCT folio FROM `" + base + "`.iw_gsaen WHERE tipo = 'B' AND folio "
                                          "BETWEEN ? AND ?"),
                {desde, hasta})
             .empty() ||
        !ps.run("SELECT folio_blta_fisico FROM fnza_boletas WHERE folio_blta_fisico BETWEEN ? AND ? AND "
                "LEFT(colegio, 6) = 'QRB001' UNION ALL SELECT folio FROM fnza_folios_electronicos WHERE "
                "base_contable = ? AND tipo_doc = 'B' AND folio BETWEEN ? AND ?",
                {desde, hasta, baseContable, desde, hasta})
             .empty())
        throw std::runtime_error("the series is taken");
    QStringList marcasReclamo, marcasTrabajo;
    QVariantList reclamos, trabajo;
    QStringList lineas{finance::CabeceraDocumentoVenta()};
    for (const data::BoletaAcademia& b : boletas) {
        marcasReclamo << QStringLiteral("(?, ?, 'BENCH', ?, 'QRB001', NOW())");
        reclamos << baseContable << qlonglong(b.folio) << b.rutApo;
        marcasTrabajo << QStringLiteral("(?, '2026-04-15', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'BENCH')");
        trabajo << qlonglong(b.folio) << b.vencimiento << b.rutApo << qlonglong(b.monto.valor()) << b.apoderado
                << b.ciAlu << b.email << b.alumno << b.curso << b.deuda << b.dirApo << qlonglong(b.idAcademia)
                << b.comuna;
        lineas << finance::LineasBoletaAcademia(b, QDate::currentDate().year(), detalleB2);
    }
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    ps.run(("INSERT INTO fnza_folios_electronicos (base_contable, folio, usuario, run_apo, colegio, fecha) "
            "VALUES " + marcasReclamo.join(QLatin1Char(','))).toUtf8(),
           reclamos);
    ps.run("DELETE FROM temp_boletas_academia");
    ps.run(("INSERT INTO temp_boletas_academia (folio, fecha_pago, vencimiento, rut_apo, monto, apoderado, "
            "ci_alu, email, alumno, curso, deuda, dir_apo, id_academia, comuna, usuario) VALUES " +
            marcasTrabajo.join(QLatin1Char(','))).toUtf8(),
           trabajo);
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    if (QFile::exists(ruta))
        QFile::rename(ruta, ruta + QStringLiteral(".") + QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss-zzz"));
    platform::writeTextFile(ruta, lineas);
}

// The folios a multi-row insert just gave: the server gives a simple insert consecutive ones from
// the first (innodb_autoinc_lock_mode below 2), so one read of LAST_INSERT_ID() tells them all.
std::vector<std::string> foliosDados(SQLHDBC dbc, const std::string& insert, const QVariantList& valores,
                                     size_t filas)
{
    bench::bareRows(dbc, insert, valores);
    const long long primero = std::stoll(bench::bareRows(dbc, "SELECT LAST_INSERT_ID()").at(0).at(0));
    std::vector<std::string> r;
    for (size_t i = 0; i < filas; ++i)
        r.push_back(std::to_string(primero + static_cast<long long>(i)));
    return r;
}

// "Agregar al Libro" by hand: the run read; the accounting system's receipts of its date read once
// and every folio checked against them in memory (folio and client); the folios already in the
// book read once; each student's first "esco" detail in one read; then one transaction: the run
// read again under lock, its receipts in one multi-row insert and their folios read (the
// server's time as their entry), the movements likewise, their links in one insert, the
// inscriptions read again under their locks (their paid marks and any receipt in force that holds
// one, as the program's guarantee that an inscription is paid once reads them), the paid marks in
// one update and the audit row. Its reads of many rows fetched in blocks, as the program's record
// set fetches them (read a value at a time, they made the program's booking of 500 receipts run at
// 0.81 of this on a quiet machine). Leaves out the settings and campus reads (known here)
// and the program's copy of the accounting day into a work table.
void libroAMano(SQLHDBC dbc, const std::string& base)
{
    const auto corrida = bench::bareBlockRows(dbc, "SELECT folio, fecha_pago, vencimiento, rut_apo, monto, ci_alu, "
                                              "id_academia FROM temp_boletas_academia ORDER BY folio");
    std::map<std::string, std::string> contables;
    for (const auto& f : bench::bareBlockRows(dbc, "SELECT folio, codaux FROM `" + base + "`.iw_gsaen WHERE tipo = 'B' AND "
                                              "fecha = ? AND codbode IN (1, 2, 3, 4)",
                                         {QString::fromStdString(corrida.at(0)[1])}))
        contables[f[0]] = f[1];
    for (const auto& f : corrida)
        if (contables.count(f[0]) == 0 || contables[f[0]] != f[3])
            throw std::runtime_error("a receipt is not in the accounting system");
    const qlonglong desde = std::stoll(corrida.front()[0]), hasta = std::stoll(corrida.back()[0]);
    if (!bench::bareRows(dbc, "SELECT folio_blta_fisico FROM fnza_boletas WHERE folio_blta_fisico BETWEEN ? AND ? AND "
                              "LEFT(colegio, 6) = 'QRB001' AND tipo_blta = 3 AND estado_blta = 'aprb'",
                         {desde, hasta})
             .empty())
        throw std::runtime_error("booked already");
    std::map<std::string, std::string> detalle;
    for (const auto& f : bench::bareBlockRows(dbc, "SELECT t.ci_alu, MIN(d.folio_dtll) FROM temp_boletas_academia t JOIN "
                                              "fnza_detalle_mensualidad d ON d.agno = YEAR(t.fecha_pago) AND d.run_alu = "
                                              "t.ci_alu AND d.concepto = 'esco' GROUP BY t.ci_alu"))
        detalle[f[0]] = f[1];
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    bench::bareBlockRows(dbc, "SELECT folio, fecha_pago, vencimiento, rut_apo, monto, ci_alu, id_academia FROM "
                         "temp_boletas_academia ORDER BY folio FOR UPDATE");
    const auto texto = [](const std::string& t) { return QVariant(QString::fromStdString(t)); };
    const auto numero = [](const std::string& t) { return QVariant(qlonglong(std::stoll(t))); };
    QStringList marcasBoleta, marcasMovimiento, marcasId;
    QVariantList boletas, movimientos, ids;
    for (const auto& f : corrida) {
        marcasBoleta << QStringLiteral("(NOW(), 'Bench', ?, 'QRB001', ?, ?, ?, ?, ?, 'aprb', 'none', 'blta', 3)");
        boletas << numero(f[0]) << texto(f[3]) << texto(f[5]) << texto(f[1]) << texto(f[1]) << numero(f[4]);
        marcasMovimiento << QStringLiteral("(?, ?, 'caja', 'upag', ?, 'aca0', ?, 'aprb')");
        movimientos << numero(detalle.at(f[5])) << texto(f[1]) << numero(f[4]) << texto(f[2]);
        marcasId << QStringLiteral("?");
        ids << numero(f[6]);
    }
    const auto foliosBlta = foliosDados(dbc,
                                        ("INSERT INTO fnza_boletas (fecha_ingreso, usuario_ingreso, folio_blta_fisico, "
                                         "colegio, run_apo, run_alu, fecha_blta, fecha_pago, monto_blta, estado_blta, "
                                         "cod_anulacion_blta, tipo_doc, tipo_blta) VALUES " +
                                         marcasBoleta.join(QLatin1Char(',')))
                                            .toStdString(),
                                        boletas, corrida.size());
    const auto foliosMvto = foliosDados(dbc,
                                        ("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, "
                                         "tipo_pago, monto_pago, cod_concepto, fech_venc_cptos, estado_pago) VALUES " +
                                         marcasMovimiento.join(QLatin1Char(',')))
                                            .toStdString(),
                                        movimientos, corrida.size());
    QStringList marcasEnlace;
    QVariantList enlaces;
    for (size_t i = 0; i < corrida.size(); ++i) {
        marcasEnlace << QStringLiteral("(?, ?, ?)");
        enlaces << numero(foliosBlta.at(i)) << numero(detalle.at(corrida[i][5])) << numero(foliosMvto.at(i));
    }
    bench::bareRows(dbc, ("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES " +
                          marcasEnlace.join(QLatin1Char(','))).toStdString(),
                    enlaces);
    // What chose each receipt, under the inscriptions' locks: none paid since the run, none held by a
    // receipt in force.
    for (const auto& f : bench::bareBlockRows(dbc, ("SELECT i.id, i.pagado, EXISTS (SELECT 1 FROM fnza_academias_boletas x "
                                               "JOIN fnza_boletas b ON b.folio_blta = x.folio_blta WHERE x.id_inscripcion = "
                                               "i.id AND b.estado_blta = 'aprb') FROM inscripciones_academias i WHERE i.id IN (" +
                                               marcasId.join(QLatin1Char(',')) + ") ORDER BY i.id FOR UPDATE")
                                                  .toStdString(),
                                         ids))
        if (f[1] != "0" || f[2] != "0")
            throw std::runtime_error("an inscription was paid since the run");
    bench::bareRows(dbc, ("UPDATE inscripciones_academias SET pagado = 130000 WHERE id IN (" +
                          marcasId.join(QLatin1Char(',')) + ")").toStdString(),
                    ids);
    QStringList marcasInscripcion;
    QVariantList inscripciones;
    for (size_t i = 0; i < corrida.size(); ++i) {
        marcasInscripcion << QStringLiteral("(?, ?, 'pasarela', NULL)");
        inscripciones << numero(corrida[i][6]) << numero(foliosBlta.at(i));
    }
    bench::bareRows(dbc, ("INSERT INTO fnza_academias_boletas (id_inscripcion, folio_blta, origen, fila_pago) VALUES " +
                          marcasInscripcion.join(QLatin1Char(','))).toStdString(),
                    inscripciones);
    bench::bareRows(dbc, "INSERT INTO fnza_historico_log (login_usuario, accion, accion_detalle, folio_inicial, "
                         "folio_final, Fecha, Hora) VALUES ('BENCH', 'Agregar Boletas Academias', 'Se agregaron al "
                         "libro', ?, ?, CURDATE(), CURTIME())",
                    {desde, hasta});
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

struct MedidaAcademias {
    bench::AtSize corrida, libro;
};

// `n` families of the season, each with one inscription paid through the gateway, on a database of
// their own; the run and the booking of their receipts, each against its least work. `luego` gets
// the run (its preparation untimed) with the database still open, so that the other size can be
// measured inside it and both sizes' runs timed in turns.
MedidaAcademias academiasEnTamano(Comparison& compare, int n, const AimsAcademias& aims, const QString& carpeta,
                                  const std::function<void(const bench::Sized&)>& luego)
{
    kalmeo::test::TestDatabase database{QStringList{}};
    Connection& c = database.connection();
    // The accounting stand-in's database is named from the test database's own name; a name is
    // no value a statement can bind, so it is held to plain identifier characters before use.
    const QString base = database.name() + QStringLiteral("_sw");
    if (!QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$")).match(base).hasMatch())
        throw std::runtime_error("unexpected database name");
    c.execute(QStringLiteral("CREATE DATABASE `%1`").arg(base));
    c.execute(QStringLiteral("CREATE TABLE `%1`.iw_gsaen (tipo VARCHAR(1) NOT NULL, folio BIGINT NOT NULL, "
                             "codbode VARCHAR(10) NOT NULL DEFAULT '', fecha DATE NULL, codaux VARCHAR(10) NULL, "
                             "netoexento DECIMAL(18,4) NULL, PRIMARY KEY (tipo, folio))")
                  .arg(base));
    c.execute("UPDATE fnza_temp_boleta_electronica SET sector = ?", {base});
    kalmeo::finance::AjustesCaja caja;
    caja.basesContables = {base};
    caja.sustitutoMariaDB = true;
    caja.baseContableCorporacion = base;
    const auto almacen = kalmeo::finance::AlmacenSustituto(c);

    c.execute(QStringLiteral("INSERT INTO fnza_upago_recaudado_academias (concepto, cuenta, cliente, rut, deuda, "
                             "monto, vencimiento, estado, fecha_pago) SELECT 'ACADEMIAS', 'ACADEMIAS', "
                             "CONCAT('OTRO ', seq), CONCAT('0', seq, '-1'), CONCAT('DEUDA ', seq), 25000, "
                             "'2025-04-30', 'PAGADO', '2025-04-02' FROM seq_1_to_%1")
                  .arg(kGuardadas / 500 * n));
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, des_ens_abrev) VALUES ('110', 'BASICA', 'EB')");
    c.execute("INSERT INTO academias (id, nombre, agno) VALUES (1, 'BÁSQUETBOL', 2026)");
    c.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRB001', '', ''), "
              "('Bodega_CAJA', '1', '', ''), ('Bodega_BCI', '2', '', ''), ('Bodega_ZUR', '3', '', ''), "
              "('Bodega_UPAGO', '4', '', '')");
    // Each family: its guardian, student, enrolment, inscription, first fee detail and payment.
    const char* const familias[] = {
        "INSERT INTO apoderados (rut_apo, ape1_apo, noms_apo) SELECT CONCAT('1', LPAD(seq, 7, '0'), '-1'), "
        "'APODERADO', seq FROM seq_1_to_%1",
        "INSERT INTO postulantes (ci_alu, ape_pat_alu, nom_alu) SELECT CONCAT('2', LPAD(seq, 7, '0'), '-2'), 'ALUMNO', "
        "seq FROM seq_1_to_%1",
        "INSERT INTO apo_x_alu (rut_apo, ci_alu, agno) SELECT CONCAT('1', LPAD(seq, 7, '0'), '-1'), CONCAT('2', "
        "LPAD(seq, 7, '0'), '-2'), 2026 FROM seq_1_to_%1",
        "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra) SELECT CONCAT('2', LPAD(seq, 7, '0'), '-2'), 2026, "
        "'110', 5 FROM seq_1_to_%1",
        "INSERT INTO inscripciones_academias (id, rut, agno, academia_id) SELECT seq, CONCAT('2', LPAD(seq, 7, '0'), "
        "'-2'), 2026, 1 FROM seq_1_to_%1",
        "INSERT INTO fnza_detalle_mensualidad (agno, mes, run_alu, concepto) SELECT 2026, 3, CONCAT('2', LPAD(seq, 7, "
        "'0'), '-2'), 'esco' FROM seq_1_to_%1",
        "INSERT INTO fnza_upago_recaudado_academias (concepto, cuenta, cliente, rut, deuda, monto, vencimiento, estado, "
        "fecha_pago) SELECT 'A', 'A', 'C', CONCAT('1', LPAD(seq, 7, '0'), '-1'), CONCAT('2', LPAD(seq, 7, '0'), ' - "
        "BÁSQUETBOL'), 25000, '2026-04-30', 'PAGADO', '2026-04-02' FROM seq_1_to_%1",
    };
    for (const char* sql : familias)
        c.execute(QString::fromUtf8(sql).arg(n));
    const QString carpetaTamano = carpeta + QStringLiteral("/academias_%1").arg(n);
    QDir().mkpath(carpetaTamano);
    const QString importacion = carpetaTamano + QStringLiteral("/importacion.txt");
    c.execute("INSERT INTO usuarios (aut_nombre_usuario, ruta_softland) VALUES ('BENCH', ?)", {importacion});
    kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", carpetaTamano);
    BareOdbc bare(kalmeo::test::mariadbConnectionString(database.account(), database.name()).toStdString());
    const std::string baseTexto = base.toStdString();

    const kalmeo::finance::PreparacionAcademias prep = kalmeo::finance::PreparaAcademias(*almacen, caja, c);
    kalmeo::finance::PedidoAcademias pedido;
    pedido.desde = QDate(2026, 4, 1);
    pedido.hasta = QDate(2026, 4, 30);
    pedido.impresion = QDate(2026, 4, 15);
    pedido.textoFolio = QStringLiteral("100000");
    pedido.reemplazoConfirmado = true;
    const auto corrida = [&] {
        const auto r = kalmeo::finance::CorreAcademias(pedido, prep, *almacen, caja, c);
        if (int(r.boletas.size()) != n)
            throw std::runtime_error("the run made another number of receipts: " + r.mensaje.text.toStdString());
    };
    bench::PreparedStatements preparadas(bare.dbc());
    bench::PreparedBare seleccion(bare.dbc(), kSeleccionCorrida);
    const auto corridaDesnuda = [&] {
        corridaAMano(bare.dbc(), preparadas, seleccion, baseTexto, 100000, importacion, caja.detalleProductoB2);
    };
    // Before each run: no claim, no file kept from an earlier one.
    const auto sinCorrida = [&] {
        c.execute("DELETE FROM fnza_folios_electronicos");
        QDir d(carpetaTamano);
        for (const QString& f : d.entryList(QDir::Files))
            QFile::remove(d.filePath(f));
    };
    const std::string en = ", " + std::to_string(n) + " inscriptions";
    sinCorrida();
    bench::onceWithoutAnalyze("CorreAcademias" + en, corrida, [&] {
        sinCorrida();
        corridaDesnuda();
    });
    c.execute("ANALYZE TABLE fnza_upago_recaudado_academias, apo_x_alu, inscripciones_academias, matriculas, "
              "apoderados, postulantes, fnza_boletas, fnza_folios_electronicos, fnza_detalle_mensualidad");
    const std::string deCorrida = "CorreAcademias" + en + " and its file / the same run by hand";
    compare.atMost(deCorrida, aims.corrida, {corrida, corridaDesnuda, sinCorrida}, {5, 0.3});
    MedidaAcademias m;
    sinCorrida();
    c.maxPacketBytes();  // the session's one-time read
    m.corrida.statementsPerUnit = double(bench::statementsOf(corrida));

    // The booking: every receipt in the accounting system, then booked and undone between runs,
    // from the receipts of the program's run.
    sinCorrida();
    corrida();
    for (int i = 0; i < n; ++i)
        c.execute(QStringLiteral("INSERT INTO `%1`.iw_gsaen (tipo, folio, codbode, fecha, codaux, netoexento) "
                                 "VALUES ('B', ?, '4', '2026-04-15', ?, 25000)")
                      .arg(base),
                  {100000 + i, QString::fromStdString(apoderadoAcademia(i + 1))});
    c.execute(QStringLiteral("ANALYZE TABLE `%1`.iw_gsaen").arg(base));
    const auto deshace = [&] {
        c.execute("DELETE FROM fnza_dtll_mvto");
        c.execute("DELETE FROM fnza_movimientos_mensualidad");
        c.execute("DELETE FROM fnza_boletas");
        c.execute("DELETE FROM fnza_historico_log");
        c.execute("UPDATE inscripciones_academias SET pagado = 0");
        c.execute("DELETE FROM fnza_academias_boletas");
    };
    const auto libro = [&] {
        const auto r = kalmeo::finance::AgregaLibroAcademias(*almacen, caja, c);
        if (r.boletas != n)
            throw std::runtime_error("the booking booked another number of receipts: " + r.mensaje.text.toStdString());
    };
    const auto libroDesnudo = [&] { libroAMano(bare.dbc(), baseTexto); };
    bench::onceWithoutAnalyze("AgregaLibroAcademias" + en, libro, [&] {
        deshace();
        libroDesnudo();
    });
    deshace();
    const std::string deLibro = "AgregaLibroAcademias" + en + " / the same booking by hand";
    compare.atMost(deLibro, aims.libro, {libro, libroDesnudo, deshace}, {5, 0.3});
    deshace();
    m.libro.statementsPerUnit = double(bench::statementsOf(libro));
    m.libro.seconds = bench::oursSeconds(compare, deLibro, libro, deshace);
    // As the run's rounds found the campus: nothing booked, no receipt in the accounting system.
    deshace();
    c.execute(QStringLiteral("DELETE FROM `%1`.iw_gsaen").arg(base));
    luego(bench::Sized{corrida, [&] {
                           kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", carpetaTamano);
                           sinCorrida();
                       }});
    c.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base));
    return m;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    kalmeo::common::loginState().UsuarioActual = QStringLiteral("BENCH");
    kalmeo::common::loginState().NombreUsuario = QStringLiteral("Bench");
    QTemporaryDir carpeta;
    bool bien = true;
    try {
        MedidaCaptura medidas[2];
        for (int t = 0; t < 2; ++t)
            medidas[t] = capturaEnTamano(compare, kLineasCaptura[t], kGuardadasCaptura[t], kCapturaAim[t],
                                         carpeta.path());
        for (int t = 0; t < 2; ++t)
            bien &= kalmeo::bench::withinAim("statements of a capture of " + std::to_string(kLineasCaptura[t]) +
                                                 " lines",
                                             medidas[t].sentencias, sentenciasCaptura(kLineasCaptura[t]));
        bien &= kalmeo::bench::withinTimeAim("time growth of the capture (" + std::to_string(medidas[0].ms) +
                                                 " ms, then " + std::to_string(medidas[1].ms) + " ms)",
                                             medidas[1].ms / medidas[0].ms, 12);

        // The run at each size timed in turns with the other's, both databases open: size after size,
        // each in its comparison's rounds, its growth read 4.7 in one quiet run and 6.4 in another.
        MedidaAcademias en[2];
        bench::Growth enCorrida;
        en[0] = academiasEnTamano(compare, kInscripcionesAcademias[0], kAimsAcademias[0], carpeta.path(),
                                  [&](const bench::Sized& chica) {
                                      en[1] = academiasEnTamano(compare, kInscripcionesAcademias[1], kAimsAcademias[1],
                                                                carpeta.path(), [&](const bench::Sized& grande) {
                                                                    enCorrida = bench::growthInTurns(chica, grande, 5);
                                                                });
                                  });
        en[0].corrida.seconds = enCorrida.small;
        en[1].corrida.seconds = enCorrida.large;
        const std::string tamanos[2] = {std::to_string(kInscripcionesAcademias[0]) + " inscriptions",
                                        std::to_string(kInscripcionesAcademias[1]) + " inscriptions"};
        const bench::AtSize corridas[2] = {en[0].corrida, en[1].corrida}, libros[2] = {en[0].libro, en[1].libro};
        bien &= bench::holdsAtBothSizes("CorreAcademias", "run", tamanos, corridas, kSentenciasCorrida, 8.4);
        bien &= bench::holdsAtBothSizes("AgregaLibroAcademias", "booking", tamanos, libros, kSentenciasLibro, 6.7);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_academias: %s\n", e.what());
        return 2;
    }
    return compare.exitCode() != 0 || !bien ? 1 : 0;
}
