// A student pick at the cash desk, on a ledger of 15,000 fee details and one of 150,000 (students
// of twelve details each; the first half of the year paid by receipts, some by cheque, the
// enrolment fee with a credit note; scholarship flags, agreements and kindergarten agreements spread over them): the
// student's fee details with their state and concept descriptions, the month information of the
// detail left current (its receipts, credit notes and cheque states) and the discount breakdown,
// each into a Qt model as the window shows it, against the least work: one hand-written query per
// panel through bare ODBC into bare QStandardItemModels. Aim at most 1.5; the statements per pick
// at the 3 it sends at both sizes, whatever the student's details and documents, and the pick's time on
// the large ledger at most 1.3 times the small's; on the large ledger the plans of the pick's
// statements are printed, and one that reads a ledger table whole fails the run. Prints the
// ratios, the statements per pick and both times. Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "finance/cashdesk/pago_caja.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/test_database.h"

#include <QGuiApplication>
#include <QStandardItemModel>

#include <cstdio>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kDetallesGrande = 150000;
constexpr double kMetaPick = 1.5;
constexpr double kMetaSentencias = 3;
const QString kColegioBench = QStringLiteral("QRB001");
constexpr int kAnnoBench = 2025;

// Student s (1-based) and his guardian (two students each).
QString alumnoBench(int s) { return QStringLiteral("A%1").arg(s, 7, 10, QLatin1Char('0')); }
QString apoderadoBench(int s) { return QStringLiteral("P%1").arg((s + 1) / 2, 7, 10, QLatin1Char('0')); }

void siembra(Connection& c, int detalles)
{
    const int alumnos = detalles / 12;
    const QString n = QString::number(alumnos);
    c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cod_conv) "
                             "SELECT CONCAT('P', LPAD(seq, 7, '0')), 'APE', 'APE', 'NOMBRE', "
                             "ELT(1 + MOD(seq, 3), 'N', '04', '3') FROM seq_1_to_%1")
                  .arg((alumnos + 1) / 2));
    c.execute("INSERT INTO convenios (cod_conv, des_conv) VALUES (3, 'CONVENIO MUNICIPAL'), (4, 'CONVENIO EMPRESA')");
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, ind_beca, ind_mbeca, activo_alu, fec_mat) "
                             "SELECT CONCAT('A', LPAD(seq, 7, '0')), %2, IF(MOD(seq, 11) = 0, '1', '0'), "
                             "IF(MOD(seq, 7) = 0, '1', '0'), 'SI', '2025-01-10' FROM seq_1_to_%1")
                  .arg(n)
                  .arg(kAnnoBench));
    c.execute(QStringLiteral("INSERT INTO fnza_convenio_jardin (run_alu, agno, jardin) SELECT CONCAT('A', LPAD(seq, 7, "
                             "'0')), %2, 'JARDIN' FROM seq_1_to_%1 WHERE MOD(seq, 5) = 0")
                  .arg(n)
                  .arg(kAnnoBench));
    // Twelve details a student: the enrolment fee in January, then the months; folio = the
    // student's number * 12 + the month, so the documents below can name them.
    c.execute(QStringLiteral(
                  "INSERT INTO fnza_detalle_mensualidad (folio_dtll, folio_mens, run_alu, colegio, concepto, mes, agno, "
                  "fech_venc, monto_total, monto_exen_hno, monto_exen_bca, monto_exen_desc, monto_exen_conv, "
                  "monto_exen_tipo_pago, monto_tot_cuota, monto_abono, estado_dtll, motivo_ajuste) "
                  "SELECT s.seq * 12 + m.seq, s.seq, CONCAT('A', LPAD(s.seq, 7, '0')), '%2', IF(m.seq = 1, 'ct00', 'esco'), "
                  "m.seq, %3, MAKEDATE(%3, 1) + INTERVAL (m.seq - 1) MONTH + INTERVAL 4 DAY, 100000, "
                  "IF(MOD(s.seq, 4) = 0, 25000, 0), IF(MOD(s.seq, 7) = 0, 50000, 0), IF(MOD(s.seq, 13) = 0 AND m.seq = 5, "
                  "1000, 0), IF(m.seq = 1 AND MOD(s.seq, 5) = 0, 10000, 0), IF(MOD(s.seq, 3) = 0, 5000, 0), 100000, "
                  "IF(m.seq <= 6, 100000, 0), IF(m.seq <= 6, 'clda', 'impg'), IF(MOD(s.seq, 13) = 0, 'AJUSTE', '') "
                  "FROM seq_1_to_%1 s JOIN seq_1_to_12 m")
                  .arg(n, kColegioBench)
                  .arg(kAnnoBench));
    // The paid half: a receipt, its movement and their link each (folios those of the detail), one
    // student in three paying by cheque (most receipts with their cheque), and a credit note on
    // every enrolment fee.
    const QString pagados = QStringLiteral("FROM fnza_detalle_mensualidad d WHERE d.mes <= 6");
    c.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, colegio, run_apo, run_alu, "
                             "fecha_pago, estado_blta, tipo_doc) SELECT d.folio_dtll, d.folio_dtll, d.colegio, "
                             "CONCAT('P', LPAD(CEIL(d.folio_mens / 2), 7, '0')), d.run_alu, d.fech_venc, "
                             "IF(MOD(d.folio_dtll, 17) = 0, 'nula', 'aprb'), 'blta' ") +
              pagados);
    c.execute(QStringLiteral("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, fech_pago, tipo_pago, "
                             "monto_pago, estado_pago) SELECT d.folio_dtll, d.folio_dtll, d.fech_venc, "
                             "IF(MOD(d.folio_mens, 3) = 0, 'chqe', 'ctdo'), 100000, 'aprb' ") +
              pagados);
    c.execute(QStringLiteral("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) "
                             "SELECT d.folio_dtll, d.folio_dtll, d.folio_dtll ") +
              pagados);
    c.execute(QStringLiteral("INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, estado_chq) SELECT d.folio_dtll, "
                             "'', ELT(1 + MOD(d.folio_dtll, 4), 'cart', 'prto', 'acla', 'fact') ") +
              pagados + QStringLiteral(" AND MOD(d.folio_mens, 3) = 0 AND MOD(d.folio_dtll, 5) <> 0"));
    c.execute(QStringLiteral("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto) SELECT folio_chq, folio_chq "
                             "FROM fnza_cheques_recibidos"));
    c.execute(QStringLiteral("INSERT INTO fnza_ntcr (folio_ntcr, fecha_ntcr, run_apo, folio_fisico_ntcr, tipo_pago, "
                             "colegio, estado_ntcr) SELECT d.folio_dtll, d.fech_venc + INTERVAL 9 DAY, "
                             "CONCAT('P', LPAD(CEIL(d.folio_mens / 2), 7, '0')), d.folio_dtll, 'ctdo', 'QRB001', 'aprb' "
                             "FROM fnza_detalle_mensualidad d WHERE d.mes = 1"));
    c.execute(QStringLiteral("INSERT INTO fnza_detalle_ntcr (folio_ntcr, blta_rel, monto_pago, folio_dtll_rel, nulo) "
                             "SELECT folio_ntcr, folio_ntcr, 5000, folio_ntcr, IF(MOD(folio_ntcr, 11) = 0, 'SI', 'NO') "
                             "FROM fnza_ntcr"));
    c.execute("ANALYZE TABLE apoderados, convenios, matriculas, fnza_convenio_jardin, fnza_detalle_mensualidad, "
              "fnza_boletas, fnza_movimientos_mensualidad, fnza_dtll_mvto, fnza_cheques_recibidos, fnza_chq_mvto, "
              "fnza_ntcr, fnza_detalle_ntcr");
}

// The picked student's panels as the window holds them.
struct PanelesBench {
    QStandardItemModel detalles;
    QStandardItemModel documentos;
    QStandardItemModel descuentos;
};

void fila(QStandardItemModel& m, const QStringList& celdas)
{
    QList<QStandardItem*> items;
    for (const QString& c : celdas)
        items << new QStandardItem(c);
    m.appendRow(items);
}

// Ours: the reads of the window for the student, the month information of his first detail.
void nuestro(const QString& alu, const QString& apo, PanelesBench& p, Connection& c)
{
    using namespace kalmeo::finance;
    p.detalles.clear();
    p.documentos.clear();
    p.descuentos.clear();
    const auto filas = DetallesAlumno(alu, kAnnoBench, kColegioBench, c);
    for (const FilaDetalleCaja& f : filas)
        fila(p.detalles, {QString::number(f.folio), f.nombreMes, QString::number(f.agno), f.cuota.texto(),
                          f.totalExen.texto(), f.abonado.texto(), f.aPagar.texto(), f.estado, f.descEstado,
                          f.concepto, f.descConcepto});
    if (!filas.empty()) {
        const DocumentosDetalleCaja docs = DocumentosDetalle(filas.front().folio, apo, c);
        for (const DocumentoCaja& d : docs.filas)
            fila(p.documentos, {d.tipo, d.folio, d.fecha.toString(Qt::ISODate), d.monto.texto(), d.formaPago, d.estado,
                                d.rutApo, d.estadoCheque});
    }
    for (const DescuentoCaja& d : DescuentosAlumno(alu, apo, kAnnoBench, c))
        fila(p.descuentos, {d.nombre, d.porcentaje, d.nota});
}

// The least work: one query per panel written by hand, its cells as text into bare models.
void aMano(const QString& alu, const QString& apo, PanelesBench& p, SQLHDBC dbc)
{
    using kalmeo::bench::bareRows;
    p.detalles.clear();
    p.documentos.clear();
    p.descuentos.clear();
    const auto detalles = bareRows(
        dbc,
        "SELECT d.folio_dtll, d.mes, d.agno, d.monto_total, d.monto_exen_hno + d.monto_exen_bca + d.monto_exen_desc + "
        "d.monto_exen_conv + d.monto_exen_tipo_pago, d.monto_abono, d.monto_tot_cuota - d.monto_abono, d.estado_dtll, "
        "COALESCE(e.descripcion, d.estado_dtll), d.concepto, COALESCE(k.descripcion, d.concepto) "
        "FROM fnza_detalle_mensualidad d LEFT JOIN fnza_cod_estado_dtll e ON e.estado_dtll = d.estado_dtll "
        "LEFT JOIN fnza_cod_concepto_dtll k ON k.concepto = d.concepto "
        "WHERE d.run_alu = ? AND d.colegio = ? AND d.agno = ? ORDER BY d.fech_venc, d.concepto",
        {alu, kColegioBench, kAnnoBench});
    for (const auto& r : detalles) {
        QStringList celdas;
        for (const std::string& c : r)
            celdas << QString::fromStdString(c);
        fila(p.detalles, celdas);
    }
    if (!detalles.empty()) {
        const qint64 folio = std::stoll(detalles.front()[0]);
        const auto docs = bareRows(
            dbc,
            "SELECT x.tipo, LPAD(x.folio, 7, '0'), x.fecha, x.monto, COALESCE(tp.descripcion, x.tipo_pago), "
            "COALESCE(ep.descripcion, x.estado), x.run_apo, IF(x.tipo = 'Boleta' AND x.tipo_pago = 'chqe', "
            "IF(x.folio_chq IS NULL, 'Sin Reg.', COALESCE(ec.descripcion, ch.estado_chq)), '') FROM ("
            "SELECT 'Boleta' AS tipo, b.folio_blta_fisico AS folio, b.fecha_pago AS fecha, mv.monto_pago AS monto, "
            "mv.tipo_pago, mv.estado_pago AS estado, b.run_apo, b.folio_blta, "
            "(SELECT MIN(c.folio_chq) FROM fnza_chq_mvto c WHERE c.folio_mvto = mv.folio_mvto) AS folio_chq "
            "FROM fnza_dtll_mvto dm JOIN fnza_boletas b ON b.folio_blta = dm.folio_blta "
            "JOIN fnza_movimientos_mensualidad mv ON mv.folio_mvto = dm.folio_mvto WHERE dm.folio_dtll = ? "
            "AND b.tipo_doc = 'blta' AND b.estado_blta NOT IN ('nula', 'devo') UNION ALL "
            "SELECT 'N. Crédito', n.folio_fisico_ntcr, n.fecha_ntcr, l.monto_pago, n.tipo_pago, n.estado_ntcr, "
            "n.run_apo, l.blta_rel, NULL FROM fnza_detalle_ntcr l JOIN fnza_ntcr n ON n.folio_ntcr = l.folio_ntcr "
            "WHERE l.folio_dtll_rel = ? AND l.nulo = 'NO') x "
            "LEFT JOIN fnza_cheques_recibidos ch ON ch.folio_chq = x.folio_chq "
            "LEFT JOIN fnza_cod_tipo_pago tp ON tp.tipo_pago = x.tipo_pago "
            "LEFT JOIN fnza_cod_estado_pago ep ON ep.estado_pago = x.estado "
            "LEFT JOIN fnza_cod_estado_chq ec ON ec.estado_chq = ch.estado_chq ORDER BY x.folio_blta, x.tipo, x.fecha",
            {folio, folio});
        for (const auto& r : docs) {
            QStringList celdas;
            for (const std::string& c : r)
                celdas << QString::fromStdString(c);
            fila(p.documentos, celdas);
        }
    }
    // The breakdown's readings in one row, its rows decided here.
    const auto d = bareRows(
        dbc,
        "SELECT (SELECT ind_beca = 1 FROM matriculas WHERE ci_alu = ? AND anno_mat = ? LIMIT 1), "
        "(SELECT ind_mbeca = 1 FROM matriculas WHERE ci_alu = ? AND anno_mat = ? LIMIT 1), "
        "(SELECT ROUND(monto_exen_hno * 100 / NULLIF(monto_total, 0)) FROM fnza_detalle_mensualidad "
        "WHERE run_alu = ? AND agno = ? AND mes = 4 LIMIT 1), "
        "(SELECT monto_exen_tipo_pago * 100 / NULLIF(monto_total, 0) FROM fnza_detalle_mensualidad "
        "WHERE run_alu = ? AND agno = ? AND mes = 4 LIMIT 1), "
        "(SELECT motivo_ajuste FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? AND monto_exen_desc <> 0 "
        "LIMIT 1), (SELECT ROUND(monto_exen_bca * 100 / monto_total) FROM fnza_detalle_mensualidad WHERE run_alu = ? "
        "AND agno = ? AND monto_exen_bca * 100 / monto_total > 45 LIMIT 1), "
        "(SELECT CONCAT(a.cod_conv + 0, '|', c.des_conv) FROM apoderados a JOIN convenios c ON c.cod_conv = a.cod_conv + 0 "
        "WHERE a.rut_apo = ? AND a.cod_conv <> 'N'), "
        "(SELECT jardin FROM fnza_convenio_jardin WHERE run_alu = ? AND agno = ?), "
        "(SELECT monto_exen_conv * 100 / NULLIF(monto_total, 0) FROM fnza_detalle_mensualidad "
        "WHERE run_alu = ? AND agno = ? AND concepto = 'ct00' LIMIT 1)",
        {alu, kAnnoBench, alu, kAnnoBench, alu, kAnnoBench, alu, kAnnoBench, alu, kAnnoBench, alu, kAnnoBench, apo, alu,
         kAnnoBench, alu, kAnnoBench});
    const auto& v = d.front();
    const auto numero = [](const std::string& t) { return t.empty() ? 0.0 : std::stod(t); };
    const QString conv = QString::fromStdString(v[6]);
    if (v[0] == "1" && numero(v[5]) == 100)
        fila(p.descuentos, {"BECA", "100%", ""});
    if (v[1] == "1" && numero(v[5]) > 48)
        fila(p.descuentos, {"BECA", "50%", ""});
    if (numero(v[2]) > 23 && numero(v[2]) < 27)
        fila(p.descuentos, {"HERMANO", "25%", ""});
    if (!conv.isEmpty() && numero(v[3]) >= 0.5 && !conv.section(u'|', 1).isEmpty())
        fila(p.descuentos, {conv.section(u'|', 1), conv.section(u'|', 0, 0) == "4" ? "20%" : "30%", ""});
    if (numero(v[8]) > 0 && !v[7].empty())
        fila(p.descuentos, {"CONVENIO JARDIN", "100%", "En cuota cero"});
    if (!v[4].empty())
        fila(p.descuentos, {"AJUSTE", "", QString::fromStdString(v[4])});
}

// The plans of the pick's statements, printed; a table read whole (other than a one-row derived
// table or a code table) fails the run, since it grows with the ledger.
bool planesSinBarridos(const QStringList& sentencias, const std::vector<kalmeo::platform::Params>& valores,
                       Connection& c)
{
    bool ok = true;
    for (qsizetype i = 0; i < sentencias.size() && i < qsizetype(valores.size()); ++i) {
        auto rs = c.query(QStringLiteral("EXPLAIN ") + sentencias[i], valores[size_t(i)]);
        std::printf("EXPLAIN of statement %lld of the pick:\n", static_cast<long long>(i + 1));
        const int tabla = rs.columnIndex(u"table"), tipo = rs.columnIndex(u"type"),
                  clave = rs.columnIndex(u"key"), filas = rs.columnIndex(u"rows");
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString t = rs.field(tabla).toString();
            const bool barrido = rs.field(tipo).toString() == QLatin1String("ALL") && !t.startsWith(QLatin1String("<")) &&
                                 !t.startsWith(QLatin1String("c")) && rs.field(filas).toLongLong() > 50;
            std::printf("    %-12s %-8s %-40s %8lld%s\n", qPrintable(t), qPrintable(rs.field(tipo).toString()),
                        qPrintable(rs.field(clave).toString()), static_cast<long long>(rs.field(filas).toLongLong()),
                        barrido ? "  <-- READS THE WHOLE TABLE" : "");
            ok &= !barrido;
        }
    }
    return ok;
}

// Every cell of the three panels, to see both sides show the same.
QString contenido(const PanelesBench& p)
{
    QStringList r;
    for (const QStandardItemModel* m : {&p.detalles, &p.documentos, &p.descuentos}) {
        r << QString::number(m->rowCount());
        for (int i = 0; i < m->rowCount(); ++i)
            for (int c = 0; c < m->columnCount(); ++c)
                r << (m->item(i, c) ? m->item(i, c)->text() : QString());
    }
    return r.join(QLatin1Char('|'));
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"15,000 details", "150,000 details"};
    kalmeo::bench::AtSize pickEn[2];
    bool ok = true;
    for (int t = 0; t < 2; ++t) {
        const int detalles = t == 0 ? kDetallesGrande / 10 : kDetallesGrande;
        kalmeo::test::TestDatabase database{QStringList{}};
        Connection& c = database.connection();
        siembra(c, detalles);
        BareOdbc bare(kalmeo::test::mariadbConnectionString(database.account(), database.name()).toStdString());

        // A student with a sibling share, a cheque receipt, a credit note and a kindergarten
        // agreement on the documents and discounts: the first detail of student 60 (a multiple of
        // 3, 4 and 5), his January receipt paid by cheque.
        const int s = 60;
        const QString alu = alumnoBench(s), apo = apoderadoBench(s);
        PanelesBench nuestros, suyos;
        const auto ours = [&] { nuestro(alu, apo, nuestros, c); };
        const auto baseline = [&] { aMano(alu, apo, suyos, bare.dbc()); };
        ours();
        baseline();
        if (nuestros.detalles.rowCount() != 12 || nuestros.documentos.rowCount() == 0 ||
            nuestros.descuentos.rowCount() == 0 || nuestros.documentos.rowCount() != suyos.documentos.rowCount() ||
            nuestros.descuentos.rowCount() != suyos.descuentos.rowCount()) {
            std::printf("FAIL: the pick and the hand-written one show other panels:\n  %s\n  %s\n",
                        qPrintable(contenido(nuestros)), qPrintable(contenido(suyos)));
            ok = false;
        }
        const std::string en = ", " + tamanos[t];
        const std::string comparacion = "Student pick (details, month information, discounts) / one hand-written "
                                        "query per panel, bare ODBC into bare models" + en;
        compare.atMost(comparacion, kMetaPick, {ours, baseline}, {7, 0.3});
        pickEn[t] = {double(kalmeo::bench::statementsOf(ours)), kalmeo::bench::oursSeconds(compare, comparacion, ours)};
        if (t == 1) {
            kalmeo::test::CuentaSentencias cuenta(&c);
            ours();
            const qint64 folio = nuestros.detalles.item(0, 0)->text().toLongLong();
            ok &= planesSinBarridos(cuenta.textos(), {{alu, kColegioBench, kAnnoBench},
                                                          {QStringLiteral("Boleta"), QStringLiteral("chqe"), folio,
                                                           QStringLiteral("blta"), QStringLiteral("nula"),
                                                           QStringLiteral("devo"), QStringLiteral("N. Crédito"), folio,
                                                           QStringLiteral("NO")},
                                                          {alu, kAnnoBench, apo, 1, QStringLiteral("SI"), 4,
                                                           QStringLiteral("N"), QStringLiteral("ct00"), 100, 0, 45}},
                                    c);
        }
        std::printf("Student pick%s: %d details, %d documents, %d discount rows\n", en.c_str(),
                    nuestros.detalles.rowCount(), nuestros.documentos.rowCount(), nuestros.descuentos.rowCount());
    }
    ok &= kalmeo::bench::holdsAtBothSizes("Student pick", "pick", tamanos, pickEn, kMetaSentencias, 1.3);
    return compare.exitCode() | (ok ? 0 : 1);
}
