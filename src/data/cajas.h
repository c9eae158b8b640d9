#pragma once
// The cash desks and their folio ranges: `fnza_caja` and `fnza_caja_folios` (desks of a campus
// code with their cashiers), `fnza_cajas_folios` (the older numbered desks; `fnza_cajas` is filled
// outside the program). Every insert, update and delete of these tables is here; the rules that
// decide them are in finance/cashdesk/cajas.h.

#include "platform/database.h"

#include <QString>

#include <utility>
#include <vector>

namespace kalmeo::data {

// A new desk of the campus code; when the code has a desk of that name already, that desk takes the
// cashier and location instead.
void InsertaCaja(const QString& colegio, const QString& nombre, const QString& cajero, const QString& ubicacion,
                 platform::Connection& cn);
// The desk's name, cashier and location; returns the rows matched. A name another desk of the campus
// code holds throws the server's duplicate-key DbError.
qint64 ActualizaCaja(qint64 folioCaja, const QString& nombre, const QString& cajero, const QString& ubicacion,
                     platform::Connection& cn);

// A range of the desk, assigned and changed now (the server's clock); returns its key.
qint64 InsertaRangoCaja(qint64 folioCaja, qint64 folioIni, qint64 folioFin, platform::Connection& cn);
// The range's bounds, changed now; returns the rows matched.
qint64 ActualizaRangoCaja(qint64 folioAsig, qint64 folioIni, qint64 folioFin, platform::Connection& cn);
// `cerrado` of the desk's ranges named: 'SI' for those marked full (no folio of it free of the
// campus code's receipts), 'NO' for the others; one statement.
void MarcaRangosCerrados(qint64 folioCaja, const std::vector<std::pair<qint64, bool>>& llenos, platform::Connection& cn);

// --- The older desks ----------------------------------------------------------------------------------

// A range of desk `caja`, inactive, with the sequence given. A sequence or bounds
// the desk holds already throw the server's duplicate-key DbError.
void InsertaRangoCajaAntigua(qint64 caja, qint64 folioInicial, qint64 folioFinal, qint64 correlativo,
                             platform::Connection& cn);
// The range of desk `caja` with exactly those bounds; returns the rows matched.
qint64 ActualizaRangoCajaAntigua(qint64 caja, qint64 inicialActual, qint64 finalActual, qint64 folioInicial,
                                 qint64 folioFinal, platform::Connection& cn);
qint64 EliminaRangoCajaAntigua(qint64 caja, qint64 folioInicial, qint64 folioFinal, platform::Connection& cn);
qint64 ActivaRangoCajaAntigua(qint64 caja, qint64 folioInicial, qint64 folioFinal, bool activo,
                              platform::Connection& cn);

}  // namespace kalmeo::data
