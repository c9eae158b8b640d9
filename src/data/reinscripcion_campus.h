#pragma once
// The writes of the campus variant's re-enrolment save that the general save does not make: the
// payment types by name on the next-year enrolment, and the course's UF base on the monthly fees
// when no discount is chosen again. They run inside the caller's transaction.

#include "platform/database.h"

#include <QDate>
#include <QString>

#include <vector>

namespace kalmeo::data {

// The enrolment of that year and date (one row): both payment types by name (the enrolment fee's
// also as `forma_pago`), the user who entered it, every payment flag 0. Rows matched.
qint64 FijaFormasPagoCampus(const QString& ciAlu, int anno, const QDate& fecMat, const QString& formaPago,
                            const QString& tpMensualidad, const QString& usuario, platform::Connection& cn);

// Unsettled monthly fees of the student in the year: gross in UF set to the course's base, the net
// to the base less the UF exemption they already carry (never below 0).
qint64 FijaBaseUFConservandoExencion(const QString& runAlu, int agno, const QString& arancelUF,
                                     platform::Connection& cn);

// The discount exemptions of a student's details of a year, by concept and month, kept across the
// rebuild of the fee plan.
struct DescuentoDetalle {
    QString concepto;
    int mes = 0;
    QString exencion, exencionUF;  // as the server gives them
};
std::vector<DescuentoDetalle> LeeDescuentosDetalles(const QString& runAlu, int agno, platform::Connection& cn);
// Puts them back on the details of the same concept and month, their nets (in pesos and in UF)
// taken again as the gross less every exemption (never below 0); settled monthly fees stay.
void RestauraDescuentosDetalles(const QString& runAlu, int agno, const std::vector<DescuentoDetalle>& descuentos,
                                platform::Connection& cn);

}  // namespace kalmeo::data
