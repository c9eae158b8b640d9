#include "data/sin_cheques.h"

namespace kalmeo::data {

void CreaAluSinChequesTemp(platform::Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS fnza_alu_sincheques_temp"));
    cn.execute(QStringLiteral(
        "CREATE TEMPORARY TABLE fnza_alu_sincheques_temp ("
        "  rut_apo VARCHAR(10) NOT NULL DEFAULT '',"
        "  nom_apo VARCHAR(50) NOT NULL DEFAULT '',"
        "  curso VARCHAR(10) NOT NULL DEFAULT '',"
        "  ci_alu VARCHAR(10) NOT NULL DEFAULT '',"
        "  nombre VARCHAR(50) NOT NULL DEFAULT '',"
        "  cuota VARCHAR(20) NOT NULL DEFAULT '0',"
        "  valor_cuota BIGINT(20) NOT NULL DEFAULT 0,"
        "  correlativo BIGINT(20) NOT NULL DEFAULT 0,"
        "  PRIMARY KEY (correlativo, rut_apo, curso, ci_alu, cuota),"
        "  UNIQUE KEY unique_index_fnza_alu_sincheques_temp (correlativo, rut_apo, curso, ci_alu, cuota)"
        ") ENGINE=InnoDB"));
}

qint64 LlenaAluSinChequesTemp(platform::Connection& cn)
{
    // The work table is read once (a TEMPORARY table opens once per statement): the running number
    // counts every row without a cheque in the table's order, and the window over the student says
    // whether any of the student's rows is paid by cheque.
    return cn.execute(QStringLiteral(
        "INSERT INTO fnza_alu_sincheques_temp (correlativo, rut_apo, nom_apo, curso, ci_alu, nombre, cuota, valor_cuota) "
        "SELECT t.numero, LEFT(t.rut_apo, 10), LEFT(t.apoderado, 50), LEFT(t.curso, 10), LEFT(t.ci_alu, 10), "
        "       LEFT(t.nombres, 50), LEFT(t.mes, 20), t.monto_tot_cuota "
        "FROM (SELECT i.*, "
        "        ROW_NUMBER() OVER (PARTITION BY i.numero_cheque = ? ORDER BY i.correlativo) AS numero, "
        "        MAX(i.tipo_pago = ?) OVER (PARTITION BY i.ci_alu) AS paga_cheque "
        "      FROM fnza_informecheques_temp i) t "
        "WHERE t.numero_cheque = ? AND t.paga_cheque = 1 "
        "ORDER BY t.numero"),
        {QStringLiteral(""), QStringLiteral("cheq"), QStringLiteral("")});
}

}  // namespace kalmeo::data
