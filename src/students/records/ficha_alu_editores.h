#pragma once
// The editors of the student record hub: the personal data (`Form_Ficha_Alu_Datos`), the guardian
// (`Form_Ficha_Alu_Apoderado`) and the documents received (`Form_Ficha_Alu_Docu`). Their searches,
// checks and saves; a save writes only what the window changed since its load, merged into the
// row read under lock, and refuses, naming it, a field someone else changed meanwhile.

#include "platform/database.h"
#include "platform/messages.h"
#include "students/admissions/apoderado.h"
#include "students/admissions/ficha.h"
#include "students/admissions/padres.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::students {

// A "#PJE#" profile may search and look, never save.
std::optional<platform::MessageRequest> RechazoPerfilFicha(const QString& cargoUsuario);

// --- Personal data --------------------------------------------------------------------------------

struct BusquedaFichaDatos {
    enum Resultado { NoVigente, Nuevo, Encontrado } resultado = NoVigente;
    QString run;
    DatosFichaAlumno datos;  // when found
    QString nombrePais, nombreCiudad, nombreComuna;
};
// A current pupil (an active, not withdrawn enrolment of any year) and his stored row.
BusquedaFichaDatos BuscaFichaDatos(const QString& run, platform::Connection& cn);
platform::MessageRequest MensajeNoVigenteFicha();

// What the window holds when "&Grabar" is pressed, beyond the data.
struct FormularioFichaDatos {
    QString cuerpo;            // the RUN body box
    QString comuna;            // the chosen commune's name
    QString numeroEmergencia;  // the emergency number without its prefix
    DatosFichaAlumno datos;
};
// Steps 2 to 6 of the save: the pregnancy forced to "NO" for a male pupil, the e-mail (emptied
// when refused: `datos.email` then holds what the box must show), the phones and the required
// fields (a "Faltan Datos" for each empty one, the focus on the last).
std::optional<FallaValidacion> ValidaFichaDatos(FormularioFichaDatos& f);

struct ResultadoFichaDatos {
    std::optional<FallaValidacion> falla;
    QString nombreHub;  // paternal surname, maternal surname and given names, for the hub
};
// The save, as one change with its log line: the changed columns of an existing row, or a new row.
// `cargado` is what the search showed (nothing for a new record).
ResultadoFichaDatos GuardaFichaDatos(const QString& run, const std::optional<DatosFichaAlumno>& cargado,
                                     const DatosFichaAlumno& editado, const QString& usuario, platform::Connection& cn);

// --- Guardian -------------------------------------------------------------------------------------

// The student's guardian link of the most recent year; none, or a NULL RUT: nothing.
std::optional<VinculoApoderado> UltimoVinculoFicha(const QString& ciAlu, platform::Connection& cn);
// The mother's RUT recorded on the student; NULL (or no row): nothing.
std::optional<QString> RutMadreFicha(const QString& ciAlu, platform::Connection& cn);

// Steps 3 to 11 of "&Aceptar" in their order. `f.email` is emptied and `f.celular` rewritten as
// the boxes must then show them.
std::optional<FallaValidacion> ValidaApoderadoFicha(FormularioApoderado& f);
// The guardian's row: a new row whole, or the changed fields of the row loaded (`cargado`, the
// row the window showed for this RUT) merged into the stored one; one statement under the row's
// lock. A typed value longer than its column is refused first, naming its field.
std::optional<FallaValidacion> GuardaApoderadoFicha(const FormularioApoderado& f, const std::optional<Apoderado>& cargado,
                                                    platform::Connection& cn);

// --- Parents --------------------------------------------------------------------------------------

// "&Grabar" of the parents' window. The six phone boxes first, in the window's order: the first that
// is not a number refuses the save, nothing written. Then each parent whose RUT boxes are both
// filled: every required box is tested (a "Faltan Datos" for each empty one, the focus on the last)
// and the check digit; a parent who passes is written and linked to the student, one who fails is
// not, and the other parent and the family are written all the same. What is written is one
// transaction with its log line; the failing parent's messages are told after it. A parent's row the
// window loaded, and the family, get only what the window changed since its load, merged under lock;
// a field someone else changed meanwhile that the window changed too refuses the whole save, naming
// it (`rechazo`). The window's work is done when a parent was written and none with a RUT was left out.
GrabacionPadres GuardaPadresFicha(const SolicitudPadres& s, const QString& usuario, platform::Connection& cn);

}  // namespace kalmeo::students
