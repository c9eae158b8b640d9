/*
 * Gathers the approved receipts of a folio range into temporary tables for two reports, almost
 * wholly in SQL: the functions return nothing and the tables are read over the same connection.
 * SentenciaRendiciones joins text, labels and bound values so that markers and values keep one
 * order. The collection sheet goes from receipts to yearly totals to cheques and then joins them.
 * The rendition numbers student lines and cheques separately for each guardian, pairs them by
 * number and finally moves the bank lines to their own table. Later steps read the tables filled
 * by earlier ones, so their order matters.
 */
#include "data/trabajo_rendiciones.h"

#include "platform/marcas_sql.h"

namespace kalmeo::data {

namespace {

const QString kRendicionesAprobada = QStringLiteral("aprb");
const QString kRendicionesActivo = QStringLiteral("SI");
const QString kRendicionesFormatoFecha = QStringLiteral("%d-%m-%Y");
// Serves as the separator of CONCAT_WS, which skips NULL parts: a student whose second surname is
// NULL gets one blank between the other names, not two.
const QString kRendicionesBlanco = QStringLiteral(" ");
const QString kRendicionesVacio = QStringLiteral("");
constexpr qint64 kRendicionesCero = 0;
constexpr qint64 kRendicionesUno = 1;
// The widths the composed course labels and payment type are cut to (their columns').
constexpr qint64 kRendicionesLargoCursoPlanilla = 60;
// Equals the width of curso in temp_rendicion, as the next one equals that of tipo_pago. Under
// strict SQL mode a longer text would fail the insert, so it is cut first; change the number and
// the column together.
constexpr qint64 kRendicionesLargoCurso = 10;
constexpr qint64 kRendicionesLargoTipoPago = 4;

// A statement written with its values in the order of their markers.
class SentenciaRendiciones {
public:
    // Takes SQL text as it stands, with no marker, so only fixed text or column names belong here.
    // A QString does not reach this overload: it converts to QVariant and would be bound as a
    // value.
    SentenciaRendiciones& operator<<(const char* texto)
    {
        sql_ += QString::fromLatin1(texto);
        return *this;
    }
    // A bound value: its marker in the text.
    SentenciaRendiciones& operator<<(const QVariant& valor)
    {
        sql_ += QLatin1Char('?');
        valores_ << valor;
        return *this;
    }
    // The label's SQL already holds its own markers, so its values are appended at the same
    // moment. A label used three times in one statement, as formaPago is below, adds its values
    // three times.
    SentenciaRendiciones& operator<<(const EtiquetaSql& etiqueta)
    {
        sql_ += etiqueta.sql;
        valores_ += etiqueta.valores;
        return *this;
    }
    qint64 ejecuta(platform::Connection& cn) const { return cn.execute(sql_, valores_); }

private:
    QString sql_;
    platform::Params valores_;
};

// The receipts of the range: receipt, link, movement and fee detail, as aliases b, l, mv, d.
const char kRendicionesRecibos[] =
    "fnza_boletas b JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta "
    "JOIN fnza_movimientos_mensualidad mv ON mv.folio_mvto = l.folio_mvto "
    "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = l.folio_dtll ";

// "... WHERE" of the range's approved receipts.
SentenciaRendiciones& rendicionesRango(SentenciaRendiciones& s, qint64 folioInicial, qint64 folioFinal)
{
    // Starts without WHERE or AND, which the caller writes before it, and ends in a blank so that
    // more text can follow. BETWEEN takes both ends: 100 and 102 give folios 100, 101 and 102,
    // while a first folio above the last gives none.
    return s << "b.estado_blta = " << QVariant(kRendicionesAprobada) << " AND b.folio_blta_fisico BETWEEN "
             << QVariant(folioInicial) << " AND " << QVariant(folioFinal) << " ";
}

}  // namespace

// Each table narrows or completes the work of the one before: temp_planilla_inscritos fixes which
// folios are listed, temp_planilla_f supplies the totals for its cuota, temp_planilla_cheques
// takes the cheques of those folios alone, and the last statement joins receipts and cheques. A
// range without receipts still leaves the four tables, with no rows.
void CreaPlanillaRecaudacion(qint64 folioInicial, qint64 folioFinal, const EtiquetasPlanilla& etiquetas,
                             platform::Connection& cn)
{
    // Temporary tables live as long as the connection, so a second run over it would fail at
    // CREATE without this. With the word TEMPORARY a permanent table of the same name is not
    // dropped, and MySQL does not commit an open transaction.
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_planilla_rendicion, temp_planilla_cheques, "
                              "temp_planilla_f, temp_planilla_inscritos"));
    const QVariant activo(kRendicionesActivo), blanco(kRendicionesBlanco), vacio(kRendicionesVacio);
    // The cheque test compares labels, not payment codes, so two codes labelled alike would both
    // count as cheques.
    const QVariant cero(kRendicionesCero), uno(kRendicionesUno), cheques(etiquetas.etiquetaCheques);

    // Per folio its sums and its lowest movement, over the fees of actively enrolled students; the
    // other values are read from that movement's rows. A student enrolled twice in the year (a
    // withdrawal and a return) counts once, under the latest active enrolment.
    SentenciaRendiciones s;
    // CREATE ... SELECT matches columns by name, so an alias that differs from the declared name
    // would become an extra column; correlativo is absent from the SELECT and AUTO_INCREMENT
    // numbers it in the final folio order. A movement of 30000 labelled as cheque and one of 20000
    // labelled otherwise give monto_pago 50000, monto_cheques 30000 and monto_efectivo 20000; a
    // NULL label also goes to monto_efectivo. For the course letter MIN skips NULLs, so an active
    // row with C wins over an inactive one with A; without active rows the lowest letter is taken.
    s << "CREATE TEMPORARY TABLE temp_planilla_inscritos (correlativo BIGINT NOT NULL AUTO_INCREMENT, "
         "nivel VARCHAR(10) NOT NULL DEFAULT '', run_apo VARCHAR(15) NOT NULL DEFAULT '', "
         "run_alu VARCHAR(15) NOT NULL DEFAULT '', nombre_alumno VARCHAR(210) NOT NULL DEFAULT '', "
         "folio INT NOT NULL, fec_mat DATE NULL, fecha_pago DATE NULL, monto_pago BIGINT NOT NULL DEFAULT 0, "
         "monto_cheques BIGINT NOT NULL DEFAULT 0, monto_efectivo BIGINT NOT NULL DEFAULT 0, "
         "num_gra INT NOT NULL DEFAULT 0, concepto VARCHAR(10) NOT NULL DEFAULT '', "
         "cuota BIGINT NOT NULL DEFAULT 0, curso VARCHAR(60) NOT NULL DEFAULT '', agno INT NOT NULL DEFAULT 0, "
         "saldo BIGINT NOT NULL DEFAULT 0, folio_mvto INT NOT NULL DEFAULT 0, "
         "tipo_pago VARCHAR(10) NOT NULL DEFAULT '', PRIMARY KEY (correlativo), UNIQUE KEY (folio), "
         "KEY (folio_mvto), KEY (run_alu, agno, concepto)) ENGINE=InnoDB SELECT "
      << etiquetas.nivel
      << " AS nivel, b.run_apo, m.ci_alu AS run_alu, CONCAT_WS(" << blanco
      << ", p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS nombre_alumno, g.folio, m.fec_mat, b.fecha_pago, g.monto_pago, "
         "g.monto_cheques, g.monto_efectivo, m.num_gra, d.concepto, "
      << cero << " AS cuota, LEFT(CONCAT_WS(" << blanco
      << ", m.num_gra, (SELECT COALESCE(MIN(CASE WHEN a.activo_alu = " << activo
      << " THEN a.let_cur END), MIN(a.let_cur)) FROM alu_x_cur a WHERE a.ci_alu = m.ci_alu AND a.agno = d.agno), "
      << etiquetas.nivel << "), " << QVariant(kRendicionesLargoCursoPlanilla) << ") AS curso, d.agno, " << cero
      << " AS saldo, g.folio_mvto, " << etiquetas.formaPago
      << " AS tipo_pago FROM (SELECT b.folio_blta_fisico AS folio, SUM(mv.monto_pago) AS monto_pago, SUM(CASE WHEN "
      << etiquetas.formaPago << " = " << cheques << " THEN mv.monto_pago ELSE " << cero
      << " END) AS monto_cheques, SUM(CASE WHEN " << etiquetas.formaPago << " = " << cheques << " THEN " << cero
      << " ELSE mv.monto_pago END) AS monto_efectivo, MIN(l.folio_mvto) AS folio_mvto FROM " << kRendicionesRecibos
      << "JOIN postulantes p ON p.ci_alu = d.run_alu WHERE EXISTS (SELECT e.ci_alu FROM matriculas e "
         "WHERE e.ci_alu = d.run_alu AND e.anno_mat = d.agno AND e.activo_alu = "
      << activo << ") AND ";
    // Enrolment is tested with EXISTS because joining matriculas inside the sums would repeat the
    // movements of a student enrolled twice and turn 50000 into 100000. Outside, the folio's
    // lowest movement is joined back to its receipt, fee and student. This counts on a movement
    // having one link: a second would bring the folio twice, and the UNIQUE KEY on folio would
    // fail the statement.
    rendicionesRango(s, folioInicial, folioFinal)
        << "GROUP BY b.folio_blta_fisico) g "
           "JOIN fnza_dtll_mvto l ON l.folio_mvto = g.folio_mvto "
           "JOIN fnza_boletas b ON b.folio_blta = l.folio_blta "
           "JOIN fnza_movimientos_mensualidad mv ON mv.folio_mvto = l.folio_mvto "
           "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = l.folio_dtll "
           "JOIN (SELECT e.ci_alu, e.anno_mat, e.cod_ens, e.num_gra, e.fec_mat, ROW_NUMBER() OVER (PARTITION BY "
           "e.ci_alu, e.anno_mat ORDER BY e.fec_mat DESC, e.num_gra, e.cod_ens) AS orden FROM matriculas e "
           "WHERE e.activo_alu = "
        << activo << " AND e.ci_alu IN (SELECT d.run_alu FROM " << kRendicionesRecibos << "WHERE ";
    // The range comes again so that only enrolments of students with receipts in it are numbered.
    // As the filter is by student, all the active enrolments of a student stay in the partition:
    // of one in March and one in August of the same year, August gets orden 1. The enrolment
    // conditions match those of the EXISTS above, so a folio summed in g is not lost here.
    rendicionesRango(s, folioInicial, folioFinal)
        << ")) m ON m.ci_alu = d.run_alu AND m.anno_mat = d.agno AND m.orden = " << uno
        << " JOIN postulantes p ON p.ci_alu = m.ci_alu ORDER BY g.folio";
    s.ejecuta(cn);

    // The yearly totals of the students, years and concepts listed.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_planilla_f (run_alu VARCHAR(15) NOT NULL, agno INT NOT NULL, "
                              "concepto VARCHAR(10) NOT NULL, cuo BIGINT NOT NULL, PRIMARY KEY (run_alu, agno, concepto)) "
                              "ENGINE=InnoDB SELECT d.run_alu, d.agno, d.concepto, SUM(d.monto_tot_cuota) AS cuo "
                              "FROM (SELECT DISTINCT run_alu, agno, concepto FROM temp_planilla_inscritos) i "
                              "JOIN fnza_detalle_mensualidad d ON d.run_alu = i.run_alu AND d.agno = i.agno "
                              "AND d.concepto = i.concepto GROUP BY d.run_alu, d.agno, d.concepto"));
    // Only this receipt's payment is subtracted: a yearly total of 500000 and a receipt of 50000
    // leave 450000. The totals were summed over the year's fee rows whether or not their receipts
    // fall in the range.
    cn.execute(QStringLiteral("UPDATE temp_planilla_inscritos i JOIN temp_planilla_f f ON f.run_alu = i.run_alu "
                              "AND f.agno = i.agno AND f.concepto = i.concepto SET i.cuota = f.cuo - i.monto_pago"));

    // Every distinct cheque of the listed receipts' movements, numbered within its receipt; a cheque
    // that paid several of them is marked on its lowest folio only, so a total counts it once.
    SentenciaRendiciones c;
    // A cheque linked to two movements of one receipt becomes one row through the grouping; the
    // MINs over the cheque's own columns just satisfy GROUP BY, as those values are equal within a
    // cheque. The two numberings run in different directions: orden counts the cheques of a folio,
    // the other the folios of a cheque. Cheque 7 on folios 101 and 102 gets cheque_primera 1 on
    // 101 and 0 on 102. The LEFT JOIN keeps a cheque whose bank code has no name.
    c << "CREATE TEMPORARY TABLE temp_planilla_cheques (folio INT NOT NULL, folio_chq INT NOT NULL, "
         "orden BIGINT NOT NULL, folio_mvto INT NOT NULL, banco VARCHAR(100) NOT NULL DEFAULT '', "
         "numero_cheque VARCHAR(100) NOT NULL DEFAULT '', titular VARCHAR(100) NOT NULL DEFAULT '', "
         "fecha_vencimiento DATE NULL, monto_cheque BIGINT NOT NULL DEFAULT 0, PRIMARY KEY (folio, folio_chq), "
         "KEY (folio_mvto)) ENGINE=InnoDB "
         "SELECT x.*, ROW_NUMBER() OVER (PARTITION BY x.folio ORDER BY x.folio_chq) AS orden, CASE WHEN ROW_NUMBER() "
         "OVER (PARTITION BY x.folio_chq ORDER BY x.folio) = "
      << uno << " THEN " << uno << " ELSE " << cero
      << " END AS cheque_primera FROM ("
         "SELECT b.folio_blta_fisico AS folio, c.folio_chq, MIN(cm.folio_mvto) AS folio_mvto, "
         "MIN(COALESCE(k.descripcion, "
      << vacio << ")) AS banco, MIN(CONCAT_WS(" << QVariant(QStringLiteral("--"))
      << ", c.chq_serie, c.chq_numero, c.cta_cte)) AS numero_cheque, MIN(c.nom_titular) AS titular, "
         "MIN(c.chq_fecha) AS fecha_vencimiento, MIN(c.monto_chq) AS monto_cheque FROM "
      << kRendicionesRecibos
      << "JOIN fnza_chq_mvto cm ON cm.folio_mvto = l.folio_mvto "
         "JOIN fnza_cheques_recibidos c ON c.folio_chq = cm.folio_chq "
         "LEFT JOIN fnza_cod_banco k ON k.banco = c.banco WHERE ";
    // The folios must be those already listed: if a cheque also paid a lower folio left out for
    // lack of an active enrolment, its mark would fall on that folio and the cheque would be
    // missing from the sheet's total.
    rendicionesRango(c, folioInicial, folioFinal)
        << "AND b.folio_blta_fisico IN (SELECT folio FROM temp_planilla_inscritos) "
           "GROUP BY b.folio_blta_fisico, c.folio_chq) x";
    c.ejecuta(cn);

    // A receipt of 50000 with cheques 7 and 9 gives two rows, both with monto_pago 50000, but
    // primera is 1 and then 0, so adding the rows marked 1 gives 50000. Without cheques the
    // receipt still has one row: folio_chq becomes 0 because the key admits no NULL, the missing
    // orden counts as 1 so primera is 1, and cheque_primera is 0. Its due date and cheque amount
    // stay NULL.
    SentenciaRendiciones r;
    r << "CREATE TEMPORARY TABLE temp_planilla_rendicion (correlativo BIGINT NOT NULL, folio_chq INT NOT NULL, "
         "PRIMARY KEY (correlativo, folio_chq)) ENGINE=InnoDB "
         "SELECT i.correlativo, COALESCE(c.folio_chq, "
      << cero
      << ") AS folio_chq, i.folio, i.fecha_pago, i.nombre_alumno, i.nivel, i.curso, i.concepto, i.tipo_pago, i.cuota, "
         "i.saldo, i.monto_pago, COALESCE(c.banco, "
      << vacio << ") AS banco, COALESCE(c.numero_cheque, " << vacio << ") AS numero_cheque, COALESCE(c.titular, "
      << vacio
      << ") AS titular, c.fecha_vencimiento, c.monto_cheque, i.monto_cheques, i.monto_efectivo, "
         "CASE WHEN COALESCE(c.orden, "
      << uno << ") = " << uno << " THEN " << uno << " ELSE " << cero
      << " END AS primera, COALESCE(c.cheque_primera, " << cero
      << ") AS cheque_primera FROM temp_planilla_inscritos i LEFT JOIN temp_planilla_cheques c ON c.folio = i.folio "
         "ORDER BY i.correlativo, c.orden";
    r.ejecuta(cn);
}

void CreaRendicion(qint64 folioInicial, qint64 folioFinal, const EtiquetasRendicion& etiquetas,
                   platform::Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_rendicion_banco, temp_rendicion, "
                              "temp_rendicion_cheques, temp_rendicion_alumnos"));
    const QVariant blanco(kRendicionesBlanco), vacio(kRendicionesVacio), cero(kRendicionesCero);
    // Dates become text only in the SELECT lists; the numbering of student lines sorts by the date
    // itself, because as text 02-01-2025 would come before 31-12-2024.
    const QVariant formatoFecha(kRendicionesFormatoFecha);

    // One line per guardian, student and payment type, numbered within the guardian; the student is
    // the fee detail's, so two children's fees on one receipt stay on their own lines. The course
    // comes from one enrolment of the line's year (the active one, then the latest), so a student
    // enrolled twice that year still has one line.
    SentenciaRendiciones s;
    // Student and payment type are unique within a guardian after the grouping, so the ordering
    // has no ties and k repeats from run to run. The concept label is applied outside, over
    // s.concepto, so the derived table has to keep the alias s. In the course subquery the
    // comparison with the active mark yields 1 or 0, and DESC puts active enrolments first.
    // CONCAT, unlike CONCAT_WS, gives NULL if a part is NULL; the COALESCE around it covers that
    // and a student with no enrolment that year.
    s << "CREATE TEMPORARY TABLE temp_rendicion_alumnos (run_apo VARCHAR(15) NOT NULL, k BIGINT NOT NULL, "
         "PRIMARY KEY (run_apo, k)) ENGINE=InnoDB "
         "SELECT s.run_apo, ROW_NUMBER() OVER (PARTITION BY s.run_apo ORDER BY s.fecha_pago, s.folio_blta_fisico, "
         "s.run_alu, s.tipo_pago) AS k, s.run_alu, s.tipo_pago, s.monto, s.desde, s.hasta, s.folio_blta_fisico, "
         "s.apoderado, s.alumno, COALESCE((SELECT LEFT(CONCAT(m.num_gra, "
      << blanco << ", " << etiquetas.letraEnsenanza << "), " << QVariant(kRendicionesLargoCurso)
      << ") FROM matriculas m WHERE m.ci_alu = s.run_alu AND m.anno_mat = s.agno ORDER BY m.activo_alu = "
      << QVariant(kRendicionesActivo) << " DESC, m.fec_mat DESC, m.num_gra, m.cod_ens LIMIT "
      << QVariant(kRendicionesUno) << "), " << vacio << ") AS curso, COALESCE(DATE_FORMAT(s.fecha_pago, "
      << formatoFecha << "), " << vacio << ") AS fecha_texto, " << etiquetas.concepto
      << " AS concepto FROM (SELECT b.run_apo, d.run_alu, mv.tipo_pago, MIN(d.agno) AS agno, "
         "MIN(b.fecha_pago) AS fecha_pago, MIN(b.folio_blta_fisico) AS folio_blta_fisico, "
         "MIN(b.folio_blta_fisico) AS desde, MAX(b.folio_blta_fisico) AS hasta, SUM(mv.monto_pago) AS monto, "
         "MIN(CONCAT_WS("
      << blanco << ", a.ape1_apo, a.ape2_apo, a.noms_apo)) AS apoderado, MIN(CONCAT_WS(" << blanco
      << ", p.ape_pat_alu, p.ape_mat_alu, p.nom_alu)) AS alumno, MIN(d.concepto) AS concepto FROM "
      << kRendicionesRecibos << "JOIN apoderados a ON a.rut_apo = b.run_apo JOIN postulantes p ON p.ci_alu = d.run_alu "
                                "WHERE ";
    // Payments of 10000 on folio 101 and 20000 on folio 104 with the same guardian, student and
    // type make one line: monto 30000, desde 101, hasta 104. If they differ in concept or year,
    // the line carries the lowest of each.
    rendicionesRango(s, folioInicial, folioFinal) << "GROUP BY b.run_apo, d.run_alu, mv.tipo_pago) s";
    s.ejecuta(cn);

    // The guardians' distinct cheques (links of an amount above 0), numbered within the guardian.
    SentenciaRendiciones c;
    // A cheque used on several receipts of a guardian is one line, with its whole amount rather
    // than the part in cm.monto. folio_chq settles equal cheque texts, so k does not vary between
    // runs. The condition on cm.monto also drops links whose amount is NULL.
    c << "CREATE TEMPORARY TABLE temp_rendicion_cheques (run_apo VARCHAR(15) NOT NULL, k BIGINT NOT NULL, "
         "PRIMARY KEY (run_apo, k)) ENGINE=InnoDB "
         "SELECT x.run_apo, ROW_NUMBER() OVER (PARTITION BY x.run_apo ORDER BY x.numero_cheque, x.folio_chq) AS k, "
         "x.numero_cheque, x.monto_chq, x.titular, COALESCE(DATE_FORMAT(x.chq_fecha, "
      << formatoFecha << "), " << vacio
      << ") AS fecha_vencimiento, x.banco FROM (SELECT b.run_apo, c.folio_chq, MIN(CONCAT_WS("
      << QVariant(QStringLiteral(" - "))
      << ", c.cta_cte, c.chq_serie, c.chq_numero)) AS numero_cheque, MIN(c.monto_chq) AS monto_chq, "
         "MIN(c.nom_titular) AS titular, MIN(c.chq_fecha) AS chq_fecha, MIN(COALESCE(k.descripcion, "
      << vacio << ")) AS banco FROM " << kRendicionesRecibos
      << "JOIN fnza_chq_mvto cm ON cm.folio_mvto = l.folio_mvto AND cm.monto > " << cero
      << " JOIN fnza_cheques_recibidos c ON c.folio_chq = cm.folio_chq "
         "LEFT JOIN fnza_cod_banco k ON k.banco = c.banco WHERE ";
    // A guardian absent from apoderados has no student lines, as that join is inner; the cheques
    // must go too, or they would appear as a group without a single payment.
    rendicionesRango(c, folioInicial, folioFinal)
        << "AND b.run_apo IN (SELECT run_apo FROM temp_rendicion_alumnos) GROUP BY b.run_apo, c.folio_chq) x";
    c.ejecuta(cn);

    // The names, the cheque text, the holder and the bank hold their whole sources: printed in full.
    cn.execute(QStringLiteral(
        "CREATE TEMPORARY TABLE temp_rendicion (correlativo BIGINT(7) NOT NULL DEFAULT 0, "
        "mes BIGINT(20) UNSIGNED DEFAULT 0, agno BIGINT(20) UNSIGNED DEFAULT 0, "
        "monto_efectivo BIGINT(7) NOT NULL DEFAULT 0, monto_cheques BIGINT(7) NOT NULL DEFAULT 0, "
        "monto_cobranza BIGINT(7) NOT NULL DEFAULT 0, monto_deposito BIGINT(7) NOT NULL DEFAULT 0, "
        "monto_pat BIGINT(7) NOT NULL DEFAULT 0, monto_tcre BIGINT(7) NOT NULL DEFAULT 0, "
        "fecha_pago VARCHAR(10) DEFAULT '', desde BIGINT(20) UNSIGNED NOT NULL DEFAULT 0, "
        "hasta BIGINT(20) UNSIGNED NOT NULL DEFAULT 0, folio_blta_fisico BIGINT(20) UNSIGNED NOT NULL DEFAULT 0, "
        "monto BIGINT NOT NULL DEFAULT 0, apoderado VARCHAR(210) DEFAULT '', run_apo VARCHAR(15) NOT NULL DEFAULT '', "
        "curso VARCHAR(10) DEFAULT '', alumno VARCHAR(210) DEFAULT '', run_alu VARCHAR(15) DEFAULT '', "
        "fech_venc_cptos DATE NOT NULL DEFAULT '0000-00-00', tipo_pago VARCHAR(4) NOT NULL DEFAULT '', "
        "folio_mvto BIGINT(20) UNSIGNED NOT NULL DEFAULT 0, cod_concepto VARCHAR(4) NOT NULL DEFAULT '', "
        "concepto VARCHAR(19) NOT NULL DEFAULT '', numero_cheque VARCHAR(70) DEFAULT '', monto_chq BIGINT(7) DEFAULT 0, "
        "titular VARCHAR(100) DEFAULT '', fecha_vencimiento VARCHAR(10) DEFAULT '', banco VARCHAR(100) DEFAULT '', "
        "PRIMARY KEY (run_apo, correlativo)) ENGINE=InnoDB"));
    // Line k: the k-th student line beside the k-th cheque; then the cheques past the last student line.
    SentenciaRendiciones l;
    l << "INSERT INTO temp_rendicion (correlativo, run_apo, " << etiquetas.columnasReparte.toLatin1().constData()
      << ", fecha_pago, desde, hasta, folio_blta_fisico, monto, apoderado, curso, alumno, run_alu, tipo_pago, concepto, "
         "numero_cheque, monto_chq, titular, fecha_vencimiento, banco) SELECT s.k, s.run_apo, "
      << etiquetas.reparte
      << ", s.fecha_texto, s.desde, s.hasta, s.folio_blta_fisico, s.monto, s.apoderado, s.curso, s.alumno, s.run_alu, "
         "LEFT(s.tipo_pago, "
      << QVariant(kRendicionesLargoTipoPago) << "), s.concepto, COALESCE(c.numero_cheque, " << vacio
      << "), COALESCE(c.monto_chq, " << cero << "), COALESCE(c.titular, " << vacio
      << "), COALESCE(c.fecha_vencimiento, " << vacio << "), COALESCE(c.banco, " << vacio
      << ") FROM temp_rendicion_alumnos s LEFT JOIN temp_rendicion_cheques c ON c.run_apo = s.run_apo AND c.k = s.k";
    l.ejecuta(cn);
    cn.execute(QStringLiteral(
        "INSERT INTO temp_rendicion (correlativo, run_apo, numero_cheque, monto_chq, titular, fecha_vencimiento, banco) "
        "SELECT c.k, c.run_apo, c.numero_cheque, c.monto_chq, c.titular, c.fecha_vencimiento, c.banco "
        "FROM temp_rendicion_cheques c LEFT JOIN temp_rendicion_alumnos s ON s.run_apo = c.run_apo AND s.k = c.k "
        "WHERE s.run_apo IS NULL"));

    // Created before the early return, so a reader finds the table, though empty, even when no
    // type goes to the bank. LIKE gives it the same columns in the same order, on which the SELECT
    // * below depends.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_rendicion_banco LIKE temp_rendicion"));
    // Without types the condition would have an empty IN list, which is a syntax error.
    if (etiquetas.pagosBanco.isEmpty())
        return;
    platform::Params banco;
    for (const QString& t : etiquetas.pagosBanco)
        banco << t;
    // The match is against tipo_pago as stored, already cut to 4 characters, so a longer type in
    // pagosBanco would match nothing.
    const QString en = QStringLiteral(" WHERE tipo_pago IN (") + platform::marcasSql(banco.size()) + QLatin1Char(')');
    cn.execute(QStringLiteral("INSERT INTO temp_rendicion_banco SELECT * FROM temp_rendicion") + en, banco);
    cn.execute(QStringLiteral("DELETE FROM temp_rendicion") + en, banco);
}

}  // namespace kalmeo::data
