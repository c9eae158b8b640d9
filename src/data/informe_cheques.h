#pragma once
// The cheque report's work table of this connection: TEMPORARY InnoDB `fnza_informecheques_temp`, one
// row per fee detail of the report year paid by cheque (never the enrolment fee `ct00`), payment
// movement and cheque linked to it (a movement without a linked cheque gives one row with empty
// cheque columns), with the totals per student, course, guardian and whole table that the
// templates print. Read by the grid, the templates and the instalments without cheque on the main
// connection. Every write of it is here, set-based: a fixed number of statements whatever the rows.

#include "platform/database.h"

#include <QString>

#include <optional>

namespace kalmeo::data {

// The rows a report search keeps, resolved by the area: each absent member adds no condition.
struct FiltroInforme {
    std::optional<QString> estadoChq;   // `cart`, `clda` or `prto`
    std::optional<QString> ciAlu;       // student
    std::optional<QString> rutApo;      // guardian
    std::optional<QString> nomTitular;  // holder: the RUT of the first cheque under this exact name;
                                        // a name no cheque carries keeps no row
    std::optional<QString> banco;       // bank description (never "TODOS")
    std::optional<QString> cursoIgual;  // course with its letter
    std::optional<QString> cursoPrefijo, cursoSufijo;  // a whole grade of a teaching type
};

// crea_tabla_informe: drops this connection's fnza_informecheques_temp and makes it empty, with its
// thirty-two columns, defaults, primary key and unique key `unique_index_fnza_informecheques_temp`.
void CreaInformeChequesTemp(platform::Connection& cn);

// llena_tabla_informe, statement by statement, so the search can move its progress after each.
// The rows of the year, `correlativo` by ROW_NUMBER() in student and month order; answers the rows.
qint64 LlenaInformeChequesTemp(int agno, platform::Connection& cn);
// Past-dated portfolio cheques listed as collected (`cart` before the server's date to `clda`).
qint64 CobraVencidosInformeTemp(platform::Connection& cn);
// `tipo_pago` from the enrolment of the cheque date's year (`cheq` over `cup` over `cont`, else "0").
qint64 TipoPagoInformeTemp(platform::Connection& cn);
// "Por Banco" with "Todos los bancos": the rows without cheque go.
qint64 BorraSinChequeInformeTemp(platform::Connection& cn);

// filtra_tabla_informe's selection: one DELETE of the rows outside the filter (none without a
// condition); answers the rows deleted.
qint64 FiltraInformeChequesTemp(const FiltroInforme& filtro, platform::Connection& cn);
// The totals, the state descriptions and the marks, in one UPDATE over the table as the
// selection left it. A cheque is its account and number text, counted once with the amount of its
// first row (lowest `correlativo`) among the rows summed; the empty pair of the rows without cheque
// adds 0 to the sums.
//  - per student: `cont_chq_alu` (rows with a cheque), `monto_alu_mens`, `monto_alu_chq`;
//  - per course: `cont_alu` (distinct students), `acum_mens`, `acum_chq`;
//  - whole table: `cont_chq_total` (the empty pair counting as one), `acum_chq_total` (exact);
//  - per guardian: `monto_asig`, the guardian's cheques here less every payment linked to any cheque
//    of that guardian, of any year and state;
//  - a cheque's state code replaced by its description of fnza_cod_estado_chq (codes without one,
//    and the rows without cheque, keep theirs);
//  - `marca` = 1 on the first row of each student whose `tipo_pago` there is `cont`.
void TotalizaInformeTemp(platform::Connection& cn);
// The `cup` rows go (after the totals, which count them).
qint64 BorraCupInformeTemp(platform::Connection& cn);

}  // namespace kalmeo::data
