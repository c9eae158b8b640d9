#pragma once
// The class-book order of a course (`Form_ordena_alumnos`): the course's students in their order,
// and a move of one student up or down, each press one transaction with its audit row.

#include "platform/database.h"
#include "support/listas_curso.h"

#include <QString>

#include <vector>

namespace kalmeo::support {

// A student of the list as "Ver" showed it: what chose the rows a move writes.
struct FilaOrdenLibro {
    QString ciAlu;
    int ordenlibro = 0;
    QString activo;
};

// "Ver": the course's places whatever their state, with the student's file and the enrolment the
// place belongs to, by place, joining date, enrolment number and names. The seven columns the grid
// shows, then the place's state (`activo_alu`), which the window keeps without showing.
platform::RecordSet ListaOrdenLibro(const CursoLista& curso, platform::Connection& cn);
// The list's rows as the moves compare them.
std::vector<FilaOrdenLibro> FilasOrdenLibro(const platform::RecordSet& lista);

// The teaching type's abbreviation in the audit text: 996 "PK", 010 "K", 110 "EB", 310 "EM".
QString AbreviaturaOrdenLibro(const QString& codEns);
// "Se cambio de orden a alumno con rut … del curso 3º A EB".
QString TextoBitacoraOrdenLibro(const QString& ciAlu, const CursoLista& curso);

struct MovimientoOrdenLibro {
    bool hecho = false;      // written and committed (the audit row with it)
    bool numerado = false;   // the course was first numbered 1..n in the order shown
    int filaNueva = 0;       // the grid row to select afterwards
    QString aviso;           // why nothing was written
};

// "Subir" (subir) or "Bajar" on list row `fila` (from 1) of the list shown for `curso`. Under the
// locks of the course's places, the two students must still hold the places the list showed;
// otherwise nothing moves and the answer names the student. A course whose selected place or its
// neighbour's is 0, or whose two places hold one number, is numbered 1..n in the order shown first
// (then the whole list must still be as shown; a numbered place the list cannot show takes the
// numbers after the listed ones); then the two students exchange their numbers, on every row
// of theirs. At the first row up or the last down nobody moves. The audit row is written with
// every press that is not refused.
MovimientoOrdenLibro MueveOrdenLibro(const CursoLista& curso, const std::vector<FilaOrdenLibro>& lista, int fila,
                                     bool subir, platform::Connection& cn);

}  // namespace kalmeo::support
