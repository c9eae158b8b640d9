#pragma once
// The school's structure: teaching types (`codigos_ensenanza`), rooms (`salas`), courses (`cursos`),
// places by grade and shift (`vac_x_nivel`), grades (`grados`), shifts (`jornadas`), evaluation
// types (`evaluaciones`), evaluation periods (`periodos`) and teachers (`profesores`). Every insert,
// update and delete of these tables is here; texts are cut to their columns. An update answers
// whether a row had the key (false: another workstation deleted it meanwhile).

#include "platform/database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kalmeo::data {

// --- codigos_ensenanza ------------------------------------------------------------------------------

struct CodigoEnsenanza {
    QString codEns;
    QString desEns;
    QString numGraMax;  // the highest grade, one digit
};
void InsertaCodigoEnsenanza(const CodigoEnsenanza& fila, platform::Connection& cn);
// Description and highest grade of the code.
bool ActualizaCodigoEnsenanza(const CodigoEnsenanza& fila, platform::Connection& cn);
void EliminaCodigoEnsenanza(const QString& codEns, platform::Connection& cn);

// --- salas ------------------------------------------------------------------------------------------

struct Sala {
    QString numSal;
    QString piso;
    qint64 capacidad = 0;
    qint64 mesas = 0;
    qint64 sillas = 0;
};
void InsertaSala(const Sala& fila, platform::Connection& cn);
bool ActualizaSala(const Sala& fila, platform::Connection& cn);
void EliminaSala(const QString& numSal, platform::Connection& cn);

// --- cursos -----------------------------------------------------------------------------------------

// A course is one letter of a grade of a teaching type in a year.
struct ClaveCurso {
    int agno = 0;
    QString codEns;
    int numGra = 0;
    QString letra;
};
struct Curso {
    ClaveCurso clave;
    QString numSal;
    QString rutProf;  // the course head; empty when none
    QString codJor;
    qint64 vacantes = 0;
};
void InsertaCurso(const Curso& fila, platform::Connection& cn);
// Room, head, shift and places of the course.
bool ActualizaCurso(const Curso& fila, platform::Connection& cn);
void EliminaCurso(const ClaveCurso& clave, platform::Connection& cn);

// --- vac_x_nivel --------------------------------------------------------------------------------------

struct ClaveVacantes {
    QString codEns;
    int numGra = 0;
    QString codJor;
    int agno = 0;
};
// This year's and next year's places: the total, those taken by enrolment and those left.
struct Vacantes {
    ClaveVacantes clave;
    qint64 total = 0;
    qint64 ocupadas = 0;
    qint64 disponibles = 0;
    qint64 totalProx = 0;
    qint64 ocupadasProx = 0;
    qint64 disponiblesProx = 0;
};
void InsertaVacantes(const Vacantes& fila, platform::Connection& cn);
// The totals and the places left; the places taken belong to enrolment and stay as they are.
bool ActualizaVacantes(const Vacantes& fila, platform::Connection& cn);
void EliminaVacantes(const ClaveVacantes& clave, platform::Connection& cn);

// --- grados -------------------------------------------------------------------------------------------

struct Grado {
    QString codEns;
    int numGra = 0;
    QString desGra;
};
void InsertaGrado(const Grado& fila, platform::Connection& cn);
bool ActualizaGrado(const Grado& fila, platform::Connection& cn);
void EliminaGrado(const QString& codEns, int numGra, platform::Connection& cn);

// --- jornadas -----------------------------------------------------------------------------------------

struct Jornada {
    QString codJor;
    QString desJor;
    QString codJorInterno;
};
void InsertaJornada(const Jornada& fila, platform::Connection& cn);
bool ActualizaJornada(const Jornada& fila, platform::Connection& cn);
void EliminaJornada(const QString& codJor, platform::Connection& cn);

// --- evaluaciones ---------------------------------------------------------------------------------------

// Colours as red + 256 * green + 65536 * blue.
struct Evaluacion {
    qint64 codEva = 0;
    QString desEva;
    qint64 porcentaje = 0;
    qint64 notas = 0;
    qint64 colorTexto = 0;
    qint64 colorFondo = 16777215;
};
// The insert refuses a code taken meanwhile (DbError, duplicate key).
void InsertaEvaluacion(const Evaluacion& fila, platform::Connection& cn);
bool ActualizaEvaluacion(const Evaluacion& fila, platform::Connection& cn);
void EliminaEvaluacion(qint64 codEva, platform::Connection& cn);

// --- periodos -------------------------------------------------------------------------------------------

struct Periodo {
    qint64 numPer = 0;
    QString desPer;
    QDate inicio;
    QDate termino;
    bool cerrado = false;
};
// The insert refuses a number taken meanwhile (DbError, duplicate key).
void InsertaPeriodo(const Periodo& fila, platform::Connection& cn);
bool ActualizaPeriodo(const Periodo& fila, platform::Connection& cn);
void EliminaPeriodo(qint64 numPer, platform::Connection& cn);

// --- profesores -------------------------------------------------------------------------------------------

struct Profesor {
    QString rut;  // with its check digit: "12345678-5"
    QString nombres;
    QString apellido1;
    QString apellido2;
    QString direccion;
    QString comuna;  // cod_geo
    QString horario;
    QString telefono;
    std::optional<qint64> perfil;  // cod_perfil; none stores NULL
};
void InsertaProfesor(const Profesor& fila, platform::Connection& cn);
// Every column but the RUT, which names the row.
bool ActualizaProfesor(const Profesor& fila, platform::Connection& cn);
void EliminaProfesor(const QString& rut, platform::Connection& cn);

}  // namespace kalmeo::data
