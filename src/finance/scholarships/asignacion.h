#pragma once
// What the applications list does to one listed application: grant a share ("Asignar") or delete
// it ("Eliminar Registro"), and the texts it asks and tells with. Each action writes from what the
// list showed only after checking it again under the row's lock; a row that no longer qualifies is
// left as it is and named in the closing message.

#include "finance/scholarships/lista_fichas.h"
#include "platform/database.h"

#include <QString>

#include <optional>

namespace kalmeo::finance {

// The shares of `CmbBeca`: "100%" 100, "50%" 50, "0" 0; nullopt for any other text.
std::optional<int> PorcentajeBeca(const QString& textoCmbBeca);

// The refill's message for a renounced student who holds a scholarship.
QString MensajeBecaConRenuncia(const FichaListada& ficha);
// The assignment's warning for a renounced student.
QString AvisoRenunciaAsignacion(const FichaListada& ficha);
// The questions: the grid's name of the row (column 0) as the list showed it.
QString PreguntaAsignacion(const FichaListada& ficha, const QString& textoCmbBeca);
QString PreguntaEliminacion(const FichaListada& ficha);

inline constexpr const char* kSinAlumnoElegido = "Debe seleccionar un alumno para asignar Beca";
inline constexpr const char* kCantidadInvalida = "Debe Seleccionar la cantidad a cubrir";

// What an action did: written, or the closing message naming the row it left as it was.
struct AccionFicha {
    bool hecha = false;
    QString omitida;
};

// `porcentaje` as PorcentajeBeca gives it.
AccionFicha AsignaBecaListada(const FichaListada& ficha, int porcentaje, platform::Connection& cn);
AccionFicha EliminaFichaListada(const FichaListada& ficha, platform::Connection& cn);

}  // namespace kalmeo::finance
