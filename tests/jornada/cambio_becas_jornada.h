#pragma once
// The change of scholarship kind's share of the campus day (bench/bench_jornada): scholarship
// holders of their own (full and half scholarships, each under a guardian of his own, the fees of
// March to December priced by the ledger with the scholarship's exemption), and workstations that
// look a holder up and change his kind as "Cambio de Becas" does, while others change the same
// holders.

#include "platform/database.h"

#include <QRandomGenerator>
#include <QString>

namespace kalmeo::test {

// `alumnos` holders enrolled in `anno` (every other one a half scholarship, every third one free
// disposal, the kind set as the window sets it), outside any course list, vacancy or enrolment
// series of the day.
void SiembraCambioBecasJornada(platform::Connection& cn, const QString& colegio, int anno, int alumnos);

// A random holder among the `alumnos` seeded: the kind he holds is looked up, then a random kind is
// assigned on that picture. A refusal (the kind changed at another desk since) is told as the window
// tells it. True when the kind was written.
bool CambioBecasJornada(QRandomGenerator& azar, int anno, int alumnos, platform::Connection& cn);

}  // namespace kalmeo::test
