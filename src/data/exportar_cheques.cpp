#include "data/exportar_cheques.h"

namespace kalmeo::data {

QString DesdeChequesIngresados(const FiltroIngresoCheques& filtro, platform::Params& valores)
{
    // Bounds of the two days as datetimes: the intake index serves the range.
    valores.append(QDateTime(filtro.desde, QTime(0, 0, 0)));
    valores.append(QDateTime(filtro.hasta, QTime(23, 59, 59)));
    QString sql = QStringLiteral(
        " FROM fnza_cheques_recibidos c"
        " JOIN apoderados a ON a.rut_apo = c.run_apo"
        " JOIN fnza_cod_banco b ON b.banco = c.banco"
        " WHERE c.fec_ingreso BETWEEN ? AND ?");
    if (!filtro.encargado.isEmpty()) {
        sql += QStringLiteral(" AND c.usuario_ingreso = ?");
        valores.append(filtro.encargado);
    }
    return sql;
}

namespace {

// The work table's definition and its rows: the listing's fifteen columns with `Fec_Ing` as
// dd-mm-yyyy, in intake, guardian and cheque number order.
QString DefinicionChequesReporte(const FiltroIngresoCheques& filtro, platform::Params& valores)
{
    valores << QStringLiteral(" ") << QStringLiteral("%d-%M-%Y") << QStringLiteral("%d-%m-%Y");
    const QString desde = DesdeChequesIngresados(filtro, valores);
    // The key is invisible: the report and a SELECT * see the fifteen columns only.
    return QStringLiteral(
               "temp_cheques_reporte ("
               " id_reporte INT NOT NULL AUTO_INCREMENT INVISIBLE, PRIMARY KEY (id_reporte)) ENGINE=InnoDB "
               "SELECT c.run_apo, CONCAT_WS(?, a.ape1_apo, a.ape2_apo, a.noms_apo) AS apoderado, c.run_titular,"
               " c.nom_titular, c.tel_titular, b.descripcion, c.cta_cte AS Cuenta_Corriente, c.chq_serie,"
               " c.chq_numero, c.monto_chq, c.verificacion, c.banco_plaza,"
               " DATE_FORMAT(c.chq_fecha, ?) AS Fec_Venc, DATE_FORMAT(c.fec_ingreso, ?) AS Fec_Ing,"
               " c.usuario_ingreso") +
           desde + QStringLiteral(" ORDER BY c.fec_ingreso, apoderado, c.chq_numero");
}

}  // namespace

qint64 CreaChequesReporte(const FiltroIngresoCheques& filtro, platform::Connection& cn)
{
    platform::Params valores;
    const QString definicion = DefinicionChequesReporte(filtro, valores);
    return cn.execute(QStringLiteral("CREATE OR REPLACE TEMPORARY TABLE ") + definicion, valores);
}

void AseguraChequesReporte(platform::Connection& cn)
{
    platform::Params valores;
    const QDate dia(2000, 1, 1);
    const QString definicion = DefinicionChequesReporte({dia, dia, QString()}, valores);
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS ") + definicion + QStringLiteral(" LIMIT 0"), valores);
}

}  // namespace kalmeo::data
