#pragma once
// "Consulta de Notas": the stored grades of one course, subject and evaluation type, the first and
// the second semester side by side, each as its raw two-digit slots. Nothing is written.

#include "common/listas.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::academic {

// Subjects with stored grades for the course: the name shown, `cod_asi` kept.
std::vector<common::ItemCodigo> AsignaturasConsulta(const QString& codEns, const QString& anno, const QString& letra,
                                                    const QString& numGra, platform::Connection& cn);
// The evaluation types in `cod_eva` order, which is the order of the positions grade entry stores.
QStringList EvaluacionesConsulta(platform::Connection& cn);

// A semester's slots as stored, each followed by " - ": "65 - 70 - " then four blanks and " - " for
// every empty slot, twelve slots in all.
QString TextoSemestre(const QString& nota);

struct FilaConsulta {
    QString rut;
    QString nombre;          // "Null" when a name part is missing
    QString primerSemestre;  // "Null" for a row without string
    QString segundoSemestre;
};
// The active students of the course with a row of the subject and evaluation type (its position) in
// both semesters, by name, at most 100.
std::vector<FilaConsulta> ConsultaNotas(const QString& anno, const QString& codEns, const QString& numGra,
                                        const QString& letra, int codAsi, int evaluacion, platform::Connection& cn);

}  // namespace kalmeo::academic
