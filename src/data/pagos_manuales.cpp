#include "data/pagos_manuales.h"

#include "data/columnas.h"

namespace kalmeo::data {

void InsertaPagoManual(const PagoManual& p, platform::Connection& cn)
{
    // Names and RUTs come from the database's own rows; cut to the columns only as a guard.
    cn.execute(QStringLiteral("INSERT INTO fnza_pagos_manuales (nombre_apoderado, rut_apo, alumno, ci_alu, monto_pagado, "
                              "metodo_pago, num_cta_transf, num_ope_transf, num_cta_tarj, num_auto_tarj, agno, fecha_pago, "
                              "glosa_de_pago) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {cortaAColumna(p.nombreApoderado, 200), cortaAColumna(p.rutApo, 15), cortaAColumna(p.alumno, 200),
                cortaAColumna(p.ciAlu, 15), p.monto, p.metodo, p.ctaTransf, p.opeTransf, p.ctaTarj, p.autoTarj, p.agno,
                p.fecha, p.glosa});
}

}  // namespace kalmeo::data
