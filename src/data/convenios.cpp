/*
 * Loads agency rows into one of three tables by insert-or-overwrite. The enum value picks the
 * table name and the column list, and CargaFilasConvenios builds from them the insert and an
 * update tail that overwrites each listed column. The list therefore fixes the order of the values
 * in every row passed in.
 */
#include "data/convenios.h"

namespace kalmeo::data {

using platform::Connection;

QString NombreTablaConvenios(TablaConvenios tabla)
{
    switch (tabla) {
    case TablaConvenios::Convenios:
        return QStringLiteral("convenios");
    case TablaConvenios::Pagos:
        return QStringLiteral("pagos");
    case TablaConvenios::CuotasCuponeras:
        return QStringLiteral("pagos_cuotas_cuponeras");
    }
    return {};
}

QStringList ColumnasTablaConvenios(TablaConvenios tabla)
{
    switch (tabla) {
    case TablaConvenios::Convenios:
        return {"rut_cli", "nom_cli", "nro_conv", "fecha_conv", "nro_ctas", "monto_abon", "monto_conv", "nro_cta_conv",
                "fecha_venc_conv_cta", "monto_cta", "monto_hon", "cod_id_col", "id_col"};
    case TablaConvenios::Pagos:
        return {"rut_cli", "nro_conv", "nro_cta_conv", "monto_canc", "fecha_canc"};
    case TablaConvenios::CuotasCuponeras:
        return {"rut_cli", "nom_cli", "nro_conv", "nro_cupon", "nro_cta_cup"};
    }
    return {};
}

qint64 CargaFilasConvenios(TablaConvenios tabla, const std::vector<platform::Params>& filas, Connection& cn)
{
    const QStringList columnas = ColumnasTablaConvenios(tabla);
    QStringList cambios;
    // Both %1 marks take the same name, so nro_conv gives "nro_conv = VALUES(nro_conv)" and a
    // colliding row takes all its listed columns from the incoming one.
    for (const QString& c : columnas)
        cambios << QStringLiteral("%1 = VALUES(%1)").arg(c);
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2)").arg(NombreTablaConvenios(tabla), columnas.join(QStringLiteral(", ")));
    const QString cola = QStringLiteral(" ON DUPLICATE KEY UPDATE ") + cambios.join(QStringLiteral(", "));
    // One batch: as many rows per statement as the server takes (up to 1,000), one savepoint in all.
    return filas.empty() ? 0 : cn.insertRows(insert, filas, cola);
}

}  // namespace kalmeo::data
