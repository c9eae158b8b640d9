#pragma once
// The work tables of the annual debt report: `temp_boletas_informe` (a student's receipt lists of
// the period, one row each) and `temp_pagos` (what each enrolled student had to pay for the fee year
// and what was paid). Both are TEMPORARY tables of the connection that runs the report, so two
// workstations running it at once never mix or drop each other's rows; the receipt lists are emptied
// and `temp_pagos` is built again by every run.

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <vector>

namespace kalmeo::data {

// Makes temp_boletas_informe when this connection has none, then empties it.
void VaciaBoletasInforme(platform::Connection& cn);

// The receipt lists of every student with receipts in the period, in one statement: the receipts
// (of any kind and state) whose movement is due in calendar year `agno` and whose date is on or
// before `corte`, or within [desde, hasta] in range mode; one entry per physical folio and movement
// concept, in folio order, giving the receipt date ("yyyy-mm-dd", joined by "<>"), and the payment
// type, the folio and the amount of the first of its movements (each joined by "-"). Concepts other
// than the three are passed over, so a student with only those gets empty lists. Returns the rows.
qint64 LlenaBoletasInforme(int agno, bool rango, const QDate& corte, const QDate& desde, const QDate& hasta,
                           platform::Connection& cn);

struct FiltroPagosDeudaAnual {
    int agno = 0;
    bool uf = false;          // the UF layout: the incorporation fee, unpaid monthly fees at `valorUF`
    bool rango = false;       // range mode: paid within [desde, hasta]; else cumulative up to `corte`
    QDate corte, desde, hasta;
    common::UF valorUF;
};
// Drops and builds temp_pagos in one query, keyed by the student's RUT. Its columns, in order:
// fec_mat_r (plain layout, or range mode), Rut_apo, Apoderado, Rut_Alu, Alumno, Colegiatura,
// Cuota_inco (UF), Matricula, mes_matricula, Mensualidades, Total_a_pagar, Desde, Hasta,
// Pagado_cuota_inco (UF), Pagado_matricula, Pagado_mensualidades, Total_pagado, Saldo_por_pagar.
// A student with two guardians that year is counted once, under the first by RUT.
void CreaPagosDeudaAnual(const FiltroPagosDeudaAnual& f, platform::Connection& cn);

}  // namespace kalmeo::data
