#pragma once
// The promissory note of a guardian for a school year: the template `fnza_pagare` copied under a
// new folio into `fnza_pagare_historial` with its labels filled (the guardian's, the students', the
// school's and the fee months' in UF), and staged for printing on this connection. The instalments
// are the month rows from March on that carry an amount: a month covered whole is none.
//
// Before anything is written the guardian must exist, and the UF value of the year (cfg MONTO_UF)
// must be above 0 when the guardian has such instalments. The folio is the highest plus
// one, taken under a lock and backed by the unique key (retried when another workstation took it);
// the note and its two audit rows are one transaction. Earlier notes are never touched.

#include "finance/contracts/form_contratocrea.h"
#include "platform/database.h"

#include <QString>

#include <vector>

namespace kalmeo::finance {

struct CuotaPagare {
    int numero = 0;
    int mes = 0;
    QString nombreMes;
    QString montoUF;  // as the workstation writes the quotient
    QString agno;
};

// numerador / denominador as the workstation writes a number: decimal comma, no grouping, up to
// fifteen significant digits, no trailing zeros ("6,94444444444444", "10", "0").
QString TextoCocienteDecimal(qint64 numerador, qint64 denominador);
// The RUT with its points: "12345678-5" -> "12.345.678-5".
QString RutConPuntos(const QString& rut);
// The value of "[DETALLE_CUOTA]": one line per instalment, each ended by a lone CR.
QString DetalleCuotasPagare(const std::vector<CuotaPagare>& cuotas);

struct ResultadoPagare {
    qint64 folio = 0;  // 0: nothing written
    std::vector<CuotaPagare> cuotas;
    std::vector<platform::MessageRequest> avisos;
    std::optional<PedidoInforme> informe;
};

ResultadoPagare GeneraPagare(const QString& rutApo, const QString& agno, platform::Connection& cn);

}  // namespace kalmeo::finance
