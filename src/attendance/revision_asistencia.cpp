/*
 * Supports the monthly, weekly and daily review of course attendance, reading calendars and
 * records through the connection passed in and keeping nothing between calls. The first queries
 * supply the choices that narrow down to a course, whose text form CursoDeItem splits back into
 * its key. That key then drives the absence list, with its enrolment count, and the change of a
 * day's review mark. Month names are cut to a three-letter code before they reach a query, while
 * the enrolment rule works with the month's number.
 */
#include "attendance/revision_asistencia.h"

#include "attendance/registros.h"
#include "common/fechas.h"
#include "common/lookups.h"
#include "data/asistencia.h"

#include <QHash>

namespace kalmeo::attendance {

using platform::MessageRequest;
using platform::Params;

namespace {

QString codigoDeMes(const QString& mesNombre)
{
    // Blanks are trimmed before the cut, so " Marzo" still gives "MAR" and not " MA".
    return mesNombre.trimmed().left(3).toUpper();
}

// The shift condition of the courses `c`.
QString condicionJornada(int jornada, Params& valores)
{
    // The value is appended here while the caller appends the text, so both must be placed before
    // any later condition with its own placeholder. Shift 0 adds "2" and shift 1 adds "3"; any
    // other number adds neither text nor value, which leaves all shifts in. The text relies on the
    // caller's query naming the courses `c`.
    if (jornada == 0 || jornada == 1) {
        valores << (jornada == 0 ? QStringLiteral("2") : QStringLiteral("3"));
        return QStringLiteral(" AND c.COD_JOR = ?");
    }
    return {};
}

QDate fecha(const platform::Field& campo)
{
    // A database null becomes a null QDate, which EsFechaNinguna takes as no date, just like the
    // none-date.
    return campo.isNull() ? QDate() : campo.toDate();
}

}  // namespace

QString MesCompleto(const QString& codigo)
{
    return common::NombreMesAbrev(codigo);
}

int NumeroMesCompleto(const QString& nombre)
{
    const QString clave = nombre.toUpper();
    for (int m = 1; m <= 12; ++m)
        if (clave == common::NombreMes(m).toUpper())
            return m;
    return 0;
}

QString ItemDia(int dia)
{
    // The zero padding to two digits is what lets DiaDeItem read the day from a fixed width at the
    // end.
    return QStringLiteral("Día %1").arg(dia, 2, 10, QLatin1Char('0'));
}

int DiaDeItem(const QString& item)
{
    // "Día 05" gives "05" and so 5; text that is not a number gives 0, the value used for no day.
    return item.right(2).trimmed().toInt();
}

QStringList EnsenanzasDelMes(const QString& mesNombre, int anno, platform::Connection& cn)
{
    QHash<QString, QString> descripciones;
    const platform::RecordSet tipos = cn.query(QStringLiteral("SELECT COD_ENS, DES_ENS FROM CODIGOS_ENSENANZA"));
    for (qsizetype i = 0; i < tipos.recordCount(); ++i) {
        const QString codigo = tipos.at(i, 0).toString();
        // When a code comes twice, the first description read is kept.
        if (!descripciones.contains(codigo))
            descripciones.insert(codigo, tipos.at(i, 1).toString());
    }
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT COD_ENS FROM CAL_X_CUR WHERE MES = ? AND AGNO = ? ORDER BY COD_ENS, NUM_GRA, LET_CUR"),
        {codigoDeMes(mesNombre), anno});
    QStringList items;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString codigo = rs.at(i, 0).toString();
        const auto d = descripciones.constFind(codigo);
        if (d == descripciones.constEnd())
            continue;
        const QString item = codigo + QStringLiteral(" - ") + *d;
        // The query returns a row per course, so a type with several courses repeats; skipping the
        // repeats keeps the order of the first ones.
        if (!items.contains(item))
            items << item;
    }
    return items;
}

bool DiaConClases(const QString& mesNombre, int dia, int anno, platform::Connection& cn)
{
    // SUBSTRING counts from 1 as days do, so the day goes in unshifted. A day past the end of DIAS
    // gives an empty text, which lies outside '1' to '9' and finds nothing.
    return common::ExisteRegistro(QStringLiteral("CAL_X_CUR"),
                                  QStringLiteral("MES = ? AND AGNO = ? AND SUBSTRING(DIAS, ?, 1) BETWEEN '1' AND '9'"),
                                  {codigoDeMes(mesNombre), anno, dia}, cn);
}

QStringList GradosDeJornada(const QString& codEns, int jornada, int anno, platform::Connection& cn)
{
    Params valores{codEns, anno};
    const QString condicion = condicionJornada(jornada, valores);
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT DISTINCT c.NUM_GRA FROM CURSOS c WHERE c.COD_ENS = ? AND c.AGNO = ?") + condicion +
            QStringLiteral(" ORDER BY c.NUM_GRA"),
        valores);
    QStringList grados;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        grados << rs.at(i, 0).toString();
    return grados;
}

QStringList LetrasDeGrado(const QString& codEns, const QString& grado, int jornada, const QString& mesNombre,
                          ModoRevision modo, int dia, int anno, platform::Connection& cn)
{
    // Values must follow the order of the placeholders in the finished text: the month stands
    // first because the JOIN precedes the WHERE, then come the course and year, the shift if there
    // is one, and last the day.
    Params valores{codigoDeMes(mesNombre), codEns, grado, anno};
    QString sql = QStringLiteral(
        "SELECT c.LET_CUR FROM CURSOS c JOIN CAL_X_CUR cal ON cal.COD_ENS = c.COD_ENS AND cal.NUM_GRA = c.NUM_GRA "
        "AND cal.LET_CUR = c.LET_CUR AND cal.AGNO = c.AGNO AND cal.MES = ? "
        "WHERE c.COD_ENS = ? AND c.NUM_GRA = ? AND c.AGNO = ?");
    sql += condicionJornada(jornada, valores);
    if (modo == ModoRevision::Diario) {
        // Only "2" is left out: courses with errors ("4") remain on offer, and so do those without
        // classes that day.
        sql += QStringLiteral(" AND SUBSTRING(cal.DIAS, ?, 1) <> '2'");
        valores << dia;
    }
    sql += QStringLiteral(" ORDER BY c.LET_CUR");
    const platform::RecordSet rs = cn.query(sql, valores);
    QStringList letras;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        letras << rs.at(i, 0).toString();
    return letras;
}

QString ItemCurso(const CursoRevision& curso)
{
    return curso.codEns + QStringLiteral(" - ") + curso.numGra + QStringLiteral("º ") + curso.letCur;
}

CursoRevision CursoDeItem(const QString& item)
{
    CursoRevision c;
    // The teaching code is taken by width, so it must have exactly three characters for the item
    // to survive the trip through ItemCurso and back.
    c.codEns = item.left(3);
    const qsizetype guion = item.indexOf(QStringLiteral(" - "));
    const qsizetype grado = item.indexOf(QStringLiteral("º "));
    // A missing "º " gives -1 and is caught by the same test. The course then returns with grade
    // and letter empty, which MarcaRevision ignores.
    if (guion < 0 || grado < guion)
        return c;
    // In "110 - 1º A" the dash text starts at 3 and "º " at 7, so the grade is the 7 - 3 - 3 = 1
    // character from 6, "1", and the letter is what follows from 9, "A".
    c.numGra = item.mid(guion + 3, grado - guion - 3);
    c.letCur = item.mid(grado + 2);
    return c;
}

bool CuentaEnMatricula(const FechasMatricula& f, int mes, int dia)
{
    // Leaving the course: the withdrawal from the school, or else the move to another course.
    QDate salida;
    if (!EsFechaNinguna(f.fecRetiro))
        salida = f.fecRetiro;
    else if (!EsFechaNinguna(f.fecCam))
        salida = f.fecCam;
    // Without a leaving date the student counts at once, and the enrolment month is not looked at.
    if (!salida.isValid())
        return true;
    // An enrolment without a valid date gets month 0, which is never later than the month asked
    // for.
    const int mesMatricula = f.fecMat.isValid() ? f.fecMat.month() : 0;
    if (mesMatricula > mes)
        return false;
    // Leaving on 15 March counts for March on days 1 to 15 and for the whole month (day 0), but
    // not on day 16 or in April. The day of leaving itself still counts here, whereas SituacionDia
    // already gives Retirado on it.
    return salida.month() > mes || (salida.month() == mes && dia <= salida.day());
}

ListaAusentes ListaDeAusentes(const CursoRevision& curso, const QString& mesNombre, ModoRevision modo, int dia,
                              int anno, platform::Connection& cn)
{
    ListaAusentes lista;
    // The weekly mode skips only the names; the enrolment count below is still made.
    if (modo != ModoRevision::Semana) {
        // The year goes in twice, once for the attendance record and once for the student's place
        // in the course; without the second, a place held in another year would match too.
        Params valores{codigoDeMes(mesNombre), anno, anno, curso.codEns, curso.numGra, curso.letCur};
        QString sql = QStringLiteral(
            "SELECT a.CI_ALU, p.APE_PAT_ALU, p.APE_MAT_ALU, p.NOM_ALU, a.ASIS FROM ASISTENCIA a "
            "JOIN ALU_X_CUR x ON x.CI_ALU = a.CI_ALU AND x.COD_ENS = a.COD_ENS AND x.NUM_GRA = a.NUM_GRA "
            "AND x.LET_CUR = a.LET_CUR "
            "JOIN POSTULANTES p ON p.CI_ALU = a.CI_ALU "
            "WHERE a.MES_ASIS = ? AND a.AGNO = ? AND x.AGNO = ? AND a.COD_ENS = ? AND a.NUM_GRA = ? AND a.LET_CUR = ?");
        // Marks compare with their case: only the capital "X" is an absence.
        if (modo == ModoRevision::Mensual) {
            sql += QStringLiteral(" AND LOCATE(BINARY 'X', a.ASIS) > 0");
        } else {
            sql += QStringLiteral(" AND SUBSTRING(a.ASIS, ?, 1) = BINARY 'X'");
            valores << dia;
        }
        sql += QStringLiteral(" ORDER BY p.APE_PAT_ALU, p.APE_MAT_ALU, p.NOM_ALU");
        const platform::RecordSet rs = cn.query(sql, valores);
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            lista.alumnos.push_back({rs.at(i, 0).toString(),
                                     rs.at(i, 1).toString() + QLatin1Char(' ') + rs.at(i, 2).toString() +
                                         QLatin1Char(' ') + rs.at(i, 3).toString(),
                                     rs.at(i, 4).toString()});
    }

    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT x.FEC_MAT, x.FEC_CAM, m.FEC_RETIRO FROM MATRICULAS m "
                       "JOIN ALU_X_CUR x ON x.CI_ALU = m.CI_ALU AND x.COD_ENS = m.COD_ENS "
                       "WHERE x.COD_ENS = ? AND x.NUM_GRA = ? AND x.LET_CUR = ? AND x.AGNO = ? AND m.ANNO_MAT = ?"),
        {curso.codEns, curso.numGra, curso.letCur, anno, anno});
    // The query brings dates without filtering on them; CuentaEnMatricula decides row by row, with
    // day 0 standing for the whole month.
    const int mes = NumeroMesCompleto(mesNombre);
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        if (CuentaEnMatricula({fecha(rs.at(i, 0)), fecha(rs.at(i, 1)), fecha(rs.at(i, 2))}, mes, dia))
            ++lista.matricula;
    return lista;
}

ListasRevision LlenaListasRevision(const QString& codEns, const QString& mesNombre, ModoRevision modo, int dia,
                                   int anno, platform::Connection& cn)
{
    ListasRevision listas;
    if (modo == ModoRevision::Semana)
        return listas;
    // Runs the same search for one review code. By month the code may stand on any day, so a
    // course with both a "2" and a "4" appears in both lists; by day it can be in one at most.
    auto lee = [&](QChar codigo) {
        Params valores{codEns, codigoDeMes(mesNombre), anno};
        QString sql = QStringLiteral("SELECT COD_ENS, NUM_GRA, LET_CUR FROM CAL_X_CUR WHERE COD_ENS = ? AND MES = ? "
                                     "AND AGNO = ?");
        if (modo == ModoRevision::Mensual) {
            sql += QStringLiteral(" AND LOCATE(?, DIAS) > 0");
            valores << QString(codigo);
        } else {
            sql += QStringLiteral(" AND SUBSTRING(DIAS, ?, 1) = ?");
            valores << dia << QString(codigo);
        }
        sql += QStringLiteral(" ORDER BY NUM_GRA, LET_CUR");
        const platform::RecordSet rs = cn.query(sql, valores);
        QStringList items;
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            items << ItemCurso({rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toString()});
        return items;
    };
    listas.terminados = lee(u'2');
    listas.conErrores = lee(u'4');
    return listas;
}

std::optional<MessageRequest> MarcaRevision(const CursoRevision& curso, const QString& mesNombre, int dia,
                                            Flecha flecha, int anno, platform::Connection& cn)
{
    // Day 0, as in the monthly mode, or a course that CursoDeItem could not split ends here
    // without a message.
    if (dia < 1 || curso.codEns.isEmpty() || curso.numGra.isEmpty() || curso.letCur.isEmpty())
        return std::nullopt;
    const data::CursoCalendario cal{curso.codEns, curso.numGra, curso.letCur, codigoDeMes(mesNombre), anno};
    const QChar nuevo = flecha == Flecha::Terminar ? u'2' : flecha == Flecha::ConErrores ? u'4' : u'1';
    // The codes over which the new mark may go. Finishing and marking errors accept any school
    // day, so a "4" can turn into "2" and back; reopening accepts only "2", which leaves a "4" as
    // it is.
    const QString admitidos = flecha == Flecha::Reabrir ? QStringLiteral("2") : QStringLiteral("123456789");
    if (data::MarcaDiaCalendario(cal, dia, nuevo, admitidos, cn) > 0)
        return std::nullopt;

    // The calendar is read only after a write that changed no row, to tell a missing calendar,
    // which stays silent, from a day that did not take the mark, which gets a message.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT DIAS FROM CAL_X_CUR WHERE COD_ENS = ? AND NUM_GRA = ? AND LET_CUR = ? AND MES = ? "
                       "AND AGNO = ?"),
        {cal.codEns, cal.numGra, cal.letCur, cal.mes, cal.agno});
    if (rs.isEmpty())
        return std::nullopt;
    MessageRequest aviso;
    aviso.icon = platform::Icon::Information;
    aviso.title = QStringLiteral("Dia sin Asistencia...");
    if (flecha == Flecha::Reabrir)
        aviso.text = QStringLiteral("El día %1 del curso %2 ya no está marcado como terminado.")
                         .arg(dia)
                         .arg(ItemCurso(curso));
    else
        aviso.text =
            QStringLiteral("El curso %1 no tiene clases el día %2: no se puede marcar.").arg(ItemCurso(curso)).arg(dia);
    return aviso;
}

}  // namespace kalmeo::attendance
