#pragma once
// The justified absences of the final records: the students of a course, or one student, of the
// working year with their yearly attendance and state; justifying one by medical certificates or a
// decree, and removing a justification.

#include "attendance/informes_asistencia.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::attendance {

struct AlumnoJustificacion {
    QString nombre;
    QString ciAlu;
    QString curso;  // "3B EB"
    AsistenciaAnual asistencia;
    bool justificado = false;
    QString concepto;
    double numeroDecreto = 0;
    int estado() const { return EstadoJustificacion(asistencia, justificado); }
};

// The active students of the course of the year that never changed course (one statement,
// whatever the number of students).
std::vector<AlumnoJustificacion> AlumnosDeCurso(const QString& codEns, int numGra, const QString& letCur, int anno,
                                                platform::Connection& cn);
std::vector<AlumnoJustificacion> AlumnoPorRut(const QString& ciAlu, int anno, platform::Connection& cn);

// The teaching types in their display order, with their highest grade; the letters of a grade's
// courses of the year.
struct TipoEnsenanza {
    QString codEns;
    QString descripcion;
    int gradoMaximo = 0;
};
std::vector<TipoEnsenanza> TiposEnsenanza(platform::Connection& cn);
QStringList LetrasDeCurso(const QString& codEns, int numGra, int anno, platform::Connection& cn);

// The incremental searches over enrolled students: each name with its RUT (namesakes stay apart),
// or the RUTs, beginning with the text.
struct NombreRut {
    QString nombre;
    QString ciAlu;
};
std::vector<NombreRut> BuscaPorNombre(const QString& inicio, platform::Connection& cn);
QStringList BuscaPorRut(const QString& inicio, platform::Connection& cn);

inline const QString kDebeIngresarDecreto = QStringLiteral("Debe ingresar el número del decreto");
inline const QString kJustificacionYaNoExiste = QStringLiteral("El registro ya no existe. Búsquelo de nuevo.");

// The concept stored: " " for medical certificates, "Decreto " and the number as typed.
QString ConceptoJustificacion(bool certificados, const QString& numeroDecreto);

// Writes the student's justification of the year (replacing an earlier one). Refused, with the
// message to show, when another workstation corrected the student's RUN since he was listed.
QString Justifica(const AlumnoJustificacion& alumno, int anno, bool certificados, const QString& numeroDecreto,
                  platform::Connection& cn);
// Removes it by the key; false when there was none left to remove.
bool QuitaJustificacion(const QString& ciAlu, int anno, platform::Connection& cn);

}  // namespace kalmeo::attendance
