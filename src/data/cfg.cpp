#include "data/cfg.h"

#include "data/columnas.h"

namespace kalmeo::data {

namespace {

constexpr int kValor = 255;

}  // namespace

qint64 ActualizaValorCfg(const QString& param, const QString& valor, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE cfg SET valor = ? WHERE param = ?"), {cortaAColumna(valor, kValor), param});
}

}  // namespace kalmeo::data
