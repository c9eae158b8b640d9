#pragma once
// The reads of the three enquiry windows ("Consulta Alumno", "Consulta Apoderados", "Consulta
// Madre/Padre"): the search while typing, the student summary with its three variants, a student's
// guardians and enrolments, a guardian's data, students and enrolments, a parent's data and
// children. Reads only, on the caller's connection; every typed value is bound, and "%", "_" and
// the escape typed by the user match only themselves.

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::support {

// Who a window looks for, and so which rows its two search lists hold:
//   Alumno: students with at least one enrolment, any year and state;
//   Apoderado: guardians linked to a student with an enrolment, any year;
//   Madre / Padre: the mothers or fathers the applicant files name.
enum class PerfilBusqueda { Alumno, Apoderado, Madre, Padre };

// A name-list entry: the full name shown and the RUT of the person it stands for, as stored, so a
// pick chooses that person whatever the RUT looks like.
struct EntradaNombre {
    QString nombre;
    QString rut;
};

// Full names beginning with the text (a name with a part missing has none and is not found),
// ordered by name; namesakes give one entry each. An empty text finds nothing.
std::vector<EntradaNombre> BuscaPorNombre(PerfilBusqueda perfil, const QString& texto, platform::Connection& cn);
// Stored RUTs beginning with the text, each once; an empty text lists every RUT of the profile.
QStringList BuscaPorRut(PerfilBusqueda perfil, const QString& texto, platform::Connection& cn);
// The full name of the person with exactly this RUT; nullopt when there is none. For parents, the
// name of the latest application that names him, or (the applicant files giving none) of the first
// guardian whose RUT begins with the text.
std::optional<QString> NombreDeRut(PerfilBusqueda perfil, const QString& rut, platform::Connection& cn);

// The student summary: personal data, age, course and shift. The variants differ in the year and
// the enrolment that give course and age:
//   General: the clock's year; its enrolments, the latest enrolment date first;
//   DelAnno: the year of a guardian's students-grid row (age counted to it too);
//   CualquierAnno: any enrolment, the latest year and date first.
enum class VarianteResumen { General, DelAnno, CualquierAnno };
struct ResumenAlumno {
    bool hayDatos = false;  // a postulantes row (the nine personal boxes are filled only then)
    QString apePat, apeMat, nombres, rut, fechaNacimiento, edad, direccion, comuna, telefono;
    std::optional<QString> curso;    // nullopt: no enrolment (the box keeps what it held)
    std::optional<QString> jornada;  // nullopt: no course, or a course without its row
};
// `agno`: the clock's year (General, CualquierAnno) or the row's year (DelAnno).
ResumenAlumno LeeResumenAlumno(const QString& rut, VarianteResumen variante, int agno, platform::Connection& cn);
// Age in whole years: the year minus the year of birth; empty without a birth date.
QString EdadEnAnno(const QDate& nacimiento, int agno);

// The student's enrolments of every year ("Rut. Alu.", "Año", "Nro. Mat.", "Fec. Mat.", "Fec. Ret.",
// "Ing. Curso", "Fec. Cambio", "Curso"), those with a course place first, newest first.
platform::RecordSet MatriculasAlumno(const QString& rut, platform::Connection& cn);
// The student's guardians year by year ("RUT", "Nombres", "Dirección", "Parentesco", "Año"), one row
// per link and enrolment of the link's year, newest year first.
platform::RecordSet ApoderadosAlumno(const QString& rut, platform::Connection& cn);

// A guardian's boxes. The code tables are joined outer: a code without its row shows empty.
struct DatosApoderado {
    QString apePat, apeMat, nombres, rut, direccion, comuna, telefono, celular, nivelEducacional,
        ocupacion, lugarTrabajo, fonoTrabajo, convenio, tipoApoderado;
    QString parentesco;  // of the link with the student asked for, latest year first
};
// nullopt when no guardian has that RUT. `ciAlu`: the student whose link gives "Parentesco" (empty:
// none).
std::optional<DatosApoderado> LeeApoderado(const QString& rutApo, const QString& ciAlu, platform::Connection& cn);
// The guardian's students year by year ("Rut. Alu.", "Nombre Alumno", "Telefono", "Año",
// "Parentesco"), the link's year descending.
platform::RecordSet AlumnosApoderado(const QString& rutApo, platform::Connection& cn);
// The enrolments of the guardian's students in the years of their links ("Rut. Alu.", "Alumno",
// "Año", "Nro. Mat.", "Fec. Mat.", "Fec. Retiro", "Ing. Curso", "Fec. Cambio", "Curso"), those with a
// course place first.
platform::RecordSet MatriculasApoderado(const QString& rutApo, platform::Connection& cn);

// A mother's or father's boxes, from the latest application that names the RUT; with the address or
// the work phone missing, from the guardian of that RUT when there is one.
struct DatosMadrePadre {
    QString nombre, rut, direccion, comuna, telefono, nivelEducacional, ocupacion, lugarTrabajo, fonoTrabajo;
};
DatosMadrePadre LeeMadrePadre(PerfilBusqueda perfil, const QString& rut, platform::Connection& cn);
// The children the applicant files give the parent ("Rut. Alu.", "Nombre Alumno", "Telefono").
platform::RecordSet HijosMadrePadre(PerfilBusqueda perfil, const QString& rut, platform::Connection& cn);

// The cells the enrolment lists blank: the filler's "Null" and the none-date 1111-11-11.
bool CeldaMatriculaVacia(const QString& texto);

}  // namespace kalmeo::support
