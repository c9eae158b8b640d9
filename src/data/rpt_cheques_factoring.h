#pragma once
// The listing of cheques for factoring: this connection's TEMPORARY InnoDB
// `fnza_rpt_cheques_factoring` (`run_titular`, `nom_titular`, `banco` as the bank's description,
// `cta_cte`, `chq_serie`, `chq_numero`, `chq_fecha`, `monto_chq`, `mes` and `agno` of the cheque's
// date as text), read by the factoring template on the main connection. Every write of it is here.

#include "platform/database.h"

#include <QDate>

namespace kalmeo::data {

// Drops and makes the table from the cheques dated from `desde` to `hasta` whose year is the start
// date's: with `vinculados` those that pay instalments of the campus itself (not of an annex), else
// those linked to no movement; one row per account, series and number. Answers the rows written.
qint64 ArmaRptChequesFactoring(const QDate& desde, const QDate& hasta, bool vinculados, platform::Connection& cn);

}  // namespace kalmeo::data
