#pragma once
// The holders report's share of the campus day (bench/bench_jornada): now and then a desk presses
// "Generar Reporte" of "Informe Alumnos Becados" for the working year, rebuilding the year's
// `becas` from the enrolments while the other desks save payment types (which write and delete the
// same rows) and withdraw or un-enrol students. The books must still hold one row per full or half
// scholarship holder of the year, at its percentage.

#include "platform/database.h"

#include <QRandomGenerator>

namespace kalmeo::test {

// Marks some of the year's enrolments as holders of the scholarship third (every fortieth
// vulnerable, every fortieth from the twentieth granted 7.5 %) and rebuilds the year once, as the
// campus left it the day before.
void SiembraBecadosJornada(int anno, platform::Connection& cn);

// "Generar Reporte" for the year with a list type drawn at random (the third handed out first for
// "Libre Disponibilidad"), its messages shown through the dialogs seam. True when it rebuilt.
bool BecadosJornada(QRandomGenerator& azar, int anno, platform::Connection& cn);

}  // namespace kalmeo::test
