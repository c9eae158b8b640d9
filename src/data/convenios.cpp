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

namespace {

QString trabajo(TablaConvenios tabla)
{
    return QStringLiteral("temp_") + NombreTablaConvenios(tabla);
}

}  // namespace

void PreparaCargaConvenios(TablaConvenios tabla, Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1").arg(trabajo(tabla)));
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE %1 LIKE %2").arg(trabajo(tabla), NombreTablaConvenios(tabla)));
    // The work table keeps every line: a repeated key in the file is the last line's row in the end.
    cn.execute(QStringLiteral("ALTER TABLE %1 DROP PRIMARY KEY, ADD COLUMN linea_carga INT NOT NULL AUTO_INCREMENT "
                              "PRIMARY KEY")
                   .arg(trabajo(tabla)));
}

qint64 AgregaCargaConvenios(TablaConvenios tabla, const std::vector<platform::Params>& filas, Connection& cn)
{
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2)").arg(trabajo(tabla), ColumnasTablaConvenios(tabla).join(QStringLiteral(", ")));
    qint64 n = 0;
    for (size_t i = 0; i < filas.size(); i += 500) {
        const std::vector<platform::Params> parte(filas.begin() + static_cast<std::ptrdiff_t>(i),
                                                  filas.begin() + static_cast<std::ptrdiff_t>(std::min(filas.size(), i + 500)));
        n += cn.insertRows(insert, parte);
    }
    return n;
}

qint64 CopiaCargaConvenios(TablaConvenios tabla, Connection& cn)
{
    const QStringList columnas = ColumnasTablaConvenios(tabla);
    QStringList cambios;
    for (const QString& c : columnas)
        cambios << QStringLiteral("%1 = VALUES(%1)").arg(c);
    const QString lista = columnas.join(QStringLiteral(", "));
    return cn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY linea_carga "
                                     "ON DUPLICATE KEY UPDATE %4")
                          .arg(NombreTablaConvenios(tabla), lista, trabajo(tabla), cambios.join(QStringLiteral(", "))));
}

}  // namespace kalmeo::data
