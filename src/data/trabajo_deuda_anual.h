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

// One student's lists: dates joined by "<>", payment types, folios and amounts by "-", per concept
// (incorporation, enrolment, monthly fees).
struct FilaBoletasInforme {
    QString runAlu;
    QString fechaInco, tipoInco, folioInco, montoInco;
    QString fechaMatri, tipoMatri, folioMatri, montoMatri;
    QString fechaEsco, tipoEsco, folioEsco, montoEsco;
};
// All the rows in one batched insert.
void InsertaBoletasInforme(const std::vector<FilaBoletasInforme>& filas, platform::Connection& cn);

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
