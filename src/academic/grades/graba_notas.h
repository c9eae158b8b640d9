#pragma once
// Saving the grade grid ("Grabar", and the save on closing the window) and closing the first period
// of a subject.
//
// A save is one transaction with its two audit rows: the grade slots changed since the load, each
// merged into its block's string as stored at that moment, a blank row for every block without one,
// the averages of every student whose row is written or who has none stored, the teacher-log row and
// the operations-log row. Untouched slots are never written again, so grades of an earlier year, and
// grades another workstation saved meanwhile, stay exactly as stored. Nothing is shown while it runs:
// the outcome comes back for the window to tell after the commit.

#include "academic/grades/carga_notas.h"
#include "academic/grades/grilla_notas.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kalmeo::academic {

// The selectors as the window holds them when the save starts.
struct FormularioNotas {
    QString ensenanza;
    QString grado;
    QString letra;
    bool sectorElegido = false;
    QString sector;
    QString asignatura;
};

// The first empty selector, with its message and the control to put the focus on.
struct FalloNotas {
    QString mensaje;
    QString control;
};
std::optional<FalloNotas> ValidaSeleccion(const FormularioNotas& f);

// The refusals of the save button before the selectors are checked: no subject chosen, or a subject
// whose grades the campus keeps elsewhere.
std::optional<platform::MessageRequest> RechazoBoton(const QString& campus, const FormularioNotas& f,
                                                     const AsignaturaCargada* cargada);

struct ResultadoGrabacion {
    QString codigoOperacion;  // "AGR" or "MOD" of the last grade row written; empty without rows
    int notasEscritas = 0;
    int promediosEscritos = 0;
    QStringList rechazos;    // averages above 7,0, stored as 0 (no average)
    QStringList conflictos;  // cells someone else changed since the load: theirs kept, this one not written
    // Set when a student of the grid is no longer under the RUN he was loaded with (another workstation
    // corrected it): the save wrote nothing and the course must be loaded again.
    QString runCorregido;
    // Set when students of the grid were moved to another course or withdrawn since the load: the
    // message naming them; nothing of theirs was written, the others' grades were.
    QString fueraDelCurso;
};

// The save. Only the grade slots changed since the load are written, each into the string stored
// now (read under lock), so another workstation's grades in the same blocks stay; a slot that
// someone else changed since the load keeps their grade and comes back in `conflictos`. The
// averages of every student whose row is written, or who has none stored, are computed from the
// stored strings inside the transaction. Afterwards those rows of the grid show what is stored and
// the grid counts as saved. A student whose RUN is gone refuses the whole save (`runCorregido`): the
// grid and what it counts as loaded stay as they were. A student moved to another course or
// withdrawn since the load (read under lock) gets no row, grade nor average: `fueraDelCurso` names
// him. `paso` is told of each student row prepared.
ResultadoGrabacion GrabaCalificaciones(GrillaNotas& grilla, AsignaturaCargada& cargada, const QString& rutJefe,
                                       const std::function<void(int)>& paso, platform::Connection& cn);

// The detail of the "Modificación de notas" teacher-log row.
QString DetalleModificacion(const AsignaturaCargada& cargada);

// The messages of averages that were not stored, as one message; nullopt without any.
std::optional<platform::MessageRequest> AvisoRechazos(const QStringList& rechazos);

// A slot not written because someone else changed it since the load: the student's label, the grid
// column (its period, type and grade number), the grade kept and the one typed, both as stored.
QString ConflictoNota(const QString& alumno, int col, const DisenoNotas& diseno, const QString& guardada,
                      const QString& tecleada);
// The slots not written, as one warning; nullopt without any.
std::optional<platform::MessageRequest> AvisoConflictos(const QStringList& conflictos);

// The texts of rejected averages, with the student, sector and subject.
QString RechazoPeriodo(int p, int decimas, const QString& alumno, const QString& sector, const QString& asignatura);
QString RechazoGeneral(int decimas, const QString& alumno, const QString& sector, const QString& asignatura);
QString RechazoFinal(int decimas, const QString& alumno, const QString& sector, const QString& asignatura);

// "Cerrar Asignatura": the first period's rows of the subject are closed when every active student
// has at least one grade or mark in each of them. Returns the message to show, if any.
std::optional<platform::MessageRequest> CerrarAsignatura(const data::CursoAsignatura& clave, platform::Connection& cn);

}  // namespace kalmeo::academic
