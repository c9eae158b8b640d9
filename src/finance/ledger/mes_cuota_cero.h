#pragma once
// The month of the fee plan in which a student's enrolment fee ('ct00') falls in a year.
#include "platform/database.h"

#include <QDate>
#include <QString>

namespace kalmeo::finance {

// From the enrolment date and the campus code: 2 before 1 March, else the month before when the
// day is up to the 15th (at every day on a campus of the rule CuotaCeroMesAnterior), else the month.
int MesCuotaCeroDe(const QDate& fecMat, int agno, const QString& campus);

// 0 when the student has no enrolment in the year. Errors carry "Mod_Funciones_Fnzas.MesCuotaCero".
int MesCuotaCero(const QString& ciAlu, int agno, platform::Connection& cn);

}  // namespace kalmeo::finance
