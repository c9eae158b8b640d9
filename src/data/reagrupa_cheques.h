#pragma once
// The one regroup of the cheque work tables: a table keeps one row per group of its grouping
// columns, the other columns carried over from one row of the group as they stand (nothing is
// counted or summed again): its first row in the profile's order. The columns a profile does not
// write back are left at their defaults. Each regroup is one transaction over this connection's
// TEMPORARY tables: the table copied, a DELETE and one INSERT … SELECT of the groups from the copy,
// so that a failure loses no row. Every regroup write of these tables is here.

#include "platform/database.h"

#include <QString>
#include <QStringList>

namespace kalmeo::data {

struct PerfilReagrupa {
    QString tabla;             // the work table, regrouped in place
    QStringList agrupa;        // the grouping columns
    QStringList columnas;      // the columns written back; every other one takes its default
    QStringList orden;         // which row of a group stays: the first in this order
};

// llenar_reducido: the flow table by account and cheque text, all but `marca`, `cant_banco` and
// `monto_banco`.
const PerfilReagrupa& PerfilLlenarReducido();
// agrupa_tabla_flujo: the flow table by day, bank, account and cheque text, all but `marca`.
const PerfilReagrupa& PerfilAgrupaTablaFlujo();
// agrupa_tabla_reducido (and its twin agrupa_tabla_reducido2): the reduced table by day and bank, all
// but `marca`.
const PerfilReagrupa& PerfilAgrupaTablaReducido();
// agrupa_tabla_informe: the cheque report table by course, student, cheque date and movement;
// `correlativo`, `asig`, `tipo_pago`, `marca` and the totals take their defaults.
const PerfilReagrupa& PerfilAgrupaTablaInforme();

// Regroups the profile's table on this connection. Answers the rows left.
qint64 Reagrupa(const PerfilReagrupa& perfil, platform::Connection& cn);

}  // namespace kalmeo::data
