#pragma once
// The cheque export by intake date: what its listing and its work table select, and the work
// table itself, `temp_cheques_reporte`, a TEMPORARY table of the connection that lists, so that
// the intake report launched on that connection prints that workstation's own last listing. Every
// write of it is here, in one statement whatever the rows.

#include "platform/database.h"

#include <QDate>
#include <QString>

namespace kalmeo::data {

// The cheques taken in from the first day at 00:00:00 to the last at 23:59:59, both included;
// an empty `encargado` adds no user condition.
struct FiltroIngresoCheques {
    QDate desde, hasta;
    QString encargado;
};

// The FROM and WHERE of the listing and of the work table, the cheque as `c`, its guardian as `a`
// and its bank as `b` (inner joins: a cheque without either is left out); the filter's values are
// appended to `valores` in the order of their marks.
QString DesdeChequesIngresados(const FiltroIngresoCheques& filtro, platform::Params& valores);

// Replaces this connection's temp_cheques_reporte by the filter's cheques: the listing's fifteen
// columns with `Fec_Ing` as dd-mm-yyyy, in intake, guardian and cheque number order. Answers the
// rows written.
qint64 CreaChequesReporte(const FiltroIngresoCheques& filtro, platform::Connection& cn);

// This connection's temp_cheques_reporte, empty, when no listing made it yet (or the connection was
// opened again): what the intake report finds before a first listing. A table there stays as it is.
void AseguraChequesReporte(platform::Connection& cn);

}  // namespace kalmeo::data
