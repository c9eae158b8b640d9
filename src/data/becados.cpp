#include "data/becados.h"

#include "data/bloqueos.h"

namespace kalmeo::data {

void TomaBloqueoBecados(int agno, platform::Connection& cn)
{
    TomaBloqueoEnTransaccion(QStringLiteral("becados %1").arg(agno), cn);
}

qint64 ReconstruyeBecas(int agno, platform::Connection& cn)
{
    cn.execute(QStringLiteral("DELETE FROM becas WHERE agno = ?"), {agno});
    // The third's percentage keeps its one decimal only when it has one ("12.5", "7"). A withdrawal
    // date left unset is read as no withdrawal, as 1111-11-11 is.
    return cn.execute(
        QStringLiteral(
            "INSERT INTO becas (run_alu, agno, fec_mat, tipo_beca, monto_excencion, observaciones) "
            "SELECT ci_alu, anno_mat, fec_mat, '2', "
            "CASE WHEN ind_beca = '1' THEN '100' WHEN ind_mbeca = '1' THEN '50' "
            "WHEN tercio = 'SI' THEN TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM CAST(tercio_por AS CHAR))) "
            "ELSE '0' END, "
            "CASE WHEN fec_retiro IS NULL OR fec_retiro = '1111-11-11' THEN '' "
            "ELSE CONCAT('Retirado el día ', DATE_FORMAT(fec_retiro, '%d-%m-%Y'), '.') END "
            "FROM matriculas WHERE anno_mat = ? AND confirmado = 'SI' "
            "AND (ind_beca = '1' OR ind_mbeca = '1' OR tercio IN ('SI', 'VU'))"),
        {agno});
}

}  // namespace kalmeo::data
