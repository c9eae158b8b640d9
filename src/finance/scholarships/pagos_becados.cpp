/*
 * Builds the month-by-month payment list of the students who had a scholarship in one year and
 * have none in the next. The two years are read from the settings first, and the same pair then
 * feeds both the title and the query, so the heading and the column names agree. The query's month
 * columns are generated from the date passed in, so the width of the result varies through the
 * year.
 */
#include "finance/scholarships/pagos_becados.h"

#include "finance/shared/ajustes_finanzas.h"

#include <QStringList>

namespace kalmeo::finance {

using platform::Connection;

namespace {

const QString kClaveAgnoBeca = QStringLiteral("PagosBecadosAgnoBeca");
const QString kClaveAgno = QStringLiteral("PagosBecadosAgno");

// Indexed by month number minus one; the names become part of the column names, as in
// Pagado_marzo_2025.
const char* const kMeses[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                              "agosto", "septiembre", "octubre", "noviembre", "diciembre"};

}  // namespace

AgnosPagosBecados agnosPagosBecados(Connection& cn)
{
    AgnosPagosBecados a;
    const QHash<QString, QString> v = ValoresCfgFinanzas({kClaveAgnoBeca, kClaveAgno}, cn);
    // The struct's initial values go in as the fallbacks, so the default years are written only in
    // the header.
    a.agnoBeca = static_cast<int>(NumeroCfgFinanzas(v, kClaveAgnoBeca, a.agnoBeca));
    a.agno = static_cast<int>(NumeroCfgFinanzas(v, kClaveAgno, a.agno));
    return a;
}

QString TituloPagosBecados(const AgnosPagosBecados& agnos)
{
    return QStringLiteral("Pagos %1 alumnos con beca %2").arg(agnos.agno).arg(agnos.agnoBeca);
}

ListaPagosBecados PagosAlumnosConBeca(const AgnosPagosBecados& agnos, const QDate& hoy, Connection& cn)
{
    ListaPagosBecados r;
    const int mes = hoy.month();
    // A null date has month 0 and ends here too, with the notice set and `filas` left as
    // constructed.
    if (mes < 3) {
        r.aviso = platform::MessageRequest{
            QStringLiteral("Las cuotas del año se cobran desde marzo: aún no hay meses que listar."), QString(),
            platform::Icon::Information};
        return r;
    }
    const QString y = QString::number(agnos.agno);
    // The month sums are taken over the fee details alone, before any join that repeats a student.
    QStringList sumas{QStringLiteral("SUM(IF(mes = 3, monto_tot_cuota, 0)) AS A_pagar_%1").arg(y)};
    // `d` holds one row per student, so MIN only satisfies the outer grouping: rows repeated by
    // the joins leave the sum unchanged.
    QStringList columnas{QStringLiteral("MIN(d.A_pagar_%1) AS A_pagar_%1").arg(y)};
    // With `hoy` in April this adds two columns, Pagado_marzo and Pagado_abril, after A_pagar.
    for (int m = 3; m <= mes; ++m) {
        const QString nombre = QStringLiteral("Pagado_%1_%2").arg(QLatin1String(kMeses[m - 1]), y);
        sumas << QStringLiteral("SUM(IF(mes = %1, monto_abono, 0)) AS %2").arg(m).arg(nombre);
        columnas << QStringLiteral("MIN(d.%1) AS %1").arg(nombre);
    }
    // The inner joins drop a student who lacks a guardian or fee details for the year. EXISTS
    // tests the earlier scholarship without adding rows.
    const QString sql =
        QStringLiteral(
            "SELECT x.ci_alu AS Rut, MIN(CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu)) AS Alumno, "
            "MIN(c.des_ens_abrev) AS Nivel, "
            "MIN(IF(x.cod_ens IN ('110', '310'), CONCAT(x.num_gra, 'º ', x.let_cur), x.let_cur)) AS Curso, "
            "MIN(g.rut_apo) AS rut_apo, MIN(CONCAT(a.noms_apo, ' ', a.ape1_apo, ' ', a.ape2_apo)) AS apoderado, %1 "
            "FROM alu_x_cur x JOIN codigos_ensenanza c ON c.cod_ens = x.cod_ens "
            "JOIN matriculas m ON m.ci_alu = x.ci_alu AND m.anno_mat = x.agno "
            "JOIN postulantes p ON p.ci_alu = x.ci_alu "
            "JOIN (SELECT ci_alu, MIN(rut_apo) AS rut_apo FROM apo_x_alu WHERE agno = ? GROUP BY ci_alu) g "
            "ON g.ci_alu = x.ci_alu "
            "JOIN apoderados a ON a.rut_apo = g.rut_apo "
            "JOIN (SELECT run_alu, %2 FROM fnza_detalle_mensualidad WHERE agno = ? AND mes BETWEEN 3 AND ? "
            "GROUP BY run_alu) d ON d.run_alu = x.ci_alu "
            "WHERE x.agno = ? AND x.activo_alu = 'SI' AND m.ind_beca = 0 "
            "AND EXISTS (SELECT 1 FROM matriculas b WHERE b.ci_alu = x.ci_alu AND b.anno_mat = ? AND b.ind_beca = 1 "
            "AND b.fec_mat_r IS NOT NULL) "
            "GROUP BY x.ci_alu ORDER BY MIN(c.ord_ens), Curso, MIN(m.num_mat)")
            .arg(columnas.join(QStringLiteral(", ")), sumas.join(QStringLiteral(", ")));
    // The values follow the placeholders' order in the text: guardian year, fee year, last month,
    // course year, scholarship year.
    r.filas = cn.query(sql, {agnos.agno, agnos.agno, mes, agnos.agno, agnos.agnoBeca});
    return r;
}

}  // namespace kalmeo::finance
