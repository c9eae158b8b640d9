/*
 * Maps each finance code family to its table and key column, and reads a code's description
 * through that mapping, so the names live in one switch.
 */
#include "data/codigos_finanzas.h"

namespace kalmeo::data {

TablaCodigo tablaCodigo(FamiliaCodigo familia)
{
    switch (familia) {
    case FamiliaCodigo::ConceptoDtll: return {"fnza_cod_concepto_dtll", "concepto"};
    case FamiliaCodigo::EstadoDtll: return {"fnza_cod_estado_dtll", "estado_dtll"};
    case FamiliaCodigo::EstadoMens: return {"fnza_cod_estado_mens", "estado_mens"};
    case FamiliaCodigo::EstadoBlta: return {"fnza_cod_estado_blta", "estado_blta"};
    case FamiliaCodigo::EstadoPago: return {"fnza_cod_estado_pago", "estado_pago"};
    case FamiliaCodigo::ProcPago: return {"fnza_cod_proc_pago", "proc_pago"};
    case FamiliaCodigo::TipoPago: return {"fnza_cod_tipo_pago", "tipo_pago"};
    case FamiliaCodigo::EstadoChq: return {"fnza_cod_estado_chq", "estado_chq"};
    }
    // Reached by a value outside the eight enumerators; it answers as ConceptoDtll does.
    return {"fnza_cod_concepto_dtll", "concepto"};
}

DescripcionCodigo LeeDescripcionCodigo(FamiliaCodigo familia, const QString& codigo, platform::Connection& cn)
{
    const TablaCodigo t = tablaCodigo(familia);
    // Table and column names cannot be bound as values, so they come from the fixed switch; the
    // code itself is bound.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT descripcion FROM %1 WHERE %2 = ? LIMIT 1").arg(QLatin1String(t.tabla),
                                                                                      QLatin1String(t.columna)),
                 {codigo});
    DescripcionCodigo d;
    // No row leaves hallada false; a NULL description gives hallada and nula true with an empty
    // texto.
    if (rs.isEmpty())
        return d;
    d.hallada = true;
    d.nula = rs.field(0).isNull();
    d.texto = rs.field(0).toString();
    return d;
}

}  // namespace kalmeo::data
