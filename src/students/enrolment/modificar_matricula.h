#pragma once
// "Modificar Matrícula" (`Form_Modificar_Matricula`): the last active enrolment of a student, its
// date, teaching level, grade and shift corrected. Nothing else changes (course places, fee plans
// and numbers stay).

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::students {

// Students with an enrolment whose full name (paternal, maternal, names) begins with the text.
QStringList BuscaMatriculadosPorNombre(const QString& texto, platform::Connection& cn);
// RUNs of students with an enrolment that begin with the text.
QStringList BuscaMatriculadosPorRut(const QString& texto, platform::Connection& cn);
QString RutDeNombre(const QString& nombreCompleto, platform::Connection& cn);
QString NombreDeRut(const QString& run, platform::Connection& cn);

struct MatriculaEditable {
    QString ciAlu, numMat, desEns, numGra, codJor, desJor, codEns;
    int anno = 0;
    QDate fecMat;
};
// The active enrolment of the latest year, with its level and shift rows (none without them).
std::optional<MatriculaEditable> UltimaMatriculaActiva(const QString& run, platform::Connection& cn);

struct CambioMatricula {
    QDate fecMat;
    QString codEns, numGra, codJor;
};
// Rows changed.
qint64 GuardaCambioMatricula(const MatriculaEditable& m, const CambioMatricula& c, platform::Connection& cn);

}  // namespace kalmeo::students
