#pragma once
// The students a save is about to write rows for, checked to be still under the RUN the window
// loaded them with. A RUN correction takes the student's master row (`postulantes`) for update
// before it rewrites any table, and his class lists (`alu_x_cur`) are the first table it rewrites:
// read under a lock inside the save's transaction, a correction either waits for the save's
// commit (and then carries its rows to the new RUN) or committed first, and the save finds the RUN
// gone instead of writing rows under it that nobody will read.
//
//   platform::Transaction tx(cn);
//   if (const QStringList idos = data::RunsSinAlumno(ruts, cn); !idos.isEmpty())
//       return rechazo(data::MensajeRunCorregido(nombreDe(idos.front())));   // nothing written
//   ... the save's own locks and writes ...

#include "platform/database.h"

#include <QString>
#include <QStringList>

namespace kalmeo::data {

// How the rows are held: shared by a save that only reads them; for update by one that then writes
// them (the student's record, the indicator capture), since two saves that each hold a shared lock
// and then ask for the row deadlock.
enum class BloqueoAlumno { Compartido, ParaEscribir };
// Of the RUNs (blanks and repeats ignored), those that neither a master row nor a class list holds
// any more, in the order given and as given (untrimmed, so the caller finds them in its rows). Read
// under a lock on the caller's connection, so it belongs inside the save's transaction and before
// the save's own locks.
QStringList RunsSinAlumno(const QStringList& runs, platform::Connection& cn,
                          BloqueoAlumno bloqueo = BloqueoAlumno::Compartido);

// The refusal of a save that found a student's RUN gone, naming the student as the window shows him.
QString MensajeRunCorregido(const QString& alumno);

}  // namespace kalmeo::data
