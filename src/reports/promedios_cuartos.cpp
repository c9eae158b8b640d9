/*
 * Loads four years of averages for one course in steps that depend on each other through the work
 * tables left on the connection. temp_cuartos names the students, their science rows of the two
 * earliest years are read and merged here, and the last query joins the year tables back to
 * temp_cuartos. The period text picks a column prefix, and that same lookup decides whether a
 * period is accepted, so the check and the query cannot disagree.
 */
#include "reports/promedios_cuartos.h"

#include "academic/grades/calculo_notas.h"
#include "reports/selectores_notas.h"

#include <array>
#include <map>
#include <stdexcept>

namespace kalmeo::reports {

namespace {

// An empty result means an unknown period, and the callers test for it. Only three fixed prefixes
// can come out, so no text from the caller reaches the column names in the SQL.
QString columnaCuartos(const QString& periodo)
{
    if (periodo == QLatin1String("PRIMER SEMESTRE"))
        return QStringLiteral("Prom_Prim_Sem_");
    if (periodo == QLatin1String("SEGUNDO SEMESTRE"))
        return QStringLiteral("Prom_Seg_Sem_");
    if (periodo == QLatin1String("ANUAL"))
        return QStringLiteral("Prom_Final_");
    return {};
}

// The science rows of the two years before the year before `anno` of the students of
// temp_cuartos, read together (student by student, whatever the statistics say) and merged per
// student and year: the earlier year's first.
std::array<std::vector<data::FilaCienciasCuartos>, 2> cienciasDeLosAnnos(int anno, platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT n.ci_alu, n.num_per, n.nota, n.cod_ens, n.num_gra, n.letra_curso, n.agno "
                                "FROM temp_cuartos t STRAIGHT_JOIN notas n FORCE INDEX (notas_alumno_anno) "
                                "ON n.ci_alu = t.Rut_Alu AND n.agno IN (?, ?) WHERE n.cod_sec = '0011' "
                                "AND n.cod_asi IN (3, 7, 8) ORDER BY n.agno, n.ci_alu, n.num_per"),
                 {anno - 3, anno - 2});
    // Index 0 is the year anno - 3 and index 1 the year anno - 2: for 2025, 2022 and 2023. The
    // query's order by period carries over to each student's vector, which CienciasCuartos relies
    // on.
    std::array<std::map<QString, std::vector<NotaCienciasCuartos>>, 2> porAlumno;
    for (qsizetype r = 0; r < rs.recordCount(); ++r)
        porAlumno[rs.at(r, 6).toLongLong() == anno - 2 ? 1 : 0][rs.at(r, 0).toString()].push_back(
            {static_cast<int>(rs.at(r, 1).toLongLong()), rs.at(r, 2).toString(), rs.at(r, 3).toString(),
             static_cast<int>(rs.at(r, 4).toLongLong()), rs.at(r, 5).toString()});
    std::array<std::vector<data::FilaCienciasCuartos>, 2> filas;
    for (size_t k = 0; k < 2; ++k)
        for (const auto& [ciAlu, notas] : porAlumno[k])
            filas[k].push_back(CienciasCuartos(ciAlu, notas));
    return filas;
}

}  // namespace

std::optional<QString> ValidaCuartos(const QString& periodo, const QString& anno)
{
    if (columnaCuartos(periodo).isEmpty())
        return QStringLiteral("Debe seleccionar un Período");
    if (!annoDeTexto(anno))
        return QStringLiteral("El año \"%1\" no es válido.").arg(anno);
    return std::nullopt;
}

int AnualCienciasCentesimas(int p1Decimas, int p2Decimas)
{
    if (p1Decimas > 0 && p2Decimas > 0)
        return (p1Decimas + p2Decimas) * 5;
    // With a single period of 58 the result is 580; with neither it is 0, which stands for no
    // value.
    return (p1Decimas > 0 ? p1Decimas : p2Decimas) * 10;
}

data::FilaCienciasCuartos CienciasCuartos(const QString& ciAlu, const std::vector<NotaCienciasCuartos>& filas)
{
    data::FilaCienciasCuartos f;
    f.ciAlu = ciAlu;
    long long suma[2] = {0, 0};
    long long cuenta[2] = {0, 0};
    for (const NotaCienciasCuartos& n : filas) {
        // Set before the period filter, so the student's last row decides the course, even when
        // its marks are then skipped.
        f.codEns = n.codEns;
        f.grado = n.grado;
        f.letra = n.letra;
        // numPer indexes the two-element sums below, so any other period has to be left out here.
        if (n.numPer != 0 && n.numPer != 1)
            continue;
        // The marks of the three subjects go into one sum per period, so a subject with more marks
        // weighs more. A string shorter than 20 characters gives empty slots, which read as 0 and
        // are not counted.
        for (int i = 0; i < 10; ++i) {
            const QString ranura = n.nota.mid(2 * i, 2);
            int valor = 0;
            for (const QChar c : ranura.trimmed()) {
                if (!c.isDigit())
                    break;
                valor = valor * 10 + c.digitValue();
            }
            if (valor > 0) {
                suma[n.numPer] += valor;
                ++cuenta[n.numPer];
            }
        }
    }
    f.p1Decimas = cuenta[0] > 0 ? academic::CocientePar(suma[0], cuenta[0]) : 0;
    f.p2Decimas = cuenta[1] > 0 ? academic::CocientePar(suma[1], cuenta[1]) : 0;
    // The column holds one decimal: 6,25 is kept as 6,3, as the column rounds it.
    f.nfDecimas = academic::CocienteMitadArriba(AnualCienciasCentesimas(f.p1Decimas, f.p2Decimas), 10);
    return f;
}

platform::RecordSet CargaPromediosCuartos(const data::CursoCuartos& curso, const QString& periodo,
                                          platform::Connection& cn)
{
    // Checked before the first table is created, so a bad period leaves the connection as it was.
    if (columnaCuartos(periodo).isEmpty())
        throw std::invalid_argument("período sin consulta");
    data::CreaCuartosYTerceros(curso, cn);
    // Needs temp_cuartos from the step above, as its science query starts from that table.
    CreaAnnosAnteriores(curso.anno, cn);
    return LeeResultadoCuartos(periodo, cn);
}

void CreaAnnosAnteriores(int anno, platform::Connection& cn)
{
    const auto ciencias = cienciasDeLosAnnos(anno, cn);
    data::CreaAnnoAnterior(QStringLiteral("temp_segundos"), anno - 2, ciencias[1], cn);
    data::CreaAnnoAnterior(QStringLiteral("temp_primeros"), anno - 3, ciencias[0], cn);
}

platform::RecordSet LeeResultadoCuartos(const QString& periodo, platform::Connection& cn)
{
    const QString c = columnaCuartos(periodo);
    if (c.isEmpty())
        throw std::invalid_argument("período sin consulta");
    // The LEFT JOINs keep a student who has no row in an earlier year, with nulls in that year's
    // three columns.
    return cn.query(QStringLiteral("SELECT cu.Rut_Alu, cu.Alumno, cu.agno25 AS `Año`, cu.curso25 AS Curso, cu.%1, "
                                   "te.agno24 AS `Año`, te.curso24 AS Curso, te.%2, "
                                   "se.agno23 AS agno, se.curso23 AS curso, se.%3, "
                                   "pr.agno22 AS agno, pr.curso22 AS curso, pr.%4 "
                                   "FROM temp_cuartos cu LEFT JOIN temp_terceros te ON te.ci_alu = cu.Rut_Alu "
                                   "LEFT JOIN temp_segundos se ON se.ci_alu = cu.Rut_Alu "
                                   "LEFT JOIN temp_primeros pr ON pr.ci_alu = cu.Rut_Alu ORDER BY cu.Rut_Alu")
                        .arg(c + QStringLiteral("2025"), c + QStringLiteral("2024"), c + QStringLiteral("2023"),
                             c + QStringLiteral("2022")));
}

}  // namespace kalmeo::reports
