#pragma once
// The 2004 cash desk's share of the campus day (bench/bench_jornada): a legacy year database beside
// the campus with a family per student of the day's size, and a desk booking a physical receipt for
// the months a family still owes, as Form_Cajas calls the core; and the legacy book's check.

#include "jornada/revision_libros.h"
#include "platform/database.h"

#include <QRandomGenerator>
#include <QString>

namespace kalmeo::test {

// The guardian of the legacy family `familia`.
QString RutApoderado2004Jornada(int familia);

// Makes `<campus database>_2004` from db/legado2004/ (dropped when the process ends), points the
// campus settings at it and seeds `familias` guardians with one student each, on the agreement code
// of the campus `colegio` (600 where it has none).
void SiembraCaja2004Jornada(platform::Connection& cn, const QString& baseCampus, const QString& colegio, int familias);

// "Agregar al libro" for a random family's first unpaid month (now and then a partial amount or a
// range of months), on a folio of the desk's own block or now and then one just booked. True when
// the receipt was booked; a refusal is shown as the window shows it.
bool Caja2004Jornada(QRandomGenerator& azar, int familias, qint64& siguienteFolio, platform::Connection& cn);

// The legacy book: each receipt's amount, the desk's and the mass receipts', is its payments', each
// instalment's paid amount the sum of its payments, and each receipt has its mirror in the receipt
// book; a mass receipt of a month the student had paid by then has neither, and another receipt's
// payment of that month. Nothing to look at when the campus has no legacy database.
Revision RevisaCaja2004(platform::Connection& cn);

}  // namespace kalmeo::test
