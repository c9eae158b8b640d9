#pragma once
// The teachers' windows on this year's J and K courses of basic education (tests/jornada/
// cursos_jornada.h), for the campus day (bench/bench_jornada): the grade grid and the personal
// development sheet of 1º J or K, a workshop's grade sheet and an annotation of one of them, and
// April's lateness register of a course, each loaded, typed and saved as its window does. Between the load and the save another desk may move one of the
// window's students to the other course, withdraw him, or change the month's calendar (the other
// desk's own messages are on its screen). What the teacher's window shows goes through the dialogs
// seam; each answers whether its save went through. A register refused for its calendar is loaded
// again and saved, as its user does after the message. A register saved may meet the calendar's
// change only after its save: the change then recounts the month's records (its question answered
// Yes).

#include "academic/workshops/talleres_profesor.h"
#include "platform/database.h"

#include <QDate>
#include <QRandomGenerator>
#include <QString>

namespace kalmeo::test {

// What the other desk does while the window is open.
enum class CruceCurso { Ninguno, CambioCurso, Retiro, Calendario, CalendarioTrasGrabar };

// The year's April calendars of the J and K courses of grades 1 to 8 of "110", Monday to Friday.
void SiembraCalendariosJornada(int agno, platform::Connection& cn);

// LENGUAJE of 1º J or K (the letter `letra`, or the other when it has fewer than two students), a
// few summative grades typed, saved.
bool NotasCursoCambiadoJornada(int agno, const QString& letra, CruceCurso cruce, const QDate& fecha, const QString& campus,
                               QRandomGenerator& azar, platform::Connection& cn);
// The second period's personal development sheet of 1º J or K, a few cells set, saved with the
// campus's defaults.
bool HojaCursoCambiadoJornada(int agno, const QString& letra, CruceCurso cruce, const QDate& fecha, const QString& campus,
                              QRandomGenerator& azar, platform::Connection& cn);
// The workshop `taller`'s grade sheet of 1º J or K (curricular), a few grades typed, saved by the
// office account of the day.
bool TallerCursoCambiadoJornada(int agno, const QString& letra, const academic::TallerItem& taller, CruceCurso cruce,
                                const QDate& fecha, QRandomGenerator& azar, platform::Connection& cn);
// An annotation of a student of 1º J or K listed from its course: a new one, or a change of one of
// his listed.
bool AnotacionCursoCambiadoJornada(int agno, const QString& letra, CruceCurso cruce, const QDate& fecha,
                                   QRandomGenerator& azar, platform::Connection& cn);
// April's lateness register of grade `numGra`'s J or K course, a few days marked, saved.
bool AtrasosCursoJornada(int agno, int numGra, const QString& letra, CruceCurso cruce, const QDate& fecha,
                         QRandomGenerator& azar, platform::Connection& cn);

}  // namespace kalmeo::test
