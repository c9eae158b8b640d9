#pragma once
// The annual attendance totals of a course (`asistencia_temp`): the panel's three lists, the load of
// a course's totals (stored, or a new list built from the course's students and the year's ideal),
// the keys typed into the grid and the row's recomputation, and the save.

#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::attendance {

// "110 - ENSEÑANZA BÁSICA", by the teaching types' list order.
QStringList EnsenanzasTotales(platform::Connection& cn);
// The grades of the teaching type's courses, of any year, each once.
QStringList NivelesTotales(const QString& codEns, platform::Connection& cn);
// The letters of the grade's courses, of any year, each once.
QStringList LetrasTotales(const QString& codEns, const QString& numGra, platform::Connection& cn);

struct ClaveTotales {
    QString codEns;  // first three characters of the teaching-type list
    QString numGra;
    QString letCur;
};

// One grid row; every value as the grid shows it.
struct FilaTotal {
    QString ciAlu;
    QString nombre;  // names, paternal and maternal surnames
    QString ideal;
    QString inasistencia;
    QString asistencia;
    QString porcentaje;
    QString activo;  // the enrolment's ACTIVO_ALU
    QString fecMat;  // dd/mm/yyyy, empty when none
};

struct TotalesCurso {
    ClaveTotales clave;
    bool totalesExisten = false;  // the course had rows: the save updates them
    std::vector<FilaTotal> filas;
};

// The ideal typed or given: empty (a new list then uses 1) or a positive whole number of at most
// four digits. Anything else is refused with the message to show.
std::optional<platform::MessageRequest> ValidaIdeal(const QString& ideal);

// Loads the course's totals for the year: the stored rows of the students of the course (when the
// course has any), or every student of the course with the ideal (1 when empty), no absences and
// 100 %. A withdrawn student shows 0 in the four values.
TotalesCurso CargaTotales(const ClaveTotales& clave, const QString& ideal, int anno, platform::Connection& cn);

// A value cell takes digits (a "0" is replaced by the first one) up to four, and Backspace.
QString TeclaTotal(const QString& celda, QChar tecla);

struct Recalculo {
    QString asistencia;
    QString porcentaje;
};
// Asistencia = Ideal - Inasistencia (0 when negative) and the whole percentage of the ideal it is;
// nothing when Ideal or Inasistencia is empty or Ideal is 0.
std::optional<Recalculo> RecalculaFila(const QString& ideal, const QString& inasistencia);

// Writes the grid under the key and the choice made at load: updates the course's rows, or inserts
// one row per student (a row another workstation added meanwhile gets these counts). One
// transaction; a failure rolls back and throws platform::DbError. A student whose RUN another
// workstation corrected since the load is left out (his row would stay under a RUN that no longer
// exists): the message naming him is returned, empty when everyone was written.
QString GrabaTotales(const TotalesCurso& totales, platform::Connection& cn);

}  // namespace kalmeo::attendance
