// The receipt book and the receipt refund on a seeded campus (150,000 receipts, 12,000 a year, each
// paying one fee with its exemptions; every 20th void, every 50th refunded the next month, a credit
// note a day, four desks' folio ranges), and on one a tenth of its size:
//  - March's receipt book (Libro_boletas: the session's table with every kind of row and its desk)
//    against the least work: the same table built by hand through bare ODBC in two statements, the
//    exemptions summed once per receipt in a grouped join and the desks joined by range, after the
//    catalogue read that finds both 2004 databases readable;
//  - the refund of a receipt of ten movements (Devolver: locks in the book's order, re-reads under
//    them, every movement taken back, the refund and audit rows, one transaction) against the same
//    writes by hand through bare ODBC in one transaction (the four locking reads, the locked read of
//    what credit notes and cheque protests gave back, one update per table, the three inserts: the
//    refund, the journal's rows, the audit row), and of one movement at the tenth.
// Aims: the book at most 1.31 times its least work with 15,000 receipts and 1.4 with 150,000 (1.0 and
// 1.07 on a quiet machine); the refund at most 1.74
// times its hand-written transaction with one movement and 1.59 with ten (1.3 times the 1.33 and
// 1.22 measured). The hand
// form keeps its statements prepared and runs them again with the next refund's values, begins its
// transaction with its first statement, as the program does right after the last refund's commit,
// and sets the months' payment dates again on the folios its locking reads returned: sent as text
// each time, after START TRANSACTION, with those folios chosen again by a subquery (which the
// server answers by reading every fee detail), it took 67 ms a refund on the small campus and
// 449 ms on the large, and the program ran at 0.08 and 0.014 of it. What the program spends beyond
// it (its links read plainly before the locks, its one read of what notes and protests gave back
// in five parts) is not yet won back; its aims are held near its figures, so that a refund
// twice as slow fails. The book's statements held at the 5 it sends whatever the month holds, a
// refund's at the 18 it sends whatever its movements (the months' payment dates set again from the
// payments they keep, two of them; the coupons taken out of collection for its months, read under
// lock to put back now that they owe again, one); time for ten times the data at most 9.7 times
// (the book) and 1.9 (the refund). Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/login_state.h"
#include "common/reloj.h"
#include "finance/cashdesk/devoluciones.h"
#include "finance/cashdesk/libro_boletas.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kBoletasLibro = 150000;
constexpr double kMetaLibro[2] = {1.31, 1.40};  // at each size
// The refund's, with one movement and with ten (see the opening comment).
constexpr double kMetaDevolucion[2] = {1.74, 1.59};
// What the book and a refund send, whatever the receipts and the refund's movements.
constexpr double kSentenciasLibro = 5;
constexpr double kSentenciasDevolucion = 18;

// `boletas` receipts from January 2014 on, 12,000 a year, each with one fee detail and movement;
// folio_blta = folio_dtll = folio_mvto = seq, physical folio 100000 + seq.
void siembraLibro(Connection& c, int boletas)
{
    // Twelve and a half years up to June 2026, so March 2026 holds a twelfth of a year's.
    const int porAnno = boletas * 2 / 25;
    c.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, colegio, run_apo, run_alu, "
                             "fecha_blta, monto_blta, estado_blta, tipo_doc, tipo_blta) SELECT seq, 100000 + seq, 'QRB001', "
                             "CONCAT('P', seq), CONCAT('A', seq), '2014-01-01' + INTERVAL FLOOR(seq * 365 / %2) DAY, 50000, "
                             "IF(MOD(seq, 20) = 0, 'nula', IF(MOD(seq, 50) = 1, 'devo', 'aprb')), 'blta', 3 "
                             "FROM seq_1_to_%1")
                  .arg(boletas)
                  .arg(porAnno));
    c.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (folio_dtll, folio_mens, run_alu, concepto, mes, agno, "
                             "monto_total, monto_exen_hno, monto_exen_bca, monto_tot_cuota, monto_abono, estado_dtll) "
                             "SELECT seq, seq, CONCAT('A', seq), 'esco', 3, 2026, 60000, 4000, 6000, 50000, 50000, 'clda' "
                             "FROM seq_1_to_%1")
                  .arg(boletas));
    c.execute(QStringLiteral("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, monto_pago, estado_pago, "
                             "tipo_pago, cod_concepto) SELECT seq, seq, 50000, IF(MOD(seq, 20) = 0 OR MOD(seq, 50) = 1, "
                             "'nula', 'aprb'), 'ctdo', 'esco' FROM seq_1_to_%1")
                  .arg(boletas));
    c.execute(QStringLiteral("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) SELECT seq, seq, seq "
                             "FROM seq_1_to_%1")
                  .arg(boletas));
    c.execute(QStringLiteral("INSERT INTO fnza_devoluciones (monto, folio_blta, colegio, fecha) SELECT 50000, folio_blta, "
                             "colegio, fecha_blta + INTERVAL 1 MONTH FROM fnza_boletas WHERE estado_blta = 'devo'"));
    c.execute(QStringLiteral("INSERT INTO fnza_ntcr (folio_fisico_ntcr, fecha_ntcr, colegio, estado_ntcr, monto_ntcr) "
                             "SELECT 900000 + seq, '2014-01-01' + INTERVAL seq DAY, 'QRB001', 'aprb', 7000 "
                             "FROM seq_1_to_%1")
                  .arg(boletas / 40));
    c.execute("INSERT INTO fnza_caja (folio_caja, colegio, nombre) VALUES (1, 'QRB001', 'CAJA 1'), (2, 'QRB001', 'CAJA 2'), "
              "(3, 'QRB001', 'CAJA 3'), (4, 'QRB001', 'CAJA 4')");
    c.execute(QStringLiteral("INSERT INTO fnza_caja_folios (folio_caja, folio_ini, folio_fin, fecha_asig, fecha_mod) "
                             "SELECT seq, 100000 + (seq - 1) * %1, 100000 + seq * %1 - 1, NOW(), NOW() FROM seq_1_to_4")
                  .arg(boletas / 4 + 1));
}

// A receipt of `movimientos` fees paid in full, the refund's subject; its folio_blta.
qint64 siembraDevolucion(Connection& c, int movimientos)
{
    c.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, monto_blta, "
              "estado_blta) VALUES (99000001, 'QRB001', 'PDEVO', 'ADEVO', '2026-03-02', ?, 'aprb')",
              {10000 * movimientos});
    const qint64 boleta = c.lastInsertId();
    c.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens, abono_mens, estado_mens) "
              "SELECT 'PDEVO', 'QRB001', seq, 2030, 10000, 10000, 'clda' FROM seq_1_to_12 WHERE seq <= ?",
              {movimientos});
    c.execute("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, concepto, mes, agno, monto_total, "
              "monto_tot_cuota, monto_abono, estado_dtll) SELECT m.folio_mens, 'ADEVO', 'esco', m.mes, 2030, 10000, 10000, "
              "10000, 'clda' FROM fnza_mensualidad m WHERE m.run_apo = 'PDEVO'");
    c.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, monto_pago, estado_pago, tipo_pago, cod_concepto) "
              "SELECT folio_dtll, 10000, 'aprb', 'ctdo', 'esco' FROM fnza_detalle_mensualidad WHERE run_alu = 'ADEVO' "
              "ORDER BY folio_dtll");
    c.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) SELECT ?, m.folio_dtll, m.folio_mvto "
              "FROM fnza_movimientos_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_dtll = m.folio_dtll "
              "WHERE d.run_alu = 'ADEVO'",
              {boleta});
    return boleta;
}

// The refund undone between runs (untimed).
void restauraDevolucion(Connection& c, qint64 boleta)
{
    c.execute("UPDATE fnza_boletas SET estado_blta = 'aprb' WHERE folio_blta = ?", {boleta});
    c.execute("UPDATE fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto l ON l.folio_mvto = m.folio_mvto "
              "SET m.estado_pago = 'aprb' WHERE l.folio_blta = ?",
              {boleta});
    c.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = 10000, estado_dtll = 'clda' WHERE run_alu = 'ADEVO'");
    c.execute("UPDATE fnza_mensualidad SET abono_mens = 10000, estado_mens = 'clda' WHERE run_apo = 'PDEVO'");
    c.execute("DELETE FROM fnza_devoluciones WHERE folio_blta = ?", {boleta});
    c.execute("DELETE FROM fnza_centralizacion_reversos WHERE folio_blta = ?", {boleta});
}

// The receipt book as one writes it by hand: the table, then one INSERT whose receipts join their
// exemptions summed once per receipt.
std::string libroAMano(const std::string& legado)
{
    // March at the campus: three markers, bound by libroAManoValores once for each use.
    const auto en = [](const std::string& campo) { return "colegio = ? AND " + campo + " >= ? AND " + campo + " < ?"; };
    // The exemptions of the receipts of `tabla` dated in March, each detail once.
    const auto exen = [&](const std::string& tabla, const std::string& campo) {
        return "(SELECT x.folio_blta, SUM(d.monto_exen_hno + d.monto_exen_bca + d.monto_exen_desc + d.monto_exen_conv + "
               "d.monto_exen_tipo_pago) AS beca FROM (SELECT DISTINCT l.folio_blta, l.folio_dtll FROM " + tabla +
               " s JOIN fnza_dtll_mvto l ON l.folio_blta = s.folio_blta WHERE s." + en(campo) +
               ") x JOIN fnza_detalle_mensualidad d ON d.folio_dtll = x.folio_dtll GROUP BY x.folio_blta) e";
    };
    return "INSERT INTO libro_mano (fecha, colegio, tipo_doc, folio_doc, tipo_afec, folio_afec, entrada, salida, beca, "
           "nombre_caja) SELECT u.fecha, u.colegio, u.tipo_doc, u.folio_doc, u.tipo_afec, u.folio_afec, u.entrada, "
           "u.salida, u.beca, COALESCE(c.nombre, '') FROM (SELECT b.fecha_blta AS fecha, b.colegio, 'blta' AS tipo_doc, "
           "b.folio_blta_fisico AS folio_doc, '' AS tipo_afec, '' AS folio_afec, b.monto_blta AS entrada, 0 AS salida, "
           "e.beca FROM fnza_boletas b LEFT JOIN " + exen("fnza_boletas", "fecha_blta") + " ON e.folio_blta = b.folio_blta "
           "WHERE b.estado_blta IN ('aprb', 'devo', 'nula') AND b." + en("fecha_blta") +
           " AND (b.estado_blta <> 'nula' OR b.monto_blta <> 0) "
           "UNION SELECT v.fecha, v.colegio, 'devo', b.folio_blta_fisico, 'blta', b.folio_blta_fisico, 0, -b.monto_blta, "
           "-e.beca FROM fnza_devoluciones v JOIN fnza_boletas b ON b.folio_blta = v.folio_blta LEFT JOIN " +
           exen("fnza_devoluciones", "fecha") +
           " ON e.folio_blta = b.folio_blta WHERE v." + en("fecha") +
           " UNION SELECT g.fecha_blta, g.colegio, 'blta', g.folio_blta_fisico, '', '', g.monto_blta, 0, x.exencion "
           "FROM fnza_boletas g LEFT JOIN (SELECT CAST(FOLIO AS UNSIGNED) AS f, SUM(MONTO_EXENCION) AS exencion FROM " +
           legado + " GROUP BY f) x ON x.f = g.folio_blta_fisico WHERE g.estado_blta = '2004' AND g." + en("fecha_blta") +
           " UNION SELECT n.fecha_ntcr, n.colegio, 'ntcr', n.folio_fisico_ntcr, '', '', 0, -n.monto_ntcr, 0 FROM fnza_ntcr n "
           "WHERE n.estado_ntcr = 'aprb' AND n." + en("fecha_ntcr") +
           " UNION SELECT b.fecha_blta, b.colegio, 'nula', b.folio_blta_fisico, '', '', 0, -b.monto_blta, -COALESCE(e.beca, 0) "
           "FROM fnza_boletas b LEFT JOIN " + exen("fnza_boletas", "fecha_blta") +
           " ON e.folio_blta = b.folio_blta WHERE b.estado_blta = 'nula' AND b." +
           en("fecha_blta") + ") u LEFT JOIN (fnza_caja_folios f JOIN fnza_caja c ON c.folio_caja = f.folio_caja) "
           "ON c.colegio = u.colegio AND u.folio_doc BETWEEN f.folio_ini AND f.folio_fin";
}

// The values of libroAMano's markers: the campus and March's bounds, for each of its eight uses.
QVariantList libroAManoValores()
{
    QVariantList v;
    for (int i = 0; i < 8; ++i)
        v << QStringLiteral("QRB001") << QStringLiteral("2026-03-01") << QStringLiteral("2026-04-01");
    return v;
}

void exec(SQLHDBC dbc, const std::string& sql)
{
    SQLHSTMT st = SQL_NULL_HSTMT;
    BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st), "stmt");
    const SQLRETURN rc = SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    BareOdbc::check(rc, sql.substr(0, 60).c_str());
}

// The refund by hand: the locks in the book's order, one update per table, the three inserts. Each
// statement prepared once and run again with the next refund's values, the connection kept out of
// autocommit (so a refund begins with its first statement), and the payment dates set again on the
// folios the locking reads returned, as a hand-written program refunding again and again would send
// them.
void devolucionAMano(kalmeo::bench::PreparedStatements& s, qint64 boleta)
{
    const QVariantList b{boleta};
    const auto folios = [](const std::vector<std::vector<std::string>>& filas) {
        QVariantList lista;
        for (const auto& fila : filas)
            lista << QVariant(std::stoll(fila[0]));
        return lista;
    };
    const QVariantList detalles =
        folios(s.run("SELECT d.folio_dtll FROM fnza_detalle_mensualidad d JOIN fnza_dtll_mvto l ON l.folio_dtll = "
                     "d.folio_dtll WHERE l.folio_blta = ? ORDER BY d.folio_dtll FOR UPDATE",
                     b));
    const QVariantList meses =
        folios(s.run("SELECT m.folio_mens FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = "
                     "m.folio_mens JOIN fnza_dtll_mvto l ON l.folio_dtll = d.folio_dtll WHERE l.folio_blta = ? "
                     "ORDER BY m.folio_mens FOR UPDATE",
                     b));
    s.run("SELECT estado_blta FROM fnza_boletas WHERE folio_blta = ? FOR UPDATE", b);
    s.run("SELECT m.folio_mvto FROM fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto l ON l.folio_mvto = m.folio_mvto "
          "WHERE l.folio_blta = ? ORDER BY m.folio_mvto FOR UPDATE",
          b);
    // What credit notes and cheque protests gave back already, under lock: each payment gives back
    // only what it still holds.
    s.run("(SELECT 0, folio_dtll_rel, folio_chq, SUM(monto_pago) FROM fnza_detalle_ntcr WHERE blta_rel = ? AND nulo = "
          "'NO' GROUP BY folio_dtll_rel, folio_chq FOR UPDATE) UNION ALL (SELECT 1, v.folio_mvto, v.folio_chq, "
          "SUM(v.monto_devuelto) FROM fnza_dtll_mvto l JOIN fnza_chq_mvto v ON v.folio_mvto = l.folio_mvto WHERE "
          "l.folio_blta = ? GROUP BY v.folio_mvto, v.folio_chq FOR UPDATE)",
          {boleta, boleta});
    s.run("UPDATE fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto l ON l.folio_mvto = m.folio_mvto SET "
          "m.estado_pago = 'nula' WHERE l.folio_blta = ? AND m.estado_pago = 'aprb'",
          b);
    s.run("UPDATE fnza_detalle_mensualidad d JOIN fnza_dtll_mvto l ON l.folio_dtll = d.folio_dtll JOIN "
          "fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto SET d.monto_abono = d.monto_abono - "
          "m.monto_pago, d.fech_pago = '2026-03-20', d.estado_dtll = IF(d.monto_abono = 0, 'impg', 'abon') "
          "WHERE l.folio_blta = ?",
          b);
    s.run("UPDATE fnza_mensualidad x JOIN fnza_detalle_mensualidad d ON d.folio_mens = x.folio_mens JOIN fnza_dtll_mvto l "
          "ON l.folio_dtll = d.folio_dtll JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto SET "
          "x.abono_mens = x.abono_mens - m.monto_pago, x.fech_pago = '2026-03-20', x.estado_mens = "
          "IF(x.abono_mens = 0, 'impg', 'abon') WHERE l.folio_blta = ?",
          b);
    // A month unpaid again keeps no payment date; one still paid in part keeps its last live payment's.
    s.run(QByteArray::fromStdString(
              "UPDATE fnza_detalle_mensualidad d SET d.fech_pago = IF(d.monto_abono = 0, '0000-00-00', COALESCE((SELECT "
              "MAX(m.fech_pago) FROM fnza_dtll_mvto l JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
              "WHERE l.folio_dtll = d.folio_dtll AND m.estado_pago = 'aprb'), d.fech_pago)) WHERE d.folio_dtll IN (" +
              kalmeo::bench::marcasIn(detalles.size()) + ")"),
          detalles);
    s.run(QByteArray::fromStdString(
              "UPDATE fnza_mensualidad s SET s.fech_pago = IF(s.abono_mens = 0, '0000-00-00', COALESCE((SELECT "
              "MAX(d.fech_pago) FROM fnza_detalle_mensualidad d WHERE d.folio_mens = s.folio_mens AND d.monto_abono <> 0), "
              "s.fech_pago)) WHERE s.folio_mens IN (" + kalmeo::bench::marcasIn(meses.size()) + ")"),
          meses);
    // The coupons a removal took out of collection for these months, under lock, to put back now
    // that they owe again (none here).
    s.run("SELECT k.folio_cupon FROM fnza_cupones_retirados r JOIN fnza_deta_cupones k ON k.folio_cupon = "
          "r.folio_cupon JOIN fnza_cuponeras c ON c.folio_cuponera = k.folio_cuponera JOIN fnza_mensualidad m ON "
          "m.run_apo = c.rut_apo AND m.agno = c.agno AND m.mes = k.mes AND m.colegio6 = LEFT(c.colegio, 6) JOIN "
          "fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens JOIN fnza_dtll_mvto l ON l.folio_dtll = "
          "d.folio_dtll WHERE l.folio_blta = ? ORDER BY k.folio_cupon FOR UPDATE",
          b);
    s.run("UPDATE fnza_boletas SET estado_blta = 'devo' WHERE folio_blta = ? AND estado_blta = 'aprb'", b);
    s.run("INSERT INTO fnza_devoluciones (monto, run_apo, glosa, run_alu, folio_blta, colegio, usuario, usuario_nombre, "
          "fecha) SELECT monto_blta, run_apo, 1, run_alu, folio_blta, colegio, 'CAJA1', 'Caja', '2026-03-20' "
          "FROM fnza_boletas WHERE folio_blta = ?",
          b);
    s.run("INSERT INTO fnza_centralizacion_reversos (fecha, documento, folio_blta, folio_mvto, monto) SELECT "
          "'2026-03-20', 'devo', l.folio_blta, m.folio_mvto, m.monto_pago FROM fnza_movimientos_mensualidad m "
          "JOIN fnza_dtll_mvto l ON l.folio_mvto = m.folio_mvto WHERE l.folio_blta = ? AND m.monto_pago <> 0",
          b);
    s.run("INSERT INTO fnza_historico_log (login_usuario, Fecha, Hora, ci_alu, run_apo, accion, folio_inicial, "
          "folio_final) VALUES ('CAJA1', CURDATE(), CURTIME(), 'ADEVO', 'PDEVO', 'Devolución de boleta', 99000001, "
          "99000001)");
    s.commit();
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    kalmeo::bench::waitForSeeds();
    kalmeo::bench::ownSystemFolder();
    Comparison compare(argc > 1 ? argv[1] : "");
    kalmeo::common::RelojFijo reloj(QDate(2026, 3, 25));
    kalmeo::common::loginState().UsuarioActual = QStringLiteral("CAJA1");
    const std::string tamanos[2] = {"15,000 receipts", "150,000 receipts"};
    const std::string movimientosEn[2] = {"1 movement", "10 movements"};
    kalmeo::bench::AtSize libroEn[2], devolucionEn[2];
    bool ok = true;
    for (int t = 0; t < 2; ++t) {
        const int boletas = t == 0 ? kBoletasLibro / 10 : kBoletasLibro;
        const int movimientos = t == 0 ? 1 : 10;
        kalmeo::test::TestDatabase database{QStringList{}};
        Connection& c = database.connection();
        siembraLibro(c, boletas);
        // The legacy lines' database beside the campus, as the book reads it.
        const QString legado = database.name() + QStringLiteral("_2004");
        c.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(legado));
        c.execute(QStringLiteral("CREATE TABLE `%1`.bol_apo_x_alu (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                                 "FOLIO VARCHAR(8) NOT NULL DEFAULT '', MONTO_EXENCION INT NOT NULL DEFAULT 0)")
                      .arg(legado));
        c.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRB001', '', ''), "
                  "('BDLegado2004', ?, '', ''), ('BDBoletas2004', ?, '', '')",
                  {legado, database.name()});
        auto propia = database.openAnother();
        Connection& cn = *propia;
        BareOdbc bare(kalmeo::test::mariadbConnectionString(database.account(), database.name()).toStdString());
        const std::string en = ", " + tamanos[t];

        const auto libro = [&] { kalmeo::finance::Libro_boletas(3, 2026, QStringLiteral("QRB001"), cn); };
        const std::string aMano = libroAMano("`" + legado.toStdString() + "`.bol_apo_x_alu");
        const auto libroDesnudo = [&] {
            kalmeo::bench::bareRows(bare.dbc(), "SELECT TABLE_SCHEMA, TABLE_NAME FROM information_schema.TABLES WHERE "
                                                "(TABLE_SCHEMA = ? AND TABLE_NAME = 'fnza_boletas') OR (TABLE_SCHEMA = ? "
                                                "AND TABLE_NAME = 'bol_apo_x_alu')",
                                    {database.name(), legado});
            exec(bare.dbc(), "DROP TEMPORARY TABLE IF EXISTS libro_mano");
            exec(bare.dbc(), "CREATE TEMPORARY TABLE libro_mano (fecha DATE NULL, colegio VARCHAR(15), tipo_doc VARCHAR(4), "
                             "folio_doc INT, tipo_afec VARCHAR(4), folio_afec VARCHAR(11), entrada BIGINT, salida BIGINT, "
                             "beca BIGINT NULL, nombre_caja VARCHAR(100), id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                             "KEY (tipo_doc, folio_doc, fecha, colegio)) ENGINE=InnoDB");
            kalmeo::bench::bareRows(bare.dbc(), aMano, libroAManoValores());
        };
        kalmeo::bench::onceWithoutAnalyze("Libro de boletas de marzo" + en, libro, libroDesnudo);
        c.execute("ANALYZE TABLE fnza_boletas, fnza_dtll_mvto, fnza_detalle_mensualidad, fnza_devoluciones, fnza_ntcr, "
                  "fnza_caja_folios");
        libro();
        libroDesnudo();
        const qint64 nuestras = cn.scalar("SELECT COUNT(*) FROM fnza_libro_de_boletas").toLongLong();
        const auto filas = kalmeo::bench::bareRows(bare.dbc(), "SELECT COUNT(*) FROM libro_mano");
        if (filas.empty() || std::to_string(nuestras) != filas[0][0]) {
            std::printf("FAIL: the book has %lld rows, the hand-written one %s\n", static_cast<long long>(nuestras),
                        filas.empty() ? "none" : filas[0][0].c_str());
            ok = false;
        }
        const std::string deLibro = "Libro de boletas de marzo / two hand-written statements bare" + en;
        compare.atMost(deLibro, kMetaLibro[t], {libro, libroDesnudo}, {3, 0.5});
        libroEn[t] = {double(kalmeo::bench::statementsOf(libro)), kalmeo::bench::oursSeconds(compare, deLibro, libro)};

        const qint64 boleta = siembraDevolucion(c, movimientos);
        const auto devuelve = [&] {
            if (!kalmeo::finance::Devolver({boleta, QStringLiteral("QRB001"), 1, QDate(2026, 3, 20)}, cn).hecha)
                throw std::runtime_error("the refund was refused");
        };
        // The refund's hand form on a connection of its own, kept out of autocommit.
        BareOdbc bareDevolucion(
            kalmeo::test::mariadbConnectionString(database.account(), database.name()).toStdString());
        kalmeo::bench::PreparedStatements devolucionPreparada(bareDevolucion.dbc());
        devolucionPreparada.autocommit(false);
        const auto devuelveDesnudo = [&] { devolucionAMano(devolucionPreparada, boleta); };
        const auto restaura = [&] { restauraDevolucion(c, boleta); };
        const std::string deDevolucion =
            "Devolución de una boleta de " + movimientosEn[t] + " / one hand-written transaction bare";
        compare.atMost(deDevolucion, kMetaDevolucion[t], {devuelve, devuelveDesnudo, restaura}, {3, 0.5});
        restaura();
        const double sentencias = double(kalmeo::bench::statementsOf(devuelve));
        restaura();
        devolucionEn[t] = {sentencias, kalmeo::bench::oursSeconds(compare, deDevolucion, devuelve, restaura)};
        c.execute(QStringLiteral("DROP DATABASE `%1`").arg(legado));
    }
    ok &= kalmeo::bench::holdsAtBothSizes("Libro de boletas de marzo", "book", tamanos, libroEn, kSentenciasLibro, 9.7);
    ok &= kalmeo::bench::holdsAtBothSizes("Devolución", "refund", movimientosEn, devolucionEn, kSentenciasDevolucion,
                                          1.9);
    return compare.exitCode() | (ok ? 0 : 1);
}
