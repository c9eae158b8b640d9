#pragma once
// The re-enrolment's share of the campus day (bench/bench_jornada): the mass re-enrolment of the
// reserved students beside another desk that, while the run is between two students, re-enrols one
// of them one by one (a repeater, half scholarship where the panel has one, coupon book) and saves
// another family's renunciation, as the re-enrolment window and the reservation panel save them.
// Its book is RevisaReinscripcionesGuardadas (revision_libros.h).

#include "platform/database.h"

#include <QDate>
#include <QRandomGenerator>
#include <QString>

#include <functional>

namespace kalmeo::test {

// A few students of the working year `agno` without an enrolment of `agno` + 1 (drawn with
// `alumno` among the first `alumnos`) reserved, then the mass run of the reserved students, whose
// other desk works on a connection of its own once the first student is done; the campus variant
// (`variante`) saves the re-enrolment with its own panel. Shows through the dialogs seam what the
// windows show; true when the run went through without a student it could not enrol.
bool MasivaCruzadaJornada(int agno, const QDate& dia, int alumnos, const std::function<QString(int)>& alumno,
                          bool variante, QRandomGenerator& azar, platform::Connection& cn);

}  // namespace kalmeo::test
