#pragma once
// The evaluation types ("eva") and evaluation periods ("per") of Form_man_tab2: numbered by the
// lowest free number; their searches and reads, the guards of a deletion, the check of a percentage
// and their writes.

#include "catalogs/mantencion.h"
#include "data/estructura.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::catalogs {

// --- Evaluation types -------------------------------------------------------------------------------------

// Descriptions that begin with the text as typed, by description.
QStringList BuscaEvaluaciones(const QString& inicio, platform::Connection& cn);
std::optional<data::Evaluacion> LeeEvaluacionPorDescripcion(const QString& descripcion, platform::Connection& cn);
// Grades were given under it.
bool EvaluacionEnUso(qint64 codEva, platform::Connection& cn);
// A percentage above 100 is refused, on the percentage box.
std::optional<Fallo> ValidaEvaluacion(const data::Evaluacion& evaluacion);
// Stores the row under the lowest free code (its own code is not used); returns the code.
qint64 AgregaEvaluacion(const data::Evaluacion& fila, platform::Connection& cn);
bool ModificaEvaluacion(const data::Evaluacion& fila, platform::Connection& cn);
void BorraEvaluacion(qint64 codEva, platform::Connection& cn);

// --- Evaluation periods -----------------------------------------------------------------------------------

// Descriptions that begin with the text as typed, by number.
QStringList BuscaPeriodos(const QString& inicio, platform::Connection& cn);
std::optional<data::Periodo> LeePeriodoPorDescripcion(const QString& descripcion, platform::Connection& cn);
// Grades were given in it.
bool PeriodoEnUso(qint64 numPer, platform::Connection& cn);
// A period ends on or after the day it starts: the refusal, on the end picker.
std::optional<Fallo> ValidaFechasPeriodo(const QDate& inicio, const QDate& termino);
// Stores the row under the lowest free number; returns the number.
qint64 AgregaPeriodo(const data::Periodo& fila, platform::Connection& cn);
bool ModificaPeriodo(const data::Periodo& fila, platform::Connection& cn);
void BorraPeriodo(qint64 numPer, platform::Connection& cn);

}  // namespace kalmeo::catalogs
