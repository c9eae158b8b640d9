#pragma once
// The payments collected for a fee month that had nothing left to pay (`fnza_pagos_por_devolver`):
// the guardian's money to return, which neither the fee plan nor the receipt book counts. Every
// write of the table is here.

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <vector>

namespace kalmeo::data {

struct PagoPorDevolver {
    QString origen;     // "BCI", "RECSA", "UPAGO" …
    QString rutApo, colegio;
    int agno = 0, mes = 0;
    common::Pesos monto;
    QDate recaudacion, vencimiento;
    QString cabBol, numCup, convenio;
    qint64 folioCupon = 0;
    QString detalle;
    qint64 folioDtll = 0;  // the fee of a booking's refused line; 0 for a whole payment
};
// The payments not kept yet, stamped with the user and the server's time (read first), in multi-row inserts: a
// payment already kept (same origin, guardian, header, coupon, due date, collection date, amount
// and fee) stays as it is.
void GuardaPagosPorDevolver(const std::vector<PagoPorDevolver>& pagos, platform::Connection& cn);

}  // namespace kalmeo::data
