#pragma once
// What the rooms tab knows about a room besides its row: the course that occupies it and how many
// active pupils that course has, which the room's capacity may not fall below.

#include "platform/database.h"

#include <QString>

namespace kalmeo::catalogs {

struct OcupacionSala {
    QString curso;    // "3º B EDUCACION BASICA\nJornada : MAÑANA"; empty when no course uses it
    int alumnos = 0;  // active pupils of that course in its year
};

// The latest course that names the room, and its active pupils.
OcupacionSala ocupacionSala(const QString& numSal, platform::Connection& cn);

// The refusal of a capacity below the occupying course's pupils; empty when the capacity fits.
QString capacidadInsuficiente(const OcupacionSala& ocupacion, qint64 capacidad);

}  // namespace kalmeo::catalogs
