#pragma once
// The collection agency's debts (`fnza_cobranza`) and the commune the run gives guardians who have
// none. A debt (guardian, due date, reference) is entered once; rows are never deleted.

#include "platform/database.h"

#include <QList>
#include <QString>

namespace kalmeo::data {

qint64 ComunaPorDefecto(const QString& codigo, platform::Connection& cn);

// Debts of the year and month of guardians whose unpaid amount reaches `umbral`, counted over the
// students with an active class-list row of the year; a debt already entered stays as it is.
qint64 InsertaDeudasCobranza(int agno, int mes, qint64 umbral, platform::Connection& cn);

// Debts in the agency's hands ('GC') whose guardian owes nothing any more for their year and month
// become 'DE' (a per-connection work table temp_cobranza holds the amounts).
qint64 MarcaDeudasPagadas(int agno, int mes, platform::Connection& cn);

qint64 EstadoDeudas(const QList<qint64>& folios, const QString& desde, const QString& hasta, platform::Connection& cn);

}  // namespace kalmeo::data
