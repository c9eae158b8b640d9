#pragma once
// The payments-by-course work tables, `informe_pagos_x_curso` and `temp_dupli`: TEMPORARY tables of
// the connection that builds them, so two workstations building at once never drop or mix each
// other's rows, and the report templates read them through that same (main) connection. Every
// statement that creates, cleans, updates or drops them is here; the build runs them in order:
//   CreaTablaPagosXCurso(CreatePagosXCurso(condicion, agno), cn);   // or CreatePagosXCursoSub
//   CreaTempDupli(cn); DepuraPagosXCurso(cn);                          // one row per student

#include "platform/database.h"

#include <QString>

#include <vector>

namespace kalmeo::data {

// A course chosen for the report: teaching type, grade and letter.
struct CursoInformePagos {
    QString codEns;
    QString numGra;
    QString letCur;
};

// An SQL fragment with the values of its markers, in order.
struct SqlPagosXCurso {
    QString sql;
    platform::Params valores;
};

// The course condition on alu_x_cur (alias `a`): any one of the courses, each matched on all three
// keys; no course matches nothing.
SqlPagosXCurso CondicionCursosPagos(const std::vector<CursoInformePagos>& cursos);

// The selections that create informe_pagos_x_curso for year `agno` from the course rows that meet
// `condicion`: the ordinary build matches fee details on the campus code's first six characters,
// the MINEDUC build (Sub) on the whole code and keeps only scholarship holders. Each row carries
// `orden_dupli`, its place among the rows of its student (1 the one kept). The rows come with their
// receipt folios: each month's marker holds the folio of a valid receipt of the student's fee
// detail due on the 10th of that month of `agno` (a withdrawn student's only up to the withdrawal
// month; a wholly exempt detail's only through a payment movement of 0, which also wins over an
// ordinary one), else is empty; the enrolment fee's marker holds its receipt's folio where there is
// one; a full scholarship's month exemption is 0 unless it equals that month's gross fee. The folio
// look-ups start from the chosen students and are joined in a fixed order, so the plan does not
// wait for the server's statistics of the fee and receipt tables.
SqlPagosXCurso CreatePagosXCurso(const SqlPagosXCurso& condicion, int agno);
SqlPagosXCurso CreatePagosXCursoSub(const SqlPagosXCurso& condicion, int agno);

// Drops the connection's informe_pagos_x_curso and creates it from `seleccion`. Rows created.
qint64 CreaTablaPagosXCurso(const SqlPagosXCurso& seleccion, platform::Connection& cn);
// Drops and creates temp_dupli: the students with more than one row. Students in it.
qint64 CreaTempDupli(platform::Connection& cn);
// Leaves each student of temp_dupli its first row only, drops `orden_dupli` and keys the table by
// run_alu. Rows deleted.
qint64 DepuraPagosXCurso(platform::Connection& cn);
// The connection's informe_pagos_x_curso goes, if it had one.
void DescartaPagosXCurso(platform::Connection& cn);

}  // namespace kalmeo::data
