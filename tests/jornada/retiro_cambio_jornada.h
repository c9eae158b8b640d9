#pragma once
// A withdrawal beside a course change, for the campus day (bench/bench_jornada): the withdrawal
// frame loads a student of the year's parallel courses the change-of-course window moves between,
// and while its desk reads the confirmation another desk may move him to the other course; then the
// first desk answers "Sí". Shows what the withdrawing desk sees through the dialogs seam and answers
// whether it withdrew (or, found already withdrawn, reinstated) the student.

#include "platform/database.h"

#include <QDate>
#include <QString>

namespace kalmeo::test {

// The student of that RUN, found by his surname among the year's active enrolments, withdrawn on
// `fechaRetiro`; when `cambia`, the other desk first moves him between the courses of letters
// `letraA` and `letraB` on `fechaCambio`, after the withdrawal frame loaded him.
bool RetiroCambioJornada(const QString& run, const QString& apellido, int agno, const QString& letraA,
                         const QString& letraB, const QDate& fechaRetiro, const QDate& fechaCambio, bool cambia,
                         platform::Connection& cn);

}  // namespace kalmeo::test
