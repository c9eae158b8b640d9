#include "data/cheques.h"

namespace kalmeo::data {

qint64 AclaraChequesVencidos(platform::Connection& cn)
{
    return cn.execute(QStringLiteral(
        "UPDATE fnza_cheques_recibidos SET estado_chq = 'clda' WHERE estado_chq = 'cart' AND chq_fecha < CURDATE()"));
}

qint64 BorraChequesMovimiento(qint64 folioMvto, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_chq_mvto WHERE folio_mvto = ?"), {folioMvto});
}

}  // namespace kalmeo::data
