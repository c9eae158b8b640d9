#pragma once
// The shift repair tool of the shifts tab: copies the shift of each active student's course into
// the student's enrolment, applications and applicant record, marks applicants with an active
// enrolment as enrolled and turns the zero course-change dates into the none-date.

#include "platform/database.h"

namespace kalmeo::catalogs {

struct ReparacionJornadas {
    qint64 matriculas = 0;    // enrolment rows rewritten (both shifts)
    qint64 postulaciones = 0;
    qint64 postulantes = 0;
    qint64 matriculados = 0;  // applicants marked as enrolled
    qint64 fechas = 0;        // course-change dates turned into 1111-11-11
};

// Runs the whole repair as one transaction with its audit row (REG_OPE, code "JOR"): on any
// failure nothing stays written and the error reaches the caller.
ReparacionJornadas ReparaJornadas(platform::Connection& cn);

}  // namespace kalmeo::catalogs
