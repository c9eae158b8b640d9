#pragma once
// The class lists' share of the campus day (bench/bench_jornada): a student moved to the parallel
// course as "Cambiar" of the change-of-course window does it, students without a course placed as
// "Agregar" or "Alta" of the students-by-course window places them (by the year's buttons), and one
// taken out as its "Quitar" does it. Each shows what its window shows through the dialogs seam and
// answers whether it wrote.

#include "platform/database.h"
#include "students/enrolment/cambio_curso.h"

#include <QDate>
#include <QRandomGenerator>
#include <QString>

#include <optional>

namespace kalmeo::test {

// The change the window would accept for the student of that RUN, found by his surname among the
// year's open placements: from his course to the one of letter `letraA` or `letraB` he is not in;
// nothing when he is not listed in either.
std::optional<students::SolicitudCambio> PideCambioJornada(const QString& run, const QString& apellido, int agno,
                                                            const QString& letraA, const QString& letraB,
                                                            const QDate& fecha, platform::Connection& cn);

// That change made, as "Aceptar" makes it (not listed in either letter: refused here).
bool CambioCursoJornada(const QString& run, const QString& apellido, int agno, const QString& letraA,
                        const QString& letraB, const QDate& fecha, platform::Connection& cn);

// One or two of the year's students without a course in grade `numGra` of "110", shift 1, placed in
// its course `letra`: "Alta" on `fechaAlta` when the year's registration is done, else "Agregar".
bool ColocacionJornada(int agno, int numGra, const QString& letra, const QDate& fechaAlta, int annoActual,
                       QRandomGenerator& azar, platform::Connection& cn);

// A student of the year's course `letra` of grade `numGra` of "110" taken out.
bool QuitaJornada(int agno, int numGra, const QString& letra, QRandomGenerator& azar, platform::Connection& cn);

// The grade (1..8) whose course `letra` of "110" the desk takes a student out of: most often one with
// an open place in the year, as the secretary opens a course she knows has students (0 when no such
// course has any); now and then any (an empty one is refused).
int GradoParaQuitarJornada(int agno, const QString& letra, QRandomGenerator& azar, platform::Connection& cn);

}  // namespace kalmeo::test
