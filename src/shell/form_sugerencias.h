#pragma once
// The release notes of "Actualización Kalmeo" (ui/form_sugerencias.h): which notes a user has seen,
// and the notes themselves.

#include <QString>

namespace kalmeo::shell {

// The main window's load step for the release notes: when the mark of the users with that full
// name is below the newest note's id, raises it to that id and answers true (the notes are to be
// shown). Users sharing a full name share the mark. Throws platform::DbError.
bool MarcaNotasNuevas(const QString& nombreUsuario);

// The newest note's id; 0 without notes.
int UltimaNota();

struct NotaVersion {
    QString titulo;
    QString descripcion;
};
// The note of that id; empty texts when there is none.
NotaVersion LeeNota(int id);

}  // namespace kalmeo::shell
