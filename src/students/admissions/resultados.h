#pragma once
// The result of one applicant's admission test as the results window (`Form_Res_Pos`) records it
// when the process window hands it an applicant: the application shown, the checks of "Aceptar"
// against the campus's scale, and the save.

#include "platform/database.h"
#include "platform/messages.h"
#include "students/admissions/proceso.h"

#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::students {

struct ResultadoPostulante {
    QString ciAlu;
    QString curso;              // "<grade>° <teaching type>"
    QString fechaPostulacion;   // yyyy-mm-dd
    QString fechaEvaluacion;    // dd-mm-yyyy
    QString horaEvaluacion;     // HH:mm:ss
    std::optional<int> resultado;
    QString situacion;
};
// The applicant's application (newest first), an application without a date taking today's.
std::optional<ResultadoPostulante> LeeResultadoPostulante(const QString& run, platform::Connection& cn);

// The applicants not yet enrolled whose paternal surname starts with the text (a leading "%":
// contains it), by surnames and names.
struct PostulanteResultado {
    QString ciAlu, apePat, apeMat, nombres, numGra, codEns;
    QString nombreCompleto() const;
};
std::vector<PostulanteResultado> BuscaPostulantesResultado(const QString& texto, platform::Connection& cn);
// "1º Educación General Básica": the grade applied for and its teaching type's description.
QString CursoPostulante(const QString& numGra, const QString& codEns, platform::Connection& cn);

// Whether the user may open the results window in that mode: the menu item of the mode (the
// application results also by the shortcut button, for the roles it serves, and always from the
// application-process window).
bool AccesoModoResPos(const QString& modo, bool desdeProceso);

// The checks of "Aceptar". A refusal ends the save; a question asks the user first (Yes saves).
struct RevisionResultado {
    std::optional<platform::MessageRequest> rechazo;
    std::optional<platform::MessageRequest> pregunta;
    int nota = 0;
};
RevisionResultado RevisaResultado(const QString& textoNota, const QString& situacion, const EscalaResultado& escala);

// "1º EB": the first two characters of the course text, a blank and the short form of the
// teaching type's description that starts at its fourth character (nothing for an unknown one).
QString CursoCortoPostulacion(const QString& curso);

// What "Aceptar" stores, with what the window loaded, so that a save never writes over a result
// someone else stored meanwhile.
struct GuardadoResultado {
    QString ciAlu;
    QString fechaPostulacion;  // yyyy-mm-dd, as shown
    std::optional<int> notaCargada;
    QString situacionCargada;
    int nota = 0;
    QString situacion;
    QString nombre;  // the name box
    QString curso;   // the course box
};
enum class FinGuardado { Guardado, YaNoExiste, CambiadoPorOtro };
// The message for a save that wrote nothing, naming the applicant.
platform::MessageRequest MensajeGuardadoFallido(FinGuardado fin, const QString& nombre);

// Stores the application's result with its audit row and the student log rows of what changed (a
// first situation is a change; a stored NULL score counts as 0), as one change, after locking the
// application and re-reading it.
FinGuardado GuardaResultadoPostulante(const GuardadoResultado& g, platform::Connection& cn);

}  // namespace kalmeo::students
