// The rendition report of a seeded campus (1,500 students of 1,000 guardians, 30,000 fee details a
// year, one student in fifty enrolled twice in the year, 3,000 receipts of three a guardian in every payment form, a cheque behind every cheque movement)
// over the folios of 100 guardians and of all 1,000, against the same work tables written by hand to
// be fast: the student lines, the cheques and the side-by-side lines set-based through bare ODBC,
// and the bank lines moved apart. Both must come out equal; the ratio at most 1.36 for 100
// guardians and 1.17 for 1,000 (1.3 times the worse of three quiet medians, 1.047 for 100 guardians:
// 0.785, 1.000 and 1.047 were read, the first a run whose least work alone was slow, 22.7 ms against
// 16 to 19; and 1.3 times 0.89 for 1,000, read 1.05 to 1.10 since); the program's statements are held to a
// fixed number whatever the guardians, and its time for 1,000 guardians to 9 times that for
// 100.

#include "bench_sizes.h"
#include "bench_support.h"

#include "common/login_state.h"
#include "finance/accounting/rendicion.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using namespace kalmeo;

// Tied to kAlumnosRendicion: alumnoRendicion hands out three students for every two guardians, so
// guardian 999 gets student 1499, the last one seeded. Changing one count without the other leaves
// students without a guardian, or receipts that name students who were never inserted.
constexpr int kApoderadosRendicion = 1000;
constexpr int kAlumnosRendicion = 1500;
// detalle in siembraRendicion gives each receipt two of its student's twenty fee details of 2026.
// Ten receipts a guardian would use up all twenty; an eleventh would run into the details of 2025.
constexpr int kRecibosPorApoderado = 3;
constexpr double kSentenciasPorRendicion = 12;

// Guardian g's students: 3g/2 and, for even g, 3g/2 + 1.
int alumnoRendicion(int g, int r)
{
    // For even g the parity of r alternates between two students; an odd g has one, whatever r is.
    // Guardian 2 with receipts 6, 7 and 8 gets students 3, 4 and 3; guardian 1 gets 3 / 2 + 1 = 2
    // by integer division. Callers pass the receipt's index over the whole campus, whose parity
    // alternates just as well.
    return g % 2 == 0 ? 3 * g / 2 + r % 2 : 3 * g / 2 + 1;
}
// Spreads the payment forms by guardian, so both a group of 100 guardians and the full 1,000 hold
// each form returned here. movimiento is 0 or 1, the movement's place within its receipt, and
// matters only to the mixed payer.
const char* tipoRendicion(int g, int movimiento)
{
    switch (g % 6) {
    case 0: return "chqe";
    case 1: return "ctdo";
    case 2: return "cobr";
    case 3: return "tcre";
    // Each receipt of such a guardian is half cash and half cheque, so each of its students yields
    // two lines of the report. Guardian 4 has students 6 and 7, hence four lines, with fewer
    // cheques than lines to set beside them.
    case 4: return movimiento == 0 ? "ctdo" : "chqe";  // a mixed payer
    default: return "depo";
    }
}

// Seeding: `total` rows of `columnas` values made by `fila`, sent as multi-row INSERTs of a
// thousand rows each with every value bound.
void rendicionInsertaLotes(platform::Connection& cn, const QString& cabecera, int columnas, int total,
                           const std::function<QVariantList(int)>& fila)
{
    // One group of placeholders is built once and repeated for each row. fila must return exactly
    // `columnas` values in the order of the columns in cabecera, because the binding is by
    // position alone.
    QString tupla = QStringLiteral("(");
    for (int c = 0; c < columnas; ++c)
        tupla += c ? QStringLiteral(", ?") : QStringLiteral("?");
    tupla += QLatin1Char(')');
    // The last batch may be short: 1,500 rows go as 1,000 and 500. A total of zero sends nothing,
    // which avoids an INSERT with no tuples. The widest table here has nine columns, so a batch
    // binds at most 9,000 values, below the 65,535 placeholders a prepared statement can take.
    for (int inicio = 0; inicio < total; inicio += 1000) {
        QStringList tuplas;
        platform::Params valores;
        for (int i = inicio; i < std::min(total, inicio + 1000); ++i) {
            tuplas << tupla;
            valores += fila(i);
        }
        cn.execute(cabecera + tuplas.join(QLatin1Char(',')), valores);
    }
}

// Fills the empty schema in an order that matters at the end: the cheques are selected from the
// movements, links and receipts already inserted, their links from the cheques, and the statistics
// are taken once all rows are in.
void siembraRendicion(platform::Connection& cn)
{
    cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES (?, ?, ?, ?)",
               {QStringLiteral("CODVQ"), QStringLiteral("QRB001"), QStringLiteral(""), QStringLiteral("")});
    cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES (?, ?)",
               {QStringLiteral("QRB001"), QStringLiteral("Colegio Brisa")});
    cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES (?, ?), (?, ?)",
               {QStringLiteral("1"), QStringLiteral("Banco de Chile"), QStringLiteral("16"), QStringLiteral("BCI")});
    rendicionInsertaLotes(cn, "INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES ", 4,
                          kApoderadosRendicion, [](int g) {
                              return QVariantList{QStringLiteral("G%1").arg(g), QStringLiteral("APELLIDO%1").arg(g % 97),
                                                  QStringLiteral("SEGUNDO"), QStringLiteral("NOMBRE %1").arg(g)};
                          });
    rendicionInsertaLotes(cn, "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES ", 4,
                          kAlumnosRendicion, [](int i) {
                              return QVariantList{QStringLiteral("A%1").arg(i), QStringLiteral("APELLIDO%1").arg(i % 89),
                                                  QStringLiteral("MATERNO"), QStringLiteral("HIJO %1").arg(i)};
                          });
    rendicionInsertaLotes(cn,
                          "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro) "
                          "VALUES ",
                          7, kAlumnosRendicion, [](int i) {
                              // Five codes in rotation reach all the branches of the course CASE
                              // in kAlumnosBare: three have a label of their own, while 310 and
                              // 111 fall to its ELSE.
                              static const char* const ens[] = {"996", "010", "110", "310", "111"};
                              return QVariantList{QStringLiteral("A%1").arg(i), 2026, QString::fromLatin1(ens[i % 5]),
                                                  1 + i % 8, QStringLiteral("SI"), QStringLiteral("2026-01-10"),
                                                  QStringLiteral("1111-11-11")};
                          });
    // A withdrawal before the return: an earlier inactive enrolment of the same year.
    rendicionInsertaLotes(cn,
                          "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro) "
                          "VALUES ",
                          7, kAlumnosRendicion / 50, [](int i) {
                              // Students 0, 50, 100 and so on get this second row. A plain join to
                              // matriculas would count their payments twice, and taking this row
                              // would show the wrong course: student 50 is in grade 3 of 996 by
                              // the active row, but in grade 4 of 310 by this one.
                              return QVariantList{QStringLiteral("A%1").arg(50 * i), 2026, QStringLiteral("310"), 4,
                                                  QStringLiteral("NO"), QStringLiteral("2025-12-01"),
                                                  QStringLiteral("2026-01-05")};
                          });
    // Forty details a student: ten months of the monthly fee and ten of an academy, in two years.
    rendicionInsertaLotes(cn,
                          "INSERT INTO fnza_detalle_mensualidad (folio_dtll, colegio, run_alu, agno, mes, concepto, "
                          "monto_total, monto_tot_cuota, monto_abono) VALUES ",
                          9, 40 * kAlumnosRendicion, [](int i) {
                              // Details are laid out in blocks of forty per student: places 0 to
                              // 19 are 2026 and 20 to 39 are 2025, and in each year the first ten
                              // are the fee, led by one 'ct00', and the next ten the academy.
                              // folio_dtll is i + 1, so student s owns folios 40s + 1 to 40s + 40,
                              // which detalle relies on.
                              const int j = i % 20;
                              return QVariantList{i + 1,
                                                  QStringLiteral("QRB001"),
                                                  QStringLiteral("A%1").arg(i / 40),
                                                  i % 40 < 20 ? 2026 : 2025,
                                                  3 + j % 10,
                                                  j == 0 ? QStringLiteral("ct00")
                                                         : j < 10 ? QStringLiteral("esco") : QStringLiteral("acad"),
                                                  100000,
                                                  100000,
                                                  0};
                          });
    const int recibos = kApoderadosRendicion * kRecibosPorApoderado;
    rendicionInsertaLotes(cn,
                          "INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, colegio, run_apo, run_alu, "
                          "fecha_blta, fecha_pago, estado_blta) VALUES ",
                          8, recibos, [](int j) {
                              // Receipts are consecutive by guardian: guardian g holds folios 3g +
                              // 1 to 3g + 3. That is what lets a range of folios stand for a
                              // number of guardians, 1 to 300 being exactly the first 100.
                              const int g = j / kRecibosPorApoderado;
                              const QString fecha = QDate(2026, 3, 2).addDays(j % 25).toString(Qt::ISODate);
                              // Every 41st receipt is void, starting with folio 1, yet it gets
                              // movements and cheques like the others. Both renditions must
                              // therefore leave it out by its state, not by a lack of payments.
                              return QVariantList{j + 1,
                                                  j + 1,
                                                  QStringLiteral("QRB001"),
                                                  QStringLiteral("G%1").arg(g),
                                                  QStringLiteral("A%1").arg(alumnoRendicion(g, j)),
                                                  fecha,
                                                  fecha,
                                                  j % 41 == 0 ? QStringLiteral("nula") : QStringLiteral("aprb")};
                          });
    // Two movements a receipt, on two months of its student's 2026 fees.
    const auto detalle = [](int m) {
        // Shared by the movements and their links, so both name the same detail. For m = 9:
        // receipt index 4, guardian 1, student 2, place 3 in the year, hence folio 2 * 40 + 3 + 1
        // = 84.
        const int j = m / 2, g = j / kRecibosPorApoderado;
        // Each receipt of a guardian takes its own pair of places, 0-1, 2-3 or 4-5, so no detail
        // is paid twice even when two receipts are for the same student.
        const int mes = (j % kRecibosPorApoderado) * 2 + m % 2;
        return alumnoRendicion(g, j) * 40 + mes + 1;
    };
    rendicionInsertaLotes(cn,
                          "INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, tipo_pago, monto_pago) "
                          "VALUES ",
                          4, 2 * recibos, [&](int m) {
                              // Two movements to a receipt and three receipts to a guardian: m / 2
                              // is the receipt and m / 2 / 3 the guardian. Every seventh movement
                              // pays half, so the sums differ between lines and a misplaced amount
                              // shows in the digest.
                              const int g = m / 2 / kRecibosPorApoderado;
                              return QVariantList{m + 1, detalle(m), QString::fromLatin1(tipoRendicion(g, m % 2)),
                                                  m % 7 == 0 ? 50000 : 100000};
                          });
    rendicionInsertaLotes(cn, "INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES ", 3, 2 * recibos,
                          [&](int m) { return QVariantList{m / 2 + 1, detalle(m), m + 1}; });
    // A cheque for every cheque movement, with a link of no amount now and then.
    cn.execute("INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
               "run_titular, nom_titular, monto_chq, estado_chq) SELECT m.folio_mvto, b.run_apo, IF(m.folio_mvto % ?, "
               "?, ?), ?, ?, m.folio_mvto, ?, b.run_apo, ?, m.monto_pago, ? FROM "
               "fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto n ON n.folio_mvto = m.folio_mvto JOIN fnza_boletas b "
               "ON b.folio_blta = n.folio_blta WHERE m.tipo_pago = ?",
               {2, QStringLiteral("1"), QStringLiteral("16"), QStringLiteral("00123"), QStringLiteral("A"),
                QStringLiteral("2026-04-10"), QStringLiteral("TITULAR"), QStringLiteral("cart"), QStringLiteral("chqe")});
    // A cheque has the folio of its movement, so folio_chq serves for both columns. Folios
    // divisible by 13 get a zero amount and must stay out of the report: guardian 4 has cheques
    // 26, 28 and 30, and 26 drops out.
    cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, monto) SELECT folio_chq, folio_chq, "
               "IF(folio_chq % ? = ?, ?, monto_chq) FROM fnza_cheques_recibidos",
               {13, 0, 0});
    // Runs after the last insert so that the optimizer plans both renditions from the real row
    // counts; statistics from before the load could give either side a poor plan and distort the
    // ratio.
    cn.execute("ANALYZE TABLE fnza_boletas, fnza_dtll_mvto, fnza_movimientos_mensualidad, fnza_detalle_mensualidad, "
               "fnza_chq_mvto, fnza_cheques_recibidos, apoderados, postulantes, matriculas");
}

// The rendition by hand: the student lines and the cheques numbered per guardian, each in one
// statement, joined side by side with the cheques past the last student line added, then the bank
// lines moved apart.
const std::string kRecibosBare =
    "fnza_boletas b JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta JOIN fnza_movimientos_mensualidad mv ON "
    "mv.folio_mvto = l.folio_mvto JOIN fnza_detalle_mensualidad d ON d.folio_dtll = l.folio_dtll ";
// One line per guardian, student and payment form. Guardian 2 pays for student 3 with receipts 7
// and 9 and for student 4 with receipt 8, so student 3's line runs from 7 to 9 with 400,000 and
// student 4's holds 150,000. The numbering ends on student and form, which are unique within a
// guardian, so k never depends on row order. The course comes from a subquery with LIMIT 1, active
// enrolment first, so it cannot multiply the sums. Must stay below kRecibosBare, which it
// concatenates during initialization.
const std::string kAlumnosBare =
    "CREATE TEMPORARY TABLE b_e (PRIMARY KEY (run_apo, k)) ENGINE=InnoDB "
    "SELECT s.*, ROW_NUMBER() OVER (PARTITION BY s.run_apo ORDER BY s.fecha_pago, s.desde, s.run_alu, s.tipo_pago) AS k, "
    "COALESCE((SELECT CONCAT(m.num_gra, ?, CASE m.cod_ens WHEN ? THEN ? WHEN ? THEN ? WHEN ? "
    "THEN ? ELSE ? END) FROM matriculas m WHERE m.ci_alu = s.run_alu AND m.anno_mat = s.agno "
    "ORDER BY m.activo_alu = ? DESC, m.fec_mat DESC LIMIT 1), ?) AS curso FROM (SELECT b.run_apo, d.run_alu, mv.tipo_pago, MIN(d.agno) AS agno, "
    "MIN(b.fecha_pago) AS fecha_pago, MIN(b.folio_blta_fisico) AS desde, MAX(b.folio_blta_fisico) AS hasta, "
    "SUM(mv.monto_pago) AS monto, MIN(CONCAT_WS(?, a.ape1_apo, a.ape2_apo, a.noms_apo)) AS apoderado, "
    "MIN(CONCAT_WS(?, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu)) AS alumno, MIN(d.concepto) AS concepto FROM " +
    kRecibosBare +
    "JOIN apoderados a ON a.rut_apo = b.run_apo JOIN postulantes p ON p.ci_alu = d.run_alu WHERE b.estado_blta = "
    "? AND b.folio_blta_fisico BETWEEN ? AND ? GROUP BY b.run_apo, d.run_alu, mv.tipo_pago) s";
// Reads b_e, so it runs after kAlumnosBare. Grouping by folio_chq lists a cheque once even if it
// covers several movements, and the LEFT JOIN keeps one whose bank has no entry. The order is that
// of the text number: guardian 16's cheques 98, 100 and 102 come out as 100, 102, 98. Any other
// ordering would change k and with it the digest.
const std::string kChequesBare =
    "CREATE TEMPORARY TABLE b_c (PRIMARY KEY (run_apo, k)) ENGINE=InnoDB "
    "SELECT x.*, ROW_NUMBER() OVER (PARTITION BY x.run_apo ORDER BY x.numero_cheque, x.folio_chq) AS k FROM ("
    "SELECT b.run_apo, ch.folio_chq, MIN(CONCAT_WS(?, ch.cta_cte, ch.chq_serie, ch.chq_numero)) AS numero_cheque, "
    "MIN(ch.monto_chq) AS monto_chq, MIN(ch.nom_titular) AS titular, MIN(ch.chq_fecha) AS chq_fecha, "
    "MIN(COALESCE(k.descripcion, ?)) AS banco FROM " +
    kRecibosBare +
    "JOIN fnza_chq_mvto cm ON cm.folio_mvto = l.folio_mvto AND cm.monto > ? JOIN fnza_cheques_recibidos ch ON "
    "ch.folio_chq = cm.folio_chq LEFT JOIN fnza_cod_banco k ON k.banco = ch.banco WHERE b.estado_blta = ? AND "
    "b.folio_blta_fisico BETWEEN ? AND ? AND b.run_apo IN (SELECT run_apo FROM b_e) GROUP BY b.run_apo, ch.folio_chq) x";
// Pairs line k with cheque k of the same guardian purely by position; the cheque need not have
// paid that line. Guardian 0's cheques are 3, 4, 5 and 6, and cheque 4 lands beside student 0
// although it paid for student 1. The LEFT JOIN keeps lines without a cheque, whose columns take
// the COALESCE values. Each amount column repeats the sum only for its own payment form and is 0
// otherwise.
const std::string kLineasBare =
    "CREATE TEMPORARY TABLE b_rendicion (PRIMARY KEY (run_apo, correlativo)) ENGINE=InnoDB "
    "SELECT e.k AS correlativo, e.run_apo, e.run_alu, e.tipo_pago, e.monto, e.desde, e.hasta, e.apoderado, e.alumno, "
    "e.curso, DATE_FORMAT(e.fecha_pago, ?) AS fecha_pago, CASE e.concepto WHEN ? THEN ? WHEN ? "
    "THEN ? ELSE ? END AS concepto, IF(e.tipo_pago = ?, e.monto, ?) AS monto_cheques, "
    "IF(e.tipo_pago = ?, e.monto, ?) AS monto_cobranza, IF(e.tipo_pago = ?, e.monto, ?) AS monto_efectivo, "
    "IF(e.tipo_pago = ?, e.monto, ?) AS monto_deposito, IF(e.tipo_pago = ?, e.monto, ?) AS monto_pat, "
    "IF(e.tipo_pago = ?, e.monto, ?) AS monto_tcre, COALESCE(c.numero_cheque, ?) AS numero_cheque, "
    "COALESCE(c.monto_chq, ?) AS monto_chq, COALESCE(c.titular, ?) AS titular, COALESCE(DATE_FORMAT(c.chq_fecha, "
    "?), ?) AS fecha_vencimiento, COALESCE(c.banco, ?) AS banco FROM b_e e LEFT JOIN b_c c "
    "ON c.run_apo = e.run_apo AND c.k = e.k";
const std::string kSoloChequesBare =
    "INSERT INTO b_rendicion SELECT c.k, c.run_apo, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "c.numero_cheque, c.monto_chq, c.titular, DATE_FORMAT(c.chq_fecha, ?), c.banco FROM b_c c "
    "LEFT JOIN b_e e ON e.run_apo = c.run_apo AND e.k = c.k WHERE e.run_apo IS NULL";

// Reduces a whole table to a count and one hash, so the two sides are compared without fetching
// their rows. The ORDER BY inside makes the hash independent of how rows are stored. Values are
// compared as text, so 0 against 0.00 would count as a difference, and CONCAT_WS passes over NULL,
// which makes the COALESCE calls in kLineasBare part of the result. The caller appends the table
// name.
const std::string kDigestoRendicion =
    "SELECT COUNT(*), MD5(GROUP_CONCAT(CONCAT_WS(?, run_apo, correlativo, run_alu, tipo_pago, monto, desde, hasta, "
    "apoderado, alumno, curso, fecha_pago, concepto, monto_cheques, monto_cobranza, monto_efectivo, monto_deposito, "
    "monto_pat, monto_tcre, numero_cheque, monto_chq, titular, fecha_vencimiento, banco) ORDER BY run_apo, correlativo "
    "SEPARATOR '|')) FROM ";

// The hand-written statements' own values.
const QString kFechaRendicionBare = QStringLiteral("%d-%m-%Y");
const QString kVaciaRendicionBare = QStringLiteral("");

// Leaves b_rendicion and b_banco on the connection when it returns; benchmarkMain reads their
// digests over the same dbc, the only session that can see these temporary tables. All values are
// bound by position, so a placeholder added to a statement needs its value at the same place in
// the list.
void rendicionBare(SQLHDBC dbc, qint64 desde, qint64 hasta)
{
    const QString aprobada = QStringLiteral("aprb");
    const QString espacio = QStringLiteral(" ");
    // Temporary tables last as long as the session, and this function runs many times on one
    // connection; without the drop, the second CREATE would fail.
    bench::bareRows(dbc, "DROP TEMPORARY TABLE IF EXISTS b_e, b_c, b_rendicion, b_banco");
    bench::bareRows(dbc, kAlumnosBare,
                    {espacio, QStringLiteral("996"), QStringLiteral("PK"), QStringLiteral("010"), QStringLiteral("K"),
                     QStringLiteral("110"), QStringLiteral("B"), QStringLiteral("M"), QStringLiteral("SI"),
                     kVaciaRendicionBare, espacio, espacio, aprobada, desde, hasta});
    bench::bareRows(dbc, kChequesBare, {QStringLiteral(" - "), kVaciaRendicionBare, 0, aprobada, desde, hasta});
    bench::bareRows(dbc, kLineasBare,
                    {kFechaRendicionBare, QStringLiteral("ct00"), QStringLiteral("1/11"), QStringLiteral("esco"),
                     QStringLiteral("anualidad"), QStringLiteral("cuota incorporacion"), QStringLiteral("chqe"), 0,
                     QStringLiteral("cobr"), 0, QStringLiteral("ctdo"), 0, QStringLiteral("depo"), 0,
                     QStringLiteral("pat"), 0, QStringLiteral("tcre"), 0, kVaciaRendicionBare, 0, kVaciaRendicionBare,
                     kFechaRendicionBare, kVaciaRendicionBare, kVaciaRendicionBare});
    const QString v = kVaciaRendicionBare;
    // Sixteen fillers for the columns from run_alu to monto_tcre, then the date format; the
    // guardian, the line number and the cheque's own data come from b_c.
    bench::bareRows(dbc, kSoloChequesBare,
                    {v, v, 0, 0, 0, v, v, v, v, v, 0, 0, 0, 0, 0, 0, kFechaRendicionBare});
    // The split comes after the cheques are paired, and moved lines keep their correlativo, so the
    // numbers left in b_rendicion can have gaps. Splitting earlier would change the numbering and
    // the pairing.
    bench::bareRows(dbc, "CREATE TEMPORARY TABLE b_banco (PRIMARY KEY (run_apo, correlativo)) ENGINE=InnoDB "
                         "SELECT * FROM b_rendicion WHERE tipo_pago IN (?, ?)",
                    {QStringLiteral("cobr"), QStringLiteral("depo")});
    // Has to follow the copy and use the same two payment forms, or lines would be lost or appear
    // in both tables.
    bench::bareRows(dbc, "DELETE FROM b_rendicion WHERE tipo_pago IN (?, ?)", {QStringLiteral("cobr"), QStringLiteral("depo")});
    // The result is not used. The program's rendition also returns the campus name, so the least
    // work pays for reading it too.
    bench::bareRows(dbc, "SELECT nombre FROM hist_cod_colegio WHERE colegio = (SELECT valor FROM cfg WHERE param = "
                         "? LIMIT 1)",
                    {QStringLiteral("CODVQ")});
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        auto& login = common::loginState();
        login.NombreUsuario = QStringLiteral("Bench");
        login.UsuarioActual = QStringLiteral("bench");
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        test::TestDatabase base;
        siembraRendicion(base.connection());
        // The timed work has a connection of its own, apart from the one that seeded. cn and bare
        // are declared after base and so are destroyed before it.
        auto cn = base.openAnother();
        bench::BareOdbc bare(test::mariadbConnectionString(base.account(), base.name()).toStdString());

        const std::string tamanos[2] = {"100 guardians", "1,000 guardians"};
        // Folios start at 1 and both ends are inclusive, so the upper bound is guardians times
        // receipts: 300 and 3,000.
        const finance::RangoFolios rangos[2] = {{1, 100 * kRecibosPorApoderado},
                                                {1, kApoderadosRendicion * kRecibosPorApoderado}};
        bench::AtSize rendicion[2];
        for (int t = 0; t < 2; ++t) {
            const auto& rango = rangos[t];
            std::printf("=== the rendition of %s\n", tamanos[t].c_str());
            const auto nuestra = [&] {
                // Also checked on timed runs, so a rendition that finds no campus name ends the
                // benchmark instead of giving a meaningless time.
                if (finance::GeneraRendicion(rango, *cn).establo.isEmpty())
                    throw std::runtime_error("the seeded campus has no name");
            };
            const auto desnuda = [&] { rendicionBare(bare.dbc(), rango.inicial, rango.final); };
            if (t == 0)
                bench::onceWithoutAnalyze("rendition", nuestra, desnuda);
            rendicion[t].statementsPerUnit = double(bench::statementsOf(nuestra));
            // Rebuilds the b_ tables for the current range just before they are compared;
            // otherwise the second round could read those of the first 100 guardians.
            desnuda();
            // Each table is read over the connection that built it: the program's through cn, the
            // hand-written ones through bare. Both pairs are checked before the comparison is
            // timed, so a ratio is never reported for results that differ.
            for (const auto& [nuestraTabla, planaTabla] : {std::pair{"temp_rendicion", "b_rendicion"},
                                                           std::pair{"temp_rendicion_banco", "b_banco"}}) {
                const auto nuestro = cn->query(QString::fromStdString(kDigestoRendicion + nuestraTabla),
                                               {QStringLiteral(" ")});
                const auto plano = bench::bareRows(bare.dbc(), kDigestoRendicion + planaTabla, {QStringLiteral(" ")});
                std::printf("%s: %lld lines, digest %s\n", nuestraTabla, nuestro.field(0).toLongLong(),
                            qPrintable(nuestro.field(1).toString()));
                // The empty check comes first because the other two conditions index row 0.
                if (plano.empty() || nuestro.field(1).toString().toStdString() != plano[0][1] ||
                    nuestro.field(0).toString().toStdString() != plano[0][0])
                    throw std::runtime_error(std::string("the two renditions differ in ") + nuestraTabla);
            }
            const std::string nombre = "the rendition of " + tamanos[t] + " / least work";
            // The larger size has the tighter limit: fixed costs per statement weigh less there
            // against the rows themselves.
            comparacion.atMost(nombre, t == 0 ? 1.36 : 1.17, {nuestra, desnuda});
            rendicion[t].seconds = bench::oursSeconds(comparacion, nombre, nuestra);
        }
        std::printf("=== %s against %s\n", tamanos[1].c_str(), tamanos[0].c_str());
        const bool bien =
            bench::holdsAtBothSizes("rendition", "rendition", tamanos, rendicion, kSentenciasPorRendicion, 9.0);
        // Exit codes: 1 when the statement count or the growth in time breaks its limit, otherwise
        // whatever the ratio comparison decides. An exception, including a difference between the
        // two renditions, gives 2.
        return bien ? comparacion.exitCode() : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_rendicion: %s\n", e.what());
        return 2;
    }
}
