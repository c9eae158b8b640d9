/*
 * Logs an annulment with a plain INSERT, so each call asks for a new row. Both user names pass
 * through `cortaAColumna` with width 100, and the folio is bound as text.
 */
#include "data/anulacion_boletas.h"

#include "data/columnas.h"

namespace kalmeo::data {

void InsertaLogAnulacion(const QString& login, const QString& nombre, qint64 folioFisico, const QString& tieneCopia,
                         platform::Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO fnza_log_anulacion_boletas (login_usuario, nombre_usuario, folio_bol_fisico, "
                              "fec_anul, tiene_copia) VALUES (?, ?, ?, NOW(), ?)"),
               {cortaAColumna(login, 100), cortaAColumna(nombre, 100), QString::number(folioFisico), tieneCopia});
}

}  // namespace kalmeo::data
