#pragma once
// Saving the grade grid ("Grabar", and the save on closing the window) and closing the first period
// of a subject.
//
// A save is one transaction with its two audit rows: the grade strings of every block with a cell
// edited since the load and of every block without a stored row, the averages of every student whose
// row changed or who has none stored, the teacher-log row and the operations-log row. Untouched
// blocks are never written again, so grades of an earlier year stay exactly as stored. Nothing is
// shown while it runs: the outcome comes back for the window to tell after the commit.

#include "academic/carga_notas.h"
#include "academic/grilla_notas.h"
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
    QStringList rechazos;  // averages above 7,0, stored as 0 (no average)
};

// The save. `paso` is told of each student row prepared. The grid counts as saved afterwards.
ResultadoGrabacion GrabaCalificaciones(GrillaNotas& grilla, AsignaturaCargada& cargada, const QString& rutJefe,
                                       const std::function<void(int)>& paso, platform::Connection& cn);

// The detail of the "Modificación de notas" teacher-log row.
QString DetalleModificacion(const AsignaturaCargada& cargada);

// The messages of averages that were not stored, as one message; nullopt without any.
std::optional<platform::MessageRequest> AvisoRechazos(const QStringList& rechazos);

// The texts of rejected averages, with the student, sector and subject.
QString RechazoPeriodo(int p, int decimas, const QString& alumno, const QString& sector, const QString& asignatura);
QString RechazoGeneral(int decimas, const QString& alumno, const QString& sector, const QString& asignatura);
QString RechazoFinal(int decimas, const QString& alumno, const QString& sector, const QString& asignatura);

// "Cerrar Asignatura": the first period's rows of the subject are closed when every active student
// has at least one grade or mark in each of them. Returns the message to show, if any.
std::optional<platform::MessageRequest> CerrarAsignatura(const data::CursoAsignatura& clave, platform::Connection& cn);

}  // namespace kalmeo::academic
