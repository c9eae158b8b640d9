#pragma once
// A change of course moves a student's rows of the year from the course he leaves to the parallel
// one he enters, in every table keyed by course and student (`notas`, `promedios`). The rule is the
// same for each: the rows of the course he leaves move whole; a row of the new course with the key
// of a moving one, left there by an earlier stay, gives way to it; rows of other courses stay where
// they are and are copied into the new course where it has none of their key (the latest of them
// when several courses hold one). The tables' own modules call it; nothing else writes through it.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// How a table keys its rows beside the student, the year and the course: its letter column and the
// columns that tell one of a student's rows of a course from another (compared with <=>, so a NULL
// key matches a NULL), and every column a copy carries besides the course.
struct TablaDeCurso {
    const char* tabla;
    const char* letra;
    const char* clave;     // "cod_sec, cod_asi, tipo_eva"
    const char* columnas;  // "cod_sec, cod_asi, ci_alu, …": everything but cod_ens, num_gra and the letter
};

// Locks the student's rows of the year by key first, then moves them as the rule above says.
// Returns the rows moved.
qint64 MueveFilasDeCurso(const TablaDeCurso& t, const QString& ciAlu, int agno, const QString& codEns, int numGra,
                         const QString& letra, int numGraNuevo, const QString& letraNueva, platform::Connection& cn);

}  // namespace kalmeo::data
