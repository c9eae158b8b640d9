#pragma once
// "Listado de Alumnos Eximidos": the students exempted from a subject in a year, staged in the
// connection's own temp_convenios (data/informes.h) for the report that reads it.

#include "common/establecimientos.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QString>

#include <optional>

namespace kalmeo::reports {

// Before the year is asked: the establishment's name and address for the report's header, and no
// staged table of an earlier run left on the connection.
common::DatosEstablecimiento IniciaAlumnosEximidos(platform::Connection& cn);

// The year typed must be one of 2005 to the working year, written as the number alone; otherwise
// the message to show.
std::optional<platform::MessageRequest> ValidaAnnoEximidos(const QString& anno, int annoActual);

// Stages the year's exempted students in temp_convenios.
void PreparaAlumnosEximidos(int anno, platform::Connection& cn);

}  // namespace kalmeo::reports
