#pragma once
// Guardians and parents of the applicant file: the search of a person by RUT (`apoderados`), the
// guardian named at registration (`apo_x_ins`), the guardian window's checks and save
// (`Form_NFicha_Apoderado`).

#include "common/anchos.h"
#include "data/apoderados.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::students {

// A person's stored row, as the guardian and parents' windows show it.
struct Apoderado {
    QString rut, nombres, apellido1, apellido2, direccion, comuna;
    QString fono, celular, fonoTrabajo, empresa, profesion, nivelEducacional, email;
    QString telefonoAdicional1, telefonoAdicional2;
    QString convenio;      // as stored: " 3", "N" or empty
    QString tipoApoderado; // code as stored
};
// The row of the RUT, only when exactly one exists.
std::optional<Apoderado> BuscaApoderado(const QString& rut, platform::Connection& cn);
// The numeric agreement of a stored cod_conv ("N", empty or none: 0).
int CodigoConvenio(const QString& codConv);
// The agreement as the guardian row stores it: "N" for none (code 0), else a blank and the digits.
QString ConvenioParaGuardar(int codigo);

// A student's link to his guardian: the guardian's RUT and the relationship.
struct VinculoApoderado {
    QString rutApo;
    QString parentesco;
};
std::optional<VinculoApoderado> LeeVinculoInscripcion(const QString& ciAlu, platform::Connection& cn);

// The applicant's recorded mother's and father's RUT (empty when none).
struct RutsPadres {
    QString madre, padre;
};
RutsPadres LeeRutsPadres(const QString& ciAlu, platform::Connection& cn);

// What the guardian window holds when "&Guardar" is pressed.
struct FormularioApoderado {
    QString ciAlu;
    QString cuerpo, digito;
    QString nombres, apellidoPaterno, apellidoMaterno, direccion, empresa, ocupacion;
    QString comuna;  // the chosen commune's name
    QString nivelEducacional, parentesco;
    QString fono, fonoTrabajo, prefijoCelular, celular, email;
    QString telefonoAdicional1, telefonoAdicional2;
    int tipoApoderado = 0;
    int convenio = 0;
};

// A check that refuses the save: the messages to show in order and the control to focus.
struct FallaValidacion {
    std::vector<platform::MessageRequest> mensajes;
    QString control;
};
// A typed value too long for its column, as a failed check.
FallaValidacion FallaTextoLargo(const common::TextoLargo& largo);
// The checks of "&Guardar" in their order (the mobile is normalised on the way: `celular` then holds
// what the box must show). None when the guardian can be saved.
std::optional<FallaValidacion> ValidaApoderado(FormularioApoderado& f);
// The guardian's row as the window's boxes give it (the mobile after its prefix, "+569" when the
// window shows none); a typed value longer than its column is refused, naming its field.
std::optional<FallaValidacion> FilaDelApoderado(const FormularioApoderado& f, data::FilaApoderado& fila,
                                                platform::Connection& cn);
// Writes the guardian and the registration link as one change; a typed value longer than its
// column is refused first, naming its field, and nothing is written.
std::optional<FallaValidacion> GuardaApoderado(const FormularioApoderado& f, platform::Connection& cn);

// The boxes of a person's typed values in a window, and what the window's fields are called after
// their own name ("de la madre"). A box the window lacks stays empty.
struct CajasPersona {
    QString nombres, paterno, materno, direccion, fono, celular, fonoTrabajo, empresa, ocupacion, email;
    QString adicional1, adicional2;
    QString deQuien;
};
// The first typed value of the person's row that does not fit its column of `apoderados`.
std::optional<FallaValidacion> TextoLargoPersona(const data::FilaApoderado& fila, const CajasPersona& cajas,
                                                 platform::Connection& cn);

}  // namespace kalmeo::students
