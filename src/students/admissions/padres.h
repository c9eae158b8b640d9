#pragma once
// The parents of the applicant (`Form_NFicha_Padres`): each parent a guardian record, the family
// situation, and the siblings panel.

#include "data/postulantes.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "students/admissions/apoderado.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::students {

using data::Progenitor;

struct FormularioPadre {
    QString cuerpo, digito, nombres, apellidoPaterno, apellidoMaterno, direccion;
    QString comuna;        // the chosen item's text
    QString codigoComuna;  // and its code
    QString fono, prefijoCelular, celular, fonoTrabajo, empresa, ocupacion, nivelEducacional, email;
};

// The checks of one parent. A parent whose body or check digit is blank is passed over
// (`omitido`); `preguntaCorreo` asks the window to put the empty e-mail question.
struct RevisionPadre {
    bool omitido = false;
    std::optional<FallaValidacion> falla;
    bool preguntaCorreo = false;
};
RevisionPadre ValidaPadre(const FormularioPadre& f, Progenitor quien);
platform::MessageRequest PreguntaCorreoPadre(Progenitor quien);
// The parent's guardian row as the frame gives it, each typed value checked against its column
// first (the failure names the field). The registration stores the mobile behind its prefix, and
// the e-mail; the student record the mobile box alone, leaving the stored e-mail as it is.
enum class FormaPadre { Inscripcion, Ficha };
std::optional<FallaValidacion> FilaDelPadre(const FormularioPadre& f, Progenitor quien, FormaPadre forma,
                                           data::FilaApoderado& fila, platform::Connection& cn);
// The parent's guardian row, the applicant's pointer to it and its e-mail, as one change; a typed
// value longer than its column is refused first, naming its field, and nothing is written.
std::optional<FallaValidacion> GuardaPadre(const QString& ciAlu, const FormularioPadre& f, Progenitor quien,
                                           platform::Connection& cn);

// The family situation as stored (null lists as empty, a null income as "0"); `bloquea` reads it
// under the row's lock, for a save that merges into it.
data::FilaFamilia LeeFamilia(const QString& ciAlu, platform::Connection& cn, bool bloquea = false);
// The family update; refused with "Faltan Datos sobre la familia." when "El Alumno Vive Con:" is empty.
std::optional<platform::MessageRequest> GuardaFamilia(const QString& ciAlu, const data::FilaFamilia& familia,
                                                      platform::Connection& cn);

// What the window holds at "&Grabar", for a hub whose save of the parents is its own.
struct SolicitudPadres {
    QString ciAlu;
    FormularioPadre madre, padre;
    data::FilaFamilia familia;
    // What the window loaded, so that its save writes only what it changed since: each parent's stored
    // row (none when the boxes hold none) and the family as stored and as the window then showed it.
    std::optional<Apoderado> madreCargada, padreCargada;
    std::optional<data::FilaFamilia> familiaCargada, familiaMostrada;
};
struct GrabacionPadres {
    std::optional<FallaValidacion> rechazo;  // refused before anything was written
    std::optional<FallaValidacion> avisos;   // what was not written, told after the commit
    bool cierra = false;                     // the window's work is done
};

struct Hermano {
    QString nombres, paterno, materno;
    QDate nacimiento;
    int edad = 0;
};
std::vector<Hermano> LeeHermanos(const QString& ciAlu, const QDate& hoy, platform::Connection& cn);
// Adds the sibling when the three names are given and fit their columns; nothing is written
// otherwise, and a name too long is refused, naming its field.
struct AltaHermano {
    bool agregado = false;
    std::optional<FallaValidacion> falla;
};
AltaHermano AgregaHermano(const QString& ciAlu, const QString& nombres, const QString& paterno, const QString& materno,
                          const QDate& nacimiento, platform::Connection& cn);
void BorraHermano(const QString& ciAlu, const Hermano& hermano, platform::Connection& cn);

}  // namespace kalmeo::students
