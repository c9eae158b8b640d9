/*
 * Stores or removes one day's value; the upsert relies on a unique key on `fecha`, and deleting a
 * day without a value changes nothing.
 */
#include "data/valores_uf.h"

namespace kalmeo::data {

using platform::Connection;

void GuardaValorUF(const QDate& fecha, const QString& valor, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO fnza_valor_uf (fecha, valor) VALUES (?, ?) "
                              "ON DUPLICATE KEY UPDATE valor = VALUES(valor)"),
               {fecha, valor});
}

void EliminaValorUF(const QDate& fecha, Connection& cn)
{
    cn.execute(QStringLiteral("DELETE FROM fnza_valor_uf WHERE fecha = ?"), {fecha});
}

}  // namespace kalmeo::data
