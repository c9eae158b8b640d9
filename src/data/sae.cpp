#include "data/sae.h"

namespace kalmeo::data {

bool GuardaSae(const FilaSae& fila, platform::Connection& cn)
{
    // Read under lock in the caller's transaction, so the answer holds for the write; the upsert
    // keeps one row per RUN even so.
    const bool habia = !cn.query(QStringLiteral("SELECT 1 FROM fnza_sae WHERE CI_ALU = ? FOR UPDATE"), {fila.ciAlu})
                            .isEmpty();
    cn.execute(QStringLiteral("INSERT INTO fnza_sae (CI_ALU, NOM_ALU, AGNO, CUR_ALU) VALUES (?, ?, ?, ?) "
                              "ON DUPLICATE KEY UPDATE NOM_ALU = VALUES(NOM_ALU), AGNO = VALUES(AGNO), "
                              "CUR_ALU = VALUES(CUR_ALU)"),
               {fila.ciAlu, fila.nombre, fila.agno, fila.curso});
    return !habia;
}

qint64 EliminaSae(const QString& ciAlu, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_sae WHERE CI_ALU = ?"), {ciAlu});
}

}  // namespace kalmeo::data
