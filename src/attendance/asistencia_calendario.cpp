/*
 * Builds the parameterised SELECT for each kind of attendance list and runs the ones that fill the
 * calendar choices. ConsultaAsistencia touches no database: it returns the text, the values in
 * marker order and, when a required value is empty, a message in place of the text. The reading
 * functions below it all get their statement from it, and those that take a month first cut it to
 * three upper-case letters. No state is kept between calls, and nothing here catches a database
 * error, so that is left to the caller.
 */
#include "attendance/asistencia_calendario.h"

#include "common/fechas.h"
#include "common/lookups.h"
#include "common/sql_partes.h"

#include <array>

namespace kalmeo::attendance {

namespace {

// Text that is not a whole number becomes 0, so the statement then looks for year 0 instead of
// failing; " 2024 " gives 2024.
qint64 anioNumero(const QString& anno)
{
    return anno.trimmed().toLongLong();
}

// "Septiembre" becomes "SEP". A value that is already short only changes case, so applying this
// twice does no harm.
QString mesCorto(const QString& mes)
{
    return mes.left(3).toUpper();
}

// The first column of every row of the list of that kind.
QStringList primeraColumna(const ConsultaSql& consulta, platform::Connection& cn)
{
    // Runs the statement without testing isEmpty(), so it is meant for kinds that always carry
    // text; 4, 5 and 7 have no required values.
    const platform::RecordSet rs = cn.query(consulta.sql, consulta.valores);
    QStringList valores;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        valores << common::textoCampo(rs.at(i, 0));
    return valores;
}

}  // namespace

ConsultaSql ConsultaAsistencia(int tipo, const QString& anno, const QString& codEns, const QString& numGra,
                               const QString& letCur, const QString& mes, const QString& registros)
{
    // Tests for no characters, not for blanks: "" counts as missing, while " " passes and is bound
    // as it stands.
    auto faltan = [](std::initializer_list<const QString*> valores) {
        for (const QString* v : valores)
            if (v->isEmpty())
                return true;
        return false;
    };
    auto error = [] {
        platform::MessageRequest aviso;
        aviso.text = QStringLiteral("Error Interno: Problemas con los parametros para generar las Listas\n"
                                    "El programa se detendra.\n"
                                    "Notifique el problema para establecer soluciones");
        aviso.title = QStringLiteral("Error de Seleccion");
        aviso.icon = platform::Icon::Critical;
        // The sql stays empty, so isEmpty() tells the caller there is nothing to run and `falla`
        // carries the reason.
        ConsultaSql nada;
        nada.falla = aviso;
        return nada;
    };
    const qint64 agno = anioNumero(anno);
    switch (tipo) {
    case 1: {
        // The month is required only along with a records table, because only the subquery has a
        // marker for it.
        if (faltan({&codEns, &numGra, &letCur}) || (!registros.isEmpty() && faltan({&mes})))
            return error();
        // A student's record of the month is found by its key (one at most in the lateness table;
        // the attendance table, filled from outside too, may repeat one, and its saves write every
        // copy alike).
        const QString registro =
            registros.isEmpty()
                ? QString()
                : QStringLiteral(", (SELECT r.ASIS FROM %1 r WHERE r.CI_ALU = axc.CI_ALU AND r.COD_ENS = axc.COD_ENS "
                                 "AND r.NUM_GRA = axc.NUM_GRA AND r.LET_CUR = axc.LET_CUR AND r.FEC_MAT = m.FEC_MAT "
                                 "AND r.MES_ASIS = ? AND r.AGNO = axc.agno LIMIT 1)")
                      .arg(common::requireIdentifier(registros, "tabla"));
        // Values fill the markers by position. The subquery stands in the select list, ahead of
        // the WHERE, so its month has to come first: month, teaching type, grade, letter, year.
        // Without the subquery there are four markers and these four values.
        platform::Params valores{codEns, numGra, letCur, agno};
        if (!registros.isEmpty())
            valores.prepend(mes);
        // The year is bound once, against the enrolment, and axc.agno is tied to that column; a
        // second marker for it would shift the values.
        return {QStringLiteral(
                    "SELECT axc.CI_ALU, m.NUM_MAT, p.APE_PAT_ALU, p.APE_MAT_ALU, p.NOM_ALU, p.SEX_ALU, m.FEC_MAT, "
                    "m.FEC_RETIRO, axc.FEC_CAM, axc.FEC_ING_CURSO, axc.ACTIVO_ALU") +
                    registro +
                    QStringLiteral(" FROM alu_x_cur axc "
                    "JOIN matriculas m ON m.CI_ALU = axc.CI_ALU AND m.FEC_MAT = axc.FEC_MAT "
                    "JOIN postulantes p ON p.CI_ALU = axc.CI_ALU "
                    "WHERE axc.COD_ENS = ? AND axc.NUM_GRA = ? AND axc.LET_CUR = ? "
                    "AND m.anno_mat = ? AND axc.agno = m.anno_mat "
                    "AND (axc.ACTIVO_ALU = m.ACTIVO_ALU OR (axc.ACTIVO_ALU = 'NO' AND m.FEC_RETIRO = '1111-11-11')) "
                    "ORDER BY axc.FEC_ING_CURSO, m.NUM_MAT, p.APE_PAT_ALU, p.APE_MAT_ALU, p.NOM_ALU"),
                valores, {}};
    }
    case 2:
        if (faltan({&codEns, &numGra, &letCur, &mes}))
            return error();
        return {QStringLiteral("SELECT * FROM CAL_X_CUR WHERE COD_ENS = ? AND NUM_GRA = ? AND LET_CUR = ? "
                               "AND MES = ? AND agno = ?"),
                {codEns, numGra, letCur, mes.toUpper(), agno}, {}};
    case 4:
        return {QStringLiteral("SELECT DISTINCT NUM_GRA FROM CAL_X_CUR WHERE COD_ENS = ? AND MES = ? AND agno = ?"),
                {codEns, mes.toUpper(), agno}, {}};
    case 5:
        return {QStringLiteral(
                    "SELECT LET_CUR FROM CAL_X_CUR WHERE COD_ENS = ? AND NUM_GRA = ? AND MES = ? AND agno = ?"),
                {codEns, numGra, mes, agno}, {}};
    case 6:
        // Compares only the first three letters of the stored month, so a row holding a longer
        // month name is found too. The value passed must therefore be three letters itself.
        return {QStringLiteral("SELECT DISTINCT c.COD_ENS, e.DES_ENS FROM CAL_X_CUR c "
                               "JOIN codigos_ensenanza e ON e.COD_ENS = c.COD_ENS "
                               "WHERE UPPER(LEFT(c.MES, 3)) = ? AND c.agno = ?"),
                {mes.toUpper(), agno}, {}};
    case 7:
        return {QStringLiteral("SELECT DISTINCT MES FROM CAL_X_CUR WHERE agno = ?"), {agno}, {}};
    default:
        // Neither sql nor `falla`: nothing to run and nothing to tell the user, unlike the result
        // of error().
        return {};
    }
}

QStringList MesesConCalendario(const QString& anno, platform::Connection& cn)
{
    // One slot per month gives calendar order whatever order the rows come in, and merges values
    // that differ only in case or blanks: a name numbered 3 always lands in slot 2.
    std::array<QString, 12> nombres;
    for (const QString& valor : primeraColumna(ConsultaAsistencia(7, anno, {}, {}, {}, {}), cn)) {
        const QString nombre = common::NombreMesAbrev(valor.trimmed().toUpper());
        const int numero = common::NumeroMes(nombre);
        if (numero >= 1 && numero <= 12)
            nombres[static_cast<size_t>(numero - 1)] = nombre;
    }
    QStringList meses;
    for (const QString& nombre : nombres)
        if (!nombre.isEmpty())
            meses << nombre;
    return meses;
}

QStringList EnsenanzasConCalendario(const QString& mes, const QString& anno, platform::Connection& cn)
{
    const ConsultaSql consulta = ConsultaAsistencia(6, anno, {}, {}, {}, mesCorto(mes));
    const platform::RecordSet rs = cn.query(consulta.sql, consulta.valores);
    QStringList ensenanzas;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        ensenanzas << common::textoCampo(rs.at(i, 0)) + QLatin1Char(' ') + common::textoCampo(rs.at(i, 1));
    return ensenanzas;
}

QStringList GradosConCalendario(const QString& codEns, const QString& mes, const QString& anno,
                                platform::Connection& cn)
{
    return primeraColumna(ConsultaAsistencia(4, anno, codEns, {}, {}, mesCorto(mes)), cn);
}

QStringList LetrasConCalendario(const QString& codEns, const QString& numGra, const QString& mes, const QString& anno,
                                platform::Connection& cn)
{
    return primeraColumna(ConsultaAsistencia(5, anno, codEns, numGra, {}, mesCorto(mes)), cn);
}

DiasCalendario LeeDiasCalendario(const QString& anno, const QString& codEns, const QString& numGra,
                                 const QString& letCur, const QString& mes, platform::Connection& cn)
{
    DiasCalendario leido;
    const ConsultaSql consulta = ConsultaAsistencia(2, anno, codEns, numGra, letCur, mesCorto(mes));
    if (consulta.isEmpty()) {
        leido.falla = consulta.falla;
        return leido;
    }
    const platform::RecordSet rs = cn.query(consulta.sql, consulta.valores);
    // Without a row `dias` stays unset, which a caller can tell apart from a row whose text is
    // empty.
    if (!rs.isEmpty())
        leido.dias = common::textoCampo(rs.field(QStringLiteral("DIAS")));
    return leido;
}


}  // namespace kalmeo::attendance
