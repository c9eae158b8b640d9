#pragma once
// The shifts ("jor") of Form_man_tab2: the searches and reads of the tab, the guards of a deletion and
// the writes; and the shift repair tool, which copies the shift of each active student's course into
// the student's enrolment, applications and applicant record, marks applicants with an active
// enrolment as enrolled and turns the zero course-change dates into the none-date.

#include "data/estructura.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::catalogs {

// Descriptions that begin with the text as typed, in code order.
QStringList BuscaJornadas(const QString& inicio, platform::Connection& cn);
std::optional<data::Jornada> LeeJornadaPorDescripcion(const QString& descripcion, platform::Connection& cn);
std::optional<data::Jornada> LeeJornada(const QString& codJor, platform::Connection& cn);
bool ExisteJornada(const QString& codJor, platform::Connection& cn);
// Enrolments (this year's and next), applications, courses, places and applicants carry the shift.
bool JornadaEnUso(const QString& codJor, platform::Connection& cn);
void AgregaJornada(const data::Jornada& fila, platform::Connection& cn);
bool ModificaJornada(const data::Jornada& fila, platform::Connection& cn);
void BorraJornada(const QString& codJor, platform::Connection& cn);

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
