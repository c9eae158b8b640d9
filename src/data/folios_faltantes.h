#pragma once
// The runs of physical receipt folios that no receipt of a campus carries: this connection's
// TEMPORARY `fnza_libro_folios_faltantes` (`num` the run's order from the lowest folio up,
// `colegio` the campus code, `intervalo` "first a last"), read by the missing-folios template on
// the main connection. Every write of it is here.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

struct FoliosFaltantes {
    qint64 tramos = 0;   // the runs written
    // Counted only when no run was written (-1 otherwise): the campus's receipts (document type
    // 'blta') whatever their state, and the distinct physical folios they carry (0 is no folio).
    qint64 boletas = 0;
    qint64 folios = 0;
};

// Makes the table anew and writes the runs between the lowest and highest folio of the campus's
// receipts, computed over the distinct folios (a repeated folio counts once, a receipt without one
// is left out). Two statements, three when there is no run, whatever the receipts.
FoliosFaltantes ArmaFoliosFaltantes(const QString& colegio, platform::Connection& cn);

}  // namespace kalmeo::data
