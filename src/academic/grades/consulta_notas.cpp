/*
 * Fills the pick lists and the result table of a read-only grade consultation. The subject and
 * evaluation lists supply the choices; the main query then takes one course, subject and
 * evaluation position and pairs the two semesters of each student. One SQL text serves both
 * semesters, with only the period number differing, and the stored strings become text in a last
 * step. Nothing is kept between calls: every function works from its arguments and the connection
 * it is given.
 */
#include "academic/grades/consulta_notas.h"

#include "common/lookups.h"

#include <algorithm>

namespace kalmeo::academic {

using common::ItemCodigo;
using common::textoCampo;

namespace {

// A null is left out, not kept as a blank, so the list can be shorter than the record set.
QStringList columna(const platform::RecordSet& rs)
{
    QStringList valores;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        if (!rs.at(i, 0).isNull())
            valores << textoCampo(rs.at(i, 0));
    return valores;
}

// CONCAT gives null as soon as one name part is null, and such a name ends up here as the text
// "Null".
QString oNull(const platform::Field& campo)
{
    return campo.isNull() ? QStringLiteral("Null") : campo.toString();
}

// One semester of the course's active students: RUN, name and grade string of the subject and type,
// by name, the first 100.
QString semestre(int periodo)
{
    // The six placeholders are bound in this order: subject, evaluation position, year, teaching
    // type, grade, letter. Only the period number is spliced into the text. The limit is applied
    // inside each semester, before the two are joined.
    return QStringLiteral(
               "SELECT n.ci_alu, CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu) AS nombre, n.nota, "
               "p.ape_pat_alu, p.ape_mat_alu, p.nom_alu FROM notas n "
               "JOIN alu_x_cur a ON a.agno = n.agno AND a.cod_ens = n.cod_ens AND a.num_gra = n.num_gra "
               "AND a.let_cur = n.letra_curso AND a.ci_alu = n.ci_alu "
               "JOIN postulantes p ON p.ci_alu = n.ci_alu "
               "WHERE n.cod_asi = ? AND n.num_per = %1 AND n.cod_eva = ? AND n.tipo_eva = 0 AND a.agno = ? "
               "AND a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? AND a.activo_alu = 'SI' "
               "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, n.ci_alu LIMIT 100")
        .arg(periodo);
}

}  // namespace

std::vector<ItemCodigo> AsignaturasConsulta(const QString& codEns, const QString& anno, const QString& letra,
                                            const QString& numGra, platform::Connection& cn)
{
    // The join does not compare the sector, so a subject code can match several rows; grouping by
    // code with MIN leaves one name for each.
    const platform::RecordSet rs =
        cn.query(QStringLiteral(
                     "SELECT MIN(s.nom_asi), n.cod_asi FROM notas n "
                     "JOIN subsectores s ON s.cod_ens = n.cod_ens AND s.num_gra = n.num_gra AND s.cod_asi = n.cod_asi "
                     "WHERE n.agno = ? AND n.cod_ens = ? AND n.letra_curso = ? AND n.num_gra = ? AND n.tipo_eva = 0 "
                     "GROUP BY n.cod_asi ORDER BY n.cod_asi"),
                 {anno, codEns, letra, numGra});
    std::vector<ItemCodigo> items;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        items.push_back({textoCampo(rs.at(i, 0)), textoCampo(rs.at(i, 1))});
    return items;
}

QStringList EvaluacionesConsulta(platform::Connection& cn)
{
    return columna(cn.query(QStringLiteral("SELECT des_eva FROM evaluaciones ORDER BY cod_eva")));
}

QString TextoSemestre(const QString& nota)
{
    // mid() past the end gives an empty string, so a short or empty grade string still yields
    // twelve slots: "6570" becomes "65 - 70 - " and ten blank ones. A half-filled slot such as "
    // 7" is kept as stored.
    QString texto;
    for (int k = 0; k < 12; ++k) {
        const QString ranura = nota.mid(2 * k, 2);
        texto += ranura.trimmed().isEmpty() ? QStringLiteral("    ") : ranura;
        texto += QStringLiteral(" - ");
    }
    return texto;
}

std::vector<FilaConsulta> ConsultaNotas(const QString& anno, const QString& codEns, const QString& numGra,
                                        const QString& letra, int codAsi, int evaluacion, platform::Connection& cn)
{
    const platform::Params delSemestre{codAsi, evaluacion, anno, codEns, numGra, letra};
    platform::Params valores = delSemestre;
    // The same six values are bound twice, twelve in all, because each subquery carries its own
    // placeholders.
    valores += delSemestre;
    const platform::RecordSet rs =
        cn.query(QStringLiteral(
                     "SELECT s0.ci_alu, s0.nombre, s0.nota, s1.nota FROM (%1) s0 JOIN (%2) s1 ON s1.ci_alu = s0.ci_alu "
                     "ORDER BY s0.nombre, s0.ci_alu")
                     .arg(semestre(0), semestre(1)),
                 valores);
    std::vector<FilaConsulta> filas;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        FilaConsulta f;
        f.rut = oNull(rs.at(i, 0));
        f.nombre = oNull(rs.at(i, 1));
        // Null is tested before the conversion to keep it apart from an empty string, which shows
        // as twelve blank slots.
        f.primerSemestre = rs.at(i, 2).isNull() ? QStringLiteral("Null") : TextoSemestre(rs.at(i, 2).toString());
        f.segundoSemestre = rs.at(i, 3).isNull() ? QStringLiteral("Null") : TextoSemestre(rs.at(i, 3).toString());
        filas.push_back(f);
    }
    return filas;
}

}  // namespace kalmeo::academic
