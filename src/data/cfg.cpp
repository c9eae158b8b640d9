/*
 * Writes campus settings, cutting each value to the column's width first. Two functions change
 * existing rows only and return how many, so 0 tells the caller that nothing was written; the
 * third creates the year's row when it is absent.
 */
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

// The test and the write are one statement, so no other change can slip in between them.
qint64 ReemplazaValorCfg(const QString& param, const QString& anterior, const QString& valor, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE cfg SET valor = ? WHERE param = ? AND valor = ?"),
                      {cortaAColumna(valor, kValor), param, anterior});
}

void GuardaValorCfgAnno(const QString& param, const QString& valor, const QString& descripcion, const QString& agno,
                        platform::Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO cfg (param, valor, descripcion, agno) VALUES (?, ?, ?, ?) "
                              "ON DUPLICATE KEY UPDATE valor = VALUES(valor), descripcion = VALUES(descripcion)"),
               {cortaAColumna(param, 50), cortaAColumna(valor, kValor), cortaAColumna(descripcion, 255),
                cortaAColumna(agno, 64)});
}

}  // namespace kalmeo::data
