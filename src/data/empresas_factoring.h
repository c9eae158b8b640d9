#pragma once
// The factoring companies, `fnza_factoring`: every write of the table. The code is the caller's
// (the highest plus one when a company is created); the name is written as typed, the caller
// having refused one longer than its column.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// False when another workstation saved that code first.
bool InsertaEmpresaFactoring(int codigo, const QString& nombre, platform::Connection& cn);
// The rows matched: 0 when the company is gone.
qint64 RenombraEmpresaFactoring(int codigo, const QString& nombre, platform::Connection& cn);
qint64 BorraEmpresaFactoring(int codigo, platform::Connection& cn);

}  // namespace kalmeo::data
