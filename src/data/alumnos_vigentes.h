#pragma once
// The students a save is about to write rows for, checked to be still under the RUN the window
// loaded them with. A RUN correction takes the student's master row (`postulantes`) for update
// before it rewrites any table, and his class lists (`alu_x_cur`) are the first table it rewrites:
// read under a lock inside the save's transaction, a correction either waits for the save's
// commit (and then carries its rows to the new RUN) or committed first, and the save finds the RUN
// gone instead of writing rows under it that nobody will read.
//
//   platform::Transaction tx(cn);
//   if (const QStringList idos = data::RunsSinAlumno(ruts, cn); !idos.isEmpty())
//       return rechazo(data::MensajeRunCorregido(nombreDe(idos.front())));   // nothing written
//   ... the save's own locks and writes ...

#include "data/matriculas.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::data {

// How the rows are held: shared by a save that only reads them; for update by one that then writes
// them (the student's record, the indicator capture), since two saves that each hold a shared lock
// and then ask for the row deadlock.
enum class BloqueoAlumno { Compartido, ParaEscribir };
// Of the RUNs (blanks and repeats ignored), those that neither a master row nor a class list holds
// any more, in the order given and as given (untrimmed, so the caller finds them in its rows). Read
// under a lock on the caller's connection, so it belongs inside the save's transaction and before
// the save's own locks.
QStringList RunsSinAlumno(const QStringList& runs, platform::Connection& cn,
                          BloqueoAlumno bloqueo = BloqueoAlumno::Compartido);

// The refusal of a save that found a student's RUN gone, naming the student as the window shows him.
QString MensajeRunCorregido(const QString& alumno);

// A student a save of a course was about to write rows for, who no longer has an active place in
// that course of the year: moved to another course, or withdrawn (or taken out of it), since the
// window loaded him. `ahora` is the course of his open place of the year, if he has one.
struct AlumnoFueraDelCurso {
    QString ciAlu;  // as given
    std::optional<CursoAlumno> ahora;
};
// Of the RUNs (blanks and repeats ignored), those without an active class-list row of the course and
// year, in the order given. The students' class-list rows of the year are read under a shared lock
// in RUN order, on the caller's connection: a change of course or a withdrawal, which takes them for
// update first, either waits for the save's commit (and then moves or closes what it wrote) or
// committed first, and the save finds him gone. Call it inside the save's transaction, after
// RunsSinAlumno and before the save's own locks.
std::vector<AlumnoFueraDelCurso> AlumnosFueraDelCurso(const QStringList& runs, const CursoAlumno& curso, int agno,
                                                      platform::Connection& cn);

// The class-list rows that give a course its active students in the year, taken under a shared lock
// by the course's key, on the caller's connection: a change of course, a withdrawal or a RUN
// correction that would put a student into the course or take one out of it waits for the caller's
// commit, or committed first and is seen. A walk over many courses calls it first in each course's
// transaction: while it gives back the same rows, the students it read after it in an earlier
// transaction are still the course's; when they differ, it reads them again after it.
struct FilaListaCurso {
    qint64 id = 0;
    QString ciAlu;
    QDate fecMat;
    bool operator==(const FilaListaCurso&) const = default;
};
std::vector<FilaListaCurso> BloqueaListaCurso(const CursoAlumno& curso, int agno, platform::Connection& cn);

// The refusal of those students, named as the window shows them (`nombres`, one for each of
// `fuera`), each with where he is now; `loDemas` follows it (what the save did write, or nothing).
QString MensajeFueraDelCurso(const QStringList& nombres, const std::vector<AlumnoFueraDelCurso>& fuera,
                             const CursoAlumno& curso, const QString& loDemas = {});

}  // namespace kalmeo::data
