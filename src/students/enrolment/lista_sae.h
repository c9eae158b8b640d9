#pragma once
// "Mantención SAE" (`Form_IngresoSae`): the school's list of the students the admission system
// blocks from enrolment (`fnza_sae`), which the re-enrolment reads before it enrols a student.

#include "data/sae.h"
#include "platform/database.h"
#include "students/admissions/apoderado.h"

#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::students {

inline const QString kTituloSae = QStringLiteral("Mantención SAE");

// Every listed student (a NULL value as empty text), in the order the server gives them.
std::vector<data::FilaSae> CargaListadoSae(platform::Connection& cn);

// The row of a RUN in its stored form; a NULL course or year reads "0", as the boxes show it.
std::optional<data::FilaSae> BuscaSae(const QString& ciAlu, platform::Connection& cn);

// The RUN typed, rewritten in its stored form; nullopt when its check digit is wrong (or it is too
// short to have one).
std::optional<QString> RunSae(const QString& tecleado);

// "Grabar ": the checks in the window's order (the first failure stops it), then the upsert. The
// RUN of `fila` is rewritten in its stored form when it is right.
struct ResultadoSae {
    std::optional<FallaValidacion> falla;
    platform::MessageRequest aviso;  // on success: inserted or updated
};
ResultadoSae GrabaSae(data::FilaSae& fila, platform::Connection& cn);

// "Eliminar" after the question was answered Yes: what to tell the user.
platform::MessageRequest EliminaAlumnoSae(const QString& ciAlu, platform::Connection& cn);
platform::MessageRequest PreguntaEliminaSae(const QString& ciAlu, const QString& nombre);

}  // namespace kalmeo::students
