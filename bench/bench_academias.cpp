// The academy receipts against bare ODBC doing the same work:
//  - "Captura Academias": the gateway's workbook captured into the store, at 200 lines into 3,000
//    stored rows and at 2,000 into 30,000, against the least work: the same workbook read, each
//    line's amount read as the program reads it, the lines sent in multi-row inserts into the
//    work table, the new paid lines copied in one INSERT ... SELECT and the audit row, in one
//    transaction (it leaves out the program's text-length checks and its progress reports); its
//    statements per capture held at both sizes and its time grown at most 12 times for ten times
//    the data;
//  - a run of 500 inscriptions with its import file; the booking of those 500 receipts (a fixed
//    number of statements per receipt, all in one transaction), each against its statements sent
//    bare.

#include "bench_support.h"
#include "finance/cashdesk/academias.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/coupons/captura_academias.h"
#include "common/login_state.h"
#include "platform/text_file.h"
#include "platform/workbook.h"
#include "platform/workbook_reader.h"
#include "support/cuenta_sentencias.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::bench::executeBound;
using kalmeo::platform::Connection;

namespace {

constexpr int kLineasCaptura[] = {200, 2000};   // lines of the workbook
constexpr int kGuardadasCaptura[] = {3000, 30000};  // rows the store holds before
// A capture's statements: the settings, the work table made and emptied, the batch's savepoint and
// its release, the copy and the audit row, and the lines sent a thousand or so to a statement (as
// many as a statement takes).
constexpr int kSentenciasCaptura = 7;
double sentenciasCaptura(int lineas)
{
    return kSentenciasCaptura + (lineas + 999) / 1000;
}
constexpr int kGuardadas = 30000;
constexpr int kInscripciones = 500;
constexpr double kAcademiasAim = 1.5;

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

MedidaCaptura capturaEnTamano(Comparison& compare, int lineas, int guardadas, const QString& carpeta)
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
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc(), &stmt), "stmt");
    const auto nuestra = [&] { benchmark::DoNotOptimize(kalmeo::finance::CapturaAcademias(ruta, c)); };
    const auto deshace = [&] {
        c.execute(QStringLiteral("DELETE FROM fnza_upago_recaudado_academias WHERE fila > %1").arg(guardadas));
    };
    const std::string nombre = "CapturaAcademias, " + std::to_string(lineas) + " lines into " +
                               std::to_string(guardadas) + " stored / the same capture by hand";
    compare.atMost(nombre, kAcademiasAim,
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
                        executeBound(stmt, "CREATE TEMPORARY TABLE IF NOT EXISTS temp_upago_recaudado_academias LIKE "
                                           "fnza_upago_recaudado_academias",
                                     {});
                        executeBound(stmt, "DELETE FROM temp_upago_recaudado_academias", {});
                        executeBound(stmt, "START TRANSACTION", {});
                        const QString columnas = QStringLiteral(
                            "concepto, cuenta, cliente, rut, deuda, monto, vencimiento, estado, fecha_pago, deuda_id, "
                            "id, cliente_id, email, consumo_id, cobrado, pasarela_pago, pago_cliente");
                        // In slices of a thousand lines: a statement binds fewer than 32,768 values.
                        constexpr qsizetype kPorInsert = 1000, kColumnas = 17;
                        for (qsizetype desde = 0; desde < marcas.size(); desde += kPorInsert) {
                            const qsizetype n = std::min(kPorInsert, marcas.size() - desde);
                            executeBound(stmt,
                                         ("INSERT INTO temp_upago_recaudado_academias (" + columnas + ") VALUES " +
                                          marcas.mid(desde, n).join(QLatin1Char(',')))
                                             .toUtf8(),
                                         valores.mid(desde * kColumnas, n * kColumnas));
                        }
                        executeBound(stmt,
                                     ("INSERT INTO fnza_upago_recaudado_academias (" + columnas + ") SELECT " +
                                      columnas +
                                      " FROM temp_upago_recaudado_academias t WHERE t.monto > 0 AND NOT EXISTS (SELECT 1 "
                                      "FROM fnza_upago_recaudado_academias f WHERE f.rut <=> t.rut AND f.fecha_pago <=> "
                                      "t.fecha_pago AND f.monto <=> t.monto AND f.vencimiento <=> t.vencimiento AND "
                                      "f.estado <=> t.estado AND f.deuda <=> t.deuda AND f.concepto <=> t.concepto AND "
                                      "f.cuenta <=> t.cuenta AND f.cliente <=> t.cliente)")
                                         .toUtf8(),
                                     {});
                        executeBound(stmt, "INSERT INTO fnza_historico_log (login_usuario, ci_alu, accion, Fecha, Hora) "
                                           "VALUES ('BENCH', '11111111-1', 'Captura de Upago0', CURDATE(), CURTIME())",
                                     {});
                        executeBound(stmt, "COMMIT", {});
                    },
                    deshace},
                   {5, 0.3});
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    MedidaCaptura m;
    deshace();
    {
        kalmeo::test::CuentaSentencias cuenta(&c);
        nuestra();
        m.sentencias = cuenta.cuantas();
        if (m.sentencias > sentenciasCaptura(lineas))
            std::printf("%s\n", qPrintable(cuenta.textos().join(QLatin1Char('\n')).left(3000)));
    }
    m.ms = kalmeo::bench::medianMs(nuestra, deshace);
    return m;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    kalmeo::common::loginState().UsuarioActual = QStringLiteral("BENCH");
    kalmeo::common::loginState().NombreUsuario = QStringLiteral("Bench");
    QTemporaryDir carpeta;
    bool bien = true;
    {
        MedidaCaptura medidas[2];
        for (int t = 0; t < 2; ++t)
            medidas[t] = capturaEnTamano(compare, kLineasCaptura[t], kGuardadasCaptura[t], carpeta.path());
        for (int t = 0; t < 2; ++t)
            bien &= kalmeo::bench::withinAim("statements of a capture of " + std::to_string(kLineasCaptura[t]) +
                                                 " lines",
                                             medidas[t].sentencias, sentenciasCaptura(kLineasCaptura[t]));
        bien &= kalmeo::bench::withinTimeAim("time growth of the capture (" + std::to_string(medidas[0].ms) +
                                                 " ms, then " + std::to_string(medidas[1].ms) + " ms)",
                                             medidas[1].ms / medidas[0].ms, 12);
    }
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
                      .arg(kGuardadas));
        BareOdbc bare(kalmeo::test::mariadbConnectionString(database.account(), database.name()).toStdString());
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc(), &stmt), "stmt");

        // 500 families of the season, each with one inscription paid through the gateway.
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, des_ens_abrev) VALUES ('110', 'BASICA', 'EB')");
        c.execute("INSERT INTO academias (id, nombre, agno) VALUES (1, 'BÁSQUETBOL', 2026)");
        c.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRB001', '', ''), "
                  "('Bodega_CAJA', '1', '', ''), ('Bodega_BCI', '2', '', ''), ('Bodega_ZUR', '3', '', ''), "
                  "('Bodega_UPAGO', '4', '', '')");
        const QString n = QString::number(kInscripciones);
        c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, ape1_apo, noms_apo) SELECT CONCAT('1', LPAD(seq, 7, '0'), "
                                 "'-1'), 'APODERADO', seq FROM seq_1_to_%1").arg(n));
        c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, nom_alu) SELECT CONCAT('2', LPAD(seq, 7, "
                                 "'0'), '-2'), 'ALUMNO', seq FROM seq_1_to_%1").arg(n));
        c.execute(QStringLiteral("INSERT INTO apo_x_alu (rut_apo, ci_alu, agno) SELECT CONCAT('1', LPAD(seq, 7, '0'), '-1'), "
                                 "CONCAT('2', LPAD(seq, 7, '0'), '-2'), 2026 FROM seq_1_to_%1").arg(n));
        c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra) SELECT CONCAT('2', LPAD(seq, "
                                 "7, '0'), '-2'), 2026, '110', 5 FROM seq_1_to_%1").arg(n));
        c.execute(QStringLiteral("INSERT INTO inscripciones_academias (id, rut, agno, academia_id) SELECT seq, "
                                 "CONCAT('2', LPAD(seq, 7, '0'), '-2'), 2026, 1 FROM seq_1_to_%1").arg(n));
        c.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (agno, mes, run_alu, concepto) SELECT 2026, 3, "
                                 "CONCAT('2', LPAD(seq, 7, '0'), '-2'), 'esco' FROM seq_1_to_%1").arg(n));
        c.execute(QStringLiteral("INSERT INTO fnza_upago_recaudado_academias (concepto, cuenta, cliente, rut, deuda, "
                                 "monto, vencimiento, estado, fecha_pago) SELECT 'A', 'A', 'C', CONCAT('1', LPAD(seq, 7, "
                                 "'0'), '-1'), CONCAT('2', LPAD(seq, 7, '0'), ' - BÁSQUETBOL'), 25000, '2026-04-30', "
                                 "'PAGADO', '2026-04-02' FROM seq_1_to_%1").arg(n));
        const QString importacion = carpeta.filePath("importacion.txt");
        c.execute("INSERT INTO usuarios (aut_nombre_usuario, ruta_softland) VALUES ('BENCH', ?)", {importacion});
        c.execute("ANALYZE TABLE fnza_upago_recaudado_academias, apo_x_alu, inscripciones_academias, matriculas");

        const kalmeo::finance::PreparacionAcademias prep = kalmeo::finance::PreparaAcademias(*almacen, caja, c);
        kalmeo::finance::PedidoAcademias pedido;
        pedido.desde = QDate(2026, 4, 1);
        pedido.hasta = QDate(2026, 4, 30);
        pedido.impresion = QDate(2026, 4, 15);
        pedido.textoFolio = QStringLiteral("100000");
        pedido.reemplazoConfirmado = true;
        const QString bareFile = carpeta.filePath("bare.txt");
        compare.atMost(
            "CorreAcademias, 500 inscriptions and their file / the same statements and file bare", kAcademiasAim,
            {[&] {
                 const auto r = kalmeo::finance::CorreAcademias(pedido, prep, *almacen, caja, c);
                 if (r.boletas.size() != kInscripciones)
                     throw std::runtime_error("the run made no 500 receipts: " + r.mensaje.text.toStdString());
             },
             [&] {
                 executeBound(stmt, "UPDATE fnza_upago_recaudado_academias SET rut = CONCAT('0', rut) WHERE "
                                    "CHAR_LENGTH(rut) = 9",
                              {});
                 executeBound(stmt,
                              "SELECT i.id, r.vencimiento, r.monto, r.deuda, ap.rut_apo, CONCAT_WS(' ', ap.ape1_apo, "
                              "ap.ape2_apo, ap.noms_apo), ap.email, ap.dir_apo, x.ci_alu, CONCAT_WS(' ', p.ape_pat_alu, "
                              "p.ape_mat_alu, p.nom_alu), g.comuna, e.des_ens_abrev, m.cod_ens, m.num_gra FROM "
                              "fnza_upago_recaudado_academias r JOIN apo_x_alu x ON x.rut_apo = r.rut AND x.agno = 2026 "
                              "JOIN inscripciones_academias i ON i.rut = x.ci_alu JOIN academias a ON a.id = "
                              "i.academia_id JOIN apoderados ap ON ap.rut_apo = x.rut_apo JOIN postulantes p ON "
                              "p.ci_alu = x.ci_alu JOIN matriculas m ON m.ci_alu = x.ci_alu AND m.anno_mat = x.agno "
                              "LEFT JOIN codigos__geograficos g ON g.cod_geo = ap.comuna_apo JOIN codigos_ensenanza e "
                              "ON e.cod_ens = m.cod_ens WHERE r.fecha_pago >= '2026-04-01' AND r.fecha_pago <= "
                              "'2026-04-30' AND i.pagado = 0 AND (SUBSTRING(r.deuda, 12) = a.nombre OR "
                              "SUBSTRING(r.deuda, 10) = a.nombre) AND i.agno = 2026 AND LEFT(r.deuda, 8) = "
                              "LEFT(i.rut, 8) AND i.id NOT IN (959) ORDER BY i.id, r.fecha_pago, r.fila",
                              {});
                 executeBound(stmt, "SELECT folio_blta_fisico FROM fnza_boletas WHERE folio_blta_fisico BETWEEN 100000 AND 100499", {});
                 executeBound(stmt, "SELECT folio, usuario, run_apo FROM fnza_folios_electronicos WHERE folio BETWEEN "
                                    "100000 AND 100499",
                              {});
                 executeBound(stmt, "START TRANSACTION", {});
                 executeBound(stmt, "DELETE FROM temp_boletas_academia", {});
                 QVariantList valores;
                 QStringList marcas, lineas{kalmeo::finance::CabeceraDocumentoVenta()};
                 for (int i = 1; i <= kInscripciones; ++i) {
                     kalmeo::data::BoletaAcademia b;
                     b.folio = 99999 + i;
                     b.fechaPago = pedido.impresion;
                     b.rutApo = QStringLiteral("1%1-1").arg(i, 7, 10, QLatin1Char('0'));
                     b.monto = kalmeo::common::Pesos(25000);
                     valores << b.folio << pedido.impresion << QDate(2026, 4, 30) << b.rutApo << 25000 << i;
                     marcas << QStringLiteral("(?, ?, ?, ?, ?, ?)");
                     lineas << kalmeo::finance::LineasBoletaAcademia(b, 2026, caja.detalleProductoB2);
                 }
                 executeBound(stmt,
                              ("INSERT INTO temp_boletas_academia (folio, fecha_pago, vencimiento, rut_apo, monto, "
                               "id_academia) VALUES " +
                               marcas.join(QLatin1Char(',')))
                                  .toUtf8(),
                              valores);
                 executeBound(stmt, "COMMIT", {});
                 kalmeo::platform::writeTextFile(bareFile, lineas);
             }},
            {5, 0.3});

        // The booking: every receipt in the accounting system, then booked and undone between runs,
        // from the receipts the program's run left (the comparison above may have ended on the bare one).
        kalmeo::finance::CorreAcademias(pedido, prep, *almacen, caja, c);
        for (int i = 0; i < kInscripciones; ++i)
            c.execute(QStringLiteral("INSERT INTO `%1`.iw_gsaen (tipo, folio, codbode, fecha, codaux, netoexento) "
                                     "VALUES ('B', ?, '4', '2026-04-15', ?, 25000)")
                          .arg(base),
                      {100000 + i, QStringLiteral("1%1-1").arg(i + 1, 7, 10, QLatin1Char('0'))});
        const auto deshace = [&] {
            c.execute("DELETE FROM fnza_dtll_mvto");
            c.execute("DELETE FROM fnza_movimientos_mensualidad");
            c.execute("DELETE FROM fnza_boletas");
            c.execute("UPDATE inscripciones_academias SET pagado = 0");
        };
        compare.atMost(
            "AgregaLibroAcademias, 500 receipts / the same statements bare", kAcademiasAim,
            {[&] {
                 const auto r = kalmeo::finance::AgregaLibroAcademias(*almacen, caja, c);
                 if (r.boletas != kInscripciones)
                     throw std::runtime_error("the booking booked no 500 receipts: " + r.mensaje.text.toStdString());
             },
             [&] {
                 executeBound(stmt, ("SELECT folio, fecha, codaux, netoexento FROM `" + base +
                                     "`.iw_gsaen WHERE tipo = ? AND fecha = ? AND codbode IN (1, 2, 3, 4) "
                                     "ORDER BY folio")
                                        .toUtf8(),
                              {QStringLiteral("B"), QStringLiteral("2026-04-15")});
                 executeBound(stmt, "CREATE TEMPORARY TABLE IF NOT EXISTS temp_boletas_softland (folio INT NOT NULL "
                                    "PRIMARY KEY, fecha DATE, codaux VARCHAR(10), montoexento BIGINT)",
                              {});
                 executeBound(stmt, "DELETE FROM temp_boletas_softland", {});
                 executeBound(stmt, ("INSERT INTO temp_boletas_softland SELECT folio, fecha, codaux, 0 FROM `" + base +
                                     "`.iw_gsaen WHERE tipo = ? AND fecha = ?")
                                        .toUtf8(),
                              {QStringLiteral("B"), QStringLiteral("2026-04-15")});
                 executeBound(stmt, "SELECT t.folio FROM temp_boletas_academia t LEFT JOIN temp_boletas_softland s ON "
                                    "s.folio = t.folio AND s.codaux = t.rut_apo WHERE s.folio IS NULL",
                              {});
                 executeBound(stmt, "SELECT t.folio FROM temp_boletas_academia t JOIN fnza_boletas b ON "
                                    "b.folio_blta_fisico = t.folio WHERE b.tipo_blta = 3",
                              {});
                 executeBound(stmt, "START TRANSACTION", {});
                 for (int i = 0; i < kInscripciones; ++i) {
                     const QString alu = QStringLiteral("2%1-2").arg(i + 1, 7, 10, QLatin1Char('0'));
                     executeBound(stmt,
                                  "INSERT INTO fnza_boletas (fecha_ingreso, usuario_ingreso, folio_blta_fisico, colegio, "
                                  "run_apo, run_alu, fecha_blta, fecha_pago, monto_blta, estado_blta, "
                                  "cod_anulacion_blta, tipo_doc, tipo_blta) VALUES (NOW(), 'Bench', ?, 'QRB001', ?, ?, "
                                  "'2026-04-15', '2026-04-15', 25000, 'aprb', 'none', 'blta', 3)",
                                  {100000 + i, QStringLiteral("1%1-1").arg(i + 1, 7, 10, QLatin1Char('0')), alu});
                     executeBound(stmt, "SET @b = LAST_INSERT_ID()", {});
                     executeBound(stmt, "SET @d = (SELECT MIN(folio_dtll) FROM fnza_detalle_mensualidad WHERE agno = "
                                        "2026 AND run_alu = ? AND concepto = 'esco')",
                                  {alu});
                     executeBound(stmt, "INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, "
                                        "tipo_pago, monto_pago, cod_concepto, fech_venc_cptos, estado_pago) VALUES (@d, "
                                        "'2026-04-15', 'caja', 'upag', 25000, 'aca0', '2026-04-30', 'aprb')",
                                  {});
                     executeBound(stmt, "INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (@b, "
                                        "@d, LAST_INSERT_ID())",
                                  {});
                     executeBound(stmt, "UPDATE inscripciones_academias SET pagado = 130000 WHERE id = ?", {i + 1});
                 }
                 executeBound(stmt, "INSERT INTO fnza_historico_log (login_usuario, accion, Fecha, Hora) VALUES "
                                    "('BENCH', 'Agregar Boletas Academias', CURDATE(), CURTIME())",
                              {});
                 executeBound(stmt, "COMMIT", {});
             },
             deshace},
            {5, 0.3});
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        c.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base));
    }
    return compare.exitCode() != 0 || !bien ? 1 : 0;
}
