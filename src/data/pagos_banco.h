#pragma once
// TMP_PAGOS_BANCO: the bank's coupon payments of one period and agreement, copied from the external
// payments database for the credits-and-payments query. The connection's own (TEMPORARY): every
// statement that creates or fills it is here. One row per guardian, year and coupon. The agreement
// column holds the network's four-digit codes too.

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace kalmeo::data {

struct FilaPagoBanco {
    QString rutCli;
    int agno = 0;
    QDate fechRec;
    QDate fechVen;  // invalid: the bank sent none (stored as NULL)
    int numCup = 0;
    QString convenio;
    common::Pesos monto;
};

// Drops the connection's TMP_PAGOS_BANCO and makes it empty.
void CreaPagosBanco(platform::Connection& cn);

// Puts the rows in, in their order, in one transaction: a row of a guardian, year and coupon already
// there takes its place, so the last of them stays. `paso` is called after each row is made ready
// (its index from 0), before the transaction begins.
void CopiaPagosBanco(const std::vector<FilaPagoBanco>& filas, platform::Connection& cn,
                       const std::function<void(int)>& paso = {});

}  // namespace kalmeo::data
