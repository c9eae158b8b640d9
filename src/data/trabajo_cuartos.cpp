#include "data/trabajo_cuartos.h"

#include <stdexcept>

namespace kalmeo::data {

namespace {

// "6.4" for 64 tenths: the columns take a decimal point whatever the workstation writes.
QString decimalCuartos(int decimas)
{
    return QStringLiteral("%1.%2").arg(decimas / 10).arg(decimas % 10);
}

// What a year's value columns are made of, per student, each summed once over the student's rows
// `p` (joined to their class list row, whose year, grade and letter `curso` names, and teaching type
// `ce`): the year and course, and for each period column the sum of its non-zero values and how many
// there are. The columns hold no NULL, so a column's plain sum is the first.
QString sumasAnno(const char* curso)
{
    return QStringLiteral("MIN(%1.agno) AS agno, MIN(CONCAT(%1.num_gra, '° ', %1.let_cur, ' ', ce.des_ens_abrev)) AS curso, ")
               .arg(QLatin1String(curso)) +
           QStringLiteral(
               "SUM(IF(p.p1 <> 0.0, p.p1, 0)) AS s1, SUM(IF(p.p1 <> 0.0, 1, 0)) AS n1, "
               "SUM(IF(p.p2 <> 0.0, p.p2, 0)) AS s2, SUM(IF(p.p2 <> 0.0, 1, 0)) AS n2, "
               "SUM(IF(p.nf <> 0.0, p.nf, 0)) AS sf, SUM(IF(p.nf <> 0.0, 1, 0)) AS nf");
}

// The mean of a period column's non-zero values from its sums `g.s*` and `g.n*`, plus `mas`, cut to
// three characters (a grade with one decimal); NULL when there is none.
QString mediaCortada(const QString& columna, const char* mas = "")
{
    return QStringLiteral("MID(g.s%1 / NULLIF(g.n%1, 0)%2, 1, 3)").arg(columna, QLatin1String(mas));
}

QString comoDecimal(const QString& expresion)
{
    return QStringLiteral("CAST(%1 AS DECIMAL(6,4))").arg(expresion);
}

// The year and course and the four value columns of a year table over the sums `g`; `sufijo` is
// the fixed year label ("2025"). Y - 1 adds the 0.05 to the second-semester mean before its cut and
// none to the pair's mean.
QString columnasValores(const QString& sufijo, bool terceros)
{
    const QString p1 = mediaCortada(QStringLiteral("1"));
    const QString p2 = mediaCortada(QStringLiteral("2"));
    const QString ambos =
        terceros ? QStringLiteral("MID((%1 + %2) / 2, 1, 3)").arg(comoDecimal(p1), comoDecimal(mediaCortada("2", " + 0.05")))
                 : QStringLiteral("MID((%1 + %2) / 2 + 0.05, 1, 3)").arg(comoDecimal(p1), comoDecimal(p2));
    return QStringLiteral("%1 AS Prom_Prim_Sem_%4, %2 AS Prom_Seg_Sem_%4, "
                          "IF(g.s1 > 0 AND g.s2 > 0, %3, IF(g.s2 = 0, %1, %2)) AS Final_%4, %5 AS Prom_Final_%4")
        .arg(p1, p2, ambos, sufijo, mediaCortada(QStringLiteral("f"), " + 0.05"));
}

QString curso(const QString& sufijo)
{
    return QStringLiteral("g.agno AS agno%1, g.curso AS curso%1").arg(sufijo.right(2));
}

// The table of an earlier year of the students of temp_cuartos, from their class list rows of
// `anno` and the averages of each (without religion and orientation), in one statement. The rows are
// read student by student from temp_cuartos in this order whatever the statistics say, as a server
// that has not counted a year's rows yet would otherwise read the whole year's; `ciencias` (when not
// null) takes the place of the science subjects, one row a student on the class list row of its
// course, typed as the averages' columns.
void creaTablaAnno(const QString& tabla, const QString& sufijo, bool terceros, int anno,
                   const std::vector<FilaCienciasCuartos>* ciencias, platform::Connection& cn)
{
    QString filas = QStringLiteral("SELECT c.ci_alu, c.agno, c.cod_ens, c.num_gra, c.let_cur, p.p1, p.p2, p.nf "
                                   "FROM temp_cuartos t STRAIGHT_JOIN alu_x_cur c FORCE INDEX (alu_x_cur_alumno) "
                                   "ON c.ci_alu = t.Rut_Alu AND c.agno = ? "
                                   "STRAIGHT_JOIN promedios p FORCE INDEX (promedios_alumno) ON p.ci_alu = c.ci_alu "
                                   "AND p.agno = c.agno AND p.cod_ens = c.cod_ens AND p.num_gra = c.num_gra "
                                   "AND p.letra_curso = c.let_cur WHERE p.cod_asi NOT IN (13, 22) AND p.tipo_eva = 0");
    QVariantList valores{anno};
    if (ciencias) {
        filas += QStringLiteral(" AND NOT (p.cod_sec = '0011' AND p.cod_asi IN (3, 6, 7, 8))");
        for (const FilaCienciasCuartos& f : *ciencias) {
            filas += QStringLiteral(" UNION ALL SELECT c.ci_alu, c.agno, c.cod_ens, c.num_gra, c.let_cur, "
                                    "CAST(? AS DECIMAL(3,1)), CAST(? AS DECIMAL(3,1)), CAST(? AS DECIMAL(3,1)) "
                                    "FROM alu_x_cur c FORCE INDEX (alu_x_cur_alumno) WHERE c.ci_alu = ? AND c.agno = ? "
                                    "AND c.cod_ens = ? AND c.num_gra = ? AND c.let_cur = ?");
            valores << decimalCuartos(f.p1Decimas) << decimalCuartos(f.p2Decimas) << decimalCuartos(f.nfDecimas)
                    << f.ciAlu << anno << f.codEns << f.grado << f.letra;
        }
    }
    cn.execute(QStringLiteral("CREATE OR REPLACE TEMPORARY TABLE %1 (PRIMARY KEY (ci_alu)) ENGINE=InnoDB AS "
                              "SELECT %2, g.ci_alu, %3 FROM (SELECT p.ci_alu, %4 FROM (%5) p "
                              "STRAIGHT_JOIN codigos_ensenanza ce ON ce.cod_ens = p.cod_ens GROUP BY p.ci_alu ORDER BY NULL) g")
                   .arg(tabla, curso(sufijo), columnasValores(sufijo, terceros), sumasAnno("p"), filas),
               valores);
}

}  // namespace

void CreaCuartosYTerceros(const CursoCuartos& k, platform::Connection& cn)
{
    // The course's class list first, by its index, and each student's rows after it, whatever the
    // statistics say.
    cn.execute(QStringLiteral("CREATE OR REPLACE TEMPORARY TABLE temp_cuartos (PRIMARY KEY (Rut_Alu)) ENGINE=InnoDB AS "
                              "SELECT %1, g.ci_alu AS Rut_Alu, g.Alumno, %2 FROM (SELECT p.ci_alu, %3, "
                              "MIN(CONCAT(po.nom_alu, ' ', po.ape_pat_alu, ' ', po.ape_mat_alu)) AS Alumno "
                              "FROM alu_x_cur c FORCE INDEX (alu_x_cur_curso) "
                              "STRAIGHT_JOIN promedios p FORCE INDEX (promedios_alumno) ON p.ci_alu = c.ci_alu "
                              "AND p.agno = c.agno AND p.cod_ens = c.cod_ens AND p.num_gra = c.num_gra "
                              "AND p.letra_curso = c.let_cur "
                              "STRAIGHT_JOIN postulantes po ON po.ci_alu = p.ci_alu "
                              "STRAIGHT_JOIN codigos_ensenanza ce ON ce.cod_ens = p.cod_ens "
                              "WHERE c.agno = ? AND c.cod_ens = ? AND c.num_gra = ? AND c.let_cur = ? "
                              "AND c.activo_alu = 'SI' AND p.cod_asi NOT IN (13, 22) AND p.tipo_eva = 0 "
                              "GROUP BY p.ci_alu ORDER BY NULL) g")
                   .arg(curso(QStringLiteral("2025")), columnasValores(QStringLiteral("2025"), false),
                        sumasAnno("c")),
               {k.anno, k.codEns, k.grado, k.letra});
    creaTablaAnno(QStringLiteral("temp_terceros"), QStringLiteral("2024"), true, k.anno - 1, nullptr, cn);
}

void CreaAnnoAnterior(const QString& tablaAnno, int anno, const std::vector<FilaCienciasCuartos>& ciencias,
                      platform::Connection& cn)
{
    QString sufijo;
    if (tablaAnno == QLatin1String("temp_segundos"))
        sufijo = QStringLiteral("2023");
    else if (tablaAnno == QLatin1String("temp_primeros"))
        sufijo = QStringLiteral("2022");
    else
        throw std::invalid_argument("tabla de año desconocida");
    creaTablaAnno(tablaAnno, sufijo, false, anno, &ciencias, cn);
}

}  // namespace kalmeo::data
