#pragma once
// Enrolments: `matriculas` (a student's enrolment in a year) and `alu_x_cur` (the student's place in
// a course). Every insert, update and delete of these tables is here.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// The students active in a course of the shift given as the one "?" (any year: the join does not
// compare years), with the teaching type of that course: a sub-statement the repairs of the
// applicants' tables share.
extern const QString kActivosDeJornada;

// Gives every active enrolment of a student active in a course of the shift that shift and the
// course's teaching type. Returns the rows matched.
qint64 AsignaJornadaMatriculas(const QString& codJor, platform::Connection& cn);

// Course changes stored with the zero date get the program's "no date" mark, 1111-11-11.
qint64 MarcaFechasCambioSinFecha(platform::Connection& cn);

// The confirmation of the year's enrolments that never got a confirmation date is taken back.
qint64 DesconfirmaMatriculasSinFecha(int anno, platform::Connection& cn);

// The scholarship third: the year's enrolments without a full or half scholarship are no longer
// charged to it (tercio 'NO', percentage 0).
qint64 DesmarcaTercioMatriculas(int anno, platform::Connection& cn);
// The student's enrolment of the year is charged to the third with the percentage, an exact
// decimal text ("1.2").
qint64 MarcaTercioMatricula(const QString& ciAlu, int anno, const QString& porcentaje, platform::Connection& cn);

}  // namespace kalmeo::data
