#pragma once
// The rooms ("sal") and communes ("com") of Form_man_tab: what the rooms tab knows about a room
// besides its row (the course that occupies it, whose active pupils the capacity may not fall
// below), the searches and reads of both tabs, the guards of a deletion and their writes.

#include "catalogs/mantencion.h"
#include "data/codigos.h"
#include "data/estructura.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::catalogs {

// --- Rooms ----------------------------------------------------------------------------------------------

struct OcupacionSala {
    QString curso;    // "3º B EDUCACION BASICA\nJornada : MAÑANA"; empty when no course uses it
    int alumnos = 0;  // active pupils of that course in its year
};

// The latest course that names the room, and its active pupils.
OcupacionSala ocupacionSala(const QString& numSal, platform::Connection& cn);

// The refusal of a capacity below the occupying course's pupils, on the capacity box.
std::optional<Fallo> ValidaCapacidad(const OcupacionSala& ocupacion, qint64 capacidad);

std::optional<data::Sala> LeeSala(const QString& numSal, platform::Connection& cn);
// A course of any year names the room.
bool SalaEnUso(const QString& numSal, platform::Connection& cn);
void AgregaSala(const data::Sala& fila, platform::Connection& cn);
bool ModificaSala(const data::Sala& fila, platform::Connection& cn);
void BorraSala(const QString& numSal, platform::Connection& cn);

// --- Communes -----------------------------------------------------------------------------------------

// Names that begin with the text as typed, by name.
QStringList BuscaComunas(const QString& inicio, platform::Connection& cn);
// The first commune of that name, by name.
std::optional<data::Comuna> LeeComunaPorNombre(const QString& nombre, platform::Connection& cn);
// Guardians and applicants live in it.
bool ComunaEnUso(const QString& codGeo, platform::Connection& cn);
void AgregaComuna(const data::Comuna& fila, platform::Connection& cn);
// Region, province and code of the commune of that name.
bool ModificaComuna(const data::Comuna& fila, platform::Connection& cn);
void BorraComuna(const QString& codGeo, platform::Connection& cn);

}  // namespace kalmeo::catalogs
