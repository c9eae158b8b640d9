#pragma once
// The collection-flow work tables of this connection: `fnza_flujocheques_temp` (one row per
// portfolio cheque of a date range and student whose fees it pays, with counts and sums per day,
// per day and bank and overall, and `marca` on one row of each cheque), `fnza_reducido_temp` (the
// same columns, one row per day and bank once regrouped); data/rpt_cheques_factoring.h keeps the
// factoring listing's table). Both are per-connection TEMPORARY InnoDB tables, so two
// workstations searching at once never mix rows; the templates and the protest window read them on
// the main connection. Every write of these tables is here, each operation one set statement (the
// fill one INSERT … SELECT, the filter one DELETE … WHERE NOT (…), one statement per total pass,
// one for the marks); texts are cut to their columns here.

#include "platform/database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kalmeo::data {

// The course condition of a selection, already resolved: `curso` equal to `igual`, or `curso`
// beginning with `prefijo` and ending with `sufijo` (both bound as LIKE patterns, typed `%` and `_`
// literal).
struct CondicionCursoFlujo {
    std::optional<QString> igual;
    QString prefijo, sufijo;
};

// The rows a flow search keeps, resolved from the window's boxes by the area: each absent member
// adds no condition; the dates always apply, both included.
struct FiltroFlujo {
    QDate desde, hasta;
    std::optional<QString> runAlu;           // student
    std::optional<QString> nombreTitular;    // holder: compared on its first 20 characters
    std::optional<QString> banco;            // bank description (never "TODOS")
    std::optional<CondicionCursoFlujo> curso;
    // Nothing but the dates: the fill of the same range already kept no other row.
    bool soloFechas() const { return !runAlu && !nombreTitular && !banco && !curso; }
};

// crea_tabla_flujo: drops this connection's fnza_flujocheques_temp and makes it empty, with its
// twenty columns, defaults, primary key and unique key `unique_index_fnza_flujocheques_temp`.
void CreaFlujoChequesTemp(platform::Connection& cn);
// llena_tabla_flujo: one INSERT … SELECT of the portfolio cheques dated from `desde` to `hasta`, one
// row per account, cheque text and student, with the course of the end date's year and the
// student's name. Answers the rows inserted.
qint64 LlenaFlujoChequesTemp(const QDate& desde, const QDate& hasta, platform::Connection& cn);
// filtra_tabla_flujo: one DELETE of the rows outside the filter. Answers the rows deleted.
qint64 FiltraFlujoChequesTemp(const FiltroFlujo& filtro, platform::Connection& cn);
// totaliza_tabla_flujo, its three passes in one UPDATE: per day (`cont_chq_dia`, `acum_chq_dia`), the
// whole table (`cont_chq_tot`, `acum_chq_tot`, only when both are above 0), per day and bank
// (`cant_banco`, `monto_banco`). Answers the groups of the day pass and of the day-and-bank pass, for
// the progress (one more read).
struct GruposFlujo {
    qint64 dias = 0, diasBanco = 0;
};
GruposFlujo TotalizaFlujoChequesTemp(platform::Connection& cn);
// coloca_marca: `marca` = 1 on one row of each cheque (account and cheque text), the one of lowest key;
// 0 on the others.
void MarcaFlujoChequesTemp(platform::Connection& cn);

// The whole list the protest of listed cheques shows, in one call: creation, fill, the filter
// (always), the totals over the selection and the marks (the flow's reports, printed after the
// protest window closes, count the marked rows). Answers the rows it holds.
qint64 ArmaFlujoChequesTemp(const FiltroFlujo& filtro, platform::Connection& cn);

// crea_tabla_reducido: drops this connection's fnza_reducido_temp and makes it empty, with the flow
// table's columns and keys (unique key `unique_index_fnza_reducido_temp`).
void CreaReducidoTemp(platform::Connection& cn);
// What "Reporte Reducido" fills the reduced table with: a copy of every row of the flow table.
qint64 CopiaFlujoAReducidoTemp(platform::Connection& cn);

}  // namespace kalmeo::data
