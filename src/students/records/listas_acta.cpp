/*
 * Fills the choosing lists of the records window with one-column queries, plus one list of
 * students built as display text. Grades and letters come from one of two tables: when the asked
 * year equals the working year as text they are read from `cursos`, otherwise from `acta_act_cur`.
 * The calls narrow one another: the teaching code and the year select the grades, and these
 * together with a grade select the letters. Nothing is kept between calls, so the caller passes
 * the connection and the years again.
 */
#include "students/records/listas_acta.h"

namespace kalmeo::students {

namespace {

// Reads on from the current row and drops rows whose first column is NULL, so a list can be
// shorter than the result.
QStringList primeraColumna(platform::RecordSet rs)
{
    QStringList lista;
    for (; !rs.eof(); rs.moveNext())
        if (!rs.field(0).isNull())
            lista << rs.field(0).toString();
    return lista;
}

}  // namespace

QStringList AnnosActas(const QString& annoActual, platform::Connection& cn)
{
    const int actual = annoActual.toInt();
    QStringList annos;
    // Text that is not a number becomes 0 in `actual` and so takes the stored records' branch.
    // With "2006" the loop gives 2004, 2005 and 2006 without asking the database.
    if (actual >= 2004) {
        for (int a = 2004; a <= actual; ++a)
            annos << QString::number(a);
        return annos;
    }
    annos = primeraColumna(cn.query(QStringLiteral("SELECT DISTINCT AGNO FROM acta_act_cur ORDER BY AGNO")));
    return annos.isEmpty() ? QStringList{annoActual} : annos;
}

QStringList ModalidadesActa(platform::Connection& cn)
{
    return primeraColumna(cn.query(QStringLiteral("SELECT CONCAT(cod_ens, ' - ', des_ens) FROM codigos_ensenanza "
                                                  "WHERE cod_ens >= '110' AND cod_ens < '996' ORDER BY ord_ens, cod_ens")));
}

QStringList NivelesActa(const QString& codEns, const QString& agno, const QString& annoActual, platform::Connection& cn)
{
    if (agno == annoActual)
        return primeraColumna(cn.query(QStringLiteral("SELECT DISTINCT num_gra FROM cursos WHERE cod_ens = ? AND agno = ? "
                                                      "ORDER BY num_gra"),
                                       {codEns, agno}));
    return primeraColumna(cn.query(QStringLiteral("SELECT DISTINCT COD_GRA FROM acta_act_cur WHERE COD_ENS = ? AND AGNO = ? "
                                                  "ORDER BY COD_GRA"),
                                   {codEns, agno}));
}

QStringList LetrasActa(const QString& codEns, const QString& numGra, const QString& agno, const QString& annoActual,
                       platform::Connection& cn)
{
    if (agno == annoActual)
        return primeraColumna(cn.query(QStringLiteral("SELECT let_cur FROM cursos WHERE cod_ens = ? AND num_gra = ? "
                                                      "AND agno = ? ORDER BY let_cur"),
                                       {codEns, numGra.trimmed(), agno}));
    return primeraColumna(cn.query(QStringLiteral("SELECT LET_CUR FROM acta_act_cur WHERE COD_ENS = ? AND COD_GRA = ? "
                                                  "AND AGNO = ? ORDER BY LET_CUR"),
                                   {codEns, numGra.trimmed(), agno}));
}

QString RunDiezCaracteres(const QString& run)
{
    // "1234567-8" splits at the last dash into "1234567" and "-8" and becomes "01234567-8". A RUN
    // without a dash comes back trimmed but not padded, and more than eight digits are kept whole.
    const QString t = run.trimmed();
    const qsizetype guion = t.lastIndexOf(QLatin1Char('-'));
    if (guion < 0)
        return t;
    return t.left(guion).rightJustified(8, QLatin1Char('0')) + t.mid(guion);
}

QStringList AlumnosCertificado(const data::ClaveActa& k, platform::Connection& cn)
{
    QStringList lista;
    for (platform::RecordSet rs = cn.query(
             QStringLiteral("SELECT h.run_alu, h.APE_PAT, h.APE_MAT, h.NOMBRES FROM hist_alumno h "
                            "JOIN acta_sit_pro s ON s.run_alu = h.run_alu JOIN acta_nomina n ON n.run_alu = h.run_alu "
                            "AND n.AGNO = s.AGNO AND n.RBD = s.RBD WHERE s.RBD = ? AND s.AGNO = ? AND s.COD_ENS = ? "
                            "AND s.COD_GRA = ? AND s.LET_CUR = ? ORDER BY h.APE_PAT, h.APE_MAT, h.NOMBRES"),
             {k.rbd, k.agno, k.codEns, k.codGra, k.letCur});
         !rs.eof(); rs.moveNext())
        lista << RunDiezCaracteres(rs["run_alu"].toString()) + QStringLiteral(" - ") + rs["APE_PAT"].toString() +
                     QLatin1Char(' ') + rs["APE_MAT"].toString() + QLatin1Char(' ') + rs["NOMBRES"].toString();
    return lista;
}

}  // namespace kalmeo::students
