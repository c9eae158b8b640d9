#include "data/notas_credito.h"

#include "data/campus.h"
#include "data/columnas.h"

namespace kalmeo::data {

using platform::Connection;

Folio NotaPendiente(const QString& runApo, const QString& colegio, const QString& usuario, Connection& cn)
{
    // An open pending note of the guardian and campus collides on `pendiente`: its folio becomes
    // the insert id and nothing of it changes.
    cn.execute(QStringLiteral("INSERT INTO fnza_ntcr (fecha_ingreso, usuario_ingreso, fecha_ntcr, run_apo, "
                              "folio_fisico_ntcr, colegio, estado_ntcr, monto_ntcr) "
                              "VALUES (NOW(), ?, '1111-11-11', ?, 0, ?, 'pend', 0) "
                              "ON DUPLICATE KEY UPDATE folio_ntcr = LAST_INSERT_ID(folio_ntcr)"),
               {cortaAColumna(usuario, 100), cortaAColumna(runApo, 15), CodigoCampus(colegio)});
    return cn.lastInsertId();
}

qint64 CierraNotaLlena(Folio folioNtcr, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_ntcr SET estado_ntcr = 'penf' WHERE folio_ntcr = ?"), {folioNtcr});
}

Folio InsertaLineaNota(Folio folioNtcr, Folio folioBlta, int codGlosa, common::Pesos monto, Folio folioDtll,
                       Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO fnza_detalle_ntcr (folio_ntcr, blta_rel, cod_glosa, monto_pago, "
                              "folio_dtll_rel) VALUES (?, ?, ?, ?, ?)"),
               {folioNtcr, folioBlta, codGlosa, monto.valor(), folioDtll});
    return cn.lastInsertId();
}

qint64 SumaMontoNota(Folio folioNtcr, common::Pesos monto, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_ntcr SET monto_ntcr = monto_ntcr + ? WHERE folio_ntcr = ?"),
                      {monto.valor(), folioNtcr});
}

}  // namespace kalmeo::data
