#pragma once
// The payment summaries' two work tables, each the connection's own (TEMPORARY), so a workstation's
// template reads its own last build on the same connection and two workstations building at once
// never replace each other's:
//   informe_pagos_x_curso_est   per campus code, teaching type, grade and due date: how many fee
//                               details, scholarships, discounts and payments
//   informe_pagos_x_curso_comp  per due date, campus code, teaching type and grade: the details due
//                               and paid, their sums and percentages
// Both read the current course rows of the year (`fec_cam` 1111-11-11) with their student's fee
// details of that year in the states paid, unpaid, paid in excess and paid in part; pre-kinder
// ('996') counts only details under an annex code (longer than six characters), every other
// teaching type only details under a campus code of six. Counts are of fee details, not students.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// A statement and the values of its markers.
struct SentenciaResumenPagos {
    QString sql;
    platform::Params valores;
};

// The statements that fill each table for the year (an INSERT … SELECT, grouped and ordered).
SentenciaResumenPagos CreatePagosXCursoEst(int agno);
SentenciaResumenPagos CreatePagosXCursoComp(int agno);

// Drop the session's table, create it empty with its keys, fill it for the year: three statements
// each. Rows written.
qint64 LlenaPagosXCursoEst(int agno, platform::Connection& cn);
qint64 LlenaPagosXCursoComp(int agno, platform::Connection& cn);

}  // namespace kalmeo::data
