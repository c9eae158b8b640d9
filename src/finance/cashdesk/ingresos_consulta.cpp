/*
 * Passes a period to the data layer; the report's school details are read before its work table is
 * rebuilt, so a read that throws leaves that table as it was.
 */
#include "finance/cashdesk/ingresos_consulta.h"

#include "data/ingresos_consulta.h"

namespace kalmeo::finance {

platform::RecordSet ConsultaIngresos(const QDate& desde, const QDate& hasta, platform::Connection& cn)
{
    return data::TotalesIngresosPeriodo(desde, hasta, cn);
}

common::DatosEstablecimiento PreparaInformeIngresos(const QDate& desde, const QDate& hasta, platform::Connection& cn)
{
    const common::DatosEstablecimiento est = common::LeePrimerEstablecimiento(cn);
    data::ArmaIngresosPeriodo(desde, hasta, cn);
    return est;
}

}  // namespace kalmeo::finance
