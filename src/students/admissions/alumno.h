#pragma once
// The student data of the applicant file (`Form_NFicha_Alumno`): the search of the applicant, the
// refusal of a student enrolled in the working year, the checks of "&Guardar" and the save with its
// inscription log line.

#include "data/postulantes.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "students/admissions/apoderado.h"
#include "students/admissions/ficha.h"

#include <QString>

#include <optional>

namespace kalmeo::students {

// The search of a RUN: refused (active enrolment of the working year), found or new.
struct BusquedaAlumno {
    enum Resultado { Matriculado, Encontrado, Nuevo } resultado = Nuevo;
    data::FilaAlumno fila;      // when found
    QString nombrePais, nombreCiudad, nombreComuna;
};
BusquedaAlumno BuscaAlumno(const QString& ciBusqueda, int annoActual, platform::Connection& cn);
platform::MessageRequest MensajeMatriculado();

// The applicant's row as the student panel shows it, and what the panel holds back into the row
// (the codes of the commune, city and country are the save's to look up).
DatosFichaAlumno DatosDeFila(const data::FilaAlumno& fila);
void PonDatosEnFila(const DatosFichaAlumno& datos, data::FilaAlumno& fila);

// What the window holds when "&Guardar" is pressed.
struct FormularioAlumno {
    QString cuerpo;
    bool tipoFonoElegido = false;
    QString nombres, apellidoPaterno, apellidoMaterno, direccion, fono, sexo, extranjero, comuna, contacto;
    QString fonoEmergencia;  // without its prefix
    QString agno;
    QString email;
};
// The checks of steps 2 to 8 in their order, up to the e-mail's own check. The question about an
// empty e-mail is the window's: `preguntaCorreo` says it must be asked.
struct RevisionAlumno {
    std::optional<FallaValidacion> falla;
    bool preguntaCorreo = false;
};
RevisionAlumno ValidaAlumno(const FormularioAlumno& f);
platform::MessageRequest PreguntaCorreo();

// The save: the student row inserted or updated and its log line, as one change. A typed value
// longer than its column, or an update that matches no row (an enrolment made after the search
// blocks it), gives the refusal and writes nothing.
struct ResultadoGuardaAlumno {
    std::optional<platform::MessageRequest> rechazo;
    QString control;  // the box the refusal is about, when one is
};
ResultadoGuardaAlumno GuardaAlumno(data::FilaAlumno fila, bool existe, int annoActual, const QString& usuario,
                                   const QString& nombreComuna, const QString& nombreCiudad, const QString& nombrePais,
                                   platform::Connection& cn);

}  // namespace kalmeo::students
