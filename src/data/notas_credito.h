#pragma once
// Credit notes: `fnza_ntcr` (the note) and `fnza_detalle_ntcr` (its lines). Every insert, update
// and delete of the two tables is here; finance/ledger/notas_credito.h adds the lines.

#include "common/dinero.h"
#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

using Folio = qint64;

// The guardian's open pending note of the campus (state 'pend', physical folio 0), created when
// there is none (entered now by `usuario`, date 1111-11-11, total 0), and locked for the rest of
// the transaction either way. Two workstations asking at once get the same note: the second waits
// for the first's and then finds it, through the table's unique key.
Folio NotaPendiente(const QString& runApo, const QString& colegio, const QString& usuario, platform::Connection& cn);

// A pending note that takes no more lines ('penf'); the rows matched.
qint64 CierraNotaLlena(Folio folioNtcr, platform::Connection& cn);

// A line of the note; returns its folio.
Folio InsertaLineaNota(Folio folioNtcr, Folio folioBlta, int codGlosa, common::Pesos monto, Folio folioDtll,
                       platform::Connection& cn);

// Raises the note's total by the line's amount.
qint64 SumaMontoNota(Folio folioNtcr, common::Pesos monto, platform::Connection& cn);

}  // namespace kalmeo::data
