#pragma once
// The courses of Form_man_tab ("cur"): how many letters a room already holds in a year, the places a
// room gives a course, the pupils of a course and its name in the audit log; the lists the tab offers,
// and the operations that store a course with its audit row.

#include "catalogs/mantencion.h"
#include "common/listas.h"
#include "data/estructura.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::catalogs {

// A course holds at most this many places, whatever the room's capacity.
inline constexpr int kMaximoPlazas = 45;
// A room takes the courses of at most this many letters a year.
inline constexpr int kMaximoLetrasSala = 3;

// Distinct letters of the year's courses that use the room (the course being saved counts too).
int letrasEnSala(const QString& agno, const QString& numSal, platform::Connection& cn);

// Active pupils of a course in a year who have an applicant's record.
int alumnosCurso(const QString& codEns, const QString& numGra, const QString& letra, const QString& agno,
                 platform::Connection& cn);

// The places the chosen room gives the course. `inicial` is the course's places as shown (0 for a
// course being created), `alumnos` its active pupils.
struct Plazas {
    bool rechazada = false;  // the room is too small for the pupils already in the course
    bool limitada = false;   // the capacity was above kMaximoPlazas: the limit message comes first
    bool cambia = true;      // false: the vacancy boxes stay as they are
    qint64 inicial = 0;
    qint64 actual = 0;
};
Plazas calculaPlazas(qint64 capacidad, qint64 inicial, qint64 alumnos);

// "3º B EB": grade, "º ", letter, a blank and the teaching type's abbreviation (none for codes
// other than 996, 010, 110 and 310).
QString nombreCurso(const QString& numGra, const QString& letra, const QString& codEns);

// A course's year, typed or chosen in its box: four digits, within the school years the program
// works with; a Spanish refusal on the year box otherwise ("ABCD", "-2025", "25").
std::optional<Fallo> ValidaAnnoCurso(const QString& agno);

// --- The tab's lists ------------------------------------------------------------------------------------

// The years with enrolments, latest first.
QStringList AnnosMatricula(platform::Connection& cn);
// Room numbers, and their capacities in the same order.
QStringList NumerosSala(platform::Connection& cn);
QStringList CapacidadesSala(platform::Connection& cn);
// Every teacher as "ape1 ape2 names", by name, with the RUT as the code.
std::vector<common::ItemCodigo> ProfesoresJefe(platform::Connection& cn);

// Teachers who head a course in the year get the course-head role.
void AsignaProfesoresJefe(const QString& agno, platform::Connection& cn);

// --- The course -------------------------------------------------------------------------------------------

std::optional<data::Curso> LeeCurso(const data::ClaveCurso& clave, platform::Connection& cn);
// Subjects are assigned to the course, or attendance or class lists hold its letter (in any year).
bool CursoEnUso(const data::ClaveCurso& clave, platform::Connection& cn);

// Each stores the course and the teachers' log row that tells it (the head's name and the shift as
// the tab shows them) in one transaction.
void AgregaCurso(const data::Curso& curso, const QString& profesor, const QString& jornada, platform::Connection& cn);
bool ModificaCurso(const data::Curso& curso, const QString& profesor, const QString& jornada,
                   platform::Connection& cn);
void BorraCurso(const data::ClaveCurso& clave, platform::Connection& cn);

}  // namespace kalmeo::catalogs
