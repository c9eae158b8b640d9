#pragma once
// Each workshop of a course has one teacher a year (`tall_x_cur_prof`): the teacher search, the two
// workshop lists and the assignment and its removal, each one transaction.
//
// A name in the lists keeps its workshop's codes and a found name its teacher's RUT, so namesakes
// act on their own rows. Two workstations assigning one workshop at once: the table's key lets one
// in and the other is told who holds it.

#include "data/talleres.h"
#include "platform/database.h"

#include <QString>

#include <vector>

namespace kalmeo::academic {

struct ProfesorTaller {
    QString rutProf;
    QString nombre;  // paternal surname, maternal surname and names
};
// Teachers whose full name begins with the text, in any case; "%", "_" and "\" typed match
// themselves. An empty text lists every teacher.
std::vector<ProfesorTaller> BuscaProfesoresTaller(const QString& texto, platform::Connection& cn);

struct TallerItem {
    int codTall = 0;
    int tipoTall = 0;
    QString nomTall;
};
// Every workshop of the course's grade, both types, by name.
std::vector<TallerItem> TalleresDisponibles(const data::CursoTaller& curso, platform::Connection& cn);
// The teacher's workshops in the course, by name.
std::vector<TallerItem> TalleresAsignados(const QString& rutProf, const data::CursoTaller& curso, platform::Connection& cn);

struct ResultadoTallerProfesor {
    bool hecho = false;
    QString mensaje;  // the refusal; empty when done, or when there was nothing to do
};
// Gives the workshop to the teacher in the course. Refused without a letter or a teacher, or when a
// teacher in `profesores` holds it ("Este taller ya a sido asignado a " and the holder's name); a
// holder no longer in `profesores` is replaced.
ResultadoTallerProfesor AsignaTallerProfesor(const ProfesorTaller& profesor, const data::CursoTaller& curso,
                                             const TallerItem& taller, platform::Connection& cn);
// Takes the workshop from this teacher in the course; another teacher's row stays.
ResultadoTallerProfesor QuitaTallerAsignado(const QString& rutProf, const data::CursoTaller& curso,
                                            const TallerItem& taller, platform::Connection& cn);

}  // namespace kalmeo::academic
