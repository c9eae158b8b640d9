/*
 * Prepares the SQL fragments a rendition needs and passes them, with the folio bounds, to the data
 * layer that builds its tables. The campus is resolved first and returned either way, so an empty
 * name tells the caller that nothing was built.
 */
#include "finance/accounting/rendicion.h"

#include "data/trabajo_rendiciones.h"

namespace kalmeo::finance {

CampusRendicion GeneraRendicion(const RangoFolios& rango, platform::Connection& cn)
{
    const CampusRendicion r = CampusDeRendicion(cn);
    if (r.establo.isEmpty())
        return r;
    data::EtiquetasRendicion e;
    e.concepto.sql = CasoSql(QStringLiteral("s.concepto"), kConceptoRendicion, e.concepto.valores);
    e.letraEnsenanza.sql = CasoSql(QStringLiteral("m.cod_ens"), kLetraEnsenanzaRendicion, e.letraEnsenanza.valores);
    e.reparte.sql = ReparteSql(kFormasPagoRendicion, QStringLiteral("s.tipo_pago"), QStringLiteral("s.monto"),
                               e.reparte.valores, true);
    QStringList columnas;
    for (const ColumnaFormaPago& c : kFormasPagoRendicion)
        columnas << QString::fromLatin1(c.columna);
    // ReparteSql emits its expressions in this same list order, so names and amounts line up by
    // position.
    e.columnasReparte = columnas.join(QStringLiteral(", "));
    for (const char* t : kPagosBancoRendicion)
        e.pagosBanco << QString::fromLatin1(t);
    data::CreaRendicion(rango.inicial, rango.final, e, cn);
    return r;
}

}  // namespace kalmeo::finance
