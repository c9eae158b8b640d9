#pragma once
// Interested families entered at the office (`Form_CRM_Interesados`): the lists of the window, its
// checks and the numbered row of `postulante_web`.

#include "data/postulante_web.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::students {

// The channel's code: "Oficina" 3, "Teléfono" 4, "Mail" 5, anything else 0.
int CodigoMedio(const QString& medio);
const QStringList& MediosPostulacion();
const QStringList& RespuestasComoSupo();
const QStringList& RespuestasPorQue();

// The campus's name (establecimientos) for the display list; empty when there is no row.
QString NombreEstablecimiento(platform::Connection& cn);
// One item per grade of every teaching type: "<grade> <short name>", the grade left out for play
// group, pre-kinder and kinder; by teaching-type order, then text.
QStringList ListaCursosPostulables(platform::Connection& cn);

struct FormularioInteresado {
    QString rut, digito, nombres, paterno, materno, direccion, telefono, comuna, colegioProcedencia;
    QDate nacimiento, fechaPostulacion;
    QString curso, medio, agno;
    QString rutApo, digitoApo, nombresApo, paternoApo, maternoApo, celular, correo;
    QString encuesta1, encuesta2;
};
struct ResultadoInteresado {
    std::optional<platform::MessageRequest> rechazo;
    bool vaciarCorreo = false;  // the e-mail box is emptied with the refusal
    QString control;            // the box a refusal is about, when one is
    int numero = 0;             // the number given, once saved
};
// "Postular": the checks (a typed value longer than its column among them), then one row numbered
// after the highest in the table (drawn again when another save or the web form took it).
ResultadoInteresado GuardaInteresado(const FormularioInteresado& f, int annoActual, platform::Connection& cn);
platform::MessageRequest MensajeGuardado();

}  // namespace kalmeo::students
