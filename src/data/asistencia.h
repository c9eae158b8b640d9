#pragma once
// The attendance register's tables: the month records of `atrasos` and `asistencia`, the course
// calendars of `CAL_X_CUR` and the annual totals of `asistencia_temp`. Every insert, update and
// delete of these tables is here. Texts are cut to their columns; every value is bound.

#include "platform/database.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::data {

// One student's month record, as the register writes it.
struct RegistroMes {
    QString ciAlu;
    QString activoAlu;
    QString codEns;
    QString numGra;
    QString letCur;
    QString mesAsis;  // "ENE" .. "DIC"
    QString asis;     // 32 marks
    QDate fecMat;     // 1111-11-11 when the enrolment has no date
    int asiR = 0;
    int asiT = 0;
    int agno = 0;
};

// The lateness records of a course month: each record is inserted, or, when the student already
// has one under the same student, course, enrolment date, month and year, that one is rewritten
// (marks, counts and ACTIVO_ALU), so a student never has two. A few statements for the whole month.
void GuardaAtrasos(const std::vector<RegistroMes>& registros, platform::Connection& cn);

// The attendance records of a course month: each record updates the ones with its student, course,
// enrolment date, month and year; when none matches it is inserted. Run it inside a transaction.
void GuardaAsistencia(const std::vector<RegistroMes>& registros, platform::Connection& cn);

// --- Course calendars -------------------------------------------------------------------------

struct CursoCalendario {
    QString codEns;
    QString numGra;
    QString letCur;
    QString mes;  // "ENE" .. "DIC"
    int agno = 0;
};

// A new calendar row. Throws the server's duplicate-key error when the course has one for the month.
void InsertaCalendario(const CursoCalendario& curso, const QString& dias, platform::Connection& cn);
// Replaces the day codes of the course's calendar for the month; the rows matched.
qint64 ActualizaCalendario(const CursoCalendario& curso, const QString& dias, platform::Connection& cn);

// A month record of either table as stored, found again by its key when it is rewritten.
struct RegistroGuardado {
    bool atrasos = false;   // a lateness record (`atrasos`); otherwise attendance (`asistencia`)
    qint64 fila = 0;        // attendance: its row's key
    QString ciAlu;
    QDate fecMat;           // lateness: with the course, month and year, its key
    QString asis;
    int asiR = 0;
    int asiT = 0;
};
// The month records of both tables of the course month, locked in key order (attendance first):
// what a change of its calendar recounts.
std::vector<RegistroGuardado> BloqueaRegistrosMes(const CursoCalendario& curso, platform::Connection& cn);
// The same read without a lock, to tell what a change would do before it is made.
std::vector<RegistroGuardado> LeeRegistrosMes(const CursoCalendario& curso, platform::Connection& cn);
// Rewrites the marks and counts of records read from the course month (ASIS, ASI_R, ASI_T).
void ReescribeRegistrosMes(const CursoCalendario& curso, const std::vector<RegistroGuardado>& registros,
                           platform::Connection& cn);

// Puts `codigo` on day `dia` (from 1) of the course's calendar for the month, only where the day
// holds one of the codes `admitidos` (say "123456789" for any school day); the rest of the day
// codes stay. The rows matched: 0 when there is no such calendar or the day holds another code.
qint64 MarcaDiaCalendario(const CursoCalendario& curso, int dia, QChar codigo, const QString& admitidos,
                          platform::Connection& cn);

// --- Annual totals ----------------------------------------------------------------------------

struct CursoTotales {
    QString codEns;
    QString numGra;
    QString letCur;
};

struct TotalAnual {
    QString ciAlu;
    QString activoAlu;  // written only with a new row
    QDate fecMat;       // written only with a new row; invalid: none
    int asiI = 0;
    int asiR = 0;
    int asiP = 0;
};

// New rows of the course; a row that another workstation has added meanwhile gets these counts.
void InsertaTotales(const CursoTotales& curso, const std::vector<TotalAnual>& filas, platform::Connection& cn);
// The counts of the course's rows of these students; a student without a row is left out.
void ActualizaTotales(const CursoTotales& curso, const std::vector<TotalAnual>& filas, platform::Connection& cn);

// --- Reads ---------------------------------------------------------------------------------------

// 100 × days attended / school days over the student's attendance rows of the teaching type, grade
// and year (any letter: months in another letter of the grade count); 100 without rows or days.
double PorcentajeAsistencia(const QString& ciAlu, const QString& codEns, const QString& numGra,
                            const QString& letCur, const QString& anno, platform::Connection& cn);
// The same of many students in one statement: the students `alumnos` selects (a SELECT of one
// column of RUTs, with its values) in the grades given of the teaching type and year, keyed
// ClaveAsistencia(RUT, grade). A student without rows or days is not in it: his figure is 100.
QHash<QString, double> PorcentajesAsistencia(const QString& codEns, const QStringList& grados, int anno,
                                             const QString& alumnos, const platform::Params& valoresAlumnos,
                                             platform::Connection& cn);

// The key of a student's figure there, his RUT and grade as the server compares them (blanks
// around and the check digit's case aside, the grade as a number), so that a RUT stored in another
// form in the register still finds its figure.
QString ClaveAsistencia(const QString& ciAlu, const QString& numGra);

// A change of course or a withdrawal: the student's records of the course he leaves (that enrolment
// date, none matching a missing one, and year), of attendance and of lateness, are no longer active,
// so no day list counts him in that course. Rows changed (none when the student has no records yet).
qint64 CierraAsistenciaCurso(const QString& ciAlu, int agno, const QString& codEns, int numGra, const QString& letCur,
                             const QDate& fecMat, platform::Connection& cn);

}  // namespace kalmeo::data
