/*
 * Marks cheques as sold in a single UPDATE, or resets only the state of one already sold, leaving
 * its company and sale date alone.
 */
#include "data/venta_factoring.h"

#include "platform/marcas_sql.h"

#include <QStringList>

namespace kalmeo::data {

qint64 VendeChequesAFactoring(const std::vector<qint64>& folios, int codFactoring, platform::Connection& cn,
                              int codEstado)
{
    // `IN ()` without marks is a syntax error in MySQL.
    if (folios.empty())
        return 0;
    platform::Params valores{codEstado, codFactoring};
    for (const qint64 folio : folios)
        valores << folio;
    // The first two values fill the SET clause, so three folios make five values and three marks.
    return cn.execute(QStringLiteral("UPDATE fnza_cheques_recibidos SET cod_estado = ?, cod_factoring = ?, "
                                     "cod_devuelto = NULL, fecha_factoring = NOW() WHERE folio_chq IN (%1)")
                          .arg(platform::marcasSql(valores.size() - 2)),
                      valores);
}

qint64 ConfirmaVentaFactoring(qint64 folio, int codEstado, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_cheques_recibidos SET cod_estado = ?, cod_devuelto = NULL "
                                     "WHERE folio_chq = ?"),
                      {codEstado, folio});
}

}  // namespace kalmeo::data
