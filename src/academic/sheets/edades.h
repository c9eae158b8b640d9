#pragma once
// The list of students born between two dates, for chosen courses of one teaching type in the
// working year ("Edades.rpt"): its checks and the report the frame starts.

#include "academic/sheets/impresion_hoja.h"
#include "platform/database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace kalmeo::academic {

// A course of the list: its grade and letter.
struct CursoEdades {
    QString numGra;
    QString letra;
};

// The courses of the teaching type in the year, by grade and letter.
std::vector<CursoEdades> CursosEdades(const QString& codEns, int agno, platform::Connection& cn);

// The record-selection formula: the chosen courses (each "(grade and letter and type)", joined by
// "or"), the birth dates between both dates, the year; each part in parentheses, joined by "and".
QString FormulaEdades(const std::vector<CursoEdades>& cursos, const QString& codEns, const QDate& desde,
                      const QDate& hasta, int agno);

// True when a report can run: a teaching type, a course, and the dates in order (equal ones too).
bool OpcionesEdadesCompletas(const QString& codEns, const std::vector<CursoEdades>& cursos, const QDate& desde,
                             const QDate& hasta);

// The report with the school's header (first `establecimientos` row, empty when none).
PedidoInforme PedidoEdades(const std::vector<CursoEdades>& cursos, const QString& codEns, const QDate& desde,
                           const QDate& hasta, int agno, const QDateTime& ahora, platform::Connection& cn);

}  // namespace kalmeo::academic
