#pragma once
// The rules of the courses tab that need no window: how many letters a room already holds in a
// year, the places a room gives a course, the pupils of a course and its name in the audit log.

#include "platform/database.h"

#include <QString>

namespace kalmeo::catalogs {

// A course holds at most this many places, whatever the room's capacity.
inline constexpr int kMaximoPlazas = 45;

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

}  // namespace kalmeo::catalogs
