#pragma once
// Applicants: `postulantes` (the applicant's record) and `postulaciones` (an application to a
// grade). Every insert, update and delete of these tables is here.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// The shift of the applications, and of the applicant records, of the students active in a course
// of that shift. Each returns the rows matched.
qint64 AsignaJornadaPostulaciones(const QString& codJor, platform::Connection& cn);
qint64 AsignaJornadaPostulantes(const QString& codJor, platform::Connection& cn);

// Applicants with an active enrolment are marked enrolled.
qint64 MarcaPostulantesMatriculados(platform::Connection& cn);

// Applicant records saved before the family data was asked for get the program's defaults; those
// without a foreign city or country get the program's "none" codes.
qint64 CompletaDatosFamilia(platform::Connection& cn);
qint64 CompletaCiudadExtranjera(platform::Connection& cn);
qint64 CompletaPaisExtranjero(platform::Connection& cn);

}  // namespace kalmeo::data
