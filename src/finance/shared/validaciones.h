#pragma once
// Checks that guard what enters a fee plan: fee values for a course, a typed RUT, and whether a
// student counts as a sibling in a month (the fee schedule grants the sibling exemption only then).

#include "platform/database.h"

#include <QString>

namespace kalmeo::finance {

// Whether `fnza_descuento` holds fee values for this database's campus (the campus whose ministry
// number is the school's), the course (teaching type followed by the grade) and the year.
bool CompruebaValoresParaMatricula(const QString& codEns, const QString& numGra, int agno, platform::Connection& cn);
// The same as a value of a statement that reads other things with it (1 or 0), binding the year and
// the course.
QString SqlValoresParaMatricula();

// Checks a typed RUT's check digit and rewrites it, valid or not, in the stored form: blanks and
// dots removed, the body (all but the last two characters) zero-padded to eight digits (a body that
// is no number is kept as it is), "-", the check digit in upper case. The body's characters that
// are not digits count 0 in the check. A text of fewer than two characters left after the blanks
// and dots are gone raises ErrorFinanzas 5, with the argument already cleaned.
bool ValidaRut(QString& rut);

// Whether the student counts as a sibling in the month: enrolled under the guardian on or before
// the 15th and not withdrawn by the 1st, with another such student of the guardian who shares the
// paternal or the maternal surname (or, failing that, the student's admission sibling mark 'SI').
bool ValidaHermanos(const QString& rutApo, const QString& rutAlu, int agno, int mes, platform::Connection& cn);

}  // namespace kalmeo::finance
