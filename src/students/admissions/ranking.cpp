/*
 * Ranks the students of a course or grade by the mean of their subject averages, and supplies the
 * types, periods and excluded subjects a ranking is requested with. The chosen period becomes a
 * column, and RankingCurso builds one grouped statement around it. The database averages and
 * sorts, while the code here numbers the rows and formats the cells.
 */
#include "students/admissions/ranking.h"

#include "common/ini.h"
#include "platform/values.h"
#include "students/admissions/proyeccion.h"

namespace kalmeo::students {

// The text is tested before the position because the year's row moves with the number of periods:
// with two periods "ANUAL" is row 3, which by position alone would be period 3.
std::optional<ColumnaRanking> ColumnaDeRanking(const QString& textoPeriodo, int posicion)
{
    if (textoPeriodo.toUpper() == QLatin1String("ANUAL"))
        return ColumnaRanking{0};
    if (posicion < 1 || posicion > 3)
        return std::nullopt;
    return ColumnaRanking{posicion};
}

QStringList TiposRanking(platform::Connection& cn)
{
    QStringList r;
    for (platform::RecordSet rs = cn.query(QStringLiteral(
             "SELECT des_ens FROM codigos_ensenanza WHERE cod_ens IN ('110', '310') ORDER BY ord_ens"));
         !rs.eof(); rs.moveNext())
        r << rs.field(0).toString();
    return r;
}

QStringList PeriodosRanking(platform::Connection& cn)
{
    QStringList r;
    for (platform::RecordSet rs = cn.query(QStringLiteral("SELECT des_per FROM periodos ORDER BY num_per")); !rs.eof();
         rs.moveNext())
        r << rs.field(0).toString();
    if (!r.isEmpty())
        r << QStringLiteral("ANUAL");
    return r;
}

QList<int> AsignaturasFueraRanking()
{
    const QString texto = common::LeeIni(QStringLiteral("KALMEO.INI"), QStringLiteral("Ranking"),
                                         QStringLiteral("AsignaturasFuera"), QStringLiteral("13,22"));
    QList<int> fuera;
    // An entry that is not a whole number is dropped: "13, x,22" gives 13 and 22.
    for (const QString& parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (bool ok = false; parte.trimmed().toInt(&ok), ok)
            fuera << parte.trimmed().toInt();
    return fuera;
}

std::vector<FilaRanking> RankingCurso(platform::Connection& cn, const PedidoRanking& p)
{
    const QString columna = p.columna.periodo == 0 ? QStringLiteral("nf") : QStringLiteral("p%1").arg(p.columna.periodo);
    // The year averages `nf` but filters on `pg`, so a student can pass with each `nf` 0 or NULL
    // and get no average. A period filters on the averaged column itself, which leaves no such
    // student.
    const QString filtro = p.columna.periodo == 0 ? QStringLiteral("pg") : columna;
    const int agno = static_cast<int>(platform::val(p.agno));
    // Values bind by position: type, grade, letter if any, each excluded subject, then the year
    // twice. A new condition needs its value at the matching place.
    platform::Params params{p.codEns, static_cast<int>(platform::val(p.curso.numGra))};
    QString sql = QStringLiteral(
                      "SELECT pa.ape_pat_alu, pa.ape_mat_alu, pa.nom_alu, pa.ci_alu, AVG(NULLIF(pr.%1, 0)) AS rk"
                      " FROM postulantes pa JOIN promedios pr ON pr.ci_alu = pa.ci_alu"
                      " WHERE pr.cod_ens = ? AND pr.num_gra = ?")
                      .arg(columna);
    if (!p.curso.letCur.isEmpty()) {
        sql += QStringLiteral(" AND pr.letra_curso = ?");
        params << p.curso.letCur;
    }
    for (int asignatura : p.fuera) {
        sql += QStringLiteral(" AND pr.cod_asi <> ?");
        params << asignatura;
    }
    sql += QStringLiteral(" AND pr.%1 > 0 AND pr.agno = ?"
                          " AND EXISTS (SELECT 1 FROM alu_x_cur a WHERE a.ci_alu = pa.ci_alu AND a.agno = ?"
                          " AND a.activo_alu = 'SI')"
                          " GROUP BY pa.ci_alu, pa.ape_pat_alu, pa.ape_mat_alu, pa.nom_alu"
                          " ORDER BY AVG(NULLIF(pr.%2, 0)) IS NULL, rk DESC, pa.ape_pat_alu, pa.ape_mat_alu, pa.nom_alu, pa.ci_alu")
               .arg(filtro, columna);
    params << agno << agno;
    platform::RecordSet rs = cn.query(sql, params);
    std::vector<FilaRanking> filas;
    // Advances only on rows with an average. Ties still get consecutive numbers: 6.5, 6.5 and 6.0
    // become 1, 2 and 3.
    int posicion = 1;
    for (; !rs.eof(); rs.moveNext()) {
        FilaRanking f;
        f.nombre = QStringList{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString()}.join(QLatin1Char(' '));
        f.ciAlu = rs.field(3).toString();
        const platform::Field rk = rs.field(4);
        if (rk.isNull()) {
            f.posicion = QStringLiteral("-");
            f.promedio = CeldaPromedioRanking(std::nullopt);
        } else {
            f.posicion = QString::number(posicion++);
            f.promedio = CeldaPromedioRanking(rk.toDouble());
        }
        filas.push_back(f);
    }
    return filas;
}

}  // namespace kalmeo::students
