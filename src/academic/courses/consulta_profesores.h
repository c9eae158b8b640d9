#pragma once
// The teacher query ("Consulta de Profesores"): teachers with assignments found by name or RUT,
// their personal data, their courses of a year with the students of each, and their subjects of a
// year with their situation. The courses and subjects come as record sets for the grid filler.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::academic {

// Teachers with at least one assignment, any year. By name: the entries "first surname second surname
// names" that begin with the text (one entry for two teachers of one name; a teacher with a part
// missing is not listed). By RUT: the RUTs that begin with it. An empty text lists them all.
QStringList BuscaProfesoresPorNombre(const QString& texto, platform::Connection& cn);
QStringList BuscaProfesoresPorRut(const QString& texto, platform::Connection& cn);
// The RUT of the first teacher of that full name, and the full name of a RUT; nullopt when none
// (for a name, also when a part is missing).
std::optional<QString> RutDeNombreProfesor(const QString& nombre, platform::Connection& cn);
std::optional<QString> NombreDeRutProfesor(const QString& rut, platform::Connection& cn);

struct DatosProfesor {
    QString ape1, ape2, nombres, rut, direccion, comuna, fono;
};
std::optional<DatosProfesor> LeeDatosProfesor(const QString& rut, platform::Connection& cn);

// The teacher's courses of the year: "Nº Grado", "Letra", "Nivel", "Año", "Total Alumnos" (the
// active, confirmed enrolments whose class-list row in force lies in the course) and "tipo de
// profesor" ("PROFESOR JEFE" when the course's head teacher is this RUT, exactly as typed). A year
// text that is no year gives no rows.
platform::RecordSet CursosDelProfesor(const QString& rut, const QString& agnoTexto, platform::Connection& cn);
// The sum of "Total Alumnos".
qint64 TotalAlumnosCursos(const platform::RecordSet& cursos);
// The teacher's subjects of the year with a situation: "Curso", "Año", "Sector", "Cod. Asig.",
// "Asignatura", "Sit. Profesor".
platform::RecordSet AsignaturasDelProfesor(const QString& rut, const QString& agnoTexto, platform::Connection& cn);

}  // namespace kalmeo::academic
