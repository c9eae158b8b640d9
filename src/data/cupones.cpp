/*
 * Marks a coupon book paid and appends rows to the coupon log. A log row is built first, then
 * written alone or in a batch; both writes bind it through one helper, so their column lists must
 * stay alike.
 */
#include "data/cupones.h"

#include "common/login_state.h"
#include "data/columnas.h"

#include <QDateTime>

namespace kalmeo::data {

// No check of the current state: a book in any state becomes 'PA', and an unknown folio gives 0.
qint64 CierraCuponera(qint64 folioCuponera, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_cuponeras SET esta_fin = ? WHERE folio_cuponera = ?"),
                      {QStringLiteral("PA"), folioCuponera});
}

namespace {

// Values follow the INSERT column order, not the struct's: `codOperacion` is first there and last
// here.
platform::Params valoresLog(const LogCuponera& log)
{
    return {log.folioCuponera, log.folioCupon, cortaAColumna(log.fechaHora, 30), cortaAColumna(log.usuario, 100),
            cortaAColumna(log.ip, 45), cortaAColumna(log.codOperacion, 3)};
}

}  // namespace

// Only builds the row; the caller still has to insert it.
LogCuponera LogCuponeraDelUsuario(const QString& codOperacion, qint64 folioCuponera, qint64 folioCupon)
{
    const common::LoginState& s = common::loginState();
    // Local clock, zero-padded on 24 hours: 5 March 2024, 9:07:03 becomes "2024/03/05 09:07:03".
    return {codOperacion, folioCuponera, folioCupon,
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")), s.NombreUsuario, s.IPLocal};
}

void InsertaLogCuponera(const LogCuponera& log, platform::Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO fnza_log_cuponeras (folio_cuponera, folio_cupon, fecha_hora, usuario, ip, "
                              "cod_operacion) VALUES (?, ?, ?, ?, ?, ?)"),
               valoresLog(log));
}

void InsertaLogsCuponera(const QList<LogCuponera>& logs, platform::Connection& cn)
{
    platform::BatchInsert lote(cn, QStringLiteral("INSERT INTO fnza_log_cuponeras (folio_cuponera, folio_cupon, "
                                                  "fecha_hora, usuario, ip, cod_operacion)"),
                               {}, platform::BatchInsert::OwnTransaction::ForSeveralStatements);
    for (const LogCuponera& log : logs)
        lote.add(valoresLog(log));
    lote.finish();
}

}  // namespace kalmeo::data
