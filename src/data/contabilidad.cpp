/*
 * Moves a receipt to another day in both document tables, giving issue and due date the same
 * value; it opens no transaction, so the caller's must keep the two updates together.
 */
#include "data/contabilidad.h"

namespace kalmeo::data {

void ActualizaFechasDocumentoContable(const QString& tablaDocumentos, const QString& tablaElectronicos, qint64 folio,
                                      const QDate& fecha, platform::Connection& cn)
{
    cn.execute(QStringLiteral("UPDATE %1 SET fecha = ?, fechavenc = ? WHERE tipo = 'B' AND folio = ?").arg(tablaDocumentos),
               {fecha, fecha, folio});
    cn.execute(QStringLiteral("UPDATE %1 SET fchemis = ?, FchVenc = ? WHERE tipo = 'B' AND folio = ?").arg(tablaElectronicos),
               {fecha, fecha, folio});
}

}  // namespace kalmeo::data
