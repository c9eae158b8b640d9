#pragma once
// The course query ("Consulta de Cursos"): who teaches the chosen course and who is in it, the
// scratch file `pro_x_cur` (tables `reporte` and `alumnos`) its reports read, and the reports' formulas.
// The course's teaching type comes from the picker's key, never from its description.

#include "common/base_temporal.h"
#include "common/selector_curso.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace kalmeo::academic {

// The short form of a teaching type in the course text ("K", "B", "PK", "PG"; none for the others).
QString FormaCortaEnsenanza(const QString& codEns);

// The course's subjects with an assigned teacher: agno, curso, rut_prof, nom_prof_jefe (the head
// teacher's, hidden in the grid), "Cod. Sec.", "Sector", "Cod. Asig.", "Asignatura", "Rut. Prof.",
// "Profesor"; a name with a part missing is missing as a whole.
platform::RecordSet ProfesoresDelCurso(const common::CursoSelector& curso, platform::Connection& cn);
// "Profesor Jefe: " + name + "   -   Rut: " + RUT, from the first row (a missing value adds nothing).
QString TituloProfesorJefe(const platform::RecordSet& profesores);

// The students tab's texts: shift, room, the course text (grade, letter, short form) and the head
// teacher's name. A course without its `cursos`, `jornadas` or head-teacher row leaves those empty.
struct EncabezadoAlumnos {
    QString jornada, sala, curso, profeJefe;
    QString titulo() const;  // the caption of the students' frame
};
EncabezadoAlumnos LeeEncabezadoAlumnos(const common::CursoSelector& curso, platform::Connection& cn);

// The course's students by name: the active ones ("Rut", "nombre", "fec. matricula", "fec. ing. curso")
// or all ever placed in it, adding "fec. cam.", "fec. ret." and "N. C.".
platform::RecordSet AlumnosDelCurso(const common::CursoSelector& curso, bool todos, platform::Connection& cn);

// A date as the grids show it (dd/mm/yyyy); other text unchanged.
QString FechaCortaCurso(const QString& valor);
// Under "Todos", what a grid cell of columns 5 to 7 shows: the date that stands for none and a missing
// value empty.
QString CeldaTodosCurso(int columna, const QString& texto);

// The scratch tables as the reports read them: `reporte` from the teachers (a missing text "Null", as
// the grid shows it) and `alumnos` from the students (dates from the record set, a missing one NULL;
// under "Todos" the change and withdrawal as shown or "11-11-1111", the new course or "S/C").
common::TablaTemporal TablaReporteCurso(const platform::RecordSet& profesores);
common::TablaTemporal TablaAlumnosCurso(const platform::RecordSet& alumnos, bool todos);
// The scratch file, beside the program's other scratch files.
QString RutaProXCur();

// The formulas of the teachers' report (nom_est, dir_est, agno) and of the students' (also curso,
// jornada, profe_jefe, total_alumnos), each a text constant.
std::vector<std::pair<int, QString>> FormulasProfesoresCurso(const QString& agnoTexto, platform::Connection& cn);
std::vector<std::pair<int, QString>> FormulasAlumnosCurso(const QString& agnoTexto, const EncabezadoAlumnos& e,
                                                          int totalAlumnos, platform::Connection& cn);

}  // namespace kalmeo::academic
