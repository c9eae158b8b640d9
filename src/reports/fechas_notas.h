#pragma once
// What the report-card frame of FormFechas ("Informe de notas") reads: its set-up lists, the
// surname search, the pick of one student for a year and the courses of a teaching type.
//
//   BuscaAlumnosBoletin("ARA") -> the students whose paternal surname starts with ARA
//   EligeAlumnoBoletin("11111111-1", "2026") -> course, guardian and "ACTIVO" or "RETIRADO"

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::reports {

// The box shown when a table the frame needs is empty; nullopt when all hold rows.
std::optional<QString> TablasVaciasNotas(platform::Connection& cn);

// The enrolment years, newest first.
QStringList AgnosNotas(platform::Connection& cn);
// The teaching-type descriptions in display order.
QStringList EnsenanzasNotas(platform::Connection& cn);

struct PeriodoNotas {
    QString texto;
    QString codigo;  // num_per; "666" for ANUAL
};
// The period entries, ANUAL last (QRH001 names them by trimester and adds the third). Empty when
// `periodos` has no row.
std::vector<PeriodoNotas> PeriodosNotas(const QString& campus, platform::Connection& cn);
// The entry the frame starts on: `cfg` "semestre" 1 the first, 2 the second, anything else the third.
int PeriodoInicialNotas(platform::Connection& cn);

QString CampusActual(platform::Connection& cn);

struct AlumnoBuscado {
    QString rut;
    QString listado;  // paternal surname, maternal surname, given names
    QString nombre;   // given names first
};
// Students with a course row in any year whose paternal surname starts with the text; "%", "_"
// typed in it match only themselves.
std::vector<AlumnoBuscado> BuscaAlumnosBoletin(const QString& prefijo, platform::Connection& cn);

struct AlumnoElegido {
    QString rutApoderado;
    QString apoderado;  // given names and surnames joined by blanks
    bool conCurso = false;
    QString rut, grado, letra, ensenanza /* des_ens */, estado /* ACTIVO, RETIRADO */;
};
// The student's guardian of the year, and the course: the active row of the year, else the newest
// withdrawn row of a student who never changed course. conCurso is false when neither exists.
AlumnoElegido EligeAlumnoBoletin(const QString& rut, const QString& anno, platform::Connection& cn);

struct CursoNotas {
    QString grado;
    QString letra;
};
// The courses of the teaching type (by description) in the year, by grade then letter.
std::vector<CursoNotas> CursosNotas(const QString& ensenanza, const QString& anno, platform::Connection& cn);

}  // namespace kalmeo::reports
