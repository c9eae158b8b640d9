#pragma once
// The writes of the UF repricing of a guardian's plan (finance/cashdesk/cuotas_uf.h): the monthly
// fees priced again, in the caller's transaction, which holds them under lock. Their month rows
// take their new totals through FijaMontosMensualidades (data/mensualidades.h).

#include "common/dinero.h"
#include "data/mensualidades.h"
#include "platform/database.h"

#include <QString>

#include <vector>

namespace kalmeo::data {

// A monthly fee at the day's UF value: gross, exemptions and net in pesos (the gross less the
// exemptions), and the state the caller derived from them under lock.
struct PrecioCuotaUF {
    Folio folioDtll = 0;
    common::Pesos total;
    common::Pesos descuento;
    common::Pesos neto;
    QString estado;
    common::Pesos hermano, beca, convenio, tipoPago;  // monto_exen_hno, _bca, _conv, _tipo_pago
    common::UF valorUF;  // the value priced at (valor_uf_cuota)
};
// All of them in one statement; none, no statement.
void FijaPreciosCuotasUF(const std::vector<PrecioCuotaUF>& cuotas, platform::Connection& cn);

}  // namespace kalmeo::data
