#pragma once
// Loading the grade grid: the students of a course (in class-book order; an elective's students by
// name), the exam tint of some campuses, and a subject's stored grade strings decoded slot by slot
// with every average computed. The averages export runs the same load without a window.

#include "academic/grades/grilla_notas.h"
#include "academic/grades/politica_notas.h"
#include "academic/grades/seleccion_notas.h"
#include "data/notas.h"
#include "platform/database.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace kalmeo::academic {

// The active students of the course, read in one statement; for an elective (its sector and subject)
// only those enrolled in it, ordered by name.
struct Electiva {
    QString codSec;
    int codAsi = 0;
};
std::vector<AlumnoNotas> LeeAlumnos(const CursoElegido& curso, const std::optional<Electiva>& electiva,
                                    platform::Connection& cn);

// The grid columns whose next cell is an exam column: the average columns ("X") of the evaluation
// types whose heading holds "PRO" or "APR", minus 2, left to right, at most cuenta x periods.
std::vector<int> PosicionesExamen(const DisenoNotas& diseno);

// A row per student, with the campus's exam tint (and, with `tinte2021`, the tint of columns 34 to
// 45 that one campus gave the school year 2021).
void LlenaAlumnos(GrillaNotas& grilla, const std::vector<AlumnoNotas>& alumnos, const PoliticaNotas& politica,
                  bool tinte2021);

// What is stored of a subject: the grade strings by (student, period, type) and the students that
// have a `promedios` row.
struct NotasGuardadas {
    std::map<std::tuple<QString, int, int>, QString> notas;
    std::set<QString> conPromedio;
    bool existe(const QString& ciAlu, int p, int e) const { return notas.count({ciAlu, p, e}) > 0; }
};
// One statement for the course's rows of the year of one kind (0 summative, 1 formative); with a
// subject, only that subject's. The result is grouped by (sector, subject).
std::map<std::pair<QString, int>, NotasGuardadas> LeeNotasGuardadas(const CursoElegido& curso,
                                                                    const std::optional<Electiva>& asignatura,
                                                                    int tipoEva, platform::Connection& cn);

// The rule of the general average for the working year: the school's RBD against the setting
// `RbdReglaAntigua` of `cfg`.
ReglaGeneral LeeReglaGeneral(const QString& annoActual, platform::Connection& cn);

ContextoPromedios ContextoDe(const PoliticaNotas& politica, const SeleccionNotas& seleccion, int pn, ReglaGeneral regla,
                             const DisenoNotas& diseno);

// The subject's widths and marks (light green for a coefficient-2 subject, white otherwise).
void MarcaAsignatura(GrillaNotas& grilla, const PoliticaNotas& politica, const SeleccionNotas& seleccion, int pn);

// The stored strings into the rows and every average computed, as the subject load does it; `paso`
// is told of each row done. The grid then counts as saved.
void CargaNotas(GrillaNotas& grilla, const NotasGuardadas& guardadas, const ContextoPromedios& contexto,
                const std::function<void(int)>& paso = {});
// The rows shown again from the stored strings, every average of them recomputed; other rows and
// the edits made in them stay.
void RecargaFilas(GrillaNotas& grilla, const std::vector<int>& filas, const NotasGuardadas& guardadas,
                  const ContextoPromedios& contexto);

// A subject loaded into the grid and what the save needs of it.
struct AsignaturaCargada {
    CursoElegido curso;
    data::CursoAsignatura clave;
    QString nomSec;
    QString nomAsi;
    int pn = 0;
    ContextoPromedios contexto;
    NotasGuardadas guardadas;
};

// The students of a subject (LeeAlumnos) with their stored rows of it: two statements, each found by
// the course's key whatever the server's statistics say.
struct AlumnosConNotas {
    std::vector<AlumnoNotas> alumnos;
    NotasGuardadas guardadas;
};
AlumnosConNotas LeeAlumnosConNotas(const CursoElegido& curso, const AsignaturaElegida& asignatura, int tipoEva,
                                   platform::Connection& cn);

// The year from which the second period's double grade counts: `cfg` AnnoDobleNotaSegundoPeriodo,
// 2014 when it is not a year.
int LeeAnnoDobleNota(platform::Connection& cn);

// The whole subject load, on one statement: rows rebuilt for the subject, marks, stored grades of
// the kind `tipoEva` (0 summative, 1 formative) and every average.
AsignaturaCargada CargaAsignatura(GrillaNotas& grilla, const CursoElegido& curso, const AsignaturaElegida& asignatura,
                                  const QString& nomSec, const QString& campus, ReglaGeneral regla,
                                  const std::function<void(int)>& paso, platform::Connection& cn, int tipoEva = 0);

// The detail of the "Consulta de notas" teacher-log row of a subject.
QString DetalleConsulta(const QString& nomAsi, const QString& nomSec, const CursoElegido& curso);

// The course key of a selection, for the grade tables.
data::CursoAsignatura ClaveDe(const CursoElegido& curso, const QString& codSec, int codAsi);

}  // namespace kalmeo::academic
