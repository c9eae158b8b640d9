#pragma once
// The teacher assignment of a course's subjects (`asi_x_cur_prof`), the teacher's situation per
// subject (`sitprof_x_asi`) and the course's validation mark (`cursos`.`valida`): every write of
// `asi_x_cur_prof` and `sitprof_x_asi` is here. Each call runs one statement on the
// caller's connection (in its transaction) and returns the rows it matched; `texto`, when given,
// receives the statement with its values written in, for the validation's log. A subject's grades
// and averages go through data/notas.h and data/promedios.h.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

struct AsignaturaCurso {
    QString codEns;
    int numGra = 0;
    QString letra;
    QString codSec;
    int codAsi = 0;
    int agno = 0;
};

qint64 EliminaProfesorAsignatura(const AsignaturaCurso& a, platform::Connection& cn, QString* texto = nullptr);

// The course subject's teacher. The table's key is the course subject and year, so a subject that
// has a teacher already throws platform::DbError with isDuplicateKey().
void InsertaProfesorAsignatura(const AsignaturaCurso& a, const QString& rutProf, platform::Connection& cn);
// Takes the course subject from this teacher only (another's row stays); the rows deleted.
qint64 QuitaProfesorAsignatura(const AsignaturaCurso& a, const QString& rutProf, platform::Connection& cn);

// The key of a teacher's situation: one row serves every letter of the grade.
struct SituacionAsignatura {
    QString rutProf;
    QString codSec;
    int codAsi = 0;
    QString codEns;
    int numGra = 0;
    int agno = 0;
};

// The situation row with "TIT", unless the teacher has one for the subject already (kept as it is).
void InsertaSituacionSiFalta(const SituacionAsignatura& s, platform::Connection& cn);
// The situation row, once the teacher teaches the subject in no letter of the grade that year; the
// rows deleted.
qint64 EliminaSituacionSinCurso(const SituacionAsignatura& s, platform::Connection& cn);
// In one statement, "TIT" for each of the teacher's assignments of the grade and year (any teaching
// type) that has no situation yet; the rows inserted.
qint64 InsertaSituacionesFaltantes(const QString& rutProf, int numGra, int agno, platform::Connection& cn);
// The situation code of one row; the rows matched.
qint64 ActualizaSituacion(const SituacionAsignatura& s, const QString& codSitProf, platform::Connection& cn);

// `valida` = 'SI' on the course's `cursos` row.
qint64 MarcaCursoValidado(const QString& codEns, int numGra, const QString& letra, int agno, platform::Connection& cn,
                          QString* texto = nullptr);

}  // namespace kalmeo::data
