#pragma once
// What the attendance windows read: the statements behind their lists, the months, teaching types
// and grades that have course calendars, and a student's attendance percentage for a year.

#include "data/asistencia.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::attendance {

using platform::Params;

// A statement with the values bound to its markers; empty when there is nothing to run, and then
// `falla` holds what the user is to be told, if anything.
struct ConsultaSql {
    QString sql;
    Params valores;
    std::optional<platform::MessageRequest> falla;
    bool isEmpty() const { return sql.isEmpty(); }
};

// The statement of an attendance window's list, by kind:
//   1 course roll of the course (requires teaching type, grade, letter)
//   2 the course's calendar row of the month (requires teaching type, grade, letter, month)
//   4 grades of a teaching type with calendars in the month
//   5 letters of a grade with calendars in the month
//   6 teaching types (code, name) with calendars in the month
//   7 months with calendars in the year
// Any other kind gives the empty statement. A required value with no characters gives the empty
// statement with the "Error de Seleccion" message. The year is compared as a number. With
// `registros` (the month records' table) the roll also brings each student's record of the month,
// its marks in a twelfth column (NULL for none).
ConsultaSql ConsultaAsistencia(int tipo, const QString& anno, const QString& codEns, const QString& numGra,
                               const QString& letCur, const QString& mes, const QString& registros = {});

// The names of the months with course calendars in the year, in calendar order. Month values that
// are no abbreviation are passed over.
QStringList MesesConCalendario(const QString& anno, platform::Connection& cn);
// "<code> <name>" of the teaching types with calendars in the month, as the database lists them.
QStringList EnsenanzasConCalendario(const QString& mes, const QString& anno, platform::Connection& cn);
// The grades of the teaching type with calendars in the month.
QStringList GradosConCalendario(const QString& codEns, const QString& mes, const QString& anno,
                                platform::Connection& cn);

// The letters of the grade with calendars in the month, as the database lists them.
QStringList LetrasConCalendario(const QString& codEns, const QString& numGra, const QString& mes, const QString& anno,
                                platform::Connection& cn);

// The course's calendar of the month (DIAS of its first row); nothing without a row, and nothing
// but the "Error de Seleccion" message in `falla` when a part of the course or the month is empty.
struct DiasCalendario {
    std::optional<QString> dias;
    std::optional<platform::MessageRequest> falla;
};
DiasCalendario LeeDiasCalendario(const QString& anno, const QString& codEns, const QString& numGra,
                                 const QString& letCur, const QString& mes, platform::Connection& cn);

// The attendance percentage lives with the attendance tables, below the students' areas that read
// it too (the promotion run, the annual certificate).
using data::PorcentajeAsistencia;

}  // namespace kalmeo::attendance
