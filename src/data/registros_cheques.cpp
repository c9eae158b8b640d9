#include "data/registros_cheques.h"

namespace kalmeo::data {

qint64 BorraEnmendadosDe(const QString& rut, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_enmendados WHERE rut = ?"), {rut});
}

qint64 BorraRescatadosDe(const QString& rutApo, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_cheques_rescatados WHERE rut_apo = ?"), {rutApo});
}

qint64 LiberaListaNegra(const QString& ciApo, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_lista_negra_apoderados SET bloqueado = 0 WHERE ci_apo = ? AND bloqueado = 1"),
                      {ciApo});
}

}  // namespace kalmeo::data
