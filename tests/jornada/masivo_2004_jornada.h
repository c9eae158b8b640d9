#pragma once
// The 2004 mass receipts' share of the campus day (bench/bench_jornada): a bank payment of a legacy
// family's month, matched against the legacy year's tables and added to the book line by line as
// "Agregar al libro" does, under the agreement's lock row that the 2004 desk takes too. Its book is
// the desk's (RevisaCaja2004, caja_2004_jornada.h).

#include "platform/database.h"

#include <QRandomGenerator>
#include <QString>

namespace kalmeo::test {

// The bank's payment of the month `mes` of the legacy family `familia` (SiembraCaja2004Jornada),
// worth what the family's students owe that month, matched from folio `folioInicial` on and each
// receipt line booked for the campus `colegio`; a folio the legacy book holds asks the window's "YA
// EXISTE" question, whose No ends the run. Returns the lines booked; `ultimoFolio` gets the last
// folio the matching gave out.
int BoletasMasivas2004Jornada(int familia, int mes, qint64 folioInicial, const QString& colegio, platform::Connection& cn,
                              qint64* ultimoFolio = nullptr);

// A random family's month from March on, on the folios after `siguienteFolio` (which the desk's
// bookings share) or now and then on the one booked last (refused). True when a line was booked.
bool BoletaMasiva2004Jornada(QRandomGenerator& azar, int familias, qint64& siguienteFolio, const QString& colegio,
                             platform::Connection& cn);

}  // namespace kalmeo::test
