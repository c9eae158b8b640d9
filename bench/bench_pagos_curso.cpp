// Payments by course over every course of the year and both payment statistics, on a seeded campus
// (1,500 students in forty courses of basic school, every fiftieth enrolled twice in the year in
// two courses, every fortieth withdrawn in June, full, half and `tercio` scholarships; a course row
// and an enrolment a student and year from 2014, and twelve fee details a student and year from
// 2014 to 2026, 18,000 a year; eight of them paid, each by a receipt of one movement, 12,000
// receipts a year and 150,000 in all, every thirtieth annulled and every sixtieth refunded), and on
// one a tenth of its size:
//  - the payments-by-course build ("Finanzas", all forty courses) against the least work: the same
//    table (one row per student, the latest enrolment kept, the credited amounts capped, the
//    exemptions, the receipt folios by the withdrawal and zero-movement rules, the full scholarships'
//    exemptions) built by hand through bare ODBC, its fee details looked up by their natural key and
//    the kept rows' folios found in one grouped join, in one INSERT … SELECT;
//  - the payment statistics and the payment behaviour against the same tables built by hand through
//    bare ODBC, each one grouped INSERT … SELECT.
// Each is checked to give the hand-written job's rows. Aims: 1.3 times the highest median measured
// (the payments by course at most 1.42 on the small campus and 1.35 on the large, 1.09 and 0.82
// measured, 1.17 and 1.03 on a quiet machine; the statistics 1.34 and 1.36, 0.98 and 1.04; the behaviour
// 1.31 and 1.38, 1.0 and 1.05 to 1.18); the
// same number of statements on both campuses; time for ten times the data at most 11.9 times (the
// payments), 10.6 (the statistics) and 8.2 (the behaviour, the medians of five builds on each
// campus, both kept open, taken in turns); the
// build's first run, before the tables are analysed, within the server's answer (its slowest
// statement is named). Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/login_state.h"
#include "common/reloj.h"
#include "data/informe_pagos_curso_resumen.h"
#include "finance/ledger/pagos_por_curso.h"
#include "platform/database_trace.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kAlumnosPagosCurso = 1500;
constexpr int kAgnoPagosCurso = 2026;
constexpr double kMetaPagosCurso[2] = {1.42, 1.35};  // at each size
constexpr double kMetaEstadisticas[2] = {1.34, 1.36};  // at each size
constexpr double kMetaComportamiento[2] = {1.31, 1.38};  // at each size
const char* const kMesesPagosCurso[10] = {"marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre",
                                           "octubre", "noviembre", "diciembre"};

// Student s (RUN "A<s>") in grade 1 + (s - 1) mod 8, letter A to E by (s - 1) div 8 mod 5, enrolled
// on 1 February; every fiftieth also in the next grade since 5 January (both rows current). Detail
// folio ((year - 2014) * students + s - 1) * 12 + month of a gross 100,000: month 1 incorporation,
// 2 enrolment fee, 3 to 12 the monthly fees, due on the 10th; months 2 to 9 paid (half of 2014's
// students paid nothing), each by receipt and movement of the detail's folio.
void siembraPagosCurso(Connection& c, int alumnos)
{
    c.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('2222-2', 'Colegio Brisa')");
    c.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd) VALUES ('QRB001', 'Sede Bosque', '2222-2'), "
              "('QRB001PK', 'Anexo Bosque', '2222-2')");
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, cod_des, ord_ens) VALUES ('110', 'ENSEÑANZA BASICA', "
              "'EB', 2)");
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) "
                             "SELECT CONCAT('A', seq), 'Pérez', 'Lagos', CONCAT('Alumno ', seq) FROM seq_1_to_%1")
                  .arg(alumnos));
    const QString grado = QStringLiteral("1 + MOD(seq - 1, 8)");
    const QString letra = QStringLiteral("CHAR(65 + MOD((seq - 1) DIV 8, 5))");
    const QDate matricula(kAgnoPagosCurso, 2, 1), sinCambio(1111, 11, 11);
    c.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                             "SELECT CONCAT('A', seq), ?, '110', %2, %3, ?, ?, 'SI' FROM seq_1_to_%1 "
                             "UNION ALL SELECT CONCAT('A', seq), ?, '110', 1 + MOD(seq, 8), %3, ?, ?, "
                             "'SI' FROM seq_1_to_%1 WHERE MOD(seq, 50) = 0")
                  .arg(alumnos)
                  .arg(grado, letra),
              {kAgnoPagosCurso, matricula, sinCambio, kAgnoPagosCurso, QDate(kAgnoPagosCurso, 1, 5), sinCambio});
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, activo_alu, ind_beca, ind_mbeca, tercio, "
                             "tercio_por, fec_retiro) SELECT CONCAT('A', seq), ?, ?, 'SI', IF(MOD(seq, 20) = 0, '1', '0'), "
                             "IF(MOD(seq, 15) = 0, '1', '0'), IF(MOD(seq, 10) = 0, 'SI', 'NO'), IF(MOD(seq, 10) = 0, 30, 0), "
                             "IF(MOD(seq, 40) = 0, ?, ?) FROM seq_1_to_%1 "
                             "UNION ALL SELECT CONCAT('A', seq), ?, ?, 'SI', '0', '0', 'NO', 0, ? "
                             "FROM seq_1_to_%1 WHERE MOD(seq, 50) = 0")
                  .arg(alumnos),
              {kAgnoPagosCurso, matricula, QDate(kAgnoPagosCurso, 6, 15), sinCambio, kAgnoPagosCurso,
               QDate(kAgnoPagosCurso, 1, 5), sinCambio});
    // The years before: each student's course row and enrolment of every year from 2014, as a
    // campus keeps them.
    c.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                             "SELECT CONCAT('A', s.seq), 2013 + y.seq, '110', %2, %3, MAKEDATE(2013 + y.seq, 32), ?, 'SI' "
                             "FROM seq_1_to_%1 s JOIN seq_1_to_12 y")
                  .arg(alumnos)
                  .arg(QStringLiteral("1 + MOD(s.seq - 1, 8)"), QStringLiteral("CHAR(65 + MOD((s.seq - 1) DIV 8, 5))")),
              {sinCambio});
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, activo_alu, ind_beca, ind_mbeca, tercio, "
                             "tercio_por, fec_retiro) SELECT CONCAT('A', s.seq), 2013 + y.seq, MAKEDATE(2013 + y.seq, 32), "
                             "'SI', '0', '0', 'NO', 0, ? FROM seq_1_to_%1 s JOIN seq_1_to_12 y")
                  .arg(alumnos),
              {sinCambio});
    // Full scholarships exempt all, half ones half; a sibling discount every seventh student.
    c.execute(QStringLiteral(
                  "INSERT INTO fnza_detalle_mensualidad (folio_dtll, run_alu, colegio, concepto, mes, agno, fech_venc, "
                  "monto_total, monto_exen_bca, monto_exen_hno, monto_tot_cuota, monto_abono, fech_pago, estado_dtll) "
                  "SELECT x.folio, x.run, 'QRB001', x.concepto, x.mes, x.agno, x.venc, 100000, x.bca, x.hno, "
                  "100000 - x.bca - x.hno, IF(x.pagado, 100000 - x.bca - x.hno, 0), IF(x.pagado, x.venc, '0000-00-00'), "
                  "IF(x.pagado, 'clda', 'impg') FROM (SELECT ((y.seq - 1) * ? + s.seq - 1) * 12 + m.seq AS folio, "
                  "CONCAT('A', s.seq) AS run, IF(m.seq = 2, 'ct00', IF(m.seq = 1, 'inco', 'esco')) AS concepto, m.seq AS mes, "
                  "2013 + y.seq AS agno, MAKEDATE(2013 + y.seq, 1) + INTERVAL (m.seq - 1) MONTH + INTERVAL 9 DAY AS venc, "
                  "IF(MOD(s.seq, 20) = 0, 100000, IF(MOD(s.seq, 15) = 0, 50000, 0)) AS bca, "
                  "IF(MOD(s.seq, 7) = 0 AND MOD(s.seq, 20) <> 0, 10000, 0) AS hno, "
                  "m.seq BETWEEN 2 AND 9 AND (y.seq > 1 OR MOD(s.seq, 2) = 1) AS pagado "
                  "FROM seq_1_to_%1 s JOIN seq_1_to_12 m JOIN seq_1_to_13 y) x")
                  .arg(alumnos),
              {alumnos});
    c.execute("INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, fecha_pago, "
              "monto_blta, estado_blta, tipo_doc, tipo_blta) SELECT folio_dtll, 100000 + folio_dtll, 'QRB001', "
              "CONCAT('P', run_alu), run_alu, fech_pago, fech_pago, monto_abono, IF(MOD(folio_dtll, 60) = 0, 'devo', "
              "IF(MOD(folio_dtll, 30) = 0, 'nula', 'aprb')), 'blta', 3 FROM fnza_detalle_mensualidad "
              "WHERE estado_dtll = 'clda'");
    c.execute("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, monto_pago, estado_pago, tipo_pago, "
              "cod_concepto) SELECT folio_dtll, folio_dtll, monto_abono, 'aprb', 'ctdo', concepto "
              "FROM fnza_detalle_mensualidad WHERE estado_dtll = 'clda'");
    c.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) SELECT folio_dtll, folio_dtll, folio_dtll "
              "FROM fnza_detalle_mensualidad WHERE estado_dtll = 'clda'");
}

// The forty courses as the course list keeps them.
std::vector<kalmeo::finance::CursoPagos> cursosPagosCurso()
{
    std::vector<kalmeo::finance::CursoPagos> cursos;
    for (int g = 1; g <= 8; ++g)
        for (char l = 'A'; l <= 'E'; ++l)
            cursos.push_back({QString::number(g), QString(QLatin1Char(l))});
    return cursos;
}

// A hand-written statement and the values of its markers, in order.
struct PagosCursoAMano {
    std::string sql;
    QVariantList valores;
};

// The payments-by-course table as one writes it by hand to be fast: the course rows of the year
// with their student, enrolment and campus code, each fee detail looked up by its natural key (one
// per concept, month and year); one row kept per student by window functions (a paid enrolment fee
// before an unpaid one where a course repeats, the latest enrolment, a paid fee, the row that found
// most details, a fixed order); then, for the kept rows only, the receipt folios of the ten months
// in one grouped join from the chosen students by due date, joined in the order written (each of a
// student's ten due dates found through the index of student and due date, not among the details
// of every year the student was enrolled; a valid receipt, the withdrawal month, a movement of 0
// before a withdrawn enrolment before the latest folio, packed into one MAX), the
// enrolment fee's in another, and a full scholarship's exemption checked only where it differs from
// the month's gross fee; all in one INSERT … SELECT.
PagosCursoAMano pagosCursoAMano(const std::vector<kalmeo::finance::CursoPagos>& cursos)
{
    const QString vacio = QStringLiteral(""), blanco = QStringLiteral(" ");
    const QString sinCambio = QStringLiteral("1111-11-11"), sinPago = QStringLiteral("0000-00-00");
    const QString mensualidad = QStringLiteral("esco"), matricula = QStringLiteral("ct00"), boleta = QStringLiteral("blta");
    const QString nula = QStringLiteral("nula"), devuelta = QStringLiteral("devo");
    std::string filas;
    QVariantList valoresCursos;
    for (size_t i = 0; i < cursos.size(); ++i) {
        filas += i ? ", (?, ?, ?)" : "(?, ?, ?)";
        valoresCursos << QStringLiteral("110") << cursos[i].numGra << cursos[i].letCur;
    }
    const auto exen = [](const std::string& d) {
        return "(" + d + ".monto_exen_hno + " + d + ".monto_exen_bca + " + d + ".monto_exen_desc + " + d +
               ".monto_exen_conv + " + d + ".monto_exen_tipo_pago)";
    };
    std::string cols = "a.ci_alu AS run_alu, CONCAT(p.ape_pat_alu, ?, p.ape_mat_alu, ?, p.nom_alu) AS alumno, a.fec_mat, "
                       "a.num_gra, a.let_cur, a.cod_ens, h.colegio, CAST(CASE WHEN m.ind_beca = ? THEN 100 WHEN "
                       "m.ind_mbeca = ? THEN 50 WHEN m.tercio = ? THEN m.tercio_por ELSE 0 END AS DECIMAL(5,2)) AS Beca, "
                       "a.agno, m.tercio, c.fech_pago AS ct00_fech_pago, c.monto_abono AS ct00_abono, "
                       "LEAST(c.monto_abono, c.monto_tot_cuota) AS ct00_abonado, " + exen("c") + " AS ct00_exencion, "
                       "c.folio_dtll AS ct00_folio";
    const QVariantList valoresCols{blanco, blanco, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("SI")};
    std::string joins, hallados = "(c.folio_dtll IS NOT NULL)", pivote, sel;
    QVariantList valoresJoins, valoresPivote, valoresSel;
    for (int m = 3; m <= 12; ++m) {
        const std::string n = kMesesPagosCurso[m - 3], mes = std::to_string(m);
        const std::string d = std::string("d").append(mes);
        cols += ", " + d + ".monto_tot_cuota <= " + d + ".monto_abono AS " + n + "_pagado, LEAST(" + d + ".monto_abono, " + d +
                ".monto_tot_cuota) AS " + n + ", " + exen(d) + " AS " + n + "_ex, " + d + ".monto_total AS " + n + "_total";
        joins += " LEFT JOIN fnza_detalle_mensualidad " + d + " ON " + d + ".run_alu = a.ci_alu AND " + d +
                 ".concepto = ? AND " + d + ".mes = ? AND " + d + ".agno = a.agno AND LEFT(" + d + ".colegio, 6) = h.colegio";
        valoresJoins << mensualidad << m;
        hallados += " + (" + d + ".folio_dtll IS NOT NULL)";
        pivote += std::string(m > 3 ? ", " : "") + "MAX(IF(MONTH(x.fech_venc) = ?, (COALESCE(v.monto_pago = 0, 0) * 2 + "
                  "(mm.fec_retiro <> ?)) << 32 | b.folio_blta_fisico, NULL)) AS " + n;
        valoresPivote << m << sinCambio;
        sel += ", IF(u." + n + "_pagado, COALESCE(CAST(f." + n + " & 4294967295 AS CHAR), ?), ?), u." + n + ", IF(u.Beca = 100 "
               "AND u." + n + "_ex <> u." + n + "_total AND NOT EXISTS (SELECT 1 FROM fnza_detalle_mensualidad x WHERE "
               "x.run_alu = u.run_alu AND x.agno = u.agno AND x.mes = ? AND x.monto_total = u." + n + "_ex), 0, u." + n +
               "_ex), 0";
        valoresSel << vacio << vacio << m;
    }
    const std::string elegidos = "(SELECT DISTINCT s.ci_alu FROM alu_x_cur s WHERE s.agno = ? AND s.fec_cam = ? AND "
                                 "(s.cod_ens, s.num_gra, s.let_cur) IN (" + filas + ")) s";
    const QVariantList valoresElegidos = QVariantList{kAgnoPagosCurso, sinCambio} + valoresCursos;
    const std::string valida = "JOIN fnza_dtll_mvto l ON l.folio_dtll = x.folio_dtll JOIN fnza_boletas b ON "
                               "b.folio_blta = l.folio_blta";
    const std::string filasCurso =
        "SELECT " + cols + ", COALESCE(c.fech_pago = ?, 0) AS impago, " + hallados + " AS hallados, "
        "COUNT(*) OVER (PARTITION BY a.ci_alu, a.cod_ens, a.num_gra, a.let_cur) AS en_curso FROM alu_x_cur a "
        "JOIN postulantes p ON p.ci_alu = a.ci_alu JOIN matriculas m ON m.ci_alu = a.ci_alu AND m.anno_mat = a.agno AND "
        "m.fec_mat = a.fec_mat JOIN (SELECT h.colegio FROM hist_cod_colegio h WHERE CHAR_LENGTH(h.colegio) = 6 AND "
        "h.colegio IN (SELECT LEFT(h2.colegio, 6) FROM hist_cod_colegio h2 JOIN establecimientos e ON e.rdb = h2.cod_rbd)) h "
        "LEFT JOIN fnza_detalle_mensualidad c ON c.run_alu = a.ci_alu AND c.concepto = ? AND c.agno = a.agno AND "
        "LEFT(c.colegio, 6) = h.colegio" + joins +
        " WHERE a.agno = ? AND a.fec_cam = ? AND (a.cod_ens, a.num_gra, a.let_cur) IN (" + filas + ")";
    const QVariantList valoresFilasCurso = valoresCols + QVariantList{sinPago, matricula} + valoresJoins +
                                           QVariantList{kAgnoPagosCurso, sinCambio} + valoresCursos;
    PagosCursoAMano r;
    r.sql = "INSERT INTO ipc_mano SELECT u.alumno, u.fec_mat, u.num_gra, u.let_cur, u.cod_ens, u.run_alu, u.colegio, u.Beca, "
            "u.agno, u.tercio, u.ct00_fech_pago, IF(u.ct00_abono > 0, COALESCE(CAST(fc.folio AS CHAR), ?), ?), "
            "u.ct00_abonado, u.ct00_exencion, 0" + sel +
            " FROM (SELECT y.*, ROW_NUMBER() OVER (PARTITION BY run_alu ORDER BY (repetido > 1 AND impago), fec_mat DESC, "
            "impago, hallados DESC, cod_ens, num_gra, let_cur, colegio, ct00_folio) AS orden FROM (SELECT x.*, MAX(en_curso) "
            "OVER (PARTITION BY run_alu) AS repetido FROM (" + filasCurso + ") x) y) u "
            "LEFT JOIN (SELECT STRAIGHT_JOIN x.run_alu, " + pivote + " FROM " + elegidos + " JOIN (SELECT ? AS fech_venc"
            " UNION ALL SELECT ? UNION ALL SELECT ? UNION ALL SELECT ? UNION ALL SELECT ? UNION ALL SELECT ? UNION ALL SELECT ?"
            " UNION ALL SELECT ? UNION ALL SELECT ? UNION ALL SELECT ?) fv JOIN fnza_detalle_mensualidad x FORCE INDEX "
            "(fnza_detalle_alumno_vencimiento) ON x.run_alu = s.ci_alu AND x.fech_venc = fv.fech_venc " + valida +
            " LEFT JOIN fnza_movimientos_mensualidad v ON v.folio_mvto = l.folio_mvto "
            "JOIN matriculas mm ON mm.ci_alu = x.run_alu AND mm.anno_mat = x.agno "
            "WHERE b.tipo_doc = ? AND b.estado_blta NOT IN (?, ?) AND (mm.fec_retiro = ? OR "
            "MONTH(x.fech_venc) <= MONTH(mm.fec_retiro)) AND (x.monto_tot_cuota > 0 OR v.monto_pago = 0) GROUP BY x.run_alu) f "
            "ON f.run_alu = u.run_alu "
            "LEFT JOIN (SELECT x.run_alu, MAX(b.folio_blta_fisico) AS folio FROM " + elegidos +
            " JOIN fnza_detalle_mensualidad x ON x.run_alu = s.ci_alu " + valida + " WHERE x.concepto = ? AND x.agno = ? AND b.tipo_doc = ? AND "
            "b.estado_blta NOT IN (?, ?) GROUP BY x.run_alu) fc ON fc.run_alu = u.run_alu WHERE u.orden = 1";
    r.valores << QStringLiteral("000000") << vacio << valoresSel << valoresFilasCurso << valoresPivote << valoresElegidos;
    for (int m = 3; m <= 12; ++m)
        r.valores << QDate(kAgnoPagosCurso, m, 10);
    r.valores << boleta << nula << devuelta << sinCambio << valoresElegidos << matricula << kAgnoPagosCurso << boleta << nula
              << devuelta;
    return r;
}

std::string tablaPagosCursoAMano()
{
    std::string meses;
    for (const char* m : kMesesPagosCurso)
        meses += std::string(", ") + m + "_cp VARCHAR(11) NOT NULL DEFAULT '', " + m + " INT NULL, " + m + "_exen INT NULL, " +
                 m + "_otros INT NOT NULL DEFAULT 0";
    return "CREATE TEMPORARY TABLE ipc_mano (alumno VARCHAR(210), fec_mat DATE NULL, num_gra INT, let_cur VARCHAR(2), "
           "cod_ens VARCHAR(5), run_alu VARCHAR(15) NOT NULL, colegio VARCHAR(15), Beca DECIMAL(5,2), agno INT, "
           "tercio VARCHAR(2), ct00_fech_pago DATE NULL, ct00_boleta VARCHAR(11) NOT NULL DEFAULT '', ct00_abonado INT NULL, "
           "ct00_exencion INT NULL, ct00_otros INT NOT NULL DEFAULT 0" + meses + ", PRIMARY KEY (run_alu)) ENGINE=InnoDB";
}

// What both tables must agree on: rows, receipt folios found per column, amounts and exemptions.
std::string huellaPagosCurso(const std::string& tabla)
{
    std::string s = "SELECT CONCAT_WS(?, COUNT(*), SUM(ct00_boleta <> ?), SUM(ct00_boleta = ?), "
                    "SUM(COALESCE(ct00_abonado, 0)), SUM(COALESCE(ct00_exencion, 0))";
    for (const char* m : kMesesPagosCurso)
        s += std::string(", SUM(") + m + "_cp <> ?), SUM(COALESCE(" + m + ", 0)), SUM(COALESCE(" + m + "_exen, 0))";
    return s + ", SUM(Beca), SUM(fec_mat = ?)) FROM " + tabla;
}

// The values of huellaPagosCurso's markers.
QVariantList valoresHuellaPagosCurso()
{
    QVariantList v{QStringLiteral(" "), QStringLiteral(""), QStringLiteral("000000")};
    for (int m = 0; m < 10; ++m)
        v << QStringLiteral("");
    return v << QDate(kAgnoPagosCurso, 2, 1);
}

// The statistics by hand: the table, then one grouped INSERT … SELECT.
const char* const kEstadisticasAMano[2] = {
    "CREATE TEMPORARY TABLE est_mano (cod_ens VARCHAR(5), num_gra INT, agno INT, num_cursos INT, colegio VARCHAR(15), "
    "fech_venc DATE NULL, num_alu INT, beca_completa INT, beca_media INT, desc_hmno INT, desc_conv INT, desc_depo INT, "
    "pagos INT, id INT NOT NULL AUTO_INCREMENT PRIMARY KEY) ENGINE=InnoDB",
    "INSERT INTO est_mano (cod_ens, num_gra, agno, num_cursos, colegio, fech_venc, num_alu, beca_completa, beca_media, "
    "desc_hmno, desc_conv, desc_depo, pagos) SELECT a.cod_ens, a.num_gra, a.agno, COUNT(DISTINCT a.let_cur), d.colegio, "
    "d.fech_venc, SUM(d.monto_total > 0), SUM(d.monto_exen_bca = d.monto_total), SUM(2 * d.monto_exen_bca = d.monto_total), "
    "SUM(d.monto_exen_hno > 0), SUM(d.monto_exen_conv > 0), SUM(d.monto_exen_desc + d.monto_exen_tipo_pago > 0), "
    "SUM(d.monto_abono > 0) FROM alu_x_cur a JOIN fnza_detalle_mensualidad d ON d.run_alu = a.ci_alu AND d.agno = a.agno "
    "WHERE a.agno = ? AND a.fec_cam = ? AND d.estado_dtll IN (?, ?, ?, ?) AND "
    "IF(a.cod_ens = ?, CHAR_LENGTH(d.colegio) > 6, CHAR_LENGTH(d.colegio) = 6) "
    "GROUP BY d.colegio, a.cod_ens, a.num_gra, a.agno, d.fech_venc ORDER BY d.fech_venc, d.colegio DESC, a.cod_ens, a.num_gra"};
const char* const kComportamientoAMano[2] = {
    "CREATE TEMPORARY TABLE comp_mano (cod_ens VARCHAR(5), num_gra INT, agno INT, colegio VARCHAR(15), fech_venc DATE NULL, "
    "num_cuotas INT, tot_cuotas BIGINT, num_abonos INT, tot_abonos BIGINT, porc_pago DECIMAL(14,4), "
    "porc_cuota DECIMAL(14,4), id INT NOT NULL AUTO_INCREMENT PRIMARY KEY) ENGINE=InnoDB",
    "INSERT INTO comp_mano (cod_ens, num_gra, agno, colegio, fech_venc, num_cuotas, tot_cuotas, num_abonos, tot_abonos, "
    "porc_pago, porc_cuota) SELECT a.cod_ens, a.num_gra, a.agno, d.colegio, d.fech_venc, COUNT(*), SUM(d.monto_tot_cuota), "
    "SUM(d.monto_abono > 0), SUM(d.monto_abono), 100 * SUM(d.monto_abono) / SUM(d.monto_tot_cuota), "
    "100 * SUM(d.monto_abono > 0) / COUNT(*) FROM alu_x_cur a JOIN fnza_detalle_mensualidad d ON d.run_alu = a.ci_alu "
    "AND d.agno = a.agno WHERE a.agno = ? AND a.fec_cam = ? AND d.estado_dtll IN (?, ?, ?, ?) "
    "AND d.monto_tot_cuota > 0 AND IF(a.cod_ens = ?, CHAR_LENGTH(d.colegio) > 6, CHAR_LENGTH(d.colegio) = 6) "
    "GROUP BY d.fech_venc, d.colegio, a.cod_ens, a.num_gra, a.agno ORDER BY d.fech_venc, d.colegio DESC, a.cod_ens, "
    "a.num_gra"};

void execPagosCurso(SQLHDBC dbc, const std::string& sql, const QVariantList& valores = {})
{
    kalmeo::bench::bareRows(dbc, sql, valores);
}

std::string unaCelda(SQLHDBC dbc, const std::string& sql, const QVariantList& valores)
{
    const auto filas = kalmeo::bench::bareRows(dbc, sql, valores);
    return filas.empty() || filas[0].empty() ? std::string() : filas[0][0];
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    kalmeo::bench::waitForSeeds();
    kalmeo::bench::ownSystemFolder();
    Comparison compare(argc > 1 ? argv[1] : "");
    kalmeo::common::RelojFijo reloj(QDate(kAgnoPagosCurso, 11, 20));
    kalmeo::common::loginState().UsuarioActual = QStringLiteral("FINANZAS");
    const std::string tamanos[2] = {"150 students", "1,500 students"};
    kalmeo::bench::AtSize pagosEn[2], estEn[2], compEn[2];
    bool ok = true;
    const std::vector<kalmeo::finance::CursoPagos> cursos = cursosPagosCurso();
    // Both campuses kept open, so that the behaviour's growth times its builds in turns at the end:
    // timed campus after campus in the comparisons' rounds, it read 8.2 in one quiet run and 11.4 in
    // another.
    struct Campus {
        kalmeo::test::TestDatabase database{QStringList{}};
        decltype(database.openAnother()) propia;
    };
    std::unique_ptr<Campus> campus[2];
    for (int t = 0; t < 2; ++t) {
        const int alumnos = t == 0 ? kAlumnosPagosCurso / 10 : kAlumnosPagosCurso;
        campus[t] = std::make_unique<Campus>();
        kalmeo::test::TestDatabase& database = campus[t]->database;
        Connection& c = database.connection();
        siembraPagosCurso(c, alumnos);
        campus[t]->propia = database.openAnother();
        Connection& cn = *campus[t]->propia;
        BareOdbc bare(kalmeo::test::mariadbConnectionString(database.account(), database.name()).toStdString());
        const std::string en = ", " + tamanos[t];

        kalmeo::finance::OpcionesPagosCurso o;
        o.agno = kAgnoPagosCurso;
        o.codEns = QStringLiteral("110");
        o.cursos = cursos;
        o.tipo = kalmeo::finance::TipoPagosCurso::Finanzas;
        const auto pagos = [&] { kalmeo::finance::CreaInformePagosXCurso(o, cn); };
        const PagosCursoAMano aMano = pagosCursoAMano(cursos);
        // The year, the unchanged course's date, the fee states counted and the annex's teaching type.
        const QVariantList valoresGrupos{kAgnoPagosCurso, QStringLiteral("1111-11-11"), QStringLiteral("clda"),
                                         QStringLiteral("impg"), QStringLiteral("cred"), QStringLiteral("abon"),
                                         QStringLiteral("996")};
        const std::string tabla = tablaPagosCursoAMano();
        const auto pagosDesnudo = [&] {
            execPagosCurso(bare.dbc(), "DROP TEMPORARY TABLE IF EXISTS ipc_mano");
            execPagosCurso(bare.dbc(), tabla);
            execPagosCurso(bare.dbc(), aMano.sql, aMano.valores);
        };
        const auto est = [&] { kalmeo::data::LlenaPagosXCursoEst(kAgnoPagosCurso, cn); };
        const auto estDesnudo = [&] {
            execPagosCurso(bare.dbc(), "DROP TEMPORARY TABLE IF EXISTS est_mano");
            execPagosCurso(bare.dbc(), kEstadisticasAMano[0]);
            execPagosCurso(bare.dbc(), kEstadisticasAMano[1], valoresGrupos);
        };
        const auto comp = [&] { kalmeo::data::LlenaPagosXCursoComp(kAgnoPagosCurso, cn); };
        const auto compDesnudo = [&] {
            execPagosCurso(bare.dbc(), "DROP TEMPORARY TABLE IF EXISTS comp_mano");
            execPagosCurso(bare.dbc(), kComportamientoAMano[0]);
            execPagosCurso(bare.dbc(), kComportamientoAMano[1], valoresGrupos);
        };
        // A plan that waits for fresh statistics shows here; one that outlasts the server's answer
        // fails the run and the rest goes on.
        // Its slowest statement is named, the time to the next one taken for its own.
        QString lenta, anterior;
        qint64 lentaMs = -1;
        QElapsedTimer desde;
        const auto hasta = [&] {
            if (!anterior.isEmpty() && desde.elapsed() > lentaMs) {
                lentaMs = desde.elapsed();
                lenta = anterior;
            }
        };
        kalmeo::platform::setTraceObserver([&](const kalmeo::platform::TraceEvent& e) {
            if (e.kind != kalmeo::platform::TraceEvent::Kind::Statement || e.connection != &cn)
                return;
            hasta();
            anterior = e.sql;
            desde.start();
        });
        try {
            const auto pagosMedidos = [&] {
                pagos();
                hasta();
                anterior.clear();
            };
            kalmeo::bench::onceWithoutAnalyze("Pagos por curso, cuarenta cursos" + en, pagosMedidos, pagosDesnudo);
        } catch (const std::exception& e) {
            std::printf("FAIL: payments by course%s before ANALYZE: %s\n", en.c_str(), e.what());
            ok = false;
        }
        hasta();
        kalmeo::platform::setTraceObserver({});
        std::printf("    its slowest statement (%lld ms): %s\n", static_cast<long long>(lentaMs),
                    lenta.left(160).toStdString().c_str());
        c.execute("ANALYZE TABLE alu_x_cur, matriculas, postulantes, fnza_detalle_mensualidad, fnza_dtll_mvto, "
                  "fnza_boletas, fnza_movimientos_mensualidad");

        // Each of ours gives what the hand-written job gives.
        struct Igual {
            const char* que;
            std::function<void()> nuestro, desnudo;
            std::string huellaNuestra, huellaDesnuda;
            QVariantList valores;
        };
        const std::string est0 = "SELECT CONCAT_WS(?, COUNT(*), SUM(num_cursos), SUM(num_alu), SUM(beca_completa), "
                                 "SUM(beca_media), SUM(desc_hmno), SUM(desc_conv), SUM(desc_depo), SUM(pagos)) FROM ";
        const std::string comp0 = "SELECT CONCAT_WS(?, COUNT(*), SUM(num_cuotas), SUM(tot_cuotas), SUM(num_abonos), "
                                  "SUM(tot_abonos), SUM(porc_pago), SUM(porc_cuota)) FROM ";
        const Igual iguales[] = {
            {"payments by course", pagos, pagosDesnudo, huellaPagosCurso("informe_pagos_x_curso"), huellaPagosCurso("ipc_mano"),
             valoresHuellaPagosCurso()},
            {"payment statistics", est, estDesnudo, est0 + "informe_pagos_x_curso_est", est0 + "est_mano", {QStringLiteral(" ")}},
            {"payment behaviour", comp, compDesnudo, comp0 + "informe_pagos_x_curso_comp", comp0 + "comp_mano",
             {QStringLiteral(" ")}},
        };
        for (const Igual& i : iguales) {
            try {
                i.nuestro();
                i.desnudo();
                const std::string nuestra =
                    cn.scalar(QString::fromStdString(i.huellaNuestra), i.valores).toString().toStdString();
                const std::string desnuda = unaCelda(bare.dbc(), i.huellaDesnuda, i.valores);
                if (nuestra != desnuda) {
                    std::printf("FAIL: %s%s gives %s, the hand-written job %s\n", i.que, en.c_str(), nuestra.c_str(),
                                desnuda.c_str());
                    ok = false;
                }
            } catch (const std::exception& e) {
                std::printf("FAIL: %s%s: %s\n", i.que, en.c_str(), e.what());
                ok = false;
            }
        }

        const std::string comparacionPagos = "Pagos por curso, cuarenta cursos / one hand-written INSERT … SELECT bare" + en;
        const std::string comparacionEst = "Estadisticas Pagos / one hand-written grouped INSERT … SELECT bare" + en;
        const std::string comparacionComp =
            "Estadisticas Comportamiento / one hand-written grouped INSERT … SELECT bare" + en;
        compare.atMost(comparacionPagos, kMetaPagosCurso[t], {pagos, pagosDesnudo}, {3, 0.5});
        compare.atMost(comparacionEst, kMetaEstadisticas[t], {est, estDesnudo}, {3, 0.5});
        compare.atMost(comparacionComp, kMetaComportamiento[t], {comp, compDesnudo}, {3, 0.5});
        pagosEn[t] = {double(kalmeo::bench::statementsOf(pagos)),
                      kalmeo::bench::oursSeconds(compare, comparacionPagos, pagos)};
        estEn[t] = {double(kalmeo::bench::statementsOf(est)), kalmeo::bench::oursSeconds(compare, comparacionEst, est)};
        compEn[t].statementsPerUnit = double(kalmeo::bench::statementsOf(comp));
    }
    const auto comportamiento = [&](int t) {
        return kalmeo::bench::Sized{[&, t] { kalmeo::data::LlenaPagosXCursoComp(kAgnoPagosCurso, *campus[t]->propia); }};
    };
    const kalmeo::bench::Growth crecimientoComp = kalmeo::bench::growthInTurns(comportamiento(0), comportamiento(1), 5);
    compEn[0].seconds = crecimientoComp.small;
    compEn[1].seconds = crecimientoComp.large;
    // A build's statements are the same whatever the students: held at the small campus's count.
    ok &= kalmeo::bench::holdsAtBothSizes("Pagos por curso", "build", tamanos, pagosEn, pagosEn[0].statementsPerUnit,
                                          11.9);
    ok &= kalmeo::bench::holdsAtBothSizes("Estadisticas Pagos", "build", tamanos, estEn, 3, 10.6);
    ok &= kalmeo::bench::holdsAtBothSizes("Estadisticas Comportamiento", "build", tamanos, compEn, 3, 8.2);
    return compare.exitCode() | (ok ? 0 : 1);
}
