#pragma once
// Application to a grade (the frame "Postulación" of the process window) and the admission test
// dates (`Form_Ficha_DefEval`).

#include "common/listas.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::students {

using common::ItemCodigo;

// The applicant's birth date; none when there is no row or no date.
std::optional<QDate> FechaNacimiento(const QString& ciAlu, platform::Connection& cn);

// The teaching types that admit the age (conf_edad), in display order: des_ens with its code.
std::vector<ItemCodigo> TiposEnsenanzaParaEdad(int edad, platform::Connection& cn);
// The grades of a teaching type that admit the age, in grade order (text and code alike).
std::vector<ItemCodigo> GradosParaEdad(const QString& codEns, int edad, platform::Connection& cn);
// The shifts in code order.
std::vector<ItemCodigo> ListaJornadas(platform::Connection& cn);

// The teaching type's code as applications store it: three digits ("10" is "010").
QString CodigoEnsenanza(const QString& codigo);

// Opening the frame for the next year: the age there, or the message that stops it (an age under
// 3, no birth date, or no teaching type for the age).
struct AperturaPostulacion {
    int edad = 0;
    std::optional<platform::MessageRequest> rechazo;
};
AperturaPostulacion AbrePostulacion(const std::optional<QDate>& nacimiento, int anno, bool hayTiposEnsenanza);

// The applicant's grade and teaching type of the student master, and whether a repeater row of
// the year exists.
struct DatosPostulante {
    QString codEns;
    QString numGra;
};
DatosPostulante LeeDatosPostulante(const QString& ciAlu, platform::Connection& cn);
bool EsRepitente(const QString& ciAlu, int anno, platform::Connection& cn);

struct FechaEvaluacion {
    QDateTime fechaHora;
    int anno = 0;
    int cupos = 0;
};
// The test dates of a year, in the order the server gives them.
std::vector<FechaEvaluacion> FechasDelAnno(int anno, platform::Connection& cn);
// Every test date, newest year first, then newest date.
std::vector<FechaEvaluacion> TodasLasFechas(platform::Connection& cn);

struct SolicitudPostulacion {
    QString ciAlu;
    int anno = 0;
    QString codEns;  // item data of the teaching type
    QString numGra;
    QString desJornada;
    QDate fechaPrueba;
    QTime horaPrueba;
    QDate fechaPostulacion;
    bool repitente = false;
};
// "Cerrar y Postular": the application replaces the applicant's, the applicant takes its teaching
// type and grade, and the repeater row follows the mark, as one change. A refusal to show, or none.
std::optional<platform::MessageRequest> GuardaPostulacion(const SolicitudPostulacion& s, platform::Connection& cn);

// "&Aceptar" of the test dates: the message that refuses a repeated date, or none once saved.
std::optional<platform::MessageRequest> DefineFechaEvaluacion(const QDate& fecha, const QTime& hora, int anno,
                                                              int cupos, platform::Connection& cn);
// "&Eliminar": the message that refuses a date in use, or none once deleted.
std::optional<platform::MessageRequest> EliminaFechaEvaluacion(const QDateTime& fechaHora, int anno,
                                                               platform::Connection& cn);

}  // namespace kalmeo::students
