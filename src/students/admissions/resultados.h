#pragma once
// The result of one applicant's admission test as the results window (`Form_Res_Pos`) records it
// when the process window hands it an applicant: the application shown, the checks of "Aceptar"
// against the campus's scale, and the save.

#include "platform/database.h"
#include "platform/messages.h"
#include "students/admissions/proceso.h"

#include <QString>

#include <optional>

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

// The checks of "Aceptar". A refusal ends the save; a question asks the user first (Yes saves).
struct RevisionResultado {
    std::optional<platform::MessageRequest> rechazo;
    std::optional<platform::MessageRequest> pregunta;
    int nota = 0;
};
RevisionResultado RevisaResultado(const QString& textoNota, const QString& situacion, const EscalaResultado& escala);

// Stores the result of the application of that date with its audit row, as one change. False when
// the application is gone.
bool GuardaResultadoPostulante(const QString& ciAlu, const QString& fechaPostulacion, int nota,
                               const QString& situacion, const QString& nombre, platform::Connection& cn);

}  // namespace kalmeo::students
