#pragma once
// The admission road's own tables: `fechasevaluacion` (the admission test dates) and
// `form_renuncias` (withdrawals recorded at the office). Every insert, update and delete of these
// tables is here.

#include "platform/database.h"

#include <QDateTime>
#include <QString>

namespace kalmeo::data {

// A new test date; DbError with a duplicate key when the date, hour and year exist.
void InsertaFechaEvaluacion(const QDateTime& fechaHora, int anno, int cupos, platform::Connection& cn);
// Deletes the test date unless an application of its year uses it; rows deleted (0: kept).
qint64 BorraFechaEvaluacionLibre(const QDateTime& fechaHora, int anno, platform::Connection& cn);

// One withdrawal at the server's time.
void InsertaRenuncia(const QString& ciAlumno, const QString& proceso, const QString& comentario,
                     platform::Connection& cn);
// Every withdrawal of the applicant; rows deleted.
qint64 BorraRenuncias(const QString& ciAlumno, platform::Connection& cn);

}  // namespace kalmeo::data
