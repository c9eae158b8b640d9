#pragma once
// The fee a guardian owed for a month of the school year 2004, read from the legacy year's database
// on the campus connection: the sum of the instalments in force that month of the guardian's
// children billed by one company, each child counted once (a course change lists a child twice).
//
//   const common::Pesos debido = Cuota2004(cn, rutApo, 3, QStringLiteral("ZEV"));
//
// Exemptions are not subtracted. A month outside 1..12, a guardian without children of the type
// and a type other than "ZEV" (the school's children) or "PK" (pre-kinder's) owe 0.

#include "common/dinero.h"
#include "finance/cashdesk/desglose_pagos.h"
#include "platform/database.h"

#include <QString>

#include <optional>

namespace kalmeo::finance {

// The company tag of the legacy group table for a student type: "ZEV" is the school's ("VLM"),
// "PK" pre-kinder's; none for any other text (compared exactly).
std::optional<QString> EmpresaCuota2004(const QString& tipoAlumno);

// The sum of a group table's amounts due, each student counted once (its first row); 0 for the
// error form.
common::Pesos SumaCuota2004(const GrupoMes2004& grupo);

// The amount due from the guardian for month `mes` (1..12) of 2004 for the children of the type.
common::Pesos Cuota2004(LectorPlanBD& lector, const QString& rutApo, int mes, const QString& tipoAlumno);
common::Pesos Cuota2004(platform::Connection& cn, const QString& rutApo, int mes, const QString& tipoAlumno);

}  // namespace kalmeo::finance
