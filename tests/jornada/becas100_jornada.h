#pragma once
// The full-scholarship receipts' share of the campus day (bench/bench_jornada): families of their
// own whose fees a full scholarship covers (one student under two guardians, so the query lists
// her twice), and workstations that list a month and book a range of its rows as "Agregar al
// libro" does, each row in its own transaction, while others book the same month.

#include "platform/database.h"

#include <QRandomGenerator>
#include <QString>

namespace kalmeo::test {

// `alumnos` students (two a guardian; the first also under the second guardian) with a course place
// and a full scholarship on their monthly fees of March to December of `anno`, priced by the ledger.
void SiembraBecas100Jornada(platform::Connection& cn, const QString& colegio, int anno, int alumnos);

// A random month's list, numbered from `siguienteFolio` (the workstation's own series), of which a
// random range of up to five rows is booked; now and then the folio booked last starts the range
// (the book refuses it). A row refused or skipped is told as the window tells it. True when a
// receipt was booked.
bool Becas100Jornada(QRandomGenerator& azar, int anno, qint64& siguienteFolio, platform::Connection& cn);

}  // namespace kalmeo::test
