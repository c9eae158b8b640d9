#include "data/trabajo_cuartos.h"

#include <stdexcept>

namespace kalmeo::data {

namespace {

// "6.4" for 64 tenths: the columns take a decimal point whatever the workstation writes.
QString decimalCuartos(int decimas)
{
    return QStringLiteral("%1.%2").arg(decimas / 10).arg(decimas % 10);
}

// The mean of a period column's non-zero values, cut to three characters (a grade with one decimal);
// NULL when there is none.
QString mediaCortada(const QString& columna)
{
    return QStringLiteral("MID(SUM(IF(p.%1 <> 0.0, p.%1, 0)) / NULLIF(SUM(IF(p.%1 <> 0.0, 1, 0)), 0), 1, 3)").arg(columna);
}

QString comoDecimal(const QString& expresion)
{
    return QStringLiteral("CAST(%1 AS DECIMAL(6,4))").arg(expresion);
}

// The four value columns of a year table; `sufijo` is the fixed year label ("2025"). Y - 1 adds the
// 0.05 to the second-semester mean before its cut and none to the pair's mean.
QString columnasValores(const QString& sufijo, bool terceros)
{
    const QString p1 = mediaCortada(QStringLiteral("p1"));
    const QString p2 = mediaCortada(QStringLiteral("p2"));
    const QString ambos =
        terceros ? QStringLiteral("MID((%1 + %2) / 2, 1, 3)")
                       .arg(comoDecimal(p1),
                            comoDecimal(QStringLiteral("MID(SUM(IF(p.p2 <> 0.0, p.p2, 0)) / "
                                                       "NULLIF(SUM(IF(p.p2 <> 0.0, 1, 0)), 0) + 0.05, 1, 3)")))
                 : QStringLiteral("MID((%1 + %2) / 2 + 0.05, 1, 3)").arg(comoDecimal(p1), comoDecimal(p2));
    return QStringLiteral("%1 AS Prom_Prim_Sem_%4, %2 AS Prom_Seg_Sem_%4, "
                          "IF(SUM(p.p1) > 0 AND SUM(p.p2) > 0, %3, IF(SUM(p.p2) = 0, %1, %2)) AS Final_%4, "
                          "MID(SUM(IF(p.nf <> 0.0, p.nf, 0)) / NULLIF(SUM(IF(p.nf <> 0.0, 1, 0)), 0) + 0.05, 1, 3) "
                          "AS Prom_Final_%4")
        .arg(p1, p2, ambos, sufijo);
}

QString curso(const QString& sufijo)
{
    return QStringLiteral("MIN(c.agno) AS agno%1, MIN(CONCAT(c.num_gra, '° ', c.let_cur, ' ', ce.des_ens_abrev)) AS curso%1")
        .arg(sufijo.right(2));
}

const char* const kUneCurso =
    "JOIN alu_x_cur c ON c.ci_alu = p.ci_alu AND c.agno = p.agno AND c.cod_ens = p.cod_ens "
    "AND c.num_gra = p.num_gra AND c.let_cur = p.letra_curso "
    "JOIN codigos_ensenanza ce ON ce.cod_ens = p.cod_ens ";

}  // namespace

void CreaCuartosYTerceros(const CursoCuartos& k, platform::Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_cuartos, temp_terceros, temp_segundos, temp_primeros, "
                              "temp_promedios_segundos, temp_promedios_primeros"));
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_cuartos (PRIMARY KEY (Rut_Alu)) ENGINE=InnoDB AS "
                              "SELECT %1, p.ci_alu AS Rut_Alu, "
                              "MIN(CONCAT(po.nom_alu, ' ', po.ape_pat_alu, ' ', po.ape_mat_alu)) AS Alumno, %2 "
                              "FROM promedios p %3 JOIN postulantes po ON po.ci_alu = p.ci_alu "
                              "WHERE p.agno = ? AND p.cod_ens = ? AND p.num_gra = ? AND p.letra_curso = ? "
                              "AND c.activo_alu = 'SI' AND p.cod_asi NOT IN (13, 22) AND p.tipo_eva = 0 "
                              "GROUP BY p.ci_alu ORDER BY p.ci_alu")
                   .arg(curso(QStringLiteral("2025")), columnasValores(QStringLiteral("2025"), false),
                        QLatin1String(kUneCurso)),
               {k.anno, k.codEns, k.grado, k.letra});
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_terceros (PRIMARY KEY (ci_alu)) ENGINE=InnoDB AS "
                              "SELECT %1, p.ci_alu, %2 FROM promedios p %3 "
                              "WHERE p.agno = ? AND p.ci_alu IN (SELECT Rut_Alu FROM temp_cuartos) "
                              "AND p.cod_asi NOT IN (13, 22) AND p.tipo_eva = 0 GROUP BY p.ci_alu")
                   .arg(curso(QStringLiteral("2024")), columnasValores(QStringLiteral("2024"), true),
                        QLatin1String(kUneCurso)),
               {k.anno - 1});
}

void CreaAnnoAnterior(const QString& copia, int anno, const std::vector<FilaCienciasCuartos>& ciencias,
                      platform::Connection& cn)
{
    QString tablaAnno, sufijo;
    if (copia == QLatin1String("temp_promedios_segundos")) {
        tablaAnno = QStringLiteral("temp_segundos");
        sufijo = QStringLiteral("2023");
    } else if (copia == QLatin1String("temp_promedios_primeros")) {
        tablaAnno = QStringLiteral("temp_primeros");
        sufijo = QStringLiteral("2022");
    } else {
        throw std::invalid_argument("tabla de copia desconocida");
    }
    // Made and filled by one statement: every column of promedios with its type and default, so
    // the science rows take the defaults, and its key; its other indexes would only cost the fill.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE %1 (id BIGINT NOT NULL AUTO_INCREMENT, PRIMARY KEY (id)) "
                              "ENGINE=InnoDB AS SELECT * FROM promedios WHERE agno = ? "
                              "AND ci_alu IN (SELECT Rut_Alu FROM temp_cuartos) AND cod_asi NOT IN (13, 22) "
                              "AND NOT (cod_sec = '0011' AND cod_asi IN (3, 6, 7, 8))")
                   .arg(copia),
               {anno});
    if (!ciencias.empty()) {
        std::vector<platform::Params> filas;
        for (const FilaCienciasCuartos& f : ciencias)
            filas.push_back({f.ciAlu, f.codEns, f.grado, f.letra, QStringLiteral("0011"), 6,
                             decimalCuartos(f.p1Decimas), decimalCuartos(f.p2Decimas),
                             QStringLiteral("0.0"), QStringLiteral("0.0"), QStringLiteral("0.0"),
                             decimalCuartos(f.nfDecimas), anno, 0});
        cn.insertRows(QStringLiteral("INSERT INTO %1 (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, p2, "
                                     "p3, pg, ne, nf, agno, tipo_eva)")
                          .arg(copia),
                      filas);
    }
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE %1 (PRIMARY KEY (ci_alu)) ENGINE=InnoDB AS "
                              "SELECT %2, p.ci_alu, %3 FROM %4 p %5 "
                              "WHERE p.agno = ? AND p.cod_asi NOT IN (13, 22) AND p.tipo_eva = 0 GROUP BY p.ci_alu")
                   .arg(tablaAnno, curso(sufijo), columnasValores(sufijo, false), copia, QLatin1String(kUneCurso)),
               {anno});
}

}  // namespace kalmeo::data
