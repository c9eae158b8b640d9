#include "finance/cashdesk/ingresos_consulta.h"

#include "data/ingresos_consulta.h"

namespace kalmeo::finance {

platform::RecordSet ConsultaIngresos(const QDate& desde, const QDate& hasta, platform::Connection& cn)
{
    data::ArmaIngresosPeriodo(desde, hasta, cn);
    return cn.query(QStringLiteral("SELECT anno_boleta AS `Año`, MAX(mm_boleta) AS `Mes`, "
                                   "FORMAT(SUM(monto_pago), 0) AS `Monto` FROM temp_convenios "
                                   "GROUP BY anno_boleta, mes_boleta ORDER BY anno_boleta, mes_boleta"));
}

common::DatosEstablecimiento PreparaInformeIngresos(const QDate& desde, const QDate& hasta, platform::Connection& cn)
{
    const common::DatosEstablecimiento est = common::LeePrimerEstablecimiento(cn);
    data::ArmaIngresosPeriodo(desde, hasta, cn);
    return est;
}

}  // namespace kalmeo::finance
