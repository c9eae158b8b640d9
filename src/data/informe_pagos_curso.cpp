#include "data/informe_pagos_curso.h"

#include "platform/marcas_sql.h"

#include <QDate>
#include <QStringList>

namespace kalmeo::data {

using platform::Connection;
using platform::Params;

namespace {

struct MesPagosCurso {
    int mes;
    const char* nombre;
};
constexpr MesPagosCurso kMesesPagosCurso[] = {{3, "marzo"},      {4, "abril"},    {5, "mayo"},     {6, "junio"},
                                              {7, "julio"},      {8, "agosto"},   {9, "septiembre"},
                                              {10, "octubre"},   {11, "noviembre"}, {12, "diciembre"}};

// Settled, its receipt's folio not found yet.
const char* const kMarcaPagosCurso = "000000";
const char* const kSinCambioPagosCurso = "1111-11-11";
const char* const kSinPagoPagosCurso = "0000-00-00";
const char* const kConceptoMatriculaPagosCurso = "ct00";
const char* const kConceptoMensualidadPagosCurso = "esco";
constexpr int kLargoColegioPagosCurso = 6;
// The day of the month every monthly fee falls due, as the fee schedule sets it.
constexpr int kDiaVencePagosCurso = 10;

QString textoPagosCurso(const char* s) { return QString::fromLatin1(s); }

// The sum of a detail's five exemptions.
QString exencionesPagosCurso(const QString& d)
{
    return QStringLiteral("(%1.monto_exen_hno + %1.monto_exen_bca + %1.monto_exen_desc + %1.monto_exen_conv + "
                          "%1.monto_exen_tipo_pago)")
        .arg(d);
}

// The work table's columns, in order.
QStringList columnasPagosCurso()
{
    QStringList c{QStringLiteral("alumno"),        QStringLiteral("fec_mat"),       QStringLiteral("num_gra"),
                  QStringLiteral("let_cur"),       QStringLiteral("cod_ens"),       QStringLiteral("run_alu"),
                  QStringLiteral("colegio"),       QStringLiteral("Beca"),          QStringLiteral("agno"),
                  QStringLiteral("tercio"),        QStringLiteral("ct00_fech_pago"), QStringLiteral("ct00_boleta"),
                  QStringLiteral("ct00_abonado"),  QStringLiteral("ct00_exencion"), QStringLiteral("ct00_otros")};
    for (const MesPagosCurso& m : kMesesPagosCurso) {
        const QString n = QString::fromLatin1(m.nombre);
        c << n + QStringLiteral("_cp") << n << n + QStringLiteral("_exen") << n + QStringLiteral("_otros");
    }
    return c;
}

// The students of the chosen course rows, each once: what the folio look-ups below start from, so
// that they read only those students' fee details whatever the server knows of the tables' sizes.
QString alumnosPagosCurso(const SqlPagosXCurso& condicion, int agno, Params& p)
{
    p << agno << textoPagosCurso(kSinCambioPagosCurso) << condicion.valores;
    return QStringLiteral("(SELECT a.ci_alu FROM alu_x_cur a WHERE a.agno = ? AND a.fec_cam = ? AND %1 GROUP BY a.ci_alu) s")
        .arg(condicion.sql);
}

// Per student, for each month, the folio of the valid receipt that settled the student's fee detail
// due on the 10th of that month of `agno` (any concept, any campus; a withdrawn enrolment's only up
// to its withdrawal month; a wholly exempt detail's only through a payment movement of 0), in the
// order in which the old run's updates overwrote each other: through a movement of 0 over an
// ordinary one, a withdrawn enrolment over a current one, then the latest folio. That order is one
// number, the two marks above the folio (shifted to start at 0, so a folio of any sign keeps its
// place), so one grouped pass takes each month's first. Joined in the order written, the student
// first, then the ten due dates as rows of their own: each detail is found by student and due date,
// not among every year's details of the student.
QString foliosMesesPagosCurso(const SqlPagosXCurso& condicion, int agno, Params& p)
{
    QStringList pivote;
    for (const MesPagosCurso& m : kMesesPagosCurso) {
        pivote << QStringLiteral("CAST(MAX(IF(MONTH(d.fech_venc) = ?, (COALESCE(mv.monto_pago = ?, 0) * 2 + "
                                 "(m.fec_retiro <> ?)) * 4294967296 + b.folio_blta_fisico + 2147483648, NULL)) "
                                 "MOD 4294967296 - 2147483648 AS CHAR(11)) AS folio_%1")
                      .arg(QString::fromLatin1(m.nombre));
        p << m.mes << 0 << textoPagosCurso(kSinCambioPagosCurso);
    }
    const QString alumnos = alumnosPagosCurso(condicion, agno, p);
    for (const MesPagosCurso& m : kMesesPagosCurso)
        p << QDate(agno, m.mes, kDiaVencePagosCurso);
    p << QStringLiteral("blta") << QStringLiteral("nula") << QStringLiteral("devo") << textoPagosCurso(kSinCambioPagosCurso)
      << textoPagosCurso(kSinCambioPagosCurso) << 0 << 0;
    return QStringLiteral(
               "LEFT JOIN (SELECT STRAIGHT_JOIN d.run_alu, %1 "
               "FROM %2 JOIN (%3) v JOIN fnza_detalle_mensualidad d FORCE INDEX (fnza_detalle_alumno_vencimiento) "
               "ON d.run_alu = s.ci_alu AND d.fech_venc = v.fech_venc "
               "JOIN fnza_dtll_mvto dm FORCE INDEX (fnza_dtll_mvto_detalle) ON dm.folio_dtll = d.folio_dtll "
               "JOIN fnza_boletas b FORCE INDEX (PRIMARY) ON b.folio_blta = dm.folio_blta "
               "LEFT JOIN fnza_movimientos_mensualidad mv FORCE INDEX (PRIMARY) ON mv.folio_mvto = dm.folio_mvto "
               "JOIN matriculas m FORCE INDEX (matriculas_alumno) ON m.ci_alu = d.run_alu AND m.anno_mat = d.agno "
               "WHERE b.tipo_doc = ? AND b.estado_blta NOT IN (?, ?) "
               "AND (m.fec_retiro = ? OR (m.fec_retiro <> ? AND MONTH(d.fech_venc) <= MONTH(m.fec_retiro))) "
               "AND (d.monto_tot_cuota > ? OR mv.monto_pago = ?) GROUP BY d.run_alu) fm "
               "ON fm.run_alu = a.ci_alu")
        .arg(pivote.join(QStringLiteral(", ")), alumnos,
             platform::tablaDeValoresSql({QStringLiteral("fech_venc")}, qsizetype(std::size(kMesesPagosCurso))));
}

// Per student, the latest folio of a valid receipt of the student's enrolment-fee detail of `agno`
// (no withdrawal or campus condition), found by student and concept.
QString folioMatriculaPagosCurso(const SqlPagosXCurso& condicion, int agno, Params& p)
{
    const QString alumnos = alumnosPagosCurso(condicion, agno, p);
    p << textoPagosCurso(kConceptoMatriculaPagosCurso) << agno << QStringLiteral("blta") << QStringLiteral("nula")
      << QStringLiteral("devo");
    return QStringLiteral(
               "LEFT JOIN (SELECT STRAIGHT_JOIN d.run_alu, CAST(MAX(b.folio_blta_fisico) AS CHAR(11)) AS folio FROM %1 "
               "JOIN fnza_detalle_mensualidad d FORCE INDEX (fnza_detalle_natural) ON d.run_alu = s.ci_alu "
               "JOIN fnza_dtll_mvto dm FORCE INDEX (fnza_dtll_mvto_detalle) ON dm.folio_dtll = d.folio_dtll "
               "JOIN fnza_boletas b FORCE INDEX (PRIMARY) ON b.folio_blta = dm.folio_blta "
               "WHERE d.concepto = ? AND d.agno = ? AND b.tipo_doc = ? AND b.estado_blta NOT IN (?, ?) "
               "GROUP BY d.run_alu) fc ON fc.run_alu = a.ci_alu")
        .arg(alumnos);
}

// One selection for both builds; the markers are bound in the order they appear in the text.
SqlPagosXCurso seleccionPagosCurso(const SqlPagosXCurso& condicion, int agno, bool mineduc)
{
    const QString vacio = QStringLiteral(""), blanco = QStringLiteral(" ");
    Params p{blanco, blanco};
    QStringList cols;
    cols << QStringLiteral("CONCAT(p.ape_pat_alu, ?, p.ape_mat_alu, ?, p.nom_alu) AS alumno")
         << QStringLiteral("a.fec_mat") << QStringLiteral("a.num_gra") << QStringLiteral("a.let_cur")
         << QStringLiteral("a.cod_ens") << QStringLiteral("a.ci_alu AS run_alu");
    if (mineduc) {
        cols << QStringLiteral("h.colegio AS colegio");
    } else {
        cols << QStringLiteral("LEFT(h.colegio, ?) AS colegio");
        p << kLargoColegioPagosCurso;
    }
    // Full, else half, else the free third's own percentage.
    const QString beca = QStringLiteral("CAST(CASE WHEN m.ind_beca = ? THEN ? WHEN m.ind_mbeca = ? THEN ? "
                                        "WHEN m.tercio = ? THEN m.tercio_por ELSE ? END AS DECIMAL(5,2))");
    const Params becaValores{QStringLiteral("1"), 100, QStringLiteral("1"), 50, QStringLiteral("SI"), 0};
    cols << beca + QStringLiteral(" AS Beca");
    p << becaValores;
    cols << QStringLiteral("a.agno") << QStringLiteral("m.tercio") << QStringLiteral("c.fech_pago AS ct00_fech_pago")
         << QStringLiteral("CAST(IF(c.monto_abono > ?, COALESCE(fc.folio, ?), ?) AS CHAR(11)) AS ct00_boleta")
         << QStringLiteral("LEAST(c.monto_abono, c.monto_tot_cuota) AS ct00_abonado")
         << exencionesPagosCurso(QStringLiteral("c")) + QStringLiteral(" AS ct00_exencion")
         << QStringLiteral("? AS ct00_otros");
    p << 0 << textoPagosCurso(kMarcaPagosCurso) << vacio << 0;
    for (const MesPagosCurso& m : kMesesPagosCurso) {
        const QString d = QStringLiteral("d%1").arg(m.mes);
        const QString n = QString::fromLatin1(m.nombre);
        const QString exen = exencionesPagosCurso(d);
        cols << QStringLiteral("CAST(IF(%1.monto_tot_cuota <= %1.monto_abono, COALESCE(fm.folio_%2, ?), ?) AS CHAR(11)) "
                               "AS %2_cp")
                    .arg(d, n)
             << QStringLiteral("LEAST(%1.monto_abono, %1.monto_tot_cuota) AS %2").arg(d, n);
        // A full scholarship's exemption other than the month's gross fee of any detail of the year.
        // The month's own detail is one of them: only an exemption other than its gross fee is looked up.
        cols << QStringLiteral("CASE WHEN %1 = ? AND %2 IS NOT NULL AND %2 <> %4.monto_total AND NOT EXISTS (SELECT 1 FROM "
                               "fnza_detalle_mensualidad x FORCE INDEX (fnza_detalle_alumno) WHERE x.run_alu = a.ci_alu "
                               "AND x.agno = ? AND x.mes = ? AND x.monto_total = %2) THEN ? ELSE %2 END AS %3_exen")
                    .arg(beca, exen, n, d)
             << QStringLiteral("? AS %1_otros").arg(n);
        p << vacio << vacio << becaValores << 100 << agno << m.mes << 0 << 0;
    }
    // What orders a student's rows.
    QStringList hallados{QStringLiteral("(c.folio_dtll IS NOT NULL)")};
    for (const MesPagosCurso& m : kMesesPagosCurso)
        hallados << QStringLiteral("(d%1.folio_dtll IS NOT NULL)").arg(m.mes);
    cols << QStringLiteral("c.folio_dtll AS folio_ct00") << QStringLiteral("COALESCE(c.fech_pago = ?, 0) AS impago")
         << hallados.join(QStringLiteral(" + ")) + QStringLiteral(" AS hallados");
    p << textoPagosCurso(kSinPagoPagosCurso);

    // The campus codes, found once before the course rows are read.
    QString desde = QStringLiteral(
        "FROM (SELECT h.colegio FROM hist_cod_colegio h WHERE CHAR_LENGTH(h.colegio) = ? AND LEFT(h.colegio, ?) IN "
        "(SELECT LEFT(h2.colegio, ?) FROM hist_cod_colegio h2 JOIN establecimientos e ON e.rdb = h2.cod_rbd) "
        "GROUP BY h.colegio) h STRAIGHT_JOIN alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu "
        "JOIN matriculas m ON m.ci_alu = a.ci_alu AND m.anno_mat = a.agno AND m.fec_mat = a.fec_mat ");
    p << kLargoColegioPagosCurso << kLargoColegioPagosCurso << kLargoColegioPagosCurso;
    // A fee detail of the student's year and campus: the whole code in the MINEDUC build, its first
    // six characters (the annexes' details too) in the other.
    const auto detalle = [&](const QString& d) {
        if (mineduc)
            return QStringLiteral("LEFT JOIN fnza_detalle_mensualidad %1 ON %1.run_alu = a.ci_alu AND %1.agno = a.agno "
                                  "AND %1.colegio = h.colegio AND %1.concepto = ?")
                .arg(d);
        p << kLargoColegioPagosCurso << kLargoColegioPagosCurso;
        return QStringLiteral("LEFT JOIN fnza_detalle_mensualidad %1 ON %1.run_alu = a.ci_alu AND %1.agno = a.agno "
                              "AND LEFT(%1.colegio, ?) = LEFT(h.colegio, ?) AND %1.concepto = ?")
            .arg(d);
    };
    desde += detalle(QStringLiteral("c")) + QLatin1Char(' ');
    p << textoPagosCurso(kConceptoMatriculaPagosCurso);
    for (const MesPagosCurso& m : kMesesPagosCurso) {
        const QString d = QStringLiteral("d%1").arg(m.mes);
        desde += detalle(d) + QStringLiteral(" AND %1.mes = ? ").arg(d);
        p << textoPagosCurso(kConceptoMensualidadPagosCurso) << m.mes;
    }
    // Each appends its values: one after the other.
    desde += foliosMesesPagosCurso(condicion, agno, p) + QLatin1Char(' ');
    desde += folioMatriculaPagosCurso(condicion, agno, p) + QLatin1Char(' ');
    QString donde = QStringLiteral("WHERE a.agno = ? AND a.fec_cam = ? AND ") + condicion.sql;
    p << agno << textoPagosCurso(kSinCambioPagosCurso) << condicion.valores;
    if (mineduc) {
        donde += QStringLiteral(" AND ") + beca + QStringLiteral(" > ?");
        p << becaValores << 0;
    }

    // A student keeps one row: where more than one row shares a course, a paid enrolment fee
    // (or none) before an unpaid one; then the latest enrolment; then a paid fee; then the row that
    // found the student's fee details (a school whose registry number lists two campus codes gives
    // each student a row per code); then a fixed order.
    const QStringList columnas = columnasPagosCurso();
    const QString sql =
        QStringLiteral(
            "SELECT %1, ROW_NUMBER() OVER (PARTITION BY run_alu ORDER BY (repetido > 1 AND impago) ASC, "
            "fec_mat DESC, impago ASC, hallados DESC, cod_ens, num_gra, let_cur, colegio, folio_ct00) AS orden_dupli FROM ("
            "SELECT y.*, MAX(en_curso) OVER (PARTITION BY run_alu) AS repetido FROM ("
            "SELECT %2, COUNT(*) OVER (PARTITION BY a.ci_alu, a.cod_ens, a.num_gra, a.let_cur) AS en_curso %3 %4) y) z")
            .arg(columnas.join(QStringLiteral(", ")), cols.join(QStringLiteral(", ")), desde, donde);
    return {sql, p};
}

}  // namespace

SqlPagosXCurso CondicionCursosPagos(const std::vector<CursoInformePagos>& cursos)
{
    if (cursos.empty())
        return {QStringLiteral("FALSE"), {}};
    QStringList filas;
    Params p;
    for (const CursoInformePagos& c : cursos) {
        filas << QStringLiteral("(?, ?, ?)");
        p << c.codEns << c.numGra << c.letCur;
    }
    return {QStringLiteral("(a.cod_ens, a.num_gra, a.let_cur) IN (%1)").arg(filas.join(QStringLiteral(", "))), p};
}

SqlPagosXCurso CreatePagosXCurso(const SqlPagosXCurso& condicion, int agno)
{
    return seleccionPagosCurso(condicion, agno, false);
}

SqlPagosXCurso CreatePagosXCursoSub(const SqlPagosXCurso& condicion, int agno)
{
    return seleccionPagosCurso(condicion, agno, true);
}

qint64 CreaTablaPagosXCurso(const SqlPagosXCurso& seleccion, Connection& cn)
{
    DescartaPagosXCurso(cn);
    return cn.execute(QStringLiteral("CREATE TEMPORARY TABLE informe_pagos_x_curso (PRIMARY KEY (run_alu, orden_dupli)) "
                                     "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 AS ") +
                          seleccion.sql,
                      seleccion.valores);
}

qint64 CreaTempDupli(Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_dupli"));
    return cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_dupli (PRIMARY KEY (run_alu)) ENGINE=InnoDB "
                                     "DEFAULT CHARSET=utf8mb4 AS SELECT DISTINCT run_alu FROM informe_pagos_x_curso "
                                     "WHERE orden_dupli > ?"),
                      {1});
}

qint64 DepuraPagosXCurso(Connection& cn)
{
    const qint64 borradas =
        cn.execute(QStringLiteral("DELETE i FROM informe_pagos_x_curso i JOIN temp_dupli t ON t.run_alu = i.run_alu "
                                  "WHERE i.orden_dupli > ?"),
                   {1});
    cn.execute(QStringLiteral("ALTER TABLE informe_pagos_x_curso DROP PRIMARY KEY, DROP COLUMN orden_dupli, "
                              "ADD PRIMARY KEY (run_alu)"));
    return borradas;
}

void DescartaPagosXCurso(Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS informe_pagos_x_curso"));
}

}  // namespace kalmeo::data
