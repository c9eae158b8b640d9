#pragma once
// The promissory notes: `fnza_pagare_historial` (every note produced, one row per clause, under its
// folio) and the per-connection staging `fnza_pagare_temp` the note's report reads. Every insert of
// these tables is here.

#include "platform/database.h"

#include <QString>

#include <vector>

namespace kalmeo::data {

struct FilaPagare {
    QString cardinal, txt, txtDetalle, sostenedor, pieDetalle;
};

// The note's rows under a new folio (the highest plus one, read under a lock; the unique key refuses
// a folio another workstation took: the caller retries its transaction); the folio.
qint64 InsertaPagare(const QString& ciApo, int agno, const std::vector<FilaPagare>& filas, platform::Connection& cn);

// This connection's `fnza_pagare_temp` holds the note of the folio alone.
void PreparaPagareTemp(qint64 folio, platform::Connection& cn);

}  // namespace kalmeo::data
