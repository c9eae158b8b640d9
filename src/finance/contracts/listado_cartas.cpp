/*
 * Finds the families of a course whose enrolment fee for the following year is unpaid, and prints
 * one letter for each. The first functions fill the choices of year, teaching type, grade and
 * letter that make up a CursoAviso. BuscaAvisos reads the course's candidates and keeps those that
 * HermanosMayoresAviso, through HermanoMayor, finds at the head of their guardian's children.
 * ImprimeAvisos then takes the guardians' RUTs from its caller and composes and prints their
 * letters. The year handed around is the chosen one, Y: course places are read for Y, guardian
 * links and fees for Y + 1.
 */
#include "finance/contracts/listado_cartas.h"

#include "platform/marcas_sql.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace kalmeo::finance {

using platform::Connection;

QStringList AgnosListadoCartas(Connection& cn)
{
    const int actual = cn.scalar(QStringLiteral("SELECT YEAR(CURRENT_DATE)")).toInt();
    return {QString::number(actual), QString::number(actual - 1)};
}

std::vector<ItemListado> TiposListadoCartas(Connection& cn)
{
    std::vector<ItemListado> v;
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT des_ens AS texto, cod_ens AS keyf FROM codigos_ensenanza ORDER BY ord_ens"));
    // Columns are read by position, so the SELECT must keep the text first and the code second,
    // the order of ItemListado's fields.
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return v;
}

namespace {

QStringList columnaListado(const platform::RecordSet& rs)
{
    QStringList v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v << rs.at(i, 0).toString();
    return v;
}

// The guardian links a notice follows: apo_x_alu rows of the year whose enrolment fee the letter
// asks for (the one bound to `?`) with their change mark 'NO', and every apo_x_alu_temp row. An
// earlier year's row names a former guardian once the guardian changed for that year: neither listed
// nor the head of the family.
const char* const kVinculosAviso = "(SELECT ci_alu, rut_apo FROM apo_x_alu WHERE agno = ? AND cambio_apo = 'NO' "
                                   "UNION SELECT ci_alu, rut_apo FROM apo_x_alu_temp)";

}  // namespace

QStringList GradosListadoCartas(const QString& codEns, Connection& cn)
{
    // No year is asked for, so grades of any year's course rows appear.
    return columnaListado(cn.query(
        QStringLiteral("SELECT DISTINCT num_gra FROM alu_x_cur WHERE cod_ens = ? ORDER BY num_gra"), {codEns}));
}

QStringList LetrasListadoCartas(const QString& codEns, const QString& numGra, Connection& cn)
{
    // The grade is bound as a number; a text that is not one becomes 0.
    return columnaListado(cn.query(QStringLiteral("SELECT DISTINCT let_cur FROM alu_x_cur WHERE cod_ens = ? AND num_gra = ? "
                                                  "AND let_cur IS NOT NULL ORDER BY let_cur"),
                                   {codEns, numGra.trimmed().toInt()}));
}

QString HermanoMayor(std::vector<HijoAviso> hijos)
{
    if (hijos.empty())
        return {};
    // The list is the function's own copy, so sorting it leaves the caller's order alone.
    std::sort(hijos.begin(), hijos.end(), [](const HijoAviso& a, const HijoAviso& b) {
        if (a.ordEns != b.ordEns)
            return a.ordEns > b.ordEns;
        if (a.numGra != b.numGra)
            return a.numGra > b.numGra;
        if (a.nacimiento != b.nacimiento) {
            // Two unknown dates are equal and never get here, so exactly one is missing and the
            // known one goes first.
            if (!a.nacimiento.isValid() || !b.nacimiento.isValid())
                return a.nacimiento.isValid();
            return a.nacimiento < b.nacimiento;
        }
        // The RUN, compared as text, settles full ties, so the result does not depend on the order
        // in which the rows were read.
        return a.ciAlu < b.ciAlu;
    });
    return hijos.front().ciAlu;
}

QSet<QString> HermanosMayoresAviso(const QStringList& alumnos, const QString& agno, Connection& cn)
{
    QSet<QString> mayores;
    // Leaves before a query with an empty IN list would be built.
    if (alumnos.isEmpty())
        return mayores;
    const QString vinculos = QString::fromLatin1(kVinculosAviso);
    const QString marcas = platform::marcasSql(alumnos.size());
    const int proximo = agno.trimmed().toInt() + 1;
    // The year goes first because the mark inside kVinculosAviso stands in the FROM clause, ahead
    // of those of the IN list.
    platform::Params params{proximo};
    for (const QString& a : alumnos)
        params << a;
    // Each student's guardian: the lowest RUT among his links.
    const platform::RecordSet guardianes = cn.query(
        QStringLiteral("SELECT v.ci_alu, MIN(v.rut_apo) FROM %1 v WHERE v.ci_alu IN (%2) GROUP BY v.ci_alu")
            .arg(vinculos, marcas),
        params);
    QHash<QString, QString> guardianDe;
    QStringList ruts;
    for (qsizetype i = 0; i < guardianes.recordCount(); ++i) {
        const QString rut = guardianes.at(i, 1).toString();
        guardianDe.insert(guardianes.at(i, 0).toString(), rut);
        // Brothers and sisters in the list share a guardian, who is asked for once.
        if (!ruts.contains(rut))
            ruts << rut;
    }
    if (ruts.isEmpty())
        return mayores;
    // Those guardians' children enrolled and placed in the year, all families in one read.
    platform::Params porHijos{proximo, agno.trimmed().toInt()};
    for (const QString& r : ruts)
        porHijos << r;
    // Links are those of Y + 1, but the enrolments compared are those of Y, hence the two years
    // ahead of the RUTs. Grouping gives one row per guardian and child even when a join repeats
    // the child. A teaching type without an order counts as 0, below the positive ones.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT v.rut_apo, m.ci_alu, MAX(COALESCE(ce.ord_ens, 0)), MAX(m.num_gra), MAX(p.fec_nacalu) "
                       "FROM %1 v "
                       "JOIN matriculas m ON m.ci_alu = v.ci_alu AND m.anno_mat = ? AND UPPER(m.activo_alu) = 'SI' "
                       "LEFT JOIN codigos_ensenanza ce ON ce.cod_ens = m.cod_ens "
                       "LEFT JOIN postulantes p ON p.ci_alu = m.ci_alu "
                       "WHERE v.rut_apo IN (%2) AND EXISTS (SELECT 1 FROM alu_x_cur ac WHERE ac.ci_alu = m.ci_alu "
                       "AND ac.let_cur IS NOT NULL AND ac.let_cur <> '') "
                       "GROUP BY v.rut_apo, m.ci_alu")
            .arg(vinculos, platform::marcasSql(ruts.size())),
        porHijos);
    QHash<QString, std::vector<HijoAviso>> hijosDe;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        hijosDe[rs.at(i, 0).toString()].push_back(
            {rs.at(i, 1).toString(), rs.at(i, 2).toInt(), rs.at(i, 3).toInt(), rs.at(i, 4).toDate()});
    // The head is chosen among all the guardian's children, not just those of the list. With A in
    // grade 8 and B in grade 3 of one teaching type, only A is kept; if the list holds B alone,
    // nobody is. A guardian without children read gives an empty RUN, which matches no student.
    for (const QString& a : alumnos) {
        const auto g = guardianDe.constFind(a);
        if (g != guardianDe.constEnd() && HermanoMayor(hijosDe.value(*g)) == a)
            mayores.insert(a);
    }
    return mayores;
}

std::vector<FilaAviso> BuscaAvisos(const CursoAviso& curso, Connection& cn)
{
    const int agno = curso.agno.trimmed().toInt();
    // The inner joins do the filtering: a student without a link, an active enrolment for Y + 1 or
    // an unpaid month 2 drops out. The values follow the marks in the text: three times Y + 1
    // (links, enrolment, fee), then the course, then Y for the course place.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT DISTINCT ac.ci_alu, a.rut_apo, CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu), "
                       "CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo), fm.estado_mens "
                       "FROM alu_x_cur ac JOIN %1 axa ON axa.ci_alu = ac.ci_alu "
                       "JOIN apoderados a ON a.rut_apo = axa.rut_apo JOIN postulantes p ON p.ci_alu = ac.ci_alu "
                       "JOIN matriculas m ON m.ci_alu = ac.ci_alu AND m.activo_alu = 'SI' AND m.fec_retiro = '1111-11-11' "
                       "AND m.anno_mat = ? "
                       "JOIN fnza_mensualidad fm ON fm.run_apo = a.rut_apo AND fm.mes = 2 AND fm.agno = ? "
                       "AND fm.estado_mens = 'impg' "
                       "WHERE ac.cod_ens = ? AND ac.num_gra = ? AND ac.let_cur = ? AND ac.agno = ? "
                       "AND ac.fec_cam = '1111-11-11' ORDER BY ac.ci_alu, a.rut_apo")
            .arg(QString::fromLatin1(kVinculosAviso)),
        {agno + 1, agno + 1, agno + 1, curso.codEns, curso.numGra.trimmed().toInt(), curso.letra.trimmed(), agno});
    // A student linked to two guardians comes back in two rows but is asked about once.
    QStringList alumnos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        if (!alumnos.contains(rs.at(i, 0).toString()))
            alumnos << rs.at(i, 0).toString();
    // Takes Y as it is, since the function adds the one itself.
    const QSet<QString> mayores = HermanosMayoresAviso(alumnos, curso.agno, cn);
    std::vector<FilaAviso> filas;
    QSet<QString> vistos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString ci = rs.at(i, 0).toString();
        // Rows come ordered by student and guardian RUT, so the row kept for each student is the
        // one with the lowest RUT among those that met the conditions.
        if (vistos.contains(ci))
            continue;
        vistos.insert(ci);
        if (mayores.contains(ci))
            filas.push_back({rs.at(i, 1).toString(), rs.at(i, 2).toString(), rs.at(i, 3).toString(), ci,
                             rs.at(i, 4).toString()});
    }
    return filas;
}

ResultadoContrato ImprimeAvisos(const CursoAviso& curso, const QStringList& apoderados, Connection& cn)
{
    ResultadoContrato total;
    if (apoderados.isEmpty())
        return total;
    // The letters are filed under Y + 1, and both calls below must use the same year and course
    // code to meet on the same letters.
    const QString proximo = QString::number(curso.agno.trimmed().toInt() + 1);
    for (const QString& rut : apoderados) {
        const std::optional<ResultadoContrato> r = CartaAvisoSMC00_Apo(rut, proximo, curso.codnumlet(), cn);
        // A guardian without a result is passed over and the others still get their letters.
        if (!r)
            continue;
        // One letter composed is enough to make the whole run count as generated.
        total.generado |= r->generado;
        total.avisos.insert(total.avisos.end(), r->avisos.begin(), r->avisos.end());
    }
    // Runs after the loop, when the letters are composed, and is limited to the same guardians.
    // The reports come from this call alone; those of the single letters are not carried over, so
    // no letter is handed back twice.
    if (const auto r = CartaAvisoSMC00_Curso(proximo, curso.codnumlet(), cn, apoderados))
        total.informes = r->informes;
    return total;
}

}  // namespace kalmeo::finance
