#pragma once
// The work tables of the enrolled-students-by-payment-form lists: the fee rows, the received
// cheques with their working dates and the two years' cheque lists. Each is a TEMPORARY table of
// the connection that builds the list, so two workstations listing at once never mix their rows;
// each is dropped and built again by every list.

#include "platform/database.h"

#include <QDate>
#include <QString>

namespace kalmeo::data {

struct FiltroChequesPagos {
    int agno = 0;
    QDate desde, hasta;
    bool porFormaPago = false;  // QRA001: each concept's payment-form field equals `formaPago`
    QString formaPago;
    QString condicionCheques;   // other campuses: the enrolment's cheque condition (code, not input)
};

void DescartaTrabajoCheques(platform::Connection& cn);
// temp_cheques_pagos of the cheque list: one row per guardian, concept and fee month.
void CreaChequesPagos(const FiltroChequesPagos& f, platform::Connection& cn);
// The cheques of the year with their working dates, lined up with the fee rows, into `tabla`
// ("temp_quorin_cheques" or "temp_quorin_cheques2", from code).
void CreaListaCheques(int agno, const QString& tabla, platform::Connection& cn);
// temp_cheques_pagos of the promissory list (one row per guardian, student and fee month), with
// the enrolment's user when one is given.
void CreaPagaresPagos(const FiltroChequesPagos& f, const QString& usuario, platform::Connection& cn);

}  // namespace kalmeo::data
